// The sidecar beside a saved flight: it belongs to exactly the bytes it was written for, survives
// keys of other versions, and a damaged one is ignored rather than trusted.
#include "files/flight_sidecar.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/sha256.h"
#include "files/measurement_file.h"

namespace alt::files {
namespace {

namespace fs = std::filesystem;

// Exercises the SHA-256 helper first, then the JSON sidecar kept beside a flight. The fixture
// tests go to disk through WriteSidecarFor and ReadSidecarFor, which take the flight's path and
// its bytes; the digest of those bytes decides whether a stored sidecar applies. The SidecarText
// tests stay in memory, passing strings through ParseSidecar and SidecarText. Two outcomes are
// kept apart: text that is no sidecar gives no result at all, while a known optional key with an
// unusable value is dropped and the rest is still read. Bytes returns a view that owns nothing, so
// its string must outlive the call that uses it.
std::span<const uint8_t> Bytes(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Sha256, KnownDigests) {
    // The standard's examples, plus lengths around the one- and two-block padding edge.
    EXPECT_EQ(Sha256Hex(Bytes("")), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    // Three bytes, the 0x80 marker and the 8-byte length fit easily in one 64-byte block.
    EXPECT_EQ(Sha256Hex(Bytes("abc")), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 56 bytes of text need 56 + 1 + 8 = 65 with padding, one more than a block, so the length
    // moves into a second block.
    EXPECT_EQ(Sha256Hex(Bytes("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 55 + 1 + 8 = 64: the longest message whose padding still fits in its own block.
    EXPECT_EQ(Sha256Hex(Bytes(std::string(55, 'a'))),
              "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318");
    // The message fills a block exactly, so the second block holds nothing but padding.
    EXPECT_EQ(Sha256Hex(Bytes(std::string(64, 'a'))),
              "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb");
    // 1,000,000 = 15,625 × 64, a long run of full blocks followed by one of padding alone. It also
    // carries the bit count, 8,000,000, past two bytes.
    EXPECT_EQ(Sha256Hex(Bytes(std::string(1000000, 'a'))),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

// Gives each test an empty folder and a flight path inside it. The tests never write the flight
// itself: its content is passed separately as image bytes, which is how one path can stand for
// different flights.
class Sidecar : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and the test name keeps tests of one run
        // apart.
        dir_ = fs::temp_directory_path() / ("altimetr-sidecar-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed skips TearDown, and process ids come round again, so a leftover
        // folder has to go before the new one is made.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        flight_ = (dir_ / "flight.alt").string();
    }
    void TearDown() override { fs::remove_all(dir_); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the next call looks for it. A failure to open goes unreported here.
    void WriteText(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

    fs::path dir_;
    std::string flight_;
    const std::vector<uint8_t> image_{1, 2, 3, 4, 5};
};

TEST_F(Sidecar, RoundTripBelongsToItsBytesOnly) {
    FlightSidecar values;
    values.temperature = -12;
    values.filtered = true;
    // The values carry no digest. The write works it out from the image, as the check of
    // imageSha256 further down shows.
    ASSERT_TRUE(WriteSidecarFor(flight_, image_, values));
    // The suffix is added to the whole name, giving flight.alt.json, not put in place of .alt.
    EXPECT_TRUE(fs::exists(flight_ + ".json"));

    const auto read = ReadSidecarFor(flight_, image_);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->temperature, -12);
    EXPECT_TRUE(read->filtered);
    EXPECT_EQ(read->imageSha256, Sha256Hex(image_));

    // The flight file now holds other bytes: the corrections are not theirs.
    const std::vector<uint8_t> other{1, 2, 3, 4, 6};
    // Only the last byte differs, 6 for 5, and the length is the same, so nothing short of
    // comparing content could tell the two apart.
    EXPECT_FALSE(ReadSidecarFor(flight_, other));
}

TEST_F(Sidecar, KeysOfOtherVersionsSurviveARewriteOfTheSameFlight) {
    // Written by hand with the right digest, so it counts as this flight's sidecar, plus two keys
    // that FlightSidecar has no field for: a plain number and a nested object.
    WriteText(flight_ + ".json",
              "{\"format\": \"altimetr-flight-sidecar\", \"version\": 1, \"image_sha256\": \"" +
                  Sha256Hex(image_) +
                  "\", \"heat\": 3, \"judge\": {\"reason\": \"line \\\"cut\\\"\", \"by\": [1, 2]}}");
    FlightSidecar values;
    values.temperature = 20;
    // The values hold no other keys, so the ones found afterwards can only have come from the file
    // being replaced.
    ASSERT_TRUE(WriteSidecarFor(flight_, image_, values));
    const auto read = ReadSidecarFor(flight_, image_);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->temperature, 20);
    // The format, version and digest keys are understood and so not listed here. The remaining two
    // keep their order from the file.
    ASSERT_EQ(read->otherKeys.size(), 2u);
    EXPECT_EQ(read->otherKeys[0].first, "heat");
    EXPECT_EQ(read->otherKeys[0].second, "3");
    // A nested value is kept as compact JSON text: the spaces between tokens are gone, while the
    // one inside the quoted string and its escaped quotes stay.
    EXPECT_EQ(read->otherKeys[1].second, "{\"reason\":\"line \\\"cut\\\"\",\"by\":[1,2]}");

    // Saved over with another flight: the old flight's keys go with it.
    const std::vector<uint8_t> other{9, 9, 9};
    // The file in place names the digest of the first image, which does not match these three
    // bytes, so its keys are not carried over.
    ASSERT_TRUE(WriteSidecarFor(flight_, other, values));
    const auto replaced = ReadSidecarFor(flight_, other);
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(replaced->otherKeys.empty());
}

// A contest's keys: the round, the judge's void and the reason as typed, any characters included; a
// rewrite that sets only the temperature keeps them, and a flight outside a contest writes none of them.
TEST_F(Sidecar, ContestKeysRoundTripAndSurviveOtherRewrites) {
    FlightSidecar values;
    values.round = 2;
    values.voided = true;
    values.voidReason = "lina \"urwana\" \\ zażółć\tgęślą\n\x01 \xF0\x9F\x9A\x80";
    ASSERT_TRUE(WriteSidecarFor(flight_, image_, values));
    auto read = ReadSidecarFor(flight_, image_);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->round, 2);
    EXPECT_TRUE(read->voided);
    EXPECT_EQ(read->voidReason, values.voidReason);
    // A contest key landing here would be written twice on the next save, once from its field and
    // once as an unknown key.
    EXPECT_TRUE(read->otherKeys.empty());

    read->temperature = 5;
    read->voided = false;
    read->voidReason.clear();
    // The file being replaced still says the flight is void. That key is a known one, so the new
    // value must win and the old must not be carried over like a foreign key.
    ASSERT_TRUE(WriteSidecarFor(flight_, image_, *read));
    read = ReadSidecarFor(flight_, image_);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->round, 2);
    EXPECT_FALSE(read->voided);
    EXPECT_EQ(read->temperature, 5);

    const std::string plain = SidecarText(FlightSidecar{});
    // Looking for "void" also catches "void_reason", so two searches cover all three contest keys.
    for (const char* key : {"round", "void"})
        EXPECT_EQ(plain.find(key), std::string::npos) << plain;
}

// A file that is not a sidecar in the sidecar's place (a user's notes.json beside a flight saved as
// "notes") is never replaced; a sidecar, even one of other bytes, is.
TEST_F(Sidecar, OnlyASidecarIsEverReplaced) {
    const std::string place = SidecarPath(flight_);
    FlightSidecar other;
    // Two characters can never equal a 64-character digest, so this sidecar belongs to no flight,
    // yet its format is right.
    other.imageSha256 = "00";
    const std::string ofOtherBytes = SidecarText(other);
    struct Case {
        const char* what;
        std::string text; // empty: no file at all
        bool taken;
    };
    // What counts is whether the text parses as a sidecar, not whose bytes it names. Thirty
    // characters of a real one no longer parse, so the cut file is treated like a stranger's and
    // kept.
    for (const Case& c : {Case{"nothing", "", false}, Case{"a sidecar of other bytes", ofOtherBytes, false},
                          Case{"someone's JSON", "{\"todo\": [\"buy rubber\"]}\n", true},
                          Case{"plain text", "Notes of the day\n", true},
                          Case{"a sidecar cut off", ofOtherBytes.substr(0, 30), true}}) {
        // An accepted write leaves a fresh sidecar behind, which would otherwise be the starting
        // point of the next case.
        fs::remove_all(place);
        if (!c.text.empty()) WriteText(place, c.text);
        EXPECT_EQ(SidecarPlaceTaken(flight_), c.taken) << c.what;
        EXPECT_EQ(WriteSidecarFor(flight_, image_, FlightSidecar{}), !c.taken) << c.what;
        if (c.taken) {
            // A refused write must also leave the old text as it was, not just return false.
            std::ifstream in(place);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.text) << c.what;
        }
    }
    // The last case left a text file under this name, and a folder cannot be made over it.
    fs::remove_all(place);
    fs::create_directory(place);
    EXPECT_TRUE(SidecarPlaceTaken(flight_)) << "a folder";
    EXPECT_FALSE(WriteSidecarFor(flight_, image_, FlightSidecar{}));
}

// How the flight was read survives the file (which cannot say it); one half of it says nothing.
TEST(SidecarText, TheReadsModelAndRateGoTogether) {
    FlightSidecar values;
    values.modelCode = 0x10;
    values.samplingRate = 400;
    const auto read = ParseSidecar(SidecarText(values));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->modelCode, 0x10);
    EXPECT_EQ(read->samplingRate, 400);

    const std::string head = "{\"format\": \"altimetr-flight-sidecar\", ";
    // In turn: each half alone, a model code of 256, which is one more than a byte holds, a rate
    // of zero, and a rate that is no whole number. One bad half takes the good one with it.
    for (const char* keys :
         {"\"model_code\": 16", "\"sampling_rate\": 400", "\"model_code\": 256, \"sampling_rate\": 400",
          "\"model_code\": 16, \"sampling_rate\": 0", "\"model_code\": 16, \"sampling_rate\": 400.5"}) {
        const auto half = ParseSidecar(head + keys + "}");
        ASSERT_TRUE(half) << keys;
        // The optionals are tested for presence, not value, so a stored zero would fail here too.
        EXPECT_FALSE(half->modelCode || half->samplingRate) << keys;
    }
}

TEST(SidecarText, ContestValuesOfTheWrongKindAreDropped) {
    const std::string head = "{\"format\": \"altimetr-flight-sidecar\", ";
    // 10000 is one past the 9999 accepted below. 1e3 is a whole number in value but is refused for
    // its notation.
    for (const char* value : {"-1", "10000", "2.5", "\"2\"", "null", "1e3"}) {
        const auto read = ParseSidecar(head + "\"round\": " + value + "}");
        ASSERT_TRUE(read) << value;
        EXPECT_FALSE(read->round) << value;
    }
    // The number 1 does not pass for true, and 7 does not become the text "7". The good round
    // beside them is still read.
    const auto read = ParseSidecar(head + "\"void\": 1, \"void_reason\": 7, \"round\": 9999}");
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->voided);
    EXPECT_EQ(read->voidReason, "");
    EXPECT_EQ(read->round, 9999);
    // Escapes decode into UTF-8; a lone surrogate is not a character.
    const auto escaped = ParseSidecar(head + "\"void_reason\": \"\\u017c\\ud83d\\ude80\\u0041\"}");
    ASSERT_TRUE(escaped);
    EXPECT_EQ(escaped->voidReason, "\xC5\xBC\xF0\x9F\x9A\x80"
                                   "A");
    // Unlike a value of the wrong kind, a broken string makes the whole text invalid, so nothing
    // is returned.
    EXPECT_FALSE(ParseSidecar(head + "\"void_reason\": \"\\udc00\"}"));
}

TEST(SidecarText, JudgesMarksRoundTripAndHostileValuesAreDropped) {
    FlightSidecar values;
    values.mark = FlightMark::NoData;
    values.markReason = "bateria — „pusta”";
    values.correction = FlightCorrection{12, 3, "pożyczony", 0, 1};
    values.accepted = AcceptedChange{std::string(64, 'a'), "sprawdzono"};
    const auto read = ParseSidecar(SidecarText(values));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->mark, FlightMark::NoData);
    EXPECT_EQ(read->markReason, values.markReason);
    EXPECT_EQ(read->correction, values.correction);
    EXPECT_EQ(read->accepted, values.accepted);
    FlightSidecar old;
    old.mark = FlightMark::Old;
    EXPECT_EQ(ParseSidecar(SidecarText(old))->mark, FlightMark::Old);

    const std::string head = "{\"format\": \"altimetr-flight-sidecar\", ";
    struct Hostile {
        std::string members;
        FlightMark mark;
        bool correction, accepted;
    };
    // A correction needs all four of its numbers: a negative one, a quoted one or a missing pair
    // drops it whole. Its reason is optional, so in the last case the 7 is ignored and the
    // correction stays.
    const std::vector<Hostile> cases = {
        {"\"status\": 1, \"status_reason\": [1]", FlightMark::None, false, false},
        {"\"status\": \"dns\"", FlightMark::None, false, false}, // a newer program's word: kept, not used
        {"\"correction\": {\"competitor\": -1, \"round\": 1, \"original_competitor\": 0, \"original_round\": "
         "1}",
         FlightMark::None, false, false},
        {"\"correction\": {\"competitor\": 5, \"round\": \"2\", \"original_competitor\": 0, "
         "\"original_round\": 1}",
         FlightMark::None, false, false},
        {"\"correction\": {\"competitor\": 5, \"round\": 2}", FlightMark::None, false, false},
        {"\"correction\": [5, 2]", FlightMark::None, false, false},
        {"\"accepted_change\": {\"previous_sha256\": 5}", FlightMark::None, false, false},
        {"\"accepted_change\": \"yes\"", FlightMark::None, false, false},
        {"\"status\": \"old\", \"correction\": {\"competitor\": 5, \"round\": 2, \"reason\": 7, "
         "\"original_competitor\": 0, \"original_round\": 0}",
         FlightMark::Old, true, false},
    };
    for (const Hostile& c : cases) {
        const auto hostile = ParseSidecar(head + c.members + "}");
        ASSERT_TRUE(hostile) << c.members;
        EXPECT_EQ(hostile->mark, c.mark) << c.members;
        EXPECT_EQ(hostile->markReason, "") << c.members;
        EXPECT_EQ(hostile->correction.has_value(), c.correction) << c.members;
        EXPECT_EQ(hostile->accepted.has_value(), c.accepted) << c.members;
    }
    // The unknown word reads as None, yet it comes back out when the parsed sidecar is written
    // again.
    EXPECT_NE(SidecarText(*ParseSidecar(head + "\"status\": \"dns\"}")).find("\"dns\""), std::string::npos);

    // A reason of a megabyte is cut, never inside a character.
    std::string huge = "\"";
    // Each round adds four bytes, two characters of two, so the reason comes to 1,200,000 bytes.
    for (int i = 0; i < 300000; ++i)
        huge += "żó";
    huge += "\"";
    const auto clipped = ParseSidecar(head + "\"status\": \"no_data\", \"status_reason\": " + huge + "}");
    ASSERT_TRUE(clipped);
    EXPECT_LE(clipped->markReason.size(), kLongestReason);
    // A UTF-8 character has at most four bytes, so stepping back to the start of one loses three
    // at the most.
    EXPECT_GE(clipped->markReason.size(), kLongestReason - 3);
    EXPECT_EQ(clipped->markReason.substr(0, 4), "żó");
    EXPECT_EQ(clipped->markReason.size() % 2, 0u); // whole two-byte characters only
}

TEST(SidecarText, DamagedOrForeignTextIsRefused) {
    const std::string ok = "{\"format\": \"altimetr-flight-sidecar\", \"image_sha256\": \"ab\"}";
    // Proves the base text is good, so a refusal below comes from what was changed in it.
    ASSERT_TRUE(ParseSidecar(ok));
    // A digest of the wrong kind refuses the whole text, unlike the optional keys, which are
    // merely dropped. A malformed number such as 1e does so even under a key nobody knows.
    const char* refused[] = {
        "",
        "[]",
        "{\"image_sha256\": \"ab\"}",                                 // not ours
        "{\"format\": \"something-else\", \"image_sha256\": \"ab\"}", // not ours
        "{\"format\": \"altimetr-flight-sidecar\", \"image_sha256\": 5}",
        "{\"format\": \"altimetr-flight-sidecar\", \"image_sha256\": \"ab\"",    // cut off
        "{\"format\": \"altimetr-flight-sidecar\", \"image_sha256\": \"ab\"} x", // trailing junk
        "{\"format\": \"altimetr-flight-sidecar\", \"x\": [[[[",
        "{\"format\": \"altimetr-flight-sidecar\", \"x\": 1e, \"image_sha256\": \"ab\"}",
    };
    for (const char* text : refused)
        EXPECT_FALSE(ParseSidecar(text)) << text;
    // Deep nesting is refused, not recursed into.
    EXPECT_FALSE(ParseSidecar("{\"format\": \"altimetr-flight-sidecar\", \"x\": " + std::string(100000, '[') +
                              std::string(100000, ']') + "}"));
}

TEST(SidecarText, TemperatureOutsideTheFieldsRangeIsNotRestored) {
    // 1e308 is a valid double but far beyond an int, so the range has to be checked before any
    // conversion. 20.5 is dropped, not rounded.
    for (const char* value : {"61", "-61", "1e308", "20.5", "\"20\"", "null"}) {
        const auto read = ParseSidecar(
            std::string("{\"format\": \"altimetr-flight-sidecar\", \"temperature_c\": ") + value + "}");
        ASSERT_TRUE(read) << value;
        EXPECT_FALSE(read->temperature) << value;
    }
}

} // namespace
} // namespace alt::files
