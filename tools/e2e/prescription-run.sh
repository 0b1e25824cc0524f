#!/usr/bin/env bash
# Drives the real program in a virtual X display as a user would: logs in with the factory password,
# writes a three-herb prescription with a patient name through the keyboard, saves it, starts a new
# sheet, lists today's patients, clicks the saved row to bring it back and deletes it through the
# list's pop-up, with a screenshot at each step. The data folder it used is left as data/ in the output folder.
# Usage: tools/e2e/prescription-run.sh [output folder]
set -euo pipefail
out=${1:-/tmp/yanzhou-e2e}
source "$(dirname "$0")/common.sh"

start_program program

log_in 1-login

# A new sheet starts in 姓名; Enter moves on like Tab through the header to the search box.
write_header 张三 1 45 感冒

pick_herbs
import -window root "$out/2-sheet-before-new.png"

# Clicks a point of the prescription window given in twips from its top-left corner (15 twips a pixel).
# The window is centred in the main window; on this screen size its inside starts at SHEET_X, SHEET_Y.
click_at 4357 457           # 保存, the fourth toolbar area
import -window root "$out/3-saved.png"
click_at 637 457            # 新建, the first toolbar area
import -window root "$out/4-after-new.png"
click_at 3187 7177          # 今日患者
click_at 900 7920           # the first row of the history list: the saved prescription
import -window root "$out/5-reopened.png"

# Deleting it: a right click on its row opens the pop-up where the pointer is, 删除(D) asks, Enter is OK.
click_at 900 7920 3
import -window root "$out/6-row-menu.png"
xdotool mousemove_relative 38 19 click 1
sleep 1
import -window root "$out/7-delete-question.png"
keys Return
sleep 1
import -window root "$out/8-after-delete.png"
echo "screenshots and data/ in $out"
