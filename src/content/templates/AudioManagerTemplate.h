#pragma once

#include <memory>

namespace Platform {
class GameObject;
}

namespace Quorvel::Content {

/// The template "Audio/AudioManager/AudioManager": the audio manager with the app's mixer (Master with
/// Guitar (String0 to String5 under it), Effects and Metronome; the exposed volumes; the snapshot
/// DefaultString) and the sources it makes at start.
std::unique_ptr<Platform::GameObject> BuildAudioManagerTemplate();

} // namespace Quorvel::Content
