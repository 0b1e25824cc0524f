// Seed contents of the three database files, and writing a missing file complete or not at all.
//
// Seed rows live in the resources as one TSV file per table, ":/seed/<file stem>/<table>.tsv":
// UTF-8, LF line ends, first line the column names (no brackets) separated by tabs, then one row per
// line. A field that is exactly \N is Null; inside a field \n, \r, \t and \\ stand for LF, CR, tab and a
// backslash; an empty field is empty text. Columns the header leaves out get their default (or Null),
// or are derived from the others for the tables that need it (catalogue keys, template keys, phrase
// keys, symptom keys, the login password hash). The stroke dictionary and the radicals come from
// ":/chardata/dictionary.tsv" and ":/chardata/radicals.tsv".
#pragma once

#include "data/Schema.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace yz::data {

// One table's rows from a TSV text. Null fields are invalid QVariants, the others QStrings.
struct TsvTable {
    QStringList columns;
    QList<QVariantList> rows;
};

// Parses a seed TSV text. With `hasHeader` false, `columns` stays empty. Fails (with a message naming
// the line) when a row's field count differs from the header's or from the first row's.
bool ParseTsv(const QByteArray& utf8, bool hasHeader, TsvTable* out, QString* error);

// The rows a new file's table starts with, columns in the order of `columns`. `error` is set when the
// seed data is broken (unknown column, wrong field count); then the file must not be written.
struct SeedRows {
    QStringList columns;
    QList<QVariantList> rows;
};
bool BuildSeedRows(const DatabaseDef& db, const TableDef& table, SeedRows* out, QString* error);

// Fills the columns a table's seed data leaves out (BuildSeedRows calls it on the TSV rows):
// [商品]: [ID号] from a fixed base time plus the row index ("yyyymmddhhmmss", "yymmddhhmmss" for 穴位),
//         [拼音] the initials, [查询] the catalogue key (穴位: name, "-", initials);
// [个人模板]: [序号] a timestamp key, [拼音], [查询] the template key, herbal bodies laid out in
//         columns of width 12; 病史模板 rows get empty [拼音], [排序] and [查询];
// [诊断]: [名称] phrase, "-", initials; [地址]: [拼音] initials, [序号] symptom and initials;
// [设置]: [密码] the hash of the factory password.
// Search keys read Shared().StrokeDictionaryText.
bool DeriveSeedColumns(const TableDef& table, SeedRows* rows, QString* error);

// Raises the 药物 counter of every dictionary character that occurs in `drugNames` and the 诊断 counter
// of every character of `diagnosisPhrases` to 10000, the value a first choice in the input aid gives:
// above every counter not raised (those equal the frequency rank, at most 9998).
void RaiseSeedCounters(SeedRows* dictionary, const QStringList& drugNames,
                       const QStringList& diagnosisPhrases);

// The stroke dictionary text ("的32511354&一1&...") of the seed dictionary, in seed order.
QString SeedStrokeDictionaryText();

// Writes one file at `path` with its tables and seed rows. The file is built under a temporary name in
// the same folder and renamed into place when complete; an existing file at `path` is never touched
// (the call then fails), and a failure leaves no file behind.
bool WriteSeedFile(const DatabaseDef& db, const QString& path, QString* error);

struct SeedOutcome {
    QStringList written; // file names written
    QStringList failed;  // file names that could not be written (reasons printed to stderr)
    QStringList diskFull; // those of them that failed for want of disk space
};

// Writes every one of the three files that is missing from `folder`, in seed order.
SeedOutcome SeedMissingFiles(const QString& folder);

} // namespace yz::data
