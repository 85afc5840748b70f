#pragma once

#include "platform/core/Component.h"

namespace Quorvel::Utils::Localization {

/// A component that shows something localized and can fetch it again (after a language change).
class LocalizedResource : public Platform::Component {
public:
    virtual void ReloadResources() = 0;
};

} // namespace Quorvel::Utils::Localization
