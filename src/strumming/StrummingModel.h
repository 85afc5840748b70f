#pragma once

#include "strumming/Strumming.h"
#include "strumming/StrummingContainer.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace Quorvel::Guitar {

/// One timed step: delay in seconds after the previous step, note length in seconds (or the raw
/// length when it is 0 or less), string or fingering slot (-1 for the closing step).
using StrummingStep = std::array<double, 3>;
using StrummingPattern = std::vector<StrummingStep>;

/// The strumming patterns of the definitions file as timed steps for the current tempo.
/// Playback keeps references to the step lists, so the model neither copies nor moves.
class StrummingModel {
public:
    static constexpr std::size_t PATTERN_SLOTS = 6;
    static constexpr double TICKS_PER_BEAT = 960.0;

    /// Loads "Xml/Strumming/StrummingDefs" and computes the steps at tempo 100.
    StrummingModel();
    StrummingModel(const StrummingModel&) = delete;
    StrummingModel& operator=(const StrummingModel&) = delete;

    /// Reads the definitions file again and rebuilds every slot (slots without a pattern are emptied).
    void LoadStrummingFromXml();

    /// The step list of slot `index` (0 to 5); the same list object for the model's whole life.
    const StrummingPattern& GetStrummingPattern(int index) const;

    /// Sets the tempo and rewrites every step list in place. A tempo of 0 or less is refused.
    void UpdateTempo(int newTempo);

    /// Seconds from the pattern's start to measure m, beat b, tick t.
    static double CalculateStartTime(double m, double b, double t, double metrum, double tempo);
    /// Seconds that t4 ticks last.
    static double CalculateEndTime(double t4, double tempo);

    /// Beats per minute.
    double tempo = 100.0;

private:
    using StepWriter = std::function<void(std::size_t index, const StrummingStep& step)>;

    void CreateStrumming();
    void RefreshStrumming();
    /// Runs the step computation over one pattern, handing each step (events, then the closing step)
    /// to `write`.
    void ComputeSteps(const Strumming& pattern, const StepWriter& write);

    std::array<StrummingPattern, PATTERN_SLOTS> strummingPatterns;
    std::optional<StrummingContainer> strummingContainer;
    std::vector<Strumming> strummingSource;
    double tmpTime = 0.0;
    double tmp2Time = 0.0;
    double lastTime = 0.0;
    double last2Time = 0.0;
    StrummingPattern noPattern;
};

} // namespace Quorvel::Guitar
