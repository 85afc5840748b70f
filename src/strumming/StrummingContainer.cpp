#include "strumming/StrummingContainer.h"

#include "platform/core/Log.h"
#include "platform/io/DefinitionsFile.h"
#include "platform/io/XmlHelpers.h"
#include "strumming/Strumming.h"
#include "strumming/StrummingModel.h"

#include <string>

namespace Quorvel::Guitar {

namespace {

// Three m's in the item element: the spelling every definitions file uses.
constexpr Platform::DefinitionsFile::Form StrummingFileForm{"StrummingCollection", "StrummingXmlDataArray",
                                                            "StrummmingXmlData", "Strumming definitions"};

void Unreadable(std::string_view reason) { Platform::DefinitionsFile::Unreadable(StrummingFileForm, reason); }

} // namespace

std::optional<StrummingContainer> StrummingContainer::LoadStrummingFromXml(std::string_view path)
{
    auto file = Platform::DefinitionsFile::Load(path, StrummingFileForm);
    return file ? FromItems(*file) : std::nullopt;
}

std::optional<StrummingContainer> StrummingContainer::FromXmlText(std::string_view text)
{
    auto file = Platform::DefinitionsFile::Parse(text, StrummingFileForm);
    return file ? FromItems(*file) : std::nullopt;
}

std::optional<StrummingContainer> StrummingContainer::FromItems(const Platform::DefinitionsFile& file)
{
    StrummingContainer container;
    for (const pugi::xml_node item : file.Items()) {
        // Patterns are addressed by position, so a pattern that cannot be read cannot simply be
        // left out: the ones after it would move into the wrong slots.
        const std::string position = std::to_string(container.strummingXmlDataArray.size());
        // Nothing addresses a pattern by its id: one without a readable id is kept, with id 0.
        const std::optional<int> id = Platform::ChildInt(item, "id");
        if (!id) {
            Platform::Log::Warning("Strumming definitions: pattern " + position + " has no integer id; read as 0");
        }
        const std::optional<int> metrum = Platform::ChildInt(item, "metrum");
        // A metrum of 0 or less would give a pattern with no length, which playback would loop
        // through without ever waiting.
        if (!metrum || *metrum <= 0) {
            Unreadable("pattern " + position + " has no metrum above 0");
            return std::nullopt;
        }
        // Two measures must fit in the longest span a note event may have.
        if (2.0 * *metrum * StrummingModel::TICKS_PER_BEAT > Strumming::MAX_SPAN_TICKS) {
            Unreadable("pattern " + position + " has a metrum of " + std::to_string(*metrum) +
                       "; two measures would last more than 60 s");
            return std::nullopt;
        }
        StrummingXmlData data;
        data.id = id.value_or(0);
        data.metrum = *metrum;
        for (const pugi::xml_node event : item.child("stringTiming").children("string")) {
            data.stringTiming.emplace_back(event.text().get());
        }
        container.strummingXmlDataArray.push_back(std::move(data));
    }
    return container;
}

} // namespace Quorvel::Guitar
