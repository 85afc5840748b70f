#include "platform/core/WorkerThreads.h"

namespace Platform {

// The browser build links its own answer (platform/web) instead of this one.
bool WorkerThreads::Available() { return true; }

} // namespace Platform
