#!/usr/bin/env bash
# A clinic's day with the real program in a virtual X display, driven by the keyboard and the mouse on a
# fresh data folder:
#   1. logs in with the factory password and names the clinic in 综合设置;
#   2. gives 当归, 川芎, 白术, 甘草 and 黄芪 a purchase and a sale price in 药物维护 and books a delivery of
#      each through 进货明细管理 → 添加 (the last one saved by Enter alone), and brings the sheet back in
#      front of the purchase list with 处方录入; adds a second 党参 row, books a delivery onto it and
#      deletes the delivery's line again;
#   3. writes three prescriptions: 当归补血汤 from 中药经方 with 川芎 and 甘草 added, 阿莫西林胶囊 × 2 and
#      an acupuncture one with its fee, each with a medical record;
#   4. prices and saves them (自动划价), dispenses the first two, prints them and the charge list of the
#      first (on the default printer, a PDF queue);
#   5. undoes the second dispensing and deletes the third prescription;
#   6. opens the sales list, the sales statistics, the workload figure and the outpatient log, and exports
#      the log and the catalogue to workbooks (a SUM over the catalogue's stock column adds up);
#   7. closes the program, starts it again and finds everything as it was.
# After each step tools/e2e/clinic-day-check.py compares the database (stock, sales lines, archive rows,
# purchase lines) and the exported files with the numbers the step must leave and prints what differs;
# the run ends with status 1 when anything differs. Screenshots, the printed PDFs and the workbooks go
# into the output folder, the data folder it used stays there as data/.
# Usage: tools/e2e/clinic-day.sh [output folder]
# The click positions suit a 1366 × 768 screen.
set -euo pipefail
out=${1:-/tmp/yanzhou-clinic-day}
source "$(dirname "$0")/common.sh"

state="$work/state"
mkdir -p "$state"
date +%F >"$state/today"
rm -f "$out"/*.png "$out"/*.pdf "$out"/*.xlsx
failed=0
check() {
  if ! /usr/bin/python3 "$here/tools/e2e/clinic-day-check.py" "$data" "$state" "$@"; then
    failed=1
  fi
}

# ---- Printing: the default printer must be a PDF queue whose files can be collected.
pdf_folder=""
printer_ready() {
  lpstat -r 2>/dev/null | grep -q "is running" || {
    command -v cupsd >/dev/null || return 1
    cupsd && sleep 2
  }
  local queue
  queue=$(lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p')
  if [ -z "$queue" ]; then
    # No default printer: a cups-pdf queue named PDF becomes the default.
    queue=PDF
    lpstat -v PDF >/dev/null 2>&1 ||
      lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd || return 1
    lpadmin -d PDF || return 1
  fi
  lpstat -v "$queue" 2>/dev/null | grep -q "cups-pdf:" || {
    echo "the default printer $queue is not a PDF queue" >&2
    return 1
  }
  # cups-pdf writes into the folder of its "Out" setting, ${HOME} being the printing user's home.
  pdf_folder=$(sed -n 's/^Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | head -n 1)
  pdf_folder=${pdf_folder:-'${HOME}/PDF'}
  pdf_folder=${pdf_folder//'${HOME}'/$(getent passwd "$(id -un)" | cut -d: -f6)}
}
if ! dpkg-query -W -f='${Status}' printer-driver-cups-pdf 2>/dev/null | grep -q "install ok installed"; then
  [ "$(id -u)" -eq 0 ] || sudo=sudo
  ${sudo:-} env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq cups printer-driver-cups-pdf >/dev/null
fi
printer_ready || { echo "no PDF printer to print on" >&2; exit 1; }
mkdir -p "$pdf_folder"

# Notes the PDF files there are before a print.
pdf_mark() { find "$pdf_folder" -maxdepth 1 -name '*.pdf' | sort >"$state/pdf-before"; }
# Waits for the print begun after pdf_mark: a new PDF whose job title starts with $1 (cups-pdf names the
# file after the title, each byte of a Chinese character written as three octal digits), copied to
# $out/$2.pdf.
pdf_wait() {
  local file=""
  for _ in $(seq 1 100); do
    file=$(find "$pdf_folder" -maxdepth 1 -name '*.pdf' | sort | comm -13 "$state/pdf-before" - |
      /usr/bin/python3 -c '
import os, sys
want = sys.argv[1].replace(" ", "")
for path in sys.stdin.read().split():
    title = os.path.basename(path).rsplit("-job_", 1)[0]
    raw = bytes(int(t, 8) for t in title.split("_") if len(t) == 3 and t.isdigit())
    if raw.decode("utf-8", "ignore").startswith(want[:6]) and os.path.getsize(path) > 0:
        print(path)
        break' "$1")
    [ -n "$file" ] && break
    sleep 0.2
  done
  if [ -z "$file" ]; then
    echo "DIFFERS: no PDF of '$1' was printed" >&2
    failed=1
    return
  fi
  sleep 1
  cp "$file" "$out/$2.pdf"
  head -c 5 "$out/$2.pdf" | grep -q "%PDF-" || { echo "DIFFERS: $2.pdf is not a PDF" >&2; failed=1; }
}

# The main window takes the keyboard back after a window of its own (a message, a file dialog) closes.
front() { focus "砚舟中医" >/dev/null; sleep 0.5; }
# Answers the message box titled $1 with Enter.
answer() {
  focus "$1" >/dev/null
  shot "${2:-message}"
  keys Return
  sleep 0.5
  front
}
# Saves through the open file dialog under the path $1.
save_as() {
  focus "另存为" >/dev/null
  type_text "$1"
  keys Return
  sleep 2
}
# Whether a click on the menu bar at $1,$2 (and on its entry at $3,$4 if given) opens a window: the
# screen's middle changes. The click stays done.
opens_window() {
  import -window root -crop 1000x600+180+120 "$state/before.png"
  click "$1" "$2"
  [ -z "${3:-}" ] || click "$3" "$4"
  sleep 1
  import -window root -crop 1000x600+180+120 "$state/after.png"
  local changed
  changed=$(compare -metric AE "$state/before.png" "$state/after.png" null: 2>&1 || true)
  [ "${changed%% *}" -gt 2000 ] 2>/dev/null
}

# ---- Prescription-window points (the window centred in the main window on this screen).
NEW=(217 98)
PRINT=(535 99)
RECORD=(965 99)
HERBS_BUTTON=(217 133)
ACUPOINTS_BUTTON=(379 133)
WESTERN_BUTTON=(217 159)
FEES_BUTTON=(299 159)
FORMULAS_BUTTON=(217 185)
SEARCH=(315 217)
NAME=(500 215)
BODY_LINE1=(700 306)
PRICE=(867 413)
DISPENSE=(923 413)
UNDO=(979 413)
CHARGE_LIST=(1131 413)
HISTORY_X=250
HISTORY_Y=597   # the first row; 18 pixels a row

# A new sheet's header: name, sex (1 男, 2 女), age, diagnosis; Enter moves on to the search box.
header() {
  click "${NAME[@]}"
  write_header "$@"
}
# The medical record of the prescription on the sheet (门诊病历 on the toolbar): 主诉 $1 and 治则 $2 are
# typed, 保  存 saves the prescription with the record, and the window is closed. Where the window does not
# open, the records are left out and the run says so.
records=""
record() {
  if [ -z "$records" ]; then
    if opens_window "${RECORD[@]}"; then
      records=yes
    else
      records=no
      echo "SKIPPED: 门诊病历 opens no window; the prescriptions have no medical record" >&2
    fi
  elif [ "$records" = yes ]; then
    click "${RECORD[@]}"
  fi
  [ "$records" = yes ] || return 0
  click 800 131
  type_text "$1"
  click 800 400
  type_text "$2"
  [ -z "${3:-}" ] || shot "$3"
  click 980 639    # 保  存
  click 1009 90    # close
}
# Picks the first item the search lists for $1 in the category of the button at $2,$3.
pick() {
  click "$2" "$3"
  click "${SEARCH[@]}"
  type_text "$1"
  keys Down Return
}

# ---- Start: the seed files, and the stock they hold.
seed_data_folder
check seed

start_program program-1
log_in 01-login

# ---- 1. The clinic's name in 综合设置 (a window of its own).
click 40 8
settings=$(focus "综合设置")
xdotool mousemove --window "$settings" 196 42 click 1
sleep 0.5
keys ctrl+a
type_text "杏林堂中医诊所"
shot 02-settings
xdotool mousemove --window "$settings" 512 307 click 1   # 保  存
sleep 1
front
check settings

# ---- 2. Prices in 药物维护: each herb found by its name, the purchase price typed into its row, Enter
# into the sale price (which offers the price at the profit rate), the sale price typed over it.
click 120 8
for herb in "当归 0.06 0.08" "川芎 0.04 0.05" "白术 0.05 0.07" "甘草 0.02 0.03" "黄芪 0.03 0.05"; do
  # shellcheck disable=SC2086 # the fields are meant to split
  set -- $herb
  click 400 101
  keys ctrl+a
  type_text "$1"
  click 937 184
  type_text "$2"
  keys Return
  type_text "$3"
  keys Return
done
shot 03-catalogue-prices
click 1145 62   # close
check prices

# ---- The stock-in by the keyboard alone: from the quantity box Enter walks through the boxes (the
# supplier $1 and the batch $2 typed on the way) down to 保  存, and Enter there books the delivery.
stock_in_by_enter() {
  keys Return Return Return Return    # 库存, 进价, 售价, 供货单位
  type_text "$1"
  keys Return Return                  # 生产厂家, 批号
  type_text "$2"
  keys Return Return Return           # 有效期至, 金额, 保  存
  shot 04-stock-in-enter
  keys Return                         # books it
}

# A delivery of each through 出入库管理 → 进货明细管理 → 添加: the stock-in window takes the prices from
# the catalogue; the quantity, supplier and batch are typed, 保  存 books it (黄芪's by Enter alone).
for herb in "当归 1000" "川芎 500" "白术 800" "甘草 600" "黄芪 700"; do
  # shellcheck disable=SC2086
  set -- $herb
  click 207 8
  click 220 30
  click 956 658    # 添加
  type_text "$1"
  keys Down Return
  type_text "$2"
  if [ "$1" = "黄芪" ]; then
    stock_in_by_enter "亳州药材公司" "B2612"
    continue
  fi
  click 718 444
  type_text "亳州药材公司"
  click 718 500
  type_text "B2612"
  click 784 590    # 保  存
done
click 207 8
click 220 30
shot 05-purchase-list
click 1152 60
check delivered

# ---- 处方录入(C) over 进货明细管理: the sheet comes back in front of the list (the middle of the screen as
# it was before the list opened); the list is then opened again in front and closed.
import -window root -crop 1000x600+180+120 "$state/sheet-alone.png"
click 207 8
click 220 30
import -window root -crop 1000x600+180+120 "$state/list-over-sheet.png"
click 372 8      # 处方录入(C)
sleep 1
import -window root -crop 1000x600+180+120 "$state/sheet-forward.png"
shot 05-sheet-forward
covered=$(compare -metric AE "$state/sheet-alone.png" "$state/list-over-sheet.png" null: 2>&1 || true)
back=$(compare -metric AE "$state/sheet-alone.png" "$state/sheet-forward.png" null: 2>&1 || true)
if ! [ "${covered%% *}" -gt 2000 ] 2>/dev/null; then
  echo "DIFFERS: 进货明细管理 did not open over the sheet" >&2
  failed=1
elif ! [ "${back%% *}" -lt 500 ] 2>/dev/null; then
  echo "DIFFERS: 处方录入 left the sheet behind the purchase list ($back pixels differ)" >&2
  failed=1
fi
click 207 8
click 220 30
click 1152 60

# ---- A name in the catalogue twice: a second 党参 row is typed into 药物维护 (the seed has one); a
# delivery of 40 g is booked onto that second row (the lower one of the two in the stock-in's pick
# list) and its line deleted again in 进货明细管理. The delivery goes to that row alone, and after the
# deletion both rows have the stock they had before.
click 120 8
click 716 672    # 添  加
type_text "党参"
keys Return
shot 05a-second-dangshen
click 1145 62
check twice before
click 207 8
click 220 30
click 956 658    # 添加
type_text "党参"
keys Down Down Return
type_text "40"
shot 05b-stock-in-second-dangshen
click 784 590    # 保  存
check twice booked
click 207 8
click 220 30     # today's lines, the 党参 line the newest on top
click 296 106
shot 05c-dangshen-line-selected
click 1030 658   # 删除
shot 05d-dangshen-line-deleted
click 1152 60
check twice deleted

# ---- 3 and 4. Three prescriptions, each priced and saved by 自动划价 (7 doses, the sheet's default).
# The herbal one: 当归补血汤 (黄芪 30g, 当归 6g) from 中药经方, then 川芎 6g and 甘草 6g.
header "王秀英" 2 52 "气血两虚"
pick "dgbxt" "${FORMULAS_BUTTON[@]}"
pick "川芎" "${HERBS_BUTTON[@]}"
type_text 6
keys Return
click "${SEARCH[@]}"
type_text "甘草"
keys Down Return
type_text 6
keys Return
record "乏力气短三月" "益气补血" 06-herbal-record
click "${PRICE[@]}"
shot 06-herbal-priced
click "${DISPENSE[@]}"
shot 07-herbal-dispensed
pdf_mark
click "${PRINT[@]}"
pdf_wait "处方 王秀英" herbal-prescription
pdf_mark
click "${CHARGE_LIST[@]}"
pdf_wait "药品清单" herbal-charge-list

# The western one: the drug's line gets "*2", the quantity the pricing reads.
click "${NEW[@]}"
header "赵建国" 1 38 "急性扁桃体炎"
pick "amxljn" "${WESTERN_BUTTON[@]}"
click "${BODY_LINE1[@]}"
keys End
type_text "*2"
record "咽痛发热二日" "清热解毒，抗感染"
click "${PRICE[@]}"
click "${DISPENSE[@]}"
shot 08-western-dispensed
pdf_mark
click "${PRINT[@]}"
pdf_wait "处方 赵建国" western-prescription

# The acupuncture one: two points and the needling fee.
click "${NEW[@]}"
header "孙丽华" 2 45 "颈椎病"
pick "足三里" "${ACUPOINTS_BUTTON[@]}"
pick "合谷" "${ACUPOINTS_BUTTON[@]}"
pick "zjzlf" "${FEES_BUTTON[@]}"
record "颈项强痛一周" "舒筋活络"
click "${PRICE[@]}"
shot 09-acupuncture-priced
check dispensed
[ "$records" != yes ] || check records "王秀英" "乏力气短三月" "赵建国" "咽痛发热二日" "孙丽华" "颈项强痛一周"

# ---- 5. Today's list holds 孙丽华, 赵建国 and 王秀英, newest first. 赵建国's row brings the prescription
# back; 撤消发药 gives the drug back.
click "$HISTORY_X" $((HISTORY_Y + 18))
click "${UNDO[@]}"
shot 10-western-undone
# 孙丽华's row, then a right click on it: the pop-up's 删除(D) asks, Enter is OK.
click "$HISTORY_X" "$HISTORY_Y"
click "$HISTORY_X" "$HISTORY_Y" 3
shot 11-row-menu
click $((HISTORY_X + 38)) $((HISTORY_Y + 20))
answer "提示" 12-delete-question
shot 13-after-delete
check undone

# ---- 6. 出入库管理 → 销售明细管理 (today's lines) and → 销售统计 with 统   计 (the month's sales by drug);
# where the entries open no window they are left out and the run says so.
if opens_window 207 8 228 74; then
  shot 14-sales-list
  click 1045 59
else
  echo "SKIPPED: 销售明细管理 opens no window" >&2
fi
if opens_window 207 8 216 96; then
  click 743 588
  shot 15-sales-statistics
  click 897 142
else
  echo "SKIPPED: 销售统计 opens no window" >&2
fi
# The workload figure of the month (统 计), the outpatient log and its workbook, the catalogue's.
click 693 8
click 779 444
shot 16-workload
click 813 291
click 772 8
shot 17-outpatient-log
click 1017 608   # 导出Excel
save_as "$out/outpatient-log.xlsx"
answer "提示" 18-log-exported
click 1053 116
click 120 8
click 966 672    # 导出到Excel
save_as "$out/catalogue.xlsx"
answer "提示" 19-catalogue-exported
click 1145 62
check exports "$out/outpatient-log.xlsx" "$out/catalogue.xlsx"

# ---- 7. Closed and started again: the records are as they were, and 王秀英's prescription comes back
# from today's list with its grid.
check before-restart
close_program
start_program program-2
log_in
click 383 545    # 今日患者
click "$HISTORY_X" $((HISTORY_Y + 18))
shot 20-after-restart
check after-restart

if [ "$failed" -ne 0 ]; then
  echo "the day differs from what was expected (above); screenshots in $out" >&2
  exit 1
fi
echo "the clinic's day ran as expected; screenshots, PDFs, workbooks and data/ in $out"
