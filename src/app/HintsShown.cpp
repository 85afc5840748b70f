#include "app/HintsShown.h"

#include "platform/io/ElementRecord.h"
#include "platform/io/PlayerPrefs.h"

#include <vector>

namespace Quorvel::Guitar {

namespace {

const Platform::ElementRecord& Record()
{
    static const Platform::ElementRecord record = [] {
        std::vector<Platform::StoredValue> rows;
        for (const auto& row : HintsShown::Rows) {
            rows.push_back(row.stored);
        }
        return Platform::ElementRecord(HintsShown::RootName, rows);
    }();
    return record;
}

} // namespace

HintsShown::Values HintsShown::Read(std::string_view text)
{
    const auto texts = Record().Read(text, "every hint is shown again");
    Values values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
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
    return Record().Write(storedText, texts);
}

bool HintsShown::IsShown(Hint hint)
{
    return Read(Platform::PlayerPrefs::GetString(Key))[static_cast<std::size_t>(hint)];
}

void HintsShown::MarkShown(Hint hint)
{
    const std::string stored = Platform::PlayerPrefs::GetString(Key);
    auto values = Read(stored);
    values[static_cast<std::size_t>(hint)] = true;
    Platform::PlayerPrefs::SetString(Key, Write(stored, values));
    Platform::PlayerPrefs::Save();
}

} // namespace Quorvel::Guitar
