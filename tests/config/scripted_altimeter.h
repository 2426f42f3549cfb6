/*
 * Acts as a driver with one adapter whose calls all report success. Write stores the frame, takes
 * the command letter from its second byte and makes the matching answer pending; the next Read
 * hands it out. Answers must therefore be set before the exchange, and a Read without a fresh
 * Write gets zero bytes.
 */
#pragma once
// A one-adapter FtdiApi that answers each frame by its command letter from a script and records every
// frame written, for checking byte layouts exactly.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "core/ftdi_api.h"

namespace alt::test {

class ScriptedAltimeter : public link::FtdiApi {
  public:
    using Frame = std::array<uint8_t, 8>;

    ScriptedAltimeter() {
        answers['T'] = {0x00, 0xA5};
        for (char letter : {'5', 'C', 'E', '7'})
            answers[letter] = {0x00, 0xA5};
        answers['2'] = {0xAA, 0xAA};
    }

    std::map<char, std::vector<uint8_t>> answers; // by command letter
    std::vector<Frame> frames;                    // every frame written, hello frames included

    // The frames written after the hello frames, in order.
    std::vector<Frame> CommandFrames() const {
        std::vector<Frame> result;
        for (const Frame& f : frames)
            if (f[1] != 'T') result.push_back(f);
        return result;
    }

    link::FT_STATUS ListDevices(char** buffers, uint32_t* count, uint32_t) override {
        *count = 1;
        if (buffers[0]) std::strcpy(buffers[0], "FT201X USB UART");
        return link::FT_OK;
    }
    link::FT_STATUS Open(int, link::FT_HANDLE* handle) override {
        *handle = this;
        return link::FT_OK;
    }
    link::FT_STATUS SetTimeouts(link::FT_HANDLE, uint32_t, uint32_t) override { return link::FT_OK; }
    link::FT_STATUS Purge(link::FT_HANDLE, uint32_t) override { return link::FT_OK; }
    link::FT_STATUS Write(link::FT_HANDLE, const void* buffer, uint32_t length, uint32_t* written) override {
        Frame frame{};
        // A short write is padded with zeros and a long one cut to eight bytes, yet the full
        // length is reported as written.
        std::memcpy(frame.data(), buffer, std::min<uint32_t>(length, 8));
        frames.push_back(frame);
        const auto it = answers.find(static_cast<char>(frame[1]));
        // A letter without a script entry leaves nothing pending, so the next Read succeeds with
        // zero bytes.
        pending_ = it == answers.end() ? std::vector<uint8_t>{} : it->second;
        *written = length;
        return link::FT_OK;
    }
    link::FT_STATUS Read(link::FT_HANDLE, void* buffer, uint32_t length, uint32_t* read) override {
        // A Read shorter than the answer loses the rest, because the pending bytes are cleared
        // whole.
        const uint32_t n = std::min<uint32_t>(length, static_cast<uint32_t>(pending_.size()));
        if (n > 0) std::memcpy(buffer, pending_.data(), n);
        pending_.clear();
        *read = n;
        return link::FT_OK;
    }
    link::FT_STATUS Close(link::FT_HANDLE) override { return link::FT_OK; }

  private:
    std::vector<uint8_t> pending_;
};

} // namespace alt::test
