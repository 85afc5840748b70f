#pragma once

#include "platform/core/Connection.h"
#include "platform/render/Sprite.h"
#include "ui/UIButtonSceneManagerClick.h"

#include <memory>

namespace Quorvel::QuorvelGUI {

/// The toolbar's record button: starts and ends a take through the scene's GUI manager, and shows the
/// record icon, or the stop icon while a take runs, whoever started it.
class RecordButton : public UIButtonSceneManagerClick {
public:
    std::shared_ptr<Platform::Sprite> recordSprite;
    std::shared_ptr<Platform::Sprite> stopSprite;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState(bool recording);

    Platform::Connection recordingConnection_;
};

} // namespace Quorvel::QuorvelGUI
