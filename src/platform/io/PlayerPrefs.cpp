/*
 * Serves reads and writes of texts by key through the engine's PlayerPrefs service, choosing on
 * each call between the opened KeyValueStore and a map in memory. The two are not merged: once a
 * store is open, values set earlier in the map are no longer looked up. Changes reach the disk
 * through Save, WaitForSaves or closing the store, and an end-of-frame hook reports writes that
 * failed.
 */
#include "platform/io/PlayerPrefs.h"

namespace Platform {

PlayerPrefs::PlayerPrefs()
    : reportHook_(Engine::Get().AddFrameHook(FramePhase::EndOfFrame, [this] {
          if (store_) {
              store_->ReportWrites();
          }
      }))
{ }

// The hook captures this, so it goes before the members it reads are destroyed.
PlayerPrefs::~PlayerPrefs() { Engine::Get().RemoveFrameHook(reportHook_); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue)
{
    auto& prefs = Get();
    if (prefs.store_) {
        return prefs.store_->GetString(key, defaultValue);
    }
    auto it = prefs.memoryOnly_.find(key);
    return it == prefs.memoryOnly_.end() ? std::string(defaultValue) : it->second;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value)
{
    auto& prefs = Get();
    if (prefs.store_) {
        prefs.store_->SetString(key, value);
    } else {
        prefs.memoryOnly_[std::string(key)] = std::string(value);
    }
}

bool PlayerPrefs::HasKey(std::string_view key)
{
    auto& prefs = Get();
    return prefs.store_ ? prefs.store_->HasKey(key) : prefs.memoryOnly_.contains(key);
}

void PlayerPrefs::DeleteKey(std::string_view key)
{
    auto& prefs = Get();
    if (prefs.store_) {
        prefs.store_->DeleteKey(key);
    } else if (auto it = prefs.memoryOnly_.find(key); it != prefs.memoryOnly_.end()) {
        // Erasing by string_view needs C++23, so the entry found is erased by its iterator.
        prefs.memoryOnly_.erase(it);
    }
}

std::optional<std::filesystem::path> PlayerPrefs::KeepAside(std::string_view key)
{
    auto& prefs = Get();
    return prefs.store_ ? prefs.store_->KeepEntryAside(key) : std::nullopt;
}

bool PlayerPrefs::Save()
{
    auto& prefs = Get();
    return prefs.store_ ? prefs.store_->StartFlush() : true;
}

bool PlayerPrefs::WaitForSaves()
{
    auto& prefs = Get();
    return prefs.store_ ? prefs.store_->Flush() : true;
}

} // namespace Platform
