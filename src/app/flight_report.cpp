#include "app/flight_report.h"
#include "app/flight_stats_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "core/format.h"

namespace alt::cli {

namespace {

// A field's number as JSON: its text when it reads as a finite number, else null.
void WriteFieldNumber(std::ostream& out, const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && std::isfinite(value)) {
        out << text;
    } else {
        out << "null";
    }
}

template <typename T, typename Write>
void WriteArray(std::ostream& out, const std::vector<T>& values, Write write) {
    out << '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) out << ',';
        write(values[i]);
    }
    out << ']';
}

// The shortest text of a finite number, or null, appended at `at`; returns the end.
template <typename Number> char* AppendShortest(char* at, char* end, Number value) {
    if (!std::isfinite(value)) {
        std::memcpy(at, "null", 4);
        return at + 4;
    }
    return std::to_chars(at, end, value).ptr;
}

// A JSON array of numbers, formatted in blocks rather than one stream call per number.
template <typename Number, typename T> void WriteNumberArray(std::ostream& out, const std::vector<T>& values) {
    constexpr std::size_t kBlock = 4096;
    constexpr std::size_t kLongest = 32; // a separator and the longest shortest text of a double
    char buffer[kBlock + kLongest];
    char* at = buffer;
    *at++ = '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) *at++ = ',';
        at = AppendShortest(at, buffer + sizeof buffer, static_cast<Number>(values[i]));
        if (at >= buffer + kBlock) {
            out.write(buffer, at - buffer);
            at = buffer;
        }
    }
    *at++ = ']';
    out.write(buffer, at - buffer);
}

} // namespace

namespace {
template <typename Number> void WriteShortest(std::ostream& out, Number value) {
    if (!std::isfinite(value)) {
        out << "null";
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.write(buffer, result.ptr - buffer);
}
} // namespace

void WriteJsonFloat(std::ostream& out, float value) { WriteShortest(out, value); }

void WriteJsonDouble(std::ostream& out, double value) { WriteShortest(out, value); }

void WriteJsonDoubles(std::ostream& out, const std::vector<double>& values) {
    WriteNumberArray<double>(out, values);
}

void WriteJsonString(std::ostream& out, const std::string& text) {
    out << '"';
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out << '\\' << ch;
        } else if (c < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
            out << buffer;
        } else {
            out << ch;
        }
    }
    out << '"';
}

void PrintFlightReport(const FlightState& flights, const HeaderTexts& header, bool json, std::ostream& out) {
    const FlightRecord& s = flights.Work;
    const SeriesResult& series = flights.Main;
    const std::string maximum = FormatOneDecimal(series.Maximum);
    const std::string minimum = FormatOneDecimal(series.Minimum);
    const char* family = SensorFamilyName(s.Family());
    if (!json) {
        out << "Competitor number:   " << header.competitor << "\n"
            << "Serial number:       " << header.serial << "\n"
            << "Sensor family:       " << family << "\n"
            << "Sampling code:       " << int(s.SamplingCode) << "\n"
            << "Sampling rate:       " << s.SamplingRate << " per 10 s\n"
            << "Sampling text:       " << header.sampling << "\n"
            << "Header temperature:  " << int(s.HeaderTemperature) << " C\n"
            << "Data words:          " << flights.DataWordCount << "\n"
            << "Reference pressure:  ";
        WriteJsonFloat(out, series.ReferencePressure);
        out << " hPa\n"
            << "Maximum:             " << maximum << " m\n"
            << "Minimum:             " << minimum << " m\n"
            << "Points:              " << series.AltitudePoints.size() << "\n";
        return;
    }
    out << "{\"competitor\":" << (header.competitor.empty() ? "null" : header.competitor);
    out << ",\"serial\":" << s.SerialNumber;
    out << ",\"family\":\"" << family << '"';
    out << ",\"sampling_code\":" << int(s.SamplingCode);
    out << ",\"sampling_rate\":" << s.SamplingRate;
    out << ",\"sampling_text\":";
    WriteJsonString(out, header.sampling);
    out << ",\"header_temperature\":" << int(s.HeaderTemperature);
    out << ",\"data_words\":" << flights.DataWordCount;
    out << ",\"reference_pressure_hpa\":";
    WriteJsonFloat(out, series.ReferencePressure);
    out << ",\"maximum_m\":";
    WriteFieldNumber(out, maximum);
    out << ",\"minimum_m\":";
    WriteFieldNumber(out, minimum);
    out << ",\"series_length\":" << series.AltitudePoints.size();
    out << ",\"altitude_m\":";
    // The chart points are floats held in doubles; they print as the floats they are.
    WriteNumberArray<float>(out, series.AltitudePoints);
    out << ",\"labels\":";
    WriteArray(out, series.Labels, [&](const std::string& l) { WriteJsonString(out, l); });
    out << ",\"dh_dt\":";
    WriteNumberArray<float>(out, series.ChangePoints);
    out << ",\"stats\":";
    WriteStatsJson(out, analysis::ComputeStatistics(series.AltitudePoints, s.SamplingRate));
    out << "}\n";
}

} // namespace alt::cli
