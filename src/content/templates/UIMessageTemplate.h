#pragma once

#include "platform/core/GameObject.h"

#include <memory>
#include <string_view>

namespace Quorvel::Content {

/// Resource path of the chord mode's on-screen message.
inline constexpr std::string_view UIMessageTemplatePath = "Chords/UIMessage";

/// The chord mode's on-screen message: one line of large text, drawn over everything.
std::unique_ptr<Platform::GameObject> BuildUIMessageTemplate();

} // namespace Quorvel::Content
