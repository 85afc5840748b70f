// Built by tests/e2e/lib/landed_reader.sh against the sources of an older build, never by the project's
// own build: it reads a data folder's store the way that build's start does (the settings record,
// completed and repaired, and the user's chord list) and prints what it read, one line a value.
// It names only what that build already had.
#include "app/GameManager.h"
#include "app/SerializationExtensions.h"
#include "app/Settings.h"
#include "chords/UserChordsData.h"
#include "platform/io/KeyValueStore.h"

#include <iostream>
#include <optional>
#include <string>

namespace {

using Quorvel::Guitar::Settings;
using Quorvel::Guitar::UserChordsData;
using Quorvel::Utils::SerializationExtensions;

// As LoadFromPlayerPrefs, from the store itself: the same warning for a record that does not read.
template <class Record>
std::optional<Record> Load(const Platform::KeyValueStore& store, const char* key)
{
    const std::string text = store.GetString(key);
    if (text.empty()) {
        std::cout << "missing " << key << "\n";
        return std::nullopt;
    }
    try {
        return SerializationExtensions::XmlDeserializeFromString<Record>(text);
    } catch (const std::exception& error) {
        std::cout << "unreadable " << key << ": " << error.what() << "\n";
        return std::nullopt;
    }
}

} // namespace

// The reader runs without an application manager, as that build's record does before the manager
// exists: defaults of missing values are the full-memory ones. Linked with unused sections dropped, this
// is the one symbol of the manager the readers reach.
Quorvel::Guitar::GameManager* Quorvel::Guitar::GameManager::ExistingInstance() { return nullptr; }

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: landed-reader DATA_DIR\n";
        return 2;
    }
    Platform::KeyValueStore store(argv[1]);
    if (auto settings = Load<Settings>(store, "Settings")) {
        // The application manager's start: the stored record, its list completed and repaired.
        settings->RepairValues();
        for (int i = 0; i < Settings::settingsPositionsCount; ++i) {
            const auto name = static_cast<Settings::SettingsValuesNames>(i);
            std::cout << "Settings " << Settings::ValueName(name) << " " << settings->GetStringValue(name) << "\n";
        }
    }
    if (auto chords = Load<UserChordsData>(store, "UserChordsData")) {
        std::cout << "UserChordsData active " << chords->activeChordId.value_or("(none)") << "\n";
        for (const auto& id : chords->chordsIdsList) {
            std::cout << "UserChordsData chord " << id << "\n";
        }
    }
    return 0;
}
