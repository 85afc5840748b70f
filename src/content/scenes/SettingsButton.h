#pragma once

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// A button in the top left corner that shows or hides the settings panel through the scene's GUI
/// manager (its action is Settings). It stands alone until the play screens' drop-down menu takes it in.
void AddSettingsButton(Platform::Scene& scene);

} // namespace Quorvel::Content
