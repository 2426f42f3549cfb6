// The presenter without a window: the field texts, the curves and the left axis it makes of the
// commands' values, and the download's notices and percentage.
#include <gtest/gtest.h>

#include "commands/flight_commands.h"
#include "core/language.h"
#include "link/exchange_observer.h"
#include "logic_fixture.h"
#include "ui/logic/presenter.h"

namespace alt::ui {
namespace {

using PresenterTest = LogicFixture;

TEST_F(PresenterTest, CurrentSeriesFillsItsFieldsCurvesAndAxis) {
    SeriesResult& r = Flights().Main;
    r.AltitudePoints = {0.0, 1.5, 3.25};
    r.Labels = {"0", "", ""};
    r.ChangePoints = {1.5};
    r.Maximum = 149.94f;
    r.Minimum = -1.04f;
    r.AxisMaximum = 154;
    // What an earlier flight left: a doubtful (yellow) estimate and a filtered curve.
    Fields().E_MaxGl.yellow = true;
    Model().chart.Series(5).Add(99.0, "");

    ShowCurrentSeries(Model());
    EXPECT_EQ(Fields().E_MaxGl.text, "149.9");
    EXPECT_EQ(Fields().EMinimum.text, "-1.0");
    EXPECT_FALSE(Fields().E_MaxGl.yellow);
    const ChartModel& chart = Model().chart;
    EXPECT_EQ(chart.Series(1).values, r.AltitudePoints);
    EXPECT_EQ(chart.Series(1).labels, r.Labels);
    EXPECT_EQ(chart.Series(2).values, r.ChangePoints);
    EXPECT_EQ(chart.Series(2).labels, std::vector<std::string>{""});
    EXPECT_EQ(chart.Series(5).Count(), 0);
    EXPECT_EQ(chart.left.maximum, 154);
    EXPECT_FALSE(chart.left.automatic);
    EXPECT_FALSE(chart.left.automaticMaximum);
}

// The comparison's fields and the axis follow it only when it rose above the ground, and the axis
// only ever grows for it.
TEST_F(PresenterTest, ComparisonFieldsFollowAFlightAboveGroundAndTheAxisOnlyGrows) {
    Fields().E_Max_Por.text = "12.0";
    Fields().E_Min_Por.text = "0.5";
    Model().chart.left.maximum = 300;
    SeriesResult& r = Flights().Compare;
    r.AltitudePoints = {0.0, -0.5, -0.25};
    r.AxisMaximum.reset();

    ShowCompareSeries(Model());
    EXPECT_EQ(Fields().E_Max_Por.text, "12.0");
    EXPECT_EQ(Fields().E_Min_Por.text, "0.5");
    EXPECT_EQ(Model().chart.left.maximum, 300);
    EXPECT_EQ(Model().chart.Series(3).values, r.AltitudePoints);
    EXPECT_EQ(Model().chart.Series(3).labels.size(), 3u);

    struct Case {
        int32_t axis;
        double shown;
    };
    for (const Case& c : {Case{231, 300}, Case{331, 331}}) {
        r.MaximumShown = 210.04f;
        r.MinimumShown = -0.96f;
        r.AxisMaximum = c.axis;
        ShowCompareSeries(Model());
        EXPECT_EQ(Fields().E_Max_Por.text, "210.0");
        EXPECT_EQ(Fields().E_Min_Por.text, "-1.0");
        EXPECT_EQ(Model().chart.left.maximum, c.shown) << c.axis;
    }
}

// A file carries no model, so its sampling text comes from the long list as new hardware has it; a
// download's text follows the altimeter's own list (an old HX records 40 per second, not 50).
TEST_F(PresenterTest, HeaderTextsFollowTheRulesTheModelAndTheLanguage) {
    alt::testing::ImageBuilder old = alt::testing::Bmp180Datasheet(1500, 6);
    old.Put16(1, 117);
    old.Samples(40, 27898, 23843);
    ASSERT_EQ(commands::LoadCurrentFlight(Flights(), old.Build(), 0), commands::LoadOutcome::Loaded);
    Device().StatusByte = 0x10; // HX

    struct Case {
        Language language;
        HeaderRules rules;
        const char* sampling;
    };
    for (const Case& c : {Case{Language::Polish, HeaderRules::File(), "50 pom/sek"},
                          Case{Language::English, HeaderRules::File(), "50 mes/sek"},
                          Case{Language::Polish, HeaderRules::Download(), "40 pom/sek"}}) {
        Model().LanguageIndex = c.language;
        Fields().E_TempGl.readOnly = true;
        ShowCurrentHeader(Model(), c.rules);
        EXPECT_EQ(Fields().E_NrZawodnika.text, "117");
        EXPECT_EQ(Fields().E_NrSeryjny.text, "1500");
        EXPECT_EQ(Fields().E_probkGl.text, c.sampling) << LanguageCode(c.language);
        EXPECT_FALSE(Fields().E_TempGl.readOnly) << "the temperature is typed into";
    }
    // The comparison's header goes to its own group only.
    ASSERT_EQ(commands::LoadCompareFlight(Flights(), Flight(42), 0), commands::LoadOutcome::Loaded);
    ShowCompareHeader(Model(), HeaderRules::File());
    EXPECT_EQ(Fields().E_Zaw_Por.text, "42");
    EXPECT_EQ(Fields().E_NrS_Por.text, "2500");
    EXPECT_EQ(Fields().E_TempPor.text, "20"); // 25 degrees in the header, read warm: 0.81 of it
    EXPECT_FALSE(Fields().E_TempPor.readOnly);
    EXPECT_EQ(Fields().E_NrZawodnika.text, "117");
}

TEST_F(PresenterTest, DownloadShowsItsNoticesAndAPercentageThatStaysInRange) {
    Start(Language::English);
    Fields().GroupB_AltCaption = "flight.alt";
    Fields().E_MaxGl.text = "150.0";
    Model().chart.Series(1).Add(1.0, "0");
    DownloadPresenter presenter(Model());

    presenter.Step(link::ExchangeStep::Connected);
    EXPECT_TRUE(Fields().E_PobDan.visible);
    EXPECT_EQ(Fields().GroupB_AltCaption, "Altimeter");
    presenter.Step(link::ExchangeStep::Streaming);
    EXPECT_EQ(Fields().E_MaxGl.text, "   ");
    EXPECT_EQ(Fields().EMinimum.text, "   ");
    EXPECT_TRUE(Fields().ECzekaj.visible);
    EXPECT_EQ(Model().chart.Series(1).Count(), 0);

    struct Case {
        int32_t received;
        uint32_t expected;
        int percent;
        const char* text;
    };
    for (const Case& c : {Case{70000, 140000, 50, "   50 %"}, Case{-5, 100, 0, "   0 %"},
                          Case{500, 100, 100, "   100 %"}, Case{1, 0, 0, "   0 %"}}) {
        const int repaints = prompts_.repaints;
        presenter.Progress(c.received, c.expected);
        EXPECT_EQ(Model().run.percent, c.percent) << c.received << "/" << c.expected;
        EXPECT_EQ(Fields().ECzekaj.text, c.text);
        EXPECT_TRUE(Model().run.progressVisible);
        EXPECT_GT(prompts_.repaints, repaints) << "each step is shown at once";
    }

    EXPECT_FALSE(presenter.CancelRequested());
    Model().run.cancelRequested = true;
    EXPECT_TRUE(presenter.CancelRequested());

    presenter.Step(link::ExchangeStep::StreamEnded);
    EXPECT_FALSE(Fields().ECzekaj.visible);
    EXPECT_FALSE(Fields().E_PobDan.visible);
    presenter.Step(link::ExchangeStep::Connected);
    presenter.Step(link::ExchangeStep::Failed);
    EXPECT_FALSE(Fields().E_PobDan.visible);
}

} // namespace
} // namespace alt::ui
