/*
 * Keeps the voicing number chosen for each chord in one in-memory map and mirrors it to
 * PlayerPrefs as XML. Read and Write convert between text and map without touching that shared
 * state. Current fills the map from the store on first use, and both lookups and changes go
 * through it. A change updates the map, merges it into the stored text, saves, and only then tells
 * the listeners.
 */
#include "chords/ChordVariants.h"

#include "platform/core/Log.h"
#include "platform/io/PlayerPrefs.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>

namespace Quorvel::Guitar {

namespace {

constexpr const char* ChordElement = "Chord";
constexpr const char* IdAttribute = "id";

// Empty text is refused before parsing. After a false result the document may still hold another
// root or a partial tree, so Write resets it before building on it.
bool ParseVariantsRecord(std::string_view text, pugi::xml_document& document)
{
    return !text.empty() && document.load_buffer(text.data(), text.size()) &&
        document.child(std::string(ChordVariants::RootName).c_str());
}

} // namespace

ChordVariants::Chosen ChordVariants::Read(std::string_view text)
{
    Chosen chosen;
    if (text.empty()) {
        return chosen;
    }
    pugi::xml_document document;
    if (!ParseVariantsRecord(text, document)) {
        Platform::Log::Warning("ChordVariants not readable: every chord plays its first voicing");
        return chosen;
    }
    for (const auto element : document.child(std::string(RootName).c_str()).children(ChordElement)) {
        const std::string id = element.attribute(IdAttribute).value();
        const std::string value = element.text().get();
        int variant = -1;
        // from_chars stops at the first character that is no digit, so the end must be checked
        // too: "3x" yields 3 but is refused, as are "-1" and "1000".
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), variant);
        if (id.empty() || error != std::errc{} || end != value.data() + value.size() || variant < 0 ||
            variant > HighestVariant) {
            Platform::Log::Warning("ChordVariants entry not readable: \"" + id + "\" \"" + value + "\"; skipped");
            continue;
        }
        // Zero is what an absent chord means, so it takes no entry. If an id is repeated, its last
        // positive number wins.
        if (variant > 0) {
            chosen[id] = variant;
        }
    }
    return chosen;
}

std::string ChordVariants::Write(std::string_view storedText, const Chosen& chosen)
{
    pugi::xml_document document;
    if (!ParseVariantsRecord(storedText, document)) {
        document.reset();
        document.append_child(std::string(RootName).c_str());
    }
    auto root = document.child(std::string(RootName).c_str());
    // The map holds the complete set of choices, so the old elements go first; otherwise a cleared
    // choice would come back. The child is looked up afresh each time because removal invalidates
    // its handle.
    while (auto old = root.child(ChordElement)) {
        root.remove_child(old);
    }
    for (const auto& [id, variant] : chosen) {
        if (variant <= 0) {
            continue;
        }
        auto element = root.append_child(ChordElement);
        element.append_attribute(IdAttribute).set_value(id.c_str());
        element.text().set(variant);
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
    return out.str();
}

ChordVariants::ClassState& ChordVariants::State() { return Platform::Engine::Get().GetService<ClassState>(); }

const ChordVariants::Chosen& ChordVariants::Current()
{
    auto& state = State();
    // The flag is set before reading, so a text that cannot be read is warned about once and not
    // at every lookup.
    if (!state.loaded) {
        state.loaded = true;
        state.chosen = Read(Platform::PlayerPrefs::GetString(Key));
    }
    return state.chosen;
}

int ChordVariants::Of(const std::string& chordId)
{
    const auto& chosen = Current();
    const auto found = chosen.find(chordId);
    return found == chosen.end() ? 0 : found->second;
}

void ChordVariants::Choose(const std::string& chordId, int variant)
{
    // Loads the stored choices before the change. Without this, a first call here would write a
    // record holding this one chord and lose the others.
    Current();
    auto& state = State();
    if (variant > 0) {
        // Clamped to what Read accepts: 1500 is kept as 999, where storing it unclamped would get
        // the entry skipped at the next start.
        state.chosen[chordId] = std::min(variant, HighestVariant);
    } else {
        state.chosen.erase(chordId);
    }
    const std::string stored = Platform::PlayerPrefs::GetString(Key);
    Platform::PlayerPrefs::SetString(Key, Write(stored, state.chosen));
    Platform::PlayerPrefs::Save();
    // Raised last, so a listener that calls Of already gets the new variant.
    state.changed.Invoke(chordId);
}

Platform::Event<const std::string&>& ChordVariants::Changed() { return State().changed; }

} // namespace Quorvel::Guitar
