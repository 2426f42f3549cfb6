// Replacing outputs and opening inputs: a failing disc keeps the old file, a device or FIFO is never
// replaced or waited on.
#include "files/checked_file.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace alt::files {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a lost file shows up as a mismatch
// with the expected bytes. Binary mode keeps Windows from translating line ends.
std::string Text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The span borrows the string's memory. A temporary argument lives until the end of the full
// expression, so pass the result straight into a call and do not store it.
std::span<const uint8_t> Bytes(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

long ProcessId() {
#ifdef _WIN32
    return static_cast<long>(::_getpid());
#else
    return static_cast<long>(::getpid());
#endif
}

// Gives each test its own empty folder, named after the process and the test so that parallel runs
// do not collide. SetUp first clears whatever an earlier run with the same name left behind.
class CheckedFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-checked-test-" + std::to_string(ProcessId()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
#ifndef _WIN32
        // The unmount has to come before remove_all, because a mount point cannot be removed while
        // something is mounted on it.
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
#endif
        fs::remove_all(dir_);
    }
    // Counts every direct entry, whatever its name, so a leftover temporary file is noticed
    // without knowing what it is called.
    std::size_t Entries() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
    // Set only once the mount has succeeded, so that TearDown does not try to unmount an ordinary
    // folder.
    bool mounted_ = false;
};

// Stand-ins for the system calls: a disc that fills up after `room` bytes, a sync or a rename that fails.
std::size_t room = 0;
// Takes as much as still fits, then fails as a full disc does. With room 4096 and 100000 bytes
// offered, the first call really writes 4096 bytes and returns that short count; the next one
// returns -1 with ENOSPC.
std::ptrdiff_t WriteIntoRoom(int fd, const void* data, std::size_t size) {
    if (room == 0) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t taken = std::min(size, room);
    room -= taken;
    return SystemWriteCalls().write(fd, data, taken);
}
// Zero is neither an error nor progress: a loop that simply retried the remaining bytes would
// never end.
std::ptrdiff_t WriteNothing(int, const void*, std::size_t) {
    return 0;
}
int FailingSync(int) {
    errno = EIO;
    return -1;
}
// EXDEV is the error rename gives when source and target lie on different file systems.
int FailingRename(const char*, const char*) {
    errno = EXDEV;
    return -1;
}

TEST_F(CheckedFile, AnyFailingStepKeepsTheOldBytesAndLeavesNoTemporaryFile) {
    const fs::path file = dir_ / "flight.csv";
    ASSERT_EQ(ReplaceFile(file.string(), Bytes("old bytes")), FileOutcome::Done);
    const std::string data(100000, 'n');
    const WriteCalls& system = SystemWriteCalls();
    const struct {
        const char* what;
        WriteCalls calls;
        std::size_t room;
    } cases[] = {
        {"disc full at once", {WriteIntoRoom, system.fsync, system.rename}, 0},
        {"disc full after one block", {WriteIntoRoom, system.fsync, system.rename}, 4096},
        {"a write that takes nothing", {WriteNothing, system.fsync, system.rename}, 0},
        {"the sync fails", {system.write, FailingSync, system.rename}, 0},
        {"the rename fails", {system.write, system.fsync, FailingRename}, 0},
    };
    for (const auto& c : cases) {
        // WriteIntoRoom uses this up, so it is set again for each case.
        room = c.room;
        EXPECT_EQ(ReplaceFile(file.string(), Bytes(data), c.calls), FileOutcome::Failed) << c.what;
        EXPECT_EQ(Text(file), "old bytes") << c.what;
        EXPECT_EQ(Entries(), 1u) << c.what;
    }
    EXPECT_EQ(ReplaceFile(file.string(), Bytes(data)), FileOutcome::Done);
    EXPECT_EQ(Text(file), data);
}

#ifndef _WIN32 // a small disc and FIFOs are planted with POSIX calls
// The tmpfs holds 65536 bytes. The old 20000 and the new 60000 each fit alone but not together, so
// code that emptied the old file before writing would succeed here and fail the test.
TEST_F(CheckedFile, AFullDiscKeepsTheOldFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    if (::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
    mounted_ = true;
    const fs::path file = dir_ / "flight.alt";
    ASSERT_EQ(ReplaceFile(file.string(), Bytes(std::string(20000, 'o'))), FileOutcome::Done);
    // Beside the old file there is no room for the new one.
    EXPECT_EQ(ReplaceFile(file.string(), Bytes(std::string(60000, 'n'))), FileOutcome::Failed);
    EXPECT_EQ(Text(file), std::string(20000, 'o'));
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(CheckedFile, DevicesFifosAndFoldersAreNeitherReplacedNorWaitedOn) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir_ / "folder");
    std::vector<fs::path> nodes{fifo, dir_ / "folder"};
    // As root a device can be made here; /dev/full itself is never put at risk.
    if (::mknod((dir_ / "full").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0) nodes.push_back(dir_ / "full");
    fs::create_symlink(fifo, dir_ / "link-to-fifo");
    nodes.push_back(dir_ / "link-to-fifo");
    for (const fs::path& node : nodes) {
        // status follows symbolic links, so the link reports the FIFO's type; had the link been
        // replaced by a regular file, the type would differ afterwards.
        const fs::file_type type = fs::status(node).type();
        EXPECT_EQ(ReplaceFile(node.string(), Bytes("x")), FileOutcome::NotRegularFile) << node;
        EXPECT_EQ(fs::status(node).type(), type) << node;
        std::vector<uint8_t> bytes;
        // Nothing ever writes to the FIFO, so an ordinary blocking open for reading would hang the
        // test here.
        EXPECT_EQ(ReadInput(node.string(), 10, bytes), FileOutcome::NotRegularFile) << node;
    }
    EXPECT_EQ(Entries(), nodes.size());
    // Addresses are compared, so each outcome must return the very text object named, not a copy
    // with equal wording.
    EXPECT_EQ(&WriteProblem(FileOutcome::NotRegularFile), &text::OutputNotRegular);
    EXPECT_EQ(&WriteProblem(FileOutcome::Failed), &text::CannotWriteFile);
    EXPECT_EQ(&ReadProblem(FileOutcome::NotRegularFile), &text::InputNotRegular);
    EXPECT_EQ(&ReadProblem(FileOutcome::Failed), &text::CannotOpenFile);
}
#else
TEST_F(CheckedFile, DevicesAndFoldersAreNeitherReplacedNorWaitedOn) {
    fs::create_directories(dir_ / "folder");
    // NUL is a device name that Windows resolves without a folder entry, so the folder made above
    // stays the only entry.
    for (const std::string& node : {std::string("NUL"), (dir_ / "folder").string()}) {
        EXPECT_EQ(ReplaceFile(node, Bytes("x")), FileOutcome::NotRegularFile) << node;
        std::vector<uint8_t> bytes;
        EXPECT_EQ(ReadInput(node, 10, bytes), FileOutcome::NotRegularFile) << node;
    }
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_EQ(Entries(), 1u);
}
#endif

// Both files hold the same byte, so comparing contents would wrongly call them one file, and the
// path with the extra dot defeats a plain comparison of names. A missing path is not even the same
// file as itself.
TEST_F(CheckedFile, SameFileFollowsLinksAndNeedsBothToExist) {
    const fs::path a = dir_ / "a.alt", b = dir_ / "b.alt";
    ASSERT_EQ(ReplaceFile(a.string(), Bytes("a")), FileOutcome::Done);
    ASSERT_EQ(ReplaceFile(b.string(), Bytes("a")), FileOutcome::Done);
#ifndef _WIN32 // Wine makes no symbolic links
    fs::create_symlink(a, dir_ / "link.alt");
    EXPECT_TRUE(SameFile(a.string(), (dir_ / "link.alt").string()));
#endif
    EXPECT_TRUE(SameFile(a.string(), (dir_ / "." / "a.alt").string()));
    EXPECT_FALSE(SameFile(a.string(), b.string()));
    EXPECT_FALSE(SameFile((dir_ / "missing").string(), (dir_ / "missing").string()));
}

} // namespace
} // namespace alt::files
