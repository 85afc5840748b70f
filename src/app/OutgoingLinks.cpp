/*
 * Serves the app's outgoing addresses from a per-engine holder, which starts with the build's
 * values until Set replaces them.
 */
#include "app/OutgoingLinks.h"

#include "app/BuildLinks.h"

namespace Quorvel::Guitar {

OutgoingLinks OutgoingLinks::FromBuild()
{
    // Filled by position: the order must match the struct's members.
    return {BuildLinks::Store, BuildLinks::MoreApps, BuildLinks::Survey, BuildLinks::Website, BuildLinks::Social};
}

struct OutgoingLinks::Holder : Platform::Service {
    OutgoingLinks links = FromBuild();
};

const OutgoingLinks& OutgoingLinks::Current() { return Platform::Engine::Get().GetService<Holder>().links; }

void OutgoingLinks::Set(OutgoingLinks links) { Platform::Engine::Get().GetService<Holder>().links = std::move(links); }

} // namespace Quorvel::Guitar
