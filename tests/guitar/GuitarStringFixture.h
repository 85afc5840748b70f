#pragma once

#include "audio/AudioManager.h"
#include "chords/ChordModeCamera.h"
#include "content/art/GuitarStringArt.h"
#include "content/templates/AudioManagerTemplate.h"
#include "content/templates/StringEffectTemplate.h"
#include "guitar/GuitarModel.h"
#include "guitar/GuitarString.h"
#include "guitar/StringEffect.h"
#include "platform/core/Scene.h"
#include "platform/io/Resources.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "support/EngineFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

/// Scenes of strings, dressed as the app dresses them, with the scene's GuitarModel carrying the string
/// effect and the audio manager's template registered. A scene that holds a ChordModeCamera is chord mode.
class GuitarStringFixture : public EngineFixture {
protected:
    using GuitarString = Quorvel::Guitar::GuitarString;
    using Vector3 = Platform::Vector3;
    using Ends = std::pair<Vector3, Vector3>;

    static constexpr float Dt = 1.0f / 60;
    // The solo-mode neck: 61.42 units centred on the origin.
    static constexpr float SoloStartX = -30.71f;
    static constexpr float SoloEndX = 30.71f;
    static constexpr float SoloY = 0.5f;

    GuitarStringFixture()
    {
        Platform::Resources::Get().SetRoots({QUORVEL_SOURCE_ASSETS, QUORVEL_GENERATED_ASSETS});
        engine->RegisterTemplate(std::string(Quorvel::Audio::AudioManager::PREFAB_PATH),
                                 Quorvel::Content::BuildAudioManagerTemplate);
        engine->RegisterTemplate(std::string(Quorvel::Content::StringEffectTemplatePath),
                                 Quorvel::Content::BuildStringEffectTemplate);
    }

    /// Loads a scene of strings (string i dressed as string `firstLook` + i) and runs past their set-up.
    std::vector<GuitarString*> Open(const std::string& sceneName, std::vector<Ends> ends, int firstLook = 3,
                                    bool chordMode = false)
    {
        auto* raw = engine.get();
        engine->RegisterScene(sceneName, [raw, ends, firstLook, chordMode](Platform::Scene& scene) {
            if (chordMode) {
                scene.CreateRoot("Camera").AddComponent<Quorvel::Guitar::ChordModeCamera>();
            }
            auto& model = scene.CreateRoot("Guitar").AddComponent<Quorvel::Guitar::GuitarModel>();
            model.stringEffect = raw->LoadTemplate(std::string(Quorvel::Content::StringEffectTemplatePath));
            auto& strings = scene.CreateRoot("Strings");
            for (std::size_t i = 0; i < ends.size(); ++i) {
                strings.AddChild(
                    Quorvel::Content::MakeGuitarString(firstLook + static_cast<int>(i), ends[i].first, ends[i].second));
            }
        });
        engine->LoadSceneImmediately(sceneName);
        // The first frame lasts no time; start from the second.
        Frames(2);
        auto found = engine->FindObjectsOfType<GuitarString>();
        for (auto* string : found) {
            rest.push_back(string->Points());
        }
        return found;
    }

    GuitarString& OpenSolo(Vector3 start = {SoloStartX, SoloY, 0}, Vector3 end = {SoloEndX, SoloY, 0})
    {
        return *Open("SoloModeScene", {{start, end}}).front();
    }

    GuitarString& OpenChord(Vector3 start = {0, 0, 0}, Vector3 end = {16, 0, 0})
    {
        return *Open("ChordModeScene", {{start, end}}, 3, true).front();
    }

    static Platform::LineRenderer& Line(const GuitarString& string)
    {
        return *string.GetGameObject().GetComponent<Platform::LineRenderer>();
    }
    static Vector3 Vertex(const GuitarString& string, int index) { return Line(string).GetPosition(index); }
    static Quorvel::Guitar::StringEffect& Effect(const GuitarString& string)
    {
        return *string.GetGameObject().GetComponentInChildren<Quorvel::Guitar::StringEffect>(true);
    }
    static Platform::ParticleEmitter& Emitter(const GuitarString& string)
    {
        return *Effect(string).GetGameObject().GetComponentInChildren<Platform::ParticleEmitter>(true);
    }
    float RestY(int index, std::size_t string = 0) const
    {
        return rest.at(string).at(static_cast<std::size_t>(index)).y;
    }

    /// Rest points of each opened string, in the order FindObjectsOfType gives them.
    std::vector<std::vector<Vector3>> rest;
};

} // namespace TestSupport
