#include "commands/flight_commands.h"

#include <algorithm>

#include "core/format.h"
#include "files/measurement_file.h"

namespace alt::commands {

namespace {

constexpr int32_t kMinimumWords = 16;
constexpr int32_t kMinimumCompareBytes = 32;
constexpr int32_t kMinimumFilterUnits = 32;
constexpr int64_t kRefusedTemperature = 65535;

// A file's header, with the rate of its read when the sidecar's model gives exactly that rate for the code.
std::optional<ReadAs> DecodeFileHeader(FlightRecord& record, uint8_t modelCode,
                                       const std::optional<ReadAs>& readAs) {
    DecodeFlightHeader(record, HeaderRules::File(), modelCode);
    if (!readAs || SamplingRateForCode(record.SamplingCode, readAs->modelCode) != readAs->samplingRate)
        return std::nullopt;
    record.SamplingRate = readAs->samplingRate;
    return readAs;
}

} // namespace

LoadOutcome LoadCurrentFlight(FlightState& s, std::span<const uint8_t> bytes, uint8_t modelCode,
                              const std::optional<ReadAs>& readAs) {
    const int32_t length = files::PlaceFileImage(bytes, s.Work.Image);
    const std::optional<ReadAs> taken = DecodeFileHeader(s.Work, modelCode, readAs);
    s.DataWordCount = DataWordCountOf(length, s.Work.SerialNumber);
    if (s.DataWordCount < kMinimumWords) {
        s.DataWordCount = 0;
        return LoadOutcome::TooShort;
    }
    s.CurrentImageLength = length;
    s.MainReadAs = taken;
    s.MainFlight.Capture(s.Work);
    s.ComputeMain();
    return LoadOutcome::Loaded;
}

LoadOutcome LoadCompareFlight(FlightState& s, std::span<const uint8_t> bytes, uint8_t modelCode,
                              const std::optional<ReadAs>& readAs) {
    const int32_t length = files::PlaceFileImage(bytes, s.Work.Image);
    (void)DecodeFileHeader(s.Work, modelCode, readAs);
    s.CompareByteCount = length - HeaderSizeOf(s.Work.SerialNumber);
    if (s.CompareByteCount < kMinimumCompareBytes) {
        s.CompareByteCount = 0;
        return LoadOutcome::TooShort;
    }
    s.CompareFlight.Capture(s.Work);
    s.ComputeCompare();
    return LoadOutcome::Loaded;
}

TakeOutcome TakeDownloadedFlight(FlightState& s, link::DownloadResult&& download, uint8_t modelCode) {
    if (download.calibrationWord) s.Work.CalibrationWord = *download.calibrationWord;
    if (download.streamed) s.ReceivedBytes = download.received;
    if (!download.Received()) return TakeOutcome::NotReceived;

    s.Work.Image = std::move(download.image);
    s.Work.Image.resize(kReceiveBufferSize, 0);
    // The header size follows the serial number the identity answer gave.
    s.DataWordCount = DataWordCountOf(download.received, download.identitySerial);
    DecodeFlightHeader(s.Work, HeaderRules::Download(), modelCode);
    if (s.DataWordCount < kMinimumWords) {
        s.DataWordCount = 0;
        return TakeOutcome::NoMeasurement;
    }
    // The flight now in the image is the downloaded one: a save writes its received bytes, not the
    // length of a file loaded earlier.
    s.CurrentImageLength = 0;
    s.MainReadAs = ReadAs{modelCode, s.Work.SamplingRate};
    s.MainFlight.Capture(s.Work);
    s.ComputeMain();
    return TakeOutcome::Flight;
}

HeaderTexts DescribeLoadedHeader(const FlightRecord& record, const std::optional<ReadAs>& readAs,
                                 uint8_t modelCode, Language languageIndex) {
    if (readAs) return DescribeHeader(record, HeaderRules::Download(), readAs->modelCode, languageIndex);
    return DescribeHeader(record, HeaderRules::File(), modelCode, languageIndex);
}

bool AcceptTemperatureKey(char key, const std::string& fieldText) {
    if (key >= '0' && key <= '9') return fieldText.size() < 3;
    return key == '-' || key == kKeyBackspace || key == kKeyEnter;
}

std::optional<int64_t> TypedTemperature(const std::string& field) {
    int64_t value = 0;
    // Anything but a whole number counts as 65535, which is refused; so is a temperature no flight
    // meets (a slip of the finger would otherwise move every altitude).
    if (!ParseInteger(field, value) || value == kRefusedTemperature) return std::nullopt;
    if (value < kLowestTemperature || value > kHighestTemperature) return std::nullopt;
    return value;
}

void RecomputeFlight(FlightState& s, WhichFlight flight, const std::string& temperatureField) {
    if (flight == WhichFlight::Current) {
        s.MainFlight.Restore(s.Work, &temperatureField);
        s.ComputeMain();
    } else {
        s.CompareFlight.Restore(s.Work, &temperatureField);
        s.ComputeCompare();
    }
}

std::optional<filter::FilteredFlight> FilterFlight(FlightState& s, WhichFlight flight,
                                                   const std::string& temperatureField) {
    if (flight == WhichFlight::Current) {
        if (s.DataWordCount < kMinimumFilterUnits) return std::nullopt;
        s.MainFlight.Restore(s.Work, &temperatureField);
        s.MainFiltered = true;
        return filter::FilterFlightSeries(s.Main.Altitudes, s.Work.SamplingRate);
    }
    if (s.CompareByteCount < kMinimumFilterUnits) return std::nullopt;
    s.CompareFlight.Restore(s.Work, &temperatureField);
    s.CompareFiltered = true;
    return filter::FilterFlightSeries(s.Compare.Altitudes, s.Work.SamplingRate);
}

bool HasFlightToSave(const FlightState& s) {
    return s.MainFlight.Valid && (s.ReceivedBytes > 0 || s.CurrentImageLength > 0);
}

std::vector<uint8_t> ImageToSave(FlightState& s, const std::string& temperatureField) {
    // The current flight back into the image: a comparison load decodes its file in the same record.
    s.MainFlight.Restore(s.Work, &temperatureField);
    // The flight's own image length: a downloaded flight's received bytes, a loaded one's file length.
    const int32_t length = s.CurrentImageLength > 0 ? s.CurrentImageLength : s.ReceivedBytes;
    const auto size = static_cast<std::size_t>(std::clamp<int32_t>(length, 0, kReceiveBufferSize));
    std::vector<uint8_t> image(size, 0);
    std::copy_n(s.Work.Image.begin(), std::min(size, s.Work.Image.size()), image.begin());
    return image;
}

bool HasSeriesToExport(const FlightState& s) {
    return s.Main.SeriesLength > 0 && s.DataWordCount != 0;
}

std::string CsvText(const FlightState& s, char decimalMark) {
    std::string out;
    // SeriesLength - 1 lines, never more than the computed part of the array holds.
    const int32_t lines =
        std::min<int32_t>(s.Main.SeriesLength - 1, static_cast<int32_t>(s.Main.Altitudes.size()));
    // A line is mostly "123.4\r\n": room for that at once, the string grows for longer ones.
    out.reserve(static_cast<std::size_t>(std::max<int32_t>(lines, 0)) * 8);
    for (int32_t i = 0; i < lines; ++i) {
        AppendCsvValue(out, s.Main.Altitudes[static_cast<std::size_t>(i)] * 0.01, decimalMark);
        out += "\r\n";
    }
    return out;
}

void ForgetCurrentFlight(FlightState& s) {
    s.MainFiltered = false;
    s.DataWordCount = 0;
    s.ReceivedBytes = 0;
    // Without these a removed flight could still be saved or exported from what the arrays hold.
    s.CurrentImageLength = 0;
    s.MainReadAs.reset();
    s.Main.SeriesLength = 0;
    s.MainFlight.Discard();
}

void ForgetCompareFlight(FlightState& s) {
    s.CompareFiltered = false;
    s.CompareByteCount = 0;
    s.CompareFlight.Discard();
}

} // namespace alt::commands
