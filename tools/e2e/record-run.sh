#!/usr/bin/env bash
# Drives the real program in a virtual X display: writes a prescription for a patient, opens 门诊病历
# from the toolbar, writes the record (主诉, 病史 and 引用处方 into 治则), saves it with the record
# window's 保存, closes the window, starts a new sheet (an empty record), re-opens the saved
# prescription from 今日患者, opens 门诊病历 again to see the record back and prints it, with a
# screenshot at each step.
# Usage: tools/e2e/record-run.sh [output folder]
# The click positions suit a 1366 × 768 screen; SHEET_X/Y move the sheet's corner and RECORD_X/Y the
# record window's corner (its client area, without the caption).
set -euo pipefail
out=${1:-/tmp/yanzhou-record-e2e}
source "$(dirname "$0")/common.sh"

start_program program

# Clicks a point of the record window given in twips from the corner of its client area.
record_at() {
  xdotool mousemove "$((${RECORD_X:-331} + $1 / 15))" "$((${RECORD_Y:-101} + $2 / 15))" click 1
  sleep 0.8
}

log_in

write_header 张三 1 45 感冒
pick_herbs
shot 1-sheet

click_at 11500 457            # 门诊病历
shot 2-record-opened

record_at 4640 420            # into 主诉
type_text "咳嗽三天"
keys Tab                      # 病史
type_text "恶寒发热，无汗"
record_at 5140 4600           # into 治则, then 引用处方
record_at 7890 8040
shot 3-record-written
record_at 9810 8040           # 保  存
shot 4-record-saved

click_at 637 457              # 新建: the record window closes, the new sheet has no record
shot 5-new-sheet
click_at 11500 457            # 门诊病历: empty fields
shot 6-new-record
xdotool mousemove "${RECORD_CLOSE_X:-1009}" "${RECORD_CLOSE_Y:-90}" click 1
sleep 1

click_at 3187 7177            # 今日患者
click_at 900 7920             # the first row: the saved prescription, re-opened
shot 7-reopened
click_at 11500 457            # 门诊病历: the record comes back
shot 8-record-back
record_at 8850 8040           # 打印病历: to the default printer (without one, a message says so)
shot 9-printed
echo "screenshots and data/ in $out"
