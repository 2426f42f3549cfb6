#pragma once
// The program's log file: opened (emptied) once, written line by line as the program runs.
#include <memory>
#include <ostream>
#include <string>

namespace alt::platform {

// Nothing when it cannot be created. The name is UTF-8 on every system. The caller has made sure the
// name is a regular file or a new one: a device or FIFO is never opened here.
std::unique_ptr<std::ostream> OpenLogFile(const std::string& path);

} // namespace alt::platform
