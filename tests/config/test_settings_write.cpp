/*
 * Checks the frames a filled settings form turns into, byte by byte, and how the write ends when a
 * value or an answer is wrong. A scripted altimeter first fills the form through a normal read;
 * each test then changes fields, writes, and looks up the recorded frames by their letter. SetText
 * applies the limits of typing, while AssignUnchecked goes around them to reach the checks of the
 * write itself. The frames go out in a fixed order with the zeroing last, so the outcome tells how
 * far the write came: refused before the first frame, stopped or failed on the way, or failed at
 * the zeroing.
 */
#include <gtest/gtest.h>

#include "config/settings_read.h"
#include "config/settings_write.h"
#include "config_bench.h"
#include "core/texts.h"

using namespace alt;
using namespace alt::config;
using alt::test::DeviceBench;
using alt::test::ShownMessage;
using Frame = alt::test::ScriptedAltimeter::Frame;

namespace {

// A bench whose form was filled by a read of the given device; the frames of the read are forgotten.
struct WriteBench : DeviceBench {
    // The device has to be scripted before the read that fills the form. The read is checked with
    // EXPECT because ASSERT returns from the function and cannot be used in a constructor.
    WriteBench(uint16_t serial, uint8_t year, uint8_t minor) {
        Script(serial, year, minor);
        EXPECT_TRUE(PrepareSettingsDialog(adapter, form).Ok());
        form.Activate();
        device.frames.clear();
        prompts.messages.clear();
    }
    WriteOutcome Write() { return WriteDeviceSettings(adapter, form, observer); }
    // Byte 1 is the command letter, so this gives the order of the frames and shows where a write
    // broke off.
    std::vector<char> Letters() const {
        std::vector<char> letters;
        for (const Frame& f : device.CommandFrames())
            letters.push_back(static_cast<char>(f[1]));
        return letters;
    }
    // Returns the first frame with the letter, so a test that writes twice must clear the recorded
    // frames in between. A missing frame is recorded with ADD_FAILURE because FAIL cannot be used
    // in a function that returns a value.
    Frame FrameOf(char letter) const {
        for (const Frame& f : device.CommandFrames())
            if (f[1] == letter) return f;
        ADD_FAILURE() << "no frame " << letter;
        return {};
    }
};

// The order matters: the zeroing '2' comes last, so a write that breaks off earlier never zeroes
// the altimeter.
const std::vector<char> kAllFrames = {'5', 'C', 'E', '7', '2'};

} // namespace

// Spells out all five frames. Numbers go low byte first: 1234 is 0x04D2 and travels as D2 04, and
// a delay of 600 is sent in hundredths as 60000, or 60 EA.
TEST(WriteDeviceSettings, TellimOldHardwareFullLayout) {
    WriteBench bench(1500, 20, 5); // status byte 0
    bench.form.SetText(Field::E_Poziom, "30");
    bench.form.SetText(Field::E_NrZaw, "1234");
    bench.form.SetText(Field::E_CzasOp, "600");
    bench.form.ComboBox_ImPomiarow.selected = 3; // short list: code 3
    bench.form.ComboB_Zer.selected = 0;
    EXPECT_EQ(bench.Write(), WriteOutcome::Done);
    EXPECT_EQ(bench.Letters(), kAllFrames);
    EXPECT_EQ(bench.FrameOf('5'), (Frame{'e', '5', 0xD2, 0x04, 0x00, 0x78, 0x00, 0x03})); // trigger x 4
    // Only byte 2 belongs to this frame, 0 for no manual zeroing. Bytes 3 to 7 repeat what frame
    // '5' left in the same buffer: 04 00 78 00 03.
    EXPECT_EQ(bench.FrameOf('C'), (Frame{'e', 'C', 0x00, 0x04, 0x00, 0x78, 0x00, 0x03}));
    EXPECT_EQ(bench.FrameOf('E'), (Frame{'e', 'E', 0x00, 0x00, 0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ(bench.FrameOf('7'), (Frame{'e', '7', 0x60, 0xEA, 0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ(bench.FrameOf('2'), (Frame{'e', '2', '2', '3', 0x00, 0x00, 0x00, 0x03}));
    EXPECT_EQ(bench.prompts.messages,
              (std::vector<ShownMessage>{{text::SetupResetOk.Pick(alt::Language::English),
                                          text::CaptionSetup.Pick(alt::Language::English)}}));
    // The whole write pauses just once, for 150.
    EXPECT_EQ(bench.prompts.sleeps, std::vector<int>{150});
    EXPECT_TRUE(bench.adapter.IsOpen());
}

// On this serial number the trigger goes out in metres, so 30 stays 30, where the older hardware
// above sends 120.
TEST(WriteDeviceSettings, TriggerInMetresOnNewHardware) {
    WriteBench bench(2500, 20, 5);
    bench.form.SetText(Field::E_Poziom, "30");
    EXPECT_EQ(bench.Write(), WriteOutcome::Done);
    EXPECT_EQ(bench.FrameOf('5')[5], 30);
    EXPECT_EQ(bench.FrameOf('5')[6], 0);
}

TEST(WriteDeviceSettings, BrakkorEmptyIgniterKeepsBytesOfEarlierFrames) {
    WriteBench bench(2500, 24, 210);
    bench.form.SetText(Field::E_Poziom, "150");
    bench.form.SetText(Field::E_Staging_Timer, "2,5");
    bench.form.ComboBox_ImPomiarow.selected = 1; // code 7
    ASSERT_EQ(bench.form.Text(Field::E_Wyzwalanie_Zapalnika), "");
    EXPECT_EQ(bench.Write(), WriteOutcome::Done);
    // Byte 4 is 0 although 'E' had left the staging value 25 there, so an empty igniter is sent as
    // zero. Bytes 5 to 7 are not set for this model and still hold what the earlier frames put in
    // them.
    const Frame seven = bench.FrameOf('7');
    EXPECT_EQ(seven[4], 0);
    EXPECT_EQ(seven[5], 0); // staging high byte of 'E' (25 -> 0x19, 0x00)
    EXPECT_EQ(seven[6], 0); // trigger high byte of '5'
    EXPECT_EQ(seven[7], 7); // sampling code of '5'
    EXPECT_EQ(bench.FrameOf('E')[4], 25);
    bench.form.SetText(Field::E_Wyzwalanie_Zapalnika, "300"); // limited to 100 on typing
    // Without this, FrameOf would find the '7' of the first write again and see 0 instead of 100.
    bench.device.frames.clear();
    EXPECT_EQ(bench.Write(), WriteOutcome::Done);
    EXPECT_EQ(bench.FrameOf('7')[4], 100);
}

// These two models fill frame '7' completely with three words, low byte first: delay, igniter
// percentage and level. For the Q2B, 20 becomes 2000 (D0 07), 300 becomes 2C 01 and 260 becomes 04
// 01, so nothing of the earlier frames remains.
TEST(WriteDeviceSettings, Q2BAndHXSendTheirWordsInFrame7) {
    WriteBench q2b(1500, 21, 4);
    q2b.form.SetText(Field::E_Wyzwalanie_Zapalnika_Q2B, "300");
    q2b.form.SetText(Field::E_Poziom_Zapalnika_Q2B, "260");
    q2b.form.SetText(Field::E_CzasOp, "20");
    EXPECT_EQ(q2b.Write(), WriteOutcome::Done);
    EXPECT_EQ(q2b.FrameOf('7'), (Frame{'e', '7', 0xD0, 0x07, 0x2C, 0x01, 0x04, 0x01}));

    WriteBench hx(1500, 25, 12);
    hx.form.SetText(Field::E_Wyzwalanie_Zapalnika_HX, "300"); // 16 bits on the wire
    hx.form.SetText(Field::E_Poziom_Zapalnika_HX, "1000");
    EXPECT_EQ(hx.Write(), WriteOutcome::Done);
    EXPECT_EQ(hx.FrameOf('7'), (Frame{'e', '7', 0xB8, 0x0B, 0x2C, 0x01, 0xE8, 0x03}));
}

// On the long list of the newer device, indexes 0 and 1 stand for codes 6 and 7, and the later
// ones tested are the index less two: 2 gives 0 and 7 gives 5. On the short list the index is the
// code.
TEST(WriteDeviceSettings, SamplingIndexToCode) {
    struct Case {
        uint16_t serial;
        int index;
        uint8_t code;
    };
    for (const Case& c :
         {Case{2500, 0, 6}, Case{2500, 1, 7}, Case{2500, 2, 0}, Case{2500, 7, 5}, Case{1500, 3, 3}}) {
        WriteBench bench(c.serial, 20, 5);
        bench.form.ComboBox_ImPomiarow.selected = c.index;
        EXPECT_EQ(bench.Write(), WriteOutcome::Done);
        EXPECT_EQ(bench.FrameOf('5')[7], c.code) << c.serial << " index " << c.index;
    }
}

// The staging time travels in tenths, with comma or point accepted, so 2.5 becomes 25. Anything
// below one tenth, negative, empty or not a number goes out as 0 and does not hold up the write.
TEST(WriteDeviceSettings, StagingTextsOnTheWire) {
    struct Case {
        const char* text;
        uint8_t low;
    };
    for (const Case& c :
         {Case{"2,5", 25}, Case{"2.5", 25}, Case{"0.04", 0}, Case{"abc", 0}, Case{"", 0}, Case{"-1", 0}}) {
        WriteBench bench(2500, 24, 210);
        bench.form.AssignUnchecked(Field::E_Staging_Timer, c.text);
        EXPECT_EQ(bench.Write(), WriteOutcome::Done);
        EXPECT_EQ(bench.FrameOf('E')[4], c.low) << '"' << c.text << '"';
    }
}

// The delay limit is checked only when frame '7' is due, so the first three frames are already out
// when 601 is refused. The altimeter then has new values from them but has not been zeroed. The
// full layout test shows that 600 itself still passes.
TEST(WriteDeviceSettings, DelayOver600RefusedAfterThreeFrames) {
    WriteBench bench(2500, 20, 5);
    bench.form.AssignUnchecked(Field::E_CzasOp, "601");
    EXPECT_EQ(bench.Write(), WriteOutcome::Stopped);
    EXPECT_EQ(bench.Letters(), (std::vector<char>{'5', 'C', 'E'}));
    EXPECT_EQ(bench.prompts.messages,
              (std::vector<ShownMessage>{{text::TooLarge.Pick(alt::Language::English),
                                          text::CaptionProblem.Pick(alt::Language::English)}}));
    EXPECT_FALSE(ClosesDialog(WriteOutcome::Stopped));
}

TEST(WriteDeviceSettings, RefusedBeforeAnythingIsSent) {
    struct Case {
        const char* name;
        Field field;
        const char* text;
        // Index 2 is a valid choice that keeps the sampling rate out of the way; -1 means that
        // nothing is selected.
        int sampling;
        const TextPair* message; // null: silent
    };
    const Case cases[] = {
        {"empty required field", Field::E_NrZaw, "", 2, &text::FieldEmpty},
        {"trigger above 200", Field::E_Poziom, "201", 2, &text::TooLarge},
        {"negative trigger", Field::E_Poziom, "-1", 2, &text::TooLarge},
        {"competitor above 9999", Field::E_NrZaw, "10000", 2, &text::TooLarge},
        {"blank around a number", Field::E_NrZaw, " 5", 2, &text::NotAnInteger},
        {"delay beyond 32 bits", Field::E_CzasOp, "99999999999", 2, &text::NotAnInteger},
        {"delay wrapping to a small word", Field::E_CzasOp, "42949673", 2, &text::TooLarge},
        {"no sampling rate selected", Field::E_NrZaw, "5", -1, &text::NoSamplingSelected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBench bench(2500, 20, 5);
        bench.form.AssignUnchecked(c.field, c.text);
        bench.form.ComboBox_ImPomiarow.selected = c.sampling;
        const WriteOutcome outcome = bench.Write();
        EXPECT_FALSE(ClosesDialog(outcome));
        // 42949673 in hundredths is 4294967300, which in 32 bits wraps to 4. A check made on the
        // wrapped word alone would let it through as a tiny delay, so the case insists on the
        // too-large message.
        if (std::string(c.name).starts_with("delay wrapping")) {
            // Only the last frame's check catches it; the frame with the wrapped delay never goes out.
            EXPECT_EQ(bench.Letters(), (std::vector<char>{'5', 'C', 'E'}));
        } else {
            EXPECT_EQ(outcome, WriteOutcome::Refused);
            EXPECT_TRUE(bench.device.CommandFrames().empty());
        }
        EXPECT_EQ(bench.prompts.messages,
                  (std::vector<ShownMessage>{{c.message->Pick(alt::Language::English),
                                              text::CaptionProblem.Pick(alt::Language::English)}}));
    }
}

// Only fields the connected model uses have to be filled: the same empty field refuses the write
// on a Q2B and is ignored on a Tellim.
TEST(WriteDeviceSettings, Q2BEmptyLevelStopsOnlyOnQ2B) {
    WriteBench q2b(1500, 21, 4);
    q2b.form.SetText(Field::E_Poziom_Zapalnika_Q2B, "");
    EXPECT_EQ(q2b.Write(), WriteOutcome::Refused);
    EXPECT_TRUE(q2b.device.CommandFrames().empty());

    WriteBench tellim(1500, 20, 5);
    tellim.form.SetText(Field::E_Poziom_Zapalnika_Q2B, "");
    EXPECT_EQ(tellim.Write(), WriteOutcome::Done);
}

// A closed connection is refused without a box, unlike a bad value, which is always explained in
// the cases above.
TEST(WriteDeviceSettings, NoOpenConnectionStopsSilently) {
    WriteBench bench(2500, 20, 5);
    bench.adapter.AdapterClose();
    EXPECT_EQ(bench.Write(), WriteOutcome::Refused);
    EXPECT_TRUE(bench.device.frames.empty());
    EXPECT_TRUE(bench.prompts.messages.empty());
}

TEST(WriteDeviceSettings, AnswersAndTheirOutcomes) {
    struct Case {
        const char* name;
        char letter;
        std::vector<uint8_t> answer;
        WriteOutcome outcome;
        std::vector<char> letters;
        std::vector<ShownMessage> messages;
        bool open;
    };
    const ShownMessage setupFailed{text::SetupFailed.Pick(alt::Language::English),
                                   text::CaptionSetup.Pick(alt::Language::English)};
    const ShownMessage ok{text::SetupResetOk.Pick(alt::Language::English),
                          text::CaptionSetup.Pick(alt::Language::English)};
    const ShownMessage resetError{text::ResetError.Pick(alt::Language::English),
                                  text::CaptionProblem.Pick(alt::Language::English)};
    // The frames differ in weight. A bad answer to '5' is told but the write goes on to the end; a
    // bad or missing answer to '7' ends it before the zeroing. The zeroing needs exactly AA AA,
    // and anything else also closes the connection.
    const Case cases[] = {
        {"three bytes to '5' pass unremarked", '5', {0, 0xA5, 0}, WriteOutcome::Done, kAllFrames, {ok}, true},
        {"no answer to 'C' passes unremarked", 'C', {}, WriteOutcome::Done, kAllFrames, {ok}, true},
        {"'5' not acknowledged", '5', {0x00, 0x11}, WriteOutcome::Done, kAllFrames, {setupFailed, ok}, true},
        {"'7' not acknowledged",
         '7',
         {0x00, 0x11},
         WriteOutcome::WriteFailed,
         {'5', 'C', 'E', '7'},
         {setupFailed},
         true},
        {"'7' unanswered", '7', {}, WriteOutcome::WriteFailed, {'5', 'C', 'E', '7'}, {setupFailed}, true},
        {"zeroing answered AA AB",
         '2',
         {0xAA, 0xAB},
         WriteOutcome::ResetFailed,
         kAllFrames,
         {resetError},
         false},
        {"zeroing answered with three bytes",
         '2',
         {0xAA, 0xAA, 0xAA},
         WriteOutcome::ResetFailed,
         kAllFrames,
         {resetError},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBench bench(2500, 20, 5);
        // Replaces the answer to one letter after the form has been read; an empty vector means
        // that the device stays silent.
        bench.device.answers[c.letter] = c.answer;
        EXPECT_EQ(bench.Write(), c.outcome);
        EXPECT_EQ(bench.Letters(), c.letters);
        EXPECT_EQ(bench.prompts.messages, c.messages);
        EXPECT_EQ(bench.adapter.IsOpen(), c.open);
    }
}
