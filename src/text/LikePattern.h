// Texts taken literally inside an SQL LIKE pattern with "escape '\'".
#pragma once

#include <QString>

namespace yz {

// The text escaped for "like '%' || ? || '%' escape '\'": "\", "%" and "_" stand for themselves.
// Never a null string (a null binds as NULL and matches nothing).
QString LiteralLikeText(const QString& text);
// The pattern "begins with text", the text taken literally.
QString LikePrefixPattern(const QString& text);

} // namespace yz
