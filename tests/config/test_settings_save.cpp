// The save as the user meets it, against the virtual altimeter: the question with the changes and the
// zeroing, a question per value the read had to replace, the read-back that catches a write the
// altimeter did not store, and the ranges the command line names.
#include <gtest/gtest.h>

#include <memory>

#include "commands/prompts_observer.h"
#include "config/settings_changes.h"
#include "config/settings_read.h"
#include "config/settings_save.h"
#include "config_prompts.h"
#include "core/texts.h"
#include "link/adapter.h"
#include "sim/sim_port.h"

using namespace alt;
using namespace alt::config;

namespace {

// A full save setup around one virtual altimeter. Members are built in the order they are
// declared, and later ones hold references to earlier ones: the port takes the clock, the observer
// takes the prompts and the language, and the adapter and the form take the state. Keep that order
// when adding or moving a member.
struct SaveBench {
    explicit SaveBench(const sim::Identity& identity = {2500, 24, 3},
                       Language languageIndex = Language::English)
        : language(languageIndex) {
        altimeter = std::make_shared<sim::Altimeter>(identity, std::vector<uint8_t>{});
        // Known starting values, so that the tests can spell out the old side of a change, such as
        // "7 → 42" for the competitor.
        altimeter->Settings().competitor = 7;
        altimeter->Settings().triggerWord = 30;
        port.AddDevice(altimeter);
    }
    // Reads the altimeter into the form before activating it. Values set on the altimeter after
    // this call are not in the form, so tests prepare Settings() first.
    bool Open() {
        if (!PrepareSettingsDialog(adapter, form).Ok()) return false;
        form.Activate();
        return true;
    }
    // Types a value and leaves the field.
    void Type(Field field, const std::string& text) {
        form.SetText(field, text);
        form.Exit(field);
    }
    // An index past the last box gives an empty text, so a box that was never shown fails the
    // comparison instead of reading beyond the vector.
    std::string Box(std::size_t i) const {
        return i < prompts.messages.size() ? prompts.messages[i].text : "";
    }

    std::shared_ptr<sim::VirtualClock> clock = std::make_shared<sim::VirtualClock>();
    sim::SimulatedPort port{clock};
    std::shared_ptr<sim::Altimeter> altimeter;
    Language language;
    DeviceIdentity state;
    test::ConfigPrompts prompts;
    commands::PromptsObserver observer{prompts, language};
    // The adapter gets the same virtual clock as the port, so both measure time on one clock.
    link::Adapter adapter{port, state, nullptr, clock.get()};
    SettingsForm form{state, observer, language};
};

// Refusing the question must leave the altimeter as it was. Both languages run because the
// expected text is written out in full for each of them.
TEST(SaveSettings, QuestionListsTheChangesAndTheZeroingAndNoSendsNothing) {
    for (const Language language : kLanguages) {
        SaveBench bench({2500, 24, 3}, language);
        ASSERT_TRUE(bench.Open());
        bench.Type(Field::E_NrZaw, "42");
        // Index 0 is No in this list: the altimeter starts with manual zeroing on, so the question
        // has to say "Yes → No".
        bench.form.ComboB_Zer.selected = 0;
        bench.prompts.answers = {Answer::Cancel};
        // Forgets the frames of the read in Open, so that the empty record checked below speaks of
        // the save alone.
        bench.port.ClearRecord();

        EXPECT_EQ(SaveDeviceSettings(bench.adapter, bench.form, bench.observer), WriteOutcome::NotConfirmed);
        EXPECT_TRUE(bench.port.Frames().empty());
        // One box only: nothing was replaced on reading, so no replacement question comes before
        // the list of changes.
        ASSERT_EQ(bench.prompts.messages.size(), 1u);
        const auto& question = bench.prompts.messages[0];
        EXPECT_EQ(question.buttons, Buttons::YesNo);
        const std::string expected =
            language == Language::Polish
                ? "Zmiany do zapisania w altimetrze:\nNr.Zawodnika: 7 → 42\nZerowanie ręczne: Tak → Nie\n"
                  "Altimetr zostanie wyzerowany. Zapisać?"
                : "Changes to write to the altimeter:\nCompetitor No.: 7 → 42\nManual reset: Yes → No\n"
                  "The altimeter will be zeroed. Write?";
        EXPECT_EQ(question.text, expected);
        EXPECT_EQ(int(bench.altimeter->Settings().competitor), 7);
    }
}

// No answers are queued here, and the save still goes through, so an unanswered question counts as
// accepted by the prompts of this bench.
TEST(SaveSettings, YesWritesZeroesReadsBackAndTellsSuccess) {
    SaveBench bench;
    ASSERT_TRUE(bench.Open());
    bench.Type(Field::E_NrZaw, "42");
    bench.Type(Field::E_CzasOp, "20");
    bench.port.ClearRecord();
    EXPECT_EQ(SaveDeviceSettings(bench.adapter, bench.form, bench.observer), WriteOutcome::Done);
    std::string letters;
    // Byte 1 of a frame is its command letter; joined together, the letters show the order of the
    // whole exchange.
    for (const auto& f : bench.port.Frames())
        letters += static_cast<char>(f.bytes[1]);
    EXPECT_EQ(letters, "5CE72"
                       "4BD6"); // the write, the zeroing, then the settings read back
    // The success notice is the last box, after the question, and it is shown only once the
    // read-back has matched.
    EXPECT_EQ(bench.prompts.messages.back().text, text::SetupResetOk.Pick(alt::Language::English));
    EXPECT_EQ(int(bench.altimeter->Settings().competitor), 42);
    EXPECT_EQ(bench.altimeter->ResetCount(), 1);
    EXPECT_TRUE(ChangesSinceRead(bench.form).empty()); // the altimeter now holds the form
}

// A write frame the altimeter acknowledges but does not store: the read-back names the fields in
// place of the success notice, in both languages.
TEST(SaveSettings, ReadBackNamesTheFieldsTheAltimeterDidNotStore) {
    // Each case drops one write letter. Frame '5' carries the trigger level and the competitor
    // number together, so losing it names two fields, while '7' loses the delay and 'C' the manual
    // zeroing.
    struct Case {
        std::string dropped;
        const char* en;
        const char* pl;
    } cases[] = {
        {"5", "The altimeter did not store the settings: Height Trigger, Competitor No.",
         "Ustawienia nie zostały zapisane poprawnie: Wysokosc Startu, Nr.Zawodnika"},
        {"7", "The altimeter did not store the settings: Delay",
         "Ustawienia nie zostały zapisane poprawnie: Czas Opoznienia"},
        {"C", "The altimeter did not store the settings: Manual reset",
         "Ustawienia nie zostały zapisane poprawnie: Zerowanie ręczne"},
    };
    for (const Case& c : cases) {
        for (const Language language : kLanguages) {
            SaveBench bench({2500, 24, 3}, language);
            bench.altimeter->SetDroppedWrites(c.dropped);
            ASSERT_TRUE(bench.Open());
            // The edits below are the same in each case and touch fields of all three frames, so
            // the message has to pick out just those of the dropped one.
            bench.Type(Field::E_NrZaw, "42");
            bench.Type(Field::E_Poziom, "60");
            bench.Type(Field::E_CzasOp, "20");
            bench.form.ComboB_Zer.selected = 0;
            EXPECT_EQ(SaveDeviceSettings(bench.adapter, bench.form, bench.observer),
                      WriteOutcome::VerifyFailed);
            // A failed check keeps the dialog open, so the user still has the typed values and can
            // save again.
            EXPECT_FALSE(ClosesDialog(WriteOutcome::VerifyFailed));
            EXPECT_EQ(bench.prompts.messages.back().text, language == Language::Polish ? c.pl : c.en)
                << c.dropped;
            // Looks through the earlier boxes too: a success notice shown before the failure would
            // be just as misleading as one shown last.
            for (const auto& m : bench.prompts.messages)
                EXPECT_NE(m.text, text::SetupResetOk.Pick(language));
        }
    }
}

TEST(SaveSettings, ReadBackThatFailsIsAFailureToo) {
    SaveBench bench;
    ASSERT_TRUE(bench.Open());
    // Open has already sent one '6', so the count of 2 falls on the last frame of the read-back,
    // when the write and the zeroing have already gone out.
    bench.port.AddFault({sim::FaultKind::NoAnswer, '6', 2}); // the second '6': the read-back's
    EXPECT_EQ(SaveDeviceSettings(bench.adapter, bench.form, bench.observer), WriteOutcome::VerifyFailed);
    EXPECT_EQ(bench.prompts.messages.back().text,
              "The altimeter did not store the settings: reading them back failed");
}

// Quarter metres on the wire, one-byte HX percentage and the Q2B words: a faithful altimeter reads
// back exactly what each model's write sent.
TEST(SaveSettings, EveryModelReadsBackWhatItsWriteSent) {
    const sim::Identity devices[] = {
        {1100, 15, 255}, {1500, 25, 12}, {1500, 21, 4}, {4500, 24, 205}, {1500, 20, 5}};
    for (const sim::Identity& identity : devices) {
        SaveBench bench(identity);
        bench.altimeter->Settings().igniterLevel = 100;
        ASSERT_TRUE(bench.Open());
        // On the old Tellim, serial 1500, 50 metres travel as 200 quarter metres and must come
        // back as 50, or the comparison would report a field that was in fact stored.
        bench.Type(Field::E_Poziom, "50");
        if (bench.state.ModelCode() == model::HX) bench.Type(Field::E_Wyzwalanie_Zapalnika_HX, "300");
        // 2.5 goes out as 25 tenths, so the read-back has to compare the value and not the way it
        // was typed.
        if (bench.state.ModelCode() == model::Brakkor) bench.Type(Field::E_Staging_Timer, "2.5");
        EXPECT_EQ(SaveDeviceSettings(bench.adapter, bench.form, bench.observer), WriteOutcome::Done)
            << identity.serialNumber << " " << bench.prompts.messages.back().text;
    }
}

// Garbage from the altimeter: the rules replace it on reading ("Too large value" twice, each naming its
// field, since none has the focus), and the save asks about each replacement before it writes anything;
// a field typed over is not asked about.
TEST(SaveSettings, ValuesTheReadHadToReplaceAreEachConfirmed) {
    SaveBench bench;
    bench.altimeter->Settings().competitor = 12000;
    bench.altimeter->Settings().triggerWord = 300;
    ASSERT_TRUE(bench.Open());
    ASSERT_EQ(bench.form.readReplacements.size(), 2u);
    // The read reports the competitor first and the trigger second, but the save below asks in the
    // opposite order. The two sequences are independent, so do not derive one from the other.
    EXPECT_EQ(bench.prompts.Texts(),
              (std::vector<std::string>{"Too large value\nCompetitor No. (0…9999): 12000 → 9999",
                                        "Too large value\nHeight Trigger (0…200): 300 → 200"}));

    bench.prompts.Clear();
    // The first replacement is accepted and the second refused. One refusal is enough to end the
    // save: no list of changes follows and no frame goes out.
    bench.prompts.answers = {Answer::Ok, Answer::Cancel};
    bench.port.ClearRecord();
    EXPECT_EQ(SaveDeviceSettings(bench.adapter, bench.form, bench.observer), WriteOutcome::NotConfirmed);
    EXPECT_TRUE(bench.port.Frames().empty());
    ASSERT_EQ(bench.prompts.messages.size(), 2u);
    EXPECT_EQ(bench.Box(0), "A value read from the altimeter failed the field's rules and was replaced:\n"
                            "Height Trigger: 300 → 200\nWrite the replacement?");
    EXPECT_EQ(bench.Box(1), "A value read from the altimeter failed the field's rules and was replaced:\n"
                            "Competitor No.: 12000 → 9999\nWrite the replacement?");
    EXPECT_EQ(bench.prompts.messages[1].buttons, Buttons::YesNo);

    // The competitor typed over: only the trigger level is asked about, then the changes.
    bench.prompts.Clear();
    // Typing a new value makes the received 12000 irrelevant, so its question disappears and 12 is
    // written instead of the replacement 9999.
    bench.Type(Field::E_NrZaw, "12");
    EXPECT_EQ(SaveDeviceSettings(bench.adapter, bench.form, bench.observer), WriteOutcome::Done);
    // At least three boxes: the remaining replacement, the list of changes and the closing notice.
    ASSERT_GE(bench.prompts.messages.size(), 3u);
    EXPECT_NE(bench.Box(0).find("Height Trigger: 300 → 200"), std::string::npos);
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the box begins with this text.
    EXPECT_EQ(bench.Box(1).rfind(text::SettingsChanges.Pick(alt::Language::English), 0), 0u);
    EXPECT_EQ(int(bench.altimeter->Settings().competitor), 12);
    // The accepted replacement is what gets stored: 200, not the 300 the altimeter held.
    EXPECT_EQ(int(bench.altimeter->Settings().triggerWord), 200);
}

// The altimeter holds what it sent, not the replacement: accepted replacements are changes, listed as
// such, and the question never says the settings are unchanged.
TEST(SaveSettings, AcceptedReplacementsAreChanges) {
    SaveBench bench;
    bench.altimeter->Settings().competitor = 12000;
    bench.altimeter->Settings().triggerWord = 300;
    ASSERT_TRUE(bench.Open());
    bench.prompts.Clear();
    // Accepts both replacements and then declines the list of changes, which makes that list the
    // third box.
    bench.prompts.answers = {Answer::Ok, Answer::Ok, Answer::Cancel};
    EXPECT_EQ(SaveDeviceSettings(bench.adapter, bench.form, bench.observer), WriteOutcome::NotConfirmed);
    ASSERT_EQ(bench.prompts.messages.size(), 3u);
    const std::string changes = bench.Box(2);
    EXPECT_EQ(changes.rfind(text::SettingsChanges.Pick(alt::Language::English), 0), 0u) << changes;
    // The old side is the received 300. Comparing the form with its own corrected 200 would find
    // no difference and drop the line. The leading line break ties the match to the start of a
    // line.
    EXPECT_NE(changes.find("\nHeight Trigger: 300 → 200"), std::string::npos) << changes;
    EXPECT_NE(changes.find("\nCompetitor No.: 12000 → 9999"), std::string::npos) << changes;
}

// A dethermaliser time of 900 is above the upper limit of 500, so the form keeps 500 and records
// both texts, which the save needs for its question.
TEST(SaveSettings, TimersCutOnReadingCountAsReplaced) {
    SaveBench bench({4500, 24, 205}); // Brakkor
    bench.altimeter->Settings().dethermaliser = 900;
    ASSERT_TRUE(bench.Open());
    ASSERT_EQ(bench.form.readReplacements.size(), 1u);
    EXPECT_EQ(bench.form.readReplacements[0].field, Field::E_Dether_Timer);
    EXPECT_EQ(bench.form.readReplacements[0].received, "900");
    EXPECT_EQ(bench.form.readReplacements[0].kept, "500");
}

// The timers accept 0 as well as their range, so 0 passes while 5 lies in the gap below 10 and
// fails. Text that is no number, such as "abc", is not reported as outside; this check judges size
// only.
TEST(SaveSettings, AllowedRangesAsTheCommandLineNamesThem) {
    const struct {
        Field field;
        const char* text;
        bool outside;
        const char* range;
    } cases[] = {
        {Field::E_NrZaw, "-1", true, "0…9999"},
        {Field::E_NrZaw, "9999", false, "0…9999"},
        {Field::E_NrZaw, "10000", true, "0…9999"},
        {Field::E_Poziom, "201", true, "0…200"},
        {Field::E_CzasOp, "5", true, "10…600"},
        {Field::E_Dether_Timer, "0", false, "0, 10…500"},
        {Field::E_Dether_Timer, "5", true, "0, 10…500"},
        {Field::E_Staging_Timer, "0.3", true, "0, 0.5…10.0"},
        {Field::E_Staging_Timer, "2.5", false, "0, 0.5…10.0"},
        {Field::E_NrZaw, "abc", false, "0…9999"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case: the range has to be filled in for accepted values as well,
        // and one left over from the previous case could hide that it was not.
        std::string range;
        EXPECT_EQ(OutsideAllowedRange(c.field, c.text, range), c.outside)
            << FieldName(c.field) << "=" << c.text;
        EXPECT_EQ(range, c.range) << FieldName(c.field);
    }
}

} // namespace
