#pragma once
// The seven calls of the FTDI D2XX library that the altimeter link uses, as one interface with their
// contract. Backends: the kernel's tty driver, libftdi1, and the virtual altimeter. The port lives
// here, below both the link and the virtual altimeter, so that each depends on core alone.
#include <cstdint>
#include <string>
#include <vector>

namespace alt::link {

using FT_STATUS = uint32_t;
using FT_HANDLE = void*;
inline constexpr FT_STATUS FT_OK = 0;
inline constexpr FT_STATUS FT_INVALID_HANDLE = 1;
inline constexpr FT_STATUS FT_DEVICE_NOT_FOUND = 2;
inline constexpr FT_STATUS FT_DEVICE_NOT_OPENED = 3;
inline constexpr FT_STATUS FT_IO_ERROR = 4;
inline constexpr FT_STATUS FT_OTHER_ERROR = 18;

inline constexpr uint32_t FT_LIST_ALL = 0x20000000;
inline constexpr uint32_t FT_OPEN_BY_DESCRIPTION = 2;
inline constexpr uint32_t FT_PURGE_RX = 1;
inline constexpr uint32_t FT_PURGE_TX = 2;

// Room for one description in the buffers handed to ListDevices, the terminating NUL included.
inline constexpr uint32_t kDescriptionBufferSize = 64;

class FtdiApi {
  public:
    virtual ~FtdiApi() = default;

    // FT_ListDevices(pointer array, &count, FT_LIST_ALL | FT_OPEN_BY_DESCRIPTION): `buffers` names
    // the description buffers (each kDescriptionBufferSize bytes, ended by a null entry); at most that many
    // descriptions are written, each NUL-terminated and cut to fit. `count` gets the number of devices.
    virtual FT_STATUS ListDevices(char** buffers, uint32_t* count, uint32_t flags) = 0;
    virtual FT_STATUS Open(int index, FT_HANDLE* handle) = 0;
    virtual FT_STATUS SetTimeouts(FT_HANDLE handle, uint32_t readMs, uint32_t writeMs) = 0;
    virtual FT_STATUS Purge(FT_HANDLE handle, uint32_t mask) = 0;
    virtual FT_STATUS Write(FT_HANDLE handle, const void* buffer, uint32_t length, uint32_t* written) = 0;
    // Returns when `length` bytes arrived or the read time-out expired.
    virtual FT_STATUS Read(FT_HANDLE handle, void* buffer, uint32_t length, uint32_t* read) = 0;
    virtual FT_STATUS Close(FT_HANDLE handle) = 0;

    // Why the last Open failed, in words, when the backend knows (e.g. missing access rights).
    virtual bool LastOpenDeniedAccess() const { return false; }
};

} // namespace alt::link
