// The key-value store file: whatever file is found, the store opens; a file it read is written back so
// that a second start reads the same values; a damaged file is kept aside, never lost; a text set after
// the start survives the next start (refused when it holds a NUL, with U+FFFD for what XML cannot
// hold); and every file the store writes is one a strict XML reader takes.
#include "FuzzSupport.h"

#include "platform/io/KeyValueStore.h"
#include "platform/io/XmlHelpers.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t FilesIn(const fs::path& folder)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = FuzzSupport::Text(data, size);
    // The input is the file, up to a line "----"; what follows is a key and a value to store.
    const auto cut = input.find("\n----\n");
    const auto fileText = input.substr(0, cut);
    std::string key = "probe";
    std::string value = "1";
    if (cut != std::string_view::npos) {
        const auto rest = input.substr(cut + 6);
        const auto tab = rest.find('\t');
        key = std::string(rest.substr(0, tab));
        value = tab == std::string_view::npos ? "" : std::string(rest.substr(tab + 1));
    }

    FuzzSupport::Engine();
    const fs::path folder = FuzzSupport::ScratchFolder() / "store";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / std::string(Platform::KeyValueStore::DefaultFileName);
    {
        std::ofstream out(file, std::ios::binary);
        out.write(fileText.data(), static_cast<std::streamsize>(fileText.size()));
    }

    std::string firstSave;
    std::string stored;
    {
        Platform::KeyValueStore store(folder);
        // A file the store did not take was moved aside; the original bytes are still on disk.
        if (!fs::exists(file)) {
            FuzzSupport::Check(FilesIn(folder) == 1 && ReadFile(folder / "prefs.xml.damaged") == fileText,
                               "a damaged file is kept aside unchanged");
        }
        const bool nul = key.find('\0') != std::string::npos || value.find('\0') != std::string::npos;
        const std::string before = store.GetString(key, "\x01(absent)");
        store.SetString(key, value);
        stored = store.GetString(key, "\x01(absent)");
        const std::string expected =
            Platform::HoldsOnlyXmlCharacters(key) ? Platform::WithOnlyXmlCharacters(value) : stored;
        FuzzSupport::Check(stored == (nul ? before : expected),
                           "a text is stored as given, with U+FFFD for what XML cannot hold, or refused for a NUL");
        store.SetString("\x02saved", "1");
        FuzzSupport::Check(store.Flush(), "the store can be saved");
        firstSave = ReadFile(file);
        FuzzSupport::Check(Platform::ReadsAsStrictXml(firstSave), "what is written parses strictly", firstSave);
    }
    {
        // A second start reads what the first saved: saving again writes the same file.
        Platform::KeyValueStore store(folder);
        FuzzSupport::Check(store.GetString(key, "\x01(absent)") == stored, "a stored text survives a restart");
        store.SetString("\x02saved", "2");
        store.SetString("\x02saved", "1");
        FuzzSupport::Check(store.Flush(), "the store can be saved again");
        FuzzSupport::Check(ReadFile(file) == firstSave, "load, save and reload give the same values", firstSave);
    }
    return 0;
}
