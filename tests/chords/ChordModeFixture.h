#pragma once

#include "chords/ChordModeStringsTouch.h"
#include "chords/ChordsManager.h"
#include "chords/ChordsModeController.h"
#include "guitar/FretTouchResult.h"
#include "solo/SoloModeFixture.h"

#include <string>
#include <vector>

namespace TestSupport {

/// The app with the chord-mode scene open (on the play scenes' touch and sound helpers): every play
/// event is recorded in order, and chords are made active from the library by identifier.
class ChordModeFixture : public SoloModeFixture {
protected:
    using ChordsManager = Quorvel::Guitar::ChordsManager;
    using ChordsModeController = Quorvel::Guitar::ChordsModeController;
    using FretTouchResult = Quorvel::Guitar::FretTouchResult;

    /// One raise of the play event.
    struct Play {
        Platform::Vector3 position;
        FretTouchResult result;
    };

    ChordModeFixture()
    {
        playsConnection = ChordsModeController::OnPlayString.Connect(
            [this](Platform::Vector3 position, const FretTouchResult& result) {
                plays.push_back({position, result});
            });
    }

    /// Opens the chord mode and runs past its set-up.
    void OpenChords()
    {
        engine->LoadSceneImmediately(std::string(GameManager::SceneName(Scenes::ChordModeScene)));
        Frames(2);
        log.Clear();
        plays.clear();
    }

    static ChordsModeController& Controller()
    {
        return *Platform::Engine::Get().FindObjectOfType<ChordsModeController>();
    }
    static ChordsManager& Chords() { return GameManager::Instance()->ChordsManager(); }

    /// Makes the library chord active, adding it to the user list first when it is not there.
    static void Activate(const std::string& keyNote, const std::string& name)
    {
        auto& chords = Chords();
        const std::string id = keyNote + ";" + name + ";1";
        const auto find = [&] {
            for (const auto* chord : chords.UserChords()) {
                if (chord->Id() == id) {
                    return chord;
                }
            }
            return static_cast<const Quorvel::Guitar::Chord*>(nullptr);
        };
        if (!find()) {
            chords.TryAddUserChord(keyNote, name);
        }
        chords.SetActiveChord(find());
    }

    /// The string numbers of the recorded plays, in order.
    std::vector<int> PlayedStrings() const
    {
        std::vector<int> strings;
        for (const auto& play : plays) {
            strings.push_back(play.result.StringIndex);
        }
        return strings;
    }

    std::vector<Play> plays;
    Platform::Connection playsConnection;
};

} // namespace TestSupport
