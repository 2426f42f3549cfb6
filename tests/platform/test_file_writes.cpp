// Writing whole files: a new file never takes the name of another, a failed replacement keeps the old
// file, and neither leaves a temporary file behind.
#include "platform/file_writes.h"

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "scratch_folder.h"

namespace alt::platform {
namespace {

namespace fs = std::filesystem;
using Writes = test::ScratchFolder;
using test::Bytes;

TEST_F(Writes, ANewFileNeverTakesAnExistingName) {
    Put(Path("taken.alt"), "first");
    fs::create_directory(Path("folder.alt"));
    std::vector<std::string> taken{"taken.alt", "folder.alt"};
#ifndef _WIN32 // Wine makes no symbolic links
    fs::create_symlink(Path("nowhere"), Path("dangling.alt"));
    taken.push_back("dangling.alt");
#endif
    for (const std::string& name : taken)
        EXPECT_EQ(WriteNewFile(Path(name), Bytes("second")), NewFileOutcome::NameTaken) << name;
    EXPECT_EQ(Text(Path("taken.alt")), "first");
    EXPECT_FALSE(fs::exists(Path("nowhere")));

    EXPECT_EQ(WriteNewFile(Path("new.alt"), Bytes("second")), NewFileOutcome::Written);
    EXPECT_EQ(Text(Path("new.alt")), "second");
    EXPECT_EQ(WriteNewFile(Path("missing/new.alt"), Bytes("x")), NewFileOutcome::CannotWrite);
    EXPECT_EQ(Entries(), taken.size() + 1);
}

int FailingSync(int) {
    errno = EIO;
    return -1;
}
int FailingRename(const char*, const char*) {
    errno = EXDEV;
    return -1;
}

TEST_F(Writes, AFailedReplacementKeepsTheOldFileItsLinkAndItsPermissions) {
    const std::string file = Path("flight.csv");
#ifdef _WIN32 // Wine makes no symbolic links, and Windows grants by access lists
    const std::string link = file;
    Put(file, "old");
    const std::size_t entries = 1;
#else
    const std::string link = Path("link.csv");
    Put(file, "old");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(file, link);
    const std::size_t entries = 2;
#endif
    const WriteCalls& system = SystemWriteCalls();
    for (const WriteCalls& failing : {WriteCalls{system.write, FailingSync, system.rename},
                                      WriteCalls{system.write, system.fsync, FailingRename}}) {
        EXPECT_EQ(ReplaceFile(link, Bytes("new"), failing), FileOutcome::Failed);
        EXPECT_EQ(Text(file), "old");
        EXPECT_EQ(Entries(), entries);
    }
    EXPECT_EQ(ReplaceFile(link, Bytes("new")), FileOutcome::Done);
    EXPECT_EQ(Text(file), "new");
    EXPECT_EQ(Entries(), entries);
#ifndef _WIN32
    // Written through the link, which stays a link; the file keeps its permissions.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
#endif
}

std::ptrdiff_t FailingWrite(int, const void*, std::size_t) {
    errno = ENOSPC;
    return -1;
}

// Many threads replacing files of one folder through joined flushes: every file comes out whole with
// its own bytes and nothing else is left; a write or rename that fails keeps the old file.
TEST_F(Writes, JoinedFlushesReplaceEveryFileWholeFromManyThreads) {
    Put(Path("f0-0.csv"), "old");
    JoinedFlushes joined(Path(""));
    std::vector<std::thread> writers;
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        writers.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                const std::string name = "f" + std::to_string(t) + "-" + std::to_string(i) + ".csv";
                const std::string text(static_cast<std::size_t>(100 + 37 * i), static_cast<char>('a' + t));
                if (joined.Replace(Path(name), Bytes(text)) != FileOutcome::Done) ++failures[t];
            }
        });
    }
    for (std::thread& w : writers)
        w.join();
    EXPECT_EQ(failures, std::vector<int>(8, 0));
    for (int t = 0; t < 8; ++t)
        for (int i = 0; i < 40; ++i)
            EXPECT_EQ(Text(Path("f" + std::to_string(t) + "-" + std::to_string(i) + ".csv")),
                      std::string(static_cast<std::size_t>(100 + 37 * i), static_cast<char>('a' + t)));
    EXPECT_EQ(Entries(), 8u * 40u);

    const WriteCalls& system = SystemWriteCalls();
    for (const WriteCalls& failing : {WriteCalls{FailingWrite, system.fsync, system.rename},
                                      WriteCalls{system.write, system.fsync, FailingRename}}) {
        EXPECT_EQ(joined.Replace(Path("f0-0.csv"), Bytes("new"), failing), FileOutcome::Failed);
        EXPECT_EQ(Text(Path("f0-0.csv")), std::string(100, 'a'));
        EXPECT_EQ(Entries(), 8u * 40u);
    }
}

} // namespace
} // namespace alt::platform
