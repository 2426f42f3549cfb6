#include "app/flight_report.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "core/state.h"

namespace alt::cli {

namespace {

const char* FamilyName(uint32_t serial) {
    switch (SensorFamilyOf(serial)) {
    case SensorFamily::BMP180:
        return "BMP180";
    case SensorFamily::BMP280:
        return "BMP280";
    case SensorFamily::BMP388:
        return "BMP388";
    }
    return "";
}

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

void WriteJsonFloat(std::ostream& out, double value) {
    if (!std::isfinite(value)) {
        out << "null";
        return;
    }
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    out.write(buffer, result.ptr - buffer);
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

void PrintFlightReport(const ProgramState& s, bool json, std::ostream& out) {
    const MainWindowFields& f = s.Fields;
    const ChartSeries& altitude = s.Chart.Series(1);
    const ChartSeries& change = s.Chart.Series(2);
    if (!json) {
        out << "Competitor number:   " << f.E_NrZawodnika.text << "\n"
            << "Serial number:       " << f.E_NrSeryjny.text << "\n"
            << "Sensor family:       " << FamilyName(s.SerialNumber) << "\n"
            << "Sampling code:       " << int(s.SamplingCode) << "\n"
            << "Sampling rate:       " << s.SamplingRate << " per 10 s\n"
            << "Sampling text:       " << f.E_probkGl.text << "\n"
            << "Header temperature:  " << int(s.HeaderTemperature) << " C\n"
            << "Data words:          " << s.DataWordCount << "\n"
            << "Reference pressure:  ";
        WriteJsonFloat(out, s.ReferencePressure);
        out << " hPa\n"
            << "Maximum:             " << f.E_MaxGl.text << " m\n"
            << "Minimum:             " << f.EMinimum.text << " m\n"
            << "Points:              " << altitude.Count() << "\n";
        return;
    }
    out << "{\"competitor\":" << (f.E_NrZawodnika.text.empty() ? "null" : f.E_NrZawodnika.text);
    out << ",\"serial\":" << s.SerialNumber;
    out << ",\"family\":\"" << FamilyName(s.SerialNumber) << '"';
    out << ",\"sampling_code\":" << int(s.SamplingCode);
    out << ",\"sampling_rate\":" << s.SamplingRate;
    out << ",\"sampling_text\":";
    WriteJsonString(out, f.E_probkGl.text);
    out << ",\"header_temperature\":" << int(s.HeaderTemperature);
    out << ",\"data_words\":" << s.DataWordCount;
    out << ",\"reference_pressure_hpa\":";
    WriteJsonFloat(out, s.ReferencePressure);
    out << ",\"maximum_m\":";
    WriteFieldNumber(out, f.E_MaxGl.text);
    out << ",\"minimum_m\":";
    WriteFieldNumber(out, f.EMinimum.text);
    out << ",\"series_length\":" << altitude.Count();
    out << ",\"altitude_m\":";
    WriteArray(out, altitude.values, [&](double v) { WriteJsonFloat(out, v); });
    out << ",\"labels\":";
    WriteArray(out, altitude.labels, [&](const std::string& l) { WriteJsonString(out, l); });
    out << ",\"dh_dt\":";
    WriteArray(out, change.values, [&](double v) { WriteJsonFloat(out, v); });
    out << "}\n";
}

} // namespace alt::cli
