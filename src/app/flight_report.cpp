#include "app/flight_report.h"
#include "app/flight_stats_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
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
    WriteArray(out, series.AltitudePoints, [&](double v) { WriteJsonFloat(out, static_cast<float>(v)); });
    out << ",\"labels\":";
    WriteArray(out, series.Labels, [&](const std::string& l) { WriteJsonString(out, l); });
    out << ",\"dh_dt\":";
    WriteArray(out, series.ChangePoints, [&](double v) { WriteJsonFloat(out, static_cast<float>(v)); });
    out << ",\"stats\":";
    WriteStatsJson(out, analysis::ComputeStatistics(series.AltitudePoints, s.SamplingRate));
    out << "}\n";
}

} // namespace alt::cli
