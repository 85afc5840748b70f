#pragma once

#include "support/EngineFixture.h"

#include "platform/io/Resources.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport {

/// An engine whose resources come from the temporary folder only, with helpers that write strings files.
class StringsFixture : public EngineFixture {
protected:
    StringsFixture() { Platform::Resources::Get().SetRoots({dataDir.Path()}); }

    /// Writes the strings file of a language as given.
    void WriteStringsFile(const std::string& language, const std::string& text)
    {
        const auto file = dataDir.Path() / "LocalizedResorces" / "Strings" / (language + ".xml");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }

    /// Writes a well-formed strings file holding these SerializedResource elements.
    void WriteStrings(const std::string& language, const std::string& entries)
    {
        WriteStringsFile(language,
                         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Root>\n  <Resources>\n" + entries +
                             "  </Resources>\n</Root>\n");
    }

    static std::string Entry(const std::string& id, const std::string& value, const std::string& type = "String")
    {
        return "    <SerializedResource id=\"" + id + "\" type=\"" + type + "\"><Value>" + value +
            "</Value></SerializedResource>\n";
    }
};

} // namespace TestSupport
