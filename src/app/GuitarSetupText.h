#pragma once

#include "guitar/GuitarSetup.h"
#include "localization/LocalizedString.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"

#include <string>

namespace Platform {
class TextMesh;
class ReleaseGesture;
} // namespace Platform

namespace Quorvel::Guitar {

/// A tappable text of the settings panel showing "<title>: <value>" for the tuning, the capo, the hand or
/// the strings' order; a tap steps it (the next preset and then the player's own tuning, the next fret,
/// round again after the last; the other hand; the other order) and stores the guitar's setup. A string's
/// cell of the custom tuning is three texts: its open note, and the arrows either side that tune it a
/// semitone down or up, which makes the tuning the player's own. Every text follows the setup as it changes.
class GuitarSetupText : public Platform::Component {
public:
    enum class Field { Tuning, Capo, Hand, Strings, StringNote, StringDown, StringUp };

    Field field = Field::Tuning;
    /// The string a StringNote, StringDown or StringUp text is about, 0 the sixth (lowest).
    std::size_t stringIndex = 0;
    /// Without one, the text shows the value alone.
    Utils::Localization::LocalizedString title;

    /// The setup one step on from `values` in `field`: after the last preset comes the player's own
    /// tuning as last kept, and after it (or a tuning no preset has) the first preset. A string tuned
    /// past its range stays where it is.
    static GuitarSetup::Values Stepped(const GuitarSetup::Values& values, Field field, std::size_t stringIndex = 0);
    /// The value as the text shows it: the preset's name ("Custom" for the player's own or one no preset
    /// has), the capo's fret ("Off"), "Right" or "Left", "Off" or "On" for the strings flipped, a string's
    /// open note ("D2"), the arrows.
    static std::string ValueText(const GuitarSetup::Values& values, Field field, std::size_t stringIndex = 0);

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Released(Platform::Gesture& gesture);
    void SetupChanged(const GuitarSetup::Values& values);
    void WriteLabel();

    Platform::Ref<Platform::ReleaseGesture> releaseGesture;
    Platform::Ref<Platform::TextMesh> text;
    Platform::Connection releasedConnection_;
    Platform::Connection setupConnection_;
};

} // namespace Quorvel::Guitar
