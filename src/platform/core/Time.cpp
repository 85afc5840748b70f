/*
 * Forwards each query to the running engine; Now narrows the engine's double to float, while
 * NowPrecise keeps full precision.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace Platform {

float Time::Now() { return static_cast<float>(Engine::Get().Time()); }
double Time::NowPrecise() { return Engine::Get().Time(); }
float Time::DeltaTime() { return Engine::Get().DeltaTime(); }
std::uint64_t Time::FrameCount() { return Engine::Get().FrameCount(); }

} // namespace Platform
