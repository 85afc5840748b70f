#pragma once

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// The chord mode's chord buttons at the left edge, the chord library screen they open (key notes,
/// chord names, Add, Delete, close) at the right, and the button that opens the library, at the top. The
/// library button stands alone until the play screens' drop-down menu takes it in.
void AddChordsPanel(Platform::Scene& scene);

} // namespace Quorvel::Content
