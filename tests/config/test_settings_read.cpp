/*
 * Feeds scripted device answers through the settings read and checks what ends up in the form.
 * PrepareSettingsDialog connects, requests the answers '4', 'B', 'D' and '6' and fills the fields;
 * Activate follows where the title or the list items are examined. Values pass through the field
 * rules on their way in, so a read can raise the same boxes as typing. The last two tests break
 * the exchange, once in the final answer and once at the hello, and check what the form, the
 * identity and the user get to see.
 */
#include <gtest/gtest.h>

#include "commands/device_exchanges.h"
#include "config/settings_read.h"
#include "config_bench.h"
#include "core/texts.h"

using namespace alt;
using namespace alt::config;
using alt::test::Answer4;
using alt::test::Answer6;
using alt::test::AnswerD;
using alt::test::DeviceBench;

namespace {

// Serial number and firmware year and minor decide the model together, and the remaining members
// are what the dialog should show for it.
struct ModelCase {
    uint16_t serial;
    uint8_t year, minor;
    const char* title;
    const char* version; // "unchanged" keeps the earlier text
    std::size_t listSize;
    // Needed beside the size, because two different lists have eight items: one starts at 40
    // pom/sek, the other at 50.
    const char* firstItem;
};

} // namespace

TEST(ReadDeviceSettings, ModelTitleVersionAndList) {
    // Neighbouring rows mark the borders. Firmware 21.4 is a Q2B on serial 1500 but a Tellim on
    // 2500, and on serial 1500 minor 12 of year 25 has the igniter title while 13 falls back to
    // Tellim. Minors from 200 up show what exceeds 200, with a suffix: 210 gives "V 2025.10 Ovix".
    // Year 15 with minor 255 is an exception with a fixed text.
    const ModelCase cases[] = {
        {1500, 21, 4, "Setup Altimeter Q2B", "V 2021.4", 6, "20 pom/sek"},
        {1500, 25, 12, "Setup ALt. with Igniter", "V 2025.12", 8, "40 pom/sek"},
        {1500, 25, 13, "Setup Orvek Tellim", "unchanged", 6, "20 pom/sek"},
        {1500, 25, 210, "Setup Orvek Brakkor", "V 2025.10 Ovix", 8, "50 pom/sek"},
        {1500, 15, 255, "Setup Orvek Tellim", "V 2013.12", 6, "20 pom/sek"},
        {1500, 20, 255, "Setup Orvek Tellim", "V 2020.55 Ovix", 6, "20 pom/sek"},
        {2500, 20, 5, "Setup Orvek Tellim", "V 2020.5", 8, "50 pom/sek"},
        {2500, 24, 205, "Setup Orvek Brakkor", "V 2024.5 Ovix", 8, "50 pom/sek"},
        {2500, 21, 4, "Setup Orvek Tellim", "V 2021.4", 8, "50 pom/sek"},
    };
    for (const ModelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.serial) + "/" + std::to_string(c.year) + "/" + std::to_string(c.minor));
        DeviceBench bench(Language::Polish);
        bench.Script(c.serial, c.year, c.minor);
        // A marker put in before the read; it shows whether the version text was overwritten or
        // left alone.
        bench.form.SetText(Field::Edit_Wersja, "unchanged");
        ASSERT_TRUE(PrepareSettingsDialog(bench.adapter, bench.form).Ok());
        bench.form.Activate();
        EXPECT_EQ(bench.form.title, c.title);
        EXPECT_EQ(bench.form.Text(Field::Edit_Wersja), c.version);
        // Stops here on a wrong size, so that the next line does not index an empty list.
        ASSERT_EQ(bench.form.ComboBox_ImPomiarow.items.size(), c.listSize);
        EXPECT_EQ(bench.form.ComboBox_ImPomiarow.items[0], c.firstItem);
        // A successful read leaves the port open for the dialog.
        EXPECT_TRUE(bench.adapter.IsOpen());
        EXPECT_TRUE(bench.prompts.messages.empty());
    }
}

// Inputs carry extra bits or remainders, so a field decoded too widely or rounded the wrong way
// shows up.
TEST(ReadDeviceSettings, FieldsFromTheFourAnswers) {
    DeviceBench bench;
    bench.device.answers['4'] = Answer4(1234, 2500, 21, 150, 0xF6); // flag bits above the sampling code
    bench.device.answers['B'] = alt::test::AnswerB(0xFE);           // only bit 0 counts
    bench.device.answers['D'] = AnswerD(0, 0, 5, 20);
    // The delay comes in hundredths of a second and is cut, not rounded: 1599 gives 15. Of 0x0163
    // the low byte 0x63 counts, which is 99; the whole word would be 355.
    bench.device.answers['6'] = Answer6(1599, 0x0163, 0);
    ASSERT_TRUE(PrepareSettingsDialog(bench.adapter, bench.form).Ok());
    EXPECT_EQ(bench.form.Text(Field::E_NrZaw), "1234");
    EXPECT_EQ(bench.form.Text(Field::E_NrSer), "2500");
    EXPECT_EQ(bench.form.Text(Field::E_Kal_Temp), "21"); // new hardware: no correction
    EXPECT_EQ(bench.form.Text(Field::E_Poziom), "150");  // status 0x01: metres
    EXPECT_EQ(bench.form.Text(Field::E_CzasOp), "15");
    EXPECT_EQ(bench.form.Text(Field::E_Wyzwalanie_Zapalnika), "99"); // byte 2 only
    EXPECT_EQ(bench.form.ComboB_Zer.selected, 0);
    EXPECT_EQ(bench.form.ComboBox_ImPomiarow.selected, 0); // code 6
    // Requests go out as 'e' and the letter over the bytes the hello left.
    const auto frames = bench.device.CommandFrames();
    // One request per answer; the count is asserted before the first and last frames are indexed.
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0][1], '4');
    EXPECT_EQ(frames[3][1], '6');
}

// Out-of-range values are handled in two ways. Some are limited or corrected before they reach the
// form and cause no box; others arrive as they are and the field rule reports them. The message
// count tells the two apart.
TEST(ReadDeviceSettings, ValuesTheFieldRulesCatch) {
    struct Case {
        const char* name;
        uint16_t serial;
        int8_t temperature;
        uint16_t trigger, dethermaliser, staging, delay;
        Field field;
        const char* text;
        std::size_t messages; // "too large" boxes shown while the dialog is filled
    };
    // A trigger of 400 shows both ways: in quarter metres it is divided by 4 and gives 100
    // silently, in metres it is cut to 200 with a box. The delay word 65535 becomes 655 seconds,
    // which the rule then reports and replaces by 600. On the old sensor 50 reads as 40 and 1
    // stops at 0, but -10 is kept and reported.
    const Case cases[] = {
        {"old sensor, negative temperature", 1500, -10, 40, 0, 0, 3000, Field::E_Kal_Temp, "-10", 1},
        {"old sensor, 50 degrees", 1500, 50, 40, 0, 0, 3000, Field::E_Kal_Temp, "40", 0},
        {"old sensor, 1 degree", 1500, 1, 40, 0, 0, 3000, Field::E_Kal_Temp, "0", 0},
        {"quarter metres on status 0", 7000, 20, 400, 0, 0, 3000, Field::E_Poziom, "100", 0},
        {"metres elsewhere, over the limit", 2500, 20, 400, 0, 0, 3000, Field::E_Poziom, "200", 1},
        {"staging limited to 100 tenths", 2500, 20, 40, 0, 250, 3000, Field::E_Staging_Timer, "10.0", 0},
        {"dethermaliser limited to 500", 2500, 20, 40, 900, 0, 3000, Field::E_Dether_Timer, "500", 0},
        {"delay in whole seconds", 2500, 20, 40, 0, 0, 1599, Field::E_CzasOp, "15", 0},
        {"delay word 65535", 2500, 20, 40, 0, 0, 65535, Field::E_CzasOp, "600", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceBench bench;
        bench.device.answers['4'] = Answer4(1, c.serial, c.temperature, c.trigger, 0x01);
        bench.device.answers['B'] = alt::test::AnswerB(1);
        bench.device.answers['D'] = AnswerD(c.dethermaliser, c.staging, 5, 20);
        bench.device.answers['6'] = Answer6(c.delay, 0, 0);
        ASSERT_TRUE(PrepareSettingsDialog(bench.adapter, bench.form).Ok());
        EXPECT_EQ(bench.form.Text(c.field), c.text);
        // Counts the boxes of the whole read, so the fields a row does not name must stay silent
        // too.
        EXPECT_EQ(bench.prompts.messages.size(), c.messages);
    }
}

// The three timers exclude one another, and filling one empties the others just as typing does.
// The device reports 100, 25 and 50 here; the igniter is filled last and survives, so changing the
// order of filling would change which timer the user sees.
TEST(ReadDeviceSettings, OnlyTheLastOfTheThreeTimersStays) {
    DeviceBench bench;
    bench.device.answers['4'] = Answer4(1, 2500, 20, 40, 0x01);
    bench.device.answers['B'] = alt::test::AnswerB(1);
    bench.device.answers['D'] = AnswerD(100, 25, 210, 24); // Brakkor
    bench.device.answers['6'] = Answer6(3000, 50, 0);
    ASSERT_TRUE(PrepareSettingsDialog(bench.adapter, bench.form).Ok());
    EXPECT_EQ(bench.form.Text(Field::E_Dether_Timer), "");
    EXPECT_EQ(bench.form.Text(Field::E_Staging_Timer), "");
    EXPECT_EQ(bench.form.Text(Field::E_Wyzwalanie_Zapalnika), "50");
}

// The code in the answer is translated to a position in the list of the model just read: code 5 is
// index 7 in the long list. Code 7 has no item in the short list and gives -1.
TEST(ReadDeviceSettings, SamplingSelection) {
    struct Case {
        uint16_t serial;
        uint8_t year, minor, code;
        int index;
        const char* shown;
    };
    const Case cases[] = {
        {2500, 20, 5, 6, 0, "50 pom/sek"},
        {1500, 25, 12, 6, 0, "40 pom/sek"},
        {2500, 20, 5, 5, 7, " 2 sek/pom"},
        {1500, 20, 5, 2, 2, "10 pom/sek"},
        {1500, 20, 5, 7, -1, ""},
        // The first read of an old HX device: the list was still the short one of the earlier model.
        {1500, 25, 12, 5, 7, " 2 sek/pom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.serial) + " code " + std::to_string(c.code));
        DeviceBench bench(Language::Polish);
        bench.Script(c.serial, c.year, c.minor);
        // Overwrites the sampling byte of the answer that Script has set up, so it has to come
        // after that call.
        bench.device.answers['4'][7] = c.code;
        ASSERT_TRUE(PrepareSettingsDialog(bench.adapter, bench.form).Ok());
        // The list is refilled here, and the selection made by the read has to survive it.
        bench.form.Activate();
        const ListView& list = bench.form.ComboBox_ImPomiarow;
        EXPECT_EQ(list.selected, c.index);
        // Without the HasSelection test the row with -1 would index outside the list.
        EXPECT_EQ(list.HasSelection() ? list.items[list.selected] : "", c.shown);
    }
}

// The read stops at the short answer and says which; opening the dialog tells the port error.
TEST(ReadDeviceSettings, ShortAnswerEndsTheReadWithTheFailureBox) {
    // '6' is the last request, so the other three answers have already arrived when the read
    // fails. The form must still keep its old texts, which means nothing is filled in until the
    // whole set is there.
    DeviceBench bench;
    bench.Script(1500, 21, 4);
    bench.device.answers['6'].pop_back(); // 7 bytes
    // Markers that would be overwritten if the form were filled from a partial read.
    bench.form.SetText(Field::E_CzasOp, "45");
    bench.form.SetText(Field::Edit_Wersja, "old");
    const alt::link::Outcome outcome = PrepareSettingsDialog(bench.adapter, bench.form);
    EXPECT_EQ(outcome.kind, alt::link::OutcomeKind::Protocol);
    EXPECT_EQ(outcome.detail.step, "settings '6'");
    EXPECT_TRUE(bench.prompts.messages.empty()); // the read tells nobody
    // Runs the same failing read again, this time through the command that reports to the user.
    EXPECT_EQ(alt::commands::OpenSettings(bench.adapter, bench.form, bench.observer).kind,
              alt::link::OutcomeKind::Protocol);
    EXPECT_EQ(bench.form.Text(Field::E_CzasOp), "45");
    EXPECT_EQ(bench.form.Text(Field::Edit_Wersja), "old");
    // Unlike the form, the identity does take over the model and serial number of the device, even
    // though the read failed.
    EXPECT_EQ(bench.identity.StatusByte, 0x20);
    EXPECT_EQ(bench.identity.SerialNumber, 1500u);
    // Two failed reads, one box: it comes from OpenSettings.
    ASSERT_EQ(bench.prompts.messages.size(), 1u);
    EXPECT_EQ(bench.prompts.messages[0].text, text::PortError.Pick(alt::Language::English));
    EXPECT_EQ(bench.prompts.messages[0].caption, text::CaptionProblem.Pick(alt::Language::English));
    // After the failed opening the port is closed, in contrast to the successful read.
    EXPECT_FALSE(bench.adapter.IsOpen());
}

// A failure while connecting is a Timeout marked as belonging to the connection, whereas a short
// answer is a Protocol failure.
TEST(ReadDeviceSettings, NoAdapterShowsOnlyTheConnectionBox) {
    DeviceBench bench;
    bench.device.answers['T'] = {}; // the hello is not answered
    const alt::link::Outcome outcome = alt::commands::OpenSettings(bench.adapter, bench.form, bench.observer);
    EXPECT_EQ(outcome.kind, alt::link::OutcomeKind::Timeout);
    EXPECT_TRUE(outcome.DuringConnect());
    EXPECT_EQ(bench.prompts.Texts(),
              std::vector<std::string>{alt::text::PortError.Pick(alt::Language::English)});
    // Without an answer to the hello no settings request may go out.
    EXPECT_TRUE(bench.device.CommandFrames().empty());
}
