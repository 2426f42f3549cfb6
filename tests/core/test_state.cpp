/*
 * Checks the values derived from a flight's header fields and the saving of a flight record in a
 * context. The derived values build on each other: serial, year and minor give the status byte,
 * whose model bits then affect the rate chosen for a sampling code. A context copies a record on
 * capture and writes it back on restore, optionally taking the temperature from a text field.
 */
#include <gtest/gtest.h>

#include "core/flight_state.h"

namespace alt {
namespace {

// Minor 200 on serial 2000 leaves just the range bits 0x01, while 201 on serial 5000 gives 0x02 |
// 0x30 = 0x32.
TEST(DeriveStatusByte, ModelBitsAndFamilyBits) {
    struct Case {
        uint32_t serial;
        uint8_t year, minor, expected;
    };
    // 0x30 is ORed onto the range bits of new hardware; old devices with minor 255 or a year before
    // 18 stop before the three-function rule.
    const Case cases[] = {
        {1500, 21, 3, 0x20},   {1500, 25, 12, 0x10},  {1500, 25, 13, 0x00},  {1500, 17, 250, 0x00},
        {1500, 30, 210, 0x30}, {1500, 25, 210, 0x30}, {1500, 20, 255, 0x00}, {3000, 0, 0, 0x01},
        {5000, 0, 201, 0x32},  {2000, 0, 200, 0x01},  {7000, 0, 0, 0x00},    {1999, 18, 0, 0x00},
        {1500, 21, 210, 0x30}, // the three-function firmware wins over the Q2B year
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeriveStatusByte(c.serial, c.year, c.minor), c.expected)
            << c.serial << "/" << int(c.year) << "/" << int(c.minor);
    }
}

// Rates are in tenths of a sample per second, so 500 means 50 per second and 5 means one sample
// every 2 s.
TEST(SamplingRate, CodesAndTheHxRule) {
    EXPECT_EQ(SamplingRateForCode(6, 0x10), 400u);
    EXPECT_EQ(SamplingRateForCode(6, 0x00), 500u);
    EXPECT_EQ(SamplingRateForCode(6, 0x30), 500u);
    EXPECT_EQ(SamplingRateForCode(6, 0x10, false, 1), 500u); // files carry no model
    EXPECT_EQ(SamplingRateForCode(12, 0x00), 10u);
    EXPECT_EQ(SamplingRateForCode(9, 0x00, false, 1), 1u);
    const uint32_t table[8] = {200, 150, 100, 50, 10, 5, 500, 300};
    for (uint8_t code = 0; code < 8; ++code)
        EXPECT_EQ(SamplingRateForCode(code, 0x20), table[code]);
}

TEST(DataWordCount, HeaderSizeBySerialAndShortImages) {
    EXPECT_EQ(DataWordCountOf(100, 2500), 29); // (100 - 34) / 2 - 4
    // These two counts fit a 24-byte header: (62 - 24) / 2 - 4 = 15. An image shorter than its
    // header gives a negative count, so check the sign before using it as a size.
    EXPECT_EQ(DataWordCountOf(62, 1500), 15);
    EXPECT_EQ(DataWordCountOf(64, 1500), 16);
    EXPECT_LT(DataWordCountOf(20, 2500), 0);
    EXPECT_EQ(SensorFamilyOf(1999), SensorFamily::BMP180);
    EXPECT_EQ(SensorFamilyOf(2000), SensorFamily::BMP280);
    EXPECT_EQ(SensorFamilyOf(4000), SensorFamily::BMP388);
}

TEST(FlightContext, RestoreOfANeverCapturedContextChangesNothing) {
    FlightRecord s;
    s.Image.assign(64, 0);
    s.Image[10] = 42;
    s.SerialNumber = 1234;
    s.FlightTemperature = 20.7f;
    TKontekstLotu context;
    // Even a valid temperature text is ignored when the context holds no flight.
    const std::string field = "-5";
    context.Restore(s, &field);
    EXPECT_EQ(s.Image[10], 42);
    EXPECT_EQ(s.SerialNumber, 1234u);
    EXPECT_FLOAT_EQ(s.FlightTemperature, 20.7f);
}

TEST(FlightContext, CaptureRestoreRoundTripAndTemperatureField) {
    FlightState state;
    FlightRecord& s = state.Work;
    s.Image.assign(128, 0);
    s.Image[100] = 7;
    s.SerialNumber = 2500;
    s.SamplingRate = 200;
    s.Bmp280.dig_P1 = 36477;
    state.MainFlight.Capture(s);

    FlightRecord other;
    other.FlightTemperature = 20.7f;
    const std::string letters = "abc";
    state.MainFlight.Restore(other, &letters);
    // This record started with an empty image, so Restore has to size it as well as fill it.
    EXPECT_EQ(other.Image[100], 7);
    EXPECT_EQ(other.SerialNumber, 2500u);
    EXPECT_EQ(other.SamplingRate, 200u);
    EXPECT_EQ(other.Bmp280.dig_P1, 36477);
    EXPECT_FLOAT_EQ(other.FlightTemperature, 20.0f); // letters: the old value truncated

    const std::string minusFive = "-5";
    state.MainFlight.Restore(other, &minusFive);
    EXPECT_FLOAT_EQ(other.FlightTemperature, -5.0f);

    other.FlightTemperature = 3.5f;
    state.MainFlight.Restore(other); // no field: the temperature stays
    EXPECT_FLOAT_EQ(other.FlightTemperature, 3.5f);

    state.MainFlight.Discard();
    EXPECT_FALSE(state.MainFlight.Valid);
    EXPECT_TRUE(state.MainFlight.Image.empty());
}

// The output is 64 bits wide, but the accepted range is narrower: 99999999999 would fit and is
// still refused.
TEST(ParseInteger, SignAndDigitsOnly) {
    int64_t v = 0;
    EXPECT_TRUE(ParseInteger("-5", v));
    EXPECT_EQ(v, -5);
    EXPECT_TRUE(ParseInteger("+12", v));
    EXPECT_EQ(v, 12);
    for (const char* bad : {"", "-", "1a", " 1", "1.5", "99999999999"})
        EXPECT_FALSE(ParseInteger(bad, v)) << bad;
}

} // namespace
} // namespace alt
