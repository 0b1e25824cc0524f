#!/usr/bin/env bash
# Drives the real program in a virtual X display: logs in, opens 进货明细管理, books a delivery of 500 g
# of 当归 through 添加 (picked by its initials, purchase price 0.08, sale price computed, supplier and
# batch), sees the line in the purchase list, then finds 当归 with its new stock in 药物维护, taking
# screenshots on the way. Usage: tools/e2e/stock-run.sh [output folder]
# The click positions suit a 1366 × 768 screen.
set -euo pipefail
out=${1:-/tmp/yanzhou-stock-e2e}
source "$(dirname "$0")/common.sh"

start_program program

log_in

# 出入库管理(G) → 进货明细管理: today's lines of 中药 (none yet).
click 207 8
shot 1-stock-menu
click 220 30
shot 2-purchase-list

# 添加: the stock-in window opens with the focus in the name box; "dg" lists the matching herbs.
click 956 658
type_text "dg"
shot 3-stock-in-pick-list
keys Down Return
type_text "500"
click 676 388
type_text "0.08"
click 798 416 # 计算售价
click 718 444
type_text "亳州药材公司"
click 718 500
type_text "A2612"
shot 4-stock-in-filled

# 保  存: the window closes and the purchase list shows the month with the new line. The prescription
# window comes to the front when the stock-in window closes; it is dragged down out of the way.
click 784 590
shot 5-after-save
xdotool mousemove 500 54 mousedown 1 mousemove 500 200 mousemove 500 520 mouseup 1
sleep 0.8
click 670 60
shot 6-purchase-list-with-line

# 药物维护: 当归 found by its initials, with the stock raised by the delivery.
click 120 8
click "${CAT_SEARCH_X:-400}" "${CAT_SEARCH_Y:-101}"
type_text "dg"
shot 7-catalogue-stock
echo "screenshots in $out"
