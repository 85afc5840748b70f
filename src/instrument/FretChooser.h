#pragma once

#include "guitar/FretTouchResult.h"
#include "guitar/Tuning.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace Quorvel::Instrument {

/// Where a guitarist plays a note: on the free string that reaches it lowest on the neck, in the
/// given tuning; notes struck together spread over strings so that as many sound as can. Strings by the app's numbering (0 the first, highest string).
class FretChooser {
public:
    static constexpr int StringsCount = 6;
    /// The highest fret a note is taken to.
    static constexpr int MaxFret = 19;
    using Busy = std::array<bool, StringsCount>;

    /// With a capo, no fret below it is taken (a string open at the capo is its fret).
    explicit FretChooser(Guitar::Tuning tuning = {}, int capo = 0) : tuning_(tuning), capo_(capo) { }

    /// The string and fret for MIDI note `note` among the strings not `busy`; nothing when no free
    /// string reaches it.
    std::optional<Guitar::FretTouchResult> Choose(int note, const Busy& busy) const;

    /// Places notes struck together, each on a string of its own among those not `busy`: as many as can
    /// be placed, then the lowest on the neck (the highest fret used, then the frets' sum). In the
    /// notes' order; a note that finds no string has nothing.
    std::vector<std::optional<Guitar::FretTouchResult>> ChooseTogether(std::span<const int> notes,
                                                                       const Busy& busy) const;

private:
    /// The fret of `note` on `string`, or nothing past the neck's ends.
    std::optional<int> FretOn(int string, int note) const;

    Guitar::Tuning tuning_;
    int capo_ = 0;
};

} // namespace Quorvel::Instrument
