// The three database files: their tables, columns, column rules and indexes.
#include "data/Schema.h"

namespace yz::data {
namespace {

ColumnDef T(const char* name, int width, unsigned rules = NoRule) {
    return {QString::fromUtf8(name), ColumnType::Text, width, rules};
}
ColumnDef M(const char* name) {
    return {QString::fromUtf8(name), ColumnType::Memo, 0, NoRule};
}
ColumnDef D(const char* name, unsigned rules = NoRule) {
    return {QString::fromUtf8(name), ColumnType::Date, 0, rules};
}
ColumnDef L(const char* name, unsigned rules = NoRule) {
    return {QString::fromUtf8(name), ColumnType::Long, 0, rules};
}
ColumnDef I(const char* name, unsigned rules = NoRule) {
    return {QString::fromUtf8(name), ColumnType::Integer, 0, rules};
}
ColumnDef A(const char* name) {
    return {QString::fromUtf8(name), ColumnType::AutoNumber, 0, NoRule};
}

TableDef Archive() {
    TableDef t{QStringLiteral("档案"), {}};
    t.columns << T("序号", 50, Unique | NoEmpty) << T("0", 50, Required | NoEmpty | Indexed) << T("1", 50)
              << T("2", 50)
              << T("3", 10) << T("4", 50) << D("5", Indexed);
    for (int i = 6; i <= 22; ++i)
        t.columns << T(QByteArray::number(i).constData(), 50);
    t.columns << M("T1") << M("T2") << M("T3");
    for (int i = 23; i <= 39; ++i)
        t.columns << T(QByteArray::number(i).constData(), 50);
    t.columns << T("40", 50, Indexed); // the name search key of the history list
    t.columns << M("T4") << M("T5") << T("类别", 5) << T("发药", 20) << M("计价") << M("病历")
              << T("剂数", 5);
    return t;
}

TableDef Patients() {
    return {QStringLiteral("患者信息"),
            {T("序号", 50, Indexed), T("姓名", 20), T("性别", 5), T("年龄", 12), T("医疗证号", 50), T("电话", 20),
             T("住址", 50), T("备用1", 50), T("备用2", 50), T("费别", 10), T("诊断", 50), T("过敏史", 20)}};
}

TableDef Catalogue() {
    return {QStringLiteral("商品"),
            {T("ID号", 50, Unique | Required | NoEmpty), T("查询", 200), T("用法", 50),
             T("名称", 100, Required | Indexed), T("拼音", 50, NoEmpty), T("单位", 10), T("常用量", 50),
             T("单价", 50), T("备用1", 50), T("备用2", 50), T("备用3", 50), T("分类", 50), T("斗位", 10)}};
}

TableDef Templates() {
    // [编号]: a hidden key of each row, never reused, since two entries started in the same second share
    // [序号]. [名称] may be empty: clearing the title of a stored entry and saving it stores the empty
    // title.
    return {QStringLiteral("个人模板"),
            {T("序号", 50, NoEmpty), T("名称", 50), M("内容"), T("拼音", 50), T("排序", 10), T("查询", 200),
             T("分类", 20), A("编号")}};
}

TableDef Phrases() {
    return {QStringLiteral("诊断"),
            {T("名称", 50, Unique | NoEmpty), T("拼音", 50, NoEmpty),
             T("序号", 50, Unique | Required | NoEmpty)}};
}

TableDef Symptoms() {
    return {QStringLiteral("地址"),
            {T("名称", 50, NoEmpty), T("拼音", 50, NoEmpty), T("序号", 50, Unique | Required | NoEmpty)}};
}

TableDef Settings() {
    return {QStringLiteral("设置"),
            {T("密码", 20),     T("单位名称", 50),   T("医师", 50),       T("科别", 50),     T("发药人", 50),
             T("备用1", 50),    T("备用2", 50),      T("备用3", 50),      T("左边距", 10),   T("上边距", 10),
             T("自动打印", 5),  T("默认打印机", 50), T("处方打印机", 50), T("左边距1", 10),  T("上边距1", 10),
             T("左边距2", 10),  T("上边距2", 10),    T("打印机2", 50),    T("打印机3", 50),  T("费别", 10),
             T("处方字体", 20), T("处方字号", 5),    T("日志上边距", 5),  T("日志左边距", 5)}};
}

TableDef Users() {
    return {QStringLiteral("用户"),
            {T("工号", 10), T("姓名", 20, Unique | Required | NoEmpty), T("密码", 20), T("科别", 10),
             T("备用", 50)}};
}

TableDef Purchases() {
    // [商品ID号]: the [ID号] of the catalogue row the delivery added to, so that deleting the line takes
    // the quantity back out of that row whatever names and categories the catalogue holds; empty in lines
    // of an earlier version. [编号]: a hidden key of each line, never reused, so that a list shown before
    // another workstation deleted a line and booked a new one never deletes the new one instead.
    return {QStringLiteral("进货管理"),
            {D("日期", Indexed), T("品名", 100, Required | NoEmpty), T("库存", 10), T("单位", 50), T("序号", 50),
             T("数量", 10), T("进价", 10), T("售价", 10), T("供货单位", 50), T("生产厂家", 50), T("批号", 20),
             T("有效期至", 20), T("备注", 200), T("备用", 200), T("分类", 10), T("商品ID号", 50), A("编号")}};
}

TableDef PurchaseTemplates() {
    return {QStringLiteral("进货模板"),
            {T("名称", 50, Unique | Required | NoEmpty), T("供货单位", 50), T("生产厂家", 50), T("批号", 20),
             T("有效期至", 20), T("备注", 200), T("备用", 200)}};
}

TableDef Sales() {
    return {QStringLiteral("销售管理"),
            {T("ID号", 50, Required | NoEmpty | Indexed), T("名称", 50, Required | NoEmpty), T("数量", 10),
             T("单位", 5), T("单价", 10), T("金额", 10), T("进价", 10), T("分类", 10), T("备用1", 200),
             T("备用2", 200), D("日期", Indexed), T("医师", 20), T("利润", 10), T("患者", 20)}};
}

TableDef OverlayPositions() {
    // [序号]: the item (0 to 23) a row belongs to, so the layout never depends on the order rows come back in.
    return {QStringLiteral("套打设置"), {T("名称", 5), T("左边距", 5), T("上边距", 5), I("序号")}};
}

TableDef Characters() {
    return {QStringLiteral("输入法编码"),
            {T("汉字", 2, Unique | Required | NoEmpty), T("部首", 2), T("笔画", 50), T("查询", 50),
             L("词频", Default0), A("序号"), L("药物", Default0), L("姓名", Default0), L("诊断", Default0),
             L("地址", Default0), L("症状", Default0)}};
}

TableDef Radicals() {
    return {QStringLiteral("部首笔画"),
            {A("编号"), T("部首", 5, Unique | Required | NoEmpty), T("笔画", 50), I("词频", Default0)}};
}

// Plain indexes over several columns, by table, each with its columns in index order: the sales list,
// the drug-sales and the purchase statistics read one category over a range of days.
struct MultiColumnIndex {
    const char* table;
    QStringList columns;
};
const QList<MultiColumnIndex>& MultiColumnIndexes() {
    static const QList<MultiColumnIndex> indexes = {
        {"销售管理", {QStringLiteral("分类"), QStringLiteral("日期")}},
        {"进货管理", {QStringLiteral("分类"), QStringLiteral("日期")}},
    };
    return indexes;
}

QString ColumnSql(const ColumnDef& c) {
    QString sql = Bracket(c.name);
    switch (c.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
    case ColumnType::Date:
        sql += QStringLiteral(" TEXT COLLATE NOCASE");
        break;
    case ColumnType::Long:
    case ColumnType::Integer:
        sql += QStringLiteral(" INTEGER");
        break;
    case ColumnType::AutoNumber:
        return sql + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    }
    if (c.rules & Required)
        sql += QStringLiteral(" NOT NULL");
    if (c.rules & Default0)
        sql += QStringLiteral(" DEFAULT 0");
    if (c.rules & NoEmpty)
        sql += QStringLiteral(" CHECK (%1 <> '')").arg(Bracket(c.name));
    return sql;
}

} // namespace

QString Bracket(const QString& name) {
    return u'[' + name + u']';
}

QString InsertSql(const QString& table, const QStringList& columns) {
    QStringList bracketed, marks;
    for (const QString& c : columns) {
        bracketed << Bracket(c);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(Bracket(table), bracketed.join(u", "), marks.join(u", "));
}

const ColumnDef* TableDef::column(const QString& wanted) const {
    for (const ColumnDef& c : columns)
        if (c.name == wanted)
            return &c;
    return nullptr;
}

const TableDef* DatabaseDef::table(const QString& wanted) const {
    for (const TableDef& t : tables)
        if (t.name == wanted)
            return &t;
    return nullptr;
}

const QList<DatabaseDef>& DatabaseFiles() {
    static const QList<DatabaseDef> files = {
        {QStringLiteral("数据库"),
         QStringLiteral("数据库.dat"),
         {Archive(), Patients(), Catalogue(), Templates(), Phrases(), Symptoms(), Settings(), Users()}},
        {QStringLiteral("库存管理"),
         QStringLiteral("库存管理.dat"),
         {Purchases(), PurchaseTemplates(), Sales(), OverlayPositions()}},
        {QStringLiteral("综合设置"), QStringLiteral("综合设置.dat"), {Characters(), Radicals()}},
    };
    return files;
}

const DatabaseDef* FindDatabase(const QString& fileNameOrStem) {
    for (const DatabaseDef& db : DatabaseFiles())
        if (db.fileName == fileNameOrStem || db.stem == fileNameOrStem)
            return &db;
    return nullptr;
}

const TableDef* FindTable(const QString& table) {
    for (const DatabaseDef& db : DatabaseFiles())
        if (const TableDef* t = db.table(table))
            return t;
    return nullptr;
}

int ColumnWidth(const QString& table, const QString& column) {
    const TableDef* t = FindTable(table);
    const ColumnDef* c = t ? t->column(column) : nullptr;
    return c ? c->width : 0;
}

QStringList IndexStatements(const DatabaseDef& db) {
    QStringList statements;
    for (const TableDef& t : db.tables) {
        for (const ColumnDef& c : t.columns) {
            if (!(c.rules & (Unique | Indexed)))
                continue;
            // Index names are per file in SQLite, so the table name goes in front.
            statements << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4 COLLATE NOCASE)")
                              .arg((c.rules & Unique) ? QStringLiteral("UNIQUE ") : QString(),
                                   Bracket(t.name + u'_' + c.name), Bracket(t.name), Bracket(c.name));
        }
        for (const MultiColumnIndex& index : MultiColumnIndexes()) {
            if (t.name != QString::fromUtf8(index.table))
                continue;
            QStringList keys;
            for (const QString& c : index.columns)
                keys << Bracket(c) + QStringLiteral(" COLLATE NOCASE");
            statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                              .arg(Bracket(t.name + u'_' + index.columns.join(u'_')), Bracket(t.name),
                                   keys.join(u", "));
        }
    }
    return statements;
}

QStringList SchemaStatements(const DatabaseDef& db) {
    QStringList statements;
    for (const TableDef& t : db.tables) {
        QStringList columns;
        for (const ColumnDef& c : t.columns)
            columns << ColumnSql(c);
        statements << QStringLiteral("CREATE TABLE %1 (%2)").arg(Bracket(t.name), columns.join(u", "));
    }
    return statements + IndexStatements(db);
}

} // namespace yz::data
