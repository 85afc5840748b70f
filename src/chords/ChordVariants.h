#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Event.h"

#include <map>
#include <string>
#include <string_view>

namespace Quorvel::Guitar {

/// Which of its voicings each chord plays, by chord id ("C;m;1"): 0, the first, for a chord not named.
/// Kept in the store under its own key ("ChordVariants"), apart from the chord list, whose reader drops
/// what it does not know. XML, a "Chord" element a chosen variant; older builds never read it.
class ChordVariants {
public:
    static constexpr std::string_view Key = "ChordVariants";
    static constexpr std::string_view RootName = "ChordVariants";
    /// More than any chord's voicings: a number past its list plays its last voicing.
    static constexpr int HighestVariant = 999;

    using Chosen = std::map<std::string, int>;

    /// The choices a stored text holds; an unreadable entry is skipped and a text that is no such record
    /// gives none, each with a warning.
    static Chosen Read(std::string_view text);
    /// The stored text with the choices; elements it does not know (a newer version's) are kept.
    static std::string Write(std::string_view storedText, const Chosen& chosen);

    /// The variant chosen for the chord in use now, 0 for none.
    static int Of(const std::string& chordId);
    /// Chooses the chord's variant, stores the choices, starts the store's save and tells the listeners.
    static void Choose(const std::string& chordId, int variant);
    /// Raised by Choose with the chord's id.
    static Platform::Event<const std::string&>& Changed();

private:
    struct ClassState : Platform::Service {
        bool loaded = false;
        Chosen chosen;
        Platform::Event<const std::string&> changed;
    };
    static ClassState& State();
    static const Chosen& Current();
};

} // namespace Quorvel::Guitar
