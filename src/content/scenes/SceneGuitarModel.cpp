/*
 * Attaches a GuitarModel to the given object and fills in the parts the play scenes share. The
 * returned reference lets the caller place things by the model's geometry, and the component
 * itself belongs to the guitar object.
 */
#include "content/scenes/SceneGuitarModel.h"

#include "content/templates/FretNameInfoTemplate.h"
#include "content/templates/StringEffectTemplate.h"
#include "guitar/GuitarModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include <string>

namespace Quorvel::Content {

Guitar::GuitarModel& AddGuitarModel(Platform::GameObject& guitar)
{
    auto& engine = Platform::Engine::Get();
    auto& model = guitar.AddComponent<Guitar::GuitarModel>();
    model.stringEffect = engine.LoadTemplate(std::string(StringEffectTemplatePath));
    model.fretNameInfo = engine.LoadTemplate(std::string(FretNameInfoTemplatePath));
    model.guitarName = Utils::Localization::LocalizedString("Classical Guitar", "Guitar name");
    return model;
}

} // namespace Quorvel::Content
