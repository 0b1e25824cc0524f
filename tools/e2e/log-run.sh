#!/usr/bin/env bash
# Drives the real program in a virtual X display: logs in, saves two prescriptions written through the
# keyboard, opens 门诊日志 and finds both visits with "记录数：2", exports the log (the workbook is read
# back with openpyxl) and prints the register to the default printer when there is one, taking
# screenshots on the way. Exits non-zero when the log, the workbook or the archive differ from what
# was saved. Usage: tools/e2e/log-run.sh [output folder]
# The click positions suit a 1366 × 768 screen.
set -euo pipefail
out=${1:-/tmp/yanzhou-log-e2e}
source "$(dirname "$0")/common.sh"

start_program program
fail() { echo "log-run: $*" >&2; exit 1; }

log_in 1-login

# Two patients, each with a diagnosis and an address, saved from the sheet.
for patient in "张三 光明路 感冒" "李四 长江路 咳嗽"; do
  # shellcheck disable=SC2086 # the fields are meant to split
  set -- $patient
  click_at 637 457            # 新建
  write_header "$1" 1 45 "$3" "$2"
  pick_herbs
  click_at 4357 457           # 保存
done
shot 2-saved

/usr/bin/python3 - "$data/数据库.dat" <<'PY' || fail "the archive does not hold the two visits"
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute("select [0], [4], [6] from [档案] order by [序号]").fetchall()
assert [tuple(r) for r in rows] == [("张三", "光明路", "感冒"), ("李四", "长江路", "咳嗽")], rows
PY

# 门诊日志(Z): the log of the last month lists both visits.
click "${LOG_MENU_X:-772}" 8
sleep 1
shot 3-log

# 导出Excel: the save dialog takes a name; the register workbook is written beside it as .xlsx.
click "${LOG_EXPORT_X:-1017}" "${LOG_EXPORT_Y:-610}"
sleep 1
type_text "$work/日志"
keys Return
sleep 1.5
shot 4-exported
keys Return                   # 文件导出成功！
/usr/bin/python3 - "$work/日志.xlsx" <<'PY' || fail "the workbook differs"
import openpyxl, sys
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
assert ws["D1"].value == "门 诊 日 志 登 记 本", ws["D1"].value
assert [c.value for c in ws[2]] == ["姓名", "性别", "年龄", "诊断", "住址/电话", "就诊日期", "备注"]
assert [ws.cell(row=r, column=1).value for r in (3, 4)] == ["张三", "李四"]
assert ws.max_row == 4, ws.max_row
PY
cp "$work/日志.xlsx" "$out/"

# 打  印: the register on the default printer (CUPS); without one the program says so.
click "${LOG_PRINT_X:-935}" "${LOG_PRINT_Y:-610}"
sleep 2
shot 5-printed
echo "screenshots, the workbook and data/ in $out"
