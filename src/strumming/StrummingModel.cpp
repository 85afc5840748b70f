/*
 * Turns the parsed note events of the definitions file into lists of steps, each timed by its
 * delay after the one before. Loading fills strummingSource, and CreateStrumming then builds the
 * slots from it. A tempo change goes through RefreshStrumming, which recomputes the same steps and
 * overwrites them in place. Both run ComputeSteps with their own writer.
 */
#include "strumming/StrummingModel.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <string>

namespace Quorvel::Guitar {

namespace {

constexpr std::string_view StrummingDefinitionsPath = "Xml/Strumming/StrummingDefs";

// Positions in a parsed note event.
constexpr std::size_t MEASURE = 0;
constexpr std::size_t BEAT = 1;
constexpr std::size_t TICK = 2;
constexpr std::size_t LENGTH = 3;
constexpr std::size_t STRING = 5;

constexpr double CLOSING_STEP = -1.0;

} // namespace

StrummingModel::StrummingModel() { LoadStrummingFromXml(); }

void StrummingModel::LoadStrummingFromXml()
{
    strummingSource.clear();
    strummingContainer = StrummingContainer::LoadStrummingFromXml(StrummingDefinitionsPath);
    if (strummingContainer) {
        const auto& patterns = strummingContainer->strummingXmlDataArray;
        if (patterns.size() > PATTERN_SLOTS) {
            Platform::Log::Warning("Strumming definitions hold " + std::to_string(patterns.size()) +
                                   " patterns; only the first " + std::to_string(PATTERN_SLOTS) + " are used");
        }
        // Source i fills slot i, so this cap keeps the loops over strummingSource inside the slot
        // array.
        const std::size_t used = std::min(patterns.size(), PATTERN_SLOTS);
        for (std::size_t i = 0; i < used; ++i) {
            strummingSource.emplace_back(patterns[i]);
        }
    }
    strummingContainer.reset();
    // Runs after a failed load too; with no sources it leaves each slot empty.
    CreateStrumming();
}

const StrummingPattern& StrummingModel::GetStrummingPattern(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= strummingPatterns.size()) {
        Platform::Log::Error("Strumming pattern slot out of range: " + std::to_string(index));
        return noPattern;
    }
    return strummingPatterns[static_cast<std::size_t>(index)];
}

void StrummingModel::UpdateTempo(int newTempo)
{
    // A zero tempo (what a reset Tempo setting reads as for a moment) would make every delay infinite.
    if (newTempo <= 0) {
        Platform::Log::Error("Strumming tempo must be above 0, not " + std::to_string(newTempo));
        return;
    }
    tempo = newTempo;
    RefreshStrumming();
}

double StrummingModel::CalculateStartTime(double m, double b, double t, double metrum, double tempo)
{
    // A beat lasts 960 / (16 * tempo) = 60 / tempo seconds. Measures and beats count from 1: at
    // tempo 100 and metrum 4, measure 2, beat 3, tick 480 is (1920 + 3840 + 480) / 1600 = 3.9 s.
    return (1.0 / (tempo * 16.0)) * (((b - 1.0) * TICKS_PER_BEAT + (m - 1.0) * metrum * TICKS_PER_BEAT) + t);
}

double StrummingModel::CalculateEndTime(double t4, double tempo) { return (1.0 / (tempo * 16.0)) * t4; }

void StrummingModel::CreateStrumming()
{
    for (StrummingPattern& slot : strummingPatterns) {
        slot.clear();
    }
    for (std::size_t i = 0; i < strummingSource.size(); ++i) {
        StrummingPattern& slot = strummingPatterns[i];
        ComputeSteps(strummingSource[i], [&slot](std::size_t, const StrummingStep& step) { slot.push_back(step); });
    }
}

void StrummingModel::RefreshStrumming()
{
    for (std::size_t i = 0; i < strummingSource.size(); ++i) {
        StrummingPattern& slot = strummingPatterns[i];
        // The index is in range because the step count, one per event plus the closing step, does
        // not depend on the tempo. Overwriting keeps a playing pattern's reference and position
        // valid.
        ComputeSteps(strummingSource[i], [&slot](std::size_t index, const StrummingStep& step) { slot[index] = step; });
    }
}

void StrummingModel::ComputeSteps(const Strumming& pattern, const StepWriter& write)
{
    const double metrum = pattern.Metrum();
    // These members outlive the call; without the reset, the first delay would be measured from
    // the previous pattern's last event.
    lastTime = 0.0;
    last2Time = 0.0;
    const std::vector<StrummingEvent>& events = pattern.StringTiming();
    for (std::size_t j = 0; j < events.size(); ++j) {
        const StrummingEvent& event = events[j];
        tmpTime = CalculateStartTime(event[MEASURE], event[BEAT], event[TICK], metrum, tempo);
        tmp2Time = event[LENGTH] > 0.0 ? CalculateEndTime(event[LENGTH], tempo) : event[LENGTH];
        write(j, {tmpTime - lastTime, tmp2Time, event[STRING]});
        lastTime = tmpTime;
        last2Time = tmp2Time;
    }
    // The pattern ends where measure 3 would begin.
    const double end = CalculateStartTime(3.0, 1.0, 0.0, metrum, tempo);
    // With metrum 4 at tempo 100 the end lies at 4.8 s, so a last event at 4.2 s gives a closing
    // delay of 0.6 s.
    write(events.size(), {end - lastTime, end - last2Time, CLOSING_STEP});
}

} // namespace Quorvel::Guitar
