#pragma once

#include "platform/core/GameObject.h"

#include <memory>
#include <string_view>

namespace Quorvel::Content {

/// Resource path of the floating note-name label.
inline constexpr std::string_view FretNameInfoTemplatePath = "Guitar/FretNameInfo";

/// The note-name label: the name in dark letters on a small rounded cream tag, drawn above the strings.
std::unique_ptr<Platform::GameObject> BuildFretNameInfoTemplate();

} // namespace Quorvel::Content
