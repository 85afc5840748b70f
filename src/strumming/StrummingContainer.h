#pragma once

#include "strumming/StrummingXmlData.h"

#include "platform/io/DefinitionsFile.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Quorvel::Guitar {

/// The strumming definitions file as read: its patterns in file order.
class StrummingContainer {
public:
    std::vector<StrummingXmlData> strummingXmlDataArray;

    /// Reads the text resource at `path`. A missing file, broken XML or a wrong element structure is
    /// logged as an error and gives none.
    static std::optional<StrummingContainer> LoadStrummingFromXml(std::string_view path);

    /// Reads a definitions text; logs and gives none as above.
    static std::optional<StrummingContainer> FromXmlText(std::string_view text);

private:
    static std::optional<StrummingContainer> FromItems(const Platform::DefinitionsFile& file);
};

} // namespace Quorvel::Guitar
