#pragma once

#include "platform/core/Engine.h"

#include <string>

namespace Quorvel::Guitar {

/// The addresses the app may send the user to. Each is empty unless the build set it (the QUORVEL_*_URL
/// cache variables); whatever would lead to an empty one is not offered.
struct OutgoingLinks {
    /// The app's page in the store: the rating request and the credits' rate button.
    std::string store;
    /// The page that lists the maker's other apps.
    std::string moreApps;
    /// The maker's survey page.
    std::string survey;
    /// The maker's web page.
    std::string website;
    /// The maker's social-network page.
    std::string social;

    /// The addresses the build was configured with.
    static OutgoingLinks FromBuild();
    /// The links of the running engine: the build's until Set replaces them (tests do, without a rebuild).
    static const OutgoingLinks& Current();
    static void Set(OutgoingLinks links);

private:
    // One per engine run, so that each run starts from the build's addresses.
    struct Holder;
};

} // namespace Quorvel::Guitar
