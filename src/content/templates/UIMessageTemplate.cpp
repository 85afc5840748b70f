/*
 * Builds the object behind an on-screen message: a root with the UIMessage component, and under it
 * a plain coloured plate and a text. The text is left empty here; the plate sorts one step below
 * it, so the words stay readable on top.
 */
#include "content/templates/UIMessageTemplate.h"

#include "chords/UIMessage.h"
#include "content/art/ShellPalette.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"

#include <cstdint>
#include <vector>

namespace Quorvel::Content {

namespace {
// In front of the chord library screen.
constexpr int MessageOrder = 300;
} // namespace

std::unique_ptr<Platform::GameObject> BuildUIMessageTemplate()
{
    auto root = Platform::GameObject::Create("UIMessage");
    // One unit square of dark wood, which the message stretches behind its text.
    const auto wood = ShellPalette::DarkWood;
    // Turns a 0 to 1 colour channel into a byte; adding 0.5 before the cut rounds to nearest, so
    // 0.5 gives 128, not 127.
    const auto byte = [](float channel) { return static_cast<std::uint8_t>(channel * 255 + 0.5f); };
    const std::vector<std::uint8_t> pixel{byte(wood.r), byte(wood.g), byte(wood.b), 255};
    auto& plate = root->CreateChild(std::string(Guitar::UIMessage::PlateName)).AddComponent<Platform::SpriteRenderer>();
    plate.sprite = Platform::Sprite::Create(Platform::Texture::FromPixels(1, 1, pixel, "UIMessagePlate"), 1);
    plate.sortingOrder = MessageOrder - 1;
    auto& text = root->CreateChild("Text").AddComponent<Platform::TextMesh>();
    text.fontSize = 0.6f;
    text.sortingOrder = MessageOrder;
    root->AddComponent<Guitar::UIMessage>();
    return root;
}

} // namespace Quorvel::Content
