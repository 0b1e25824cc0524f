// Ordering the priced item grid by drawer, so that the pharmacy walks the shelves once.
#pragma once

#include "prescription/sheet/PrescriptionSheet.h"

namespace yz {

// Compares two cell texts as the drawer order does: letter case aside, ASCII before Chinese, Chinese
// characters in GBK code order (the common ones thus by pinyin); "A10" comes before "A2".
int CompareDrawerText(const QString& a, const QString& b);

// Reorders the grid rows by drawer, then by name and the other cells in grid order, and packs them
// from row 0: rows whose name is blank are dropped, rows without a drawer come first, and rows that
// compare equal keep their order. Amounts, totals and every other field of the sheet stay as they
// are, so sorting a sorted grid changes nothing.
void SortItemsByDrawer(PrescriptionSheet& sheet);

} // namespace yz
