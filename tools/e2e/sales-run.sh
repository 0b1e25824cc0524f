#!/usr/bin/env bash
# Drives the real program in a virtual X display through two dispensed prescriptions and the windows
# that add them up: gives 当归, 川芎 and 白术 a price, logs in, writes, prices (自动划价) and dispenses
# (发药) a prescription for 张三, starts a new sheet and does the same for 李四 with 5 doses, then opens
# 销售明细管理 (today's lines), 销售统计 with 统计 and 业务统计 with 今日, with a screenshot of each.
# The data folder it used is left as data/ in the output folder.
# Usage: tools/e2e/sales-run.sh [output folder]
# The click positions suit a 1366 × 768 screen; SHEET_X/Y move the prescription window's inside corner.
set -euo pipefail
out=${1:-/tmp/yanzhou-sales-e2e}
source "$(dirname "$0")/common.sh"

# A prescription for the patient in $1 with $2 doses, priced and dispensed.
dispense() {
  write_header "$1" 1 45 感冒
  pick_herbs
  # The doses in the box after 共 (the sheet starts at 3720, 840 in the window).
  click_at $((3720 + 420 + 127)) $((840 + 7500 + 112))
  keys ctrl+a BackSpace
  type_text "$2"
  click_at 10387 5205        # 自动划价
  click_at 11227 5205        # 发药
}

seed_priced_herbs
start_program program
log_in

dispense "张三" 7
shot 1-first-dispensed
click_at 637 457           # 新建
dispense "李四" 5
shot 2-second-dispensed

click 207 8                # 出入库管理
click 228 74               # 销售明细管理: today's lines
shot 3-sales-list
click 207 8
click 216 96               # 销售统计
click 743 588              # 统   计
shot 4-sales-stats
click 693 8                # 业务统计
click 695 444              # 今 日
shot 5-workload
echo "screenshots and data/ in $out"
