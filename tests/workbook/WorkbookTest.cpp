// The workbook writer, its layouts and the save step, checked by an independent reader.
#include "support/TemporaryHome.h"
#include "support/WorkbookFixture.h"
#include "ui/FormSeams.h"
#include "workbook/Workbook.h"
#include "workbook/WorkbookExportWindow.h"
#include "workbook/WorkbookReader.h"

#include <QJsonArray>
#include <unistd.h>

namespace yz::testing {
namespace {

using WorkbookWriter = WorkbookFixture;

QStringList Texts(const QJsonArray& row) {
    QStringList out;
    for (const QJsonValue& v : row)
        out << (v.isNull() ? QString() : v.toString(QStringLiteral("<not text>")));
    return out;
}

double Width(const QJsonObject& read, const char* letter) {
    return read[QStringLiteral("widths")].toObject()[QString::fromLatin1(letter)].toDouble(-1);
}

TEST(WorkbookFileName, EndsInXlsx) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"药品", "药品.xlsx"},
        {"药品.xls", "药品.xlsx"},
        {"药品.XLS", "药品.xlsx"},
        {"药品.xlsx", "药品.xlsx"},
        {"药品.XLSX", "药品.XLSX"},
        {"  药品 ", "药品.xlsx"},
        {"药品.xls.bak", "药品.xls.bak.xlsx"},
        {"", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkbookFileName(QString::fromUtf8(c.chosen)), QString::fromUtf8(c.written)) << c.chosen;
}

TEST(FittedColumnWidths, CountChineseCharactersTwice) {
    const QList<double> w =
        FittedColumnWidths({{QStringLiteral("当归"), QStringLiteral("abcd"), QString(), QStringLiteral("x")},
                            {QStringLiteral("a"), QStringLiteral("ab"), QString()},
                            {QStringLiteral("黄芪当归"), QStringLiteral("abcdef")}});
    ASSERT_EQ(w.size(), 4);
    EXPECT_EQ(w[0], 10); // 黄芪当归: 8 columns and the margin
    EXPECT_EQ(w[1], 8);
    EXPECT_EQ(w[2], 0); // no text: the default width
    EXPECT_EQ(w[3], 3);
}

// Texts that a spreadsheet would like to turn into something else come back exactly.
TEST_F(WorkbookWriter, CellsHoldTheTextsAndRowOneIsBold) {
    const QList<QStringList> rows{
        {QStringLiteral("当归{片}"), QStringLiteral("007"), QStringLiteral("12.500"), QString(),
         QStringLiteral("=1+1")},
        {QStringLiteral(" 黄芪 "), QStringLiteral("1e5"), QStringLiteral("-3"), QStringLiteral("a\nb"),
         QStringLiteral("TRUE")},
    };
    const QString path = File(QStringLiteral("目录 1.xlsx"));
    ASSERT_EQ(WriteWorkbook(
                  path, PlainSheet({QStringLiteral("名称"), QStringLiteral("常用量"), QStringLiteral("单价"),
                                    QStringLiteral("用法"), QStringLiteral("备注")},
                                   rows)),
              QString());
    const QJsonObject read = OpenpyxlRead(path);
    const QJsonArray values = read[QStringLiteral("values")].toArray();
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(Texts(values[0].toArray()),
              (QStringList{QStringLiteral("名称"), QStringLiteral("常用量"), QStringLiteral("单价"),
                           QStringLiteral("用法"), QStringLiteral("备注")}));
    EXPECT_EQ(Texts(values[1].toArray()), rows[0]);
    EXPECT_EQ(Texts(values[2].toArray()), rows[1]);
    // 12.500 and -3 are numbers showing as written; the others stay texts.
    const QJsonArray formats = read[QStringLiteral("formats")].toArray();
    EXPECT_EQ(Texts(formats[1].toArray()),
              (QStringList{QString(), QString(), QStringLiteral("0.000"), QString(), QString()}));
    EXPECT_EQ(Texts(formats[2].toArray()),
              (QStringList{QString(), QString(), QStringLiteral("0"), QString(), QString()}));
    const QJsonArray bold = read[QStringLiteral("bold")].toArray();
    EXPECT_TRUE(bold[0].toBool());
    EXPECT_FALSE(bold[1].toBool());
    EXPECT_FALSE(bold[2].toBool());
    // Widths follow the display width: 当归{片} (8) is wider than 12.500 (6), the header 常用量 (6) and
    // 12.500 give the same width.
    EXPECT_GT(Width(read, "A"), Width(read, "C"));
    EXPECT_EQ(Width(read, "B"), Width(read, "C"));

    // Our own reader gives the same texts.
    const SheetRead again = ReadFirstSheet(path, 5);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    ASSERT_EQ(again.rows.size(), 3);
    EXPECT_EQ(again.rows[1].cells, rows[0]);
    EXPECT_EQ(again.rows[2].cells, rows[1]);
}

// A plain number or a fixed-decimal amount is written as a number cell that shows the same text, so that
// a spreadsheet can add a column up; leading zeros, codes, names and what a number cannot hold exactly
// stay texts. Both kinds read back as the texts written.
TEST_F(WorkbookWriter, NumberTextsBecomeNumberCellsShowingTheSameText) {
    const struct {
        const char* text;
        const char* format; // nullptr: a text cell
    } cases[] = {
        {"172.00", "0.00"},
        {"1000", "0"},
        {"0", "0"},
        {"0.300", "0.000"},
        {"0.00", "0.00"},
        {"-3", "0"},
        {"-12.5", "0.0"},
        {"20190702100000", "0"},          // a 14-digit serial is held exactly
        {"123456789012345", "0"},         // 15 digits, the most a spreadsheet shows exactly
        {"1234567890123456", nullptr},    // 16 digits are not
        {"0.1234567890123456", nullptr},
        {"007", nullptr},
        {"00.5", nullptr},
        {"-0", nullptr},
        {"-0.00", nullptr},
        {"1e5", nullptr},
        {"12.", nullptr},
        {".5", nullptr},
        {"+5", nullptr},
        {" 5", nullptr},
        {"5 ", nullptr},
        {"1,000", nullptr},
        {"1.2.3", nullptr},
        {"-", nullptr},
        {"A001", nullptr},
        {"6-12", nullptr},
        {"当归", nullptr},
        {"١٢", nullptr},
        {"inf", nullptr},
        {"nan", nullptr},
    };
    QList<QStringList> rows;
    for (const auto& c : cases)
        rows << QStringList{QString::fromUtf8(c.text)};
    const QString path = File(QStringLiteral("数字.xlsx"));
    ASSERT_EQ(WriteWorkbook(path, ListSheet({QStringLiteral("值")}, rows)), QString());
    const QJsonObject read = OpenpyxlRead(path);
    const QJsonArray values = read[QStringLiteral("values")].toArray();
    const QJsonArray formats = read[QStringLiteral("formats")].toArray();
    ASSERT_EQ(values.size(), qsizetype(std::size(cases)) + 1);
    const SheetRead again = ReadFirstSheet(path, 1);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    ASSERT_EQ(again.rows.size(), qsizetype(std::size(cases)) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QString text = QString::fromUtf8(cases[i].text);
        const QJsonValue format = formats[qsizetype(i) + 1].toArray()[0];
        if (cases[i].format)
            EXPECT_EQ(format.toString(), QString::fromUtf8(cases[i].format)) << cases[i].text;
        else
            EXPECT_TRUE(format.isNull()) << cases[i].text << " is a number cell";
        EXPECT_EQ(values[qsizetype(i) + 1].toArray()[0].toString(), text) << cases[i].text;
        EXPECT_EQ(again.rows[qsizetype(i) + 1].cells[0], text) << cases[i].text;
    }
    // The header row stays bold over its text, the rows keep their size over numbers.
    EXPECT_TRUE(read[QStringLiteral("bold")].toArray()[0].toBool());
    EXPECT_EQ(read[QStringLiteral("size")].toArray()[1].toDouble(), 10);
}

TEST_F(WorkbookWriter, ListLayoutSetsSizeAndHeightOnePastTheLastRow) {
    const QString path = File(QStringLiteral("进货.xlsx"));
    ASSERT_EQ(WriteWorkbook(path, ListSheet({QStringLiteral("药品名称"), QStringLiteral("数量")},
                                            {{QStringLiteral("当归"), QStringLiteral("3")},
                                             {QStringLiteral("合计"), QString()}})),
              QString());
    const QJsonObject read = OpenpyxlRead(path);
    const QJsonArray bold = read[QStringLiteral("bold")].toArray();
    const QJsonArray size = read[QStringLiteral("size")].toArray();
    const QJsonArray height = read[QStringLiteral("height")].toArray();
    ASSERT_EQ(height.size(), 4); // rows 1 to n + 2
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(height[r].toDouble(), 20) << r;
        EXPECT_EQ(bold[r].toBool(), r == 0) << r;
        if (r < 3) {
            EXPECT_EQ(size[r].toDouble(), 10) << r;
        }
    }
    EXPECT_GT(Width(read, "A"), Width(read, "B"));
}

TEST_F(WorkbookWriter, LogLayoutHasTitleRowAndFixedWidths) {
    const QString path = File(QStringLiteral("日志.xlsx"));
    const QStringList header{QStringLiteral("姓名"), QStringLiteral("性别"),      QStringLiteral("年龄"),
                             QStringLiteral("诊断"), QStringLiteral("住址/电话"), QStringLiteral("就诊日期"),
                             QStringLiteral("备注")};
    ASSERT_EQ(
        WriteWorkbook(path, LogSheet(QStringLiteral("门 诊 日 志 登 记 本"), header,
                                     {{QStringLiteral("张三"), QStringLiteral("男"), QStringLiteral("35"),
                                       QStringLiteral("感冒很久很久很久很久很久很久很久很久很久"), QString(),
                                       QStringLiteral("2024-03-31")}})),
        QString());
    const QJsonObject read = OpenpyxlRead(path);
    const QJsonArray values = read[QStringLiteral("values")].toArray();
    ASSERT_EQ(values.size(), 3);
    EXPECT_EQ(values[0].toArray()[3].toString(), QStringLiteral("门 诊 日 志 登 记 本"));
    EXPECT_TRUE(values[0].toArray()[0].isNull());
    EXPECT_EQ(Texts(values[1].toArray()), header);
    const double heights[] = {30, 20, 20};
    const double sizes[] = {20, 10, 10};
    const bool bolds[] = {true, true, false};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(read[QStringLiteral("height")].toArray()[r].toDouble(), heights[r]) << r;
        EXPECT_EQ(read[QStringLiteral("size")].toArray()[r].toDouble(), sizes[r]) << r;
        EXPECT_EQ(read[QStringLiteral("bold")].toArray()[r].toBool(), bolds[r]) << r;
    }
    // The stored width carries the font's padding (a little under one character).
    const double widths[] = {10, 5, 5, 25, 25, 10};
    const char* letters[] = {"A", "B", "C", "D", "E", "F"};
    for (int c = 0; c < 6; ++c)
        EXPECT_NEAR(Width(read, letters[c]), widths[c], 0.8) << letters[c];
    EXPECT_EQ(Width(read, "G"), -1); // the default width
}

TEST_F(WorkbookWriter, FailedWriteLeavesAnExistingFileAlone) {
    const QString path = File(QStringLiteral("旧.xlsx"));
    WriteBytes(path, "earlier export");
    const QString error = WriteWorkbook(path, PlainSheet({QStringLiteral("名称")}, {{QString(40000, u'x')}}));
    EXPECT_EQ(error, QStringLiteral("单元格 A2：文字超过单元格的上限（32767个字符）"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("earlier export"));
    EXPECT_TRUE(
        QDir(dir.path()).entryList({QStringLiteral(".yz-export-*")}, QDir::Files | QDir::Hidden).isEmpty());

    EXPECT_FALSE(WriteWorkbook(File(QStringLiteral("没有/这个文件夹/a.xlsx")), PlainSheet({}, {})).isEmpty());
}

TEST_F(WorkbookWriter, SaveStepAsksWritesAndReports) {
    QString remembered = File(QStringLiteral("上次.xlsx"));
    int built = 0;
    const auto build = [&] {
        ++built;
        SheetToWrite content;
        content.sheet = PlainSheet({QStringLiteral("名称")}, {{QStringLiteral("当归")}});
        return content;
    };

    // Cancel: nothing built, written or said.
    FileDialogs::QueueSavePath(QString());
    EXPECT_EQ(ExportWorkbook(nullptr, remembered, build), ExportOutcome::Cancelled);
    ASSERT_FALSE(FileDialogs::Calls().isEmpty());
    EXPECT_TRUE(FileDialogs::Calls().last().save);
    EXPECT_EQ(FileDialogs::Calls().last().caption, QStringLiteral("另存为"));
    EXPECT_EQ(FileDialogs::Calls().last().dir, remembered);
    EXPECT_EQ(built, 0);
    EXPECT_TRUE(Message::Calls().isEmpty());
    EXPECT_EQ(remembered, File(QStringLiteral("上次.xlsx")));

    // A typed ".xls" writes ".xlsx" and is remembered so.
    FileDialogs::QueueSavePath(File(QStringLiteral("目录.xls")));
    EXPECT_EQ(ExportWorkbook(nullptr, remembered, build), ExportOutcome::Written);
    EXPECT_TRUE(QFile::exists(File(QStringLiteral("目录.xlsx"))));
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("目录.xls"))));
    EXPECT_EQ(remembered, File(QStringLiteral("目录.xlsx")));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("文件导出成功！"));
    EXPECT_EQ(Message::Calls()[0].title, QStringLiteral("提示"));

    // A write that fails says so, never success.
    Message::ClearCalls();
    FileDialogs::QueueSavePath(File(QStringLiteral("没有/目录")));
    EXPECT_EQ(ExportWorkbook(nullptr, remembered, build), ExportOutcome::Failed);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.startsWith(QStringLiteral("文件导出失败")));
    EXPECT_EQ(Message::Calls()[0].icon, MsgIcon::Warning);

    // Rows that cannot be read: the error, no file.
    Message::ClearCalls();
    FileDialogs::QueueSavePath(File(QStringLiteral("坏")));
    EXPECT_EQ(ExportWorkbook(nullptr, remembered,
                             [] {
                                 SheetToWrite content;
                                 content.error = QStringLiteral("数据库无法打开");
                                 return content;
                             }),
              ExportOutcome::Failed);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("坏.xlsx"))));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_TRUE(Message::Calls()[0].text.contains(QStringLiteral("数据库无法打开")));

    // Nothing to export: no file, no message.
    Message::ClearCalls();
    FileDialogs::QueueSavePath(File(QStringLiteral("空")));
    EXPECT_EQ(ExportWorkbook(nullptr, remembered,
                             [] {
                                 SheetToWrite content;
                                 content.nothing = true;
                                 return content;
                             }),
              ExportOutcome::Nothing);
    EXPECT_FALSE(QFile::exists(File(QStringLiteral("空.xlsx"))));
    EXPECT_TRUE(Message::Calls().isEmpty());
}

// Every export's save dialog starts in a folder the user may write, never the working folder (an
// installed program is started in a folder of the system's): the remembered file's folder while it
// exists and may be written, else the documents folder, else home; the remembered name comes along.
TEST_F(WorkbookWriter, SaveDialogStartsInAFolderTheUserMayWrite) {
    TemporaryHome home;
    // A folder whose mode forbids writing locks out every user but the superuser, who writes into any
    // folder whatever its mode; the kernel's settings folder takes no new file from anybody, the
    // superuser included, so an unwritable folder is tried whoever runs the tests.
    QTemporaryDir locked;
    const bool canLock = geteuid() != 0;
    if (canLock)
        QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString nobodyWrites = QStringLiteral("/proc/sys");
    ASSERT_TRUE(QFileInfo(nobodyWrites).isDir());
    ASSERT_FALSE(QFileInfo(nobodyWrites).isWritable());
    const QString documents = home.path() + QStringLiteral("/Documents");
    const QString earlier = File(QStringLiteral("上次.xlsx"));
    const struct {
        QString remembered;
        bool withDocuments;
        QString expected;
    } cases[] = {
        {QString(), false, home.path()},
        {earlier, false, earlier},
        {File(QStringLiteral("没有/药品.xlsx")), false, home.path() + QStringLiteral("/药品.xlsx")},
        {QString(), true, documents},
        {earlier, true, earlier},
        {File(QStringLiteral("没有/药品.xlsx")), true, documents + QStringLiteral("/药品.xlsx")},
        {QDir(locked.path()).filePath(QStringLiteral("药品.xlsx")), true,
         canLock ? documents + QStringLiteral("/药品.xlsx") : QDir(locked.path()).filePath(QStringLiteral("药品.xlsx"))},
        {nobodyWrites + QStringLiteral("/药品.xlsx"), true, documents + QStringLiteral("/药品.xlsx")},
    };
    for (const auto& c : cases) {
        if (c.withDocuments)
            home.Make(QStringLiteral("Documents"));
        QString remembered = c.remembered;
        FileDialogs::QueueSavePath(QString());
        EXPECT_EQ(ExportWorkbook(nullptr, remembered, [] { return SheetToWrite{}; }), ExportOutcome::Cancelled);
        EXPECT_EQ(FileDialogs::Calls().last().dir, c.expected) << c.remembered.toStdString();
    }
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
} // namespace yz::testing
