// Pinyin initials of names and phrases, for the search keys and the search boxes.
#pragma once

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace yz {

// The initial of one character: an ASCII digit itself, an ASCII letter in small case, the letter of
// the first initials list (order a b c d e f g h j k l m n o p q r s t w x y z) holding a double-byte
// character, otherwise "".
QString PinyinInitial(QChar c);

// The initials of a text up to its first blank (U+0020): each character's initial, or "y" for an
// unlisted double-byte character whose GBK code lies from 压 (0xD1B9) up to, not including, 匝 (0xD4D1);
// other characters give nothing. A word of the word readings gives its own initials wherever it stands
// (重感灵片 gives "zglp", while 重楼 gives "cl"). 当归 gives "dg", 维生素B1片 gives "wssb1p".
QString PinyinInitials(const QString& text);
// The same without the word readings, character by character: the initials earlier versions stored.
QString CharacterInitials(const QString& text);
// The words that have a reading of their own (":/chardata/words.tsv").
QStringList WordReadingWords();

// The lists come from ":/chardata/initials.tsv" (a line per letter: the letter, a tab, the characters
// with that initial). Tests can install their own list set, in any order of letters; an empty list set
// puts the built-in one back.
void SetInitialsListsForTesting(const QList<QPair<QChar, QString>>& lists);

} // namespace yz
