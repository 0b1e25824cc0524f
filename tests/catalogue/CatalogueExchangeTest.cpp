// The catalogue's export and the import of drugs, on a temporary database.
#include "catalogue/CatalogueExchange.h"
#include "catalogue/CatalogueExchangeWindow.h"
#include "support/ShareOutOfReach.h"
#include "support/WorkbookFixture.h"
#include "text/Strokes.h"
#include "ui/FormSeams.h"

#include <QJsonArray>

#include <functional>

namespace yz::testing {
namespace {

// These are the columns Items reads from each row, in this order. Tests index the resulting lists
// by it: [0] is 名称, [1] 常用量, [2] 单位 and [6] 单价.
const QStringList kCompared{QStringLiteral("名称"), QStringLiteral("常用量"), QStringLiteral("单位"),
                            QStringLiteral("用法"), QStringLiteral("拼音"),   QStringLiteral("备用1"),
                            QStringLiteral("单价"), QStringLiteral("斗位"),   QStringLiteral("备用2"),
                            QStringLiteral("查询"), QStringLiteral("备用3")};

// A minimal .xlsx of hand-written parts: python3 puts the given sheet and shared strings in a zip.
const QString kZipScript = QStringLiteral(R"(
import sys, zipfile
path, sheet, strings = sys.argv[1], sys.argv[2], sys.argv[3]
with zipfile.ZipFile(path, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('_rels/.rels', '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
    z.writestr('xl/workbook.xml', '<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="B" sheetId="2" r:id="rId7"/><sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>')
    z.writestr('xl/_rels/workbook.xml.rels', '<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId7" Type="x/worksheet" Target="/xl/worksheets/first.xml"/><Relationship Id="rId3" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>')
    z.writestr('xl/worksheets/sheet1.xml', '<worksheet><sheetData><row r="2"><c r="A2"><v>1</v></c></row></sheetData></worksheet>')
    if sheet == 'bomb':
        with z.open('xl/worksheets/first.xml', 'w', force_zip64=True) as f:
            f.write(b'<worksheet><sheetData>')
            chunk = b' ' * (1 << 20)
            for i in range(260):
                f.write(chunk)
            f.write(b'</sheetData></worksheet>')
    else:
        z.writestr('xl/worksheets/first.xml', sheet)
    z.writestr('xl/sharedStrings.xml', strings)
)");

// Adds catalogue helpers to WorkbookFixture. Rows are written straight into the main database's 商品
// table, while Export and Import drive the export and import functions through queued file-dialog
// answers.
class CatalogueExchange : public WorkbookFixture {
protected:
    // Writes one 商品 row. The parameters map onto columns as follows: purchase to 备用1, sale to 单价,
    // stock to 斗位, drawer to 备用2 and key to ID号. 查询 is always computed from the name and 备用3 is
    // left empty.
    static void AddItem(const QString& name, const QString& category, const QString& dose,
                        const QString& unit, const QString& usage, const QString& initials,
                        const QString& purchase, const QString& sale, const QString& stock,
                        const QString& drawer, const QString& key) {
        PutMainRow(QStringLiteral("商品"), {{QStringLiteral("名称"), name},
                                            {QStringLiteral("分类"), category},
                                            {QStringLiteral("常用量"), dose},
                                            {QStringLiteral("单位"), unit},
                                            {QStringLiteral("用法"), usage},
                                            {QStringLiteral("拼音"), initials},
                                            {QStringLiteral("备用1"), purchase},
                                            {QStringLiteral("单价"), sale},
                                            {QStringLiteral("斗位"), stock},
                                            {QStringLiteral("备用2"), drawer},
                                            {QStringLiteral("查询"), CatalogueSearchKey(name)},
                                            {QStringLiteral("备用3"), QString()},
                                            {QStringLiteral("ID号"), key}});
    }

    // Adds four items with keys ending 000001 to 000004: three under 中药 and one under 西成药, so
    // category filters show up in counts. The usage texts hold a CR LF pair and the literal text
    // "_x000D_", and both must come back as they were stored.
    void AddHerbs() {
        AddItem(QStringLiteral("黄芪"), QStringLiteral("中药"), QStringLiteral("15"), QStringLiteral("g"),
                QStringLiteral("每日一次\r\n饭后"), QStringLiteral("hq"), QStringLiteral("0.080"),
                QStringLiteral("0.120"), QStringLiteral("-3"), QStringLiteral("A1"),
                QStringLiteral("240101000001"));
        AddItem(QStringLiteral("当归{片}"), QStringLiteral("中药"), QStringLiteral("10"), QStringLiteral("g"),
                QString(), QStringLiteral("dgp"), QString(), QStringLiteral("12.500"), QString(), QString(),
                QStringLiteral("240101000002"));
        AddItem(QStringLiteral("当归"), QStringLiteral("中药"), QStringLiteral("6-12"), QStringLiteral("g"),
                QStringLiteral("_x000D_"), QStringLiteral("dg"), QStringLiteral("0.050"),
                QStringLiteral("0.100"), QStringLiteral("100"), QStringLiteral("B2"),
                QStringLiteral("240101000003"));
        AddItem(QStringLiteral("阿莫西林胶囊"), QStringLiteral("西成药"), QStringLiteral("2"),
                QStringLiteral("粒"), QString(), QStringLiteral("amxljn"), QString(), QStringLiteral("0.300"),
                QString(), QString(), QStringLiteral("240101000004"));
    }

    // Rows of a category as texts of the compared columns, in name order unless told otherwise.
    static QList<QStringList> Items(const QString& category,
                                    const QString& order = QStringLiteral("[名称], [ID号]")) {
        // The order text is pasted into the SQL, so callers pass a column list. The default sorts
        // by name, then by key for equal names.
        const data::Rows rows = data::Select(
            data::Db::Main, QStringLiteral("SELECT * FROM [商品] WHERE [分类] = ? ORDER BY ") + order,
            {category});
        // This uses EXPECT rather than ASSERT because gtest's ASSERT macros can only be used in
        // functions returning void.
        EXPECT_TRUE(rows.ok);
        QList<QStringList> out;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QStringList cells;
            for (const QString& c : kCompared)
                cells << rows.text(i, c);
            out << cells;
        }
        return out;
    }

    // Returns the keys of every category, sorted, so tests can compare the keys an import
    // generated.
    static QStringList Keys() {
        const data::Rows rows =
            data::Select(data::Db::Main, QStringLiteral("SELECT [ID号] FROM [商品] ORDER BY [ID号]"));
        QStringList keys;
        for (qsizetype i = 0; i < rows.size(); ++i)
            keys << rows.text(i, QStringLiteral("ID号"));
        return keys;
    }

    // Counts rows over all categories; tests use it to prove that a refused import added nothing.
    static int Count() {
        return data::Select(data::Db::Main, QStringLiteral("SELECT [ID号] FROM [商品]")).size();
    }

    // Queues the save-dialog answer before the export asks for it, expects a written file and
    // returns the path the export remembered. That path can differ from File(name): "中药目录" comes
    // back with ".xlsx" added.
    QString Export(const QString& category, const QString& name) {
        QString remembered;
        FileDialogs::QueueSavePath(File(name));
        EXPECT_EQ(ExportCatalogueToExcel(nullptr, remembered, category), ExportOutcome::Written);
        return remembered;
    }

    // Queues the open-dialog answer, where an empty path plays the user cancelling, and returns
    // whatever ImportDrugs reports.
    bool Import(const QString& path, const QString& category) {
        QString remembered;
        FileDialogs::QueueOpenPath(path);
        return ImportDrugs(nullptr, remembered, category);
    }
};

TEST_F(CatalogueExchange, ExportWritesTheCategoryInNameOrderAsStored) {
    AddHerbs();
    const QString path = Export(QStringLiteral("中药"), QStringLiteral("中药目录"));
    EXPECT_EQ(path, File(QStringLiteral("中药目录.xlsx")));
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text, QStringLiteral("文件导出成功！"));

    // OpenpyxlRead gives the written file as openpyxl sees it: per row, the cell values, the bold
    // flags and the number formats.
    const QJsonObject read = OpenpyxlRead(path);
    const QJsonArray values = read[QStringLiteral("values")].toArray();
    // The sheet holds a header plus the three 中药 items; the 西成药 item stays out. Rows follow name
    // order, 当归 before 当归{片} before 黄芪, not the order the items were added.
    ASSERT_EQ(values.size(), 4);
    const QStringList expected[] = {
        {"名称", "常用量", "单位", "用法用量", "拼音", "分类", "进价", "售价", "库存量", ""},
        {"当归", "6-12", "g", "_x000D_", "dg", "中药", "0.050", "0.100", "100", "B2"},
        {"当归{片}", "10", "g", "", "dgp", "中药", "", "12.500", "", ""},
        {"黄芪", "15", "g", "每日一次\n饭后", "hq", "中药", "0.080", "0.120", "-3", "A1"},
    };
    for (int r = 0; r < 4; ++r) {
        QStringList cells;
        for (const QJsonValue& v : values[r].toArray())
            cells << (v.isNull() ? QString() : v.toString(QStringLiteral("<number>")));
        // openpyxl leaves the file's "_xHHHH_" escapes undone (of a CR, of an underscore); the
        // catalogue's own reader undoes them.
        cells.replaceInStrings(QStringLiteral("_x000D_\n"), QStringLiteral("\n"));
        cells.replaceInStrings(QStringLiteral("_x005F_"), QStringLiteral("_"));
        EXPECT_EQ(cells, expected[r]) << r;
    }
    const QJsonArray bold = read[QStringLiteral("bold")].toArray();
    // Only the header row is bold.
    EXPECT_TRUE(bold[0].toBool());
    EXPECT_FALSE(bold[1].toBool());

    // A category without items: the header alone.
    const QString empty = Export(QStringLiteral("穴位"), QStringLiteral("穴位"));
    EXPECT_EQ(OpenpyxlRead(empty)[QStringLiteral("values")].toArray().size(), 1);
}

TEST_F(CatalogueExchange, ExportListsNamesInChineseOrder) {
    // Filed in an order that neither table order nor code point order (当 < 柴 < 白 < 阿 < 艾) matches.
    int key = 0;
    for (const char* name : {"当归", "柴胡", "白芍", "阿胶", "艾叶", "阿胶"}) {
        // Each item gets its running number as both drawer and key, so the drawer column shows
        // where an exported row was filed. Pinyin order puts 阿 (a) before 艾 (ai), 白 (bai), 柴
        // (chai) and 当 (dang).
        const QString k = QString::number(++key);
        AddItem(QString::fromUtf8(name), QStringLiteral("中药"), QString(), QString(), QString(), QString(),
                QString(), QString(), QString(), k, k);
    }
    // CatalogueWorkbook builds the sheet in memory, so the order is checked without writing a
    // file.
    const CatalogueSheet sheet = CatalogueWorkbook(QStringLiteral("中药"));
    ASSERT_TRUE(sheet.ok);
    QStringList names, drawers;
    // Row 0 is the header and column 9 is the drawer. The two 阿胶 rows, filed fourth and sixth,
    // must therefore read "4" then "6".
    for (qsizetype r = 1; r < sheet.sheet.rows.size(); ++r) {
        names << sheet.sheet.rows[r][0];
        drawers << sheet.sheet.rows[r][9];
    }
    EXPECT_EQ(names, (QStringList{"阿胶", "阿胶", "艾叶", "白芍", "柴胡", "当归"}));
    EXPECT_EQ(drawers.mid(0, 2), (QStringList{"4", "6"})); // equal names keep table order
}

TEST_F(CatalogueExchange, ExportThenImportGivesTheSameRows) {
    AddHerbs();
    const QList<QStringList> before = Items(QStringLiteral("中药"));
    const QString path = Export(QStringLiteral("中药"), QStringLiteral("herbs.xls"));
    ASSERT_TRUE(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [商品] WHERE [分类] = ?"),
                           {QStringLiteral("中药")}) == data::WriteResult::Stored);
    // With the clock fixed, each new key is the start second's fourteen digits followed by 999
    // plus the sheet row: row 2 gives "1001", row 4 gives "1003". The 西成药 item was never deleted
    // and keeps its old key.
    Clock::SetNow(QDateTime(QDate(2024, 3, 31), QTime(9, 8, 7)));
    EXPECT_TRUE(Import(path, QStringLiteral("中药")));
    EXPECT_TRUE(Message::Calls().size() == 1); // only the export's
    // Deleting first means this equality proves that every compared column came back through the
    // file, including the CR LF usage and the literal escape text.
    EXPECT_EQ(Items(QStringLiteral("中药")), before);
    // Sheet rows 2, 3 and 4 under the import's start second.
    EXPECT_EQ(Keys(), (QStringList{QStringLiteral("202403310908071001"), QStringLiteral("202403310908071002"),
                                   QStringLiteral("202403310908071003"), QStringLiteral("240101000004")}));
}

// Number texts in every column go out as number cells keeping their decimals and come back through the
// import as the texts they were; leading zeros and codes go out and come back as texts.
TEST_F(CatalogueExchange, NumberCellsComeBackThroughTheImportAsTheirTexts) {
    // The first item is all number-like texts. "007" and "012" can keep their leading zeros only
    // as text, while "0.50", "1.000" and "20.0" become numbers whose format keeps the decimals
    // written.
    AddItem(QStringLiteral("1000"), QStringLiteral("中药"), QStringLiteral("0.50"), QStringLiteral("2"),
            QStringLiteral("3"), QStringLiteral("007"), QStringLiteral("1.000"), QStringLiteral("172.000"),
            QStringLiteral("20.0"), QStringLiteral("012"), QStringLiteral("240101000001"));
    AddItem(QStringLiteral("当归"), QStringLiteral("中药"), QStringLiteral("6-12"), QStringLiteral("g"),
            QString(), QStringLiteral("dg"), QStringLiteral("0.050"), QStringLiteral("0.100"),
            QStringLiteral("-3"), QStringLiteral("B2"), QStringLiteral("240101000002"));
    const QList<QStringList> before = Items(QStringLiteral("中药"));
    const QString path = Export(QStringLiteral("中药"), QStringLiteral("numbers"));

    const QJsonObject read = OpenpyxlRead(path);
    const QJsonArray formats = read[QStringLiteral("formats")].toArray();
    // The sheet holds the header plus the two items.
    ASSERT_EQ(formats.size(), 3);
    const auto formatsOf = [&formats](int r) {
        QStringList out;
        for (const QJsonValue& v : formats[r].toArray())
            out << (v.isNull() ? QStringLiteral("text") : v.toString());
        return out;
    };
    // 名称 常用量 单位 用法用量 拼音 分类 进价 售价 库存量 (drawer)
    EXPECT_EQ(formatsOf(1), (QStringList{"0", "0.00", "0", "0", "text", "text", "0.000", "0.000", "0.0", "text"}));
    // For 当归 only the two prices and the stock "-3" are numbers; "6-12" and "B2" stay text.
    EXPECT_EQ(formatsOf(2),
              (QStringList{"text", "text", "text", "text", "text", "text", "0.000", "0.000", "0", "text"}));

    ASSERT_TRUE(data::Exec(data::Db::Main, QStringLiteral("DELETE FROM [商品] WHERE [分类] = ?"),
                           {QStringLiteral("中药")}) == data::WriteResult::Stored);
    EXPECT_TRUE(Import(path, QStringLiteral("中药")));
    EXPECT_EQ(Message::Calls().size(), 1); // only the export's
    EXPECT_EQ(Items(QStringLiteral("中药")), before);
}

TEST_F(CatalogueExchange, ImportedRowsTakeDefaultsAndTheCatalogueRules) {
    // Pads or cuts each row to the ten columns the reader yields.
    const auto row = [](int number, QStringList cells) {
        cells.resize(10);
        return SheetRow{number, cells};
    };
    // Row 1 is the header and is skipped, and row 3 has no name and is dropped. Row number 9002
    // shows that high row numbers carry into the key.
    const QList<SheetRow> sheet{
        row(1, {"名称", "常用量", "单位"}), // the header
        row(2, {"当归", "", "", "", "", "西成药", "12.5", "  ", "5", "C3"}),
        row(3, {"", "3", "g"}), // no name: left out
        row(4, {"当归[片]", "6", "", "", "abc", "", "8元", "abc"}),
        row(9002, {"黄芪", "", "盒"}),
    };
    // For each category, an empty dose or unit takes that category's default. 西成药 and 穴位 have
    // none, so an empty cell stays empty.
    const struct {
        const char* category;
        const char* dose;
        const char* unit;
    } defaults[] = {{"中药", "10", "g"}, {"中药颗粒", "1", "袋"}, {"西成药", "", ""}, {"穴位", "", ""}};
    for (const auto& d : defaults) {
        const QString category = QString::fromUtf8(d.category);
        // Three rows remain of the five: the header and the nameless row 3 are left out.
        const QList<data::Values> rows = ImportedDrugRows(sheet, category, QStringLiteral("20240331090807"));
        ASSERT_EQ(rows.size(), 3) << d.category;
        const auto value = [&](int r, const char* column) {
            for (const auto& [c, v] : rows[r])
                if (c == QString::fromUtf8(column))
                    return v.toString();
            // Marks an absent column, so it cannot pass as an empty value.
            return QStringLiteral("<missing>");
        };
        EXPECT_EQ(value(0, "常用量"), QString::fromUtf8(d.dose)) << d.category;
        EXPECT_EQ(value(0, "单位"), QString::fromUtf8(d.unit)) << d.category;
        EXPECT_EQ(value(1, "常用量"), QStringLiteral("6")); // a filled cell stays
        EXPECT_EQ(value(2, "单位"), QStringLiteral("盒"));
        EXPECT_EQ(value(0, "分类"), category); // the sheet's own category is ignored
    }
    const QList<data::Values> rows =
        ImportedDrugRows(sheet, QStringLiteral("中药"), QStringLiteral("20240331090807"));
    // Row 2's purchase "12.5" is written with three decimals, its blank "  " price stays empty,
    // and 斗位 "5" plus 备用2 "C3" read "5C3". In row 4, "当归[片]" becomes "当归{片}", the purchase "8元"
    // gives "8.000" and the price "abc" gives "0.000". Empty 拼音 cells take initials from the name.
    // 查询 comes from the name alone, so row 4 shows "dgp" despite its "abc". Keys add 999 to the
    // sheet row: 2 gives 1001, 4 gives 1003 and 9002 gives 10001.
    const QString expected[3][7] = {
        // 名称, 拼音, 查询, 备用1, 单价, 斗位/备用2, ID号
        {"当归", "dg", "当归-dg-22511$", "12.500", "", "5C3", "202403310908071001"},
        {"当归{片}", "abc", "当归{片}-dgp-22$", "8.000", "0.000", "", "202403310908071003"},
        {"黄芪", "hq", "黄芪-hq-11221$", "", "", "", "2024033109080710001"},
    };
    for (int r = 0; r < 3; ++r) {
        QHash<QString, QString> v;
        for (const auto& [c, value] : rows[r])
            v[c] = value.toString();
        const QString got[7] = {
            v[QStringLiteral("名称")], v[QStringLiteral("拼音")],
            v[QStringLiteral("查询")], v[QStringLiteral("备用1")],
            v[QStringLiteral("单价")], v[QStringLiteral("斗位")] + v[QStringLiteral("备用2")],
            v[QStringLiteral("ID号")]};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(got[i], expected[r][i]) << r << " " << i;
    }
}

// The 西成药 export is imported twice under 中药 and adds its one drug each time. That gives 3 herbs
// plus 2 copies, while 西成药 keeps its single row: 6 keys in all.
TEST_F(CatalogueExchange, ImportFilesUnderTheCurrentCategoryAndAddsEveryTime) {
    AddHerbs();
    const QString western = Export(QStringLiteral("西成药"), QStringLiteral("西药"));
    Clock::SetNow(QDateTime(QDate(2024, 3, 31), QTime(9, 8, 7)));
    EXPECT_TRUE(Import(western, QStringLiteral("中药")));
    EXPECT_TRUE(Import(western, QStringLiteral("中药"))); // in the same second: a key of its own
    const QList<QStringList> herbs = Items(QStringLiteral("中药"));
    ASSERT_EQ(herbs.size(), 5);
    int copies = 0;
    for (const QStringList& h : herbs)
        copies += h[0] == QStringLiteral("阿莫西林胶囊");
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(Items(QStringLiteral("西成药")).size(), 1);
    EXPECT_EQ(Keys().size(), 6);
    // The second import runs in the same fixed second, yet it takes its keys from the next second,
    // 09:08:08, so they stay distinct from the first import's.
    EXPECT_TRUE(Keys().contains(QStringLiteral("202403310908081001")));

    // Header only: nothing added, nothing said.
    Message::ClearCalls();
    const QString header = Export(QStringLiteral("收费项目"), QStringLiteral("空"));
    // Cleared again so that the export's own success message does not count against the import.
    Message::ClearCalls();
    EXPECT_FALSE(Import(header, QStringLiteral("中药")));
    EXPECT_EQ(Count(), 6);
    EXPECT_TRUE(Message::Calls().isEmpty());

    // Cancel: nothing.
    EXPECT_FALSE(Import(QString(), QStringLiteral("中药")));
    // The empty path answered the dialog as a cancel, yet the recorded call shows the dialog was
    // still asked with its caption and an .xls filter.
    EXPECT_EQ(FileDialogs::Calls().last().caption, QStringLiteral("打开"));
    EXPECT_TRUE(FileDialogs::Calls().last().filter.contains(QStringLiteral("*.xls")));
}

// [拼音] may not be empty: a name without initials and an empty 拼音 cell gives a row the table
// refuses. The import is all or none: such a row refuses the whole workbook, named by its row and drug,
// also after rows of earlier batches went in. Equal names, in the workbook or in the catalogue, are
// no reason: nothing is matched against the catalogue.
TEST_F(CatalogueExchange, ARowTheTableRefusesRefusesTheWholeWorkbook) {
    AddHerbs();
    const QString path = File(QStringLiteral("refused.xlsx"));
    // The data rows are sheet rows 2 to 4. 当归 gets initials from its name. Row 3's "（）" gives none
    // and its 拼音 cell is empty, so it is refused. Row 4 would pass on its "kh".
    ASSERT_EQ(WriteWorkbook(path, PlainSheet(CatalogueWorkbookHeader(),
                                             {{QStringLiteral("当归")},
                                              {QStringLiteral("（）")},
                                              {QStringLiteral("（）"), {}, {}, {}, QStringLiteral("kh")}})),
              QString());
    Message::ClearCalls();
    EXPECT_FALSE(Import(path, QStringLiteral("中药")));
    EXPECT_EQ(Count(), 4);
    ASSERT_EQ(Message::Calls().size(), 1);
    EXPECT_EQ(Message::Calls()[0].text,
              QStringLiteral("无法导入药品：第3行的药品“（）”没有拼音。\n没有添加任何药品。"));
    EXPECT_EQ(Message::Calls()[0].icon, MsgIcon::Warning);

    // 2100 copies of 当归 fill rows 2 to 2101, 黄芪 is row 2102 and the refused "（）" is row 2103. The
    // refusal therefore comes far down the sheet, yet the count stays at 4.
    QList<QStringList> rows(2100, QStringList{QStringLiteral("当归")});
    rows << QStringList{QStringLiteral("黄芪"), {}, {}, {}, QStringLiteral("hq")} << QStringList{QStringLiteral("（）")};
    ASSERT_EQ(WriteWorkbook(path, PlainSheet(CatalogueWorkbookHeader(), rows)), QString());
    // ImportDrugsFromWorkbook takes the path, category and start time directly, without the dialog
    // or a message box. Its error text lacks the message's opening and closing sentences.
    const DrugImport refused =
        ImportDrugsFromWorkbook(path, QStringLiteral("中药"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, QStringLiteral("第2103行的药品“（）”没有拼音"));
    EXPECT_EQ(Count(), 4);

    // Without that row every drug goes in, the names the catalogue holds already among them.
    rows.removeLast();
    ASSERT_EQ(WriteWorkbook(path, PlainSheet(CatalogueWorkbookHeader(), rows)), QString());
    const DrugImport imported =
        ImportDrugsFromWorkbook(path, QStringLiteral("中药"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    EXPECT_TRUE(imported.ok) << imported.error.toStdString();
    EXPECT_EQ(imported.added, 2101);
    EXPECT_EQ(Count(), 4 + 2101);
}

// A workbook's escapes of characters a stored text cannot keep: "_x0000_" gives nothing and a lone
// surrogate half ("_xD800_") becomes U+FFFD, so the stored names read back as the catalogue shows them.
// A cell that is nothing but "_x0000_" is empty as stored and takes the default of an empty cell.
TEST_F(CatalogueExchange, EscapedNulAndLoneSurrogateAreStoredAsValidText) {
    // The cells are inline strings written by hand, so the escapes reach the reader exactly as
    // given.
    const QString path = File(QStringLiteral("escapes.xlsx"));
    const QString sheet = QStringLiteral(
        "<worksheet><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>名称</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>当_x0000_归</t></is></c>"
        "<c r=\"E2\" t=\"inlineStr\"><is><t>dg</t></is></c></row>"
        "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>a_xD800_b</t></is></c>"
        "<c r=\"E3\" t=\"inlineStr\"><is><t>ab</t></is></c></row>"
        "<row r=\"4\"><c r=\"A4\" t=\"inlineStr\"><is><t>黄芪</t></is></c>"
        "<c r=\"C4\" t=\"inlineStr\"><is><t>_x0000_</t></is></c>"
        "<c r=\"E4\" t=\"inlineStr\"><is><t>_x0000_</t></is></c></row>"
        "</sheetData></worksheet>");
    // kZipScript files this sheet as the part of sheet "B", listed first in the workbook though
    // its sheetId is 2 and its target path is absolute. sheet1.xml, sheet "A", is listed second.
    Python(kZipScript, {path, sheet, QStringLiteral("<sst/>")});
    const DrugImport imported =
        ImportDrugsFromWorkbook(path, QStringLiteral("中药"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    ASSERT_TRUE(imported.ok) << imported.error.toStdString();
    EXPECT_EQ(imported.added, 3);
    const data::Rows names = data::Select(
        data::Db::Main, QStringLiteral("SELECT [名称], [拼音], [单位] FROM [商品] ORDER BY [ID号]"));
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names.text(0, QStringLiteral("名称")), QStringLiteral("当归"));
    EXPECT_EQ(names.text(1, QStringLiteral("名称")),
              QStringLiteral("a") + QChar(QChar::ReplacementCharacter) + QStringLiteral("b"));
    // Row 4's 拼音 and 单位 cells hold only "_x0000_" and so count as empty: the initials come from
    // 黄芪, and the unit takes the 中药 default "g".
    EXPECT_EQ(names.text(2, QStringLiteral("拼音")), QStringLiteral("hq"));
    EXPECT_EQ(names.text(2, QStringLiteral("单位")), QStringLiteral("g"));
}

// "1e400" lies beyond the range of a double. The fine 当归 on sheet row 2 is not added either, and
// the error names sheet row 3 and the cell's text.
TEST_F(CatalogueExchange, PricesThatCannotBeHeldRefuseTheWorkbook) {
    const QString path = File(QStringLiteral("huge.xlsx"));
    QStringList fine{QStringLiteral("当归")};
    QStringList huge{QStringLiteral("黄芪"), {}, {}, {}, {}, {}, QStringLiteral("8"), QStringLiteral("1e400")};
    ASSERT_EQ(WriteWorkbook(path, PlainSheet(CatalogueWorkbookHeader(), {fine, huge})), QString());
    const DrugImport imported =
        ImportDrugsFromWorkbook(path, QStringLiteral("中药"), QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    EXPECT_FALSE(imported.ok);
    EXPECT_EQ(imported.error, QStringLiteral("第3行的售价“1e400”超出范围"));
    EXPECT_EQ(Count(), 0);
}

TEST_F(CatalogueExchange, ReaderTakesTheFirstSheetAndEveryCellKind) {
    const QString path = File(QStringLiteral("kinds.xlsx"));
    const QString sheet = QStringLiteral(
        "<worksheet><sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>名称</t></is></c></row>"
        "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c><c r=\"B2\" "
        "t=\"inlineStr\"><is><r><t>1</t></r><r><t>0</t></r>"
        "</is></c><c t=\"str\"><f>X</f><v>g</v></c><c r=\"E2\" t=\"b\"><v>1</v></c><c r=\"G2\"><v>2.5</v></c>"
        "<c r=\"H2\" t=\"n\"><v>0.30000000000000004</v></c><c r=\"L2\"><v>7</v></c></row>"
        "<row><c r=\"A3\" t=\"s\"><v>1</v></c></row>"
        "</sheetData></worksheet>");
    const QString strings =
        QStringLiteral("<sst><si><r><t>当</t></r><r><rPr><b/></rPr><t>归</t></r><rPh><t>dang</t></rPh></si>"
                       "<si><t>a_x005F_x000D_b_x000D_</t></si></sst>");
    Python(kZipScript, {path, sheet, strings});
    // Reads at most 10 columns, so L2, the twelfth, is dropped.
    const SheetRead read = ReadFirstSheet(path, 10);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    ASSERT_EQ(read.rows.size(), 3);
    EXPECT_EQ(read.rows[1].number, 2);
    // Shared string 0 joins its rich-text runs into "当归" and drops the phonetic "dang". B2 joins
    // the inline runs "1" and "0". The cell without a reference lands in C, after B2, and holds
    // the formula's cached "g". E2's boolean reads "TRUE", and 0.30000000000000004 reads "0.3".
    EXPECT_EQ(read.rows[1].cells, (QStringList{"当归", "10", "g", "", "TRUE", "", "2.5", "0.3", "", ""}));
    // Row 3 has no r attribute and takes the number after row 2.
    EXPECT_EQ(read.rows[2].number, 3);
    // "_x005F_" escapes the underscore, so the first "_x000D_" stays literal and only the last one
    // becomes a CR.
    EXPECT_EQ(read.rows[2].cells[0], QStringLiteral("a_x000D_b\r"));

    // The bounds hold against files that stay within the format.
    WorkbookLimits fewStrings;
    // Each limit below sits under what this file needs: two shared strings against a limit of one,
    // a cell longer than two characters, and a sheet part over 100 bytes.
    fewStrings.maxSharedStrings = 1;
    EXPECT_FALSE(ReadFirstSheet(path, 10, fewStrings).ok);
    WorkbookLimits shortCells;
    shortCells.maxCellText = 2;
    EXPECT_FALSE(ReadFirstSheet(path, 10, shortCells).ok); // "a_x000D_b\r" has 9
    WorkbookLimits smallSheet;
    smallSheet.maxSheetBytes = 100;
    EXPECT_FALSE(ReadFirstSheet(path, 10, smallSheet).ok);
}

// xlwt writes the old binary .xls and openpyxl the .xlsx from the same rows. Each gets a second
// sheet, 其他, that the reader must ignore.
TEST_F(CatalogueExchange, XlsAndXlsxGiveTheSameRows) {
    const QString script = QStringLiteral(R"(
import sys, xlwt, openpyxl
rows = [['名称', '常用量', '单位', '用法用量', '拼音', '分类', '进价', '售价', '库存量'],
        ['当归', 10, 'g', '', 'dg', '中药', 2.5, '3', 100, 'A1'],
        ['阿莫西林胶囊', '', '盒', '每日三次', '', '西成药', 0.125, 12, -3],
        [],
        ['黄芪', '15', '', '', '', '', '', '', '', 'B2']]
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('药品')
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v != '':
            sheet.write(r, c, v)
book.add_sheet('其他').write(0, 0, 'x')
book.save(sys.argv[1])
wb = openpyxl.Workbook()
ws = wb.active
for r, row in enumerate(rows):
    for c, v in enumerate(row):
        if v != '':
            ws.cell(row=r + 1, column=c + 1, value=v)
wb.create_sheet('其他')['A1'] = 'x'
wb.save(sys.argv[2])
)");
    const QString xls = File(QStringLiteral("old.xls")), xlsx = File(QStringLiteral("new.xlsx"));
    Python(script, {xls, xlsx});
    const SheetRead fromXls = ReadFirstSheet(xls, 10);
    const SheetRead fromXlsx = ReadFirstSheet(xlsx, 10);
    ASSERT_TRUE(fromXls.ok) << fromXls.error.toStdString();
    ASSERT_TRUE(fromXlsx.ok) << fromXlsx.error.toStdString();
    // The empty fourth list writes no cells, so each reader yields 4 rows, and the last is
    // numbered 5.
    ASSERT_EQ(fromXls.rows.size(), 4);
    ASSERT_EQ(fromXlsx.rows.size(), 4);
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(fromXls.rows[r].number, fromXlsx.rows[r].number);
        EXPECT_EQ(fromXls.rows[r].cells, fromXlsx.rows[r].cells) << r;
    }
    // Both formats give numbers back as short texts, 10 as "10" and 2.5 as "2.5"; "3" was written
    // as text.
    EXPECT_EQ(fromXls.rows[1].cells,
              (QStringList{"当归", "10", "g", "", "dg", "中药", "2.5", "3", "100", "A1"}));
    EXPECT_EQ(fromXls.rows[3].number, 5);

    // The reader goes by the content: an old workbook under a new name still reads, and imports.
    const QString renamed = File(QStringLiteral("renamed.xlsx"));
    ASSERT_TRUE(QFile::copy(xls, renamed));
    EXPECT_TRUE(Import(renamed, QStringLiteral("中药")));
    const QList<QStringList> herbs = Items(QStringLiteral("中药"), QStringLiteral("[ID号]")); // sheet order
    // The import adds 当归, 阿莫西林胶囊 and 黄芪. The sheet's 西成药 category is ignored, so 中药's defaults
    // fill the empty dose and unit.
    ASSERT_EQ(herbs.size(), 3);
    EXPECT_EQ(herbs[1][0], QStringLiteral("阿莫西林胶囊"));
    EXPECT_EQ(herbs[1][1], QStringLiteral("10"));     // default dose
    EXPECT_EQ(herbs[1][6], QStringLiteral("12.000")); // sale price
    EXPECT_EQ(herbs[2][0], QStringLiteral("黄芪"));
    EXPECT_EQ(herbs[2][2], QStringLiteral("g")); // default unit
}

// Each case below is a file the reader cannot use. Every case must give exactly one warning
// containing the no-drugs-added sentence, and it must leave the four stored items alone.
TEST_F(CatalogueExchange, UnreadableFilesSaySoAndAddNothing) {
    AddHerbs();
    const QString good = Export(QStringLiteral("中药"), QStringLiteral("good"));
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray workbook = f.readAll();
    f.close();

    // The bomb's first sheet inflates to 260 chunks of 1 MiB of spaces while staying small inside
    // the zip.
    const QString bomb = File(QStringLiteral("bomb.xlsx"));
    Python(kZipScript, {bomb, QStringLiteral("bomb"), QStringLiteral("<sst/>")});
    // Index 5 points past the only shared string.
    const QString badIndex = File(QStringLiteral("index.xlsx"));
    Python(kZipScript,
           {badIndex,
            QStringLiteral("<worksheet><sheetData><row r=\"2\"><c r=\"A2\" t=\"s\"><v>5</v></c></row>"
                           "</sheetData></worksheet>"),
            QStringLiteral("<sst><si><t>x</t></si></sst>")});
    // Row 1048577 is one past the 1048576 rows an xlsx sheet can hold.
    const QString badRow = File(QStringLiteral("row.xlsx"));
    Python(kZipScript, {badRow,
                        QStringLiteral("<worksheet><sheetData><row r=\"1048577\"><c><v>1</v></c></row>"
                                       "</sheetData></worksheet>"),
                        QStringLiteral("<sst/>")});
    // The sheet's XML is cut off inside a cell tag.
    const QString badXml = File(QStringLiteral("xml.xlsx"));
    Python(kZipScript,
           {badXml, QStringLiteral("<worksheet><sheetData><row r=\"2\"><c"), QStringLiteral("<sst/>")});

    // Files already written above are kept as they are. Only the truncated workbook, the plain
    // text under an .xlsx name, the empty file and the eight given bytes followed by 600 filler
    // bytes are written here.
    const struct {
        const char* name;
        QByteArray bytes; // written to the file unless it exists
    } cases[] = {
        {"truncated.xlsx", workbook.left(workbook.size() / 2)},
        {"text.xlsx", "名称,常用量\n当归,10\n"},
        {"empty.xlsx", QByteArray()},
        {"compound.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x01')},
        {"bomb.xlsx", {}},
        {"index.xlsx", {}},
        {"row.xlsx", {}},
        {"xml.xlsx", {}},
    };
    for (const auto& c : cases) {
        const QString path = File(QString::fromUtf8(c.name));
        if (!QFile::exists(path))
            WriteBytes(path, c.bytes);
        Message::ClearCalls();
        EXPECT_FALSE(Import(path, QStringLiteral("中药"))) << c.name;
        EXPECT_EQ(Count(), 4) << c.name;
        ASSERT_EQ(Message::Calls().size(), 1) << c.name;
        EXPECT_TRUE(Message::Calls()[0].text.contains(QStringLiteral("没有添加任何药品"))) << c.name;
        EXPECT_EQ(Message::Calls()[0].icon, MsgIcon::Warning) << c.name;
    }
}

// A client workstation whose host share has gone: the export and the import say why in their own
// sentences, naming the share and the main file in Chinese.
TEST_F(CatalogueExchange, AShareOutOfReachIsSaidInChinese) {
    // The workbook is exported before any share goes away, so the import case has a real file to
    // read.
    AddHerbs();
    const QString workbook = Export(QStringLiteral("中药"), QStringLiteral("herbs.xlsx"));
    // The export lambda captures this for File, and the import lambda captures workbook by
    // reference. start and end frame the expected message.
    const struct {
        const char* what;
        std::function<void()> run;
        QString start, end;
    } cases[] = {
        {"export",
         [this] {
             QString remembered;
             FileDialogs::QueueSavePath(File(QStringLiteral("again.xlsx")));
             EXPECT_EQ(ExportCatalogueToExcel(nullptr, remembered, QStringLiteral("中药")),
                       ExportOutcome::Failed);
         },
         QStringLiteral("文件导出失败：无法读取药品目录（"), QStringLiteral("）")},
        {"import", [&] { EXPECT_FALSE(Import(workbook, QStringLiteral("中药"))); },
         QStringLiteral("无法导入药品："), QStringLiteral("\n没有添加任何药品。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // ShareGone is scoped to one iteration, so only that case's run happens while the share is
        // out of reach.
        ShareGone gone;
        Message::ClearCalls();
        c.run();
        ASSERT_EQ(Message::Calls().size(), 1);
        const QString text = Message::Calls()[0].text;
        // Each message keeps its own framing: the export's reason sits in brackets after its
        // prefix, and the import's ends with the no-drugs-added line.
        EXPECT_TRUE(text.startsWith(c.start) && text.endsWith(c.end)) << text.toStdString();
        EXPECT_TRUE(ShareGone::SaysInChinese(text, QStringLiteral("数据库.dat"))) << text.toStdString();
    }
}

} // namespace
} // namespace yz::testing
