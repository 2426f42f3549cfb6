#pragma once
// A record of the conversation with the altimeter: every frame written and every answer read, in hex,
// with the time since the log was opened. Attached to a bug report it shows what the altimeter said.
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "core/log.h"

namespace alt::link {

class ProtocolLog {
  public:
    // Logs to a stream the caller keeps alive.
    explicit ProtocolLog(std::ostream& out);
    // Logs into the program's log, in this log's own form: the link's most detailed lines.
    explicit ProtocolLog(log::Logger& logger);
    // Opens (truncates) a log file; nothing when it cannot be created. The caller has made sure the
    // name is a regular file or a new one: a device or FIFO is never opened here.
    [[nodiscard]] static std::unique_ptr<ProtocolLog> OpenFile(const std::string& path);

    // Called once, on the first line that could not be written (a full disc): the log is incomplete.
    void OnWriteFailure(std::function<void()> handler) { onFailure_ = std::move(handler); }

    void Written(const uint8_t* bytes, uint32_t length, uint32_t status);
    void Read(const uint8_t* bytes, uint32_t length, uint32_t asked, uint32_t status);
    void Note(const std::string& line);

  private:
    ProtocolLog(std::unique_ptr<std::ofstream> file);
    void Line(const char* direction, const uint8_t* bytes, uint32_t length, const std::string& tail);
    void Put(const std::string& line);

    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_ = nullptr; // or
    log::Logger* logger_ = nullptr;
    std::chrono::steady_clock::time_point start_;
    std::function<void()> onFailure_;
    bool failed_ = false;
};

// "65 54 00 00 00 00 00 00"
std::string HexBytes(const uint8_t* bytes, uint32_t length);

} // namespace alt::link
