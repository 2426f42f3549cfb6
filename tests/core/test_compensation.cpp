#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/compensation.h"

namespace alt {
namespace {

Bmp180Calibration Bmp180Example() {
    Bmp180Calibration c;
    c.AC1 = 408;
    c.AC2 = -72;
    c.AC3 = -14383;
    c.AC4 = 32741;
    c.AC5 = 32757;
    c.AC6 = 23153;
    c.B1 = 6190;
    c.B2 = 4;
    c.MB = -32768;
    c.MC = -8711;
    c.MD = 2868;
    return c;
}

TEST(Bmp180, DatasheetExampleWithTheTwoDeviations) {
    // The datasheet's worked example (UT 27898, UP 23843, oss 0) gives 69964 Pa with its floor
    // shifts. Here every division truncates toward zero: X2 = -2343 (not -2344), so B5 = 2400,
    // B3 = 422, B4 = 33457, B7 = 1171050000, p = 70003; the correction squares 70003 / 256.0 =
    // 273.449... giving 74774, X1 = 3466, X2 = -7858, and p = 70003 + (-601) / 16 = 69966.
    const Bmp180Calibration c = Bmp180Example();
    EXPECT_EQ(Bmp180Pressure(c, 23843, 27898), 69966);
    EXPECT_EQ(Bmp180TemperatureTenths(c, 27898), 150);
}

TEST(Bmp180, HostileCalibrationNeverDividesByZero) {
    Bmp180Calibration c = Bmp180Example();
    c.MD = 0;
    c.AC5 = 0; // X1 = 0, X1 + MD = 0
    EXPECT_NO_FATAL_FAILURE(Bmp180Pressure(c, 23843, 27898));
    c = Bmp180Example();
    c.AC4 = 0; // B4 = 0
    EXPECT_EQ(Bmp180Pressure(c, 23843, 27898), 0);
    c.AC4 = 65535;
    c.AC1 = -32768;
    c.B1 = 32767;
    c.B2 = 32767;
    c.AC2 = -32768;
    c.AC3 = 32767;
    for (uint16_t up : {0, 1, 65534, 65535})
        for (uint16_t ut : {0, 65535})
            (void)Bmp180Pressure(c, up, ut);
}

TEST(Bmp280, DatasheetExample) {
    Bmp280Calibration c{27504, 26435, -1000, 36477, -10685, 3024, 2855, 140, -7, 15500, -14600, 6000};
    // The datasheet's adc_T 519888 is 32493 x 16; its adc_P 415148 is not a multiple of 16, so the
    // nearest word 25947 (415152) is taken: 25.08 degrees and 100652.57 Pa (the datasheet: 100653.27).
    const CompensatedReading r = Bmp280Compensate(c, 32493, 25947);
    EXPECT_NEAR(r.temperature, 25.0825, 1e-4);
    EXPECT_NEAR(r.pressure, 100652.5677, 1e-3);
    c.dig_P1 = 0; // a zero divisor gives pressure 0
    EXPECT_EQ(Bmp280Compensate(c, 32493, 25947).pressure, 0.0);
}

TEST(Bmp388, CoefficientsAndCompensation) {
    Bmp388Calibration n;
    n.NVM_PAR_T1 = 27500;
    n.NVM_PAR_T2 = 19000;
    n.NVM_PAR_T3 = -7;
    n.NVM_PAR_P1 = 25000;
    n.NVM_PAR_P2 = 1500;
    n.NVM_PAR_P3 = 35;
    n.NVM_PAR_P4 = 0;
    n.NVM_PAR_P5 = 6000;
    n.NVM_PAR_P6 = 30000;
    n.NVM_PAR_P7 = 3;
    n.NVM_PAR_P8 = -6;
    n.NVM_PAR_P9 = 16000;
    n.NVM_PAR_P10 = 10;
    n.NVM_PAR_P11 = -60;
    const Bmp388Coefficients c = Bmp388PrepareCoefficients(n);
    EXPECT_DOUBLE_EQ(c.PAR_T1, 27500.0 * 256);
    EXPECT_DOUBLE_EQ(c.PAR_T2, 19000.0 / 1073741824.0);
    EXPECT_DOUBLE_EQ(c.PAR_P1, (25000.0 - 16384.0) / 1048576.0);
    EXPECT_DOUBLE_EQ(c.PAR_P5, 6000.0 * 8);
    EXPECT_DOUBLE_EQ(c.PAR_P11, -60.0 / std::ldexp(1.0, 65));

    // Raw temperature word 32800 (8396800 uncompensated) gives t_lin = 1356800 x PAR_T2 + ...
    const CompensatedReading r = Bmp388Compensate(c, 32800, 25400);
    const double dt = 32800.0 * 256 - c.PAR_T1;
    EXPECT_DOUBLE_EQ(r.temperature, dt * c.PAR_T2 + dt * dt * c.PAR_T3);
    EXPECT_GT(r.pressure, 50000.0);
    EXPECT_LT(r.pressure, 150000.0);
    // Pressure falls as the raw word falls.
    EXPECT_LT(Bmp388Compensate(c, 32800, 25300).pressure, r.pressure);
}

TEST(Altitude, WorkedValuesOfBothFormulas) {
    EXPECT_NEAR(AltitudeFromPressure(990.0f, 1000.0f, 15.0f, 1), 84.48, 0.01);
    EXPECT_NEAR(AltitudeFromPressure(990.0f, 1000.0f, 35.0f, 1), 90.34, 0.01);
    EXPECT_NEAR(AltitudeFromPressure(990.0f, 1000.0f, 15.0f, 0), 84.69, 0.01);
    EXPECT_NEAR(AltitudeFromPressure(990.0f, 1000.0f, 35.0f, 0), 90.57, 0.01);
    EXPECT_EQ(AltitudeFromPressure(1000.0f, 1000.0f, 15.0f, 1), 0.0f);
    EXPECT_EQ(AltitudeFromPressure(1000.0f, 1000.0f, 15.0f, 0), 0.0f);
}

TEST(Altitude, NonFinitePressuresStayDefined) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float p : {inf, -inf, nan, 0.0f, -5.0f, 3e38f})
        for (int formula : {0, 1})
            (void)AltitudeFromPressure(p, 1000.0f, 20.0f, formula);
    (void)AltitudeFromPressure(990.0f, 0.0f, 20.0f, 0);
}

} // namespace
} // namespace alt
