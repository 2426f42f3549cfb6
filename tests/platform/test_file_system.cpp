// Names, folders and inputs as the system keeps them.
#include "platform/file_system.h"

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/input_file.h"
#include "scratch_folder.h"

namespace alt::platform {
namespace {

namespace fs = std::filesystem;
using FileSystem = test::ScratchFolder;

TEST_F(FileSystem, StatusTellsKindAndSizeAndFolderEntriesLeaveOutTheDots) {
    Put(Path("a.alt"), "12345");
    fs::create_directory(Path("sub"));
    fs::create_symlink(Path("a.alt"), Path("link.alt"));
    const auto file = StatusOf(Path("link.alt"));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->kind, FileKind::Regular);
    EXPECT_EQ(file->size, 5u);
    EXPECT_EQ(StatusOf(Path("sub"))->kind, FileKind::Folder);
    EXPECT_EQ(StatusOf("/dev/null")->kind, FileKind::Other);
    EXPECT_FALSE(StatusOf(Path("missing")));

    auto names = FolderEntries(dir_.string());
    ASSERT_TRUE(names);
    std::sort(names->begin(), names->end());
    EXPECT_EQ(*names, (std::vector<std::string>{"a.alt", "link.alt", "sub"}));
    EXPECT_FALSE(FolderEntries(Path("a.alt")));
    EXPECT_TRUE(FolderAllows(dir_.string(), FolderAccess::List));
    EXPECT_TRUE(FolderAllows(dir_.string(), FolderAccess::Write));
    EXPECT_FALSE(FolderAllows(Path("missing"), FolderAccess::List));
}

TEST_F(FileSystem, MakeFolderIsReadyWhenTheFolderIsThereAndFailsOnAFileOrAMissingParent) {
    EXPECT_EQ(MakeFolder(Path("round")), MakeFolderOutcome::Ready);
    EXPECT_TRUE(fs::is_directory(Path("round")));
    EXPECT_EQ(MakeFolder(Path("round")), MakeFolderOutcome::Ready);
    Put(Path("file"), "x");
    EXPECT_EQ(MakeFolder(Path("file")), MakeFolderOutcome::Failed);
    EXPECT_EQ(MakeFolder(Path("missing/round")), MakeFolderOutcome::Failed);
}

TEST_F(FileSystem, MakeFolderOnAReadOnlyDiscIsNotPermitted) {
    // Root passes every permission bit; a read-only mount refuses even root.
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_RDONLY, "size=16k") != 0)
        GTEST_SKIP() << "a read-only tmpfs cannot be mounted here: " << std::strerror(errno);
    const MakeFolderOutcome made = MakeFolder(Path("round"));
    ::umount2(dir_.c_str(), MNT_DETACH);
    EXPECT_EQ(made, MakeFolderOutcome::NotPermitted);
}

TEST_F(FileSystem, AnInputFileKnowsItsSizeAndRefusesWhatIsNotARegularFile) {
    Put(Path("a.alt"), "12345");
    InputFile file(Path("a.alt"));
    ASSERT_EQ(file.Opened(), FileOutcome::Done);
    EXPECT_EQ(file.Size(), 5u);
    char bytes[8];
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 5);
    EXPECT_EQ(file.Read(bytes, sizeof bytes), 0);
    EXPECT_EQ(InputFile(dir_.string()).Opened(), FileOutcome::NotRegularFile);
    EXPECT_EQ(InputFile("/dev/null").Opened(), FileOutcome::NotRegularFile);
    EXPECT_EQ(InputFile(Path("missing")).Opened(), FileOutcome::Failed);
    EXPECT_EQ(InputFile(Path("missing")).Read(bytes, sizeof bytes), -1);
}

TEST_F(FileSystem, TwoNamesOfOneFileHaveOneIdentity) {
    Put(Path("a.alt"), "a");
    Put(Path("b.alt"), "a");
    fs::create_symlink(Path("a.alt"), Path("link.alt"));
    EXPECT_EQ(IdentityOf(Path("a.alt")), IdentityOf(Path("link.alt")));
    EXPECT_NE(IdentityOf(Path("a.alt")), IdentityOf(Path("b.alt")));
    EXPECT_FALSE(IdentityOf(Path("missing")));
}

} // namespace
} // namespace alt::platform
