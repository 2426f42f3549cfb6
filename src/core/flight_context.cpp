/*
 * Keeps a snapshot of one flight so that the shared record can be used for another and refilled
 * later. Capture must come first, since Restore leaves the record alone while Valid is false, as
 * it is again after Discard.
 */
#include "core/flight_context.h"

#include <cmath>
#include <limits>

#include "core/flight_record.h"

namespace alt {

void TKontekstLotu::Capture(const FlightRecord& record) {
    Image = record.Image;
    SerialNumber = record.SerialNumber;
    CalibrationWord = record.CalibrationWord;
    SamplingRate = record.SamplingRate;
    Bmp180 = record.Bmp180;
    Bmp280 = record.Bmp280;
    Bmp388 = record.Bmp388;
    Bmp388Coeffs = record.Bmp388Coeffs;
    Valid = true;
}

// The competitor number, sampling code and header temperature are not part of the snapshot and
// stay as the record has them.
void TKontekstLotu::Restore(FlightRecord& record, const std::string* temperatureField) const {
    if (!Valid) return;
    record.Image = Image;
    record.SerialNumber = SerialNumber;
    record.CalibrationWord = CalibrationWord;
    record.SamplingRate = SamplingRate;
    record.Bmp180 = Bmp180;
    record.Bmp280 = Bmp280;
    record.Bmp388 = Bmp388;
    record.Bmp388Coeffs = Bmp388Coeffs;
    if (temperatureField != nullptr) {
        int64_t value = 0;
        if (ParseInteger(*temperatureField, value)) {
            record.FlightTemperature = static_cast<float>(value);
        } else {
            record.FlightTemperature = std::trunc(record.FlightTemperature);
        }
    }
}

void TKontekstLotu::Discard() {
    Valid = false;
    Image.clear();
    // clear alone would keep the buffer's capacity.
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
        // Checked at each digit so a long text cannot overflow v; one past the maximum is let
        // through because -2147483648 needs it.
        if (v > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min()) return false;
    value = v;
    return true;
}

} // namespace alt
