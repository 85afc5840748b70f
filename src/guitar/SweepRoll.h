#pragma once

namespace Quorvel::Guitar {

/// Spaces the strings that one report of a sweep crossed as the finger crossed them. Reports come some
/// milliseconds apart, so a quick sweep crosses several strings between two of them; struck together they
/// would sound as a block chord. The first string a report crossed sounds at once, each later one as
/// much later as the finger reached it, so the roll keeps its shape at most one report late.
class SweepRoll {
public:
    /// A pause longer than this between two reports is no part of the stroke: the finger rested, then
    /// moved within the last moments before the report.
    static constexpr double LongestStrokeSeconds = 0.1;

    /// A report at `time` of a finger last reported at `lastTime` (seconds on one clock), heard from
    /// `dspNow` on the audio clock.
    SweepRoll(double lastTime, double time, double dspNow);

    /// The audio-clock time of a crossing `fraction` (0 to 1) of the way from the last report to this
    /// one: 0, at once, for the first crossing asked for.
    double DspTimeAt(float fraction);

private:
    double span_;
    double dspNow_;
    float firstFraction_ = -1;
};

} // namespace Quorvel::Guitar
