#pragma once

#include <optional>
#include <span>

namespace TestSupport {

/// Fundamental frequency of a steady stretch of a tone between `lowest` and `highest` Hz, from the first
/// clear dip of its normalised difference function (or a far deeper one at twice or three times its lag),
/// refined over as many periods as fit in 20 ms.
/// None when the stretch is too short or shows no period.
std::optional<double> EstimateFrequency(std::span<const float> samples, double sampleRate, double lowest = 60.0,
                                        double highest = 1500.0);

/// Distance of `frequency` from `reference` in cents.
double CentsBetween(double frequency, double reference);

/// Equal-tempered frequency of a MIDI key with A4 (key 69) at 440 Hz.
double EqualTemperedFrequency(int key);

} // namespace TestSupport
