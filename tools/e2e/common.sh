# The start every end-to-end run shares; sourced by the runs after they set $out. Installs the tools,
# builds the program, runs the rest of the calling script again under `xvfb-run -a` (a virtual X display
# of 1366 × 768 on a free display number) with a fresh data folder, which is kept as $out/data when the
# run ends, and defines the helpers that drive the program.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
mkdir -p "$out"

build="${YANZHOU_BUILD_DIR:-$here/build}"

# The program's window titles must come out as UTF-8 whatever the calling shell's locale is, or
# xdotool's title search finds nothing.
export LANG=C.UTF-8 LC_ALL=C.UTF-8

# The display is one of xvfb-run's own, never one another run may be using; xvfb-run ends it with the
# script.
if [ -z "${YANZHOU_E2E_DISPLAY:-}" ]; then
  "$here/scripts/setup" >/dev/null
  for p in xdotool imagemagick xvfb xauth; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
      { [ "$(id -u)" -eq 0 ] || sudo=sudo; ${sudo:-} env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null; }
  done
  cmake --build "$build" --target yanzhou >/dev/null
  YANZHOU_E2E_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1366x768x24 -nolisten tcp" bash "$0" "$@"
fi

work=$(mktemp -d)
data="$work/data"
export YANZHOU_DATA_FOLDER="$data"
cleanup() {
  kill "${app:-}" 2>/dev/null || true
  wait "${app:-}" 2>/dev/null || true
  rm -rf "$out/data"
  [ -d "$data" ] && cp -a "$data" "$out/data"
  rm -rf "$work"
}
trap cleanup EXIT
sleep 1

# Waits for a window with the given title and gives it the keyboard.
focus() {
  local id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1) && [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window '$1'" >&2; import -window root "$out/no-window.png"; exit 1; }
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  echo "$id"
}
keys() { xdotool key --delay 60 "$@"; sleep 0.3; }
type_text() { xdotool type --delay "${TYPE_DELAY:-120}" "$1"; sleep 0.4; }
shot() { sleep 0.3; import -window root "$out/$1.png"; }
# Clicks a point of the prescription window given in twips from its top-left corner (15 twips a
# pixel); SHEET_X/Y move that corner.
click_at() {
  xdotool mousemove "$((${SHEET_X:-175} + $1 / 15))" "$((${SHEET_Y:-68} + $2 / 15))" click "${3:-1}"
  sleep 1
}
# Clicks a point of the screen (the left button unless another is given).
click() { xdotool mousemove "$1" "$2" click "${3:-1}"; sleep 0.8; }

# Starts the program in the background, its output in $out/<name>.log.
start_program() {
  "$build/yanzhou" >"$out/$1.log" 2>&1 &
  app=$!
}
# Closes the program as the close button of its main window would and waits for it to end.
close_program() {
  local id
  id=$(focus "砚舟")
  "$here/tools/e2e/close-window.py" "$id"
  for _ in $(seq 1 300); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app" 2>/dev/null; then
    echo "the program did not end when its main window was closed" >&2
    exit 1
  fi
  wait "$app" || { echo "the program ended with status $?" >&2; exit 1; }
  unset app
}
# A first start writes the seed files; the program is ended again at the login window.
seed_data_folder() {
  start_program program-seed
  focus "登录" >/dev/null
  kill "$app"
  wait "$app" 2>/dev/null || true
  unset app
}

# Logs in with the factory password and gives the main window the whole screen.
log_in() {
  focus "登录" >/dev/null
  [ -z "${1:-}" ] || shot "$1"
  type_text "952"
  keys Return
  sleep 1.5
  main=$(focus "砚舟")
  xdotool windowsize "$main" 1366 768 windowmove "$main" 0 0
  sleep 1
}

# A new sheet's header, typed from 姓名 on (Enter moves on like Tab): the name, 性别 by its shortcut (1
# 男, 2 女), the age, through 科别 to 住址 (the address when a fifth argument gives one), through 日期 to
# the diagnosis, and Enter on to the search box.
write_header() {
  type_text "$1"
  keys Return
  type_text "$2"
  keys Return
  type_text "$3"
  keys Return Return
  [ -z "${5:-}" ] || type_text "$5"
  keys Return Return
  type_text "$4"
  keys Return
}

# Three herbs from the search box: the initials, Down into the pick list and on to the herb's row
# (pinyin name order: in the shipped catalogue 当归 is row 1 for "dg", 川芎 row 3 for "cx", 白术 row 1
# for "bz"), Enter, the dose, Enter.
pick_herbs() {
  local herb
  for herb in "dg 1 12" "cx 3 6" "bz 1 10"; do
    # shellcheck disable=SC2086 # the fields are meant to split
    set -- $herb
    type_text "$1"
    for _ in $(seq 1 "$2"); do keys Down; done
    keys Return
    type_text "$3"
    keys Return
  done
  sleep 0.5
}

# Starts the program once to write the seed files (closing it at the login window), then gives the
# first catalogue row of 当归, 川芎 and 白术 a price, a purchase price, a stock quantity and a drawer
# ([单价], [备用1], [斗位], [备用2]); the seeded herbs have no price.
seed_priced_herbs() {
  seed_data_folder
  python3 - "$data" <<'PY'
import sqlite3, sys, os
db = sqlite3.connect(os.path.join(sys.argv[1], "数据库.dat"))
for name, price, cost, stock, drawer in (("当归", "0.5", "0.3", "1000", "A1"),
                                          ("川芎", "0.4", "0.25", "500", "B2"),
                                          ("白术", "0.6", "0.35", "800", "C3")):
    key = db.execute("SELECT rowid FROM [商品] WHERE [名称] = ? AND [分类] = '中药' ORDER BY rowid LIMIT 1",
                     (name,)).fetchone()
    if key is None:
        sys.exit("no catalogue row for " + name)
    db.execute("UPDATE [商品] SET [单价] = ?, [备用1] = ?, [斗位] = ?, [备用2] = ? WHERE rowid = ?",
               (price, cost, stock, drawer, key[0]))
db.commit()
PY
}
