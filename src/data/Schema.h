// The three database files: their tables, columns, column rules and indexes.
//
// Types on disk (SQLite):
//   Text(n), Memo -> TEXT COLLATE NOCASE (text compares without regard to letter case everywhere);
//                    the width n is kept here for callers but not enforced by the engine.
//   DateTime      -> TEXT holding 'yyyy-MM-dd', so that range comparisons on the text order by date.
//   Long, Integer -> INTEGER.
//   AutoNumber    -> INTEGER PRIMARY KEY AUTOINCREMENT (numbers are never reused).
// Column rules become constraints: required -> NOT NULL, no empty text -> CHECK (col <> ''),
// default 0 -> DEFAULT 0, unique -> a UNIQUE index (COLLATE NOCASE).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace yz::data {

enum class ColumnType { Text, Memo, Date, Long, Integer, AutoNumber };

enum ColumnRule : unsigned {
    NoRule = 0,
    Required = 1, // Null is refused
    NoEmpty = 2,  // a zero-length text is refused
    Unique = 4,   // a unique index refuses a second row with the same value (letter case ignored)
    Default0 = 8, // a new row gets 0 when the column is not set
    Indexed = 16, // a plain index for look-ups
};

struct ColumnDef {
    QString name;
    ColumnType type = ColumnType::Text;
    int width = 0; // characters, Text columns only
    unsigned rules = NoRule;
};

struct TableDef {
    QString name;
    QList<ColumnDef> columns; // in table order ("select *" order)

    const ColumnDef* column(const QString& name) const;
};

struct DatabaseDef {
    QString stem;     // "数据库": names the seed folder ":/seed/<stem>/"
    QString fileName; // "数据库.dat"
    QList<TableDef> tables;

    const TableDef* table(const QString& name) const;
};

// The three files in seed order: 数据库.dat, 库存管理.dat, 综合设置.dat.
const QList<DatabaseDef>& DatabaseFiles();

// The file definition by file name ("库存管理.dat") or stem ("库存管理"); nullptr when unknown.
const DatabaseDef* FindDatabase(const QString& fileNameOrStem);

// The table definition by name, searched in all three files; nullptr when unknown. Code that puts a
// varying table or column name into a statement checks it here first.
const TableDef* FindTable(const QString& table);

// The width in characters of a text column, found in all three files; 0 for an unknown table or column
// and for a column that is not text.
int ColumnWidth(const QString& table, const QString& column);

// A table or column name in square brackets.
QString Bracket(const QString& name);

// INSERT INTO [table] ([c1], ...) VALUES (?, ...) with one bound value per column.
QString InsertSql(const QString& table, const QStringList& columns);

// CREATE TABLE and CREATE INDEX statements that build one file's tables.
QStringList SchemaStatements(const DatabaseDef& db);

// The CREATE INDEX IF NOT EXISTS statements of one file: run on a file made by an earlier version, they
// add the indexes it lacks and leave the others alone.
QStringList IndexStatements(const DatabaseDef& db);

} // namespace yz::data
