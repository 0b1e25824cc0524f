// The window side of the start-up: the default printer's name, the start-up steps, and their messages
// shown to the user.
#pragma once

#include "data/Startup.h"

namespace yz {

// Asks the printing system for the default printer, runs the start-up with it and shows each message
// of the result in a message box (through the message seam), in order, and installs the services: the
// pricing and the printing always, the archive when the start-up succeeded.
StartupResult StartProgram();

} // namespace yz
