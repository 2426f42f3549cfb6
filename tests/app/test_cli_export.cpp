// The CSV bytes of `export`, pinned for the virtual altimeter's flights of every sensor family and
// model, with both decimal marks: a change of the number formatting or of the writing that moves one
// byte fails here.
//
// To regenerate after an intended change of the CSV: run
//     ALTIMETR_PRINT_GOLDEN=1 ./test_cli_export
// (ALTIMETR_GOLDEN_CLI=PATH runs another altimetr-cli) and paste the printed table over kGolden below.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/sha256.h"
#include "sim/profiles.h"
#include "support/cli_runner.h"

namespace {

namespace fs = std::filesystem;

struct Golden {
    const char* profile;
    const char* pointCsv; // SHA-256 of the CSV with "."
    const char* commaCsv; // with ","
};

// clang-format off
const Golden kGolden[] = {
    {"default", "74087c81bd53ae639bbd438ec1b50b8950fc1a157e3efdd33ca9b53cfd82ea9c",
     "5adad2c86f8ce43bd495c554ad1e167c42656da6ed8de729f59cdd7cfd14c492"},
    {"bmp180", "6449d429566fa92dfbecdcca5073185f350ed3722a840aeaaf7479d61159585d",
     "bc9cbc847f1066c02397fa0d50d6e4f9ce384a50a5cdd895626e01b7e212049a"},
    {"bmp280", "ee28b8510bd7a3349bbbe8dc9327b6c08dcfd7996298dfd41ba1b46f70be971a",
     "21c566356285ed952805c69fbc4ae02cc852d581e0d4e8fac38477198568cfdc"},
    {"bmp388", "978945527b7dff59ea187d134e04e72a2a0a668201a0f5a523b84429935d75ea",
     "c645d99ae7a988459091011964512ce3ecf597f8f4294d027bf9b62200a3c6d6"},
    {"hx", "83a19d0bd533de68d734ebdc39e3b9f101326b1171322fef0c8e99113ff8723e",
     "e397df0fce989d4434c69aa701906a3c058743b80858b1a85f67f090ba5e4bf1"},
    {"q2b", "43d0b77fb2ba77e4e867f21bef87c2e5cf17473cc0bf26f7fda1463aeba1df4f",
     "be68c09a14ecd9936d784deca46a89fd127ef254b040c5b9544af70c7643fc17"},
    {"brakkor", "8d03ca6678f8e18d647180c1aecf115fc1aac395db81aad4d076feb18f669200",
     "da9511fa8b7b9703143f3b43c74c2becfec951f242c6e07bc0caafe493d591ec"},
    {"brakkor-old", "4fa718df1d13e4d5e9918ddc9d41dde23d2b3b498f84641c9924bb18416be29c",
     "6e6d892a8d792e54ec9fd52ee41ed325bcc4bbeef33adc6e001180cbb1237ec8"},
    {"tellim-old", "0f0ffdd343c2fb93839407c9cff27b51453cff95ed507ec9cf103c6a1f544482",
     "45ba50ca3e1a84cd223de88ce1cd70df3cb8ff9afc9bd4febfed8e813a7cec8b"},
    {"spikes", "3c4a7723980622a96fcd1b22af35e472738dab2fadf025bb6a7b5323036032cc",
     "732e3a9a26e0417a4b009fdf2a0748d02d18a83a4a5d6be11c6048f88d304e95"},
    {"wild", "3bf4353e3203fc4257100ce5b5129d9e0fc65b520d64f5a2f4f31e8e9949eac4",
     "ffd4e7fd9e93a0a343b5746d127f99d098bc29151b91a9f93a698bf58d6b5040"},
    {"noisy", "d417436fa1cc7fa2bace76003bff0557a7968f26be3bb0eb9058d22fafc88e70",
     "1fefb599cfc45f1359ea47a28aa4ed6f36927ce40f56cc8d0a67d626f6f8e8b0"},
    {"long", "5ceb96cff89ef5b8db5012ab7a1d2180b2fe0c8a351ac92e4f3b7f0f07b7e10b",
     "7d087c97a35fb458974ac5af9c5f14c0ed8f057062ec89444f677d68b639242a"},
    {"old-flight", "e5247cdff1f272508346b8703d52413030279f2f4e364206218e6230b4cbdd6a",
     "69a695659c56b09767c535d815ccd5fbeeddb9fc023f7a499b738142ac3a379f"},
    {"cut-off", "e05adc8b73126a74bdc5f779f1cc8ecf35de188340dee2a74bccb11896ef8dbe",
     "de7fa06946f20a1bc606c7c28174f1e93bc0ef0f8b864ac7e2988147fd8dfd9b"},
    {"forgetful", "809738116cbd39cb00d1d6f82eb5ac18cd8f21f0b52d0e77f82c7d6100f15e4b",
     "8af9238bc0b841a30346d05f358be9d451d86ce4ebe14d7f6f701ec26e8d2615"},
    {"garbage-settings", "7be558983a0b8b715564cedf56495ed79d68193e4c22de6b66b97ddb3d1fa9c8",
     "ba999b759760e112ef21ea735b6ac5f4988a775f83a6c1c25bc1678269da5a50"},
};
// clang-format on

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Digest(const std::string& bytes) {
    return alt::Sha256Hex({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
}

class CliExport : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-cli-export-test-" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "flights");
    }
    void TearDown() override { fs::remove_all(dir_); }

    alt::testing::CliResult Run(const std::string& args) {
        const char* other = std::getenv("ALTIMETR_GOLDEN_CLI");
        const alt::testing::CliRun run(dir_.string());
        if (other != nullptr) return alt::testing::RunProgram(other, alt::testing::SplitWords(args), run);
        return alt::testing::RunCli(args, run);
    }

    fs::path dir_;
};

TEST_F(CliExport, EveryProfilesFlightGivesItsPinnedBytes) {
    std::vector<std::string> names;
    std::string files;
    for (const alt::sim::Profile& profile : alt::sim::AllProfiles()) {
        if (!profile.recipe.recordSamples) continue;
        const std::vector<uint8_t> image = alt::sim::SynthesizeFlight(profile.recipe).stream;
        const fs::path path = dir_ / "flights" / (profile.name + ".alt");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
        names.push_back(profile.name);
        files += " " + path.string();
    }
    const bool print = std::getenv("ALTIMETR_PRINT_GOLDEN") != nullptr;
    for (const char* mark : {".", ","}) {
        const fs::path out = dir_ / (mark[0] == '.' ? "point" : "comma");
        fs::create_directories(out);
        const auto r = Run("export" + files + " --output-dir " + out.string() + " --decimal-mark " + mark);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    // One file on its own, to standard output, is the same CSV.
    const auto single = Run("export " + (dir_ / "flights" / "long.alt").string() + " --decimal-mark ,");
    ASSERT_EQ(single.status, 0) << single.err;
    EXPECT_EQ(single.out, ReadAll(dir_ / "comma" / "long.csv"));

    for (const std::string& name : names) {
        const std::string point = Digest(ReadAll(dir_ / "point" / (name + ".csv")));
        const std::string comma = Digest(ReadAll(dir_ / "comma" / (name + ".csv")));
        if (print) {
            std::printf("    {\"%s\", \"%s\",\n     \"%s\"},\n", name.c_str(), point.c_str(), comma.c_str());
            continue;
        }
        const Golden* golden = nullptr;
        for (const Golden& g : kGolden)
            if (name == g.profile) golden = &g;
        ASSERT_NE(golden, nullptr) << name << " has no pinned CSV";
        EXPECT_EQ(point, golden->pointCsv) << name;
        EXPECT_EQ(comma, golden->commaCsv) << name;
    }
}

} // namespace
