#pragma once

namespace Platform {
class GameObject;
}

namespace Quorvel::Guitar {
class GuitarModel;
}

namespace Quorvel::Content {

/// How many strings either mode's scene lays out.
inline constexpr int StringsCount = 6;

/// Gives a play scene's guitar object its fretboard geometry with the templates both play scenes use
/// (the string effect, the note label) and the guitar's display name.
Guitar::GuitarModel& AddGuitarModel(Platform::GameObject& guitar);

} // namespace Quorvel::Content
