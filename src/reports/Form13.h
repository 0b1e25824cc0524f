// Form13: 药物销售统计, the drug-sales statistics: quantity, sales amount and profit per drug.
#pragma once

#include "reports/StatsWindow.h"

namespace yz {

class Form13 : public StatsWindow {
public:
    explicit Form13(QWidget* parent = nullptr) : StatsWindow(reports::StatsKind::Sales, parent) {}
};

} // namespace yz
