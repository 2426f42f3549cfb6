/*
 * Replays typing into the settings form and compares the message boxes and field texts that
 * result. The bulk is a table: a row picks the model through the status byte, types some
 * preparatory texts, then types into one field, leaves it, or both. SetText stands for typing and
 * Exit for leaving, and the two trigger different checks, so rows say which of them runs. Separate
 * tests cover the Polish wording, the change listener, the check for empty fields and the refill
 * of the lists. Each test body builds its own DeviceBench, so no text or message carries over from
 * one row to the next.
 */
#include <gtest/gtest.h>

#include "config_bench.h"
#include "core/texts.h"

using namespace alt;
using namespace alt::config;
using alt::test::ShownMessage;

namespace {

using Texts = std::vector<std::pair<Field, std::string>>;

// Gives text and caption but no buttons, which therefore keep their default value. The comparison
// includes buttons, so a box offering different ones fails the row.
ShownMessage Problem(const TextPair& text) {
    return {text.Pick(alt::Language::English), text::CaptionProblem.Pick(alt::Language::English)};
}
// The Q2B time has this caption for the checks made on leaving it. A letter typed into the same
// field is still reported through Problem, so the caption depends on the check as well as on the
// field.
ShownMessage IgniterTime(const TextPair& text) {
    return {text.Pick(alt::Language::English), text::CaptionIgniterTime.Pick(alt::Language::English)};
}

// One row of the table. A new rule needs a row here and no new test body.
struct RuleCase {
    const char* name;
    // Selects the rules in force: a trigger of 60 left with 0x00 is silent, while with 0x20 the
    // same step complains about the empty igniter level.
    uint8_t statusByte;
    // These go through SetText without Exit, so the checks made on leaving a field do not run for
    // them.
    Texts before; // typed first, their messages not looked at
    Field field;  // then this field is typed into (unless `typed` is null) and, if `leave`, left
    // Null differs from an empty string: with null SetText is not called at all, which is how the
    // "left empty" rows reach Exit on an untouched field.
    const char* typed;
    bool leave;
    // Compared as a whole list, so number and order count, and an empty list demands silence.
    std::vector<ShownMessage> messages;
    // Fields not listed here are not looked at; an empty list leaves the texts unchecked.
    Texts after;
};
// Test names carry the case's name, never its bytes.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// clang-format off
const RuleCase kCases[] = {
    {"trigger too large", 0x00, {}, Field::E_Poziom, "250", false, {Problem(text::TooLarge)}, {{Field::E_Poziom, "200"}}},
    {"negative trigger counts as too large", 0x00, {}, Field::E_Poziom, "-5", false, {Problem(text::TooLarge)}, {{Field::E_Poziom, "200"}}},
    {"trigger with a letter", 0x00, {}, Field::E_Poziom, "1a", false, {Problem(text::DigitsOnly)}, {{Field::E_Poziom, ""}}},
    {"lone minus sign", 0x00, {}, Field::E_Poziom, "-", false, {Problem(text::DigitsOnly)}, {{Field::E_Poziom, ""}}},
    {"trigger at its limit", 0x00, {}, Field::E_Poziom, "200", true, {}, {{Field::E_Poziom, "200"}}},
    {"negative temperature reported, kept", 0x00, {}, Field::E_Kal_Temp, "-3", false, {Problem(text::TooLarge)}, {{Field::E_Kal_Temp, "-3"}}},
    {"temperature 70 accepted", 0x00, {}, Field::E_Kal_Temp, "70", false, {}, {{Field::E_Kal_Temp, "70"}}},
    {"competitor too large", 0x00, {}, Field::E_NrZaw, "10000", false, {Problem(text::TooLarge)}, {{Field::E_NrZaw, "9999"}}},
    {"delay too large while typed", 0x00, {}, Field::E_CzasOp, "700", false, {Problem(text::TooLarge)}, {{Field::E_CzasOp, "600"}}},
    {"delay too small when left", 0x00, {{Field::E_Poziom, "50"}, {Field::E_NrZaw, "1"}}, Field::E_CzasOp, "5", true, {Problem(text::TooSmall)}, {{Field::E_CzasOp, "10"}}},
    {"delay left while the trigger is empty", 0x00, {{Field::E_NrZaw, "1"}}, Field::E_CzasOp, "30", true, {Problem(text::FieldEmpty)}, {{Field::E_CzasOp, "30"}}},
    {"dethermaliser empties igniter", 0x30, {{Field::E_Wyzwalanie_Zapalnika, "50"}}, Field::E_Dether_Timer, "15", false, {}, {{Field::E_Dether_Timer, "15"}, {Field::E_Wyzwalanie_Zapalnika, ""}, {Field::E_Staging_Timer, ""}}},
    {"dethermaliser empties staging", 0x30, {{Field::E_Staging_Timer, "2.5"}}, Field::E_Dether_Timer, "15", false, {}, {{Field::E_Dether_Timer, "15"}, {Field::E_Staging_Timer, ""}}},
    {"staging empties dethermaliser", 0x30, {{Field::E_Dether_Timer, "100"}}, Field::E_Staging_Timer, "2.5", false, {}, {{Field::E_Staging_Timer, "2.5"}, {Field::E_Dether_Timer, ""}}},
    {"dethermaliser 0 left empties it", 0x30, {}, Field::E_Dether_Timer, "0", true, {}, {{Field::E_Dether_Timer, ""}}},
    {"dethermaliser 5 left", 0x30, {}, Field::E_Dether_Timer, "5", true, {Problem(text::TooSmall)}, {{Field::E_Dether_Timer, "10"}}},
    {"dethermaliser too large", 0x30, {}, Field::E_Dether_Timer, "600", false, {Problem(text::TooLarge)}, {{Field::E_Dether_Timer, "500"}}},
    {"igniter too large", 0x30, {}, Field::E_Wyzwalanie_Zapalnika, "101", false, {Problem(text::TooLarge)}, {{Field::E_Wyzwalanie_Zapalnika, "100"}}},
    {"igniter 9 left", 0x30, {}, Field::E_Wyzwalanie_Zapalnika, "9", true, {Problem(text::TooSmall)}, {{Field::E_Wyzwalanie_Zapalnika, "10"}}},
    {"staging mark still being typed", 0x30, {}, Field::E_Staging_Timer, "2,", false, {}, {{Field::E_Staging_Timer, "2,"}}},
    {"staging too large", 0x30, {}, Field::E_Staging_Timer, "12", false, {Problem(text::TooLarge)}, {{Field::E_Staging_Timer, "10"}}},
    {"staging with letters", 0x30, {}, Field::E_Staging_Timer, "abc", false, {Problem(text::DigitsOnly)}, {{Field::E_Staging_Timer, ""}}},
    {"staging 0.3 left", 0x30, {}, Field::E_Staging_Timer, "0.3", true, {Problem(text::TooSmall)}, {{Field::E_Staging_Timer, "0.5"}}},
    {"staging 7 left", 0x30, {}, Field::E_Staging_Timer, "7", true, {}, {{Field::E_Staging_Timer, "7.0"}}},
    {"staging 2,5 left", 0x30, {}, Field::E_Staging_Timer, "2,5", true, {}, {{Field::E_Staging_Timer, "2.5"}}},
    {"staging 0 left empties it quietly", 0x30, {}, Field::E_Staging_Timer, "0", true, {}, {{Field::E_Staging_Timer, ""}}},
    {"staging 12. left", 0x30, {}, Field::E_Staging_Timer, "12.", true, {Problem(text::TooLarge)}, {{Field::E_Staging_Timer, "10"}}},
    {"Q2B time left empty", 0x20, {}, Field::E_Wyzwalanie_Zapalnika_Q2B, nullptr, true, {IgniterTime(text::FieldEmpty)}, {}},
    {"Q2B time 20 left", 0x20, {}, Field::E_Wyzwalanie_Zapalnika_Q2B, "20", true, {IgniterTime(text::TooSmall)}, {{Field::E_Wyzwalanie_Zapalnika_Q2B, "30"}}},
    {"Q2B time 500 left", 0x20, {}, Field::E_Wyzwalanie_Zapalnika_Q2B, "500", true, {IgniterTime(text::TooLarge)}, {{Field::E_Wyzwalanie_Zapalnika_Q2B, "400"}}},
    {"Q2B time with letters", 0x20, {}, Field::E_Wyzwalanie_Zapalnika_Q2B, "x", false, {Problem(text::DigitsOnly)}, {{Field::E_Wyzwalanie_Zapalnika_Q2B, ""}}},
    {"Q2B level below trigger", 0x20, {{Field::E_Poziom, "50"}}, Field::E_Poziom_Zapalnika_Q2B, "20", true, {Problem(text::IgniterLevel)}, {{Field::E_Poziom_Zapalnika_Q2B, "50"}}},
    {"Q2B level left empty", 0x20, {{Field::E_Poziom, "50"}}, Field::E_Poziom_Zapalnika_Q2B, nullptr, true, {Problem(text::FieldEmpty)}, {}},
    {"HX level below trigger", 0x10, {{Field::E_Poziom, "50"}}, Field::E_Poziom_Zapalnika_HX, "20", true, {Problem(text::IgniterLevel)}, {{Field::E_Poziom_Zapalnika_HX, "50"}}},
    {"HX level equal to trigger", 0x10, {{Field::E_Poziom, "50"}}, Field::E_Poziom_Zapalnika_HX, "50", true, {}, {{Field::E_Poziom_Zapalnika_HX, "50"}}},
    {"HX level too large", 0x10, {}, Field::E_Poziom_Zapalnika_HX, "1500", false, {Problem(text::TooLarge)}, {{Field::E_Poziom_Zapalnika_HX, "1000"}}},
    {"HX percentage left checks the empty level", 0x10, {{Field::E_Poziom, "50"}}, Field::E_Wyzwalanie_Zapalnika_HX, "40", true, {Problem(text::FieldEmpty)}, {{Field::E_Wyzwalanie_Zapalnika_HX, "40"}}},
    {"HX percentage left checks the level against the trigger", 0x10, {{Field::E_Poziom, "60"}, {Field::E_Poziom_Zapalnika_HX, "30"}}, Field::E_Wyzwalanie_Zapalnika_HX, "40", true, {Problem(text::IgniterLevel)}, {{Field::E_Poziom_Zapalnika_HX, "60"}}},
    {"trigger left on HX raises the level", 0x10, {{Field::E_Poziom_Zapalnika_HX, "50"}}, Field::E_Poziom, "60", true, {Problem(text::IgniterLevel)}, {{Field::E_Poziom_Zapalnika_HX, "60"}}},
    {"trigger left on Q2B with an empty level", 0x20, {}, Field::E_Poziom, "60", true, {Problem(text::FieldEmpty)}, {}},
    {"trigger left on Tellim", 0x00, {}, Field::E_Poziom, "60", true, {}, {{Field::E_Poziom, "60"}}},
};
// clang-format on

class FieldRules : public ::testing::TestWithParam<RuleCase> {};

} // namespace

// Typing and leaving share one message list, so a row that does both proves the fault is reported
// once. For "12." in the staging field one box is expected over the two steps, and the text ends
// as "10".
TEST_P(FieldRules, ReportAndReplace) {
    const RuleCase& c = GetParam();
    alt::test::DeviceBench bench;
    // Has to precede the first SetText, because the rules look at the model while text is being
    // entered.
    bench.identity.StatusByte = c.statusByte;
    for (const auto& [field, value] : c.before)
        bench.form.SetText(field, value);
    // Drops whatever the preparation reported, so the comparison below sees just the step under
    // test.
    bench.prompts.messages.clear();

    // An upper limit acts here already: 700 in the delay becomes 600 without Exit. A value that is
    // too small has to wait, since a typed 5 may be the start of 50.
    if (c.typed) bench.form.SetText(c.field, c.typed);
    // Lower limits and checks between fields act here: the delay 5 becomes 10, and an igniter
    // level of 20 under a trigger of 50 is raised to 50.
    if (c.leave) bench.form.Exit(c.field);

    EXPECT_EQ(bench.prompts.messages, c.messages);
    for (const auto& [field, value] : c.after)
        EXPECT_EQ(bench.form.Text(field), value) << FieldName(field);
}

// GoogleTest accepts letters, digits and underscores in a test name, so other characters become
// underscores: "staging 2,5 left" turns into staging_2_5_left. Names must also stay unique, so two
// rows may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Table, FieldRules, ::testing::ValuesIn(kCases), [](const auto& info) {
    // The cast to unsigned char matters because isalnum is undefined for negative values, which a
    // plain char can hold.
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// The expected strings are spelled out instead of taken from the text table, so a wrong Polish
// entry there fails the test.
TEST(FieldRulesLanguage, PolishMessagesAndCaptions) {
    alt::test::DeviceBench bench(Language::Polish);
    bench.identity.StatusByte = 0x20;
    bench.form.SetText(Field::E_Poziom, "250");
    // Entering 20 is silent; the second box comes from the Exit that follows, with its own
    // caption.
    bench.form.SetText(Field::E_Wyzwalanie_Zapalnika_Q2B, "20");
    bench.form.Exit(Field::E_Wyzwalanie_Zapalnika_Q2B);
    const std::vector<ShownMessage> expected = {{"Za duza wartosc", "Altimetr - problem"},
                                                {"Za mala wartosc", "Czas do odpalenia zapalnika"}};
    EXPECT_EQ(bench.prompts.messages, expected);
}

// A replacement made by the rules reaches the listener like typed text, and after it: 250 is heard
// first, then the 200 put in its place.
TEST(FieldRulesListener, HearsEveryTextChangeIncludingReplacements) {
    alt::test::DeviceBench bench;
    std::vector<std::pair<Field, std::string>> heard;
    bench.form.SetChangeListener([&](Field f, const std::string& t) { heard.emplace_back(f, t); });
    bench.form.SetText(Field::E_Poziom, "250");
    bench.form.SetText(Field::E_Poziom, "200"); // unchanged: no change at all
    const std::vector<std::pair<Field, std::string>> expected = {{Field::E_Poziom, "250"},
                                                                 {Field::E_Poziom, "200"}};
    EXPECT_EQ(heard, expected);
    // Neither the replacement nor the repeated 200 raises another box.
    EXPECT_EQ(bench.prompts.messages.size(), 1u);
}

// True means a required field is empty. The same form is checked under three models by changing
// the status byte between calls, so the set of required fields must be worked out anew at each
// call.
TEST(CheckEmptyFields, RequiredFieldsFollowTheModel) {
    alt::test::DeviceBench bench;
    bench.form.SetText(Field::E_Poziom, "50");
    bench.form.SetText(Field::E_CzasOp, "30");
    bench.form.SetText(Field::E_NrZaw, "1");
    bench.identity.StatusByte = 0x00;
    EXPECT_FALSE(bench.form.CheckEmptyFields()); // the Q2B fields do not matter on a Tellim
    bench.identity.StatusByte = 0x20;
    EXPECT_TRUE(bench.form.CheckEmptyFields());
    // With 0x10 both the level and the percentage are required: the level alone still fails, and
    // adding 40 for the percentage passes.
    bench.identity.StatusByte = 0x10;
    bench.form.SetText(Field::E_Poziom_Zapalnika_HX, "60");
    EXPECT_TRUE(bench.form.CheckEmptyFields());
    bench.form.SetText(Field::E_Wyzwalanie_Zapalnika_HX, "40");
    EXPECT_FALSE(bench.form.CheckEmptyFields());
    EXPECT_EQ(bench.prompts.messages.size(), 2u); // one box per failed check
}

// Activate fills the sampling list according to the serial number and must keep a selection that
// still fits.
TEST(Activate, KeepsTheSelectionsAcrossTheRefill) {
    alt::test::DeviceBench bench;
    bench.identity.SerialNumber = 2500;
    // Fills the long list first, so that index 7 is a valid choice before the list shrinks.
    bench.form.Activate();
    bench.form.ComboBox_ImPomiarow.selected = 7;
    bench.form.ComboB_Zer.selected = 1;
    bench.identity.SerialNumber = 1500; // the short list has no index 7
    bench.form.Activate();
    EXPECT_EQ(bench.form.ComboBox_ImPomiarow.items.size(), 6u);
    // Six items end at index 5, so the old index is dropped to -1, no selection, instead of being
    // moved to a neighbouring item the user did not choose.
    EXPECT_EQ(bench.form.ComboBox_ImPomiarow.selected, -1);
    EXPECT_EQ(bench.form.ComboB_Zer.selected, 1);
}
