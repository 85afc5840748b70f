#pragma once

#include <cstdint>

namespace Quorvel::QuorvelGUI {

/// The names of the actions a scene-manager button can carry.
class GUIModel {
public:
    /// What the scene's GUI manager does when a button carrying the value is clicked.
    enum class GuiActions : std::int32_t {
        None = 0,
        BackAction = 1,
        ChangeUIMode = 2,
        ShowHideFretNumbers = 3,
        MoreApps = 4,
        Settings = 5,
        ChangePlayMode = 6,
        Folders = 7,
        Metronome = 8,
        ChordsLibrary = 9,
        AboutUs = 10,
        Survey = 11,
        DownMenuButton = 12,
        Record = 13,
    };
};

} // namespace Quorvel::QuorvelGUI
