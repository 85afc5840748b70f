/*
 * Builds a root with the UIMessage component and a "Text" child with the text mesh. Only size and
 * sorting order are set here, so the wording has to come later.
 */
#include "content/templates/UIMessageTemplate.h"

#include "chords/UIMessage.h"
#include "platform/render/TextMesh.h"

namespace Quorvel::Content {

namespace {
// In front of the chord library screen.
constexpr int MessageOrder = 300;
} // namespace

std::unique_ptr<Platform::GameObject> BuildUIMessageTemplate()
{
    auto root = Platform::GameObject::Create("UIMessage");
    auto& text = root->CreateChild("Text").AddComponent<Platform::TextMesh>();
    text.fontSize = 0.6f;
    text.sortingOrder = MessageOrder;
    root->AddComponent<Guitar::UIMessage>();
    return root;
}

} // namespace Quorvel::Content
