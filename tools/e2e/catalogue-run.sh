#!/usr/bin/env bash
# Drives the real program in a virtual X display: logs in, opens 药物维护, types a new herb 测试草 with
# dose, unit and purchase price into a blank row (the sale price fills itself), closes the window, finds
# the herb in the prescription window by its initials and puts it on the sheet, taking screenshots on
# the way. Usage: tools/e2e/catalogue-run.sh [output folder]
# The click positions suit a 1366 × 768 screen; SEARCH_X/Y, MENU_X/Y, ADD_X/Y, CLOSE_X/Y move them.
set -euo pipefail
out=${1:-/tmp/yanzhou-catalogue-e2e}
source "$(dirname "$0")/common.sh"

start_program program

log_in

# The prescription window's search reads the catalogue once before the herb exists.
click "${SEARCH_X:-315}" "${SEARCH_Y:-217}"
type_text "csc"
shot 1-search-before
keys BackSpace BackSpace BackSpace

# 药物维护, 添  加, then the row: name, Enter, dose 12, Enter (unit g, its list opens), Enter through
# usage, initials and category to the purchase price 8, Enter into the sale price, which fills.
click "${MENU_X:-120}" "${MENU_Y:-8}"
shot 2-catalogue
click "${ADD_X:-716}" "${ADD_Y:-672}"
type_text "测试草"
shot 3-first-characters
keys Return BackSpace BackSpace
type_text "12"
keys Return
shot 4-unit-list
keys Return Return Return Return
type_text "8"
keys Return
shot 5-row-stored

# Close the catalogue, find the herb by its initials and put it on the sheet with a dose of 12.
click "${CLOSE_X:-1145}" "${CLOSE_Y:-62}"
click "${SEARCH_X:-315}" "${SEARCH_Y:-217}"
type_text "csc"
shot 6-found-by-initials
keys Down Return
type_text "12"
keys Return
sleep 0.5
shot 7-on-the-sheet
echo "screenshots in $out"
