// Reading and writing measurement files: a write replaces the file whole or leaves it as it was.
#include "files/measurement_file.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace alt::files {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
// Windows grants by access lists: the permission bits bind nobody, as for root.
bool PermissionsBind() {
    return false;
}
long ProcessId() {
    // Widened to long so that both platforms share one signature.
    return static_cast<long>(::_getpid());
}
#else
bool PermissionsBind() {
    return ::geteuid() != 0; // root writes into read-only folders anyway
}
long ProcessId() {
    return static_cast<long>(::getpid());
}
#endif

// Each test works in a folder of its own, and most look at it twice: Text shows what a file holds,
// Entries how many names the folder holds. The second matters because a write that goes through a
// temporary file can get the content right and still leave litter.
class MeasurementFile : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-files-test-" + std::to_string(ProcessId()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // One test takes the owner's write permission away. If it ended before giving it back,
        // nothing in the folder could be deleted, so the permission is restored first.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }
    static std::string Text(const fs::path& p) {
        // Binary mode keeps Windows from changing line ends. A file that cannot be opened reads as
        // an empty string.
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::span<const uint8_t> Bytes(const std::string& s) {
        return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
    }
    std::size_t Entries() const {
        // A default-made iterator marks the end. The entries for the folder itself and its parent
        // are not counted.
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir_), {}));
    }

    fs::path dir_;
};

TEST_F(MeasurementFile, WriteReplacesTheWholeFileAndKeepsItsPermissions) {
    const fs::path file = dir_ / "flight.alt";
    ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes("a longer first version")));
    EXPECT_EQ(Text(file), "a longer first version");
#ifndef _WIN32 // Windows keeps only a read-only flag
    // Mode 0640, which differs from the 0644 a new file usually gets, so a replacement that forgot
    // to copy the mode would show.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
    const fs::perms before = fs::status(file).permissions() & fs::perms::all;
    // Six bytes over twenty-two: writing in place without cutting the file would leave the tail of
    // the first version.
    ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes("second")));
    EXPECT_EQ(Text(file), "second");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, before);
    EXPECT_EQ(Entries(), 1u) << "no temporary file is left";
    // No bytes at all is a valid content, not a failure.
    ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes("")));
    EXPECT_EQ(Text(file), "");
}

#ifndef _WIN32 // Wine makes no symbolic links
TEST_F(MeasurementFile, WriteThroughALinkChangesItsTarget) {
    const fs::path target = dir_ / "target.alt";
    const fs::path link = dir_ / "link.alt";
    ASSERT_TRUE(WriteFileAtomically(target.string(), Bytes("old")));
    fs::create_symlink(target, link);
    ASSERT_TRUE(WriteFileAtomically(link.string(), Bytes("new")));
    // Renaming a new file onto the link's own name would turn the link into a plain file and leave
    // the target with its old text.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Text(target), "new");
}
#endif

TEST_F(MeasurementFile, AFailedWriteLeavesNothingBehind) {
    const fs::path file = dir_ / "kept.alt";
    ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes("kept")));
    // Missing parent folders are not created on the way.
    EXPECT_FALSE(WriteFileAtomically((dir_ / "no" / "such" / "file").string(), Bytes("x")));
    EXPECT_FALSE(WriteFileAtomically("", Bytes("x")));
    EXPECT_FALSE(WriteFileAtomically(dir_.string(), Bytes("x"))) << "a folder is not replaced";
    if (PermissionsBind()) {
        // Only the folder becomes read-only; the file in it could still be written in place. The
        // write must fail all the same, because it needs to make a new entry here.
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_FALSE(WriteFileAtomically(file.string(), Bytes("lost")));
        fs::permissions(dir_, fs::perms::owner_write, fs::perm_options::add);
    }
    EXPECT_EQ(Text(file), "kept");
    EXPECT_EQ(Entries(), 1u);
}

TEST_F(MeasurementFile, ReadTakesAtMostTheLimitAndRefusesWhatIsNoFile) {
    const fs::path file = dir_ / "f.alt";
    ASSERT_TRUE(WriteFileAtomically(file.string(), Bytes("0123456789")));
    // Filled beforehand to show that a read replaces the content: the result is "0123", with
    // nothing left in front.
    std::vector<uint8_t> bytes{1, 2, 3};
    // Stopping at the limit is still a success, so the return value alone does not tell a cut read
    // from a complete one.
    ASSERT_TRUE(ReadFileBytes(file.string(), 4, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123");
    ASSERT_TRUE(ReadFileBytes(file.string(), kMaxMeasurementFileBytes, bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0123456789");
    EXPECT_FALSE(ReadFileBytes((dir_ / "missing").string(), 10, bytes));
    // Linux lets a folder be opened for reading, so a successful open is no proof of a file.
    EXPECT_FALSE(ReadFileBytes(dir_.string(), 10, bytes));
}

} // namespace
} // namespace alt::files
