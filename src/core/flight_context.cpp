#include "core/flight_context.h"

#include <cmath>
#include <limits>

#include "core/state.h"

namespace alt {

void TKontekstLotu::Capture(const ProgramState& state) {
    Image = state.ReceiveBuffer;
    SerialNumber = state.SerialNumber;
    CalibrationWord = state.CalibrationWord;
    SamplingRate = state.SamplingRate;
    Bmp180 = state.Bmp180;
    Bmp280 = state.Bmp280;
    Bmp388 = state.Bmp388;
    Bmp388Coeffs = state.Bmp388Coeffs;
    Valid = true;
}

void TKontekstLotu::Restore(ProgramState& state, const std::string* temperatureField) const {
    if (!Valid) return;
    state.ReceiveBuffer = Image;
    state.ReceiveBuffer.resize(kReceiveBufferSize, 0);
    state.SerialNumber = SerialNumber;
    state.CalibrationWord = CalibrationWord;
    state.SamplingRate = SamplingRate;
    state.Bmp180 = Bmp180;
    state.Bmp280 = Bmp280;
    state.Bmp388 = Bmp388;
    state.Bmp388Coeffs = Bmp388Coeffs;
    if (temperatureField != nullptr) {
        int64_t value = 0;
        if (ParseInteger(*temperatureField, value)) {
            state.FlightTemperature = static_cast<float>(value);
        } else {
            state.FlightTemperature = std::trunc(state.FlightTemperature);
        }
    }
}

void TKontekstLotu::Discard() {
    Valid = false;
    Image.clear();
    Image.shrink_to_fit();
}

bool ParseInteger(const std::string& text, int64_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size()) return false;
    int64_t v = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
    value = v;
    return true;
}

} // namespace alt
