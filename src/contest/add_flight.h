#pragma once
// A downloaded flight into the contest folder: the measurement file byte for byte under its contest
// name, and its sidecar with the round. The same image already in the folder is not added twice.
#include <cstdint>
#include <span>
#include <string>

#include "contest/read_time.h"
#include "files/flight_sidecar.h"
#include "platform/file_writes.h"

namespace alt::contest {

enum class AddOutcome {
    Added,        // `file` is the new flight file
    AlreadyThere, // the folder already holds these exact bytes, in `file`; nothing was written
    ReadOnly,     // the folder cannot be written (text::ContestReadOnly); nothing was written
    BadRound,     // the round is not kFirstRound..kLastRound (text::ContestRoundRange)
    CannotWrite,  // writing `path` failed (text::CannotWriteFile + `path`: the flight, its sidecar or the
                  // folder's lock); the folder is left as it was, no flight without its sidecar
    NotAFolder,   // the folder is missing (text::ContestNotAFolder)
};

struct AddedFlight {
    AddOutcome outcome = AddOutcome::CannotWrite;
    std::string file;            // the name in the folder (see AddOutcome)
    std::string path;            // the folder and `file`
    bool sidecarWritten = false; // Added: the round's sidecar is there too (always, since a flight is never
                                 // left without it); AlreadyThere: the file had none (a program stopped
                                 // between the two writes) and has this read's now
};

// Saves `image` as R{round}_Z{competitor}_S{serial}_{readAt}.alt ("-2", "-3", ... when the name is
// taken; nothing is ever replaced) with the sidecar holding the round and what `reading` holds (how the
// flight was read, its temperature). The sidecar is written first and the flight takes its name last, so
// a program stopped anywhere between leaves no flight without what the read said of it. `calls`: the
// writes' system calls (a test makes them stop the program).
AddedFlight AddFlight(const std::string& folder, int round, std::span<const uint8_t> image,
                      uint32_t competitor, uint32_t serial, const ReadTime& readAt,
                      const files::FlightSidecar& reading = {},
                      const platform::WriteCalls& calls = platform::SystemWriteCalls());

// The flight file of the folder holding exactly these bytes, if any (its name).
std::string FileHoldingImage(const std::string& folder, std::span<const uint8_t> image);

} // namespace alt::contest
