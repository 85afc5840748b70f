#pragma once

#include "platform/core/Engine.h"
#include "platform/io/KeyValueStore.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

/// The persistent key-value store of the running engine. Until Open is called it keeps values in memory
/// only.
class PlayerPrefs : public Service {
public:
    static PlayerPrefs& Get() { return Engine::Get().GetService<PlayerPrefs>(); }

    /// Uses the store kept in `folder` (the user's data folder unless --data-dir says otherwise).
    void Open(const std::filesystem::path& folder) { store_ = std::make_unique<KeyValueStore>(folder); }
    bool IsOpen() const { return store_ != nullptr; }
    KeyValueStore* Store() const { return store_.get(); }

    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    /// Writes the store to permanent storage now; false when that failed (logged).
    static bool Save();

private:
    std::unique_ptr<KeyValueStore> store_;
    // Values of a run that has no store opened: kept for this run only.
    std::map<std::string, std::string, std::less<>> memoryOnly_;
};

} // namespace Platform
