/*
 * Formats an entry as one line of text, with its type written by name.
 */
#include "localization/SerializedResource.h"

namespace Quorvel::Utils::Localization {

std::string SerializedResource::ToString() const
{
    return "(Resource type: " + std::string(ResourceTypeName(type)) + " ResourceID: " + resourceId.value_or("") +
        " ResourceValue:" + Value.value_or("") + ")";
}

} // namespace Quorvel::Utils::Localization
