#include "files/measurement_file.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <algorithm>

#include "core/flight_series.h"
#include "core/header_decode.h"
#include "core/prompts.h"
#include "core/state.h"
#include "core/texts.h"

namespace alt::files {

namespace {

// Puts the bytes read at the start of the receive buffer; the rest is cleared so that a short file
// never shows bytes of the flight before it.
int32_t FillReceiveBuffer(ProgramState& state, const std::vector<uint8_t>& bytes) {
    const std::size_t count = std::min<std::size_t>(bytes.size(), kMaxMeasurementFileBytes);
    std::copy_n(bytes.begin(), count, state.ReceiveBuffer.begin());
    std::fill(state.ReceiveBuffer.begin() + static_cast<std::ptrdiff_t>(count), state.ReceiveBuffer.end(), 0);
    return static_cast<int32_t>(count);
}

void ShowNoMeasurement(ProgramState& state, Prompts& prompts) {
    prompts.Message(text::NoMeasurement.Pick(state.LanguageIndex),
                    text::CaptionProblem.Pick(state.LanguageIndex), Buttons::Ok);
}

} // namespace

std::string FileNameOnly(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool ReadFileBytes(const std::string& path, int limit, std::vector<uint8_t>& bytes) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray data = file.read(limit);
    if (data.isEmpty() && file.error() != QFileDevice::NoError) return false;
    bytes.assign(data.begin(), data.end());
    return true;
}

bool WriteFileAtomically(const std::string& path, const uint8_t* data, std::size_t size) {
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
        static_cast<qint64>(size)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

LoadOutcome LoadMeasurementImage(ProgramState& s, const std::vector<uint8_t>& bytes,
                                 const std::string& displayName, Prompts& prompts) {
    MainWindowFields& f = s.Fields;
    f.GroupB_AltCaption = displayName;
    f.E_MaxGl.yellow = false;

    const int32_t length = FillReceiveBuffer(s, bytes);

    ChartModel& chart = s.Chart;
    chart.UndoZoom();
    chart.Series(1).Clear();
    chart.Series(2).Clear();
    chart.Series(4).Clear();
    chart.Series(5).Clear();
    chart.left.automatic = false;
    chart.left.automaticMaximum = false;
    chart.left.automaticMinimum = true;
    chart.left.increment = 0;

    const HeaderTexts texts = DecodeFlightHeader(s, HeaderRules::File());
    f.E_NrZawodnika.text = texts.competitor;
    f.E_NrSeryjny.text = texts.serial;
    f.E_TempGl.text = texts.temperature;
    f.E_TempGl.readOnly = false;
    f.E_probkGl.text = texts.sampling;

    s.DataWordCount = DataWordCountOf(length, s.SerialNumber);
    if (s.DataWordCount < 16) {
        s.DataWordCount = 0;
        chart.Invalidate();
        ShowNoMeasurement(s, prompts);
        return LoadOutcome::TooShort;
    }
    s.CurrentImageLength = length;
    s.MainFlight.Capture(s);
    BuildFlightSeries(s, s.DataWordCount);
    return LoadOutcome::Loaded;
}

LoadOutcome LoadCompareImage(ProgramState& s, const std::vector<uint8_t>& bytes,
                             const std::string& displayName, Prompts& prompts) {
    MainWindowFields& f = s.Fields;
    f.GroupB_PorCaption = displayName;

    const int32_t length = FillReceiveBuffer(s, bytes);
    const HeaderTexts texts = DecodeFlightHeader(s, HeaderRules::File());
    f.E_Zaw_Por.text = texts.competitor;
    f.E_NrS_Por.text = texts.serial;
    f.E_TempPor.text = texts.temperature;
    f.E_TempPor.readOnly = false;
    f.E_probkPor.text = texts.sampling;

    s.CompareByteCount = length - HeaderSizeOf(s.SerialNumber);
    if (s.CompareByteCount < 32) {
        s.CompareByteCount = 0;
        ShowNoMeasurement(s, prompts);
        return LoadOutcome::TooShort;
    }
    s.CompareFlight.Capture(s);
    BuildCompareSeries(s, s.CompareByteCount);
    return LoadOutcome::Loaded;
}

std::vector<uint8_t> ImageToSave(ProgramState& s) {
    // The current flight back into the buffer: a comparison load decodes its file in the same buffer.
    s.MainFlight.Restore(s, &s.Fields.E_TempGl.text);
    // The flight's own image length: a downloaded flight's received bytes, a loaded one's file length.
    const int32_t length = s.CurrentImageLength > 0 ? s.CurrentImageLength : s.ReceivedBytes;
    const auto size = static_cast<std::size_t>(std::clamp<int32_t>(length, 0, kReceiveBufferSize));
    return {s.ReceiveBuffer.begin(), s.ReceiveBuffer.begin() + static_cast<std::ptrdiff_t>(size)};
}

} // namespace alt::files
