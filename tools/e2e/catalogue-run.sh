#!/usr/bin/env bash
# Drives the real program in a virtual X display: logs in, opens 药物维护, types a new herb 测试草 with
# dose, unit and purchase price into a blank row (the sale price fills itself), closes the window, finds
# the herb in the prescription window by its initials and puts it on the sheet, taking screenshots on
# the way. Usage: tools/e2e/catalogue-run.sh [output folder]
# The click positions suit a 1366 × 768 screen; SEARCH_X/Y, MENU_X/Y, ADD_X/Y, CLOSE_X/Y move them.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-/tmp/yanzhou-catalogue-e2e}
mkdir -p "$out"

"$here/scripts/setup"
for p in xdotool imagemagick xvfb; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    { [ "$(id -u)" -eq 0 ] || sudo=sudo; ${sudo:-} env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null; }
done
build="${YANZHOU_BUILD_DIR:-$here/build}"
cmake --build "$build" --target yanzhou >/dev/null

export LANG=C.UTF-8 LC_ALL=C.UTF-8
work=$(mktemp -d)
export YANZHOU_DATA_FOLDER="$work/data"
display=":$((90 + RANDOM % 9))"
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
cleanup() { kill "${app:-}" "$xvfb" 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
sleep 1

"$build/yanzhou" >"$out/program.log" 2>&1 &
app=$!

focus() {
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window '$1'" >&2; exit 1; }
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  echo "$id"
}
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --delay 120 "$1"; sleep 0.4; }
click() { xdotool mousemove "$1" "$2" click 1; sleep 0.8; }
shot() { import -window root "$out/$1.png"; }

focus "登录" >/dev/null
type_text "952"
keys Return
sleep 1.5
main=$(focus "砚舟")
xdotool windowsize "$main" 1366 768 windowmove "$main" 0 0
sleep 1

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
