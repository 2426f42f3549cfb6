// altimetr-cli as a script sees it: output, files and exit status.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "filter/filter_flight_series.h"
#include "support/cli_runner.h"
#include "support/image_builder.h"
#include "update/test_http_server.h"

namespace {

namespace fs = std::filesystem;

using Result = alt::testing::CliResult;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gives each test a directory of its own, named after the process and the test, so that test
// programs running side by side do not meet in the same files.
class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("altimetr-cli-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    // Runs after a failed ASSERT as well, since that only leaves the test body, so no test has to
    // clean up after itself.
    void TearDown() override { fs::remove_all(dir_); }

    // `input`: the file the program reads on standard input.
    Result Run(const std::string& args, const std::string& input = "/dev/null") {
        // With /dev/null as the default, a command that reads standard input meets the end of the
        // file at once instead of waiting for a terminal.
        return alt::testing::RunCli(args, alt::testing::CliRun(dir_.string(), input));
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const fs::path path = dir_ / name;
        // The stream is a temporary, destroyed at the end of this statement, so the bytes are
        // flushed and the file is closed before a command gets the path.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path.string();
    }

    // A BMP280 flight of 100 samples at 10 per second that climbs about 20 m and comes back.
    std::string Flight() {
        // The raw pressure values rest for 20 samples, rise from 0 to 78 above the ground value in
        // steps of 2, then fall from 80 back to 2: 20 + 40 + 40 = 100 samples. The tests below
        // rely on these counts, for example "data_words":200 and the 95 lines of the CSV.
        alt::testing::ImageBuilder b = alt::testing::Bmp280Datasheet(2500, 2);
        b.Put8(5, 25);
        b.Samples(20, 32493, 25947);
        for (int i = 0; i < 40; ++i)
            b.Sample(32493, static_cast<uint16_t>(25947 + 2 * i));
        for (int i = 40; i > 0; --i)
            b.Sample(32493, static_cast<uint16_t>(25947 + 2 * i));
        return Write("flight.alt", b.Build(true));
    }

    fs::path dir_;
};

TEST_F(Cli, InfoPrintsTheFieldsAsJson) {
    const Result r = Run("info " + Flight() + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    // Looks for fragments and not for the whole object, so further keys or another order of keys
    // do not break the test.
    for (const char* key :
         {"\"competitor\":7", "\"serial\":2500", "\"family\":\"BMP280\"", "\"sampling_code\":2",
          "\"sampling_rate\":100", "\"sampling_text\":\"10 mes/sek\"", "\"header_temperature\":20",
          "\"data_words\":200", "\"reference_pressure_hpa\":", "\"maximum_m\":", "\"minimum_m\":",
          "\"series_length\":95", "\"altitude_m\":[", "\"labels\":[\"0\"", "\"dh_dt\":["})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << "\n" << r.out;
}

// The flight climbs about 20 m from 2 s on at 10 per second and comes back: a launch, an apex and a
// landing; without --stats the text is what it always was.
TEST_F(Cli, InfoStatsAsTextAndAsTheJsonKey) {
    const std::string flight = Flight();
    const Result plain = Run("info " + flight);
    const Result stats = Run("info " + flight + " --stats");
    ASSERT_EQ(stats.status, 0) << stats.err;
    ASSERT_EQ(stats.out.substr(0, plain.out.size()), plain.out);
    const std::string added = stats.out.substr(plain.out.size());
    for (const char* line :
         {"Launch:              ", "Launch to apex:      ", "Apex:                ", "Landing:             ",
          "Flight duration:     ", "Highest climb rate:  ", "Mean descent rate:   "})
        EXPECT_NE(added.find(line), std::string::npos) << line << "\n" << added;
    EXPECT_EQ(added.find("nan"), std::string::npos) << added;

    const Result json = Run("info " + flight + " --json");
    ASSERT_EQ(json.status, 0) << json.err;
    const auto at = json.out.find(",\"stats\":{\"launch_s\":");
    ASSERT_NE(at, std::string::npos) << json.out;
    EXPECT_EQ(json.out.substr(json.out.size() - 3), "}}\n");
    EXPECT_EQ(json.out.find("robust_apex"), std::string::npos) << "only with --stats";
}

// Beside the filter's value, filter and info --stats print the robust apex with its band: a line in the
// report's style, its doubts in the user's words, and with --json an object of value, band and doubts' codes.
TEST_F(Cli, RobustApexBesideTheFilterAndTheStatistics) {
    const std::string flight = Flight();
    const Result filterText = Run("filter " + flight);
    ASSERT_EQ(filterText.status, 0) << filterText.err;
    EXPECT_NE(filterText.out.find("\nRobust apex:      "), std::string::npos) << filterText.out;
    EXPECT_NE(filterText.out.find(" m \u00b1 "), std::string::npos) << filterText.out;
    const Result polish = Run("--lang pl filter " + flight);
    // Written as the other lines are, whatever the language.
    EXPECT_NE(polish.out.find("\nRobust apex:      "), std::string::npos) << polish.out;

    const Result filterJson = Run("filter " + flight + " --json");
    const auto at = filterJson.out.find(",\"robust_apex\":{\"value_m\":");
    ASSERT_NE(at, std::string::npos) << filterJson.out;
    const std::string object = filterJson.out.substr(at, filterJson.out.find('}', at) - at);
    EXPECT_NE(object.find(",\"band_m\":"), std::string::npos) << object;
    EXPECT_NE(object.find(",\"doubts\":["), std::string::npos) << object;
    // The estimate of the same readings as the filter sees them: within a metre of the filter's value.
    const double robust = std::strtod(filterJson.out.c_str() + at + 26, nullptr);
    const double value =
        std::strtod(filterJson.out.c_str() + filterJson.out.find("\"value_m\":") + 10, nullptr);
    EXPECT_NEAR(robust, value, 1.0) << filterJson.out.substr(0, 200);

    const Result stats = Run("info " + flight + " --stats");
    EXPECT_NE(stats.out.find("\nRobust apex:         "), std::string::npos) << stats.out;
    const Result statsJson = Run("info " + flight + " --json --stats");
    EXPECT_NE(statsJson.out.find(",\"robust_apex\":{\"value_m\":"), std::string::npos) << statsJson.out;
}

TEST_F(Cli, ExportWritesTheCsvBytes) {
    const std::string flight = Flight();
    const Result r = Run("export " + flight + " -o " + (dir_ / "out").string() + " --decimal-mark ,");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string csv = ReadAll(dir_ / "out");
    EXPECT_EQ(csv.substr(0, 10), "0,0\r\n0,0\r\n");
    // 100 samples: SeriesLength - 1 = 95 lines, each ended by CR LF
    size_t lines = 0;
    // The search goes on two characters after each hit, past the CR LF just counted, so each line
    // end counts once.
    for (size_t at = csv.find("\r\n"); at != std::string::npos; at = csv.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 95u);
    EXPECT_EQ(csv.substr(csv.size() - 2), "\r\n");
}

TEST_F(Cli, FailuresAndUsageHaveTheirExitStatus) {
    Result r = Run("info " + (dir_ / "missing").string());
    EXPECT_EQ(r.status, 1);
    // Status 1 stands for a file that cannot be used and status 2 for a wrong command line. The
    // language option comes before the command, and 40 zero bytes are too few for a measurement.
    r = Run("--lang pl info " + Write("short.alt", std::vector<uint8_t>(40, 0)));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Brak pomiaru"), std::string::npos) << r.err;
    r = Run("info");
    EXPECT_EQ(r.status, 2);
    r = Run("info " + Flight() + " --bogus");
    EXPECT_EQ(r.status, 2);
    r = Run("nosuchcommand");
    EXPECT_EQ(r.status, 2);
    // The word after --temp is taken as its value even when it begins with dashes, so the
    // complaint is about the temperature and not about an unknown option.
    r = Run("info " + Flight() + " --temp --5");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Wrong temperature"), std::string::npos);
    r = Run("info --help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("usage: altimetr-cli info"), std::string::npos);
}

TEST_F(Cli, TemperatureMustBeAWholeNumberAFlightCanHave) {
    const std::string flight = Flight();
    // The field's key filter keeps three characters: "1e308" once became 130 degrees, "65535" 655,
    // "0012" 1 degree.
    for (const auto& [typed, status] : {std::pair<const char*, int>{"1e308", 2},
                                        {"65535", 2},
                                        {"61", 2},
                                        {"-61", 2},
                                        {"12.5", 2},
                                        {"0012", 2},
                                        {"0005", 2},
                                        {"-05", 0},
                                        {"-60", 0},
                                        {"60", 0},
                                        {"+5", 0}}) {
        // Both limits are tested from either side: -60 and 60 pass, -61 and 61 do not. Leading
        // zeros are no fault in themselves, as "-05" passes; "0005" has four characters and is
        // refused, although its value is in range.
        const Result r = Run("info " + flight + " --temp " + typed);
        EXPECT_EQ(r.status, status) << typed << ": " << r.err;
        if (status == 2) {
            EXPECT_NE(r.err.find("Wrong temperature"), std::string::npos) << typed;
        }
    }
}

TEST_F(Cli, FilterOfAFileAndOfAPlainSeries) {
    const std::string flight = Flight();
    Result r = Run("filter " + flight + " --json");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* key : {"\"value_m\":", "\"value_text\":", "\"confidence\":", "\"spikes_replaced\":0",
                            "\"filtered_m\":[", "\"raw_m\":["})
        EXPECT_NE(r.out.find(key), std::string::npos) << key;
    // The exported CSV is fed back as a plain series, which shows that the series reader takes a
    // decimal comma and CR LF line ends.
    ASSERT_EQ(Run("export " + flight + " -o " + (dir_ / "s.csv").string() + " --decimal-mark ,").status, 0);
    r = Run("filter --series " + (dir_ / "s.csv").string() + " --rate 100");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Maximum:"), std::string::npos);
    // A plain series says nothing about its sampling, so leaving out --rate is a usage error and
    // no default is assumed.
    EXPECT_EQ(Run("filter --series " + (dir_ / "s.csv").string()).status, 2);
}

// The numbers of a JSON array, read back with strtod.
std::vector<double> JsonNumbers(const std::string& json, const std::string& key) {
    // strtod leaves `end` just behind the number it read, and the next round starts there after
    // stepping over a comma. The array must therefore hold plain numbers, parted by single commas.
    // A key that is absent gives an empty list, which the caller's size check then catches.
    std::vector<double> values;
    std::size_t at = json.find("\"" + key + "\":[");
    if (at == std::string::npos) return values;
    at = json.find('[', at) + 1;
    while (at < json.size() && json[at] != ']') {
        char* end = nullptr;
        values.push_back(std::strtod(json.c_str() + at, &end));
        at = static_cast<std::size_t>(end - json.c_str());
        if (json[at] == ',') ++at;
    }
    return values;
}

TEST_F(Cli, FilterJsonKeepsEveryBitOfTheFiltersDoubles) {
    // A climb with noise: the filter's results have far more digits than a float holds.
    std::vector<int32_t> centimetres;
    std::string series;
    for (int i = 0; i < 3000; ++i) {
        // i / 1900.0 runs from 0 to about 1.58, a quarter of a sine wave, so the series climbs to
        // about 150 m and just tops out. The remainder of 23 less 11 adds a repeatable noise of
        // -11 to 11 cm.
        const int cm = static_cast<int>(15000 * std::sin(i / 1900.0) + (i * 7919 % 23) - 11);
        centimetres.push_back(cm);
        char line[32];
        // Two decimals hold a whole number of centimetres exactly, so the program can read back
        // the same integers that go straight to the filter below.
        std::snprintf(line, sizeof line, "%.2f\n", cm / 100.0);
        series += line;
    }
    const fs::path file = dir_ / "series.txt";
    std::ofstream(file) << series;
    const Result r = Run("filter --series " + file.string() + " --rate 500 --json");
    ASSERT_EQ(r.status, 0) << r.err;

    // The direct call gets its series closed by the end mark, while the text file holds altitudes
    // alone. It is added after the file's text was built and so does not appear there.
    centimetres.push_back(alt::filter::kSeriesEndMark);
    const alt::filter::FilteredFlight expected = alt::filter::FilterFlightSeries(centimetres, 500);
    const std::vector<double> filtered = JsonNumbers(r.out, "filtered_m");
    ASSERT_EQ(filtered.size(), expected.filtered.size());
    // Compares the bytes of the doubles, which is stricter than ==: a zero of the other sign would
    // fail too. It holds only if the JSON prints enough digits for strtod to return the identical
    // value.
    for (std::size_t i = 0; i < filtered.size(); ++i)
        ASSERT_EQ(std::memcmp(&filtered[i], &expected.filtered[i], sizeof(double)), 0) << i;
    // Ten is the length of the searched text "value_m": with its quotes and colon, so strtod
    // starts at the number.
    const std::size_t at = r.out.find("\"value_m\":") + 10;
    EXPECT_EQ(std::strtod(r.out.c_str() + at, nullptr), expected.value);
}

TEST_F(Cli, ReadFromTheVirtualAltimeterSavesAFileThatLoadsTheSame) {
    const std::string saved = (dir_ / "read.alt").string();
    const Result read = Run("read --simulator --json -o " + saved);
    ASSERT_EQ(read.status, 0) << read.err;
    const Result info = Run("info " + saved + " --json");
    ASSERT_EQ(info.status, 0) << info.err;
    // The file load reproduces the download's curves and fields.
    auto altitudes = [](const std::string& json) { return json.substr(json.find("\"maximum_m\"")); };
    // The comparison starts at "maximum_m" and runs to the end of the output; fields printed
    // before it are left out.
    EXPECT_EQ(altitudes(read.out), altitudes(info.out));
}

// A file cannot tell an HX altimeter's 40 per second from 50, nor the temperature its figures were
// computed with: `read -o` writes the sidecar the window's Save writes, and every command shows the file
// as its sidecar says, saying so; a file without one shows what its bytes give.
TEST_F(Cli, EveryCommandShowsAFileAsItsSidecarSays) {
    auto from = [](const std::string& json, const char* key) { return json.substr(json.find(key)); };
    // `key` is passed with its quotes, so one more character skips the colon and stod starts at
    // the number.
    auto number = [](const std::string& json, const char* key) {
        return std::stod(json.substr(json.find(key) + std::strlen(key) + 1));
    };
    // The empty profile is the plain --simulator. Both reads must write a sidecar, but only for
    // the HX one does `info` have to report on standard error that it used the corrections.
    for (const char* profile : {"=hx", ""}) {
        const std::string saved = (dir_ / "read.alt").string();
        const Result read = Run(std::string("read --simulator") + profile + " --json -o " + saved);
        ASSERT_EQ(read.status, 0) << profile << read.err;
        ASSERT_TRUE(fs::exists(saved + ".json")) << profile;
        const Result info = Run("info " + saved + " --json");
        ASSERT_EQ(info.status, 0) << profile << info.err;
        EXPECT_EQ(from(read.out, "\"sampling_rate\""), from(info.out, "\"sampling_rate\"")) << profile;
        EXPECT_EQ(info.err.empty(), *profile == '\0') << profile << info.err;
    }
    // The second pass wrote over read.alt, so this is the plain simulator's flight. The copy takes
    // the flight alone and leaves the sidecar behind, which makes bare.alt the same bytes without
    // corrections.
    const std::string saved = (dir_ / "read.alt").string();
    const std::string bareFile = (dir_ / "bare.alt").string();
    fs::copy_file(saved, bareFile);
    const Result bare = Run("info " + bareFile + " --json");
    EXPECT_EQ(bare.err, "");

    // The sidecar's temperature: info, export, filter and table all take it, as --temp would.
    std::string sidecar = ReadAll(saved + ".json");
    const std::string key = "\"temperature_c\": ";
    const auto at = sidecar.find(key) + key.size();
    // Replaces the number in place without knowing it: the value runs from behind the key to the
    // next comma, line feed or closing brace.
    sidecar.replace(at, sidecar.find_first_of(",\n}", at) - at, "60");
    std::ofstream(saved + ".json") << sidecar;
    const double at60 = number(Run("info " + bareFile + " --json --temp 60").out, "\"maximum_m\"");
    // Without this check the comparisons below could pass for the wrong reason: if 60 degrees gave
    // the same maximum as the bare file, equal figures would not show that the sidecar was used.
    ASSERT_NE(at60, number(bare.out, "\"maximum_m\""));
    const Result info = Run("info " + saved + " --json");
    EXPECT_EQ(number(info.out, "\"maximum_m\""), at60);
    EXPECT_EQ(info.err,
              "Using the corrections saved beside the flight (temperature, sampling): " + saved + ".json\n");
    EXPECT_EQ(number(Run("table " + saved + " --json").out, "\"raw_max_m\""), at60);
    // Both files hold the same flight bytes, so a difference between the two CSVs can come only
    // from the sidecar.
    EXPECT_NE(Run("export " + saved).out, Run("export " + bareFile).out);
    EXPECT_EQ(number(Run("filter " + saved + " --json").out, "\"value_m\""),
              number(Run("filter " + bareFile + " --json --temp 60").out, "\"value_m\""));
}

// info, filter and export take the window's and table's rule for bytes that are no flight: the reason
// and exit 1 unless --force; and of several files, the one too short for a flight is named.
TEST_F(Cli, BytesThatAreNoFlightAreRefusedUnlessForced) {
    std::vector<uint8_t> junk(100);
    std::mt19937 random(7);
    for (auto& byte : junk)
        byte = static_cast<uint8_t>(random());
    junk[7] = 0x02; // a sampling code like any flight's: the samples give the bytes away
    const std::string noFlight = Write("junk.bin", junk);
    const std::string flight = Flight();
    for (const char* command : {"info ", "filter ", "export "}) {
        Result r = Run(command + noFlight);
        EXPECT_EQ(r.status, 1) << command;
        EXPECT_EQ(r.out, "") << command;
        EXPECT_NE(r.err.find(noFlight + ": None of the first samples has a pressure"), std::string::npos)
            << command << r.err;
        EXPECT_NE(r.err.find("(--force"), std::string::npos) << command << r.err;
        // Forced, the bytes are decoded (100 random bytes hold no samples for export to write).
        const Result forced = Run(command + noFlight + " --force");
        EXPECT_EQ(forced.err.find("not a flight file"), std::string::npos) << command << forced.err;
        if (std::string(command) != "export ") {
            EXPECT_EQ(forced.status, 0) << command;
        }
        EXPECT_EQ(Run(command + flight).status, 0) << command;
    }
    std::vector<uint8_t> tooShort = junk;
    tooShort.resize(40);
    tooShort[7] = 2;
    const std::string shortFile = Write("short.alt", tooShort);
    const Result several = Run("info " + flight + " " + shortFile);
    EXPECT_EQ(several.status, 1);
    EXPECT_NE(several.err.find("No measurement " + shortFile + "\n"), std::string::npos) << several.err;
    EXPECT_EQ(Run("info " + shortFile).err, "No measurement " + shortFile + "\n");
}

// A file's sampling code 8 to 15 is a flight's: read at 1 sample per second with the text of the long
// list's index (none past its end), in every command, without --force.
TEST_F(Cli, SamplingCodesEightToFifteenLoadAtARateOfOne) {
    struct Case {
        uint8_t code;
        const char* text;
    };
    for (const Case c :
         {Case{8, "20 mes/sek"}, Case{9, "15 mes/sek"}, Case{13, " 2 sek/mes"}, Case{14, ""}, Case{15, ""}}) {
        const std::string flight = ReadAll(Flight());
        std::vector<uint8_t> bytes(flight.begin(), flight.end());
        bytes[7] = static_cast<uint8_t>((bytes[7] & 0xF0) | c.code);
        const std::string file = Write("code" + std::to_string(c.code) + ".alt", bytes);
        const Result info = Run("info " + file + " --json");
        ASSERT_EQ(info.status, 0) << int(c.code) << info.err;
        EXPECT_EQ(info.err, "") << int(c.code);
        EXPECT_NE(info.out.find("\"sampling_rate\":1,"), std::string::npos) << int(c.code) << info.out;
        EXPECT_NE(info.out.find("\"sampling_text\":\"" + std::string(c.text) + "\""), std::string::npos)
            << int(c.code) << info.out;
        for (const char* command : {"filter ", "export ", "table "})
            EXPECT_EQ(Run(command + file).status, 0) << command << int(c.code);
    }
}

// Without --lang the program speaks the language the window stored (Polish when none is stored yet),
// so that the pages and files of both programs agree; --lang still decides for one run.
TEST_F(Cli, WithoutLangTheStoredLanguageSpeaks) {
    const std::string flight = Flight();
    const auto sampling = [&](const std::string& words) {
        const Result r = alt::testing::RunCli(words, alt::testing::CliRun(dir_.string()).StoredLanguage());
        EXPECT_EQ(r.status, 0) << r.err;
        const std::size_t at = r.out.find("\"sampling_text\":\"");
        return at == std::string::npos ? std::string() : r.out.substr(at + 17, 10);
    };
    EXPECT_EQ(sampling("info " + flight + " --json"), "10 pom/sek"); // nothing stored: the default
    fs::create_directories(dir_ / ".local/share/Orvek/Altimetr");
    std::vector<uint8_t> parameters(44, 0);
    parameters[16] = 1; // LanguageSetting: English
    Write(".local/share/Orvek/Altimetr/Altimeter.par", parameters);
    EXPECT_EQ(sampling("info " + flight + " --json"), "10 mes/sek");
    EXPECT_EQ(sampling("--lang pl info " + flight + " --json"), "10 pom/sek");
    EXPECT_EQ(sampling("info " + flight + " --json --lang=pl"), "10 pom/sek");
}

TEST_F(Cli, SettingsOfTheVirtualAltimeter) {
    const Result r = Run("settings --simulator=brakkor --json");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"title\": \"Setup Orvek Brakkor\""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"E_Poziom\": \"30\""), std::string::npos);
}

} // namespace

namespace {

// Several files in one command: the outputs in the order given, each as the single-file command
// prints it, a bad file reported in its place without stopping the others, exit status 1.
TEST_F(Cli, SeveralFilesPrintInTheOrderGivenAndABadOneDoesNotStopTheOthers) {
    const std::string flight = Flight();
    const std::string missing = (dir_ / "missing.alt").string();
    const std::string single = Run("filter " + flight + " --json").out;
    ASSERT_FALSE(single.empty());
    for (const char* command : {"info", "filter"}) {
        SCOPED_TRACE(command);
        const std::string one = Run(std::string(command) + " " + flight + " --json").out;
        const Result r = Run(std::string(command) + " " + flight + " " + missing + " " + flight + " --json");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(missing), std::string::npos) << r.err;
        // The single-file object, with "file" put first, twice around the failed one.
        const std::string object = one.substr(1, one.rfind('}') - 1);
        // The failed file keeps its place as an object with "error" instead of the fields, so the
        // array has one entry for each argument. The path is inserted as it is and must hold
        // nothing that JSON would escape.
        const std::string expected = "[\n{\"file\":\"" + flight + "\"," + object + "},\n{\"file\":\"" +
                                     missing + "\",\"error\":\"Cannot open file " + missing +
                                     "\"},\n{\"file\":\"" + flight + "\"," + object + "}\n]\n";
        EXPECT_EQ(r.out, expected);

        const Result text = Run(std::string(command) + " " + flight + " " + flight);
        EXPECT_EQ(text.status, 0) << text.err;
        const std::string block = Run(std::string(command) + " " + flight).out;
        // As text each block gets a header with the path, and a blank line parts the blocks; a
        // single file, as in `block`, has neither.
        EXPECT_EQ(text.out, "==> " + flight + " <==\n" + block + "\n==> " + flight + " <==\n" + block);
    }
}

TEST_F(Cli, ManyFilesKeepTheirOrderWhateverFinishesFirst) {
    // More files than threads, long and short ones mixed, so later files often finish first.
    const std::string flight = Flight();
    const std::string shortOne = Write("short.alt", std::vector<uint8_t>(40, 0));
    std::string args;
    std::string expected;
    const std::string one = Run("info " + flight).out;
    // Every third file, from the second on, is the short one: 8 of 24. Each keeps its header in
    // the expected output with nothing under it, and these failures make the exit status 1
    // although the other 16 succeed.
    for (int i = 0; i < 24; ++i) {
        const std::string& path = i % 3 == 1 ? shortOne : flight;
        args += " " + path;
        expected += std::string(i ? "\n" : "") + "==> " + path + " <==\n" + (i % 3 == 1 ? "" : one);
    }
    const Result r = Run("info" + args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, expected);
}

TEST_F(Cli, ExportOfSeveralFilesWritesOneCsvEachIntoTheFolder) {
    const std::string flight = Flight();
    fs::create_directories(dir_ / "b");
    // The same flight under a name without an extension: "flight.alt" must lose its extension and
    // "second" has none to lose, and both get ".csv". Equal bytes also let one single-file export
    // serve as the expected text for both.
    fs::copy_file(flight, dir_ / "b" / "second");
    const fs::path out = dir_ / "csv";
    fs::create_directories(out);
    Result r = Run("export " + flight + " " + (dir_ / "b" / "second").string() + " --output-dir " +
                   out.string() + " --decimal-mark .");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    const std::string single = Run("export " + flight + " --decimal-mark .").out;
    EXPECT_EQ(ReadAll(out / "flight.csv"), single);
    EXPECT_EQ(ReadAll(out / "second.csv"), single);

    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    // Command lines that cannot work are status 2, failures met while working are status 1.
    // "flight" does not exist, yet its case expects 2: "flight.alt" and "flight" would both become
    // flight.csv, and that clash is found from the names before a missing input matters.
    const Case cases[] = {
        {flight + " " + flight, 2, "--output-dir"},                        // no place for two CSVs
        {flight + " -o x.csv --output-dir " + out.string(), 2, "exclude"}, // both ways at once
        {flight + " " + (dir_ / "flight").string() + " --output-dir " + out.string(), 2,
         "flight.csv"}, // same CSV
        {flight + " " + (dir_ / "nothing").string() + " --output-dir " + out.string(), 1,
         "nothing"},                                                                    // one fails
        {flight + " --output-dir " + (dir_ / "no" / "such").string(), 1, "flight.csv"}, // folder missing
    };
    for (const Case& c : cases) {
        r = Run("export " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

// The device and update commands come from the module beside the program; they stay listed and
// their help works.
TEST_F(Cli, DeviceCommandsAreListedAndHelpful) {
    const Result overview = Run("--help");
    ASSERT_EQ(overview.status, 0);
    for (const char* name :
         {"check-update", "export", "filter", "info", "list", "read", "reset", "settings", "setup-default"}) {
        // The line feed, the indent and the space behind the name tie the match to the start of a
        // line in the command list, so a name that merely occurs in some description does not
        // count.
        EXPECT_NE(overview.out.find(std::string("\n  ") + name + " "), std::string::npos) << name;
        const Result help = Run(std::string(name) + " --help");
        EXPECT_EQ(help.status, 0) << name;
        // rfind with position 0 looks at the very start only, so the help has to begin with its
        // usage line.
        EXPECT_EQ(help.out.rfind(std::string("usage: altimetr-cli ") + name, 0), 0u) << name << help.out;
    }
}

} // namespace

namespace {

TEST_F(Cli, AnOptionWithoutItsValueSaysSo) {
    const std::string flight = Flight();
    // In all but the last case the line ends at the option that wants a value. The last case has
    // an unknown option and must be told apart from those by its message, though the status is 2
    // for both.
    const struct {
        std::string args;
        const char* says;
    } cases[] = {
        {"info " + flight + " --temp", "missing value for --temp"},
        {"filter " + flight + " --temp", "missing value for --temp"},
        {"export " + flight + " -o", "missing value for -o"},
        {"filter --series " + flight + " --rate", "missing value for --rate"},
        {"read --simulator -o", "missing value for -o"},
        {"list --log", "missing value for --log"},
        {"info " + flight + " --bogus", "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

TEST_F(Cli, ListKeepsItsLogLikeTheOtherDeviceCommands) {
    const fs::path log = dir_ / "list.log";
    const Result r = Run("list --simulator --log " + log.string());
    ASSERT_EQ(r.status, 0) << r.err;
    // Read after the program has ended, so the lines must have reached the file by then and not
    // been lost in a buffer.
    const std::string text = ReadAll(log);
    EXPECT_NE(text.find("## adapter sim"), std::string::npos) << text;
    EXPECT_NE(text.find("list: 1 device(s)"), std::string::npos) << text;
    EXPECT_NE(text.find("device 0: "), std::string::npos) << text;
}

// Ctrl+C in a long batch once left NAME.csv.XXXXXX files beside the finished CSVs.
TEST_F(Cli, InterruptedExportLeavesNoTemporaryFiles) {
    const std::string flight = Flight();
    const fs::path out = dir_ / "out";
    fs::create_directories(out);
    std::string args = "export --output-dir " + out.string();
    // Many copies make the export long enough for an interrupt to arrive while files are being
    // written.
    for (int i = 0; i < 1500; ++i) {
        const fs::path copy = dir_ / ("f" + std::to_string(i) + ".alt");
        fs::copy_file(flight, copy);
        args += " " + copy.string();
    }
    // Three delays let the interrupt fall at different stages of the work. The exit status is not
    // checked, since a run may be over before its interrupt comes. A leftover NAME.csv.XXXXXX has
    // the extension ".XXXXXX" and so fails the test below.
    for (int delay : {300, 700, 1200}) {
        alt::testing::RunCli(
            args, alt::testing::CliRun(dir_.string()).InterruptAfter(std::chrono::milliseconds(delay)));
        for (const auto& entry : fs::directory_iterator(out))
            EXPECT_EQ(entry.path().extension(), ".csv") << entry.path();
    }
}

// A log named as a FIFO once waited for a reader for ever, and /dev/full swallowed it without a word.
TEST_F(Cli, TheLogIsARegularFile) {
    const fs::path fifo = dir_ / "log-fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing normally blocks until a reader comes, whereas /dev/full opens at
    // once and fails each write for want of space. The same message for both shows that the kind
    // of file decides, not a failed write.
    for (const std::string& log : {fifo.string(), std::string("/dev/full")}) {
        const Result r = Run("list --simulator --lang en --log " + log);
        EXPECT_EQ(r.status, 1) << log;
        EXPECT_NE(r.err.find("Not a regular file, it is not replaced: " + log), std::string::npos) << r.err;
    }
}

// A FIFO without a writer once held info, export and filter for ever; "-" is standard input.
TEST_F(Cli, InputsAreRegularFilesOrStandardInput) {
    const std::string flight = Flight();
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero has no end and a directory holds no bytes to read as a flight, so they are refused
    // in the same words as the FIFO. The `--series` way of reading is tried separately from the
    // flight files.
    for (const std::string& args :
         {"info " + fifo.string(), "export " + fifo.string(), "filter " + fifo.string(),
          "filter --series " + fifo.string() + " --rate 100",
          std::string("filter --series /dev/zero --rate 100"), "info " + dir_.string()}) {
        const Result r = Run(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find("Not a regular file, it is not read: "), std::string::npos) << args << r.err;
    }
    for (const char* command : {"info", "export", "filter"}) {
        const Result fromFile = Run(std::string(command) + " " + flight);
        const Result fromInput = Run(std::string(command) + " -", flight);
        EXPECT_EQ(fromInput.status, 0) << command << fromInput.err;
        // The output must match to the byte, so nothing in it may tell a named file from standard
        // input.
        EXPECT_EQ(fromInput.out, fromFile.out) << command;
    }
    ASSERT_EQ(Run("export " + flight + " -o " + (dir_ / "s.csv").string()).status, 0);
    const Result series = Run("filter --series - --rate 100", (dir_ / "s.csv").string());
    EXPECT_EQ(series.status, 0) << series.err;
    EXPECT_EQ(series.out, Run("filter --series " + (dir_ / "s.csv").string() + " --rate 100").out);
    // A CSV in the output folder is named after its input, and standard input has no name to take,
    // so this is a usage error.
    EXPECT_EQ(Run("export - --output-dir " + dir_.string(), flight).status, 2);
}

TEST_F(Cli, SeriesAndRateHaveTheirBounds) {
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (dir_ / name).string();
    };
    std::string climb;
    // Integer division makes steps of 1 m that last two samples: up from 0 to 99, on to 100 at
    // sample 200, and down to 0 at the last one.
    for (int i = 0; i < 400; ++i)
        climb += std::to_string(i < 200 ? i / 2 : (400 - i) / 2) + ".0\n";
    const std::string good = write("good.txt", climb);
    struct Case {
        std::string args;
        int status;
        std::string says;
    };
    // Faults in the data are status 1, a rate out of bounds is status 2. The bad line is quoted up
    // to 80 of its bytes, 4 of the escape sequence and 76 of "y", with the escape byte spelled out
    // so that the terminal does not obey it. The literal with the plus-minus sign is split because
    // a hex escape would otherwise swallow the digits of "100".
    const Case cases[] = {
        {"--series " + write("empty.txt", "\n\n") + " --rate 100", 1, "The series holds no altitude: "},
        {"--series " + write("huge.txt", "1\n1e308\n") + " --rate 100", 1,
         "Altitude beyond \xC2\xB1"
         "100 km in line 2: 1e308"},
        {"--series " + write("bad.txt", "1\n\x1b[2J" + std::string(1000, 'y') + "\n") + " --rate 100", 1,
         "Not an altitude in line 2: \\x1b[2J" + std::string(76, 'y') + "...\n"},
        {"--series " + good + " --rate 0", 2, "from 1 to 100000"},
        {"--series " + good + " --rate 100001", 2, "from 1 to 100000"},
        {"--series " + good + " --rate 100000", 0, ""},
        {"--series " + good + " --rate 1", 0, ""},
    };
    for (const Case& c : cases) {
        const Result r = Run("filter " + c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
    // The file was written while the table above was built, so it is there to be read again for
    // the Polish message.
    EXPECT_NE(Run("--lang pl filter --series " + (dir_ / "empty.txt").string() + " --rate 100")
                  .err.find("Seria nie zawiera żadnej wysokości: "),
              std::string::npos);
}

// As root -o /dev/full once turned the device into a regular file; export X -o X overwrote the flight.
TEST_F(Cli, ExportNeverReplacesADeviceAFifoOrItsOwnInput) {
    const std::string flight = Flight();
    const std::string before = ReadAll(flight);
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Result r = Run("export " + flight + " -o " + fifo.string());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("Not a regular file, it is not replaced: " + fifo.string()), std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::is_fifo(fifo));

    // The link has another path than the flight but leads to the same file, so comparing the path
    // texts would not notice that output and input are one.
    fs::create_symlink(flight, dir_ / "link.alt");
    fs::create_directories(dir_ / "csv");
    fs::copy_file(flight, dir_ / "csv" / "f.csv");
    // In the last case csv/f.csv is an input whose CSV would get the very same path, so a folder
    // export can hit its own input too.
    for (const std::string& args :
         {"export " + flight + " -o " + flight, "export " + flight + " -o " + (dir_ / "link.alt").string(),
          "export " + (dir_ / "csv" / "f.csv").string() + " " + flight + " --output-dir " +
              (dir_ / "csv").string()}) {
        r = Run(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.err.find("The output file is the input file: "), std::string::npos) << args << r.err;
    }
    EXPECT_EQ(ReadAll(flight), before);
    EXPECT_EQ(ReadAll(dir_ / "csv" / "f.csv"), before);
    // The second input alone could have been exported, so its absence shows that the outputs are
    // compared with the inputs for the whole batch first.
    EXPECT_FALSE(fs::exists(dir_ / "csv" / "flight.csv")) << "refused before anything is written";
}

// A disc with no room left: the old file stays whole and the failure is said, in both languages.
TEST_F(Cli, AFullDiscKeepsTheOldFileAndFails) {
    const std::string flight = Flight();
    const fs::path disc = dir_ / "disc";
    fs::create_directories(disc);
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
    if (::mount("tmpfs", disc.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here: " << std::strerror(errno);
    // Unmounts on every way out of the test, a failed ASSERT included, and before TearDown, whose
    // remove_all could not remove a mount point. MNT_DETACH takes the mount away even if something
    // still uses it. It is declared after the mount succeeded, so a skipped test unmounts nothing.
    struct Unmount {
        fs::path at;
        ~Unmount() { ::umount2(at.c_str(), MNT_DETACH); }
    } unmount{disc};
    // Both old files have to be written before the filler takes the remaining room.
    std::ofstream(disc / "out.csv") << "old csv";
    std::ofstream(disc / "out.alt") << "old flight";
    {
        // Fill the rest of the disc.
        std::ofstream filler(disc / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        // Each block is flushed so that a lack of space shows at once and not in a later write.
        // With 64k / 4096 = 16 blocks at the very most, the loop ends quickly. The filler stays on
        // the disc and keeps it full for all three cases.
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    const struct {
        std::string args;
        fs::path file;
        const char* old;
        const char* says;
    } cases[] = {
        {"export " + flight + " -o " + (disc / "out.csv").string(), disc / "out.csv", "old csv",
         "Cannot write file "},
        {"--lang pl export " + flight + " -o " + (disc / "out.csv").string(), disc / "out.csv", "old csv",
         "Nie można zapisać pliku "},
        {"read --simulator -o " + (disc / "out.alt").string(), disc / "out.alt", "old flight",
         "Cannot write file "},
    };
    for (const auto& c : cases) {
        const Result r = Run(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
        // The old text must survive whole, so a command may not empty or shorten the target before
        // the new content is completely written.
        EXPECT_EQ(ReadAll(c.file), c.old) << c.args;
    }
}

// The change description comes from a web server and goes to a terminal.
TEST_F(Cli, CheckUpdatePrintsNoControlBytesOfTheServer) {
    alt::test::TestHttpServer server;
    server.Answer("/d/Altimeter_Orvek_All_2099.01a.zip", "PK");
    // The text holds a window title sequence, a clear-screen sequence and U+009B, a control
    // character that takes two bytes in UTF-8 and that a test for bytes below 0x20 would miss. The
    // last letter is ordinary text outside ASCII and must come through unchanged. The literal is
    // split so that the hex escape does not swallow "31".
    server.Answer("/u/Altimeter_changes_EN.txt", std::string("fixed\r\n\x1b]0;owned\x07\x1b[2J\xC2\x9B"
                                                             "31m and \xC5\xBC\n"));
    server.Answer("/index.php/downloads/", "<a href=\"/d/Altimeter_Orvek_All_2099.01a.zip\">x</a>\n"
                                           "<a href=\"/u/Altimeter_changes_EN.txt\">changes</a>\n");
    const Result text = Run("check-update --site " + server.Base());
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out.find('\x1b'), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find('\x07'), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find('\r'), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("fixed\n\\x1b]0;owned\\x07\\x1b[2J\\u009b31m and \xC5\xBC\n"), std::string::npos)
        << text.out;
    const Result json = Run("check-update --json --site " + server.Base());
    EXPECT_NE(json.out.find("\\u001b]0;owned"), std::string::npos) << json.out;
}

// A download page broken off part-way may hide the newest version: it is a failure, never "nothing newer".
TEST_F(Cli, CheckUpdateFailsOnAPageCutShort) {
    alt::test::TestHttpServer server;
    // The page is nothing but blanks and offers no package, so a check that took the broken answer
    // for a whole page would report that nothing newer exists and succeed.
    server.Answer("/index.php/downloads/", alt::test::TestAnswer::CutShort(3000, std::string(5100, ' ')));
    const Result result = Run("check-update --site " + server.Base());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("Cannot fetch the page with the program versions: "), std::string::npos)
        << result.err;
}

} // namespace
