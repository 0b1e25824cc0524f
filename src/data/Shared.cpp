// Process-wide values fixed at start-up.
#include "data/Shared.h"

namespace yz {

SharedState& Shared() {
    static SharedState s;
    return s;
}

} // namespace yz
