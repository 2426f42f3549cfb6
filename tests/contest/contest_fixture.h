#pragma once
// A scratch contest folder per test, and flight images from the virtual altimeter's profiles.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contest/results_cache.h"
#include "sim/flight_synth.h"
#include "sim/profiles.h"

namespace alt::contest::test {

namespace fs = std::filesystem;

// The bytes a profile's altimeter sends: its flight image, as a saved file holds it.
inline std::vector<uint8_t> ProfileImage(const std::string& profile, double apexMetres = 0.0) {
    auto p = sim::FindProfile(profile);
    if (!p) return {};
    if (apexMetres > 0.0) p->recipe.shape.apexMetres = apexMetres;
    return sim::SynthesizeFlight(p->recipe).stream;
}

inline std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<uint8_t> ReadBytes(const fs::path& path) {
    const std::string text = ReadAll(path);
    return {text.begin(), text.end()};
}

class ContestFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // ctest names the tests' cache folder; a test run by hand gets one in the temporary folder, so
        // that no test ever writes into a real home.
        if (std::getenv("ALTIMETR_CACHE_DIR") == nullptr) {
            const std::string cache = (fs::temp_directory_path() / "altimetr-test-cache").string();
#ifdef _WIN32
            ::_putenv_s("ALTIMETR_CACHE_DIR", cache.c_str());
#else
            ::setenv("ALTIMETR_CACHE_DIR", cache.c_str(), 1);
#endif
        }
        dir_ = fs::temp_directory_path() / ("altimetr-contest-test-" + std::to_string(ProcessId()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // A cache left by an earlier run under this folder's name would spare this run's figures.
        std::error_code ignored;
        fs::remove(CacheFile(), ignored);
    }
    void TearDown() override {
        // A test may have taken the folder's permissions away.
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(dir_, ignored);
        fs::remove(CacheFile(), ignored);
    }

    std::string Folder() const {
        return dir_.string();
    }
    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }
    // The folder's results cache, kept in the user's cache folder (the tests' own, set by ctest).
    fs::path CacheFile() const {
        return fs::path(ResultsCachePath(Folder()).value());
    }
    void WriteCache(const std::vector<uint8_t>& bytes) const {
        fs::create_directories(CacheFile().parent_path());
        std::ofstream(CacheFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Whether permission bits bind nobody: root, or Windows, which grants by access lists.
#ifdef _WIN32
    static bool IsRoot() {
        return true;
    }
    static long ProcessId() {
        return static_cast<long>(::_getpid());
    }
#else
    static bool IsRoot() {
        return ::geteuid() == 0;
    }
    static long ProcessId() {
        return static_cast<long>(::getpid());
    }
#endif

    fs::path dir_;
};

} // namespace alt::contest::test
