/*
 * Builds a label from two children, a tag picture and a text, with the FretNameInfo component on
 * their root. No text is set here: the template fixes only the look and the placement.
 */
#include "content/templates/FretNameInfoTemplate.h"

#include "content/art/GuitarStringArt.h"
#include "content/art/ShellArt.h"
#include "guitar/FretNameInfo.h"
#include "platform/render/TextMesh.h"

namespace Quorvel::Content {

namespace {
constexpr std::string_view NoteLabelTagSprite = "Sprites/Guitar/NoteLabelTag";
constexpr Platform::Color LabelInk{0.29f, 0.16f, 0.07f, 1};
} // namespace

std::unique_ptr<Platform::GameObject> BuildFretNameInfoTemplate()
{
    auto root = Platform::GameObject::Create("FretNameInfo");
    auto& tag = root->CreateChild("Tag");
    AddSprite(tag, NoteLabelTagSprite, GuitarSortingOrder::NoteLabel);
    auto& label = root->CreateChild("Text");
    // The tag's shadow sits low; the letters sit on the tag's face.
    label.SetLocalPosition({0, 0.02f, 0});
    auto& text = label.AddComponent<Platform::TextMesh>();
    text.fontSize = 0.34f;
    text.color = LabelInk;
    // One step above the tag, so that the letters are drawn over it.
    text.sortingOrder = GuitarSortingOrder::NoteLabel + 1;
    root->AddComponent<Guitar::FretNameInfo>();
    return root;
}

} // namespace Quorvel::Content
