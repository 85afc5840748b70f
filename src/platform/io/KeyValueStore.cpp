#include "platform/io/KeyValueStore.h"

#include "platform/core/Log.h"
#include "platform/core/Utf8Text.h"
#include "platform/io/XmlHelpers.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace fs = std::filesystem;

namespace {

constexpr const char* RootElement = "prefs";
constexpr const char* EntryElement = "entry";
constexpr const char* KeyAttribute = "key";
constexpr std::string_view DamagedSuffix = ".damaged";

// Line ends are kept as written (no newline normalisation), so "\r\n" in a value comes back as it went in.
constexpr unsigned int StoreParseOptions = XmlDefaultParseOptions & ~pugi::parse_eol;

// The whole file, or none with the system's reason in `error`.
std::optional<std::string> ReadWholeFile(const fs::path& file, std::string& error)
{
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const auto got = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt the read before any data arrives; that is no failure, so the read
        // is repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = std::strerror(errno);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

std::string WithOnlyXmlCharactersButNulMarks(std::string_view text)
{
    std::string out;
    for (auto at = text.find(XmlUnreadableCharacter); at != std::string_view::npos;
         at = text.find(XmlUnreadableCharacter)) {
        out.append(WithOnlyXmlCharacters(text.substr(0, at))).append(XmlUnreadableCharacter);
        text.remove_prefix(at + XmlUnreadableCharacter.size());
    }
    return out.append(WithOnlyXmlCharacters(text));
}

} // namespace

KeyValueStore::KeyValueStore(fs::path folder, std::string fileName)
    : folder_(std::move(folder)),
      file_(folder_ / fileName),
      writer_(file_)
{
    // Runs before this store hands anything to its writer, so it cannot remove a temporary file of
    // its own saves.
    RemoveStaleTemporaryFiles();
    Load();
}

KeyValueStore::~KeyValueStore() { Flush(); }

fs::path KeyValueStore::DefaultDataDirectory()
{
    constexpr const char* appFolder = "quorvel-guitar";
    // An empty variable counts as unset, here and for HOME below.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
        // Relative values are invalid for this variable and are ignored.
        if (const fs::path path{dataHome}; path.is_absolute()) {
            return path / appFolder;
        }
    }
    fs::path home;
    if (const char* homeVariable = std::getenv("HOME"); homeVariable != nullptr && *homeVariable != '\0') {
        home = homeVariable;
    } else if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
        home = user->pw_dir;
    } else {
        // Last resort when neither HOME nor the user database names a home. The error code keeps a
        // failure from throwing; the path is then empty and the result is relative.
        std::error_code error;
        home = fs::current_path(error);
    }
    return home / ".local" / "share" / appFolder;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const
{
    // The map's std::less<> comparator lets a string_view be looked up without building a string.
    const auto it = values_.find(key);
    return it != values_.end() ? it->second : std::string(defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value)
{
    if (HoldsNul(key) || HoldsNul(value)) {
        Log::Error("Key-value store cannot hold a NUL character; the value under key \"" +
                   std::string(key.substr(0, key.find('\0'))) + "\" was not changed");
        return;
    }
    // What XML cannot hold would come back from the file as U+FFFD: it is held so from the start.
    std::string repairedKey;
    std::string repairedValue;
    if (!HoldsOnlyXmlCharacters(key) || !HoldsOnlyXmlCharacters(value)) {
        repairedKey = WithOnlyXmlCharacters(key);
        repairedValue = WithOnlyXmlCharacters(value);
        Log::Warning("Key-value store: the value under key \"" + repairedKey +
                     "\" holds bytes that are not UTF-8 or characters XML cannot hold; each is stored as U+FFFD");
        key = repairedKey;
        value = repairedValue;
    }
    const auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::string(value));
    } else if (it->second != value) {
        it->second = std::string(value);
    } else {
        return;
    }
    dirty_ = true;
}

bool KeyValueStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::DeleteKey(std::string_view key)
{
    const auto it = values_.find(key);
    if (it != values_.end()) {
        values_.erase(it);
        dirty_ = true;
    }
}

void KeyValueStore::DeleteAll()
{
    if (!values_.empty()) {
        values_.clear();
        dirty_ = true;
    }
}

bool KeyValueStore::StartFlush()
{
    if (!dirty_) {
        return true;
    }
    if (unreadableFileInPlace_) {
        ReportFailure("the file there could not be read, and is not replaced");
        return false;
    }
    // Said once when the file was read; the user may make it writable while the app runs.
    if (readOnlyFileInPlace_ && IsReadOnly()) {
        return false;
    }
    readOnlyFileInPlace_ = false;
    if (damagedFileInPlace_ && !KeepDamagedFileAside()) {
        ReportFailure("the damaged file there could not be kept aside");
        return false;
    }
    writer_.Write(Serialize(), ++handedGeneration_);
    dirty_ = false;
    return true;
}

bool KeyValueStore::Flush()
{
    const bool started = StartFlush();
    // Waits even when nothing new was started, because an earlier StartFlush may still be writing.
    writer_.Wait();
    // ReportWrites stands first so that the results are collected even when `started` is false.
    return ReportWrites() && started;
}

bool KeyValueStore::ReportWrites()
{
    bool ok = true;
    for (const auto& result : writer_.TakeResults()) {
        if (result.ok) {
            // A success arms the log again, so the next failure is reported.
            failureReported_ = false;
            continue;
        }
        ok = false;
        ReportFailure(result.error);
        // A failure of older content changes nothing: newer content is on its way.
        if (result.generation == handedGeneration_) {
            dirty_ = true;
        }
    }
    return ok;
}

void KeyValueStore::ReportFailure(const std::string& reason)
{
    // Every save would fail the same way: once is enough until a save succeeds again.
    if (!failureReported_) {
        Log::Error("Cannot save " + file_.string() + ": " + reason + "; the changes stay unsaved");
        failureReported_ = true;
    }
}

void KeyValueStore::Load()
{
    std::error_code statusError;
    const auto status = fs::status(file_, statusError);
    if (status.type() == fs::file_type::not_found) {
        foundNoFile_ = true;
        std::error_code linkError;
        if (fs::is_symlink(fs::symlink_status(file_, linkError))) {
            Log::Warning("Key-value store file " + file_.string() + " is a link to " + ResolvedTarget(file_).string() +
                         ", which is not there; the store starts empty and saves there");
        }
        return;
    }
    // A file that cannot be read may hold the user's intact values: it is neither moved nor replaced.
    std::string reason;
    std::optional<std::string> text;
    if (statusError) {
        reason = statusError.message();
    } else if (!fs::is_regular_file(status)) {
        reason = "not a regular file";
    } else {
        text = ReadWholeFile(file_, reason);
    }
    if (!text) {
        unreadableFileInPlace_ = true;
        Log::Error("Key-value store file " + file_.string() + " cannot be read (" + reason +
                   "); the app runs on defaults and leaves the file as it is");
        return;
    }

    if (IsReadOnly()) {
        readOnlyFileInPlace_ = true;
        Log::Warning("Key-value store file " + file_.string() +
                     " is read-only; the app reads it, leaves it as it is and keeps its changes unsaved");
    }

    std::string problem;
    if (auto parsed = ParseXml(*text, StoreParseOptions); !parsed) {
        problem = parsed.error;
    } else if (std::string_view(parsed.Root().name()) != RootElement) {
        problem = "the root element is not <" + std::string(RootElement) + ">";
    } else {
        for (auto entry : parsed.Root().children(EntryElement)) {
            if (const auto attribute = entry.attribute(KeyAttribute)) {
                std::string key = attribute.value();
                std::string value = entry.text().get();
                const bool utf8 = Utf8Text::IsValid(key) && Utf8Text::IsValid(value);
                // Held as it will be written (a reference such as "&#1;" names a character XML cannot
                // hold), so that two keys never become one at the next save; a value keeps its NUL marks
                // for its reader.
                key = WithOnlyXmlCharacters(key);
                value = WithOnlyXmlCharactersButNulMarks(value);
                if (!utf8) {
                    Log::Warning("Key-value store file " + file_.string() + ": the entry \"" + key +
                                 "\" is not valid UTF-8; each bad byte sequence reads as U+FFFD");
                }
                // Kept with the mark, so that the value's reader tells the damaged part from the rest.
                if (HoldsUnreadableCharacter(key) || HoldsUnreadableCharacter(value)) {
                    Log::Warning("Key-value store file " + file_.string() + ": the entry \"" + key +
                                 "\" holds a NUL character, which it cannot hold; that part reads as unreadable");
                }
                values_[key] = std::move(value);
            }
        }
        return;
    }

    damagedFileInPlace_ = true;
    if (const auto aside = KeepDamagedFileAside()) {
        Log::Error("Key-value store file " + file_.string() + " is damaged (" + problem + "); it was kept as " +
                   aside->string() + " and the store starts empty");
    } else {
        Log::Error("Key-value store file " + file_.string() + " is damaged (" + problem +
                   ") and could not be kept aside; the store starts empty and will not overwrite it");
    }
}

std::optional<fs::path> KeyValueStore::FreeDamagedName(const fs::path& base)
{
    fs::path aside = base;
    aside += DamagedSuffix;
    for (int n = 1; n <= 999; ++n) {
        // A link counts as taken, wherever it points.
        std::error_code error;
        const auto type = fs::symlink_status(aside, error).type();
        if (type == fs::file_type::not_found) {
            return aside;
        }
        if (error) {
            return std::nullopt;
        }
        aside = base;
        aside += std::string(DamagedSuffix) + "." + std::to_string(n);
    }
    return std::nullopt;
}

bool KeyValueStore::IsReadOnly() const
{
    // The superuser may write anything: a file without any write permission still means "leave it".
    struct stat info { };
    const auto target = ResolvedTarget(file_);
    return ::stat(target.c_str(), &info) == 0 && ((info.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0);
}

std::optional<fs::path> KeyValueStore::KeepDamagedFileAside()
{
    const auto aside = FreeDamagedName(file_);
    if (!aside) {
        return std::nullopt;
    }
    // A link stays where it is: the file it names is copied aside and later saves go through the link.
    std::error_code linkError;
    if (fs::is_symlink(fs::symlink_status(file_, linkError))) {
        std::error_code copyError;
        if (!fs::copy_file(ResolvedTarget(file_), *aside, copyError)) {
            return std::nullopt;
        }
    } else if (::rename(file_.c_str(), aside->c_str()) != 0) {
        return std::nullopt;
    }
    damagedFileInPlace_ = false;
    return aside;
}

std::optional<fs::path> KeyValueStore::KeepEntryAside(std::string_view key)
{
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    // The key becomes part of a file name: only letters, digits, '-' and '_' go in as they are.
    std::string name;
    for (const char c : key) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') {
            name += c;
        } else {
            name += '%';
            name += std::to_string(static_cast<unsigned char>(c));
        }
    }
    fs::path base = file_;
    base += "." + name;
    std::string text = it->second;
    for (auto at = text.find(XmlUnreadableCharacter); at != std::string::npos; at = text.find(XmlUnreadableCharacter)) {
        text.replace(at, XmlUnreadableCharacter.size(), "&#0;");
    }
    std::string error = "no free name";
    const auto aside = FreeDamagedName(base);
    if (!aside || !WriteFileDurably(*aside, text, error)) {
        Log::Error("Cannot keep the entry \"" + std::string(key) + "\" of " + file_.string() + " aside: " + error);
        return std::nullopt;
    }
    return aside;
}

void KeyValueStore::RemoveStaleTemporaryFiles() const
{
    // Saves write beside the file a link names.
    const auto target = ResolvedTarget(file_);
    const std::string prefix = target.filename().string() + std::string(StoreWriter::TemporarySuffix);
    std::error_code error;
    for (fs::directory_iterator it(target.parent_path(), error), end; !error && it != end; it.increment(error)) {
        const auto name = it->path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        // A file of a process that still runs may be in the middle of a save: leave it.
        const auto pid = std::atoi(name.c_str() + prefix.size());
        if (pid > 0 && pid != ::getpid() && !(::kill(pid, 0) != 0 && errno == ESRCH)) {
            continue;
        }
        std::error_code removeError;
        fs::remove(it->path(), removeError);
    }
}

std::string KeyValueStore::Serialize() const
{
    pugi::xml_document document;
    auto root = document.append_child(RootElement);
    // The map iterates in key order, so equal contents give the same entry order in the file.
    for (const auto& [key, value] : values_) {
        auto entry = root.append_child(EntryElement);
        entry.append_attribute(KeyAttribute).set_value(key.data(), key.size());
        // An empty value is written as an entry without text, which Load reads back as an empty
        // string.
        if (!value.empty()) {
            entry.append_child(pugi::node_pcdata).set_value(value.data(), value.size());
        }
    }
    return WriteXml(document, XmlUtf8Declaration);
}

} // namespace Platform
