#pragma once

#include "app/AppFixture.h"
#include "audio/AudioManager.h"
#include "audio/GuitarAudioManager.h"
#include "guitar/GuitarModel.h"
#include "guitar/GuitarString.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "solo/SoloModeCamera.h"
#include "support/CapturingAudioOutput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace TestSupport {

/// The app on a 1280 x 720 touch screen with the solo-mode scene open: touches go in at scene points
/// through the main camera, and the notes they play are read off the string sources.
class SoloModeFixture : public AppFixture {
protected:
    using GuitarAudioManager = Quorvel::Guitar::GuitarAudioManager;
    using GuitarModel = Quorvel::Guitar::GuitarModel;
    using GuitarString = Quorvel::Guitar::GuitarString;
    using SoloModeCamera = Quorvel::Guitar::SoloModeCamera;
    using SourceName = Quorvel::Audio::AudioSourceNames;
    using Vector2 = Platform::Vector2;
    using Phase = Platform::TouchPhase;

    /// A note that started on a string source.
    struct Note {
        int string = -1;
        std::string clip;
        float volume = 0;
        SourceName source = SourceName::String0;
        /// Where in the recording it started (0, or later for a slide note).
        double start = 0;
    };

    SoloModeFixture() { capture = &CapturingAudioOutput::Attach(); }

    /// Opens the solo mode and lets the opening glide of the camera end.
    void OpenSolo()
    {
        engine->LoadSceneImmediately(std::string(GameManager::SceneName(Scenes::SoloModeScene)));
        RunFor(2);
        log.Clear();
    }

    static GuitarModel& Model() { return *Platform::Engine::Get().FindObjectOfType<GuitarModel>(); }
    static SoloModeCamera& Camera() { return *Platform::Engine::Get().FindObjectOfType<SoloModeCamera>(); }
    static Platform::Camera& View() { return *Platform::Camera::Main(); }
    static float CameraX() { return View().GetGameObject().Position().x; }

    /// The strings in the order they stand under the touch area, top string first.
    static std::vector<GuitarString*> Strings()
    {
        std::vector<GuitarString*> found;
        auto* area = Platform::Engine::Get().FindObject("StringsTouch");
        for (auto* child : area->Children()) {
            if (auto* string = child->GetComponent<GuitarString>()) {
                found.push_back(string);
            }
        }
        return found;
    }
    /// String i's rest y at x, on its straight line between its ends.
    static float RestY(int string, float x)
    {
        const auto& s = *Strings().at(static_cast<std::size_t>(string));
        return s.startPosition.y +
            (s.endPosition.y - s.startPosition.y) * (x - s.startPosition.x) / (s.endPosition.x - s.startPosition.x);
    }
    /// String i's rest point at x.
    static Vector2 On(int string, float x) { return {x, RestY(string, x)}; }
    static float Centre(int fret) { return Model().FretCenterX(fret); }
    static float Wire(int k) { return Model().FretsScreenPositionsX().at(static_cast<std::size_t>(k - 1)); }

    /// A touch at a scene point, through the main camera as it stands.
    static void Touch(int id, Phase phase, Vector2 point)
    {
        Platform::Input::Get().InjectTouch(id, phase, View().WorldToScreenPoint({point.x, point.y, 0}));
    }
    /// As above, reported at `time` on the touch's own clock, as an event pump stamps it.
    static void Touch(int id, Phase phase, Vector2 point, double time)
    {
        Platform::Input::Get().InjectTouch(id, phase, View().WorldToScreenPoint({point.x, point.y, 0}), time);
    }
    static void Tap(int id, Vector2 point)
    {
        Touch(id, Phase::Began, point);
        Touch(id, Phase::Ended, point);
    }
    /// A tap whose hit lands on the point exactly: the view is centred on it, so the screen round trip
    /// loses nothing.
    static void TapExactly(int id, Vector2 point)
    {
        auto& placement = View().GetGameObject();
        auto position = placement.Position();
        placement.SetPosition({point.x, point.y, position.z});
        Tap(id, point);
        placement.SetPosition(position);
    }

    static Quorvel::Audio::AudioManager& Audio() { return *Quorvel::Audio::AudioManager::Instance(); }
    static Platform::AudioSource& Source(SourceName name) { return *Audio().GetAudioSource(name); }

    /// The notes that `action` starts, after a frame so that the sources already playing have moved on.
    std::vector<Note> NotesOf(const std::function<void()>& action)
    {
        Frames(1);
        struct Before {
            const Platform::AudioClip* clip = nullptr;
            double time = 0;
            bool playing = false;
        };
        std::array<Before, 24> before{};
        for (std::size_t i = 0; i < before.size(); ++i) {
            const auto& source = Source(GuitarAudioManager::stringAudioSources[i]);
            before[i] = {source.Clip().get(), source.Time(), source.IsPlaying()};
        }
        action();
        std::vector<Note> notes;
        for (std::size_t i = 0; i < before.size(); ++i) {
            const auto name = GuitarAudioManager::stringAudioSources[i];
            const auto& source = Source(name);
            const bool restarted =
                !before[i].playing || source.Clip().get() != before[i].clip || source.Time() < before[i].time;
            if (source.IsPlaying() && restarted) {
                notes.push_back({static_cast<int>(i % 6), source.Clip() ? source.Clip()->Name() : "", source.Volume(),
                                 name, source.Time()});
            }
        }
        return notes;
    }

    /// A note as the listener hears it: which string source, which recording, when it began.
    struct Onset {
        int string;
        std::string clip;
        double time;
        std::size_t source; // index into the string sources
    };

    static double Clock() { return Quorvel::Audio::AudioManager::DspTime(); }

    /// Runs frames for `seconds`, noting every note that began on a string source: its start on the
    /// audio clock is the clock less how far into its recording the source has played.
    void Listen(double seconds)
    {
        const auto frames = static_cast<int>(std::lround(seconds * engine->FixedFrameRate()));
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            for (std::size_t i = 0; i < lastPosition.size(); ++i) {
                const auto& source = Source(GuitarAudioManager::stringAudioSources[i]);
                const double position = source.Time();
                const auto* clip = source.Clip().get();
                // A scheduled note reads 0 until it has begun.
                const bool began = source.IsPlaying() && position > 0 &&
                    !(lastPosition[i] > 0 && position >= lastPosition[i] && clip == lastClip[i]);
                if (began) {
                    onsets.push_back({static_cast<int>(i % 6), clip->Name(), Clock() - position, i});
                }
                lastPosition[i] = source.IsPlaying() ? position : 0;
                lastClip[i] = clip;
            }
        }
        std::stable_sort(onsets.begin(), onsets.end(), [](const Onset& a, const Onset& b) {
            return a.time < b.time || (a.time == b.time && a.clip < b.clip);
        });
    }

    CapturingAudioOutput* capture = nullptr;
    std::vector<Onset> onsets;
    std::array<double, 24> lastPosition{};
    std::array<const Platform::AudioClip*, 24> lastClip{};
};

} // namespace TestSupport
