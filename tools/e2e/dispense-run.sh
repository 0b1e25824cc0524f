#!/usr/bin/env bash
# Drives the real program in a virtual X display through pricing, dispensing, undoing and deleting:
# starts it once to write the seed files, gives 当归, 川芎 and 白术 a price, a purchase price, a stock
# quantity and a drawer, logs in, writes a three-herb prescription of 7 doses, clicks 自动划价, 发药 and
# 撤消发药, then deletes the prescription through the history row's pop-up, with a screenshot at each
# step. Afterwards it prints the stock of the three herbs and the sales rows. The data folder it used is
# left as data/ in the output folder.
# Usage: tools/e2e/dispense-run.sh [output folder]
# The click positions suit a 1366 × 768 screen; SHEET_X/Y move the prescription window's inside corner.
set -euo pipefail
out=${1:-/tmp/yanzhou-dispense-e2e}
source "$(dirname "$0")/common.sh"

# The stock of the three herbs ([斗位] holds the quantity in stock, [备用2] the drawer, [备用1] the
# purchase price) and the sales lines.
report() {
  echo "== $1"
  python3 - "$data" <<'PY'
import sqlite3, sys, os
main = sqlite3.connect(os.path.join(sys.argv[1], "数据库.dat"))
for row in main.execute("SELECT [名称], [单位], [单价], [备用1], [斗位], [备用2] FROM [商品] "
                        "WHERE [名称] IN ('当归', '川芎', '白术') AND [分类] = '中药' ORDER BY rowid"):
    print("商品", row)
for row in main.execute("SELECT [序号], [0], [发药], [剂数] FROM [档案]"):
    print("档案", row)
stock = sqlite3.connect(os.path.join(sys.argv[1], "库存管理.dat"))
rows = stock.execute("SELECT [ID号], [名称], [数量], [单位], [单价], [金额], [进价], [分类], [日期], "
                     "[医师], [利润], [患者] FROM [销售管理]").fetchall()
print("销售管理:", len(rows), "rows")
for row in rows:
    print("销售管理", row)
PY
}

seed_priced_herbs
report "before the run"

start_program program
log_in

# A new sheet starts in 姓名; Enter moves on through the header to the search box.
write_header 张三 1 45 感冒

pick_herbs

# 7 doses in the box after 共 (the sheet starts at 3720, 840 in the window).
click_at $((3720 + 420 + 127)) $((840 + 7500 + 112))
keys ctrl+a BackSpace
type_text "7"
shot 1-sheet

click_at 10387 5205        # 自动划价
shot 2-priced
report "after 自动划价"

click_at 11227 5205        # 发药
shot 3-dispensed
report "after 发药"

click_at 12067 5205        # 撤消发药
shot 4-undone
report "after 撤消发药"

# The history row of the prescription: a right click opens the pop-up where the pointer is, 删除(D)
# asks, Enter is OK.
click_at 900 7920 3
shot 5-row-menu
xdotool mousemove_relative 38 19 click 1
sleep 1
shot 6-delete-question
keys Return
sleep 1
shot 7-deleted
report "after 删除"
echo "screenshots and data/ in $out"
