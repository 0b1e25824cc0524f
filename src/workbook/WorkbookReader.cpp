// Reads the first worksheet of a .xlsx (zip of XML parts) or .xls (BIFF in a compound file) workbook.
#include "workbook/WorkbookReader.h"

#include "text/Numbers.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QXmlStreamReader>
#include <charconv>
#include <climits>
#include <cstring>
#include <freexl.h>
#include <minizip/unzip.h>

namespace yz {
namespace {

const QString kDamaged = QStringLiteral("文件已损坏或不完整");
const QString kTooLarge = QStringLiteral("文件内容超出可读取的范围");
const QString kNotWorkbook = QStringLiteral("文件不是Excel工作簿");

// "_x000D_" and the like stand for characters XML cannot carry; "_x005F_" is the underscore itself.
QString DecodeEscapes(const QString& s) {
    // Texts without "_x" are returned as they are.
    if (!s.contains(QStringLiteral("_x")))
        return s;
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        // This is the same seven-character shape that EscapeEscapes writes: '_', 'x', four hex
        // digits, '_'.
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            uint code = 0;
            bool hex = true;
            for (qsizetype k = i + 2; hex && k < i + 6; ++k) {
                const char16_t c = s[k].unicode();
                // Digits in either letter case are added into code. A character that is not hex
                // makes hex false, and the characters are then copied as they stand.
                const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                                  : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                  : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                                           : -1;
                hex = digit >= 0;
                code = code * 16 + uint(digit);
            }
            if (hex) {
                // e.g. "_x005F_" gives "_". Adding 6 here, plus the loop's own step, moves past
                // all seven characters.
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
    // Only a whole-string parse counts. "12" goes through GeneralNumber, while "12abc", blanks or
    // characters beyond Latin-1 keep the stored text.
    const QByteArray bytes = stored.trimmed().toLatin1();
    double value = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (ec != std::errc() || end != bytes.constData() + bytes.size() || bytes.isEmpty())
        return stored;
    return GeneralNumber(value);
}

// The decimals a number format shows when it is a plain fixed-decimal one ("0", "0.00", or the built-in
// formats 1 and 2 that stand for them), else -1.
int FixedDecimals(int builtInId, const QString& code) {
    // With no code of its own, built-in id 1 gives 0 decimals and id 2 gives 2. Every other
    // built-in id gives -1.
    if (code.isEmpty())
        return builtInId == 1 ? 0 : builtInId == 2 ? 2 : -1;
    if (code == u"0")
        return 0;
    // "0.000" gives 3. "0.", "0.0#" and "#,##0.00" give -1.
    if (code.size() < 3 || !code.startsWith(QStringLiteral("0.")))
        return -1;
    for (qsizetype i = 2; i < code.size(); ++i)
        if (code[i] != u'0')
            return -1;
    return int(code.size() - 2);
}

// A number cell as it shows: in its fixed decimals when its format has them, else as general number
// text; other text stays as it is.
QString ShownNumber(const QString& stored, int decimals) {
    if (decimals < 0)
        return NumberText(stored);
    const QByteArray bytes = stored.trimmed().toLatin1();
    double value = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), value);
    if (ec != std::errc() || end != bytes.constData() + bytes.size() || bytes.isEmpty())
        return stored;
    // e.g. a stored "172" with 2 decimals gives "172.00", which the writer's NumberCellFormat
    // turns back into a number cell with "0.00".
    return QString::number(value, 'f', decimals);
}

// "C12" gives column 2 and row 12 (column from 0, row from 1); false when it is no cell reference.
bool ParseCellReference(QStringView ref, int& column, int& row) {
    qsizetype i = 0;
    int c = 0;
    // Letters form a base-26 column with A = 1, so "AB" is 1 * 26 + 2 = 28, stored as 27. Anything
    // above 16384 (XFD) is refused.
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > 16384)
            return false;
        ++i;
    }
    // At least one letter is required, with something after it.
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    // The row is not range-checked here. ReadCell compares it with the row being read.
    const int r = ref.mid(i).toInt(&ok);
    if (!ok)
        return false;
    column = c - 1;
    row = r;
    return true;
}

// A part's target as a path inside the zip, relative to the folder of the part that names it.
QString ResolveTarget(const QString& sourceFolder, const QString& target) {
    // A leading '/' is relative to the package root. cleanPath folds "..", so from "xl" the target
    // "worksheets/../x.xml" becomes "xl/x.xml".
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(sourceFolder.isEmpty() ? target : sourceFolder + u'/' + target);
}

// "xl/workbook.xml" gives "xl", and a part at the root gives "".
QString FolderOf(const QString& part) {
    const qsizetype slash = part.lastIndexOf(u'/');
    return slash < 0 ? QString() : part.left(slash);
}

// One part of the zip, inflated as it is read. It refuses more than `cap` bytes in all and more than
// `maxRun` bytes between two "<", so that the XML reader never holds a large token.
class PartDevice : public QIODevice {
public:
    // Unbuffered, so every read reaches readData and the limits below see each byte as it arrives.
    PartDevice(unzFile zip, qint64 cap, qint64 maxRun) : zip_(zip), cap_(cap), maxRun_(maxRun) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }

    // These are set when readData refuses. ReadPart turns them into kTooLarge or kDamaged.
    bool tooLarge = false;
    bool damaged = false;

    // Reads and drops what the XML did not take, so that the part's checksum can be compared.
    bool Drain() {
        // The loop ends on 0 at the part's end, or on -1 after a refusal or an inflate error, in
        // which case Drain returns false.
        char buffer[65536];
        qint64 n = 0;
        while ((n = readData(buffer, sizeof buffer)) > 0) {
        }
        return n == 0;
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        // After one refusal every later read fails too, so the XML reader cannot go on past it.
        if (tooLarge || damaged)
            return -1;
        // At most 64 KiB is read at once, which fits the unsigned count that unzReadCurrentFile
        // takes.
        const int n = unzReadCurrentFile(zip_, data, unsigned(std::min<qint64>(maxSize, 65536)));
        if (n < 0) {
            damaged = true;
            return -1;
        }
        total_ += n;
        // total_ counts the real inflated bytes, so a part that inflates past its declared size is
        // still stopped.
        if (total_ > cap_) {
            tooLarge = true;
            return -1;
        }
        const char* p = data;
        const char* const end = data + n;
        // run_ carries over between calls, so a stretch without '<' that spans two reads is
        // counted whole. With maxRun 10, a read of 6 such bytes followed by 5 more gives 11 and is
        // refused.
        while (p < end) {
            const char* lt = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)));
            run_ += (lt ? lt : end) - p;
            if (run_ > maxRun_) {
                tooLarge = true;
                return -1;
            }
            if (!lt)
                break;
            // Each '<' starts a new run just after it.
            run_ = 0;
            p = lt + 1;
        }
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    unzFile zip_;
    qint64 cap_;
    qint64 maxRun_;
    qint64 total_ = 0;
    qint64 run_ = 0;
};

class OoxmlReader {
public:
    // unzOpen64 may give a null handle, and Read then reports kDamaged.
    OoxmlReader(const QString& path, int columns, const WorkbookLimits& limits,
                const std::function<void(const SheetRow&)>& take)
        : zip_(unzOpen64(QFile::encodeName(path).constData())), columns_(columns), limits_(limits),
          take_(take) {}
    ~OoxmlReader() {
        if (zip_)
            unzClose(zip_);
    }
    OoxmlReader(const OoxmlReader&) = delete;
    OoxmlReader& operator=(const OoxmlReader&) = delete;

    // "" when the sheet was read whole.
    QString Read() {
        if (!zip_)
            return kDamaged;
        const QString sheet = FindFirstSheet();
        // A step that fails without setting an error reports kDamaged. Otherwise the first error
        // set is returned.
        if (!error_.isEmpty() || sheet.isEmpty() || (!sharedStringsPart_.isEmpty() && !ReadSharedStrings()) ||
            (!stylesPart_.isEmpty() && !ReadStyles()) || !ReadSheet(sheet))
            return error_.isEmpty() ? kDamaged : error_;
        return {};
    }

private:
    // Missing lets each caller decide whether an absent part is an error.
    enum class Part { Read, Missing, Failed };

    // Streams a part (at most `cap` bytes once inflated) through an XML reader handed to `parse`, which
    // returns false after setting error_.
    template <typename Parse> Part ReadPart(const QString& name, qint64 cap, Parse&& parse) {
        // The case-insensitive lookup accepts a part whose stored name differs in letter case from
        // the name asked for.
        if (unzLocateFile(zip_, name.toUtf8().constData(), 2 /* any letter case */) != UNZ_OK)
            return Part::Missing;
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip_, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            return Fail(kDamaged);
        // The declared size is checked first. PartDevice also counts the bytes actually inflated.
        if (info.uncompressed_size > quint64(cap))
            return Fail(kTooLarge);
        if (unzOpenCurrentFile(zip_) != UNZ_OK)
            return Fail(kDamaged);
        PartDevice device(zip_, cap, limits_.maxRunBytes);
        // device_ lets Next tell a refused read from broken XML. depth_ starts again for each
        // part.
        device_ = &device;
        depth_ = 0;
        QXmlStreamReader xml(&device);
        const bool parsed = parse(xml);
        device_ = nullptr;
        // The checksum is compared when the whole part has been read.
        const bool whole = parsed && !xml.hasError() && device.Drain();
        // The current file is closed in every case before ReadPart returns.
        const bool checked = unzCloseCurrentFile(zip_) == UNZ_OK;
        // tooLarge is checked first, so a refused read is reported as too large rather than as
        // damage.
        if (device.tooLarge)
            return Fail(kTooLarge);
        // A failed parse has already set error_, or leaves it to the caller.
        if (!parsed)
            return Part::Failed;
        if (!whole || !checked)
            return Fail(kDamaged);
        return Part::Read;
    }

    // Only the first error is kept, so the root cause is what gets reported.
    Part Fail(const QString& error) {
        if (error_.isEmpty())
            error_ = error;
        return Part::Failed;
    }

    // Next token, or false at the end or on an error. Counts the elements open, within the limit.
    bool Next(QXmlStreamReader& xml) {
        // depth_ counts open elements. With maxDepth 3, a fourth nested element fails with
        // kTooLarge.
        if (xml.atEnd())
            return false;
        xml.readNext();
        if (xml.hasError()) {
            Fail(device_ && device_->tooLarge ? kTooLarge : kDamaged);
            return false;
        }
        if (xml.isStartElement() && ++depth_ > limits_.maxDepth) {
            Fail(kTooLarge);
            return false;
        }
        if (xml.isEndElement())
            --depth_;
        // Reaching the end of the document also returns false, so the callers' loops end there.
        return !xml.atEnd();
    }

    // Whether the token just read closes the element that was open at depth `level`.
    bool Closes(const QXmlStreamReader& xml, int level) const { return xml.isEndElement() && depth_ < level; }

    // Skips to the end of the element just started.
    bool Skip(QXmlStreamReader& xml) {
        // The element just started raised depth_ to level, and its end brings depth_ below level.
        const int level = depth_;
        while (Next(xml))
            if (Closes(xml, level))
                return true;
        return false;
    }

    // The text of the element just started, its child elements' included, or false when it is longer
    // than a cell may be.
    bool ElementText(QXmlStreamReader& xml, QString& text) {
        const int level = depth_;
        text.clear();
        while (Next(xml)) {
            if (Closes(xml, level))
                return true;
            if (xml.isCharacters()) {
                text += xml.text();
                // Each character may arrive as a seven-character escape, so the raw text may be
                // seven times maxCellText. The decoded size is checked later.
                if (text.size() > limits_.maxCellText * 7) // room for "_xHHHH_" escapes
                    return Fail(kTooLarge), false;
            }
        }
        // The part ended or failed before the element closed.
        return false;
    }

    // Relationship targets by id (and by type ending) of a relationships part.
    bool ReadRelationships(const QString& part, QMap<QString, QPair<QString, QString>>& byId) {
        // Each <Relationship> maps its Id to (Type, Target). A repeated Id keeps the last one.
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
        // A missing part gives false without setting error_.
        return r == Part::Read;
    }

    QString FindFirstSheet() {
        // The package's relationships name the workbook part.
        QString workbook = QStringLiteral("xl/workbook.xml");
        QMap<QString, QPair<QString, QString>> rels;
        if (ReadRelationships(QStringLiteral("_rels/.rels"), rels)) {
            // QMap walks in Id order, so the last matching "/officeDocument" relationship in that
            // order wins.
            for (const auto& [type, target] : rels) {
                if (type.endsWith(QStringLiteral("/officeDocument")))
                    workbook = ResolveTarget(QString(), target);
            }
        } else if (!error_.isEmpty()) {
            return {};
        }
        QString firstSheetId;
        const Part w = ReadPart(workbook, limits_.maxOtherPartBytes, [&](QXmlStreamReader& xml) {
            while (Next(xml)) {
                if (xml.isStartElement() && xml.name() == u"sheet") {
                    // The relationship id attribute is namespaced ("r:id").
                    for (const auto& a : xml.attributes()) {
                        // Only the local name is compared, so the prefix in front of "id" does not
                        // matter.
                        if (a.name() == u"id")
                            firstSheetId = a.value().toString();
                    }
                    // Only the first <sheet> is taken, and ReadPart drains the rest of the part.
                    return true;
                }
            }
            return error_.isEmpty();
        });
        // A missing or unreadable workbook part is reported as not a workbook, unless an earlier
        // error was already kept.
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
        // e.g. "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
        const QString relsPart = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") +
                                 workbook.mid(folder.isEmpty() ? 0 : folder.size() + 1) +
                                 QStringLiteral(".rels");
        if (!ReadRelationships(relsPart, workbookRels)) {
            Fail(kDamaged);
            return {};
        }
        // The targets are resolved from the workbook's folder, e.g. "styles.xml" gives
        // "xl/styles.xml".
        for (const auto& [type, target] : workbookRels) {
            if (type.endsWith(QStringLiteral("/sharedStrings")))
                sharedStringsPart_ = ResolveTarget(folder, target);
            else if (type.endsWith(QStringLiteral("/styles")))
                stylesPart_ = ResolveTarget(folder, target);
        }
        // The first sheet's id must name one of the workbook's relationships.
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
        const int level = depth_;
        text.clear();
        bool closed = false;
        while (Next(xml)) {
            if (Closes(xml, level)) {
                closed = true;
                break;
            }
            if (!xml.isStartElement())
                continue;
            // Phonetic runs are skipped whole, so their <t> never reaches the text.
            if (xml.name() == u"rPh" || xml.name() == u"phoneticPr") {
                if (!Skip(xml))
                    return false;
            } else if (xml.name() == u"t") {
                QString piece;
                if (!ElementText(xml, piece))
                    return false;
                text += piece;
                if (text.size() > limits_.maxCellText * 7)
                    return Fail(kTooLarge), false;
            }
        }
        if (!closed || !error_.isEmpty())
            return false;
        // Escapes are decoded once, over the joined text, before the final size check.
        text = DecodeEscapes(text);
        if (text.size() > limits_.maxCellText)
            return Fail(kTooLarge), false;
        return true;
    }

    bool ReadSharedStrings() {
        const Part r =
            ReadPart(sharedStringsPart_, limits_.maxSharedStringsBytes, [&](QXmlStreamReader& xml) {
                while (Next(xml)) {
                    if (xml.isStartElement() && xml.name() == u"si") {
                        // The limit is checked before each <si>, so strings_ never holds more than
                        // maxSharedStrings entries.
                        if (strings_.size() >= limits_.maxSharedStrings)
                            return Fail(kTooLarge), false;
                        QString text;
                        if (!RichText(xml, text))
                            return false;
                        // A string's index is its <si> position, which is the number that type "s"
                        // cells hold.
                        strings_.append(text);
                    }
                }
                return error_.isEmpty();
            });
        if (r == Part::Missing)
            return true; // named but absent: cells of type "s" will fail instead
        return r == Part::Read;
    }

    // The fixed decimals of each cell format (by its index, the cells' "s"), from the styles part.
    bool ReadStyles() {
        // An xf read before its own code appears is treated as built-in.
        QHash<int, QString> codes; // the workbook's own number formats by id
        const Part r = ReadPart(stylesPart_, limits_.maxOtherPartBytes, [&](QXmlStreamReader& xml) {
            bool inCellFormats = false;
            int level = 0;
            while (Next(xml)) {
                // Counting stops when <cellXfs> closes, so <xf> entries elsewhere (such as cell
                // style formats) are not taken.
                if (inCellFormats && Closes(xml, level))
                    inCellFormats = false;
                if (!xml.isStartElement())
                    continue;
                const auto a = xml.attributes();
                if (xml.name() == u"numFmt") {
                    codes.insert(a.value(QLatin1StringView("numFmtId")).toInt(),
                                 a.value(QLatin1StringView("formatCode")).toString());
                } else if (xml.name() == u"cellXfs") {
                    inCellFormats = true;
                    level = depth_;
                } else if (inCellFormats && xml.name() == u"xf") {
                    const int id = a.value(QLatin1StringView("numFmtId")).toInt();
                    // A format's position in the list is its index: the third <xf> serves cells
                    // with s="2".
                    cellDecimals_.append(FixedDecimals(id, codes.value(id)));
                    // The xf's children are skipped so that depth stays balanced.
                    if (!Skip(xml))
                        return false;
                }
            }
            return error_.isEmpty();
        });
        if (r == Part::Missing)
            return true; // named but absent: numbers read as general number text
        return r == Part::Read;
    }

    // Reads the cell just started into `cells`, the columns read of row `row`.
    bool ReadCell(QXmlStreamReader& xml, int row, int& column, QStringList& cells) {
        const int level = depth_;
        const auto a = xml.attributes();
        const QStringView ref = a.value(QLatin1StringView("r"));
        // With an "r", the column comes from it and its row must match. Without one, the caller's
        // running column stands.
        if (!ref.isEmpty()) {
            int refRow = 0;
            if (!ParseCellReference(ref, column, refRow) || refRow != row)
                return Fail(kDamaged), false;
        }
        const QString type = a.value(QLatin1StringView("t")).toString();
        // A missing or unreadable "s" gives 0, the first cell format.
        const int format = a.value(QLatin1StringView("s")).toInt();
        QString value;
        bool hasValue = false;
        bool closed = false;
        while (Next(xml)) {
            if (Closes(xml, level)) {
                closed = true;
                break;
            }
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
            } else if (!Skip(xml)) { // a formula, or an extension
                return false;
            }
        }
        if (!closed || !error_.isEmpty())
            return false;
        // A cell with no value, or beyond the columns asked for, adds nothing, but its column
        // still counts for the next cell.
        if (!hasValue || column >= columns_)
            return true;
        QString text;
        // "s" looks up the shared strings, "b" gives TRUE or FALSE, and "str" is decoded. Any
        // other type, including none, is a number shown with its format's decimals.
        if (type == u"s") {
            bool ok = false;
            const int index = value.trimmed().toInt(&ok);
            if (!ok || index < 0 || index >= strings_.size())
                return Fail(kDamaged), false;
            text = strings_[index];
        } else if (type == u"b") {
            text = value.trimmed() == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        } else if (type == u"inlineStr" || type == u"e" || type == u"d") {
            // Inline text was already decoded by RichText. Error and date values are taken as
            // written.
            text = value;
        } else if (type == u"str") {
            text = DecodeEscapes(value);
        } else {
            text = ShownNumber(value, cellDecimals_.value(format, -1));
        }
        if (text.size() > limits_.maxCellText)
            return Fail(kTooLarge), false;
        // An empty text leaves the cell at its empty default.
        if (!text.isEmpty())
            cells[column] = text;
        return true;
    }

    // Rows are handed over as they end; a worksheet lists them in ascending order.
    bool ReadSheet(const QString& part) {
        const Part r = ReadPart(part, limits_.maxSheetBytes, [&](QXmlStreamReader& xml) {
            // A row without "r" is taken as the row after the previous one.
            int row = 0;
            while (Next(xml)) {
                if (!xml.isStartElement() || xml.name() != u"row")
                    continue;
                const int level = depth_;
                const QString number = xml.attributes().value(QLatin1StringView("r")).toString();
                const int previous = row;
                if (number.isEmpty()) {
                    ++row;
                } else {
                    bool ok = false;
                    row = number.toInt(&ok);
                    if (!ok)
                        return Fail(kDamaged), false;
                }
                // Row numbers must rise. An "r" of 5 after row 5 or row 7 is damage, and a number
                // above maxRows is too large.
                if (row <= previous || row > limits_.maxRows)
                    return Fail(row <= previous ? kDamaged : kTooLarge), false;
                SheetRow sheetRow{row, QStringList(columns_)};
                // Starting at -1 makes a first cell without a reference column 0.
                int column = -1;
                bool closed = false;
                while (Next(xml)) {
                    if (Closes(xml, level)) {
                        closed = true;
                        break;
                    }
                    if (xml.isStartElement()) {
                        if (xml.name() != u"c") {
                            if (!Skip(xml))
                                return false;
                            continue;
                        }
                        ++column;
                        if (!ReadCell(xml, row, column, sheetRow.cells))
                            return false;
                    }
                }
                if (!closed || !error_.isEmpty())
                    return false;
                // Only rows with at least one non-empty cell among the columns read are handed
                // over.
                for (const QString& cell : std::as_const(sheetRow.cells)) {
                    if (!cell.isEmpty()) {
                        take_(sheetRow);
                        break;
                    }
                }
            }
            return error_.isEmpty();
        });
        // A sheet named by the workbook but absent from the zip counts as damage.
        if (r == Part::Missing)
            Fail(kDamaged);
        return r == Part::Read;
    }

    unzFile zip_;
    int columns_;
    WorkbookLimits limits_;
    std::function<void(const SheetRow&)> take_;
    // Set only while a part is being parsed.
    PartDevice* device_ = nullptr;
    int depth_ = 0;
    QString error_;
    QString sharedStringsPart_;
    QStringList strings_;
    QString stylesPart_;
    // Fixed decimals by cell format index, or -1 when a format has none.
    QList<int> cellDecimals_;
};

QString ReadBiff(const QString& path, int columns, const WorkbookLimits& limits,
                 const std::function<void(const SheetRow&)>& take) {
    const void* handle = nullptr;
    // A handle left behind by a failed open is closed here.
    if (freexl_open(QFile::encodeName(path).constData(), &handle) != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        return kDamaged;
    }
    // Closes the handle on every return after this point.
    struct Closer {
        const void* h;
        ~Closer() { freexl_close(h); }
    } closer{handle};

    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return QStringLiteral("文件受密码保护");
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &info) != FREEXL_OK || info == 0)
        return QStringLiteral("工作簿中没有工作表");
    unsigned int rowCount = 0;
    unsigned short columnCount = 0;
    // Worksheet 0 is the first sheet, and its dimensions bound both loops.
    if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rowCount, &columnCount) != FREEXL_OK)
        return kDamaged;
    if (rowCount > unsigned(limits.maxRows))
        return kTooLarge;
    // Asking for 10 columns of a 4-column sheet reads 4, and the rest stay empty.
    const int readColumns = std::min<int>(columns, columnCount);
    for (unsigned int r = 0; r < rowCount; ++r) {
        // BIFF rows count from 0, and the numbers handed over count from 1, as in the .xlsx
        // reader.
        SheetRow row{int(r) + 1, QStringList(columns)};
        bool any = false;
        for (int c = 0; c < readColumns; ++c) {
            FreeXL_CellValue cell{};
            if (freexl_get_cell_value(handle, r, static_cast<unsigned short>(c), &cell) != FREEXL_OK)
                return kDamaged;
            QString text;
            switch (cell.type) {
            case FREEXL_CELL_INT:
                text = QString::number(cell.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                // Doubles are given as general number text. Formats are not applied here.
                text = GeneralNumber(cell.value.double_value);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME:
                // Dates and times come as the text FreeXL gives them. A null text gives an empty
                // cell.
                text = QString::fromUtf8(cell.value.text_value ? cell.value.text_value : "");
                break;
            // Empty cells and any other kind give an empty cell.
            default:
                break;
            }
            if (text.size() > limits.maxCellText)
                return kTooLarge;
            if (!text.isEmpty()) {
                row.cells[c] = text;
                any = true;
            }
        }
        if (any)
            take(row);
    }
    return {};
}

// The value is written in host byte order, the same order TakeInt reads it back in.
void AppendInt(QByteArray& out, quint32 n) {
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
}

bool TakeInt(const QByteArray& bytes, qsizetype& pos, quint32& n) {
    // With fewer than four bytes left this returns false and pos does not move.
    if (bytes.size() - pos < qsizetype(sizeof n))
        return false;
    std::memcpy(&n, bytes.constData() + pos, sizeof n);
    pos += sizeof n;
    return true;
}

} // namespace

QString ReadFirstSheetRows(const QString& path, int columns, const WorkbookLimits& limits,
                           const std::function<void(const SheetRow&)>& take) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("无法打开文件");
    // Only the first eight bytes decide which reader is used. The chosen reader then opens the
    // file again by path.
    const QByteArray head = file.read(8);
    file.close();
    if (head.isEmpty())
        return QStringLiteral("文件是空的");
    // A zip package is read as .xlsx.
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06"))
        return OoxmlReader(path, columns, limits, take).Read();
    // A compound-file header is read as .xls.
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
        return ReadBiff(path, columns, limits, take);
    return kNotWorkbook;
}

SheetRead ReadFirstSheet(const QString& path, int columns, const WorkbookLimits& limits) {
    SheetRead result;
    // Rows are collected as they are handed over.
    result.error = ReadFirstSheetRows(path, columns, limits, [&](const SheetRow& row) { result.rows.append(row); });
    result.ok = result.error.isEmpty();
    // A failed read returns no rows, not a partial list.
    if (!result.ok)
        result.rows.clear();
    return result;
}

// The layout is the row number, the cell count, then each cell's length in UTF-16 units followed
// by those units. Row 3 with cells "ab" and "" takes 4 + 4 + 4 + 4 + 4 = 20 bytes.
void AppendEncodedRow(QByteArray& out, const SheetRow& row) {
    AppendInt(out, quint32(row.number));
    AppendInt(out, quint32(row.cells.size()));
    for (const QString& cell : row.cells) {
        AppendInt(out, quint32(cell.size()));
        out.append(reinterpret_cast<const char*>(cell.utf16()), cell.size() * qsizetype(sizeof(char16_t)));
    }
}

bool DecodeRow(const QByteArray& bytes, qsizetype& pos, SheetRow& row) {
    qsizetype at = pos;
    quint32 number = 0, count = 0;
    // Each cell needs at least its four-byte length, so count is held to the bytes left divided by
    // four before reserve uses it.
    if (!TakeInt(bytes, at, number) || !TakeInt(bytes, at, count) || number > quint32(INT_MAX) ||
        count > quint32(bytes.size() - at) / sizeof(quint32))
        return false;
    row.number = int(number);
    row.cells.clear();
    row.cells.reserve(count);
    for (quint32 c = 0; c < count; ++c) {
        quint32 length = 0;
        // length is in UTF-16 units and must fit in the bytes that remain.
        if (!TakeInt(bytes, at, length) || length > quint32(bytes.size() - at) / sizeof(char16_t))
            return false;
        row.cells.append(
            QString(reinterpret_cast<const QChar*>(bytes.constData() + at), qsizetype(length)));
        at += qsizetype(length) * qsizetype(sizeof(char16_t));
    }
    // pos moves only on success. After a failure row may hold some of the cells.
    pos = at;
    return true;
}

} // namespace yz
