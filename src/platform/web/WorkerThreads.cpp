/*
 * Reports unconditionally that worker threads are unavailable on the web platform.
 */
#include "platform/core/WorkerThreads.h"

namespace Platform {

bool WorkerThreads::Available() { return false; }

} // namespace Platform
