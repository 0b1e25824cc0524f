#!/usr/bin/python3
"""The database checks of tools/e2e/clinic-day.sh: after each step of the day it compares the data
folder with the numbers the step must leave, prints every difference and exits with 1 when there is one.
Usage: clinic-day-check.py DATA-FOLDER STATE-FOLDER STEP [FILE...]

The state folder keeps what later steps compare with: the stock of the seed catalogue (step "seed") and
the whole of the records before the program is closed (step "before-restart")."""
import json
import os
import sqlite3
import sys

import openpyxl

data, state, step = sys.argv[1:4]
files = sys.argv[4:]
differences = []

CLINIC = "杏林堂中医诊所"
# Name: (sale price, purchase price, delivered quantity); the prices are typed into 药物维护, the delivery
# booked through the stock-in window.
HERBS = {
    "当归": (0.08, 0.06, 1000),
    "川芎": (0.05, 0.04, 500),
    "白术": (0.07, 0.05, 800),
    "甘草": (0.03, 0.02, 600),
    "黄芪": (0.05, 0.03, 700),
}
WESTERN = "阿莫西林胶囊"
# The prescriptions of the day: patient, sex, age, diagnosis, the priced lines as
# (name, quantity, unit, price, amount, category), 药费 and 合计.
HERBAL = ("王秀英", "女", "52岁", "气血两虚",
          [("黄芪", 210, "g", 0.05, 10.5, "中药"), ("当归", 42, "g", 0.08, 3.36, "中药"),
           ("川芎", 42, "g", 0.05, 2.1, "中药"), ("甘草", 42, "g", 0.03, 1.26, "中药")], "17.22", "17.22")
WESTERN_RX = ("赵建国", "男", "38岁", "急性扁桃体炎",
              [(WESTERN, 2, "盒", 12.5, 25.0, "西成药")], "25.00", "25.00")
ACUPUNCTURE = ("孙丽华", "女", "45岁", "颈椎病",
               [("针灸治疗费", 1, "次", 15.0, 15.0, "收费项目")], "", "15.00")


def differ(what, found, expected):
    differences.append(f"{what}: found {found!r}, expected {expected!r}")


def number(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return None


def same_number(what, found, expected):
    value = number(found if found not in (None, "") else "0")
    if value is None or abs(value - expected) > 1e-6:
        differ(what, found, expected)


def main_db():
    return sqlite3.connect(os.path.join(data, "数据库.dat"))


def stock_db():
    return sqlite3.connect(os.path.join(data, "库存管理.dat"))


def catalogue_row(db, name, category):
    rows = db.execute("SELECT [单价], [备用1], [斗位] FROM [商品] WHERE [名称] = ? AND [分类] = ?",
                      (name, category)).fetchall()
    if len(rows) != 1:
        differ(f"catalogue rows of {name}", len(rows), 1)
        return None
    return rows[0]


def initial_stock():
    with open(os.path.join(state, "initial-stock.json"), encoding="utf-8") as f:
        return json.load(f)


def check_stock(dispensed):
    """Stock of the five herbs and the western drug: the seed's, plus the delivery, less `dispensed`."""
    db = main_db()
    start = initial_stock()
    for name, (_, _, delivered) in HERBS.items():
        row = catalogue_row(db, name, "中药")
        if row:
            same_number(f"stock of {name}", row[2], start[name] + delivered - dispensed.get(name, 0))
    row = catalogue_row(db, WESTERN, "西成药")
    if row:
        same_number(f"stock of {WESTERN}", row[2], start[WESTERN] - dispensed.get(WESTERN, 0))


def archive_rows():
    db = main_db()
    cur = db.execute("SELECT * FROM [档案] ORDER BY [序号]")
    names = [d[0] for d in cur.description]
    return {row[names.index("0")]: dict(zip(names, row)) for row in cur}


def check_archive(expected, dispensed_patients):
    rows = archive_rows()
    if sorted(rows) != sorted(rx[0] for rx in expected):
        differ("patients in the archive", sorted(rows), sorted(rx[0] for rx in expected))
    for patient, sex, age, diagnosis, lines, drug_fee, total in expected:
        row = rows.get(patient)
        if row is None:
            continue
        for column, value in (("1", sex), ("2", age), ("6", diagnosis), ("9", drug_fee), ("16", total),
                              ("5", today())):
            if (row[column] or "") != value:
                differ(f"[{column}] of {patient}'s prescription", row[column], value)
        want = "-已发药" if patient in dispensed_patients else ""
        if (row["发药"] or "") != want:
            differ(f"[发药] of {patient}'s prescription", row["发药"], want)
        fields = [f.split("@")[:-1] for f in (row["计价"] or "").split("$")[:-1]]
        if len(fields) < 7 or any(len(f) != len(lines) for f in fields[:7]):
            differ(f"priced lines of {patient}", row["计价"], f"{len(lines)} lines")
            continue
        for i, (name, quantity, unit, price, amount, category) in enumerate(lines):
            if fields[0][i] != name or fields[2][i] != unit or fields[6][i] != category:
                differ(f"priced line {i + 1} of {patient}", [fields[0][i], fields[2][i], fields[6][i]],
                       [name, unit, category])
            same_number(f"quantity of {name} for {patient}", fields[1][i], quantity)
            same_number(f"price of {name} for {patient}", fields[3][i], price)
            same_number(f"amount of {name} for {patient}", fields[4][i], amount)


def today():
    with open(os.path.join(state, "today"), encoding="utf-8") as f:
        return f.read().strip()


def check_sales(expected):
    """The sales lines: one per dispensed item of the prescriptions in `expected`."""
    rows = stock_db().execute("SELECT [名称], [数量], [单价], [金额], [进价], [利润], [患者], [医师], [日期] "
                              "FROM [销售管理] ORDER BY rowid").fetchall()
    want = [(patient, line) for patient, *_, lines, _, _ in expected for line in lines]
    if len(rows) != len(want):
        differ("sales lines", [(r[6], r[0]) for r in rows], [(p, line[0]) for p, line in want])
        return
    for row, (patient, (name, quantity, _, price, amount, _)) in zip(rows, want):
        cost = HERBS[name][1] if name in HERBS else 8.6
        if (row[0], row[6], row[7], row[8]) != (name, patient, "李明", today()):
            differ("sales line", row, (name, patient, "李明", today()))
        same_number(f"sold quantity of {name}", row[1], quantity)
        same_number(f"sale price of {name}", row[2], price)
        same_number(f"sale amount of {name}", row[3], amount)
        same_number(f"purchase price of the sale of {name}", row[4], cost)
        same_number(f"profit on {name}", row[5], round(quantity * (price - cost), 6))


def check_purchases():
    rows = stock_db().execute("SELECT [品名], [数量], [进价], [售价], [库存], [分类], [日期] FROM [进货管理] "
                              "ORDER BY rowid").fetchall()
    if [r[0] for r in rows] != list(HERBS):
        differ("purchase lines", [r[0] for r in rows], list(HERBS))
        return
    start = initial_stock()
    for row in rows:
        sale, cost, delivered = HERBS[row[0]]
        same_number(f"delivered quantity of {row[0]}", row[1], delivered)
        same_number(f"purchase price of the delivery of {row[0]}", row[2], cost)
        same_number(f"sale price of the delivery of {row[0]}", row[3], sale)
        same_number(f"stock after the delivery of {row[0]}", row[4], start[row[0]] + delivered)
        if (row[5], row[6]) != ("中药", today()):
            differ(f"category and date of the delivery of {row[0]}", row[5:], ("中药", today()))


def everything():
    """The records a restart must leave as they were, as comparable text."""
    dump = {}
    for file, tables in (("数据库.dat", ("档案", "商品", "设置", "患者信息", "个人模板")),
                         ("库存管理.dat", ("销售管理", "进货管理"))):
        db = sqlite3.connect(os.path.join(data, file))
        for table in tables:
            dump[table] = [list(map(str, row)) for row in db.execute(f"SELECT * FROM [{table}] ORDER BY rowid")]
    return dump


def workbook_rows(path):
    sheet = openpyxl.load_workbook(path).active
    return [[("" if v is None else str(v)) for v in row] for row in sheet.iter_rows(values_only=True)]


DISPENSED_BOTH = {**{line[0]: line[1] for line in HERBAL[4]}, WESTERN: 2}
DISPENSED_HERBAL = {line[0]: line[1] for line in HERBAL[4]}

if step == "seed":
    db = main_db()
    start = {}
    for name, category in [(n, "中药") for n in HERBS] + [(WESTERN, "西成药")]:
        row = catalogue_row(db, name, category)
        start[name] = number(row[2] or "0") if row else 0
    with open(os.path.join(state, "initial-stock.json"), "w", encoding="utf-8") as f:
        json.dump(start, f, ensure_ascii=False)
elif step == "settings":
    name = main_db().execute("SELECT [单位名称] FROM [设置]").fetchone()
    if name is None or name[0] != CLINIC:
        differ("clinic name", name, CLINIC)
elif step == "prices":
    db = main_db()
    for herb, (sale, cost, _) in HERBS.items():
        row = catalogue_row(db, herb, "中药")
        if row:
            same_number(f"sale price of {herb}", row[0], sale)
            same_number(f"purchase price of {herb}", row[1], cost)
elif step == "delivered":
    check_purchases()
    check_stock({})
elif step == "dispensed":
    check_archive([HERBAL, WESTERN_RX, ACUPUNCTURE], [HERBAL[0], WESTERN_RX[0]])
    check_sales([HERBAL, WESTERN_RX])
    check_stock(DISPENSED_BOTH)
elif step == "undone":
    check_archive([HERBAL, WESTERN_RX], [HERBAL[0]])
    check_sales([HERBAL])
    check_stock(DISPENSED_HERBAL)
elif step == "records":
    rows = archive_rows()
    for patient, complaint in zip(files[::2], files[1::2]):
        record = (rows.get(patient) or {}).get("病历") or ""
        if complaint not in record:
            differ(f"medical record of {patient}", record[:80], f"… {complaint} …")
elif step == "exports":
    log, catalogue = files
    rows = workbook_rows(log)
    patients = sorted(r[0] for r in rows if r and r[0] in (HERBAL[0], WESTERN_RX[0], ACUPUNCTURE[0]))
    if patients != sorted([HERBAL[0], WESTERN_RX[0]]):
        differ("patients in the exported log", patients, sorted([HERBAL[0], WESTERN_RX[0]]))
    rows = workbook_rows(catalogue)
    header = rows[0] if rows else []
    by_name = {r[0]: r for r in rows[1:] if r}
    start = initial_stock()
    for herb, (sale, cost, delivered) in HERBS.items():
        row = by_name.get(herb)
        if row is None or "进价" not in header:
            differ(f"{herb} in the exported catalogue", row, "a row with its prices")
            continue
        same_number(f"exported purchase price of {herb}", row[header.index("进价")], cost)
        same_number(f"exported sale price of {herb}", row[header.index("售价")], sale)
        same_number(f"exported stock of {herb}", row[header.index("库存量")],
                    start[herb] + delivered - DISPENSED_HERBAL.get(herb, 0))
    # A SUM over the exported stock column adds up the number cells, as a spreadsheet's SUM does: it
    # gives the catalogue's total stock only when every stock went out as a number.
    column = header.index("库存量") if "库存量" in header else None
    if column is not None:
        cells = [row[column] if column < len(row) else None
                 for row in openpyxl.load_workbook(catalogue).active.iter_rows(min_row=2, values_only=True)]
        summed = sum(v for v in cells if isinstance(v, (int, float)) and not isinstance(v, bool))
        stored = [number(r[0]) for r in main_db().execute("SELECT [斗位] FROM [商品] WHERE [分类] = '中药'")]
        total = sum(v for v in stored if v is not None)
        if abs(summed - total) > 1e-6:
            differ("SUM over the exported 库存量 column", summed, total)
elif step == "before-restart":
    with open(os.path.join(state, "before-restart.json"), "w", encoding="utf-8") as f:
        json.dump(everything(), f, ensure_ascii=False)
elif step == "after-restart":
    with open(os.path.join(state, "before-restart.json"), encoding="utf-8") as f:
        before = json.load(f)
    after = everything()
    for table in before:
        if before[table] != after[table]:
            gone = [r for r in before[table] if r not in after[table]]
            new = [r for r in after[table] if r not in before[table]]
            differ(f"[{table}] after the restart", f"{len(new)} rows new: {new[:2]}",
                   f"as before; {len(gone)} rows gone: {gone[:2]}")
    check_archive([HERBAL, WESTERN_RX], [HERBAL[0]])
    check_sales([HERBAL])
    check_stock(DISPENSED_HERBAL)
elif step == "twice":
    # 党参 stands twice among the herbs: the seed's row and one typed in. Phase "before" notes both rows,
    # "booked" finds the 40 g delivery on the second row alone with its line naming that row, "deleted"
    # finds both rows as they were before and no 党参 line.
    phase = files[0]
    kept = os.path.join(state, "dangshen.json")
    rows = main_db().execute("SELECT [ID号], [斗位] FROM [商品] WHERE [名称] = '党参' AND [分类] = '中药' "
                             "ORDER BY rowid").fetchall()
    lines = stock_db().execute("SELECT [数量], [分类], [商品ID号] FROM [进货管理] WHERE [品名] = '党参'").fetchall()
    if len(rows) != 2:
        differ("党参 rows of 中药", rows, "two")
    elif phase == "before":
        with open(kept, "w", encoding="utf-8") as f:
            json.dump([list(r) for r in rows], f, ensure_ascii=False)
    else:
        with open(kept, encoding="utf-8") as f:
            before = json.load(f)
        first, second = (number(r[1] or "0") for r in before)
        want = [first, second + 40] if phase == "booked" else [first, second]
        for i, (row, stock) in enumerate(zip(rows, want)):
            same_number(f"stock of 党参 row {i + 1} ({phase})", row[1], stock)
        if (rows[0][1] or "") != (before[0][1] or ""):
            differ("stock text of the first 党参 row", rows[0][1], before[0][1])
        want_lines = [("40", "中药", rows[1][0])] if phase == "booked" else []
        if lines != want_lines:
            differ(f"purchase lines of 党参 ({phase})", lines, want_lines)
else:
    sys.exit(f"clinic-day-check.py: no step {step!r}")

for line in differences:
    print(f"DIFFERS after {step}: {line}")
sys.exit(1 if differences else 0)
