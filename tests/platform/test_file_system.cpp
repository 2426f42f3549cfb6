// Names, folders and inputs as the system keeps them.
#include "platform/file_system.h"

#ifndef _WIN32
#include <sys/mount.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/cache_folder.h"
#include "platform/file_writes.h"
#include "platform/folder_lock.h"
#include "platform/input_file.h"
#include "scratch_folder.h"

namespace alt::platform {
namespace {

namespace fs = std::filesystem;
using FileSystem = test::ScratchFolder;

#ifdef _WIN32
// A name that exists on the system yet is neither a regular file nor a folder.
constexpr const char* kDevice = "NUL";
#else
constexpr const char* kDevice = "/dev/null";
#endif

TEST_F(FileSystem, StatusTellsKindAndSizeAndFolderEntriesLeaveOutTheDots) {
    Put(Path("a.alt"), "12345");
    fs::create_directory(Path("sub"));
#ifdef _WIN32
    Put(Path("link.alt"), "12345"); // Wine makes no symbolic links
#else
    fs::create_symlink(Path("a.alt"), Path("link.alt"));
#endif
    // Asked through the link, the status is that of its target: a regular file of five bytes.
    const auto file = StatusOf(Path("link.alt"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->kind, FileKind::Regular);
    EXPECT_EQ(file->size, 5u);
    EXPECT_EQ(StatusOf(Path("sub"))->kind, FileKind::Folder);
    EXPECT_EQ(StatusOf(kDevice)->kind, FileKind::Other);
    EXPECT_FALSE(StatusOf(Path("missing")));

    auto names = FolderEntries(dir_.string());
    ASSERT_TRUE(names);
    // Folder entries come in no fixed order, so they are sorted before the comparison.
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"a.alt", "link.alt", "sub"}));
    // A file is not an empty folder: the answer is nothing, not an empty list.
    EXPECT_FALSE(FolderEntries(Path("a.alt")));
    EXPECT_TRUE(FolderAllows(dir_.string(), FolderAccess::List));
    EXPECT_TRUE(FolderAllows(dir_.string(), FolderAccess::Write));
    EXPECT_FALSE(FolderAllows(Path("missing"), FolderAccess::List));
}

TEST_F(FileSystem, MakeFolderIsReadyWhenTheFolderIsThereAndFailsOnAFileOrAMissingParent) {
    EXPECT_EQ(MakeFolder(Path("round")), MakeFolderOutcome::Ready);
    EXPECT_TRUE(fs::is_directory(Path("round")));
    // A folder already there counts as Ready, so a caller need not check for it first.
    EXPECT_EQ(MakeFolder(Path("round")), MakeFolderOutcome::Ready);
    Put(Path("file"), "x");
    EXPECT_EQ(MakeFolder(Path("file")), MakeFolderOutcome::Failed);
    // Only the last part of the path is made; a missing parent is a failure and is not created on
    // the way.
    EXPECT_EQ(MakeFolder(Path("missing/round")), MakeFolderOutcome::Failed);
}

#ifndef _WIN32
TEST_F(FileSystem, MakeFolderOnAReadOnlyDiscIsNotPermitted) {
    // Root passes every permission bit; a read-only mount refuses even root.
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_RDONLY, "size=16k") != 0)
        GTEST_SKIP() << "a read-only tmpfs cannot be mounted here: " << std::strerror(errno);
    // The outcome is kept and checked after the unmount, because TearDown cannot remove a folder
    // that is still a mount point.
    const MakeFolderOutcome made = MakeFolder(Path("round"));
    ::umount2(dir_.c_str(), MNT_DETACH);
    EXPECT_EQ(made, MakeFolderOutcome::NotPermitted);
}
#endif

TEST_F(FileSystem, AnInputFileKnowsItsSizeAndRefusesWhatIsNotARegularFile) {
    Put(Path("a.alt"), "12345");
    InputFile file(Path("a.alt"));
    ASSERT_EQ(file.Opened(), FileOutcome::Done);
    EXPECT_EQ(file.Size(), 5u);
    char bytes[8];
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 5);
    // Zero means the end of the file, while a file that never opened gives -1, as the last check
    // shows.
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 0);
    EXPECT_EQ(InputFile(dir_.string()).Opened(), FileOutcome::NotRegularFile);
    EXPECT_EQ(InputFile(kDevice).Opened(), FileOutcome::NotRegularFile);
    EXPECT_EQ(InputFile(Path("missing")).Opened(), FileOutcome::Failed);
    EXPECT_EQ(InputFile(Path("missing")).Read(bytes, sizeof bytes), -1);
}

TEST_F(FileSystem, TwoNamesOfOneFileHaveOneIdentity) {
    Put(Path("a.alt"), "a");
    // Both files hold the same text, so the identities can differ only by the file itself and not
    // by its contents.
    Put(Path("b.alt"), "a");
    // The extra "/./" makes another spelling of the same path, which must not make another
    // identity.
    EXPECT_EQ(IdentityOf(Path("a.alt")), IdentityOf(dir_.string() + "/./a.alt"));
#ifndef _WIN32
    fs::create_symlink(Path("a.alt"), Path("link.alt"));
    EXPECT_EQ(IdentityOf(Path("a.alt")), IdentityOf(Path("link.alt")));
#endif
    EXPECT_NE(IdentityOf(Path("a.alt")), IdentityOf(Path("b.alt")));
    EXPECT_FALSE(IdentityOf(Path("missing")));
}

// The results cache of a folder is keyed by its full name: two ways of naming one folder are one name,
// and the cache's place is the tests' own (ctest names it), never a real home's.
TEST_F(FileSystem, OneFolderNamedTwoWaysHasOneFullNameAndTheCacheFolderIsTheTestsOwn) {
    fs::create_directory(Path("contest"));
    EXPECT_EQ(FullPathOf(Path("contest")), FullPathOf(dir_.string() + "/./contest"));
    EXPECT_EQ(FullPathOf(Path("contest")), FullPathOf(Path("contest/../contest")));
    EXPECT_NE(FullPathOf(Path("contest")), FullPathOf(dir_.string()));
    const auto cache = UserCacheFolder();
    ASSERT_TRUE(cache);
    EXPECT_NE(cache->find("test-cache"), std::string::npos) << *cache;
}

// The lock file goes with its holder, a file left by a program that died goes with the next holder, and
// a holder's file is never removed under it: a waiter takes the lock only on the file the name holds.
TEST_F(FileSystem, TheFolderLockFileGoesWithItsHolder) {
    const std::string folder = dir_.string();
    Put(Path(".altimetr-lock"), ""); // as a killed program leaves it
    {
        const FolderLock lock(folder, ".altimetr-lock");
        EXPECT_TRUE(lock.Held());
    }
    EXPECT_FALSE(StatusOf(Path(".altimetr-lock")));

    std::atomic<bool> secondHeld{false}, secondSawFile{false};
    std::thread second;
    {
        const FolderLock first(folder, ".altimetr-lock");
        ASSERT_TRUE(first.Held());
        second = std::thread([&] {
            const FolderLock lock(folder, ".altimetr-lock");
            secondSawFile = StatusOf(Path(".altimetr-lock")).has_value();
            secondHeld = lock.Held();
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(secondHeld) << "the second waits while the first holds";
        EXPECT_TRUE(StatusOf(Path(".altimetr-lock")));
    }
    second.join();
    EXPECT_TRUE(secondHeld);
    EXPECT_TRUE(secondSawFile) << "the second holds the file the name holds";
    EXPECT_FALSE(StatusOf(Path(".altimetr-lock")));
}

// Judges' folders and competitors' files carry Polish names: every call takes and gives UTF-8, which
// Windows must turn into its wide names and back.
TEST_F(FileSystem, PolishNamesGoThroughEveryCall) {
    const std::string folder = dir_.string() + "/Zawody Łódź–Gdańsk"; // UTF-8 as it stands, on every system
    const std::string flight = folder + "/Żółć ąęśćńź 12.alt";
    ASSERT_EQ(MakeFolder(folder), MakeFolderOutcome::Ready);
    EXPECT_TRUE(FolderAllows(folder, FolderAccess::Write));
    ASSERT_EQ(WriteNewFile(flight, test::Bytes("pierwszy")), NewFileOutcome::Written);
    EXPECT_EQ(WriteNewFile(flight, test::Bytes("drugi")), NewFileOutcome::NameTaken);
    ASSERT_EQ(ReplaceFile(flight, test::Bytes("zastąpiony")), FileOutcome::Done);
    EXPECT_EQ(ReplaceOwnFile(folder + "/wyniki ł.html", test::Bytes("<p>")), FileOutcome::Done);
    {
        const FolderLock lock(folder, ".altimetr-lock");
        EXPECT_TRUE(lock.Held());
    }

    const auto status = StatusOf(flight);
    ASSERT_TRUE(status);
    EXPECT_EQ(status->kind, FileKind::Regular);
    EXPECT_EQ(status->size, std::string("zastąpiony").size());
    {
        InputFile input(flight); // closed before the name goes: Windows keeps an open file's name
        ASSERT_EQ(input.Opened(), FileOutcome::Done);
        char bytes[32] = {};
        EXPECT_EQ(input.Read(bytes, sizeof bytes), std::ptrdiff_t(status->size));
        EXPECT_EQ(std::string(bytes), "zastąpiony");
    }
    EXPECT_TRUE(IdentityOf(flight));

    auto names = FolderEntries(folder);
    ASSERT_TRUE(names);
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"wyniki ł.html", "Żółć ąęśćńź 12.alt"}));
    EXPECT_TRUE(RemoveFile(flight));
    EXPECT_FALSE(StatusOf(flight));
}

} // namespace
} // namespace alt::platform
