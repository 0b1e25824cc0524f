// Reads the first worksheet of a .xlsx (zip of XML parts) or .xls (BIFF in a compound file) workbook.
#include "catalogue/WorkbookReader.h"

#include "text/Numbers.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <charconv>
#include <freexl.h>
#include <minizip/unzip.h>

namespace yz {
namespace {

// Error texts returned in SheetRead.error: kDamaged for unreadable or inconsistent content,
// kTooLarge when a WorkbookLimits bound is passed, kNotWorkbook when the file or its workbook part
// is not recognised.
const QString kDamaged = QStringLiteral("文件已损坏或不完整");
const QString kTooLarge = QStringLiteral("文件内容超出可读取的范围");
const QString kNotWorkbook = QStringLiteral("文件不是Excel工作簿");

// "_x000D_" and the like stand for characters XML cannot carry; "_x005F_" is the underscore itself.
QString DecodeEscapes(const QString& s) {
    // Without "_x" anywhere no escape can occur, so the text is returned as it came.
    if (!s.contains(QStringLiteral("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // An escape is exactly seven characters, underscore, x, four hex digits, underscore; i + 6
        // < size keeps the closing underscore inside the string. Tracing "a_x005F_b": at i = 1 the
        // digits give 0x5F, one character is appended and i moves to 7, so the loop goes on with
        // "b".
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            uint code = 0;
            bool hex = true;
            for (qsizetype k = i + 2; hex && k < i + 6; ++k) {
                const char16_t c = s[k].unicode();
                const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                                  : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                  : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                           : -1;
                hex = digit >= 0;
                code = code * 16 + uint(digit);
            }
            // When any of the four characters is not a hex digit, the underscore is copied as
            // plain text and the scan goes on at the next character.
            if (hex) {
                out.append(QChar(char16_t(code)));
                i += 6;
                continue;
            }
        }
        out.append(s[i]);
    }
    return out;
}

// A number as the sheet stores it, written as general number text; other text stays as it is.
QString NumberText(const QString& stored) {
    // toLatin1 turns non-Latin-1 characters into ones that from_chars rejects, so such text comes
    // back unchanged.
    const QByteArray bytes = stored.trimmed().toLatin1();
    double value = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    // Only a value that parses whole is rewritten: "12.50" goes through GeneralNumber, while
    // "12kg", "" and "abc" are returned exactly as stored.
    if (ec != std::errc() || end != bytes.constData() + bytes.size() || bytes.isEmpty())
        return stored;
    return GeneralNumber(value);
}

// "C12" gives column 2 and row 12 (column from 0, row from 1); false when it is no cell reference.
bool ParseCellReference(QStringView ref, int& column, int& row) {
    qsizetype i = 0;
    int c = 0;
    // Letters are read as a base-26 number with A = 1: "C" gives 3 and "AB" gives 1 * 26 + 2 = 28,
    // so column 27. Above 16384 the reference is refused.
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    // Letters must be followed by digits: "12" and "C" alone are both refused. The row is not
    // range-checked here; ReadCell compares it with its row element's number.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    if (!ok)
        return false;
    // The column is stored counted from 0 while the row keeps its sheet number from 1.
    column = c - 1;
    row = r;
    return true;
}

// A part's target as a path inside the zip, relative to the folder of the part that names it.
QString ResolveTarget(const QString& sourceFolder, const QString& target) {
    // A leading slash means a path from the zip's root: "/xl/worksheets/sheet1.xml" becomes
    // "xl/worksheets/sheet1.xml". Otherwise "worksheets/sheet1.xml" named from folder "xl" gives
    // "xl/worksheets/sheet1.xml", and cleanPath resolves any "..".
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(sourceFolder.isEmpty() ? target : sourceFolder + u'/' + target);
}

// "xl/workbook.xml" gives "xl"; a part at the zip's root gives an empty folder.
QString FolderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// Reads an .xlsx package in a fixed order: package relationships, workbook part, workbook
// relationships, shared strings, then the first sheet. error_ holds the first failure only, and
// strings_ must be filled before the sheet is read because "s" cells index into it. Copying is
// deleted because the destructor closes the zip handle it owns.
class OoxmlReader {
public:
    OoxmlReader(const QString& path, int columns, const WorkbookLimits& limits)
        : zip_(unzOpen64(QFile::encodeName(path).constData())), columns_(columns), limits_(limits) {}
    ~OoxmlReader() {
        if (zip_)
            unzClose(zip_);
    }
    OoxmlReader(const OoxmlReader&) = delete;
    OoxmlReader& operator=(const OoxmlReader&) = delete;

    // A zip that would not open leaves zip_ null and yields kDamaged before any part is looked up.
    SheetRead Read() {
        SheetRead result;
        if (!zip_) {
            result.error = kDamaged;
            return result;
        }
        // FindFirstSheet also sets sharedStringsPart_, so it has to run before ReadSharedStrings.
        // A failure that set no text of its own is reported as kDamaged.
        const QString sheet = FindFirstSheet();
        if (!error_.isEmpty() || sheet.isEmpty() || (!sharedStringsPart_.isEmpty() && !ReadSharedStrings()) ||
            !ReadSheet(sheet)) {
            result.error = error_.isEmpty() ? kDamaged : error_;
            return result;
        }
        result.ok = true;
        result.rows.reserve(rows_.size());
        // rows_ is keyed by sheet row number, so rows come out in ascending order, and rows
        // without any text are absent.
        for (auto it = rows_.cbegin(); it != rows_.cend(); ++it)
            result.rows.append({it.key(), it.value()});
        return result;
    }

private:
    // Missing is kept apart from Failed so that each caller decides whether an absent part is an
    // error: shared strings may be absent, the sheet may not.
    enum class Part { Read, Missing, Failed };

    // Reads a part whole (at most `cap` bytes once inflated) and hands its XML to `parse`, which
    // returns false after setting error_.
    template <typename Parse> Part ReadPart(const QString& name, qint64 cap, Parse&& parse) {
        if (unzLocateFile(zip_, name.toUtf8().constData(), 2 /* any letter case */) != UNZ_OK)
            return Part::Missing;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return Fail(kDamaged);
        // The declared size is checked first; the running count below checks the inflated bytes
        // actually produced, so a part larger than its header states still stops at cap.
        if (info.uncompressed_size > quint64(cap))
            return Fail(kTooLarge);
        if (unzOpenCurrentFile(zip_) != UNZ_OK)
            return Fail(kDamaged);
        QByteArray data;
        data.reserve(qsizetype(info.uncompressed_size));
        char buffer[65536];
        int n = 0;
        // unzReadCurrentFile returns 0 at the end of the part and a negative number on a read
        // error, which is checked after the loop.
        while ((n = unzReadCurrentFile(zip_, buffer, sizeof buffer)) > 0) {
            if (data.size() + n > cap) {
                unzCloseCurrentFile(zip_);
                return Fail(kTooLarge);
            }
            data.append(buffer, n);
        }
        // The checksum is compared when the whole part has been read.
        if (unzCloseCurrentFile(zip_) != UNZ_OK || n < 0)
            return Fail(kDamaged);
        // parse returns false only after it has set error_; an XML error the parser ended on
        // without reporting is caught by hasError.
        QXmlStreamReader xml(data);
        if (!parse(xml))
            return Part::Failed;
        if (xml.hasError())
            return Fail(kDamaged);
        return Part::Read;
    }

    // Keeps only the first error, so later failures on the way out don't replace the cause. It
    // returns Failed, and bool functions use "return Fail(x), false".
    Part Fail(const QString& error) {
        if (error_.isEmpty())
            error_ = error;
        return Part::Failed;
    }

    // Next token, or false at the end or on an XML error.
    bool Next(QXmlStreamReader& xml) {
        // Returns false at the document's end as well as on an error, so every while (Next(xml))
        // loop stops in both cases; the caller tells them apart by error_.
        if (xml.atEnd())
            return false;
        xml.readNext();
        if (xml.hasError()) {
            Fail(kDamaged);
            return false;
        }
        return !xml.atEnd();
    }

    // The element's text, or false when it is longer than a cell may be.
    bool ElementText(QXmlStreamReader& xml, QString& text) {
        text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (xml.hasError()) {
            Fail(kDamaged);
            return false;
        }
        // Seven times the cell limit, because each character may arrive as a seven-character
        // escape; the real limit is applied after DecodeEscapes.
        if (text.size() > limits_.maxCellText * 7) { // room for "_xHHHH_" escapes
            Fail(kTooLarge);
            return false;
        }
        return true;
    }

    // Relationship targets by id (and by type ending) of a relationships part.
    bool ReadRelationships(const QString& part, QMap<QString, QPair<QString, QString>>& byId) {
        // A relationships part that is absent returns false without setting error_; FindFirstSheet
        // relies on that to fall back to its default workbook path.
        const Part r = ReadPart(part, limits_.maxOtherPartBytes, [&](QXmlStreamReader& xml) {
            while (Next(xml)) {
                if (xml.isStartElement() && xml.name() == u"Relationship") {
                    const auto a = xml.attributes();
                    byId.insert(a.value(QLatin1StringView("Id")).toString(),
                                {a.value(QLatin1StringView("Type")).toString(),
                                 a.value(QLatin1StringView("Target")).toString()});
                }
            }
            return error_.isEmpty();
        });
        return r == Part::Read;
    }

    // Returns the first sheet's part path inside the zip, or an empty string with error_ set.
    QString FindFirstSheet() {
        // The package's relationships name the workbook part.
        QString workbook = QStringLiteral("xl/workbook.xml");
        QMap<QString, QPair<QString, QString>> rels;
        // Without package relationships the default "xl/workbook.xml" is tried. When several
        // officeDocument relations exist, the last in the map's id order wins.
        if (ReadRelationships(QStringLiteral("_rels/.rels"), rels)) {
            for (const auto& [type, target] : rels) {
                if (type.endsWith(QStringLiteral("/officeDocument")))
                    workbook = ResolveTarget(QString(), target);
            }
        } else if (!error_.isEmpty()) {
            return {};
        }
        QString firstSheetId;
        // Returning true at the first sheet element stops the parse, so the sheet taken is the
        // first in workbook order. The id attribute is matched by its local name, whatever prefix
        // it carries.
        const Part w = ReadPart(workbook, limits_.maxOtherPartBytes, [&](QXmlStreamReader& xml) {
            while (Next(xml)) {
                if (xml.isStartElement() && xml.name() == u"sheet") {
                    // The relationship id attribute is namespaced ("r:id").
                    for (const auto& a : xml.attributes()) {
                        if (a.name() == u"id")
                            firstSheetId = a.value().toString();
                    }
                    return true;
                }
            }
            return error_.isEmpty();
        });
        // A missing or unreadable workbook part is reported as kNotWorkbook, unless an earlier
        // error is already kept.
        if (w != Part::Read) {
            Fail(kNotWorkbook);
            return {};
        }
        if (firstSheetId.isEmpty()) {
            Fail(QStringLiteral("工作簿中没有工作表"));
            return {};
        }
        const QString folder = FolderOf(workbook);
        QMap<QString, QPair<QString, QString>> workbookRels;
        // The relationships of "xl/workbook.xml" are at "xl/_rels/workbook.xml.rels"; a workbook
        // at the root gives "_rels/workbook.xml.rels".
        const QString relsPart = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                                 workbook.mid(folder.isEmpty() ? 0 : folder.size() + 1) +
                                 QStringLiteral(".rels");
        if (!ReadRelationships(relsPart, workbookRels)) {
            Fail(kDamaged);
            return {};
        }
        // Found before the sheet is resolved, because ReadSharedStrings needs this path and must
        // run before ReadSheet.
        for (const auto& [type, target] : workbookRels) {
            if (type.endsWith(QStringLiteral("/sharedStrings")))
                sharedStringsPart_ = ResolveTarget(folder, target);
        }
        const auto sheet = workbookRels.constFind(firstSheetId);
        if (sheet == workbookRels.cend()) {
            Fail(kDamaged);
            return {};
        }
        return ResolveTarget(folder, sheet->second);
    }

    // The text of an <si> or <is> element: its <t>, or the <t> of each rich-text run; phonetic
    // guides (<rPh>) are no part of the text.
    bool RichText(QXmlStreamReader& xml, QString& text) {
        // The element's own name ends the loop, so one function serves both si and is elements.
        const QString end = xml.name().toString();
        text.clear();
        while (Next(xml)) {
            if (xml.isEndElement() && xml.name() == end)
                break;
            if (!xml.isStartElement())
                continue;
            // Phonetic elements are skipped whole; otherwise their t children would be appended to
            // the text.
            if (xml.name() == u"rPh" || xml.name() == u"phoneticPr") {
                xml.skipCurrentElement();
            } else if (xml.name() == u"t") {
                QString piece;
                if (!ElementText(xml, piece))
                    return false;
                text += piece;
                if (text.size() > limits_.maxCellText * 7)
                    return Fail(kTooLarge), false;
            }
        }
        if (!error_.isEmpty())
            return false;
        // Escapes are decoded once, on the joined text, before the real length limit is checked.
        text = DecodeEscapes(text);
        if (text.size() > limits_.maxCellText)
            return Fail(kTooLarge), false;
        return true;
    }

    // Each si becomes one entry of strings_, so its position is the index an "s" cell names.
    bool ReadSharedStrings() {
        const Part r =
            ReadPart(sharedStringsPart_, limits_.maxSharedStringsBytes, [&](QXmlStreamReader& xml) {
                while (Next(xml)) {
                    if (xml.isStartElement() && xml.name() == u"si") {
                        // The count bound is checked before each string is added, so at most
                        // maxSharedStrings entries are kept.
                        if (strings_.size() >= limits_.maxSharedStrings)
                            return Fail(kTooLarge), false;
                        QString text;
                        if (!RichText(xml, text))
                            return false;
                        strings_.append(text);
                    }
                }
                return error_.isEmpty();
            });
        // A part that is named but absent does not stop the read; only an "s" cell referring to it
        // fails.
        if (r == Part::Missing)
            return true; // named but absent: cells of type "s" will fail instead
        return r == Part::Read;
    }

    // column comes in as the previous cell's position plus one and may be overwritten by the r
    // attribute. Later cells without r therefore continue from it: a cell at "D5" followed by one
    // without r lands in column 4.
    bool ReadCell(QXmlStreamReader& xml, int row, int& column) {
        const auto a = xml.attributes();
        const QStringView ref = a.value(QLatin1StringView("r"));
        if (!ref.isEmpty()) {
            int refRow = 0;
            // A reference whose row disagrees with the enclosing row element is treated as damage.
            if (!ParseCellReference(ref, column, refRow) || refRow != row)
                return Fail(kDamaged), false;
        }
        const QString type = a.value(QLatin1StringView("t")).toString();
        QString value;
        bool hasValue = false;
        while (Next(xml)) {
            if (xml.isEndElement() && xml.name() == u"c")
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"v") {
                if (!ElementText(xml, value))
                    return false;
                hasValue = true;
            } else if (xml.name() == u"is") {
                if (!RichText(xml, value))
                    return false;
                hasValue = true;
            } else {
                xml.skipCurrentElement(); // a formula, or an extension
            }
        }
        if (!error_.isEmpty())
            return false;
        // Cells without a value or beyond the requested columns are dropped here, after column has
        // already advanced for the cells that follow.
        if (!hasValue || column >= columns_)
            return true;
        QString text;
        // "s" is a shared-string index, "b" becomes TRUE or FALSE, inline text is already decoded
        // by RichText, "str" is formula text whose escapes are decoded here, and any other type,
        // including none, is treated as a number.
        if (type == u"s") {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= strings_.size())
                return Fail(kDamaged), false;
            text = strings_[index];
        } else if (type == u"b") {
            text = value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == u"inlineStr" || type == u"e" || type == u"d") {
            text = value;
        } else if (type == u"str") {
            text = DecodeEscapes(value);
        } else {
            text = NumberText(value);
        }
        if (text.size() > limits_.maxCellText)
            return Fail(kTooLarge), false;
        if (text.isEmpty())
            return true;
        // A row gets its list, sized to columns_, only with its first non-empty cell. A row number
        // seen twice adds to the same list.
        QStringList& cells = rows_[row];
        if (cells.isEmpty())
            cells.resize(columns_);
        cells[column] = text;
        return true;
    }

    // A row without an r attribute takes the previous row's number plus one; one with it jumps
    // there.
    bool ReadSheet(const QString& part) {
        const Part r = ReadPart(part, limits_.maxSheetBytes, [&](QXmlStreamReader& xml) {
            int row = 0;
            while (Next(xml)) {
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == u"row") {
                    const QString number = xml.attributes().value(QLatin1StringView("r")).toString();
                    if (number.isEmpty()) {
                        ++row;
                    } else {
                        bool ok = false;
                        row = number.toInt(&ok);
                        if (!ok)
                            return Fail(kDamaged), false;
                    }
                    // Rows outside 1..maxRows stop the read: below 1 as damage, above the bound as
                    // too large.
                    if (row < 1 || row > limits_.maxRows)
                        return Fail(row < 1 ? kDamaged : kTooLarge), false;
                    // Starts at -1 because ReadCell receives it after ++column, so the first cell
                    // without a reference is column 0.
                    int column = -1;
                    while (Next(xml)) {
                        if (xml.isEndElement() && xml.name() == u"row")
                            break;
                        if (xml.isStartElement() && xml.name() == u"c") {
                            ++column;
                            if (!ReadCell(xml, row, column))
                                return false;
                        }
                    }
                    if (!error_.isEmpty())
                        return false;
                }
            }
            return error_.isEmpty();
        });
        // A sheet the workbook names but the zip lacks is damage, unlike absent shared strings.
        if (r == Part::Missing)
            Fail(kDamaged);
        return r == Part::Read;
    }

    unzFile zip_;
    int columns_;
    WorkbookLimits limits_;
    QString error_;
    QString sharedStringsPart_;
    QStringList strings_;
    QMap<int, QStringList> rows_;
};

// Reads the first worksheet of a binary workbook through FreeXL, returning rows numbered from 1
// like the .xlsx path, holding only rows with some non-empty cell.
SheetRead ReadBiff(const QString& path, int columns, const WorkbookLimits& limits) {
    SheetRead result;
    const void* handle = nullptr;
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        // An open that fails may still have allocated a handle; it is closed here because Closer
        // is not set up yet.
        if (handle)
            freexl_close(handle);
        result.error = kDamaged;
        return result;
    }
    // Closes the handle on every return from here on.
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};

    unsigned int info = 0;
    // A workbook reported as password-protected is refused before any sheet is selected.
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        result.error = QStringLiteral("文件受密码保护");
        return result;
    }
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0) {
        result.error = QStringLiteral("工作簿中没有工作表");
        return result;
    }
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK) {
        result.error = kDamaged;
        return result;
    }
    if (rowCount > unsigned(limits.maxRows)) {
        result.error = kTooLarge;
        return result;
    }
    // At most the requested number of columns is read; each row's list is still sized to columns,
    // so shorter sheets leave empty strings at the end.
    const int readColumns = std::min<int>(columns, columnCount);
    for (unsigned int r = 0; r < rowCount; ++r) {
        QStringList cells(columns);
        bool any = false;
        for (int c = 0; c < readColumns; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &cell) != FREEXL_OK) {
                result.error = kDamaged;
                return result;
            }
            QString text;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                text = QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                text = GeneralNumber(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                text = QString::fromUtf8(cell.value.text_value ? cell.value.text_value : "");
                break;
            default:
                break;
            }
            if (text.size() > limits.maxCellText) {
                result.error = kTooLarge;
                return result;
            }
            if (!text.isEmpty()) {
                cells[c] = text;
                any = true;
            }
        }
        // FreeXL counts rows from 0; r + 1 gives the same numbering as the .xlsx reader.
        if (any)
            result.rows.append({int(r) + 1, cells});
    }
    result.ok = true;
    return result;
}

} // namespace

// Chooses the reader by the file's first bytes, not its extension. The result holds (row number
// from 1, cell texts) pairs, or ok false with the reason in error.
SheetRead ReadFirstSheet(const QString& path, int columns, const WorkbookLimits& limits) {
    SheetRead result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("无法打开文件");
        return result;
    }
    // Only the head is read here; each reader opens the file again by path.
    const QByteArray head = file.read(8);
    file.close();
    if (head.isEmpty()) {
        result.error = QStringLiteral("文件是空的");
        return result;
    }
    // Either zip header sends the file to the .xlsx reader, the exact 8-byte head to the .xls
    // reader, and any other content is reported as no workbook.
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return OoxmlReader(path, columns, limits).Read();
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return ReadBiff(path, columns, limits);
    result.error = kNotWorkbook;
    return result;
}

} // namespace yz
