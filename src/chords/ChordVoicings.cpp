/*
 * Turns a chord into fret positions for a given tuning and capo, taking the chord's own frets
 * where they apply and the voicing finder's results elsewhere. The overloads without a setup use
 * the current one and share a cache of variant lists keyed by chord id, which is emptied when the
 * setup changes. The chosen variant is an index into such a list.
 */
#include "chords/ChordVoicings.h"

#include "chords/ChordFormula.h"
#include "chords/ChordVariants.h"
#include "chords/VoicingFinder.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace Quorvel::Guitar {

ChordVoicings::ClassState& ChordVoicings::State() { return Platform::Engine::Get().GetService<ClassState>(); }

Chord::Positions ChordVoicings::PositionsFor(const Chord& chord, const Tuning& tuning, int capo)
{
    if (tuning == Tuning{} && capo == 0) {
        return chord.FretPositions();
    }
    const auto root = ChordFormula::PitchClassOf(chord.Keynote());
    const auto* formula = ChordFormula::Find(chord.Name());
    if (root && formula) {
        const auto voicings = VoicingFinder::Find(tuning, capo, *root, *formula);
        if (!voicings.empty()) {
            return voicings.front();
        }
    }
    Platform::Log::Error("No voicing of " + chord.FullName() + " for this tuning and capo: its own frets are played");
    return chord.FretPositions();
}

// The list returned has at least one entry, which PositionsFor relies on when it takes size() - 1.
std::vector<Chord::Positions> ChordVoicings::VariantsFor(const Chord& chord, const Tuning& tuning, int capo)
{
    const bool standard = tuning == Tuning{} && capo == 0;
    std::vector<Chord::Positions> variants;
    if (standard) {
        variants.push_back(chord.FretPositions());
    }
    const auto root = ChordFormula::PitchClassOf(chord.Keynote());
    const auto* formula = ChordFormula::Find(chord.Name());
    if (root && formula) {
        for (const auto& voicing : VoicingFinder::Find(tuning, capo, *root, *formula)) {
            // The finder may also come up with the chord's own frets, which already lead the list
            // in the standard setup. Testing standard first also keeps front() from being called
            // on an empty list.
            if (!standard || voicing != variants.front()) {
                variants.push_back(voicing);
            }
        }
    }
    if (variants.empty()) {
        Platform::Log::Error("No voicing of " + chord.FullName() +
                             " for this tuning and capo: its own frets are played");
        variants.push_back(chord.FretPositions());
    }
    return variants;
}

const std::vector<Chord::Positions>& ChordVoicings::VariantsFor(const Chord& chord)
{
    const auto& setup = GuitarSetup::Current();
    auto& state = State();
    // Cached lists hold for one setup only. Clearing them ends the life of references returned
    // earlier, so callers must not keep one across a setup change.
    if (state.voicedFor != setup) {
        state.voicedFor = setup;
        state.voiced.clear();
    }
    const std::string id = chord.Id();
    if (const auto found = state.voiced.find(id); found != state.voiced.end()) {
        return found->second;
    }
    return state.voiced
        .emplace(id,
                 VariantsFor(chord, GuitarSetup::TuningOf(setup), GuitarSetup::Get(setup, GuitarSetup::Value::Capo)))
        .first->second;
}

Chord::Positions ChordVoicings::PositionsFor(const Chord& chord)
{
    const int variant = ChordVariants::Of(chord.Id());
    // The library as it always was: no search at all.
    if (variant == 0 && GuitarSetup::Current() == GuitarSetup::Defaults()) {
        return chord.FretPositions();
    }
    const auto& variants = VariantsFor(chord);
    // A number past the list falls back to its last entry: variant 7 of 3 voicings reads index 2.
    return variants[std::min(static_cast<std::size_t>(variant), variants.size() - 1)];
}

std::string ChordVoicings::ShapeName(const Chord& chord, int capo)
{
    const auto root = ChordFormula::PitchClassOf(chord.Keynote());
    if (capo <= 0 || !root) {
        return {};
    }
    // The capo raises the sound by its fret number, so the shape's root lies that far below: root
    // 0 with capo 5 gives (0 - 5 + 12) % 12 = 7. Adding 12 keeps the remainder from going
    // negative, and capo % 12 lets a capo past the octave work.
    return std::string(ChordFormula::KeyNoteOf((*root - capo % 12 + 12) % 12)) + chord.Name() + " shape";
}

int ChordVoicings::FirstFretIndex(const Chord::Positions& positions)
{
    // Also the result when no string is played. Negative entries are skipped, so {-1, 3, 2, 0, 1,
    // 0} gives 0 and not -1.
    int lowest = 23;
    for (const int fret : positions) {
        if (fret >= 0) {
            lowest = std::min(lowest, fret);
        }
    }
    return lowest;
}

} // namespace Quorvel::Guitar
