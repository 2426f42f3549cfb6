#include "contest/void_flight.h"

#include <vector>

#include "contest/contest_folder.h"
#include "files/flight_sidecar.h"
#include "files/measurement_file.h"

namespace alt::contest {

VoidOutcome SetFlightVoid(const std::string& flightPath, bool voided, const std::string& reason) {
    if (!FolderIsWritable(FolderOf(flightPath))) return VoidOutcome::ReadOnly;
    std::vector<uint8_t> image;
    if (!files::ReadFileBytes(flightPath, files::kMaxMeasurementFileBytes, image))
        return VoidOutcome::CannotRead;
    files::FlightSidecar sidecar = files::ReadSidecarFor(flightPath, image).value_or(files::FlightSidecar{});
    sidecar.voided = voided;
    sidecar.voidReason = voided ? reason : std::string();
    return files::WriteSidecarFor(flightPath, image, sidecar) ? VoidOutcome::Done : VoidOutcome::CannotWrite;
}

} // namespace alt::contest
