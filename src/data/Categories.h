// The catalogue's categories: the values of [商品].[分类] the program knows, in the order of the
// category buttons.
#pragma once

#include <QString>

namespace yz {

enum class Category { Herb, Granule, Acupoint, Western, Fee };
constexpr int CategoryCount = 5;

// "中药", "中药颗粒", "穴位", "西成药", "收费项目".
const QString& CategoryName(Category category);

} // namespace yz
