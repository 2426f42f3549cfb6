// A fifth model of a known family, made only here: one more entry in a copy of the model table. The
// settings read, the dialog's arrangement and title, the field rules, the write, the read-back and the
// settings file follow it without a line of code of its own, and the four models keep their ways.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "commands/prompts_observer.h"
#include "config/settings_changes.h"
#include "config/settings_read.h"
#include "config/settings_save.h"
#include "config_prompts.h"
#include "core/model_table.h"
#include "core/texts.h"
#include "link/adapter.h"
#include "sim/sim_port.h"

using namespace alt;
using namespace alt::config;

namespace {

constexpr uint8_t kQ3 = 0x40;

// A Q2B with a newer firmware year, the long sampling list and a title of its own.
std::vector<ModelInfo> TableWithQ3() {
    std::vector<ModelInfo> models(KnownModels().begin(), KnownModels().end());
    ModelInfo q3 = ModelOf(model::Q2B);
    q3.code = kQ3;
    q3.name = "Q3";
    q3.title = "Setup Altimeter Q3";
    q3.recognisedBy = FirmwareRule{.oldHardwareOnly = true, .year = 22, .minorHigh = 200};
    q3.longListOnOldHardware = true;
    models.push_back(q3);
    return models;
}

struct Bench {
    explicit Bench(const sim::Identity& identity) {
        state.models = models;
        altimeter = std::make_shared<sim::Altimeter>(identity, std::vector<uint8_t>{}, models);
        port.AddDevice(altimeter);
    }
    void Type(Field field, const std::string& text) {
        form.SetText(field, text);
        form.Exit(field);
    }

    std::vector<ModelInfo> models = TableWithQ3();
    std::shared_ptr<sim::VirtualClock> clock = std::make_shared<sim::VirtualClock>();
    sim::SimulatedPort port{clock};
    std::shared_ptr<sim::Altimeter> altimeter;
    Language language = Language::English;
    DeviceIdentity state;
    test::ConfigPrompts prompts;
    commands::PromptsObserver observer{prompts, language};
    link::Adapter adapter{port, state, nullptr, clock.get()};
    SettingsForm form{state, observer, language};
};

TEST(FifthModel, IsRecognisedBesideTheFourAndFallsBackForUnknownCodes) {
    const std::vector<ModelInfo> models = TableWithQ3();
    EXPECT_EQ(ModelCodeFor(1600, 22, 4, models), kQ3);
    EXPECT_EQ(ModelCodeFor(2600, 22, 4, models), model::Tellim); // old hardware only
    EXPECT_EQ(ModelCodeFor(1600, 22, 210, models), model::Brakkor);
    EXPECT_EQ(ModelCodeFor(1600, 21, 4, models), model::Q2B);
    EXPECT_EQ(ModelCodeFor(1600, 22, 4), model::Tellim); // the program's own table knows no Q3
    EXPECT_STREQ(ModelOf(kQ3, models).name, "Q3");
    EXPECT_STREQ(ModelOf(0x70, models).name, "Tellim");
}

TEST(FifthModel, ReadArrangeWriteAndReadBackFollowTheEntry) {
    Bench bench({1600, 22, 4});
    ASSERT_EQ(bench.altimeter->DeviceModel().code, kQ3);
    sim::SettingsBlock& block = bench.altimeter->Settings();
    block.competitor = 5;
    block.triggerWord = 40;
    block.igniterWord = 150;
    block.igniterLevel = 70;

    ASSERT_TRUE(PrepareSettingsDialog(bench.adapter, bench.form).Ok());
    bench.form.Activate();
    SettingsForm& f = bench.form;
    EXPECT_EQ(bench.state.ModelCode(), kQ3);
    EXPECT_EQ(f.title, "Setup Altimeter Q3");
    // The dialog arranges itself from these (the window's layout tests follow them).
    const ModelInfo& entry = bench.state.Model();
    EXPECT_EQ(entry.group, SettingsGroup::Q2B);
    EXPECT_EQ(entry.mainGroupTop, 151);
    EXPECT_EQ(entry.dialogHeight, 655);
    EXPECT_EQ(f.ComboBox_ImPomiarow.items.size(), 8u); // the long list on old hardware
    EXPECT_EQ(f.Text(Field::E_Wyzwalanie_Zapalnika_Q2B), "150");
    EXPECT_EQ(f.Text(Field::E_Poziom_Zapalnika_Q2B), "70");
    EXPECT_TRUE(f.Text(Field::E_Wyzwalanie_Zapalnika).empty());

    // The family's rules: the firing level may not lie below the trigger level, and must be filled.
    bench.Type(Field::E_Poziom, "80");
    ASSERT_EQ(bench.prompts.messages.size(), 1u);
    EXPECT_EQ(bench.prompts.messages[0].text, text::IgniterLevel.Pick(alt::Language::English));
    EXPECT_EQ(f.Text(Field::E_Poziom_Zapalnika_Q2B), "80");
    f.SetText(Field::E_Wyzwalanie_Zapalnika_Q2B, "");
    EXPECT_TRUE(f.CheckEmptyFields());
    bench.Type(Field::E_Wyzwalanie_Zapalnika_Q2B, "300");
    bench.prompts.messages.clear();

    EXPECT_EQ(WrittenFields(bench.state.Model()),
              (std::vector<Field>{Field::E_Poziom, Field::E_NrZaw, Field::E_CzasOp,
                                  Field::E_Wyzwalanie_Zapalnika_Q2B, Field::E_Poziom_Zapalnika_Q2B,
                                  Field::E_Dether_Timer, Field::E_Staging_Timer}));
    EXPECT_EQ(SaveDeviceSettings(bench.adapter, f, bench.observer), WriteOutcome::Done);
    EXPECT_EQ(bench.prompts.messages.back().text, text::SetupResetOk.Pick(alt::Language::English));
    EXPECT_EQ(int(block.triggerWord), 80);
    EXPECT_EQ(int(block.igniterWord), 300);
    EXPECT_EQ(int(block.igniterLevel), 80);
}

} // namespace
