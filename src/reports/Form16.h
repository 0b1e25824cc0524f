// Form16: 进货统计, the purchase statistics: quantity and purchase amount per drug.
#pragma once

#include "reports/StatsWindow.h"

namespace yz {

class Form16 : public StatsWindow {
public:
    explicit Form16(QWidget* parent = nullptr) : StatsWindow(reports::StatsKind::Purchases, parent) {}
};

} // namespace yz
