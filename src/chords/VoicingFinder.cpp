/*
 * Lists playable fret positions for a chord on a given tuning and capo, best first. Find runs a
 * Search once per neck position; each run tries the combinations of muted, open and fretted
 * strings within a window of frets and keeps those that pass the rules on tones, reach, damping
 * and fingers. The kept shapes gather in one shared list, which Find filters by bass note, sorts
 * by rank and reduces to plain fret positions.
 */
#include "chords/VoicingFinder.h"

#include <algorithm>
#include <tuple>

namespace Quorvel::Guitar {

namespace {

constexpr int Strings = static_cast<int>(Chord::STRINGS_COUNT);
constexpr int Muted = Chord::INACTIVE_STRING;

// A kept shape with the values it is sorted by. The position is the base fret of the run that
// found it, which is the capo for shapes with no fretted string.
struct Ranked {
    Chord::Positions frets;
    bool rootInBass;
    int sounding;
    int position;
    int open;
    int fingers;

    // Compared from left to right, smaller first, so values where more is better are negated. With
    // equal bass, six sounding strings (-6) come before five (-5) whatever their position. The
    // frets themselves come last and give shapes with equal ranks a fixed order.
    auto Key() const { return std::make_tuple(!rootInBass, -sounding, position, -open, fingers, frets); }
};

// A muted string passes if it belongs to an unbroken muted run at either edge, or if a neighbour
// is fretted and that finger can damp it. With capo 0, a muted string between two open ones fails;
// between an open one and one at fret 2 it passes.
bool MutedStringsAreDamped(const Chord::Positions& frets, int capo)
{
    const auto fretted = [&](int s) { return s >= 0 && s < Strings && frets[s] > capo; };
    for (int s = 0; s < Strings; ++s) {
        if (frets[s] != Muted) {
            continue;
        }
        const bool belowAllMuted = std::all_of(frets.begin(), frets.begin() + s, [](int f) { return f == Muted; });
        const bool aboveAllMuted = std::all_of(frets.begin() + s, frets.end(), [](int f) { return f == Muted; });
        if (!belowAllMuted && !aboveAllMuted && !fretted(s - 1) && !fretted(s + 1)) {
            return false;
        }
    }
    return true;
}

// Walks the strings, giving each the choices the window allows, and keeps every complete choice that
// passes the rules.
class Search {
public:
    Search(const Tuning& tuning, int capo, int root, const ChordFormula& formula, std::vector<Ranked>& out)
        : tuning_(tuning),
          capo_(capo),
          root_(root),
          out_(out)
    {
        // The formula counts tones from the root. Both sets are turned into absolute pitch classes
        // once, so later tests need only note % 12.
        required_ = Rotate(formula.required);
        allowed_ = Rotate(formula.Allowed());
    }

    // Voicings whose lowest fretted fret is `base`, or with no fretted string when `base` is the capo.
    void Run(int base)
    {
        base_ = base;
        // Muting is a choice on each string. The open string and the frets of the window are added
        // only where they sound an allowed tone, so Keep need not look for foreign notes.
        for (int s = 0; s < Strings; ++s) {
            auto& options = options_[s];
            options.clear();
            options.push_back(Muted);
            if (Allows(tuning_.NoteAt(static_cast<std::size_t>(s), capo_))) {
                options.push_back(capo_);
            }
            if (base > capo_) {
                for (int fret = base; fret <= std::min(base + VoicingFinder::MaxSpan, VoicingFinder::MaxFret); ++fret) {
                    if (Allows(tuning_.NoteAt(static_cast<std::size_t>(s), fret))) {
                        options.push_back(fret);
                    }
                }
            }
        }
        Visit(0);
    }

private:
    std::uint16_t Rotate(std::uint16_t tones) const
    {
        std::uint16_t set = 0;
        for (int i = 0; i < 12; ++i) {
            if (tones & (1u << i)) {
                // With root 7, the tones 0, 4 and 7 become 7, 11 and 2.
                set = static_cast<std::uint16_t>(set | (1u << ((i + root_) % 12)));
            }
        }
        return set;
    }

    bool Allows(int note) const { return (allowed_ & (1u << (note % 12))) != 0; }

    // Depth first, one string per level. Each level overwrites its own entry before going deeper,
    // so nothing has to be undone on the way back.
    void Visit(int s)
    {
        if (s == Strings) {
            Keep();
            return;
        }
        for (const int fret : options_[s]) {
            frets_[s] = fret;
            Visit(s + 1);
        }
    }

    void Keep()
    {
        std::uint16_t sounded = 0;
        int lowest = 1000;
        int sounding = 0;
        int open = 0;
        // A shape must touch the base fret, or be in the run for the capo. Otherwise a shape whose
        // lowest fret is 3 could also turn up in the run for base 2 and be listed twice.
        bool reachesBase = base_ == capo_;
        int highest = capo_;
        for (int s = 0; s < Strings; ++s) {
            const int fret = frets_[s];
            if (fret == Muted) {
                continue;
            }
            const int note = tuning_.NoteAt(static_cast<std::size_t>(s), fret);
            sounded = static_cast<std::uint16_t>(sounded | (1u << (note % 12)));
            // The bass is the lowest pitch, not the first string, which also holds for tunings
            // whose strings do not rise in order.
            lowest = std::min(lowest, note);
            ++sounding;
            open += fret == capo_ ? 1 : 0;
            reachesBase = reachesBase || fret == base_;
            highest = std::max(highest, fret);
        }
        // With an open string sounding, the reach is measured from the capo instead of the base:
        // capo 2 and highest fret 7 count as 5.
        if (open > 0 && highest - capo_ > VoicingFinder::MaxSpan) {
            return;
        }
        // Each required tone must sound at least once; tones that are allowed but not required may
        // be absent.
        if (!reachesBase || (sounded & required_) != required_ || !MutedStringsAreDamped(frets_, capo_)) {
            return;
        }
        const int fingers = VoicingFinder::FingersNeeded(frets_, capo_);
        if (fingers > VoicingFinder::MaxFingers) {
            return;
        }
        out_.push_back({frets_, lowest % 12 == root_, sounding, base_, open, fingers});
    }

    const Tuning& tuning_;
    int capo_;
    int root_;
    std::uint16_t required_ = 0;
    std::uint16_t allowed_ = 0;
    int base_ = 0;
    std::array<std::vector<int>, Chord::STRINGS_COUNT> options_;
    Chord::Positions frets_{};
    std::vector<Ranked>& out_;
};

} // namespace

int VoicingFinder::FingersNeeded(const Chord::Positions& frets, int capo)
{
    // The index finger takes the lowest fretted string and, when that string is at the lowest fretted
    // fret, may lie on across the strings above it at that fret as far as every string between is
    // fretted there or higher; every other fretted string takes a finger of its own.
    int lowest = MaxFret + 1;
    int first = -1;
    for (int s = 0; s < Strings; ++s) {
        if (frets[s] > capo) {
            lowest = std::min(lowest, frets[s]);
            first = first < 0 ? s : first;
        }
    }
    if (first < 0) {
        return 0;
    }
    int fingers = 1;
    // With capo 0, frets 1 3 3 2 1 1 need four fingers, as the bar covers the last two strings. In
    // 2 0 2 the open string ends the bar, so the second 2 takes its own finger.
    bool barreHolds = frets[first] == lowest;
    for (int s = first + 1; s < Strings; ++s) {
        barreHolds = barreHolds && frets[s] >= lowest;
        if (frets[s] > capo && !(barreHolds && frets[s] == lowest)) {
            ++fingers;
        }
    }
    return fingers;
}

std::vector<Chord::Positions> VoicingFinder::Find(const Tuning& tuning, int capo, int rootPitchClass,
                                                  const ChordFormula& formula)
{
    std::vector<Ranked> found;
    if (capo < 0 || capo > MaxFret) {
        return {};
    }
    // Brings the root into 0 to 11, negative values included: -1 becomes 11.
    Search search(tuning, capo, ((rootPitchClass % 12) + 12) % 12, formula, found);
    const auto anyRootInBass = [&] {
        return std::any_of(found.begin(), found.end(), [](const Ranked& r) { return r.rootInBass; });
    };
    // The run at the capo finds the shapes that need no fretted string; the loop below starts one
    // fret higher.
    search.Run(capo);
    const int usualPositions = std::min(capo + HighestPositionAboveCapo, MaxFret);
    for (int base = capo + 1; base <= usualPositions; ++base) {
        search.Run(base);
    }
    // A chord the first positions cannot voice with its root lowest is looked for up the neck.
    for (int base = usualPositions + 1; base <= MaxFret && !anyRootInBass(); ++base) {
        search.Run(base);
    }
    // Shapes with another tone in the bass remain only when no shape has the root there, so such a
    // chord still gets voicings.
    if (anyRootInBass()) {
        std::erase_if(found, [](const Ranked& r) { return !r.rootInBass; });
    }
    std::sort(found.begin(), found.end(), [](const Ranked& a, const Ranked& b) { return a.Key() < b.Key(); });

    std::vector<Chord::Positions> voicings;
    voicings.reserve(found.size());
    for (const Ranked& r : found) {
        voicings.push_back(r.frets);
    }
    return voicings;
}

} // namespace Quorvel::Guitar
