#pragma once
// The temporary files of replacing writes that are being written right now, so that a program stopped
// by Ctrl+C or SIGTERM can remove them on its way out instead of leaving NAME.XXXXXX beside its outputs.
// Registering and removing are safe from several threads and from a signal handler.
#include <cstddef>

namespace alt::platform {

// Keeps `path` (copied) until Forget; -1 when every place is taken (the file is then only not removed
// on a stop).
int RememberTemporary(const char* path);
void ForgetTemporary(int slot);

// True once a stop by a signal has begun: a writer removes its temporary file and gives up.
bool StopRequested();

// Removes every remembered file; only calls that a signal handler may make.
void RemoveRememberedTemporaries();

// Until the process ends, SIGINT and SIGTERM first remove the remembered files, then end the process as
// the signal would have (a handler installed later, as during a download, takes its place meanwhile).
void RemoveTemporariesOnStop();

} // namespace alt::platform
