/*
 * Exercises KeyValueStore against real files in a temporary folder. Many tests write through one
 * store, let it close and open another on the same folder, so that the values they compare have
 * passed through prefs.xml and not just through memory. Others plant a file first (damaged,
 * unreadable, read-only, linked or not UTF-8) and check what is read, what is logged and what is
 * left on disk. A LogCapture that checks loading must be alive before the store opens, because
 * loading can already log. One test kills forked children while they save, and the last checks the
 * data directory derived from environment variables.
 */
#include "platform/io/KeyValueStore.h"

#include "platform/core/Log.h"
#include "platform/io/XmlHelpers.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

namespace KeyValueStoreTest {
namespace {

using namespace Platform;
namespace fs = std::filesystem;

// Returns the raw bytes with no line-end translation. A file that is missing or cannot be opened
// gives an empty string instead of a failure, which the polling loop for a started flush relies
// on.
std::string ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so a store opened on the next line sees
// the whole text. An existing file is truncated, and the parent folder must already exist.
void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Lists one level only, so a subfolder shows up as a single name. A missing folder throws, which
// fails the test.
std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order; sorting makes the result comparable with a literal
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// GoogleTest builds a new fixture for each test, so each gets its own paths. Nothing is created on
// disk here: the folder stays missing until a test or a store makes it, which is what lets a test
// start from a true first run.
class KeyValueStoreTest : public ::testing::Test {
protected:
    // The process id and a random number keep test programs that run at the same time out of each
    // other's folders.
    KeyValueStoreTest()
        : base_(fs::temp_directory_path() /
                ("quorvel-store-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))),
          folder_(base_ / "data")
    { }

    ~KeyValueStoreTest() override
    {
        // With an error_code the removal reports failure instead of throwing; an exception leaving
        // a destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(base_, error);
    }

    fs::path File() const { return folder_ / "prefs.xml"; }

    // Must stay declared before folder_, which is initialised from it: members are initialised in
    // declaration order.
    fs::path base_;
    // The folder handed to the store. It lies one level below base_, so that tests can place other
    // things beside it and still have them cleaned up.
    fs::path folder_;
};

// A stored settings record, as the app keeps under "Settings".
const std::string SettingsRecord = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
                                   "<Settings xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                                   "  <values>\n    <string>false</string>\n    <string xsi:nil=\"true\" />\n"
                                   "  </values>\n</Settings>";

// Runs three stores in turn on one folder: the first writes, the second reads back and clears, the
// third confirms that the clearing also reached the disk.
TEST_F(KeyValueStoreTest, ValuesSurviveARestart)
{
    // Declared outside the inner blocks so that it covers the loads, saves and closings of all
    // three stores.
    LogCapture log;
    {
        KeyValueStore store(folder_);
        EXPECT_FALSE(store.HasKey("Settings"));
        EXPECT_EQ(store.GetString("Settings", "fallback"), "fallback");
        store.SetString("Settings", SettingsRecord);
        store.SetString("UserChordsData", "<UserChordsData />");
        store.SetString("Gone", "soon");
        // Setting, changing and then deleting a key before the first flush must leave no trace of
        // it in the file.
        store.SetString("Gone", "changed");
        store.DeleteKey("Gone");
        EXPECT_TRUE(store.Flush());
    }
    {
        KeyValueStore store(folder_);
        EXPECT_EQ(store.GetString("Settings"), SettingsRecord);
        EXPECT_EQ(store.GetString("UserChordsData"), "<UserChordsData />");
        EXPECT_FALSE(store.HasKey("Gone"));
        // Without a fallback argument, a missing key reads as the empty string.
        EXPECT_EQ(store.GetString("Gone"), "");
        store.DeleteAll();
        EXPECT_TRUE(store.Flush());
    }
    KeyValueStore store(folder_);
    EXPECT_FALSE(store.HasKey("Settings"));
    // A first start (no file) and plain use write nothing to the log.
    EXPECT_TRUE(log.Entries().empty());
    // One file holds everything; no temporary file is left behind.
    EXPECT_EQ(FileNames(folder_), std::vector<std::string>{"prefs.xml"});
}

TEST_F(KeyValueStoreTest, ChangesNotFlushedAreSavedWhenTheStoreCloses)
{
    {
        KeyValueStore store(folder_);
        store.SetString("LaunchCount", "1");
    }
    // There was no Flush above, so the value can only have been written when the first store was
    // destroyed at the end of its block.
    EXPECT_EQ(KeyValueStore(folder_).GetString("LaunchCount"), "1");
}

TEST_F(KeyValueStoreTest, AFirstSaveMakesEveryMissingFolderOnTheWay)
{
    // Part of the way exists already; three levels below it do not.
    fs::create_directories(base_);
    // The test creates just base_, so share, quorvel-guitar and profile all have to be made by the
    // save.
    const fs::path nested = base_ / "share" / "quorvel-guitar" / "profile";
    {
        KeyValueStore store(nested);
        store.SetString("Settings", "first run");
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(KeyValueStore(nested).GetString("Settings"), "first run");
    EXPECT_EQ(FileNames(nested), std::vector<std::string>{"prefs.xml"});
    // Looking at the top level as well shows that nothing stray, such as a temporary file, was put
    // higher up the path.
    EXPECT_EQ(FileNames(base_), std::vector<std::string>{"share"});
}

// Each text is stored twice, once as a value and once as a key, because XML treats the two places
// differently if a key sits in an attribute: a parser turns raw tabs and line breaks there into
// spaces, and a raw carriage return becomes a line feed even in element text. Both have to be
// escaped on writing to come back unchanged.
TEST_F(KeyValueStoreTest, AnyTextRoundTripsAsKeyAndAsValue)
{
    const std::vector<std::string> texts{
        "",
        " ",
        "  padded  ",
        "\n",
        "\r\n",
        "line one\r\nline two\rthree\n",
        "\ttabbed\t",
        "<?xml version=\"1.0\"?><a b=\"&amp;\">x</a>",
        "]]> <![CDATA[ not cdata ]]>",
        "&lt; is not <",
        "\"double\" and 'single'",
        "F\xC3\xA9 \xE2\x99\xAF \xF0\x9F\x8E\xB8",
        SettingsRecord,
        std::string(100000, 'z'),
    };
    {
        KeyValueStore store(folder_);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            store.SetString("value " + std::to_string(i), texts[i]);
            // The empty text is tried as a value only. With 14 texts this makes 14 value entries
            // and 13 key entries.
            if (!texts[i].empty()) {
                store.SetString(texts[i], "key " + std::to_string(i));
            }
        }
        ASSERT_TRUE(store.Flush());
    }
    LogCapture log;
    KeyValueStore store(folder_);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        // The fallback "missing" tells a lost entry apart from one that was stored as an empty
        // string; for text 0 the two would otherwise look the same.
        EXPECT_EQ(store.GetString("value " + std::to_string(i), "missing"), texts[i]);
        if (!texts[i].empty()) {
            EXPECT_EQ(store.GetString(texts[i]), "key " + std::to_string(i));
        }
    }
    EXPECT_TRUE(log.Entries().empty());
}

// A file that is not UTF-8 (a Latin-1 file, stray bytes in one entry) reads with each bad sequence as
// U+FFFD and a warning naming the entry; what XML cannot hold is never written, so a strict reader
// takes every file the store writes.
TEST_F(KeyValueStoreTest, BytesThatAreNotUtf8ReadAsReplacementsAndNothingInvalidIsWritten)
{
    // The three UTF-8 bytes of U+FFFD, the replacement character.
    const std::string bad = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string file;
        // Key and value pairs expected after loading, with the replacements already in place in
        // both.
        std::vector<std::pair<std::string, std::string>> read;
        std::vector<std::string> warnings; // entries named
    };
    // In the Latin-1 case E9 would open a three-byte UTF-8 sequence, but a space follows, so that
    // one byte becomes a single U+FFFD and the space survives. In the second case the cut sequence
    // E2 82 is two bytes long and still gives one replacement. In the third the bytes are valid
    // UTF-8 and only the referenced characters are impossible, so replacements appear but no
    // warning is expected.
    const Case cases[] = {
        {"a Latin-1 file",
         "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<prefs>\n  <entry key=\"Settings\">caf\xE9 "
         "cr\xE8me</entry>\n"
         "  <entry key=\"Other\">plain</entry>\n</prefs>\n",
         {{"Settings", "caf" + bad + " cr" + bad + "me"}, {"Other", "plain"}},
         {"Settings"}},
        {"a bad sequence in a key and a cut one in a value",
         "<prefs><entry key=\"K\xFF\">v</entry><entry key=\"UserChordsData\">C;;1\xE2\x82</entry></prefs>",
         {{"K" + bad, "v"}, {"UserChordsData", "C;;1" + bad}},
         {"K" + bad, "UserChordsData"}},
        {"references to characters XML cannot hold",
         "<prefs><entry key=\"Settings\">a&#1;b&#xFFFE;c</entry></prefs>",
         {{"Settings", "a" + bad + "b" + bad + "c"}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so the file written by the previous case has to go first.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        WriteFile(File(), c.file);
        LogCapture log;
        {
            KeyValueStore store(folder_);
            for (const auto& [key, value] : c.read) {
                EXPECT_EQ(store.GetString(key, "missing"), value) << key;
            }
            for (const auto& key : c.warnings) {
                EXPECT_EQ(log.Count(LogLevel::Warning,
                                    "Key-value store file " + File().string() + ": the entry \"" + key +
                                        "\" is not valid UTF-8; each bad byte sequence reads as U+FFFD"),
                          1)
                    << key;
            }
            // The total is compared too, so a warning about an entry that was fine, such as
            // "Other", would also fail.
            EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size()));
            // A change is needed here to make the flush rewrite the file, including the entries
            // that were repaired on loading.
            store.SetString("new", "value");
            ASSERT_TRUE(store.Flush());
        }
        const std::string written = ReadFile(File());
        EXPECT_TRUE(Platform::ReadsAsStrictXml(written)) << written;
        KeyValueStore again(folder_);
        EXPECT_EQ(again.GetString("new"), "value");
    }
}

TEST_F(KeyValueStoreTest, ATextXmlCannotHoldIsStoredWithReplacementsAndAWarning)
{
    LogCapture log;
    {
        KeyValueStore store(folder_);
        store.SetString("k", "control \x01\x1f chars, caf\xE9");
        // The replacement shows at once, not just after a reload: the two adjacent control
        // characters give two U+FFFD and the lone E9 byte gives one. The value in memory therefore
        // equals the one read back from the file at the end.
        EXPECT_EQ(store.GetString("k"), "control \xEF\xBF\xBD\xEF\xBF\xBD chars, caf\xEF\xBF\xBD");
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Key-value store: the value under key \"k\" holds bytes that are not UTF-8 or "
                        "characters XML cannot hold; each is stored as U+FFFD"),
              1);
    EXPECT_TRUE(Platform::ReadsAsStrictXml(ReadFile(File())));
    EXPECT_EQ(KeyValueStore(folder_).GetString("k"), "control \xEF\xBF\xBD\xEF\xBF\xBD chars, caf\xEF\xBF\xBD");
}

TEST_F(KeyValueStoreTest, TextsWithNulAreRefusedWithAnError)
{
    LogCapture log;
    KeyValueStore store(folder_);
    store.SetString("k", "kept");
    // The explicit length 7 (three letters, the NUL, three letters) is needed because building a
    // string from a plain literal stops at the first NUL.
    store.SetString("k", std::string("cut\0off", 7));
    store.SetString(std::string("a\0b", 3), "v");
    // A refused call changes nothing: the earlier value is neither replaced nor cut down to "cut".
    EXPECT_EQ(store.GetString("k"), "kept");
    // A key shortened at its NUL would have turned up as "a".
    EXPECT_FALSE(store.HasKey("a"));
    // One error for the refused value and one for the refused key.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(KeyValueStoreTest, ADamagedFileReadsAsEmptyIsReportedOnceAndIsKeptAside)
{
    // Covers an empty file, plain text, a file cut off inside an entry, well-formed XML with the
    // wrong root element, and binary bytes. A file that exists but is empty counts as damaged,
    // unlike a missing one, which is a normal first start.
    const std::vector<std::string> damaged{
        "",
        "this is not xml",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<prefs>\n  <entry key=\"Settings\">&lt;Settings",
        "<?xml version=\"1.0\"?><somethingElse><entry key=\"a\">1</entry></somethingElse>",
        std::string("\x00\x01\x02garbage", 10),
    };
    for (const auto& content : damaged) {
        SCOPED_TRACE("content: " + content);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        WriteFile(File(), content);
        {
            LogCapture log;
            KeyValueStore store(folder_);
            // In the cut-off file the start of a "Settings" entry is there, but nothing of a
            // damaged file may be taken over.
            EXPECT_FALSE(store.HasKey("Settings"));
            // The file with the wrong root holds an entry "a"; it must not be picked up from under
            // another element.
            EXPECT_FALSE(store.HasKey("a"));
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
            EXPECT_TRUE(log.Contains(File().string()));
            // The user's bytes are kept before anything can overwrite them.
            EXPECT_EQ(ReadFile(folder_ / "prefs.xml.damaged"), content);
            store.SetString("Settings", "fresh");
            EXPECT_TRUE(store.Flush());
            // Still the one error from loading: saving a new file over the damaged store is an
            // ordinary save and adds no report.
            EXPECT_EQ(log.Count(LogLevel::Error), 1);
        }
        LogCapture log;
        KeyValueStore reopened(folder_);
        EXPECT_EQ(reopened.GetString("Settings"), "fresh");
        // The new file is good, and the copy kept beside it is not reported again at later starts.
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_EQ(ReadFile(folder_ / "prefs.xml.damaged"), content);
    }
}

// The kept copies are numbered, so bytes saved from an earlier damage survive a later one.
TEST_F(KeyValueStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstKeptOne)
{
    fs::create_directories(folder_);
    WriteFile(File(), "first damage");
    {
        // Opening is enough: the damaged file is set aside while loading, before any value is set.
        KeyValueStore store(folder_);
    }
    WriteFile(File(), "second damage");
    {
        KeyValueStore store(folder_);
    }

    EXPECT_EQ(ReadFile(folder_ / "prefs.xml.damaged"), "first damage");
    EXPECT_EQ(ReadFile(folder_ / "prefs.xml.damaged.1"), "second damage");
    // Both damaged files were moved away, and a store with no changes writes no new file when it
    // closes.
    EXPECT_FALSE(fs::exists(File()));
}

TEST_F(KeyValueStoreTest, AFailedWriteIsLoggedAndReturnsFalse)
{
    // The data folder cannot be made: a file stands where its parent should be.
    fs::create_directories(base_);
    // A path that runs through a regular file cannot be created as a folder, whatever rights the
    // user has, so the save fails for root as well.
    WriteFile(base_ / "blocker", "a file, not a folder");
    LogCapture log;
    KeyValueStore store(base_ / "blocker" / "data");
    store.SetString("Settings", "value");

    EXPECT_FALSE(store.Flush());
    // The count covers opening too, so the load must not have logged an error about the same path.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains((base_ / "blocker" / "data" / "prefs.xml").string()));
    // The change is still there and still unsaved: the next flush tries again, and says nothing new.
    EXPECT_EQ(store.GetString("Settings"), "value");
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a save that cannot be written is reported once";
    // Removing the obstacle while the same store is open lets the retry succeed; no value is set
    // again, so the flush writes the change it kept from before.
    fs::remove(base_ / "blocker");
    fs::create_directories(base_ / "blocker" / "data");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(KeyValueStore(base_ / "blocker" / "data").GetString("Settings"), "value");
}

// After a failed load the store does not know what the file holds, so saving would destroy data it
// never saw. The test checks that it refuses to save for as long as it is open and still serves
// its values from memory.
TEST_F(KeyValueStoreTest, AFileThatCannotBeReadIsReportedWithWhyAndNeverMovedOrWrittenOver)
{
    struct Case {
        const char* what;
        // Builds the obstacle at the given path. A lambda without captures converts to this plain
        // function pointer.
        void (*make)(const fs::path& file);
        bool readAsAnotherUser; // root reads any file: the load then runs with the file rights of "nobody"
        // The text expected in brackets in the log line; "Permission denied" is the system's own
        // wording for the error.
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); }, false,
         "not a regular file"},
        {"no read permission",
         [](const fs::path& file) {
             WriteFile(file, "<prefs><entry key=\"Settings\">the user's own</entry></prefs>");
             fs::permissions(file, fs::perms::none);
         },
         true, "Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        c.make(File());
        // Taken before the store opens, to compare type and permissions afterwards.
        const auto before = fs::status(File());
        const std::string content = fs::is_regular_file(before) ? ReadFile(File()) : "";
        LogCapture log;
        {
            // The value 65534 is the usual id of "nobody"; -1 means the current user is kept.
            // Switching is needed only as root, since file permissions already bind other users.
            const auto user = ::getuid() == 0 && c.readAsAnotherUser ? 65534 : -1;
            if (user >= 0) {
                ::setfsuid(static_cast<uid_t>(user));
            }
            // setfsuid changes only the id used for file access, so the process can take root's
            // rights back straight after the load.
            KeyValueStore store(folder_);
            if (user >= 0) {
                ::setfsuid(0);
            }
            EXPECT_FALSE(store.HasKey("Settings"));
            EXPECT_EQ(log.Count(LogLevel::Error,
                                "Key-value store file " + File().string() + " cannot be read (" + c.reason +
                                    "); the app runs on defaults and leaves the file as it is"),
                      1);
            store.SetString("Settings", "defaults");
            EXPECT_FALSE(store.Flush());
            EXPECT_FALSE(store.Flush());
            // The unsaved value can still be read, so the app goes on working with it.
            EXPECT_EQ(store.GetString("Settings"), "defaults");
        }
        // Checked after the store has closed, so the two flushes and the closing together may
        // produce this line only once.
        EXPECT_EQ(log.Count(LogLevel::Error,
                            "Cannot save " + File().string() +
                                ": the file there could not be read, and is not replaced; the changes stay unsaved"),
                  1)
            << "once, not at every save";
        // One error from the load and one from the first refused save.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_EQ(fs::status(File()).type(), before.type());
        EXPECT_EQ(fs::status(File()).permissions(), before.permissions());
        if (fs::is_regular_file(before)) {
            fs::permissions(File(), fs::perms::owner_read | fs::perms::owner_write);
            EXPECT_EQ(ReadFile(File()), content) << "the user's file is as it was";
        }
        // A file that could not be read is not known to be damaged, so it is not set aside either.
        EXPECT_FALSE(fs::exists(folder_ / "prefs.xml.damaged"));
    }
}

// The user's own arrangements of the file: a link (absolute or relative) is read and written through,
// and stays a link; a link to nothing is said once and saved through; a damaged file behind a link is
// copied aside, the link left in place.
TEST_F(KeyValueStoreTest, AStoreThatIsALinkIsWrittenThroughTheLinkWhichStays)
{
    const fs::path elsewhere = base_ / "dotfiles";
    fs::create_directories(elsewhere);
    fs::create_directories(folder_);
    struct Case {
        const char* what;
        // The relative form is resolved from the folder holding the link: from data,
        // "../dotfiles/prefs.xml" leads to the same target as the absolute form.
        fs::path linkText;  // what the link holds
        std::string before; // the target's text, or empty for no target
        int warnings;       // at the first load
    };
    const Case cases[] = {
        {"an absolute link", elsewhere / "prefs.xml", "<prefs><entry key=\"k\">old</entry></prefs>", 0},
        {"a relative link", fs::path("..") / "dotfiles" / "prefs.xml", "<prefs><entry key=\"k\">old</entry></prefs>",
         0},
        {"a link to nothing", elsewhere / "prefs.xml", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the link itself and not its target; on the first round there is nothing to
        // remove, which is no error.
        fs::remove(File());
        fs::remove(elsewhere / "prefs.xml");
        if (!c.before.empty()) {
            WriteFile(elsewhere / "prefs.xml", c.before);
            // Permissions 0640 differ from the usual default, so a save that replaced the target
            // without carrying them over would show.
            fs::permissions(elsewhere / "prefs.xml", fs::perms(0640));
        }
        fs::create_symlink(c.linkText, File());
        LogCapture log;
        {
            KeyValueStore store(folder_);
            EXPECT_EQ(store.GetString("k", "none"), c.before.empty() ? "none" : "old");
            store.SetString("k", "new");
            ASSERT_TRUE(store.Flush());
        }
        // The total catches warnings other than the expected one; the two links with a target must
        // give none.
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings);
        if (c.warnings > 0) {
            EXPECT_EQ(log.Count(LogLevel::Warning,
                                "Key-value store file " + File().string() + " is a link to " +
                                    (elsewhere / "prefs.xml").string() +
                                    ", which is not there; the store starts empty and saves there"),
                      1);
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_TRUE(fs::is_symlink(File())) << "the link stays";
        // Comparing the stored text shows that a relative link was not rewritten as an absolute
        // one.
        EXPECT_EQ(fs::read_symlink(File()), c.linkText);
        // Opens the target's own folder, where prefs.xml is a plain file, so this reads the change
        // without going through the link.
        EXPECT_EQ(KeyValueStore(elsewhere).GetString("k"), "new") << "the file it names holds the change";
        EXPECT_EQ(FileNames(folder_), std::vector<std::string>{"prefs.xml"});
        if (!c.before.empty()) {
            EXPECT_EQ(fs::status(elsewhere / "prefs.xml").permissions(), fs::perms(0640)) << "its permissions stay";
        }
        LogCapture again;
        EXPECT_EQ(KeyValueStore(folder_).GetString("k"), "new");
        // This also holds for the link that pointed to nothing: the save above created its target.
        EXPECT_TRUE(again.Entries().empty()) << "a link that names a file is nothing to report";
    }

    // The link from the last case is still in place; only the file behind it is swapped for a
    // damaged one.
    fs::remove(elsewhere / "prefs.xml");
    WriteFile(elsewhere / "prefs.xml", "<prefs><entry");
    LogCapture log;
    {
        KeyValueStore store(folder_);
        store.SetString("k", "fresh");
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_TRUE(fs::is_symlink(File()));
    // The copy lies beside the link and not beside the target, in the folder the store was opened
    // on.
    EXPECT_EQ(ReadFile(folder_ / "prefs.xml.damaged"), "<prefs><entry");
    EXPECT_EQ(KeyValueStore(elsewhere).GetString("k"), "fresh");
}

// A read-only file is the user's "leave it": it is read, reported once, and no save touches it while it
// stays read-only (as for a read-only folder); once it is writable again the changes are saved.
TEST_F(KeyValueStoreTest, AReadOnlyStoreIsReadAndLeftAsItIsWithOneLogLine)
{
    fs::create_directories(folder_);
    const std::string before = "<prefs><entry key=\"k\">old</entry></prefs>";
    WriteFile(File(), before);
    fs::permissions(File(), fs::perms(0444));
    LogCapture log;
    {
        KeyValueStore store(folder_);
        EXPECT_EQ(store.GetString("k"), "old");
        store.SetString("k", "new");
        EXPECT_FALSE(store.Flush());
        store.SetString("other", "x");
        // The background variant refuses as well, and reports it through its return value at once.
        EXPECT_FALSE(store.StartFlush());
        EXPECT_FALSE(store.Flush());
    }
    // One line in total for the load, three refused saves and the closing with changes still
    // pending.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Key-value store file " + File().string() +
                            " is read-only; the app reads it, leaves it as it is and keeps its "
                            "changes unsaved"),
              1);
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(fs::status(File()).permissions(), fs::perms(0444));
    // No temporary file appears either, so the refusal leaves the folder as it was.
    EXPECT_EQ(FileNames(folder_), std::vector<std::string>{"prefs.xml"});

    // Opened while the file is still read-only, so the store has to notice the new permission at
    // the flush without being reopened.
    KeyValueStore store(folder_);
    store.SetString("k", "new");
    fs::permissions(File(), fs::perms(0644));
    EXPECT_TRUE(store.Flush()) << "writable again";
    EXPECT_EQ(KeyValueStore(folder_).GetString("k"), "new");
}

// The store stays open to the end of the test, so what is found in the file was written by the
// started flush and not by the closing.
TEST_F(KeyValueStoreTest, AStartedFlushReachesTheDiskWithoutAnyoneWaiting)
{
    KeyValueStore store(folder_);
    store.SetString("Settings", "dragged");
    ASSERT_TRUE(store.StartFlush());
    // Read the file itself: opening a second store here would clear the writer's temporary file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Until the first save lands the file does not exist and reads as empty, so the loop just
    // tries again. The deadline turns a write that never comes into a failed check below instead
    // of a hang.
    while (ReadFile(File()).find("dragged") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(ReadFile(File()).find("dragged"), std::string::npos);
}

// The parent repeatedly forks a child that saves without pause, kills it after a random delay and
// opens the store on what is left. The file must then load without error, hold a newer counter
// than the round before and a payload that belongs to that same counter.
TEST_F(KeyValueStoreTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewFile)
{
    // Each save holds a counter and a large payload made from it, so a torn or mixed file shows.
    const auto payload = [](int n) {
        // For n = 0 this gives "0", a line break and 2000 lines of 30 characters, 60002 bytes in
        // all, with the number on each line. The markup characters make escaping part of the test.
        std::string text = std::to_string(n) + "\n";
        for (int i = 0; i < 2000; ++i) {
            text += "<string xsi:nil=\"true\" /> & " + std::to_string(n) + "\n";
        }
        return text;
    };
    {
        // A complete first file, so that even the first child has an old state to fall back to.
        KeyValueStore store(folder_);
        store.SetString("counter", "0");
        store.SetString("payload", payload(0));
        ASSERT_TRUE(store.Flush());
    }

    // The fixed seed repeats the same sequence of delays from run to run, although where a kill
    // lands still depends on timing.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicroseconds(0, 8000);
    int last = 0;
    // Saving and waiting for each save, and saving in the background while changes keep coming.
    for (const bool background : {false, true}) {
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(std::string(background ? "background" : "waiting") + " round " + std::to_string(round));
            // Carries one byte from child to parent, sent once the child's first save is finished.
            int ready[2];
            ASSERT_EQ(::pipe(ready), 0);
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                ::close(ready[0]);
                // Keeps the child's log lines out of the test program's output.
                Log::SetEchoToStderr(false);
                KeyValueStore store(folder_);
                // Continues from the number on disk, so the counter keeps rising across rounds.
                int n = std::atoi(store.GetString("counter").c_str());
                // The bound lets a child end by itself if the kill never comes.
                for (int saves = 0; saves < 100000; ++saves) {
                    ++n;
                    // Both values are set before the save is requested, so a saved file should not
                    // pair a new counter with an old payload.
                    store.SetString("counter", std::to_string(n));
                    store.SetString("payload", payload(n));
                    // The first save is waited for, so the parent knows a newer file exists.
                    if (!(background && saves > 0 ? store.StartFlush() : store.Flush())) {
                        ::_exit(1);
                    }
                    if (saves == 0) {
                        // The byte is sent after the first save only. The child leaves through
                        // _exit, which skips the test framework's exit handlers and the store's
                        // destructor.
                        const char byte = 1;
                        (void)!::write(ready[1], &byte, 1);
                    }
                }
                ::_exit(0);
            }
            ::close(ready[1]);
            // The parent has closed its own writing end by now, so if the child dies early the
            // read returns 0 instead of blocking for good.
            char byte = 0;
            // Wait for the child's first save, then kill it somewhere in a later one.
            const bool childSaved = ::read(ready[0], &byte, 1) == 1;
            ::close(ready[0]);
            ::usleep(static_cast<useconds_t>(delayMicroseconds(random)));
            ::kill(child, SIGKILL);
            // The child is reaped before the folder is opened again, so no second process can
            // still be writing to it.
            int status = 0;
            ::waitpid(child, &status, 0);
            // Asserted only after the kill and the wait, so a failure here does not leave a child
            // running.
            ASSERT_TRUE(childSaved);
            // A child that ended through _exit was not interrupted in a save, and the round would
            // have proved nothing.
            ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";

            LogCapture log;
            KeyValueStore store(folder_);
            // A missing counter reads as an empty string, which becomes 0 and fails the next
            // check.
            const int counter = std::atoi(store.GetString("counter").c_str());
            // Strictly greater, because the child's first save was waited for: with last = 0 that
            // save stored 1, so the counter is at least 1.
            EXPECT_GT(counter, last);
            // The expected payload is rebuilt from the counter that was read, so the check works
            // whichever save was the last to finish.
            EXPECT_EQ(store.GetString("payload"), payload(counter));
            EXPECT_EQ(log.Count(LogLevel::Error), 0);
            EXPECT_FALSE(fs::exists(folder_ / "prefs.xml.damaged"));
            last = counter;
        }
    }
}

// Sets or unsets one environment variable for a test and restores it afterwards.
class ScopedEnvironment {
public:
    // Remembers the present value before changing it. The text is copied, because the pointer from
    // getenv may no longer be valid once the variable is set again.
    ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        Apply(value);
    }
    ~ScopedEnvironment() { Apply(old_); }
    // A copy would restore the variable a second time, at a moment when it may already hold
    // something else.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    // An empty optional removes the variable, while an empty string sets it to nothing; the data
    // directory test needs both.
    void Apply(const std::optional<std::string>& value)
    {
        if (value) {
            ::setenv(name_, value->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }
    // Held as a plain pointer, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    // Stays empty if the variable was not set before, and then restoring removes it.
    std::optional<std::string> old_;
};

TEST(KeyValueStoreDataDirectory, FollowsXdgDataHomeElseTheHomeFolder)
{
    struct Case {
        // Empty optional for a variable that is not set, as opposed to one that is set to "".
        std::optional<std::string> dataHome;
        std::string expected;
    };
    // The XDG rules treat an empty value like an unset one and ignore a relative path, so the last
    // three cases fall back to .local/share under HOME.
    const Case cases[] = {
        {"/data/home", "/data/home/quorvel-guitar"},
        {std::nullopt, "/home/player/.local/share/quorvel-guitar"},
        {"", "/home/player/.local/share/quorvel-guitar"},
        {"relative/path", "/home/player/.local/share/quorvel-guitar"},
    };
    // Set for the whole loop, so the expected paths do not depend on who runs the tests.
    ScopedEnvironment home("HOME", "/home/player");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataHome.value_or("(unset)"));
        // Created anew for each case and restored at the end of it, so no case sees the value of
        // the one before.
        ScopedEnvironment dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(KeyValueStore::DefaultDataDirectory(), fs::path(c.expected));
    }
}

} // namespace
} // namespace KeyValueStoreTest
