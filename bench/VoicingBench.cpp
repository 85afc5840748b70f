#include "chords/VoicingFinder.h"

#include <benchmark/benchmark.h>

using Quorvel::Guitar::ChordFormula;
using Quorvel::Guitar::Tuning;
using Quorvel::Guitar::VoicingFinder;

namespace {

// Every chord of the library (twelve keys by every chord name) voiced for one tuning and capo: the work
// a change of tuning or capo asks for. Argument: the capo.
void VoiceTheWholeLibrary(benchmark::State& state)
{
    const Tuning tuning = *Tuning::FromPreset("DADGAD");
    const int capo = static_cast<int>(state.range(0));
    std::size_t voicings = 0;
    for (auto _ : state) {
        voicings = 0;
        for (const ChordFormula& formula : ChordFormula::All()) {
            for (int root = 0; root < 12; ++root) {
                voicings += VoicingFinder::Find(tuning, capo, root, formula).size();
            }
        }
        benchmark::DoNotOptimize(voicings);
    }
    state.counters["voicings"] = static_cast<double>(voicings);
}
BENCHMARK(VoiceTheWholeLibrary)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);

} // namespace
