#pragma once
// Standard output and error pass the program's bytes unchanged: on Windows they would otherwise turn
// every line end into CR LF (and a CSV's CR LF into CR CR LF), so that output differed from Linux's.
namespace alt::platform {

void UseBinaryStandardStreams();

} // namespace alt::platform
