/*
 * Finds strings and frets for notes by trying the strings in turn. FretOn turns a string and a
 * note into a fret or refuses it; Choose keeps the lowest fret for a single note, while
 * ChooseTogether searches the assignments of a whole group. Neither changes the chooser, so the
 * caller has to mark the strings it uses as busy.
 */
#include "instrument/FretChooser.h"

#include <algorithm>
#include <functional>

namespace Quorvel::Instrument {

std::optional<int> FretChooser::FretOn(int string, int note) const
{
    // The tuning lists the sixth string first.
    const int fret = note - tuning_.Notes()[static_cast<std::size_t>(StringsCount - 1 - string)];
    // In standard tuning note 64 is fret 0 on string 0, 5 on string 1 and 24, so refused, on
    // string 5. A capo at 2 refuses string 0 as well.
    if (fret < capo_ || fret > MaxFret) {
        return std::nullopt;
    }
    return fret;
}

std::vector<std::optional<Guitar::FretTouchResult>> FretChooser::ChooseTogether(std::span<const int> notes,
                                                                                const Busy& busy) const
{
    // Six strings and at most six notes that can sound: every assignment is few enough to try.
    struct Score {
        int placed = 0;
        int highest = 0;
        int sum = 0;
        bool Better(const Score& o) const
        {
            // For 64 and 65 in standard tuning, frets 5 and 1 beat 0 and 6: both place two notes,
            // and 5 is the lower highest fret.
            return placed != o.placed ? placed > o.placed : highest != o.highest ? highest < o.highest : sum < o.sum;
        }
    };
    std::vector<std::optional<Guitar::FretTouchResult>> current(notes.size()), best(notes.size());
    // Below any real score, so the first full assignment is taken even if it places nothing.
    Score bestScore{-1, 0, 0};
    Busy taken = busy;
    std::function<void(std::size_t, Score)> place = [&](std::size_t i, Score score) {
        if (i == notes.size()) {
            if (score.Better(bestScore)) {
                bestScore = score;
                best = current;
            }
            return;
        }
        for (int string = 0; string < StringsCount; ++string) {
            const auto fret = FretOn(string, notes[i]);
            if (!fret || taken[static_cast<std::size_t>(string)]) {
                continue;
            }
            taken[static_cast<std::size_t>(string)] = true;
            current[i] = Guitar::FretTouchResult{string, *fret};
            place(i + 1, {score.placed + 1, std::max(score.highest, *fret), score.sum + *fret});
            taken[static_cast<std::size_t>(string)] = false;
        }
        // The note is also tried unplaced, so that it can leave its string to another; clearing it
        // keeps the last string tried out of the result.
        current[i].reset();
        place(i + 1, score);
    };
    place(0, Score{});
    return best;
}

std::optional<Guitar::FretTouchResult> FretChooser::Choose(int note, const Busy& busy) const
{
    std::optional<Guitar::FretTouchResult> best;
    for (int string = 0; string < StringsCount; ++string) {
        const auto fret = FretOn(string, note);
        if (busy[static_cast<std::size_t>(string)] || !fret) {
            continue;
        }
        // Strictly lower, so on equal frets the lower-numbered string stays.
        if (!best || *fret < best->FretIndex) {
            best = Guitar::FretTouchResult{string, *fret};
        }
    }
    return best;
}

} // namespace Quorvel::Instrument
