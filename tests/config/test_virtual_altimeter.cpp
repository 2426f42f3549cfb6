// The settings read and write against the virtual altimeter, one device per model and hardware.
#include <gtest/gtest.h>

#include <memory>

#include "commands/prompts_observer.h"
#include "config/settings_read.h"
#include "config/settings_write.h"
#include "config_prompts.h"
#include "core/texts.h"
#include "link/adapter.h"
#include "sim/sim_port.h"

using namespace alt;
using namespace alt::config;

namespace {

// One row per model and hardware age. The last flag marks the device that stores its trigger level
// in quarter metres; in this table that is only the old Tellim, although other rows share its
// serial number.
struct DeviceCase {
    const char* name;
    sim::Identity identity;
    uint8_t model;
    const char* title;
    bool quarterMetres;
};
// Test names carry the case's name, never its bytes.
void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.name;
}

const DeviceCase kDevices[] = {
    {"TellimOld", {1500, 20, 5}, model::Tellim, "Setup Orvek Tellim", true},
    {"TellimNew", {2500, 24, 3}, model::Tellim, "Setup Orvek Tellim", false},
    {"HXOld", {1500, 25, 12}, model::HX, "Setup ALt. with Igniter", false},
    {"Q2BOld", {1500, 21, 4}, model::Q2B, "Setup Altimeter Q2B", false},
    {"BrakkorOld", {1500, 25, 210}, model::Brakkor, "Setup Orvek Brakkor", false},
    {"BrakkorNew", {4500, 24, 205}, model::Brakkor, "Setup Orvek Brakkor", false},
};

// Builds the simulated device, port, adapter and form for one identity. Members refer to those
// declared before them, so their order has to stay. The form is left unread, which lets each test
// set the altimeter up first.
struct SimBench {
    explicit SimBench(const sim::Identity& identity) {
        altimeter = std::make_shared<sim::Altimeter>(identity, std::vector<uint8_t>{});
        port.AddDevice(altimeter);
    }
    std::shared_ptr<sim::VirtualClock> clock = std::make_shared<sim::VirtualClock>();
    sim::SimulatedPort port{clock};
    std::shared_ptr<sim::Altimeter> altimeter;
    Language language = Language::English;
    DeviceIdentity state;
    test::ConfigPrompts prompts;
    commands::PromptsObserver observer{prompts, language};
    link::Adapter adapter{port, state};
    SettingsForm form{state, observer, language};
};

class VirtualAltimeter : public ::testing::TestWithParam<DeviceCase> {};

} // namespace

TEST_P(VirtualAltimeter, ReadShowsTheSettingsBlock) {
    const DeviceCase& c = GetParam();
    SimBench bench(c.identity);
    // The model follows from the identity numbers. If that went wrong, the model-specific checks
    // below would look at the wrong fields, so the test ends here.
    ASSERT_EQ(bench.altimeter->DeviceModel().code, c.model);
    sim::SettingsBlock& block = bench.altimeter->Settings();
    block.competitor = 321;
    // 200 quarter metres and 50 metres are the same height, so the form must show 50 for each
    // device.
    block.triggerWord = c.quarterMetres ? 200 : 50;
    block.samplingCode = 3;
    block.manualZeroing = false;
    block.delay = 4500;
    // The Q2B gets a percentage above 100, which its own field has to show unchanged; the other
    // models get a value below that.
    block.igniterWord = c.model == model::Q2B ? 150 : 35;
    block.igniterLevel = 70;

    ASSERT_TRUE(PrepareSettingsDialog(bench.adapter, bench.form).Ok());
    bench.form.Activate();
    const SettingsForm& f = bench.form;
    EXPECT_EQ(f.title, c.title);
    EXPECT_EQ(f.Text(Field::E_NrZaw), "321");
    EXPECT_EQ(f.Text(Field::E_NrSer), std::to_string(c.identity.serialNumber));
    EXPECT_EQ(f.Text(Field::E_Poziom), "50");
    EXPECT_EQ(f.Text(Field::E_CzasOp), "45");
    EXPECT_EQ(f.ComboB_Zer.selected, 0);
    ASSERT_TRUE(f.ComboBox_ImPomiarow.HasSelection());
    // The list has eight entries on devices with the long list. Turning the selected index back
    // into a code gives one expected value for both lists: 3 is index 5 on the long one and index
    // 3 on the short one.
    EXPECT_EQ(SamplingCodeForIndex(f.ComboBox_ImPomiarow.selected, f.ComboBox_ImPomiarow.items.size() == 8),
              3);
    switch (c.model) {
    case model::Q2B:
        EXPECT_EQ(f.Text(Field::E_Wyzwalanie_Zapalnika_Q2B), "150");
        EXPECT_EQ(f.Text(Field::E_Poziom_Zapalnika_Q2B), "70");
        break;
    case model::HX:
        EXPECT_EQ(f.Text(Field::E_Wyzwalanie_Zapalnika_HX), "35");
        EXPECT_EQ(f.Text(Field::E_Poziom_Zapalnika_HX), "70");
        break;
    case model::Brakkor:
        EXPECT_EQ(f.Text(Field::E_Wyzwalanie_Zapalnika), "35");
        break;
    case model::Tellim:
        // A device whose status byte is 0 does not report its igniter byte into the form.
        EXPECT_EQ(f.Text(Field::E_Wyzwalanie_Zapalnika), c.quarterMetres ? "" : "35");
        break;
    }
    // Each value above lies within the rules of its field, so reading must not correct anything or
    // say so.
    EXPECT_TRUE(bench.prompts.messages.empty());
}

TEST_P(VirtualAltimeter, ReadEditSaveZero) {
    const DeviceCase& c = GetParam();
    SimBench bench(c.identity);
    ASSERT_TRUE(PrepareSettingsDialog(bench.adapter, bench.form).Ok());
    bench.form.Activate();
    SettingsForm& f = bench.form;

    // Leaving the field runs its checks, just as when a user tabs out, so the order of the calls
    // below matters.
    auto type = [&](Field field, const std::string& text) {
        f.SetText(field, text);
        f.Exit(field);
    };
    switch (c.model) {
    case model::Q2B:
        type(Field::E_Wyzwalanie_Zapalnika_Q2B, "120");
        type(Field::E_Poziom_Zapalnika_Q2B, "90");
        break;
    case model::HX:
        type(Field::E_Poziom_Zapalnika_HX, "80"); // leaving the percentage checks the level
        type(Field::E_Wyzwalanie_Zapalnika_HX, "40");
        break;
    case model::Brakkor:
        type(Field::E_Staging_Timer, "3,5");
        break;
    case model::Tellim:
        break;
    }
    // The model fields first: leaving the delay checks that every field the model needs is filled.
    type(Field::E_NrZaw, "42");
    type(Field::E_CzasOp, "20");
    f.ComboBox_ImPomiarow.selected = 4; // "10 per second" on the long list, " 1 per second" on the short
    f.ComboB_Zer.selected = 0;
    type(Field::E_Poziom, "75");
    // Checked before the write, because a box here means that a rule rejected one of the typed
    // values and the stored values would no longer be those expected below.
    ASSERT_TRUE(bench.prompts.messages.empty()) << bench.prompts.messages[0].text;

    EXPECT_EQ(WriteDeviceSettings(bench.adapter, f, bench.observer), WriteOutcome::Done);

    const sim::SettingsBlock& block = bench.altimeter->Settings();
    const bool longList = f.ComboBox_ImPomiarow.items.size() == 8;
    EXPECT_EQ(block.competitor, 42);
    // 75 metres are 300 quarter metres, a number that needs both bytes of the word, so this also
    // covers the high byte.
    EXPECT_EQ(block.triggerWord, c.quarterMetres ? 300 : 75);
    // The same index 4 means code 2 on the long list and code 4 on the short one.
    EXPECT_EQ(block.samplingCode, longList ? 2 : 4);
    EXPECT_FALSE(block.manualZeroing);
    // The delay is stored in hundredths: 20 becomes 2000.
    EXPECT_EQ(block.delay, 2000);
    EXPECT_EQ(bench.altimeter->ResetCount(), 1);
    switch (c.model) {
    case model::Q2B:
        EXPECT_EQ(block.igniterWord, 120);
        EXPECT_EQ(block.igniterLevel, 90);
        break;
    case model::HX:
        EXPECT_EQ(block.igniterWord, 40);
        EXPECT_EQ(block.igniterLevel, 80);
        break;
    case model::Brakkor:
        // The typed "3,5" is stored as 35 tenths, while the dethermaliser, which was not touched,
        // stays 0.
        EXPECT_EQ(block.staging, 35);
        EXPECT_EQ(block.dethermaliser, 0);
        break;
    case model::Tellim:
        break;
    }
    // The plain write asks nothing, so the success notice is the only box; the questions belong to
    // the save built around it.
    ASSERT_EQ(bench.prompts.messages.size(), 1u);
    EXPECT_EQ(bench.prompts.messages[0].text, text::SetupResetOk.Pick(alt::Language::English));

    // Read back: the dialog shows what was saved.
    SettingsForm again(bench.state, bench.observer, bench.language);
    ASSERT_TRUE(PrepareSettingsDialog(bench.adapter, again).Ok());
    for (Field field : {Field::E_NrZaw, Field::E_CzasOp, Field::E_Poziom, Field::E_Staging_Timer,
                        Field::E_Wyzwalanie_Zapalnika_Q2B, Field::E_Poziom_Zapalnika_Q2B,
                        Field::E_Wyzwalanie_Zapalnika_HX, Field::E_Poziom_Zapalnika_HX})
        EXPECT_EQ(again.Text(field), f.Text(field)) << FieldName(field);
    EXPECT_EQ(again.ComboBox_ImPomiarow.selected, 4);
}

// Names each run after its row. These names may hold only letters, digits and underscores and must
// be unique, so a new row needs a name that keeps to this.
INSTANTIATE_TEST_SUITE_P(Models, VirtualAltimeter, ::testing::ValuesIn(kDevices),
                         [](const auto& info) { return std::string(info.param.name); });
