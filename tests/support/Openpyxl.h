// An independent reader for the workbooks the program writes: python3 with openpyxl.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace yz::testing {

// Runs a python3 script with the arguments and returns what it printed; the test fails when it fails.
inline QByteArray RunPython(const QString& script, const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << "python3 failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return p.readAllStandardOutput();
}

// What openpyxl reads from a workbook: by row, what each cell shows ('values': a text cell's text, a
// number cell's number as its number format "0" or "0.00..." shows it, null for an empty cell) and
// each number cell's number format ('formats': null for a text or empty cell); per row the bold flag
// and font size of its first cell, the row heights (also of formatted rows without cells), and the
// column widths by letter.
inline QJsonObject OpenpyxlFirstSheet(const QString& path) {
    static const QString script = QStringLiteral(R"(
import json, re, sys, openpyxl
with open(sys.argv[1], 'rb') as f:
    ws = openpyxl.load_workbook(f).worksheets[0]
out = {'values': [], 'formats': [], 'bold': [], 'size': [], 'height': [], 'widths': {}}
def shown(c):
    if c.data_type != 'n' or c.value is None:
        return c.value
    f = c.number_format
    if re.fullmatch(r'0(\.0+)?', f):
        return '%.*f' % (len(f) - 2 if '.' in f else 0, c.value)
    return repr(c.value)
for row in ws.iter_rows(min_row=1, max_row=ws.max_row):
    out['values'].append([shown(c) for c in row])
    out['formats'].append([c.number_format if c.data_type == 'n' and c.value is not None else None
                           for c in row])
    first = next((c for c in row if c.value is not None), row[0])
    out['bold'].append(bool(first.font.b))
    out['size'].append(first.font.sz)
last = max([ws.max_row] + [r for r, d in ws.row_dimensions.items() if d.height is not None])
out['height'] = [ws.row_dimensions[r].height for r in range(1, last + 1)]
for letter, d in ws.column_dimensions.items():
    out['widths'][letter] = d.width
print(json.dumps(out))
)");
    return QJsonDocument::fromJson(RunPython(script, {path})).object();
}

} // namespace yz::testing
