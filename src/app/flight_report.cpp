#include "app/flight_report.h"
#include "app/flight_stats_report.h"
#include "app/robust_apex_report.h"

#include <charconv>
#include <cmath>
#include <ostream>

#include "core/format.h"
#include "core/json.h"

namespace alt::cli {

namespace {

// A field's number as JSON: the value its text shows when that reads as a finite number, else null. A
// double prints one decimal as the field shows it ("12.0" stays 12.0).
Json FieldNumber(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size() && std::isfinite(value)) return value;
    return nullptr;
}

// The competitor number as the header gave it; null when it gave none.
Json WholeOrNull(const std::string& text) {
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return nullptr;
    return value;
}

// The shortest text that reads back as the same float; "null" when it is not finite.
std::string ShortestText(float value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

Json FlightReportJson(const FlightState& flights, const HeaderTexts& header) {
    const FlightRecord& s = flights.Work;
    const SeriesResult& series = flights.Main;
    Json report = Json::object();
    report["competitor"] = WholeOrNull(header.competitor);
    report["serial"] = s.SerialNumber;
    report["family"] = SensorFamilyName(s.Family());
    report["sampling_code"] = int(s.SamplingCode);
    report["sampling_rate"] = s.SamplingRate;
    report["sampling_text"] = header.sampling;
    report["header_temperature"] = int(s.HeaderTemperature);
    report["data_words"] = flights.DataWordCount;
    report["reference_pressure_hpa"] = JsonNumber(series.ReferencePressure);
    // Without a sample the fields hold their starting values, which are no data: null.
    const bool samples = series.SeriesLength > 0;
    report["maximum_m"] = samples ? FieldNumber(FormatOneDecimal(series.Maximum)) : Json(nullptr);
    report["minimum_m"] = samples ? FieldNumber(FormatOneDecimal(series.Minimum)) : Json(nullptr);
    report["series_length"] = series.AltitudePoints.size();
    // The chart points are floats held in doubles; they print as the floats they are.
    report["altitude_m"] = JsonFloats(series.AltitudePoints);
    report["labels"] = series.Labels;
    report["dh_dt"] = JsonFloats(series.ChangePoints);
    report["stats"] = StatsJson(analysis::ComputeStatistics(series.AltitudePoints, s.SamplingRate));
    return report;
}

} // namespace

void PrintFlightReport(const FlightState& flights, const HeaderTexts& header, bool json, std::ostream& out,
                       bool robustApex) {
    if (json) {
        Json report = FlightReportJson(flights, header);
        if (robustApex)
            report["robust_apex"] = RobustApexJson(
                analysis::ComputeRobustApexOfSeries(flights.Main.Altitudes, flights.Work.SamplingRate));
        out << DumpJson(report) << "\n";
        return;
    }
    const FlightRecord& s = flights.Work;
    const SeriesResult& series = flights.Main;
    out << "Competitor number:   " << header.competitor << "\n"
        << "Serial number:       " << header.serial << "\n"
        << "Sensor family:       " << SensorFamilyName(s.Family()) << "\n"
        << "Sampling code:       " << int(s.SamplingCode) << "\n"
        << "Sampling rate:       " << s.SamplingRate << " per 10 s\n"
        << "Sampling text:       " << header.sampling << "\n"
        << "Header temperature:  " << int(s.HeaderTemperature) << " C\n"
        << "Data words:          " << flights.DataWordCount << "\n"
        << "Reference pressure:  " << ShortestText(series.ReferencePressure) << " hPa\n"
        << "Maximum:             "
        << (series.SeriesLength > 0 ? FormatOneDecimal(series.Maximum) + " m" : "-") << "\n"
        << "Minimum:             "
        << (series.SeriesLength > 0 ? FormatOneDecimal(series.Minimum) + " m" : "-") << "\n"
        << "Points:              " << series.AltitudePoints.size() << "\n";
}

} // namespace alt::cli
