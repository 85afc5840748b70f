#pragma once

#include "platform/core/Engine.h"
#include "platform/io/KeyValueStore.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// The persistent key-value store of the running engine. Until Open is called it keeps values in memory
/// only. Saves run on the store's writer thread; their failures are logged at the end of a frame.
class PlayerPrefs : public Service {
public:
    static PlayerPrefs& Get() { return Engine::Get().GetService<PlayerPrefs>(); }

    PlayerPrefs();
    /// Closes the store, which writes what is unsaved and waits for it.
    ~PlayerPrefs() override;
    PlayerPrefs(const PlayerPrefs&) = delete;
    PlayerPrefs& operator=(const PlayerPrefs&) = delete;

    /// Uses the store kept in `folder` (the user's data folder unless --data-dir says otherwise).
    void Open(const std::filesystem::path& folder)
    {
        // The old store finishes its writes before the new one reads the file.
        store_.reset();
        store_ = std::make_unique<KeyValueStore>(folder);
    }
    bool IsOpen() const { return store_ != nullptr; }
    KeyValueStore* Store() const { return store_.get(); }

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Keeps the text under the key in a file of its own beside the store (KeyValueStore::KeepEntryAside);
    /// where it went, or none when there is no store, no such key or the file could not be written.
    static std::optional<std::filesystem::path> KeepAside(std::string_view key);
    /// Starts writing the store to permanent storage and returns at once, without waiting for the
    /// disk; false when writing could not begin (logged).
    static bool Save();
    /// Waits until every save is on permanent storage; false when one failed (logged).
    static bool WaitForSaves();

private:
    std::unique_ptr<KeyValueStore> store_;
    int reportHook_ = 0;
    // Values of a run that has no store opened: kept for this run only.
    std::map<std::string, std::string, std::less<>> memoryOnly_;
};

} // namespace Platform
