#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// The persistent store of texts under keys, kept in one XML file in a data folder. Any text without
/// NUL characters round-trips, newlines and XML included. The file is read on construction; changes
/// stay in memory until Flush (or destruction) writes the whole file durably: a crash at any moment
/// leaves the old or the new file, never a mix. A file that cannot be read is reported, moved aside
/// (never overwritten) and the store starts empty. Main thread only.
class KeyValueStore {
public:
    static constexpr std::string_view DefaultFileName = "prefs.xml";

    /// Opens the store kept in `folder`/`fileName`. The folder is created at the first Flush.
    explicit KeyValueStore(std::filesystem::path folder, std::string fileName = std::string(DefaultFileName));
    /// Flushes unsaved changes.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// `$XDG_DATA_HOME/quorvel-guitar` when that variable holds an absolute path, else
    /// `~/.local/share/quorvel-guitar`.
    static std::filesystem::path DefaultDataDirectory();

    const std::filesystem::path& FilePath() const { return file_; }

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes unsaved changes to the file and to the disk. False (with an error in the log) when the
    /// file could not be written; the changes stay unsaved then and the old file stays as it was.
    bool Flush();

private:
    void Load();
    // Moves a file that could not be read out of the way so that saving cannot destroy it; returns
    // where it went.
    std::optional<std::filesystem::path> KeepDamagedFileAside();
    void RemoveStaleTemporaryFiles() const;
    std::string Serialize() const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
    bool dirty_ = false;
    bool damagedFileInPlace_ = false;
};

} // namespace Platform
