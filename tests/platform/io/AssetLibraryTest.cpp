/*
 * Checks how resource names without an extension are turned into files under an ordered list of
 * root folders. Each test writes small files into two roots in its own temporary folder, then
 * looks them up, loads them or lists them. The expectations cover which root and extension win,
 * what counts as missing, which paths are refused and how a program's roots are worked out from
 * where its binary lies.
 */
#include "platform/io/AssetLibrary.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace AssetLibraryTest {
namespace {

using namespace Platform;
namespace fs = std::filesystem;

// The process id and a random number in the folder name keep test processes that run at the same
// time out of each other's files.
class AssetLibraryTest : public ::testing::Test {
protected:
    AssetLibraryTest()
        : base_(fs::temp_directory_path() /
                ("quorvel-assets-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()))),
          first_(base_ / "assets"),
          second_(base_ / "generated"),
          library_({first_, second_})
    {
        // The library is built before its roots exist, and tests add files later still, so a
        // lookup has to read the disk when it is made.
        fs::create_directories(first_);
        fs::create_directories(second_);
    }

    ~AssetLibraryTest() override
    {
        std::error_code error;
        // The overload with an error code does not throw on a failed removal. An exception leaving
        // the destructor would end the whole test program.
        fs::remove_all(base_, error);
    }

    static void Write(const fs::path& file, const std::string& text)
    {
        // An ofstream creates no folders, so the parents must come first. The stream is a
        // temporary that closes at the end of its statement, so the text is on disk before a
        // lookup.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // Members are initialised in the order declared here: the roots are built from base_ and the
    // library from the roots, so this order must stay.
    fs::path base_;
    fs::path first_;
    fs::path second_;
    AssetLibrary library_;
};

TEST_F(AssetLibraryTest, FindsAResourceByItsStem)
{
    Write(first_ / "Xml/ChordDefs.xml", "<ChordsCollection />");
    Write(second_ / "Audio/Light/E2.5.wav", "RIFF");

    EXPECT_EQ(library_.LoadText("Xml/ChordDefs"), "<ChordsCollection />");
    EXPECT_EQ(library_.FindFile("Xml/ChordDefs"), first_ / "Xml/ChordDefs.xml");
    // The extension is added, not swapped in, so stems may hold dots.
    EXPECT_EQ(library_.FindFile("Audio/Light/E2.5"), second_ / "Audio/Light/E2.5.wav");
    // A given list of extensions replaces the default one, so the existing wav file does not
    // count.
    EXPECT_EQ(library_.FindFile("Audio/Light/E2.5", {"png"}), std::nullopt);
    // Resource paths name no extension.
    EXPECT_EQ(library_.FindFile("Xml/ChordDefs.xml"), std::nullopt);
}

TEST_F(AssetLibraryTest, TheFirstRootHoldingTheResourceWins)
{
    Write(first_ / "Xml/Both.xml", "committed");
    Write(second_ / "Xml/Both.xml", "generated");
    Write(second_ / "Xml/OnlyGenerated.xml", "generated only");
    // Root order comes before extension order.
    Write(first_ / "Xml/Mixed.txt", "committed text");
    Write(second_ / "Xml/Mixed.xml", "generated xml");
    // Within a root the extension list decides.
    Write(first_ / "Xml/Twice.txt", "text");
    Write(first_ / "Xml/Twice.xml", "xml");

    EXPECT_EQ(library_.LoadText("Xml/Both"), "committed");
    EXPECT_EQ(library_.LoadText("Xml/OnlyGenerated"), "generated only");
    EXPECT_EQ(library_.LoadText("Xml/Mixed"), "committed text");
    // The default list tries xml before txt; the list passed on the next line turns that round.
    EXPECT_EQ(library_.LoadText("Xml/Twice"), "xml");
    EXPECT_EQ(library_.FindFile("Xml/Twice", {"txt", "xml"}), first_ / "Xml/Twice.txt");
}

TEST_F(AssetLibraryTest, MissingResourcesAndFoldersAreNotFoundAndNotLogged)
{
    fs::create_directories(first_ / "Xml/Folder.xml"); // a folder is not a resource
    LogCapture log;

    EXPECT_EQ(library_.LoadText("Xml/Missing"), std::nullopt);
    EXPECT_EQ(library_.LoadText("Xml/Folder"), std::nullopt);
    // Xml exists as a folder, but no file has that name plus a known extension.
    EXPECT_EQ(library_.LoadText("Xml"), std::nullopt);
    EXPECT_TRUE(library_.ListFolder("NoSuchFolder").empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetLibraryTest, LoadTextDropsAByteOrderMarkOnly)
{
    // Just the three leading bytes go; the "\r\n" must come back unchanged.
    Write(first_ / "LocalizedResorces/Strings/English.xml", "\xEF\xBB\xBF<Root>\r\n</Root>");
    EXPECT_EQ(library_.LoadText("LocalizedResorces/Strings/English"), "<Root>\r\n</Root>");
}

TEST_F(AssetLibraryTest, ListsAFolderOverAllRootsInByteOrderOfTheStem)
{
    // Covers the awkward names: "a" has two extensions here and turns up again in the second root,
    // yet is listed once, and ".wav" has an empty stem and is left out.
    for (const char* name : {"b.wav", "A.wav", "a.wav", "a.png", "notes.txt", ".wav"}) {
        Write(first_ / "Audio/Light" / name, name);
    }
    for (const char* name : {"a.wav", "B.wav", "10.wav", "9.wav"}) {
        Write(second_ / "Audio/Light" / name, name);
    }
    // Neither a folder whose name ends in .wav nor a file inside a subfolder may be listed.
    fs::create_directories(first_ / "Audio/Light/sub.wav");
    Write(first_ / "Audio/Light/sub/deeper.wav", "not listed");

    // Sorting by bytes puts digits before capitals and capitals before small letters, and "10"
    // before "9" because '1' is less than '9'.
    const std::vector<std::string> expected{"Audio/Light/10", "Audio/Light/9", "Audio/Light/A",
                                            "Audio/Light/B",  "Audio/Light/a", "Audio/Light/b"};
    EXPECT_EQ(library_.ListFolder("Audio/Light", {"wav"}), expected);
    EXPECT_EQ(library_.ListFolder("Audio/Light/", {"wav"}), expected);

    const std::vector<std::string> withKnownExtensions{"Audio/Light/10",   "Audio/Light/9", "Audio/Light/A",
                                                       "Audio/Light/B",    "Audio/Light/a", "Audio/Light/b",
                                                       "Audio/Light/notes"};
    EXPECT_EQ(library_.ListFolder("Audio/Light"), withKnownExtensions);
}

TEST_F(AssetLibraryTest, PathsThatLeaveTheRootsAreNotFound)
{
    // Files a path escaping the roots would reach.
    Write(base_ / "secret.txt", "outside");
    Write(base_ / "Xml/secret.txt", "outside");
    Write(first_ / "Xml/Inside.xml", "inside");
    const std::string absolute = (base_ / "secret").string();

    // The first four would reach the files written outside the roots. "./Xml/Inside" and
    // "Xml//Inside" point at a file that does exist, but just its plain spelling is accepted.
    for (const std::string& path :
         {std::string("../secret"), std::string("Xml/../../secret"), std::string("Xml/../../Xml/secret"), absolute,
          std::string("./Xml/Inside"), std::string("Xml//Inside"), std::string(""), std::string("Xml\\Inside")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(library_.FindFile(path), std::nullopt);
        EXPECT_EQ(library_.LoadText(path), std::nullopt);
    }
    EXPECT_TRUE(library_.ListFolder("..").empty());
    EXPECT_TRUE(library_.ListFolder("../Xml").empty());
    EXPECT_TRUE(library_.ListFolder(base_.string()).empty());
    // Shows that the file was there all along, so the refusals above came from the form of the
    // path.
    EXPECT_EQ(library_.LoadText("Xml/Inside"), "inside");
}

TEST_F(AssetLibraryTest, ABinaryFindsItsRootsInItsPrefixOrItsBuildTree)
{
    // An installed prefix moved away from where it was installed, and a build tree.
    const fs::path moved = base_ / "moved";
    fs::create_directories(moved / "bin");
    fs::create_directories(moved / "share/app/Xml");
    const fs::path build = base_ / "build/src";
    fs::create_directories(build);
    const std::vector<fs::path> buildRoots{first_, second_};

    struct Case {
        const char* what;
        fs::path binaryFolder;
        std::vector<fs::path> expected;
    };
    // The share folder is taken relative to the binary's folder: moved/bin with "../share/app"
    // gives moved/share/app. The build roots apply when the binary's folder is the build folder
    // itself; its parent gets none.
    for (const Case& c : {
             Case{"installed", moved / "bin", {moved / "share/app"}},
             Case{"in the build tree", build, buildRoots},
             Case{"elsewhere, with the build tree still on the machine", base_ / "build", {}},
             Case{"a prefix without its share folder", base_, {}},
         }) {
        SCOPED_TRACE(c.what);
        // Paths compare by their text, so the returned root must have its ".." already resolved to
        // equal the expected one.
        EXPECT_EQ(AssetLibrary::RootsOfBinary(c.binaryFolder, "../share/app", build, buildRoots), c.expected);
    }
}

} // namespace
} // namespace AssetLibraryTest
