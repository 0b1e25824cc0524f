// The catalogue's categories.
#include "data/Categories.h"

#include <array>

namespace yz {
namespace {

// Built on the first call; its order must match the enum's, since CategoryName indexes it by the
// enumerator's value (Granule, 1, gives "中药颗粒").
const std::array<QString, CategoryCount>& Names() {
    static const std::array<QString, CategoryCount> names = {
        QStringLiteral("中药"), QStringLiteral("中药颗粒"), QStringLiteral("穴位"), QStringLiteral("西成药"),
        QStringLiteral("收费项目")};
    return names;
}

} // namespace

const QString& CategoryName(Category category) {
    return Names()[std::size_t(category)];
}

} // namespace yz
