// Writing one row of the catalogue grid back to [商品]: the columns it writes, the stored price and
// search key, the write itself by the row's key, and the keys of drugs typed into the grid.
#pragma once

#include "catalogue/CatalogueList.h"
#include "ui/ScreenRows.h"
#include "data/Db.h"

#include <QDateTime>
#include <QSet>
#include <QString>

namespace yz::catalogue {

// A price cell as stored: "" for a cell of blanks, else the leading number of the trimmed text as
// "0.000" (12.5 → 12.500, 8元 → 8.000, abc → 0.000, -3 → -3.000); a number too large for a double
// keeps its trimmed text (1e400 → 1e400), never "0.000".
QString StoredPrice(const QString& cell);

// The stored form of a name cell: trimmed of blanks, "[" "]" as "{" "}", every CR LF pair removed.
QString StoredGridName(const QString& nameCell);

// [查询] as the grid writes it: the stored name, "-", the trimmed initials cell as the user left it,
// "-", the stroke code of the trimmed name without brackets and CR LF pairs, "$".
QString GridSearchKey(const QString& nameCell, const QString& initialsCell);

// The [商品] column field `field` (0..10) of a grid row is written to; "" for any other field.
QString FieldColumn(int field);
// The width in characters of that column (0 for no field): the most that may be typed into its cell.
int FieldWidth(int field);

// The columns a grid row of eleven cells writes, in order: [名称], [常用量], [单位], [用法], [拼音],
// [分类], [单价], [备用1], [斗位], [备用2], [查询], [ID号]. [备用3] is never among them.
data::Values CatalogueItemValues(const FieldRow& cells);

// What became of a row's write.
enum class RowStore {
    Stored,  // updated or added
    NoKey,   // a blank row before its name gave it a key: nothing written
    Refused, // a column rule turned the row away (an empty initials cell): nothing written
    Failed,  // the file could not be written (missing, locked, disk): nothing written
};

struct RowStoreResult {
    RowStore outcome = RowStore::Stored;
    bool added = false; // no row had the key: a new row was added
};

// A set of a grid row's fields, one bit (1 << field) each.
using FieldSet = unsigned;
inline constexpr FieldSet kAllFields = (1u << FieldCount) - 1;
inline constexpr FieldSet FieldBit(int field) { return 1u << field; }

// The fields whose text in `cells` differs from the row as it was listed (every field when none was).
FieldSet ChangedFields(const FieldRow& cells, const FieldRow* listed);

// Writes a grid row into [商品] by the key cell (as it stands), in one transaction. A stored row gets
// only the columns of the `edited` fields, and [查询] when the name or initials are among them: a value
// listed earlier and changed since by someone else (the stock after dispensing) is never written back.
// When no row has the key, a new row is added with every column of the cells.
RowStoreResult StoreCatalogueRow(const FieldRow& cells, FieldSet edited = kAllFields);

// The key of a drug whose name is first typed at `now`: "yymmddhhmmss". When [商品] or `inUse` (the
// keys the grid holds) already has it, a counter makes it unique: "yymmddhhmmss-2", "-3", ... "" when
// [商品] cannot be read (a key that may be taken is never given).
QString NewCatalogueKey(const QDateTime& now, const QSet<QString>& inUse);

} // namespace yz::catalogue
