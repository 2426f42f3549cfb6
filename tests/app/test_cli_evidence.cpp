// altimetr-cli evidence: the sheet of a contest flight as a one-page PDF whose text a jury can read
// back (pdfinfo and pdftotext of poppler-utils).
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/sha256.h"
#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;
using Result = alt::testing::CliResult;

// Runs the command through the shell and returns its standard output; standard error is not
// captured. The result is empty when the pipe cannot be opened, so callers check the text itself.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        // fread gives 0 at the end of the output. The last chunk is usually shorter than the
        // buffer, so exactly n bytes are appended.
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            out.append(buffer.data(), n);
        ::pclose(pipe);
    }
    return out;
}

class CliEvidence : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-cli-evidence-" + std::to_string(::getpid()));
        // The folder name holds only the process id, so leftovers of an earlier process with the
        // same id are cleared first.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "contest");
    }
    void TearDown() override { fs::remove_all(dir_); }

    Result Run(const std::string& args) {
        return alt::testing::RunCli(args, alt::testing::CliRun(dir_.string()));
    }

    fs::path dir_;
};

TEST_F(CliEvidence, OnePageWithTheNumberTheDigestAndTheSignatureLines) {
    const fs::path contest = dir_ / "contest";
    Result r = Run("read --simulator=bmp280 --contest " + contest.string() + " --round 2");
    ASSERT_EQ(r.status, 0) << r.err;
    std::ofstream(contest / "roster.csv") << "competitor,name,class\n103,Zofia Łęcka,S1B\n";
    std::ofstream(contest / "contest.json")
        << R"({"format": "altimetr-contest", "version": 1, "name": "Puchar"})";
    fs::path flight;
    for (const auto& entry : fs::directory_iterator(contest))
        if (entry.path().extension() == ".alt") flight = entry.path();
    ASSERT_FALSE(flight.empty());
    std::ifstream in(flight, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const std::string digest = alt::Sha256Hex(bytes);
    // The day of the reading, from the name R2_Z103_S2345_YYYYMMDD-HHMMSS.alt.
    const std::string stamp = flight.stem().string().substr(flight.stem().string().rfind('_') + 1);
    const std::string day = stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2);

    struct Case {
        const char* language;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"en",
         {"Flight evidence sheet", "103", "Zofia Łęcka", "S1B", "Round", "Judge's signature",
          "Competitor's signature", "Estimated apex", flight.filename().string(), digest, "Puchar, " + day,
          "Round value", "Class rule", "the usual rule: the best round, estimated apex, decimals: 1",
          "Sheet made", "What this sheet proves: the SHA-256 above is the digest of the file's bytes",
          "themselves proof"}},
        {"pl",
         {"Karta lotu", "103", "Zofia Łęcka", "Runda", "Podpis sędziego", "Podpis zawodnika",
          "Szacowane apogeum", "Wysokościomierz", digest, "Zawody", "Puchar, " + day, "Wynik rundy",
          "Karta sporządzona", "Co poświadcza ta karta", "można przepisać"}},
    };
    for (const Case& c : cases) {
        const fs::path sheet = dir_ / (std::string("sheet-") + c.language + ".pdf");
        r = Run(std::string("--lang ") + c.language + " evidence " + flight.string() + " -o " +
                sheet.string());
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string info = Output("pdfinfo " + sheet.string());
        const auto pages = info.find("Pages:");
        ASSERT_NE(pages, std::string::npos) << info;
        EXPECT_EQ(std::stoi(info.substr(pages + 6)), 1) << info;
        const std::string text = Output("pdftotext -layout " + sheet.string() + " -");
        for (const std::string& expected : c.texts)
            EXPECT_NE(text.find(expected), std::string::npos) << c.language << ": " << expected << "\n"
                                                              << text;
    }

    // The round's value is the one the class rule counts: here the raw maximum, no decimals.
    std::ofstream(contest / "contest.json")
        << R"({"format": "altimetr-contest", "version": 1, "name": "Puchar",
        "classes": [{"id": "S1B", "rule": "sum", "count": 2, "value": "raw", "decimals": 0}]})";
    r = Run("--lang en evidence " + flight.string() + " -o " + (dir_ / "sum.pdf").string());
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = Output("pdftotext -layout " + (dir_ / "sum.pdf").string() + " -");
    EXPECT_NE(text.find("class S1B: the sum of the best rounds: 2, raw maximum, decimals: 0"),
              std::string::npos)
        << text;

    // A roster without contest.json: the sheet still names the competitor, the class and the contest
    // (by its folder's name).
    fs::remove(contest / "contest.json");
    r = Run("--lang en evidence " + flight.string() + " -o " + (dir_ / "roster.pdf").string());
    ASSERT_EQ(r.status, 0) << r.err;
    text = Output("pdftotext -layout " + (dir_ / "roster.pdf").string() + " -");
    for (const std::string& expected :
         {std::string("Zofia Łęcka"), std::string("S1B"), "contest, " + day, std::string("Round value")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    r = Run("evidence " + (contest / "roster.csv").string() + " -o " + (dir_ / "x.pdf").string());
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_FALSE(fs::exists(dir_ / "x.pdf"));
    EXPECT_EQ(Run("evidence " + flight.string()).status, 2);
}

} // namespace
