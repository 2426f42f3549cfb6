#pragma once
// What can make the robust apex less sure than its band says: each doubt with its code (written to JSON
// and listed in the help) and its text in both languages, in one table beside the enum.
#include <array>
#include <optional>
#include <string_view>

#include "core/texts.h"

namespace alt::analysis {

enum class ApexDoubt {
    SpikeNearApex,      // readings at the top stand far above the climb and descent around them
    DipNearApex,        // readings at the top fall below them (an ejection pulse): bridged, or hiding the top
    WildReadings,       // a stretch too wild to trust at the top; the apex is bridged over it
    SlowClimb,          // the top is so flat that its height stands in the noise for seconds
    FewSamples,         // too few samples at the top (a slow rate or a short record)
    RecordEndsNearApex, // the record stops before the descent shows
    UnsteadyGround,     // the readings on the ground before the launch wander
};

struct ApexDoubtEntry {
    ApexDoubt doubt;
    const char* code;
    TextPair text;
};

inline constexpr std::array<ApexDoubtEntry, 7> kApexDoubts = {{
    {ApexDoubt::SpikeNearApex, "spike_near_apex", {TextId::ApexDoubtsReadingsAtTheApex}},
    {ApexDoubt::DipNearApex, "dip_near_apex", {TextId::ApexDoubtsADipAtThe}},
    {ApexDoubt::WildReadings, "wild_readings", {TextId::ApexDoubtsAStretchOfReadings}},
    {ApexDoubt::SlowClimb, "slow_climb", {TextId::ApexDoubtsClimbTooSlowFor}},
    {ApexDoubt::FewSamples, "few_samples", {TextId::ApexDoubtsTooFewSamplesNear}},
    {ApexDoubt::RecordEndsNearApex, "record_ends_near_apex", {TextId::ApexDoubtsTheRecordEndsNear}},
    {ApexDoubt::UnsteadyGround, "unsteady_ground", {TextId::ApexDoubtsTheGroundReferenceIs}},
}};

const ApexDoubtEntry& ApexDoubtInfo(ApexDoubt doubt);
inline const char* ApexDoubtCode(ApexDoubt doubt) {
    return ApexDoubtInfo(doubt).code;
}
inline const TextPair& ApexDoubtText(ApexDoubt doubt) {
    return ApexDoubtInfo(doubt).text;
}
std::optional<ApexDoubt> ApexDoubtFromCode(std::string_view code);

} // namespace alt::analysis
