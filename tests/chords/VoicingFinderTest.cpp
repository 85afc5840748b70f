#include "chords/VoicingFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace VoicingFinderTest {
namespace {

using Quorvel::Guitar::Chord;
using Quorvel::Guitar::ChordFormula;
using Quorvel::Guitar::Tuning;
using Quorvel::Guitar::VoicingFinder;

// "x32010" or, where a fret has two digits, "8 10 10 9 8 8".
Chord::Positions Frets(const std::string& text)
{
    Chord::Positions frets{};
    std::vector<std::string> tokens;
    if (text.find(' ') == std::string::npos) {
        for (const char c : text) {
            tokens.emplace_back(1, c);
        }
    } else {
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            tokens.push_back(word);
        }
    }
    EXPECT_EQ(tokens.size(), Chord::STRINGS_COUNT) << text;
    for (std::size_t i = 0; i < std::min(tokens.size(), frets.size()); ++i) {
        frets[i] = tokens[i] == "x" ? Chord::INACTIVE_STRING : std::stoi(tokens[i]);
    }
    return frets;
}

std::string Text(const Chord::Positions& frets)
{
    std::string text;
    for (const int fret : frets) {
        text += (text.empty() ? "" : " ") + (fret < 0 ? std::string("x") : std::to_string(fret));
    }
    return text;
}

std::vector<Chord::Positions> Voicings(const std::string& keyNote, const std::string& name, int capo = 0,
                                       const Tuning& tuning = Tuning())
{
    const ChordFormula* formula = ChordFormula::Find(name);
    EXPECT_NE(formula, nullptr) << name;
    return formula ? VoicingFinder::Find(tuning, capo, *ChordFormula::PitchClassOf(keyNote), *formula)
                   : std::vector<Chord::Positions>{};
}

// The rules, written out apart from the finder so that a fault in its search shows here.
std::string BrokenRule(const Tuning& tuning, int capo, int root, const ChordFormula& formula,
                       const Chord::Positions& frets)
{
    std::set<int> sounded;
    int lowestFretted = 100;
    int highestFretted = -1;
    std::vector<int> frettedStrings;
    for (std::size_t s = 0; s < frets.size(); ++s) {
        const int fret = frets[s];
        if (fret == Chord::INACTIVE_STRING) {
            continue;
        }
        if (fret < capo || fret > VoicingFinder::MaxFret) {
            return "a fret below the capo or off the neck";
        }
        const int note = tuning.Notes()[s] + fret;
        sounded.insert(((note - root) % 12 + 12) % 12);
        if (fret > capo) {
            lowestFretted = std::min(lowestFretted, fret);
            highestFretted = std::max(highestFretted, fret);
            frettedStrings.push_back(static_cast<int>(s));
        }
    }
    for (const int interval : sounded) {
        if (!(formula.Allowed() & (1u << interval))) {
            return "a note outside the chord";
        }
    }
    for (int interval = 0; interval < 12; ++interval) {
        if ((formula.required & (1u << interval)) && !sounded.count(interval)) {
            return "a required note missing";
        }
    }
    if (highestFretted >= 0 && highestFretted - lowestFretted > VoicingFinder::MaxSpan) {
        return "a stretch over three frets";
    }
    const bool anyOpen = std::any_of(frets.begin(), frets.end(), [&](int fret) { return fret == capo; });
    if (anyOpen && highestFretted - capo > VoicingFinder::MaxSpan) {
        return "an open string beside a hand more than three frets up";
    }
    // Fingers: the index finger lies from the lowest fretted string across every string fretted at or
    // above its fret, up to the first one that is not; it frets those at its own fret.
    int fingers = 0;
    bool indexLies = !frettedStrings.empty() && frets[frettedStrings.front()] == lowestFretted;
    for (std::size_t s = frettedStrings.empty() ? 6 : static_cast<std::size_t>(frettedStrings.front()); s < 6; ++s) {
        const bool fretted = frets[s] > capo;
        if (s != static_cast<std::size_t>(frettedStrings.front())) {
            indexLies = indexLies && fretted && frets[s] >= lowestFretted;
        }
        if (fretted &&
            !(indexLies && frets[s] == lowestFretted && s != static_cast<std::size_t>(frettedStrings.front()))) {
            ++fingers;
        }
    }
    if (fingers > VoicingFinder::MaxFingers) {
        return "more than four fingers";
    }
    const auto frettedAt = [&](int s) { return s >= 0 && s < 6 && frets[s] > capo; };
    for (int s = 0; s < 6; ++s) {
        if (frets[s] != Chord::INACTIVE_STRING) {
            continue;
        }
        bool edge = true;
        for (int b = 0; b < s; ++b) {
            edge = edge && frets[b] == Chord::INACTIVE_STRING;
        }
        bool topEdge = true;
        for (int b = s + 1; b < 6; ++b) {
            topEdge = topEdge && frets[b] == Chord::INACTIVE_STRING;
        }
        if (!edge && !topEdge && !frettedAt(s - 1) && !frettedAt(s + 1)) {
            return "a muted string that no finger damps";
        }
    }
    return {};
}

TEST(VoicingFinder, FindsTheShapesOfAChordChartAmongAChordsFirstThree)
{
    const struct {
        const char* keyNote;
        const char* name;
        const char* shape;
    } cases[] = {
        {"C", "", "x32010"},  {"G", "", "320003"},  {"D", "", "xx0232"},  {"F", "", "133211"},
        {"B", "m", "x24432"}, {"E", "7", "020100"}, {"A", "", "x02220"},  {"A", "m", "x02210"},
        {"E", "", "022100"},  {"E", "m", "022000"}, {"D", "m", "xx0231"}, {"A", "7", "x02020"},
        {"D", "7", "xx0212"}, {"G", "7", "320001"}, {"C", "7", "x32310"}, {"B", "7", "x21202"},
    };
    for (const auto& c : cases) {
        const auto voicings = Voicings(c.keyNote, c.name);
        std::string firstThree;
        for (std::size_t i = 0; i < std::min<std::size_t>(3, voicings.size()); ++i) {
            firstThree += " [" + Text(voicings[i]) + "]";
        }
        const auto top = voicings.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(3, voicings.size()));
        EXPECT_NE(std::find(voicings.begin(), top, Frets(c.shape)), top)
            << c.keyNote << c.name << " " << c.shape << " is not among" << firstThree;
    }
}

TEST(VoicingFinder, RanksMoreStringsThenLowerPositionThenOpenStringsThenFewerFingers)
{
    // G: six strings at the second fret with three open strings before the same with two.
    const auto g = Voicings("G", "");
    ASSERT_GE(g.size(), 2u);
    EXPECT_EQ(g[0], Frets("320003"));
    EXPECT_EQ(g[1], Frets("320033"));
    // C: no six-string C has its root lowest this low on the neck, so the five-string open shape leads.
    EXPECT_EQ(Voicings("C", "")[0], Frets("x32010"));
}

TEST(VoicingFinder, VoicesAChordAboveTheCapoAsTheShapeUnderIt)
{
    // With the capo at 5, C major leads with the open G shape moved up: C3 E3 G3 C4 E4 C5.
    const auto c = Voicings("C", "", 5);
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c[0], Frets("8 7 5 5 5 8"));
    for (const auto& voicing : c) {
        for (const int fret : voicing) {
            EXPECT_TRUE(fret == Chord::INACTIVE_STRING || fret >= 5) << Text(voicing);
        }
    }
}

TEST(VoicingFinder, FollowsTheTuning)
{
    // Open G sounds G major on the open strings, less the low D that would put the fifth in the bass;
    // Drop D gives D its root on the open sixth string.
    EXPECT_EQ(Voicings("G", "", 0, *Tuning::FromPreset("Open G"))[0], Frets("x00000"));
    EXPECT_EQ(Voicings("D", "", 0, *Tuning::FromPreset("Drop D"))[0], Frets("000232"));
}

TEST(VoicingFinder, EveryVoicingOfEveryChordInEveryTuningAndCapoKeepsTheRules)
{
    std::size_t voicingsChecked = 0;
    std::vector<std::string> silent;
    for (const Tuning::Preset& preset : Tuning::Presets()) {
        const Tuning tuning = *Tuning::FromPreset(preset.name);
        for (int capo = 0; capo <= 12; ++capo) {
            for (const ChordFormula& formula : ChordFormula::All()) {
                for (int root = 0; root < 12; ++root) {
                    const auto voicings = VoicingFinder::Find(tuning, capo, root, formula);
                    const std::string label = std::string(preset.name) + " capo " + std::to_string(capo) + " " +
                        std::string(ChordFormula::KeyNoteOf(root)) + std::string(formula.name);
                    if (voicings.empty()) {
                        silent.push_back(label);
                    }
                    for (const auto& voicing : voicings) {
                        const std::string broken = BrokenRule(tuning, capo, root, formula, voicing);
                        ASSERT_EQ(broken, "") << label << " [" << Text(voicing) << "]";
                    }
                    voicingsChecked += voicings.size();
                }
            }
        }
    }
    EXPECT_GT(voicingsChecked, 0u);
    EXPECT_TRUE(silent.empty()) << silent.size() << " chords have no voicing, the first " << silent.front();
}

TEST(VoicingFinder, PutsTheRootLowestWheneverAVoicingCan)
{
    // Every chord of the library in standard tuning has its root in the bass.
    for (const ChordFormula& formula : ChordFormula::All()) {
        for (int root = 0; root < 12; ++root) {
            for (const auto& voicing : VoicingFinder::Find(Tuning(), 0, root, formula)) {
                int lowest = 1000;
                for (std::size_t s = 0; s < voicing.size(); ++s) {
                    if (voicing[s] >= 0) {
                        lowest = std::min(lowest, Tuning().NoteAt(s, voicing[s]));
                    }
                }
                EXPECT_EQ(lowest % 12, root)
                    << ChordFormula::KeyNoteOf(root) << formula.name << " [" << Text(voicing) << "]";
            }
        }
    }
}

TEST(VoicingFinder, CountsABarreAsOneFinger)
{
    const struct {
        const char* frets;
        int fingers;
    } cases[] = {
        {"133211", 4}, // the barre at 1 lies under the 3s and the 2
        {"x02220", 1}, // three strings at one fret
        {"x24432", 4}, // the barre at 2 lies under 4 4 3
        {"x54232", 5}, // the 2s lie above higher frets on the bass side: no barre there
        {"x21202", 4}, // the lowest fret is not the index finger's own string's
        {"xx0232", 2}, // the barre at 2 lies under the 3
        {"x02020", 2}, // an open string breaks the barre at 2
        {"x32010", 3}, {"000000", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VoicingFinder::FingersNeeded(Frets(c.frets), 0), c.fingers) << c.frets;
    }
}

TEST(ChordFormula, NamesTheLibrarysSixteenAndThirteenMore)
{
    const std::vector<std::string> names = {
        "",     "m", "7",   "m7", "maj7", "6",  "m6",  "9",  "add9", "sus2", "sus4",  "7sus4", "dim", "dim7", "aug",
        "m7b5", "5", "6/9", "m9", "maj9", "11", "m11", "13", "7b9",  "7#9",  "9sus4", "mmaj7", "7#5", "7b5"};
    std::vector<std::string> table;
    for (const ChordFormula& formula : ChordFormula::All()) {
        table.emplace_back(formula.name);
        EXPECT_EQ(formula.required & formula.optional, 0) << formula.name;
        EXPECT_TRUE(formula.required & 1u) << formula.name << " needs its root";
    }
    EXPECT_EQ(table, names);
    EXPECT_EQ(ChordFormula::PitchClassOf("F#"), 6);
    EXPECT_EQ(ChordFormula::PitchClassOf("Gb"), std::nullopt);
}

} // namespace
} // namespace VoicingFinderTest
