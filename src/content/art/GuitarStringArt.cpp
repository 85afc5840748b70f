/*
 * Builds one guitar string as a detached object that the caller owns. The index picks the width
 * and the look, either plain nylon colours or the wound stripe texture. The line renderer gets
 * these, while the GuitarString component gets the two end points and the matching stripes flag.
 */
#include "content/art/GuitarStringArt.h"

#include "content/art/ShellArt.h"
#include "guitar/GuitarString.h"
#include "platform/render/LineRenderer.h"

#include <algorithm>
#include <array>
#include <string>

namespace Quorvel::Content {

namespace {

// Width in scene units, top (thinnest) string first.
constexpr std::array<float, 6> StringWidths{0.06f, 0.07f, 0.085f, 0.1f, 0.115f, 0.13f};
constexpr int FirstWoundString = 3;
constexpr Platform::Color Nylon{0.96f, 0.94f, 0.87f, 1};
constexpr Platform::Color NylonShade{0.85f, 0.82f, 0.74f, 1};

} // namespace

std::unique_ptr<Platform::GameObject> MakeGuitarString(int stringIndex, Platform::Vector3 start, Platform::Vector3 end,
                                                       float widthScale)
{
    // Only the look is clamped: index 7 gets the width and stripes of string 5, yet its object is
    // named String7.
    const int index = std::clamp(stringIndex, 0, static_cast<int>(StringWidths.size()) - 1);
    auto object = Platform::GameObject::Create("String" + std::to_string(stringIndex));
    auto& line = object->AddComponent<Platform::LineRenderer>();
    line.SetWidth(StringWidths[static_cast<std::size_t>(index)] * widthScale);
    line.sortingOrder = GuitarSortingOrder::String;
    const bool wound = index >= FirstWoundString;
    if (wound) {
        // Without the texture the line keeps its default material, and hasStripes is still set
        // below.
        if (auto sprite = LoadSprite(WoundStringStripesSprite)) {
            line.material.mainTexture = sprite->GetTexture();
        }
    } else {
        // A faint fall-off towards the body, as the light catches the string near the nut.
        line.startColor = Nylon;
        line.endColor = NylonShade;
    }
    auto& string = object->AddComponent<Guitar::GuitarString>();
    string.startPosition = start;
    string.endPosition = end;
    string.hasStripes = wound;
    return object;
}

} // namespace Quorvel::Content
