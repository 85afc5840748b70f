#pragma once

#include "platform/io/StoreWriter.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// The persistent store of texts under keys, kept in one XML file in a data folder. Any text without
/// NUL characters round-trips, newlines and XML included. The file is read on construction; changes
/// stay in memory until StartFlush, Flush or destruction hands the whole file to a writer thread, which
/// writes it durably: a crash at any moment leaves the old or the new file, never a mix. A damaged
/// file is reported, moved aside (never overwritten) and the store starts empty. A file that cannot be
/// read at all (permissions, a folder in its place) is reported with the reason and left alone: the
/// store starts empty and never writes over it. A save that fails is reported once, until one succeeds.
/// A file that is a symbolic link is read and written through the link, which stays (a link to nothing
/// is reported, and saved through); a read-only file is read, reported once and never written while
/// it stays read-only.
/// Main thread only (the writer thread is internal).
class KeyValueStore {
public:
    static constexpr std::string_view DefaultFileName = "prefs.xml";

    /// Opens the store kept in `folder`/`fileName`. The folder is created at the first Flush.
    explicit KeyValueStore(std::filesystem::path folder, std::string fileName = std::string(DefaultFileName));
    /// Writes unsaved changes and waits for the writer.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// `$XDG_DATA_HOME/quorvel-guitar` when that variable holds an absolute path, else
    /// `~/.local/share/quorvel-guitar`.
    static std::filesystem::path DefaultDataDirectory();

    const std::filesystem::path& FilePath() const { return file_; }
    /// There was no file to read: a first start, or one after the user removed the store.
    bool FoundNoFile() const { return foundNoFile_; }

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// Writes the text under the key, as it is now, to a file of its own beside the store
    /// (`prefs.xml.KEY.damaged`, numbered when one is there), so that a reader that found it damaged
    /// can replace it without losing it; where it went, or none (logged) when it could not be written
    /// or there is no such key. A NUL, which the text holds as XmlUnreadableCharacter, is written as
    /// the reference "&#0;" it most likely was.
    std::optional<std::filesystem::path> KeepEntryAside(std::string_view key);

    /// Starts writing unsaved changes on the writer thread and returns at once; changes made while a
    /// write runs are written after it, together. False (logged) only when writing cannot begin.
    bool StartFlush();
    /// Writes unsaved changes and waits until they are on disk. False when the file could not be
    /// written (logged at the first such failure); the changes stay unsaved then and the old file stays
    /// as it was.
    bool Flush();
    /// Logs the writes that failed since the last call and marks their changes unsaved again, so the
    /// next flush retries them; false when there was such a failure.
    bool ReportWrites();

private:
    void Load();
    // Moves a file that could not be read out of the way so that saving cannot destroy it; returns
    // where it went.
    std::optional<std::filesystem::path> KeepDamagedFileAside();
    // The first free name of `base`.damaged, `base`.damaged.1, ...; none past 999.
    static std::optional<std::filesystem::path> FreeDamagedName(const std::filesystem::path& base);
    void RemoveStaleTemporaryFiles() const;
    // Whether the file (through its links) has no write permission for anyone, or none for us.
    bool IsReadOnly() const;
    void ReportFailure(const std::string& reason);
    std::string Serialize() const;

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::map<std::string, std::string, std::less<>> values_;
    // Changes not yet handed to the writer, or whose write failed.
    bool dirty_ = false;
    bool damagedFileInPlace_ = false;
    // The file could not be read: it may hold the user's values, so it is never written over.
    bool unreadableFileInPlace_ = false;
    bool foundNoFile_ = false;
    bool failureReported_ = false;
    // The file is read-only: it is read, and left as it is while it stays so.
    bool readOnlyFileInPlace_ = false;
    // Counts the contents handed to the writer; the newest one's failure makes the store dirty again.
    std::uint64_t handedGeneration_ = 0;
    // Last, so it finishes its writes before the rest of the store goes.
    StoreWriter writer_;
};

} // namespace Platform
