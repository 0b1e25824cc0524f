// Checks the seed content a new installation starts with: the catalogue, the templates, the phrase
// lists and the symptoms, read as plain tables from the resources the program carries.
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One seed table as text: the header names and each data row's fields. column() looks a field up
// by header name; an unknown name gives index -1 and a short row lacks the index, and in both
// cases value() returns an empty string.
struct Table {
    QStringList header;
    QList<QStringList> rows;
    QString column(const QStringList& row, const QString& name) const {
        return row.value(header.indexOf(name));
    }
};

// Reads a seed table: UTF-8, LF line ends, tab-separated, first line the header; \r \n \t \\ are escapes
// and a field of exactly \N is NULL (kept here as the two characters).
Table ReadTable(const QString& name) {
    // A resource that cannot be opened yields an empty table, which the header and count
    // assertions then report as failures.
    Table t;
    QFile f(QStringLiteral(":/seed/数据库/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return t;
    // SkipEmptyParts drops blank lines, including the empty piece after the file's final newline.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringList fields = lines[i].split(u'\t');
        if (i == 0) {
            t.header = fields;
            continue;
        }
        // The escapes \r and \n become real characters; a field that is exactly \N is left as the
        // two characters.
        for (QString& v : fields)
            if (v != QStringLiteral("\\N"))
                v.replace(QStringLiteral("\\r"), QStringLiteral("\r"))
                    .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        t.rows << fields;
    }
    return t;
}

// Rows per distinct value of a column; a QMap keeps the keys sorted, so comparing it with an
// expected map does not depend on row order.
QMap<QString, int> CountBy(const Table& t, const QString& column) {
    QMap<QString, int> counts;
    for (const QStringList& row : t.rows)
        ++counts[t.column(row, column)];
    return counts;
}

// Square brackets become braces (a[b] gives a{b}), the form the catalogue names use, so template
// text can be looked up in the catalogue.
QString Stored(QString name) {
    return name.replace(u'[', u'{').replace(u']', u'}');
}

// The herbs of a raw herbal composition: items end at a unit character; an item's name is what remains
// once blanks, the dose digits and "." are taken away.
QStringList HerbNames(const QString& body, QStringList* itemsWithoutDose = nullptr) {
    // Each match runs up to and including the first unit character, since the bracket excludes
    // them: "当归10g 川芎6g" matches "当归10g", then " 川芎6g". Each match is trimmed, any match with no
    // digit is reported, the unit is chopped, digits, dots and spaces are removed, giving 当归. Text
    // after the last unit character matches nothing and is dropped.
    static const QRegularExpression item(QStringLiteral("[^g条枚个袋对]*[g条枚个袋对]"));
    static const QRegularExpression dose(QStringLiteral("[0-9.]+"));
    QStringList names;
    for (auto it = item.globalMatch(body); it.hasNext();) {
        QString text = it.next().captured().trimmed();
        if (!text.contains(dose) && itemsWithoutDose)
            *itemsWithoutDose << text;
        text.chop(1);
        names << Stored(text.remove(dose).remove(u' '));
    }
    return names;
}

// The four seed tables are read once for the whole suite and freed after it; every test reads the
// shared static tables and none changes them.
class SeedContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        goods = new Table(ReadTable(QStringLiteral("商品.tsv")));
        templates = new Table(ReadTable(QStringLiteral("个人模板.tsv")));
        phrases = new Table(ReadTable(QStringLiteral("诊断.tsv")));
        symptoms = new Table(ReadTable(QStringLiteral("地址.tsv")));
    }
    static void TearDownTestSuite() {
        delete goods;
        delete templates;
        delete phrases;
        delete symptoms;
    }
    // Catalogue names of one 分类 in file order; order matters because the 中药 and 中药颗粒 lists are
    // compared for equality.
    static QStringList Names(const QString& category) {
        QStringList names;
        for (const QStringList& row : goods->rows)
            if (goods->column(row, QStringLiteral("分类")) == category)
                names << goods->column(row, QStringLiteral("名称"));
        return names;
    }
    static inline Table* goods = nullptr;
    static inline Table* templates = nullptr;
    static inline Table* phrases = nullptr;
    static inline Table* symptoms = nullptr;
};

TEST_F(SeedContent, CatalogueHasItsCountsAndCategories) {
    // Nine columns; each row must have all nine fields, which the positional reads in the
    // following tests rely on.
    ASSERT_EQ(goods->header,
              QStringList({"分类", "名称", "单位", "常用量", "用法", "单价", "备用1", "备用2", "斗位"}));
    for (const QStringList& row : goods->rows)
        ASSERT_EQ(row.size(), goods->header.size()) << row.join(u'|').toStdString();
    EXPECT_EQ(goods->rows.size(), 1861);
    // 868 + 431 + 431 + 116 + 10 + 5 = 1861, the row count checked above.
    const QMap<QString, int> expected{{"西成药", 868}, {"中药", 431}, {"中药颗粒", 431},
                                      {"穴位", 116},   {"用法", 10},  {"收费项目", 5}};
    EXPECT_EQ(CountBy(*goods, QStringLiteral("分类")), expected);
    ASSERT_FALSE(goods->rows.isEmpty());
    // The first catalogue row must be a 西成药 row; ShippedSeed checks that the first stored row
    // carries a full key.
    EXPECT_EQ(goods->rows.first().first(), QStringLiteral("西成药"));
}

TEST_F(SeedContent, CatalogueRowsAreBuiltByCategory) {
    // Digits, a dot and exactly three decimals: "12.500" matches, "12.5" does not.
    static const QRegularExpression price(QStringLiteral("^[0-9]+\\.[0-9]{3}$"));
    int pricedWestern = 0;
    for (const QStringList& row : goods->rows) {
        // Positional fields from the header: 分类, 名称, 单位, 常用量, 用法; column 5 is 单价.
        const QString kind = row[0], name = row[1], unit = row[2], dose = row[3], usage = row[4];
        const std::string where = row.join(u'|').toStdString();
        EXPECT_FALSE(name.trimmed().isEmpty()) << where;
        if (kind == QStringLiteral("西成药")) {
            EXPECT_FALSE(unit.isEmpty() || dose.isEmpty() || usage.isEmpty()) << where;
            if (!row[5].isEmpty()) {
                ++pricedWestern;
                EXPECT_TRUE(price.match(row[5]).hasMatch()) << where;
            }
        } else if (kind == QStringLiteral("中药")) {
            EXPECT_EQ(unit + u'|' + dose, QStringLiteral("g|10")) << where;
        } else if (kind == QStringLiteral("中药颗粒")) {
            EXPECT_EQ(unit + u'|' + dose, QStringLiteral("袋|1")) << where;
        } else if (kind == QStringLiteral("穴位")) {
            // An acupoint item ends at its 穴 in the acupoint layout, so the name must end there too.
            EXPECT_TRUE(name.endsWith(u'穴') && name.count(u'穴') == 1) << where;
            // From 单位 onward every field of an acupoint row is \N, stored as NULL.
            for (int c = 2; c < row.size(); ++c)
                EXPECT_EQ(row[c], QStringLiteral("\\N")) << where;
        } else if (kind == QStringLiteral("用法")) {
            EXPECT_TRUE(name.startsWith(QStringLiteral("用法："))) << where;
            // The fields after the name, joined, must be empty.
            EXPECT_EQ(QStringList(row.mid(2)).join(QString()), QString()) << where;
        } else if (kind == QStringLiteral("收费项目")) {
            EXPECT_EQ(unit + u'|' + dose, QStringLiteral("次|1")) << where;
            EXPECT_TRUE(price.match(row[5]).hasMatch()) << where;
        }
    }
    // Exactly one 西成药 row has a price.
    EXPECT_EQ(pricedWestern, 1);
}

TEST_F(SeedContent, CatalogueMarksAndNamesFollowTheRules) {
    // braces counts names using braces; outside acupoints, stock counts non-empty column 8 (斗位)
    // and drawers non-empty column 7 (备用2).
    int braces = 0, stock = 0, drawers = 0;
    QHash<QString, QSet<QString>> seen;
    for (const QStringList& row : goods->rows) {
        const QString kind = row[0], name = row[1];
        if (name.contains(u'{') || name.contains(u'}')) {
            ++braces;
            EXPECT_FALSE(name.contains(u'[') || name.contains(u']')) << name.toStdString();
        }
        if (kind != QStringLiteral("穴位")) {
            stock += !row[8].isEmpty();
            drawers += !row[7].isEmpty();
        }
        // A name may repeat across categories, as 中药 and 中药颗粒 do, but never within one.
        EXPECT_FALSE(seen[kind].contains(name))
            << "repeated in " << kind.toStdString() << ": " << name.toStdString();
        seen[kind].insert(name);
    }
    EXPECT_EQ(braces, 56);
    EXPECT_EQ(stock, 6);
    EXPECT_EQ(drawers, 5);

    const QStringList herbs = Names(QStringLiteral("中药"));
    // The 中药 and 中药颗粒 names must match one for one and in the same order.
    EXPECT_EQ(herbs, Names(QStringLiteral("中药颗粒")));
    // A unit character inside a herb name would cut the herb in two when a body is laid out.
    static const QRegularExpression unitChar(QStringLiteral("[g条枚个袋对穴]"));
    for (const QString& h : herbs)
        EXPECT_FALSE(h.contains(unitChar)) << h.toStdString();
}

TEST_F(SeedContent, TemplatesHaveTheirCountsAndOrder) {
    ASSERT_EQ(templates->header, QStringList({"分类", "名称", "内容", "排序"}));
    EXPECT_EQ(templates->rows.size(), 159);
    // 140 + 4 + 4 + 3 + 3 + 2 + 2 + 1 = 159, the row count checked above.
    const QMap<QString, int> expected{{"中药经方", 140}, {"中药方剂", 4},   {"个人组套", 4},
                                      {"用法及备注", 3}, {"病历常用语", 3}, {"个人验方", 2},
                                      {"西成药组套", 2}, {"病史模板", 1}};
    EXPECT_EQ(CountBy(*templates, QStringLiteral("分类")), expected);
    ASSERT_FALSE(templates->rows.isEmpty());
    EXPECT_EQ(templates->rows.first().first(), QStringLiteral("中药经方"));

    // next numbers each category's rows in file order, so its first row must have 排序 001, its
    // second 002, and so on (arg pads to three digits with '0'); titles keeps each title unique
    // within its category.
    QHash<QString, int> next;
    QHash<QString, QSet<QString>> titles;
    for (const QStringList& row : templates->rows) {
        ASSERT_EQ(row.size(), 4) << row.join(u'|').toStdString();
        const QString kind = row[0];
        EXPECT_FALSE(titles[kind].contains(row[1])) << row[1].toStdString();
        titles[kind].insert(row[1]);
        EXPECT_FALSE(row[2].isEmpty()) << row[1].toStdString();
        // The 病史模板 row has no 排序, and its body holds nine ほ characters, the last one at the end.
        if (kind == QStringLiteral("病史模板")) {
            EXPECT_EQ(row[3], QString());
            EXPECT_EQ(row[2].count(u'ほ'), 9);
            EXPECT_TRUE(row[2].endsWith(u'ほ'));
        } else {
            EXPECT_EQ(row[3], QStringLiteral("%1").arg(++next[kind], 3, 10, QLatin1Char('0')))
                << row[1].toStdString();
        }
    }
}

TEST_F(SeedContent, HerbalTemplatesNameCatalogueHerbsWithDoses) {
    const QStringList herbList = Names(QStringLiteral("中药"));
    const QSet<QString> herbs(herbList.begin(), herbList.end());
    // 140 + 4 + 4 + 2 = 150 rows fall in these categories, the count checked below.
    static const QStringList herbal = {"中药经方", "中药方剂", "个人组套", "个人验方"};
    int checked = 0;
    for (const QStringList& row : templates->rows) {
        if (!herbal.contains(row[0]))
            continue;
        ++checked;
        QStringList withoutDose;
        // Every item needs a dose, a body needs at least two herbs and no herb twice, and each
        // name, in its stored form, must be a 中药 catalogue name.
        const QStringList names = HerbNames(row[2], &withoutDose);
        EXPECT_GE(names.size(), 2) << row[1].toStdString();
        EXPECT_TRUE(withoutDose.isEmpty())
            << row[1].toStdString() << ": " << withoutDose.join(u',').toStdString();
        EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size()) << row[1].toStdString();
        for (const QString& n : names)
            EXPECT_TRUE(herbs.contains(n)) << row[1].toStdString() << ": " << n.toStdString();
        // Nothing may follow the last herb, or it would stand as a note under the laid-out cells.
        EXPECT_TRUE(QStringLiteral("g条枚个袋对").contains(row[2].trimmed().back())) << row[1].toStdString();
    }
    EXPECT_EQ(checked, 150);

    const auto guizhi =
        std::find_if(templates->rows.begin(), templates->rows.end(), [](const QStringList& r) {
            return r[0] == QStringLiteral("中药经方") && r[1] == QStringLiteral("桂枝汤");
        });
    ASSERT_NE(guizhi, templates->rows.end());
    // The herbs come out in body order with doses and units removed.
    EXPECT_EQ(HerbNames((*guizhi)[2]).join(u' ').toStdString(), "桂枝 白芍 炙甘草 生姜 大枣");
}

TEST_F(SeedContent, WesternSetsAreInsertableRowsOfCatalogueDrugs) {
    // Maps each 西成药 name to its 用法; names are unique within the category, so no entry is
    // overwritten.
    QHash<QString, QString> usage;
    for (const QStringList& row : goods->rows)
        if (row[0] == QStringLiteral("西成药"))
            usage.insert(row[1], row[4]);
    int sets = 0;
    for (const QStringList& row : templates->rows) {
        if (row[0] != QStringLiteral("西成药组套"))
            continue;
        ++sets;
        // Lines are split on CRLF; after every CRLF pair is removed, no lone \r or \n may remain.
        const QStringList lines = row[2].split(QStringLiteral("\r\n"));
        const QString bare = QString(row[2]).remove(QStringLiteral("\r\n"));
        EXPECT_FALSE(bare.contains(u'\r') || bare.contains(u'\n')) << row[1].toStdString();
        QString drug;
        int drugs = 0;
        for (const QString& line : lines) {
            if (line.isEmpty())
                continue;
            // Four spaces plus 用法： make seven characters; the remainder must equal the usage of
            // the drug named on the line above.
            if (line.startsWith(QStringLiteral("    用法："))) {
                EXPECT_EQ(line.mid(7), usage.value(drug)) << drug.toStdString();
                continue;
            }
            // A drug line's name is its text before the first space, in stored form.
            drug = Stored(line.section(u' ', 0, 0));
            ++drugs;
            EXPECT_TRUE(usage.contains(drug)) << row[1].toStdString() << ": " << drug.toStdString();
        }
        EXPECT_GE(drugs, 2) << row[1].toStdString();
    }
    // Both 西成药组套 rows counted in the template test must be checked.
    EXPECT_EQ(sets, 2);
}

TEST_F(SeedContent, PhraseListsAndSymptomsHoldDistinctPhrases) {
    // In this table 拼音 holds the list kind and 序号 the phrase; 50 + 4 + 1 = 55 rows.
    ASSERT_EQ(phrases->header, QStringList({"拼音", "序号"}));
    EXPECT_EQ(phrases->rows.size(), 55);
    const QMap<QString, int> expected{{"诊断名称", 50}, {"中药用法", 4}, {"地    址", 1}};
    EXPECT_EQ(CountBy(*phrases, QStringLiteral("拼音")), expected);
    QStringList usages, all;
    for (const QStringList& row : phrases->rows) {
        ASSERT_EQ(row.size(), 2);
        EXPECT_FALSE(row[1].trimmed().isEmpty());
        all << row[1];
        if (row[0] == QStringLiteral("中药用法"))
            usages << row[1];
    }
    EXPECT_EQ(usages, QStringList({"用法：加水100ml分3次煎服。", "用法：水煎或酒水各半煎服。",
                                   "用法：水煎服,一日三次，二日一剂。", "用法：水煎服，一日一剂。"}));
    // No phrase may repeat even across list kinds, matching the Rules case that refuses such a
    // write.
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), all.size());

    // The symptom seed has one column; each of its 47 names must be non-blank and distinct.
    ASSERT_EQ(symptoms->header, QStringList({"名称"}));
    EXPECT_EQ(symptoms->rows.size(), 47);
    QStringList names;
    for (const QStringList& row : symptoms->rows) {
        ASSERT_EQ(row.size(), 1);
        EXPECT_FALSE(row[0].trimmed().isEmpty());
        names << row[0];
    }
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

} // namespace
