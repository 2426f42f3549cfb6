#pragma once
// Standard output and error pass the program's bytes unchanged: on Windows they would otherwise turn
// every line end into CR LF (and a CSV's CR LF into CR CR LF), so that output differed from Linux's.
// A Windows console shows them as UTF-8 while the program runs.
namespace alt::platform {

void UseBinaryStandardStreams();

enum class StandardStream { Input, Error };

// Whether the stream is a terminal (a console on Windows), not a file or a pipe.
bool IsTerminal(StandardStream stream);

} // namespace alt::platform
