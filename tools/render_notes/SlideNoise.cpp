#include "SlideNoise.h"

#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace Quorvel::Tools {

namespace {

// Peak of the loudest slide: a finger's squeak sits well under the notes it joins, which are heard from a
// second into their ring.
constexpr float SLIDE_PEAK = 0.05f;

// std::mt19937's sequence is fixed by the standard, unlike the library distributions, so the clips come
// out identical on every machine.
class Random {
public:
    explicit Random(unsigned seed) : engine(seed) { }
    double Uniform(double low, double high)
    {
        return low + (high - low) * static_cast<double>(engine() >> 8) / static_cast<double>(1u << 24);
    }

private:
    std::mt19937 engine;
};

} // namespace

SlideNoise::SlideNoise(Speed speed, int variant)
    : seed(static_cast<unsigned>((speed == Speed::Fast ? 1000 : 2000) + variant))
{
    Random random(seed);
    const bool fast = speed == Speed::Fast;
    seconds = fast ? random.Uniform(0.16, 0.28) : random.Uniform(0.52, 0.88);
    peakWindingRate = fast ? random.Uniform(1500.0, 2600.0) : random.Uniform(380.0, 850.0);
    speedPeakSkew = random.Uniform(0.65, 1.4);
    ridgeSharpness = random.Uniform(2.0, 6.0);
    brightCentre = fast ? random.Uniform(2800.0, 4200.0) : random.Uniform(1900.0, 3100.0);
    brightQ = random.Uniform(0.7, 1.1);
    bodyCentre = random.Uniform(650.0, 1250.0);
    level = SLIDE_PEAK * static_cast<float>(random.Uniform(0.8, 1.0));
}

Clip SlideNoise::Render(int sampleRate) const
{
    Random random(seed * 7919u + 1u);
    const auto length = static_cast<std::size_t>(seconds * sampleRate);
    std::vector<float> out(length);

    // Two band-pass stages give the scrape a band of about an octave instead of a hiss.
    Biquad brightLow;
    Biquad brightHigh;
    Biquad body;
    Biquad rumbleCut;
    Biquad hissCut;
    body.SetBandPass(bodyCentre, 0.8, sampleRate);
    rumbleCut.SetHighPass(120.0, sampleRate);
    hissCut.SetLowPass(8000.0, sampleRate);

    double phase = 0.0;
    double wobble = 0.0; // the hand never moves quite evenly
    for (std::size_t i = 0; i < length; ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(length);
        const double handSpeed = std::sin(std::numbers::pi * std::pow(u, speedPeakSkew));
        if (i % 32 == 0) {
            // The scrape brightens as the hand speeds up.
            const double centre = brightCentre * (0.85 + 0.3 * handSpeed);
            brightLow.SetBandPass(centre, brightQ, sampleRate);
            brightHigh.SetBandPass(centre, brightQ, sampleRate);
        }
        wobble += 0.002 * (random.Uniform(-1.0, 1.0) - wobble);
        const double windingRate = peakWindingRate * (0.15 + 0.85 * handSpeed) * (1.0 + 2.5 * wobble);
        phase += 2.0 * std::numbers::pi * windingRate / sampleRate;
        const double ridge = std::pow(0.5 + 0.5 * std::cos(phase), ridgeSharpness);

        // Each winding the finger crosses is a gritty click; their rate is the pitch of the zip.
        const double noise = random.Uniform(-1.0, 1.0);
        const double scrape = brightHigh.Process(brightLow.Process(ridge * (0.55 * noise + 0.45)));
        const double rub = body.Process(noise) * 0.2 * (0.5 + 0.5 * ridge);
        const double loudness = std::pow(handSpeed, 0.7);
        out[i] = static_cast<float>(hissCut.Process(rumbleCut.Process(loudness * (scrape + rub))));
    }

    Clip clip(std::move(out), sampleRate);
    clip.FadeOut(0.01);
    clip.Scale(level / std::max(clip.Peak(), 1e-9f));
    return clip;
}

} // namespace Quorvel::Tools
