// Workbooks written for the user: sheet layouts, the file-name rule and the .xlsx writer.
#include "workbook/Workbook.h"

#include "data/Db.h"
#include "data/DiskSpace.h"
#include "text/Blanks.h"
#include "text/Gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>
#include <xlsxwriter.h>

namespace yz {
namespace {

// Sets rows first to last, both included, to the same style. A range with last below first changes
// nothing.
void StyleRows(WorkbookSheet& sheet, int first, int last, RowStyle style) {
    for (int r = first; r <= last; ++r)
        sheet.styles[r] = style;
}

// The file stands for characters XML cannot carry as "_xHHHH_"; a text that itself holds such a
// sequence keeps it by writing its underscore as "_x005F_", so readers give back the text as it was.
QString EscapeEscapes(const QString& text) {
    // Texts with no "_x" come back unchanged, without building a copy.
    if (!text.contains(QStringLiteral("_x")))
        return text;
    QString out;
    // The extra 12 leaves room for two inserted "_x005F" prefixes before the string has to grow.
    out.reserve(text.size() + 12);
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A sequence needs seven characters: '_', 'x', four hex digits and '_'. The check i + 6 <
        // size keeps the closing index inside the text.
        bool escape = text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_';
        // The four middle characters must be ASCII hex digits. The < 128 test keeps std::isxdigit
        // within the values it accepts.
        for (qsizetype k = i + 2; escape && k < i + 6; ++k)
            escape = text[k].unicode() < 128 && std::isxdigit(text[k].unicode());
        // Only the underscore gets the prefix: "_x0041_" becomes "_x005F_x0041_", which a reader
        // decodes to "_" followed by "x0041_".
        if (escape)
            out.append(QStringLiteral("_x005F"));
        out.append(text[i]);
    }
    return out;
}

// Gives the A1-style name of a zero-based row and column, e.g. row 4 and column 2 give "C5", for
// the messages about a cell.
QString CellName(int row, int column) {
    char name[LXW_MAX_CELL_NAME_LENGTH] = {};
    lxw_rowcol_to_cell(name, lxw_row_t(row), lxw_col_t(column));
    return QString::fromLatin1(name);
}

// What the library could not do, in the user's words; its own (English) go to the error output.
QString LibraryError(lxw_error e, const QString& what) {
    data::Report(what, QString::fromUtf8(lxw_strerror(e)));
    // Only an over-long string gets its own message. Any other code is shown to the user by its
    // number.
    if (e == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)
        return QStringLiteral("文字超过单元格的上限（32767个字符）");
    return QStringLiteral("工作簿无法生成（错误 %1）").arg(int(e));
}

// Owns the library's workbook; Close() writes the file.
class LxwWorkbook {
public:
    // The handle may be null when the library cannot start a workbook at that path. WriteWorkbook
    // checks get() before using it.
    explicit LxwWorkbook(const QByteArray& path) : book_(workbook_new(path.constData())) {}
    // Freeing without closing drops what was added, so returning early from WriteWorkbook writes
    // no workbook.
    ~LxwWorkbook() {
        if (book_)
            lxw_workbook_free(book_); // abandoned: nothing is written
    }
    LxwWorkbook(const LxwWorkbook&) = delete;
    LxwWorkbook& operator=(const LxwWorkbook&) = delete;
    lxw_workbook* get() const { return book_; }
    // std::exchange empties book_, so the destructor does not free a workbook that workbook_close
    // has already taken. A second Close reports a memory error instead of closing twice.
    lxw_error Close() {
        lxw_workbook* b = std::exchange(book_, nullptr);
        return b ? workbook_close(b) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    }

private:
    lxw_workbook* book_;
};

} // namespace

// widest grows to the longest row, so rows of different lengths are fine. Column c keeps the
// largest DisplayWidth seen in it.
QList<double> FittedColumnWidths(const QList<QStringList>& rows) {
    QList<int> widest;
    for (const QStringList& row : rows) {
        if (widest.size() < row.size())
            widest.resize(row.size(), 0);
        for (qsizetype c = 0; c < row.size(); ++c)
            widest[c] = std::max(widest[c], DisplayWidth(row[c]));
    }
    QList<double> widths;
    widths.reserve(widest.size());
    for (int w : widest)
        widths << (w > 0 ? std::min(255.0, w + 2.0) : 0.0);
    return widths;
}

// The widths are fitted over the header and the rows together. The header row is bold with the
// default size and height.
WorkbookSheet PlainSheet(const QStringList& header, const QList<QStringList>& rows) {
    WorkbookSheet sheet;
    sheet.rows.reserve(rows.size() + 1);
    sheet.rows << header << rows;
    sheet.styles[0] = {true, 0, 0};
    sheet.columnWidths = FittedColumnWidths(sheet.rows);
    return sheet;
}

WorkbookSheet ListSheet(const QStringList& header, const QList<QStringList>& rows) {
    WorkbookSheet sheet = PlainSheet(header, rows);
    const int n = int(rows.size());
    // Indexes 1 to n + 1 get 10-point text and height 20. Row 0 is then set to the bold header
    // style in the same size.
    StyleRows(sheet, 1, n + 1, {false, 10, 20});
    sheet.styles[0] = {true, 10, 20};
    return sheet;
}

WorkbookSheet PackedListSheet(const QStringList& header, const QStringList& packed) {
    QList<QStringList> rows;
    rows.reserve(packed.size());
    for (const QString& line : packed) {
        // A record "a€b€" splits into "a", "b" and "". Resizing to a 3-column header keeps all
        // three pieces, and resizing to a 2-column header drops the last one. A record with fewer
        // fields is padded with empty strings.
        QStringList fields = line.split(QChar(0x20AC));
        fields.resize(header.size());
        rows << std::move(fields);
    }
    return ListSheet(header, rows);
}

WorkbookSheet LogSheet(const QString& title, const QStringList& header, const QList<QStringList>& rows) {
    WorkbookSheet sheet;
    sheet.rows.reserve(rows.size() + 2);
    // The title goes in the fourth cell (column D) of an otherwise empty first row, and the header
    // goes in the row below it.
    sheet.rows << QStringList{QString(), QString(), QString(), title} << header << rows;
    sheet.styles[0] = {true, 20, 30};
    sheet.styles[1] = {true, 10, 20};
    // Data rows start at index 2, so the last one has index rows.size() + 1.
    StyleRows(sheet, 2, int(rows.size()) + 1, {false, 10, 20});
    // Fixed widths are used here instead of fitted ones.
    sheet.columnWidths = {10, 5, 5, 25, 25, 10};
    return sheet;
}

QString NumberCellFormat(const QString& text) {
    // The largest count of digits a double holds and a spreadsheet shows without changing one.
    constexpr int kMostDigits = 15;
    // A single leading minus is skipped. Every other character must be a digit or the first point.
    const qsizetype start = text.startsWith(u'-') ? 1 : 0;
    qsizetype point = -1;
    int digits = 0;
    bool nonZero = false;
    for (qsizetype i = start; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Only the first '.' counts as the point. A second one falls to the else branch and keeps
        // the text as text.
        if (c == u'.' && point < 0) {
            point = i;
        } else if (c >= u'0' && c <= u'9') {
            ++digits;
            nonZero = nonZero || c != u'0';
        } else {
            return {};
        }
    }
    const qsizetype integerEnd = point < 0 ? text.size() : point;
    const qsizetype integerDigits = integerEnd - start;
    // This rejects a text with no integer digits ("", "-", ".5"), a trailing point ("12.") and
    // more than 15 digits counted on both sides of the point.
    if (integerDigits == 0 || (point >= 0 && point == text.size() - 1) || digits > kMostDigits)
        return {};
    // "007" and "00.5" are refused, while a single "0" such as in "0.5" passes.
    if (integerDigits > 1 && text[start] == u'0') // leading zeros
        return {};
    // A minus followed only by zeros, as in "-0.00", stays text.
    if (start == 1 && !nonZero) // -0, -0.00
        return {};
    if (point < 0)
        return QStringLiteral("0");
    // The decimals are the characters after the point: "172.00" has six characters and its point
    // at index 3, so 6 - 3 - 1 = 2 gives "0.00".
    return QStringLiteral("0.") + QString(text.size() - point - 1, u'0');
}

QString WorkbookFileName(const QString& chosen) {
    const QString name = TrimBlanks(chosen);
    if (name.isEmpty())
        return name;
    // Any letter case of ".xlsx" is kept as typed, e.g. "Report.XLSX".
    if (name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        return name;
    // This is checked after ".xlsx", so only a real ".xls" ending is replaced: "a.XLS" becomes
    // "a.xlsx".
    if (name.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return name.chopped(4) + QStringLiteral(".xlsx");
    return name + QStringLiteral(".xlsx");
}

QString WriteWorkbook(const QString& path, const WorkbookSheet& sheet) {
    const QFileInfo target(path);
    // An empty path, or one that names a folder, is refused before any file is created.
    if (path.isEmpty() || target.isDir())
        return QStringLiteral("文件名无效");
    // Rows are indexed from 0, so a sheet with exactly LXW_ROW_MAX rows still fits.
    if (sheet.rows.size() > LXW_ROW_MAX)
        return QStringLiteral("行数超过工作表的上限");

    // The workbook goes to a temporary file beside the target and replaces it only when complete.
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".yz-export-XXXXXX.xlsx")));
    // If the temporary file cannot be created beside the target, the folder cannot be written, and
    // the message names that folder.
    if (!temp.open())
        return data::FileWriteFailureText(
            path, temp.errorString(),
            QStringLiteral("无法在文件夹“%1”中写入文件").arg(QDir::toNativeSeparators(target.absolutePath())));
    // Only the unique name is kept. Closing lets the library create the file again under that
    // name. When temp goes out of scope Qt removes whatever is left at that name, so a failed
    // write leaves no stray file.
    const QString tempPath = temp.fileName();
    temp.close();

    // encodeName gives the path in the local 8-bit encoding that the C library uses to open files.
    LxwWorkbook book(QFile::encodeName(tempPath));
    if (!book.get())
        return QStringLiteral("无法创建工作簿");
    lxw_worksheet* ws = workbook_add_worksheet(book.get(), nullptr);
    if (!ws)
        return QStringLiteral("无法创建工作表");
    // Digit-only codes and names stay text cells, so the "number stored as text" warning is turned
    // off over the whole sheet range.
    worksheet_ignore_errors(ws, LXW_IGNORE_NUMBER_STORED_AS_TEXT, "A1:XFD1048576");

    // One format for each row style and number format in use.
    std::map<std::tuple<bool, double, QString>, lxw_format*> formats;
    // Formats are shared by (bold, size, number format). A row or cell with none of these gets no
    // format (nullptr) and the library's default. Height is not part of the key because it is set
    // on the row.
    auto formatOf = [&](const RowStyle& style, const QString& numberFormat = QString()) -> lxw_format* {
        if (!style.bold && style.fontSize <= 0 && numberFormat.isEmpty())
            return nullptr;
        // operator[] inserts a null entry the first time a key is used, and the lines below fill
        // it in.
        auto& f = formats[{style.bold, style.fontSize, numberFormat}];
        if (!f) {
            f = workbook_add_format(book.get());
            if (style.bold)
                format_set_bold(f);
            if (style.fontSize > 0)
                format_set_font_size(f, style.fontSize);
            // Number formats here come only from NumberCellFormat and are plain ASCII, so Latin-1
            // keeps them unchanged.
            if (!numberFormat.isEmpty())
                format_set_num_format(f, numberFormat.toLatin1().constData());
        }
        return f;
    };

    // Columns past the library's limit are ignored, and a width of 0 leaves its column at the
    // default.
    for (qsizetype c = 0; c < sheet.columnWidths.size() && c < LXW_COL_MAX; ++c) {
        if (sheet.columnWidths[c] > 0)
            worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), sheet.columnWidths[c], nullptr);
    }
    // Each style is set on the row itself, so its format and height cover the whole row. Keys
    // outside the sheet's range are skipped, and a height of 0 takes the library's default.
    for (auto it = sheet.styles.cbegin(); it != sheet.styles.cend(); ++it) {
        if (it.key() < 0 || it.key() >= LXW_ROW_MAX)
            continue;
        const double height = it->height > 0 ? it->height : LXW_DEF_ROW_HEIGHT;
        worksheet_set_row(ws, lxw_row_t(it.key()), height, formatOf(*it));
    }
    for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
        const QStringList& row = sheet.rows[r];
        const auto found = sheet.styles.constFind(int(r));
        // A row with no entry in styles gets RowStyle{}, which means no format.
        const RowStyle style = found == sheet.styles.cend() ? RowStyle{} : *found;
        lxw_format* format = formatOf(style);
        // Width is checked row by row. A row that is too wide stops the write, and the target is
        // left untouched.
        if (row.size() > LXW_COL_MAX)
            return QStringLiteral("列数超过工作表的上限");
        for (qsizetype c = 0; c < row.size(); ++c) {
            // e.g. "172.00" is written as the number 172 with format "0.00", so the cell shows the
            // same text.
            const QString numberFormat = NumberCellFormat(row[c]);
            lxw_error e = LXW_NO_ERROR;
            if (!numberFormat.isEmpty()) {
                e = worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), row[c].toDouble(),
                                           formatOf(style, numberFormat));
            } else {
                // Other texts are escaped so that literal "_xHHHH_" sequences survive, and are
                // then passed on as UTF-8.
                const QByteArray text = EscapeEscapes(row[c]).toUtf8();
                e = worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), text.constData(), format);
            }
            // The message names the cell in A1 form from the zero-based indexes.
            if (e != LXW_NO_ERROR)
                return QStringLiteral("单元格 %1：%2").arg(CellName(int(r), int(c)),
                                                          LibraryError(e, QStringLiteral("workbook cell")));
        }
    }
    // The library writes the file only now, so most disk errors appear here.
    const lxw_error closed = book.Close();
    // The library does not say why a write failed: a full disk shows while what it wrote still fills it.
    if (closed != LXW_NO_ERROR)
        return data::DiskFull(tempPath) ? data::DiskFullText(path)
                                         : LibraryError(closed, QStringLiteral("workbook close"));

    // The final file can be read and written by its owner and read by group and others.
    QFile::setPermissions(tempPath,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Where rename replaces the target in one step (POSIX), the path holds either the old file or
    // the complete new one. If rename fails, the target stays as it was.
    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(path).constData()) != 0)
        return QStringLiteral("无法写入文件“%1”").arg(QDir::toNativeSeparators(path));
    // An empty string means success.
    return {};
}

} // namespace yz
