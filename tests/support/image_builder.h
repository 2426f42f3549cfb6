#pragma once
// Builds flight images by hand: a header with the identity and calibration words of one family,
// then raw (temperature, pressure) samples, then the 0xFF 0xFF end mark of the stream.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace alt::testing {

class ImageBuilder {
  public:
    ImageBuilder(uint16_t serial, uint8_t samplingCode, uint16_t competitor = 7)
        : bytes_(serial < 2000 ? 32 : 34, 0) {
        Put16(1, competitor);
        Put16(3, serial);
        bytes_[7] = samplingCode;
        Put16(8, 10000);
    }
    ImageBuilder& Put16(std::size_t offset, uint16_t value) {
        bytes_[offset] = static_cast<uint8_t>(value & 0xFF);
        bytes_[offset + 1] = static_cast<uint8_t>(value >> 8);
        return *this;
    }
    ImageBuilder& Put8(std::size_t offset, uint8_t value) {
        bytes_[offset] = value;
        return *this;
    }
    // Calibration words from offset 10, in image order.
    ImageBuilder& Words(std::initializer_list<int> words) {
        std::size_t o = 10;
        for (int w : words) {
            Put16(o, static_cast<uint16_t>(w));
            o += 2;
        }
        return *this;
    }
    ImageBuilder& Sample(uint16_t temperature, uint16_t pressure) {
        for (uint16_t w : {temperature, pressure}) {
            bytes_.push_back(static_cast<uint8_t>(w & 0xFF));
            bytes_.push_back(static_cast<uint8_t>(w >> 8));
        }
        return *this;
    }
    ImageBuilder& Samples(int count, uint16_t temperature, uint16_t pressure) {
        for (int i = 0; i < count; ++i)
            Sample(temperature, pressure);
        return *this;
    }
    // The end of the stream as the altimeter sends it. Newer devices add eight bytes of trailer.
    std::vector<uint8_t> Build(bool newTrailer = false) const {
        std::vector<uint8_t> out = bytes_;
        if (newTrailer) out.insert(out.end(), 6, 0);
        out.push_back(0xFF);
        out.push_back(0xFF);
        return out;
    }

  private:
    std::vector<uint8_t> bytes_;
};

// The BMP180 datasheet calibration example.
inline ImageBuilder Bmp180Datasheet(uint16_t serial = 1500, uint8_t code = 2) {
    ImageBuilder b(serial, code);
    b.Words({408, -72, -14383, 32741, 32757, 23153, 6190, 4, -32768, -8711, 2868});
    return b;
}

// The BMP280 datasheet calibration example.
inline ImageBuilder Bmp280Datasheet(uint16_t serial = 2500, uint8_t code = 2) {
    ImageBuilder b(serial, code);
    b.Words({27504, 26435, -1000, 36477, -10685, 3024, 2855, 140, -7, 15500, -14600, 6000});
    return b;
}

} // namespace alt::testing
