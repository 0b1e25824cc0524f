// The stock file attached to the main file's connection, for the writes that change both files in one
// transaction (dispensing, undoing, deleting a prescription, stock-in, deleting a purchase line).
#pragma once

#include <QString>

namespace yz {

// Attaches the stock file (the local one, or the host's in client mode) to the main connection, once,
// and again when its path changed. Never creates a missing file. On failure the text for the user.
bool AttachStockFile(QString* error = nullptr);

// Detaches the stock file from the main connection, so that a write of the main file alone (a save)
// neither waits for nor fails on a lock another workstation holds on the stock file.
void DetachStockFile();

// Why a write over the main and the stock file could not begin: the file another connection holds
// locked (the main file first), or `otherwise` when neither is.
QString WhyNotStarted(const QString& otherwise);

} // namespace yz
