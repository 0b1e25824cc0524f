// The end of the program: the search-key rebuilds at shut-down and ending the process.
#pragma once

#include <QList>

namespace yz {

enum class RebuildOutcome {
    Skipped, // the first row's key ends in "$", is missing, or the table is empty
    Rebuilt, // every row got a fresh key
    Failed,  // the table could not be read or written; it is left as it was
};

// Rebuilds every [商品].[查询] from the row's [名称] when the first row's key lacks the final "$".
// With `yieldBetweenRows` the event loop runs once after each row. One transaction.
RebuildOutcome RebuildCatalogueKeys(bool yieldBetweenRows = true);
// Gives the catalogue rows whose name holds a word of the word readings (重感灵片) the word's initials:
// [拼音] and [查询] where they still hold what the character-by-character initials built, so that a
// catalogue seeded or typed before the word reading finds the name by it; initials typed otherwise
// stay. One transaction.
RebuildOutcome RefreshWordReadingKeys();
// The same for [个人模板] with the template key. One transaction, no yielding.
RebuildOutcome RebuildTemplateKeys();

// Ends the process at once: no unload handling of the windows still loaded runs. In test mode the call is
// only recorded.
void EndProcess(int exitCode = 0);
// Test mode: the exit codes EndProcess was called with.
QList<int>& EndProcessCalls();

} // namespace yz
