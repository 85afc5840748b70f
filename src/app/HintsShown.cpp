/*
 * Reads and writes the record of hints already seen, going to the store at each call rather than
 * caching. Positions in the values match the rows and the Hint numbers, so all three must keep one
 * order.
 */
#include "app/HintsShown.h"

#include "platform/io/ElementRecord.h"
#include "platform/io/PlayerPrefs.h"

#include <vector>

namespace Quorvel::Guitar {

namespace {

const Platform::ElementRecord& HintsRecord()
{
    static const auto record = Platform::ElementRecord::ForTable(HintsShown::RootName, HintsShown::Rows);
    return record;
}

} // namespace

HintsShown::Values HintsShown::Read(std::string_view text)
{
    const auto texts = HintsRecord().Read(text, "every hint is shown again");
    Values values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Only the exact text "true" counts as seen.
        values[i] = texts[i] == "true";
    }
    return values;
}

std::string HintsShown::Write(std::string_view storedText, const Values& values)
{
    std::vector<std::string> texts;
    for (const bool shown : values) {
        texts.emplace_back(shown ? "true" : "false");
    }
    return HintsRecord().Write(storedText, texts);
}

bool HintsShown::IsShown(Hint hint)
{
    return Read(Platform::PlayerPrefs::GetString(Key))[static_cast<std::size_t>(hint)];
}

void HintsShown::MarkShown(Hint hint)
{
    const std::string stored = Platform::PlayerPrefs::GetString(Key);
    // The whole record is read and rewritten, so marking one hint keeps the other's value and any
    // unknown elements in the stored text.
    auto values = Read(stored);
    values[static_cast<std::size_t>(hint)] = true;
    Platform::PlayerPrefs::SetString(Key, Write(stored, values));
    Platform::PlayerPrefs::Save();
}

} // namespace Quorvel::Guitar
