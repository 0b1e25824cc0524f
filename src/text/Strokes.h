// Stroke codes of names and the search keys of catalogue items and templates.
#pragma once

#include <QString>

namespace yz {

// The stroke code of a text, looked up in the stroke dictionary text ("的32511354&一1&..."): a text of
// one to four characters gives the first stroke digit of each character but the last and all strokes of
// the last one (人 34, 当归 223511); a longer text gives the first stroke of each character (阿莫西林胶囊
// 511131). A character is looked up as its first occurrence anywhere in the dictionary text, so a digit
// or "&" finds a place among the stroke digits or separators ("1" gives 1354, "&" gives 一1 with the
// delivered dictionary). Characters the text lacks give nothing but still count in the length.
QString StrokeCode(const QString& text, const QString& dictionaryText);
// The same over Shared().StrokeDictionaryText.
QString StrokeCode(const QString& text);

// Item names are stored with "[" "]" as "{" "}" and shown with brackets again.
QString StoredItemName(const QString& displayName);
QString DisplayItemName(const QString& storedName);

// Catalogue key: name, "-", initials, "-", stroke code, "$" ("当归-dg-223511$").
QString CatalogueSearchKey(const QString& namePart, const QString& initials, const QString& strokeCode);
// The key of a stored name as the whole-table rebuild makes it: initials and strokes of the stored name.
QString CatalogueSearchKey(const QString& storedName);
// The key the catalogue editor writes for an edited name and its initials cell: the name and the
// initials trimmed of blanks, CR and LF removed; the name part keeps "{" "}" for brackets, the stroke
// code is taken of the name without any bracket.
QString CatalogueSearchKeyForEditedName(const QString& name, const QString& initialsCell);

// Template key: name, initials and stroke code with nothing between them, then "$".
QString TemplateSearchKey(const QString& name, const QString& initials, const QString& strokeCode);
// The key of a template title with its own initials and stroke code.
QString TemplateSearchKey(const QString& title);

} // namespace yz
