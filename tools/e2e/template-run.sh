#!/usr/bin/env bash
# Drives the real program in a virtual X display: writes five herbs on the sheet, saves them as a
# personal formula with 存为组套 (the template window opens on 个人验方 with the herbs as the body of a new
# entry; the title is typed and 保存 pressed), starts a new sheet, finds the formula under the sheet's
# category 个人验方 by its initials and inserts it, with a screenshot at each step.
# Usage: tools/e2e/template-run.sh [output folder]
# The click positions suit a 1366 × 768 screen; SHEET_X/Y move the sheet's corner, BODY_X/Y a point in its
# body, SAVE_X/Y the template window's 保存 button, MODE_X/Y the sheet's 个人验方 button and SEARCH_X/Y its
# search box.
set -euo pipefail
out=${1:-/tmp/yanzhou-template-e2e}
source "$(dirname "$0")/common.sh"

start_program program

log_in

# From 姓名, Enter moves through the header to the search box; three herbs by their initials, then two
# more typed straight into the body after them.
keys Return Return Return Return Return Return Return
pick_herbs
click "${BODY_X:-600}" "${BODY_Y:-400}"
keys ctrl+End
type_text " 黄芪30g 甘草6g"
shot 1-five-herbs

click_at 8900 457            # 存为组套
shot 2-template-window
type_text "自拟五味方"
click "${SAVE_X:-895}" "${SAVE_Y:-548}"
shot 3-saved

click_at 637 457             # 新建
click "${MODE_X:-299}" "${MODE_Y:-186}"
click "${SEARCH_X:-315}" "${SEARCH_Y:-217}"
type_text "znww"
shot 4-found
keys Down Return
sleep 0.5
shot 5-inserted
echo "screenshots and data/ in $out"
