// The strumming definitions: whatever the file holds, at every tempo each step's delay and length are
// finite and bounded (no pattern waits for hours), and a new tempo rewrites the same step lists.
#include "FuzzSupport.h"

#include "platform/io/Resources.h"
#include "strumming/Strumming.h"
#include "strumming/StrummingModel.h"

#include <cmath>
#include <fstream>

using Quorvel::Guitar::Strumming;
using Quorvel::Guitar::StrummingModel;

namespace {

void CheckSteps(const StrummingModel& model, double tempo)
{
    // A time is at most three spans (measure, beat, tick) either way; a delay is the gap of two.
    const double span = Strumming::MAX_SPAN_TICKS / (tempo * 16.0);
    for (int slot = 0; slot < static_cast<int>(StrummingModel::PATTERN_SLOTS); ++slot) {
        for (const auto& step : model.GetStrummingPattern(slot)) {
            const std::string shown = "tempo " + std::to_string(tempo) + ", slot " + std::to_string(slot) + ": " +
                std::to_string(step[0]) + " " + std::to_string(step[1]);
            FuzzSupport::Check(std::isfinite(step[0]) && std::abs(step[0]) <= 6.0 * span * (1 + 1e-9),
                               "a delay is finite and bounded", shown);
            // A length of 0 or less is the raw tick count.
            FuzzSupport::Check(std::isfinite(step[1]) &&
                                   std::abs(step[1]) <= (4.0 * span + Strumming::MAX_SPAN_TICKS) * (1 + 1e-9),
                               "a length is finite and bounded", shown);
            FuzzSupport::Check(std::isfinite(step[2]), "a string number is finite", shown);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path root = [] {
        FuzzSupport::Engine();
        const auto folder = FuzzSupport::ScratchFolder() / "strumming-assets";
        std::filesystem::create_directories(folder / "Xml" / "Strumming");
        Platform::Resources::Get().SetRoots({folder});
        return folder;
    }();
    {
        std::ofstream file(root / "Xml" / "Strumming" / "StrummingDefs.xml", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    StrummingModel model;
    CheckSteps(model, model.tempo);
    std::vector<const void*> lists;
    std::vector<std::size_t> lengths;
    for (int slot = 0; slot < static_cast<int>(StrummingModel::PATTERN_SLOTS); ++slot) {
        lists.push_back(&model.GetStrummingPattern(slot));
        lengths.push_back(model.GetStrummingPattern(slot).size());
    }
    for (const int tempo : {1, 40, 120, 300, 100000}) {
        model.UpdateTempo(tempo);
        CheckSteps(model, tempo);
        for (int slot = 0; slot < static_cast<int>(StrummingModel::PATTERN_SLOTS); ++slot) {
            FuzzSupport::Check(&model.GetStrummingPattern(slot) == lists[static_cast<std::size_t>(slot)] &&
                                   model.GetStrummingPattern(slot).size() == lengths[static_cast<std::size_t>(slot)],
                               "a new tempo rewrites the same step lists in place");
        }
    }
    return 0;
}
