// How close each apex estimate comes to the true apex, on a grid of synthesized flights: the three sensor
// families, 5 to 50 samples a second, rockets and gliders (hand launches and long tows), clean and with
// spikes, dips, either near the apex, and wild stretches at the apex. Each flight is decoded as the tool
// decodes a download; the truth is what that decoding gives for the same flight without noise or faults. Run
// by hand: bench/apex_accuracy [seeds per cell, default 2]. APEX_ACCURACY_LIST=1 lists the flights outside
// the rule or the band (APEX_ACCURACY_DOUBTS=1 also those with a doubt, APEX_ACCURACY_ALL=1 every flight);
// APEX_DUMP="kind disturbance rate" (numbers as in the enums, rate per second) prints the readings at the
// top..
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/robust_apex.h"
#include "core/device_rules.h"
#include "core/flight_state.h"
#include "core/header_decode.h"
#include "filter/filter_flight_series.h"
#include "sim/flight_synth.h"
#include "sim/profiles.h"

namespace {

using namespace alt;

// The enumerators' order matters: main casts its loop counters 0 to 2 and 0 to 5 to these types,
// the name tables are indexed by the same numbers, APEX_DUMP is matched against them, and Fly
// mixes them into the seed. Reordering them renames rows and changes the flights.
enum class Kind { Rocket, GliderLaunch, GliderTow };
enum class Disturbance { Clean, Spikes, Dips, SpikesNearApex, DipAfterApex, Wild };
constexpr const char* kKindNames[] = {"rocket", "glider launch", "glider tow"};
constexpr const char* kDisturbanceNames[] = {"clean",          "spikes",      "dips", "spikes near apex",
                                             "dip after apex", "wild at apex"};

// Fly fills this by position, so the order of the fields is part of its use. Heights and errors
// are in metres, the rate in samples per second.
struct Outcome {
    Kind kind;
    Disturbance disturbance;
    double rate;
    double truth;
    // Signed, estimate minus truth, so a positive value is an apex read too high. The indexes
    // match kEstimators.
    double error[3]; // filter, raw maximum, robust
    double band;
    bool doubt;
    std::vector<analysis::ApexDoubt> doubts;
    double robustMicros;
};
constexpr const char* kEstimators[] = {"filter", "raw max", "robust"};

// A linear congruential step that wraps at 32 bits. The low 8 bits are dropped because they repeat
// soonest, and the other 24 are divided by 2^24, so the result is at least 0 and below 1. From
// state 0: 1013904223, shifted to 3960563, gives about 0.236.
double Uniform(uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / 16777216.0;
}

// The flight's altitude series in centimetres (with its end mark) as the tool decodes it.
std::vector<int32_t> Decode(const sim::Profile& profile, const sim::SynthesizedFlight& flight,
                            uint32_t& rate) {
    auto state = std::make_unique<FlightState>();
    FlightRecord& s = state->Work;
    s.Image = flight.stream;
    const auto length = static_cast<int32_t>(flight.stream.size());
    state->ReceivedBytes = length;
    s.SerialNumber = profile.recipe.serialNumber;
    // Only bits 4 to 6 of this byte reach the header decoding below.
    const uint8_t status = DeriveStatusByte(profile.identity.serialNumber, profile.identity.firmwareYear,
                                            profile.identity.firmwareMinor);
    s.CalibrationWord = profile.recipe.calibrationWord;
    s.SamplingCode = profile.recipe.samplingCode;
    DecodeFlightHeader(s, HeaderRules::Download(), status & 0x70);
    state->DataWordCount = DataWordCountOf(length, profile.identity.serialNumber);
    state->ComputeMain();
    rate = s.SamplingRate;
    // Returned by value, since the state that holds the series is freed here.
    return state->Main.Altitudes;
}

// Synthesizes one flight, decodes it, runs the three estimates on the same readings and compares
// each with the truth from a quiet copy. The same arguments give the same random draws, so a
// listed flight can be made again.
Outcome Fly(const sim::Profile& base, uint8_t code, Kind kind, Disturbance d, uint32_t seed) {
    sim::Profile p = base;
    p.recipe.samplingCode = code;
    sim::FlightShape& s = p.recipe.shape;
    // Within one seed each cell gets its own sum: the code is at most 7, below 13, and 5 * 13 + 7
    // = 72 stays below 97. The sensor family is not mixed in, so the three families draw the same
    // shapes.
    uint32_t u = seed * 2654435761u + static_cast<uint32_t>(kind) * 97 + static_cast<uint32_t>(d) * 13 + code;
    // Taken before the first draw, so the synthesizer's seed does not depend on how many draws
    // follow. Each Uniform call advances u, so a draw added or moved changes the ones after it.
    s.seed = u;
    switch (kind) {
    case Kind::Rocket:
        s.apexMetres = 30.0 + 570.0 * Uniform(u);
        s.climbSeconds = 2.0 + 6.0 * Uniform(u);
        s.descentRate = 4.0 + 4.0 * Uniform(u);
        break;
    case Kind::GliderLaunch:
        s.apexMetres = 20.0 + 40.0 * Uniform(u);
        s.climbSeconds = 2.0 + 2.0 * Uniform(u);
        s.descentRate = 0.6 + 0.6 * Uniform(u);
        break;
    case Kind::GliderTow:
        s.apexMetres = 50.0 + 150.0 * Uniform(u);
        s.climbSeconds = 8.0 + 22.0 * Uniform(u);
        // Set for tows alone; the other kinds keep the profile's value.
        s.steadyClimbFraction = 0.8;
        s.descentRate = 0.6 + 0.6 * Uniform(u);
        break;
    }
    // Between 0.7 and 1.5 times the sensor's typical noise.
    s.noiseMetres = sim::TypicalNoiseMetres(p.recipe.serialNumber) * (0.7 + 0.8 * Uniform(u));
    // A case changes just the fields it names. Whatever else the base profile's shape holds stays
    // in force, for clean flights too.
    switch (d) {
    case Disturbance::Clean:
        break;
    case Disturbance::Spikes:
        s.upwardSpikes = 4;
        break;
    case Disturbance::Dips:
        s.shortDips = 3;
        break;
    case Disturbance::SpikesNearApex:
        // The draw stays below 1, so the cast gives 0 or 1 and the flight 1 or 2 spikes.
        s.upwardSpikes = 1 + static_cast<int>(2.0 * Uniform(u));
        s.disturbNearApex = true;
        break;
    case Disturbance::DipAfterApex:
        s.shortDips = 1;
        s.dipMetres = 8.0 + 12.0 * Uniform(u);
        // At 0.1 to 0.3 s the dip spans 5 to 15 sample intervals at 50 per second, but only 0.5 to
        // 1.5 at 5 per second.
        s.dipSeconds = 0.1 + 0.2 * Uniform(u);
        s.disturbNearApex = true;
        break;
    case Disturbance::Wild:
        s.wildApexSeconds = 1.0 + Uniform(u);
        s.wildMetres = 10.0 + 30.0 * Uniform(u);
        break;
    }
    const sim::SynthesizedFlight flight = sim::SynthesizeFlight(p.recipe);
    uint32_t rate = 0;
    const std::vector<int32_t> cm = Decode(p, flight, rate);

    // The truth: what the tool's own decoding gives for the true pressures, without noise or faults.
    sim::Profile quiet = p;
    // The copy keeps the seed and the shape, and passes through the same decoding. Rounding in
    // that decoding is therefore in the truth as well and is not charged to the estimates.
    quiet.recipe.shape.noiseMetres = 0.0;
    quiet.recipe.shape.upwardSpikes = quiet.recipe.shape.shortDips = 0;
    quiet.recipe.shape.wildApexSeconds = 0.0;
    uint32_t quietRate = 0;
    // Low enough that the first reading replaces it, even one below zero.
    double truth = -1e300;
    for (const int32_t v : Decode(quiet, sim::SynthesizeFlight(quiet.recipe), quietRate)) {
        if (v == filter::kSeriesEndMark) break;
        // The truth is the highest decoded reading, not a peak between two readings; 12345 cm
        // becomes 123.45 m.
        truth = std::max(truth, v * 0.01);
    }
    // The decoded rate counts samples per ten seconds, so 500 becomes 50.0.
    Outcome o{kind, d, rate / 10.0, truth, {}, 0.0, false, {}, 0.0};
    // The filter takes centimetres with the end mark and the rate per ten seconds; the robust
    // estimate below takes metres without the mark and the rate per second.
    const filter::FilteredFlight f = filter::FilterFlightSeries(cm, rate);
    std::vector<double> metres;
    for (const int32_t v : cm) {
        if (v == filter::kSeriesEndMark) break;
        metres.push_back(v * 0.01);
    }
    // Needs at least one reading before the end mark, as the result is dereferenced directly.
    const double raw = *std::max_element(metres.begin(), metres.end());
    analysis::RobustApexOptions options;
    options.samplesPerSecond = rate / 10.0;
    // The clock covers the robust estimate alone, not the conversion to metres.
    const auto start = std::chrono::steady_clock::now();
    const analysis::RobustApex r = analysis::ComputeRobustApex(metres, options);
    o.robustMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    if (const char* dump = std::getenv("APEX_DUMP")) { // "kind disturbance rate": the series at the top
        int dk = 0, dd = 0, dr = 0;
        if (std::sscanf(dump, "%d %d %d", &dk, &dd, &dr) == 3 && dk == static_cast<int>(kind) &&
            dd == static_cast<int>(d) && dr * 10 == static_cast<int>(rate)) {
            // The reading where the climb ends: 2 s on the ground and 6 s of climb at 50 per
            // second give 400.
            const auto a = static_cast<std::size_t>((s.groundSeconds + s.climbSeconds) * rate / 10.0);
            std::printf("climb %.2f truth %.2f robust %.2f band %.2f\n", s.climbSeconds, truth, r.apexMetres,
                        r.bandMetres);
            // The start is held at 0 because the unsigned subtraction would wrap for an early
            // apex.
            for (std::size_t i = a > 10 ? a - 10 : 0; i < a + 10 && i < metres.size(); ++i)
                std::printf("  %zu %.2f %.2f\n", i, metres[i], flight.intendedMetres[i]);
        }
    }
    o.error[0] = f.value - o.truth;
    o.error[1] = raw - o.truth;
    o.error[2] = r.apexMetres - o.truth;
    o.band = r.bandMetres;
    o.doubt = !r.doubts.empty();
    o.doubts = r.doubts;
    return o;
}

// The 2 m floor holds up to a 200 m apex, and 1 % takes over above it: 350 m allows 3.5 m.
bool WithinRule(const Outcome& o, int e) {
    return std::fabs(o.error[e]) <= std::max(2.0, 0.01 * o.truth);
}

// Interpolates linearly between sorted neighbours, on its own copy so the caller's order is kept.
// For 1, 2, 4 and q = 0.95 the position is 1.9, which gives 2 * 0.1 + 4 * 0.9 = 3.8. At q = 1
// there is no upper neighbour and the last value is returned.
double Percentile(std::vector<double> v, double q) {
    // Also keeps size() - 1 from wrapping on an empty list.
    if (v.empty()) return NAN;
    std::sort(v.begin(), v.end());
    const double at = q * static_cast<double>(v.size() - 1);
    const auto i = static_cast<std::size_t>(at);
    const double t = at - static_cast<double>(i);
    return i + 1 < v.size() ? v[i] * (1 - t) + v[i + 1] * t : v[i];
}

// Prints one table line for the flights that pick accepts. It holds pointers into all, which must
// not change meanwhile.
template <class Pick> void Row(const char* name, const std::vector<Outcome>& all, Pick pick) {
    std::vector<const Outcome*> rows;
    for (const Outcome& o : all)
        if (pick(o)) rows.push_back(&o);
    // An empty group prints no line, and the divisions below never see a zero count.
    if (rows.empty()) return;
    std::printf("%-18s %4zu |", name, rows.size());
    for (int e = 0; e < 3; ++e) {
        int rule = 0, half = 0;
        std::vector<double> errors;
        double worst = 0.0;
        for (const Outcome* o : rows) {
            rule += WithinRule(*o, e);
            half += std::fabs(o->error[e]) <= 0.5;
            errors.push_back(o->error[e]);
            // Compared by size but stored with its sign, so the table shows which way the worst
            // miss went.
            if (std::fabs(o->error[e]) > std::fabs(worst)) worst = o->error[e];
        }
        const double n = static_cast<double>(rows.size());
        std::printf(" %5.1f %5.1f %6.2f %6.2f %7.2f |", 100.0 * rule / n, 100.0 * half / n,
                    Percentile(errors, 0.05), Percentile(errors, 0.95), worst);
    }
    int covered = 0, doubts = 0;
    std::vector<double> bands;
    for (const Outcome* o : rows) {
        // The band is a half width around the robust estimate: an error of -1.2 m is covered by a
        // band of 1.5 m.
        covered += std::fabs(o->error[2]) <= o->band;
        doubts += o->doubt;
        bands.push_back(o->band);
    }
    std::printf(" %5.1f %5.2f %5.2f %5.1f\n", 100.0 * covered / static_cast<double>(rows.size()),
                Percentile(bands, 0.5), Percentile(bands, 1.0),
                100.0 * doubts / static_cast<double>(rows.size()));
}

} // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1. Each seed adds 3 * 5 * 3 * 6 = 270
    // flights, so the default makes 540.
    const int seeds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
    const char* families[] = {"bmp180", "default", "bmp388"};
    const uint8_t codes[] = {3, 2, 0, 7, 6}; // 5, 10, 20, 30 and 50 samples a second
    std::vector<Outcome> all;
    for (const char* family : families) {
        const sim::Profile base = *sim::FindProfile(family);
        for (const uint8_t code : codes)
            for (int k = 0; k < 3; ++k)
                for (int d = 0; d < 6; ++d)
                    for (int seed = 1; seed <= seeds; ++seed)
                        all.push_back(Fly(base, code, static_cast<Kind>(k), static_cast<Disturbance>(d),
                                          static_cast<uint32_t>(seed)));
    }

    std::printf("%zu flights; error = estimate - true apex (m); rule = within the larger of 1 %% or 2 m\n\n",
                all.size());
    std::printf("%-18s %4s |", "flights", "n");
    for (const char* e : kEstimators)
        std::printf(" %-37s|", e);
    std::printf(" robust band\n%-18s %4s |", "", "");
    for (int e = 0; e < 3; ++e)
        std::printf(" %5s %5s %6s %6s %7s |", "rule%", "0.5m%", "p5", "p95", "worst");
    std::printf(" %5s %5s %5s %5s\n", "cov%", "med", "max", "dbt%");
    const auto any = [](const Outcome&) { return true; };
    Row("all", all, any);
    Row("without wild", all, [](const Outcome& o) { return o.disturbance != Disturbance::Wild; });
    for (int d = 0; d < 6; ++d)
        Row(kDisturbanceNames[d], all,
            [d](const Outcome& o) { return static_cast<int>(o.disturbance) == d; });
    Row("rockets", all, [](const Outcome& o) { return o.kind == Kind::Rocket; });
    Row("gliders", all, [](const Outcome& o) { return o.kind != Kind::Rocket; });
    for (int k = 0; k < 3; ++k)
        Row(kKindNames[k], all, [k](const Outcome& o) { return static_cast<int>(o.kind) == k; });
    // Exact comparison works because these whole rates come out of the division by 10 unrounded.
    // The list must follow the codes above: a rate missing here gets no row.
    for (const double rate : {5.0, 10.0, 20.0, 30.0, 50.0}) {
        const std::string name = std::to_string(static_cast<int>(rate)) + " per second";
        Row(name.c_str(), all, [rate](const Outcome& o) { return o.rate == rate; });
    }

    int outside = 0, outsideWithDoubt = 0, noDoubt = 0, noDoubtOutside = 0;
    double slowest = 0.0;
    for (const Outcome& o : all) {
        const bool in = WithinRule(o, 2);
        outside += !in;
        outsideWithDoubt += !in && o.doubt;
        noDoubt += !o.doubt;
        noDoubtOutside += !o.doubt && !in;
        slowest = std::max(slowest, o.robustMicros);
    }
    // With nothing outside the rule the share is printed as 100 %, which avoids a division by
    // zero.
    std::printf("\nrobust outside the rule: %d, of them with a doubt: %d (%.1f %%)\n", outside,
                outsideWithDoubt, outside ? 100.0 * outsideWithDoubt / outside : 100.0);
    std::printf("robust without a doubt: %d, of them outside the rule: %d (%.2f %%)\n", noDoubt,
                noDoubtOutside, noDoubt ? 100.0 * noDoubtOutside / noDoubt : 0.0);
    std::printf("slowest robust estimate: %.2f ms\n", slowest / 1000.0);
    // A flight with several doubts counts under each of them, so the shares can add up to more
    // than 100 %.
    for (const analysis::ApexDoubtEntry& e : analysis::kApexDoubts) {
        int with = 0, withOutside = 0;
        for (const Outcome& o : all)
            if (std::find(o.doubts.begin(), o.doubts.end(), e.doubt) != o.doubts.end()) {
                ++with;
                withOutside += !WithinRule(o, 2);
            }
        std::printf("doubt %-22s on %5.1f %% of flights (%d, %d of them outside the rule)\n", e.code,
                    100.0 * with / static_cast<double>(all.size()), with, withOutside);
    }
    // Only the variable's presence counts, so a value of 0 also turns the list on. The other two
    // switches have no effect without this one.
    if (std::getenv("APEX_ACCURACY_LIST"))
        for (const Outcome& o : all)
            if (!WithinRule(o, 2) || std::fabs(o.error[2]) > o.band ||
                (o.doubt && std::getenv("APEX_ACCURACY_DOUBTS")) || std::getenv("APEX_ACCURACY_ALL")) {
                std::printf("%s / %s at %.0f/s: truth %.1f, robust err %.2f band %.2f doubts",
                            kKindNames[static_cast<int>(o.kind)],
                            kDisturbanceNames[static_cast<int>(o.disturbance)], o.rate, o.truth, o.error[2],
                            o.band);
                for (const analysis::ApexDoubt doubt : o.doubts)
                    std::printf(" %s", analysis::ApexDoubtCode(doubt));
                std::printf("\n");
            }
    // The exit status does not reflect accuracy; the result is in the printed tables.
    return 0;
}
