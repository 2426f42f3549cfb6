#include "analysis/robust_apex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace alt::analysis {
namespace {

// A climb that decelerates evenly to its apex, then a steady descent; ground before and after.
struct Shape {
    double rate = 20.0; // samples per second
    double climbSeconds = 5.0;
    double apex = 120.0;
    double descent = 5.0;     // m/s
    double noise = 0.1;       // about one standard deviation
    double cutAfterApex = -1; // seconds after the apex where the record stops; negative: a whole flight
};

constexpr double kGround = 3.0;

double Clean(const Shape& s, double t) {
    if (t < kGround) return 0.0;
    t -= kGround;
    if (t < s.climbSeconds) {
        const double u = 1.0 - t / s.climbSeconds;
        return s.apex * (1.0 - u * u);
    }
    return std::max(0.0, s.apex - s.descent * (t - s.climbSeconds));
}

double ApexTime(const Shape& s) {
    return kGround + s.climbSeconds;
}

std::vector<double> Flight(const Shape& s) {
    std::uint64_t state = 12345;
    const auto normalish = [&] {
        double sum = 0.0;
        for (int k = 0; k < 4; ++k) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            sum += static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0);
        }
        return (sum - 2.0) * 1.7320508075688772;
    };
    double end = ApexTime(s) + s.apex / s.descent + 3.0;
    if (s.cutAfterApex >= 0.0) end = ApexTime(s) + s.cutAfterApex;
    std::vector<double> x;
    for (int i = 0; i / s.rate <= end; ++i)
        x.push_back(Clean(s, i / s.rate) + s.noise * normalish());
    return x;
}

std::size_t At(const Shape& s, double secondsFromApex) {
    return static_cast<std::size_t>(std::lround((ApexTime(s) + secondsFromApex) * s.rate));
}

RobustApex Estimate(const Shape& s, const std::vector<double>& x) {
    RobustApexOptions options;
    options.samplesPerSecond = s.rate;
    return ComputeRobustApex(x, options);
}

struct Case {
    const char* name;
    Shape shape;
    void (*disturb)(const Shape&, std::vector<double>&);
    double tolerance;           // largest error of the apex, metres
    std::set<ApexDoubt> doubts; // exactly these
};

void None(const Shape&, std::vector<double>&) {}
void SpikeAtTop(const Shape& s, std::vector<double>& x) {
    x[At(s, 0.0)] += 30.0;
}
// An ejection charge's pressure pulse right after the apex reads as a deep, short dip.
void DipAfterTop(const Shape& s, std::vector<double>& x) {
    for (std::size_t k = At(s, 0.1); k < At(s, 0.3); ++k)
        x[k] -= 15.0;
}

// The ground reference wanders: the readings before the launch drift 2.5 m, slower than a climb.
void DriftingGround(const Shape& s, std::vector<double>& x) {
    for (std::size_t k = 0; k < At(s, -s.climbSeconds); ++k)
        x[k] += 2.5 * static_cast<double>(k) / static_cast<double>(At(s, -s.climbSeconds));
}
// A tow that levels off 8 s before the release: the top stands in the noise that long.
void LevelledTop(const Shape& s, std::vector<double>& x) {
    for (std::size_t k = At(s, -8.0); k < At(s, 0.0); ++k)
        x[k] += s.apex - Clean(s, static_cast<double>(k) / s.rate);
}

TEST(RobustApex, FindsTheApexOfEachFlight) {
    Shape clean;
    Shape tow; // a glider's 25 s tow to 200 m, then a slow glide
    tow.climbSeconds = 25.0;
    tow.apex = 200.0;
    tow.descent = 1.5;
    tow.noise = 0.0;
    Shape slow; // one sample a second
    slow.rate = 1.0;
    slow.climbSeconds = 6.0;
    slow.apex = 150.0;
    Shape cut; // the record stops at the top
    cut.cutAfterApex = 0.0;
    const Case cases[] = {
        {"clean parabola", clean, None, 0.3, {}},
        {"one spike at the top", clean, SpikeAtTop, 0.3, {}},
        {"a dip right after the top", clean, DipAfterTop, 0.5, {}},
        {"a 25 s tow", tow, None, 0.5, {}},
        {"one sample a second", slow, None, 3.0, {ApexDoubt::FewSamples}},
        {"a record cut at the top", cut, None, 0.5, {ApexDoubt::RecordEndsNearApex}},
        {"a drifting ground", clean, DriftingGround, 0.3, {ApexDoubt::UnsteadyGround}},
        {"a levelled top", tow, LevelledTop, 0.5, {ApexDoubt::SlowClimb}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> x = Flight(c.shape);
        c.disturb(c.shape, x);
        const RobustApex r = Estimate(c.shape, x);
        ASSERT_TRUE(r.computed);
        EXPECT_NEAR(r.apexMetres, c.shape.apex, c.tolerance);
        EXPECT_LE(std::fabs(r.apexMetres - c.shape.apex), r.bandMetres) << "the band holds the truth";
        EXPECT_EQ(std::set<ApexDoubt>(r.doubts.begin(), r.doubts.end()), c.doubts);
        if (c.shape.rate >= 5.0) {
            EXPECT_LT(r.bandMetres, 1.0);
        }
        EXPECT_NEAR(r.apexSeconds, ApexTime(c.shape), c.shape.rate < 5.0 ? 1.5 : 0.5);
    }
}

// The band is as wide as what the top is seen through: a fast top sampled slowly keeps a narrow band
// (the fit's vertex lies between the samples), readings rejected above the top widen it.
TEST(RobustApex, TheBandFollowsWhatTheTopIsSeenThrough) {
    // Rockets sampled 5 times a second whose tops turn sharply into a fast descent: the top moves by up to
    // a metre between two samples, yet a clean flight's band stays under a metre and holds the truth.
    struct SharpTop {
        double climbSeconds, apex, descent, noise;
    };
    const SharpTop sharp[] = {
        {3.0, 150.0, 5.0, 0.1}, // the top turns by 0.7 m between two samples
        {3.06, 214.0, 8.0, 0.03},
        {4.18, 189.0, 8.0, 0.05},
        {4.74, 177.0, 7.5, 0.07},
    };
    for (const SharpTop& t : sharp) {
        Shape slowRocket;
        slowRocket.rate = 5.0;
        slowRocket.climbSeconds = t.climbSeconds;
        slowRocket.apex = t.apex;
        slowRocket.descent = t.descent;
        slowRocket.noise = t.noise;
        SCOPED_TRACE(t.apex);
        const RobustApex rocket = Estimate(slowRocket, Flight(slowRocket));
        ASSERT_TRUE(rocket.computed);
        EXPECT_LT(rocket.bandMetres, 1.0);
        EXPECT_LE(std::fabs(rocket.apexMetres - slowRocket.apex), rocket.bandMetres);
        EXPECT_TRUE(rocket.doubts.empty());
    }

    const Shape clean;
    std::vector<double> spiked = Flight(clean);
    for (std::size_t k = At(clean, -0.5); k <= At(clean, 0.5); k += 3)
        spiked[k] += 20.0;
    const RobustApex plain = Estimate(clean, Flight(clean)), spikes = Estimate(clean, spiked);
    ASSERT_TRUE(plain.computed && spikes.computed);
    EXPECT_GT(spikes.bandMetres, 1.5 * plain.bandMetres);
    EXPECT_LE(std::fabs(spikes.apexMetres - clean.apex), spikes.bandMetres);
}

TEST(RobustApex, BridgesAWildStretchAndSaysSo) {
    Shape s;
    s.apex = 200.0;
    s.climbSeconds = 6.0;
    std::vector<double> x = Flight(s);
    std::uint32_t state = 7;
    for (std::size_t k = At(s, -0.5); k < At(s, 0.5); ++k) {
        state = state * 1664525u + 1013904223u;
        x[k] += 40.0 * (static_cast<double>(state >> 8) / 16777216.0 - 0.5) * 2.0;
    }
    const RobustApex r = Estimate(s, x);
    ASSERT_TRUE(r.computed);
    EXPECT_NEAR(r.apexMetres, s.apex, 2.0);
    EXPECT_NE(std::find(r.doubts.begin(), r.doubts.end(), ApexDoubt::WildReadings), r.doubts.end());
}

// A logger far faster than an altimeter: read as means of consecutive samples, the same apex.
TEST(RobustApex, AFastSeriesGivesTheSameApex) {
    Shape fast;
    fast.rate = 5000.0;
    const RobustApex r = Estimate(fast, Flight(fast));
    ASSERT_TRUE(r.computed);
    EXPECT_NEAR(r.apexMetres, fast.apex, 0.3);
    EXPECT_NEAR(r.apexSeconds, ApexTime(fast), 0.3);
    EXPECT_LT(r.bandMetres, 1.0);
}

TEST(RobustApex, NothingToEstimateWithoutSamplesOrRate) {
    EXPECT_FALSE(ComputeRobustApex({}, RobustApexOptions{20.0}).computed);
    const std::vector<double> x(100, 1.0);
    EXPECT_FALSE(ComputeRobustApex(x, RobustApexOptions{0.0}).computed);
    EXPECT_FALSE(ComputeRobustApex(x, RobustApexOptions{-5.0}).computed);
    EXPECT_FALSE(ComputeRobustApex(x, RobustApexOptions{NAN}).computed);
    // Readings that are not numbers are left out; a lone reading is its own apex, with a doubt.
    std::vector<double> holes = Flight(Shape{});
    for (std::size_t k = 0; k < holes.size(); k += 7)
        holes[k] = NAN;
    const RobustApex r = ComputeRobustApex(holes, RobustApexOptions{20.0});
    EXPECT_NEAR(r.apexMetres, 120.0, 0.5);
    const std::vector<double> one = {42.0};
    const RobustApex single = ComputeRobustApex(one, RobustApexOptions{10.0});
    ASSERT_TRUE(single.computed);
    EXPECT_EQ(single.apexMetres, 42.0);
    EXPECT_TRUE(std::isfinite(single.bandMetres));
    EXPECT_FALSE(single.doubts.empty());
}

TEST(ApexDoubts, EachHasOneCodeAndBothTexts) {
    std::set<std::string> codes;
    for (const ApexDoubtEntry& e : kApexDoubts) {
        EXPECT_TRUE(codes.insert(e.code).second) << e.code;
        EXPECT_EQ(ApexDoubtFromCode(e.code), e.doubt);
        EXPECT_STREQ(ApexDoubtCode(e.doubt), e.code);
        EXPECT_NE(std::string(e.text.Pick(alt::Language::Polish)),
                  std::string(e.text.Pick(alt::Language::English)));
    }
    EXPECT_EQ(ApexDoubtFromCode("spike"), std::nullopt);
    EXPECT_EQ(static_cast<int>(kApexDoubts.back().doubt) + 1, static_cast<int>(kApexDoubts.size()));
}

} // namespace
} // namespace alt::analysis
