// Workbooks made to crash or exhaust the reader: each is refused with a message and adds nothing, and
// the program and its windows stay.
#include "CatalogueFixture.h"
#include "support/WorkbookFixture.h"

#include "catalogue/CatalogueExchange.h"
#include "catalogue/CatalogueExchangeWindow.h"
#include "catalogue/Form3.h"
#include "catalogue/Form3Grid.h"
#include "ui/FormRegistry.h"
#include "ui/FormSeams.h"
#include "workbook/WorkbookProcess.h"
#include "workbook/WorkbookReader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>

namespace yz::testing {
namespace {

// Writes a one-sheet .xlsx of the shape named by argv[2]; the sheet and strings are made here, so that
// the file is small on disk whatever it inflates to.
const QString kHostileBookScript = QStringLiteral(R"(
import sys, zipfile
path, shape = sys.argv[1], sys.argv[2]
deep = 60000
head = '<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>名称</t></is></c></row>'
tail = '</sheetData></worksheet>'
strings = '<sst><si><t>当归</t></si></sst>'
def cell(inner, kind=''):
    return '<row r="2"><c r="A2"%s>%s</c></row>' % (kind, inner)
if shape == 'deep-v':
    sheet = head + cell('<v>' + '<x>' * deep + '1' + '</x>' * deep + '</v>') + tail
elif shape == 'deep-t':
    strings = '<sst><si><t>' + '<x>' * deep + 'a' + '</x>' * deep + '</t></si></sst>'
    sheet = head + cell('<v>0</v>', ' t="s"') + tail
elif shape == 'huge-cell':
    sheet = head + cell('<is><t>' + 'a' * (40 << 20) + '</t></is>', ' t="inlineStr"') + tail
elif shape == 'rows-backwards':
    sheet = head + cell('<v>1</v>') + '<row r="1"><c><v>2</v></c></row>' + tail
elif shape == 'blanks':
    # 200 MB of blanks in runs of 1 MB between empty elements, then one drug.
    sheet = None
else:
    raise SystemExit('unknown shape')
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('_rels/.rels', '<Relationships><Relationship Id="rId1" Type="x/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="r"><sheets><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    z.writestr('xl/sharedStrings.xml', strings)
    if sheet is not None:
        z.writestr('xl/worksheets/sheet1.xml', sheet)
    else:
        with z.open('xl/worksheets/sheet1.xml', 'w', force_zip64=True) as f:
            f.write(head.encode())
            run = b' ' * (1 << 20) + b'<x/>'
            for i in range(200):
                f.write(run)
            f.write(cell('<is><t>黄芪</t></is>', ' t="inlineStr"').encode() + tail.encode())
)");

// An old .xls made by xlwt whose first shared string claims every option flag: freexl then reads its
// lengths from the text and crashes while opening the file.
const QString kCrashingXlsScript = QStringLiteral(R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('药品')
for r in range(400):
    sheet.write(r, 0, '当归黄芪甘草%d' % r + 'x' * (r % 7))
book.save(sys.argv[1])
data = bytearray(open(sys.argv[1], 'rb').read())
sst = data.find(b'\xfc\x00')
data[sst + 14] = 0xff  # record header, two counts, the first string's length, then its flags
open(sys.argv[1], 'wb').write(data)
)");

class HostileWorkbook : public WorkbookFixture {
protected:
    QString Book(const char* shape) {
        const QString path = File(QString::fromUtf8(shape) + QStringLiteral(".xlsx"));
        Python(kHostileBookScript, {path, QString::fromUtf8(shape)});
        return path;
    }
    static int Drugs() {
        return data::Select(data::Db::Main, QStringLiteral("SELECT [ID号] FROM [商品]")).size();
    }
    // Imports through the catalogue's button routine; the warning it showed, "" when none.
    static QString ImportWarning(const QString& path) {
        QString remembered;
        Message::ClearCalls();
        FileDialogs::QueueOpenPath(path);
        ImportDrugs(nullptr, remembered, QStringLiteral("中药"));
        return Message::Calls().isEmpty() ? QString() : Message::Calls().last().text;
    }
};

// Nesting deep enough to overflow a recursive reader, and texts far beyond a cell: the reader itself
// (in this process) refuses them without crashing, and the import says so and adds nothing. Rows are
// read as they come, so a sheet must list them in order.
TEST_F(HostileWorkbook, DeepNestingHugeCellsAndRowsOutOfOrderAreRefused) {
    const struct {
        const char* shape;
        const char* error;
    } cases[] = {
        {"deep-v", "文件内容超出可读取的范围"},
        {"deep-t", "文件内容超出可读取的范围"},
        {"huge-cell", "文件内容超出可读取的范围"},
        {"rows-backwards", "文件已损坏或不完整"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        const QString path = Book(c.shape);
        const SheetRead read = ReadFirstSheet(path, 10);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, QString::fromUtf8(c.error));
        EXPECT_EQ(ImportWarning(path),
                  QStringLiteral("无法导入药品：%1。\n没有添加任何药品。").arg(QString::fromUtf8(c.error)));
        EXPECT_EQ(Drugs(), 0);
    }
}

// A sheet that inflates to 200 MB of blanks is read as a stream: the reader program finds its one drug
// within 160 MB of address space.
TEST_F(HostileWorkbook, BlanksInflatingFarBeyondMemoryAreReadAsAStream) {
    const QString path = Book("blanks");
    ReaderLimits tight;
    tight.addressSpaceMegabytes = 160;
    const EncodedSheet sheet = ReadFirstSheetInReader(path, 10, tight);
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    SheetRowCursor cursor(sheet.bytes);
    SheetRow row;
    ASSERT_TRUE(cursor.Next(row));
    EXPECT_EQ(row.number, 1);
    ASSERT_TRUE(cursor.Next(row));
    EXPECT_EQ(row.number, 2);
    EXPECT_EQ(row.cells[0], QStringLiteral("黄芪"));
    EXPECT_FALSE(cursor.Next(row));
}

// A file that crashes the .xls library ends the reader program only: the import reports it and adds
// nothing. So do a reader that never ends and one that is out of memory.
TEST_F(HostileWorkbook, AReaderThatCrashesHangsOrRunsOutOfMemoryAddsNothing) {
    const QString xls = File(QStringLiteral("crash.xls"));
    Python(kCrashingXlsScript, {xls});
    QProcess direct;
    direct.start(WorkbookReaderProgram(), {xls, QStringLiteral("10"), QStringLiteral("1024"), QStringLiteral("60")});
    ASSERT_TRUE(direct.waitForFinished(60000));
    EXPECT_EQ(direct.exitStatus(), QProcess::CrashExit) << "the file crashes the .xls library";
    EXPECT_EQ(ImportWarning(xls),
              QStringLiteral("无法导入药品：读取文件时出错，文件可能已损坏。\n没有添加任何药品。"));
    EXPECT_EQ(Drugs(), 0);

    // A reader that never ends is stopped at the time limit; one that dies or hands over less than a
    // whole sheet is refused alike.
    const struct {
        const char* script;
        const char* error;
    } readers[] = {
        {"exec sleep 30", "读取文件超时"},
        {"kill -SEGV $$", "读取文件时出错，文件可能已损坏"},
        {"printf 'R\\001\\000\\000\\000\\001'; exit 0", "读取工作簿的程序未能读完文件"},
        {"printf 'K'; exit 3", "读取工作簿的程序未能读完文件"},
    };
    const QString fake = File(QStringLiteral("reader.sh"));
    EncodedSheet read;
    for (const auto& r : readers) {
        SCOPED_TRACE(r.script);
        WriteBytes(fake, QByteArray("#!/bin/sh\n") + r.script + '\n');
        QFile::setPermissions(fake, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ReaderLimits limits;
        limits.program = fake;
        limits.seconds = 1;
        QElapsedTimer clock;
        clock.start();
        read = ReadFirstSheetInReader(xls, 10, limits);
        EXPECT_LT(clock.elapsed(), 10000);
        EXPECT_FALSE(read.ok);
        EXPECT_EQ(read.error, QString::fromUtf8(r.error));
        EXPECT_TRUE(read.bytes.isEmpty());
    }

    // Out of memory: a valid workbook whose shared strings need more than the reader may take.
    const QString strings = File(QStringLiteral("strings.xlsx"));
    Python(QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="r"><sheets><sheet r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    z.writestr('xl/sharedStrings.xml', '<sst>' + ''.join('<si><t>%07d%s</t></si>' % (i, 'a' * 200) for i in range(400000)) + '</sst>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData><row r="2"><c t="s"><v>7</v></c></row></sheetData></worksheet>')
)"),
           {strings});
    ReaderLimits small;
    small.addressSpaceMegabytes = 100;
    read = ReadFirstSheetInReader(strings, 10, small);
    EXPECT_FALSE(read.ok);
    EXPECT_FALSE(read.error.isEmpty());
    EXPECT_TRUE(ReadFirstSheetInReader(strings, 10).ok) << "within the usual limit it reads";

    // Rows beyond what the import may hold are refused as well.
    ReaderLimits few;
    few.maxRowBytes = 10;
    read = ReadFirstSheetInReader(strings, 10, few);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.error, QStringLiteral("文件内容超出可读取的范围"));
}

// Where the reader program inherits a hard memory limit below its own (a clinic machine or a service run
// under `ulimit -v`), it reads within the lower limit rather than refusing every file.
TEST_F(HostileWorkbook, AReaderUnderALowerHardMemoryLimitReadsWithinIt) {
    const QString book = File(QStringLiteral("one.xlsx"));
    Python(QStringLiteral(R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="r"><sheets><sheet r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData><row r="2"><c t="inlineStr"><is><t>黄芪</t></is></c></row></sheetData></worksheet>')
)"),
           {book});
    const QString limited = File(QStringLiteral("limited-reader.sh"));
    WriteBytes(limited, QByteArray("#!/bin/sh\nulimit -v 819200 || exit 9\nexec '") +
                            WorkbookReaderProgram().toLocal8Bit() + "' \"$@\"\n");
    QFile::setPermissions(limited, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ReaderLimits limits;
    limits.program = limited;
    const EncodedSheet sheet = ReadFirstSheetInReader(book, 10, limits);
    ASSERT_TRUE(sheet.ok) << sheet.error.toStdString();
    SheetRowCursor cursor(sheet.bytes);
    SheetRow row;
    ASSERT_TRUE(cursor.Next(row));
    EXPECT_EQ(row.cells[0], QStringLiteral("黄芪"));
}

class HostileWorkbookWindow : public CatalogueFixture {
protected:
    void TearDown() override {
        WindowRegistry::UnloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogueFixture::TearDown();
    }
};

// The catalogue window stays open over a crashing file, with its rows and the name being typed.
TEST_F(HostileWorkbookWindow, TheCatalogueWindowOutlivesACrashingFile) {
    Add({QStringLiteral("当归")});
    Form3* f = WindowRegistry::ShowFresh<Form3>();
    f->Pt1->Cell(2, 0)->setText(QStringLiteral("当归片"));
    const QString xls = QDir(dir.path()).filePath(QStringLiteral("crash.xls"));
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), kCrashingXlsScript, xls});
    ASSERT_TRUE(python.waitForFinished(60000));
    Message::ClearCalls();
    FileDialogs::QueueOpenPath(xls);
    f->Command6->click();
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("无法导入药品")));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Pt1->Cell(2, 0)->text(), QStringLiteral("当归片"));
    EXPECT_EQ(data::Select(data::Db::Main, QStringLiteral("SELECT [ID号] FROM [商品]")).size(), 1);
}

} // namespace
} // namespace yz::testing
