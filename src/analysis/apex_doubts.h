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
    {ApexDoubt::SpikeNearApex,
     "spike_near_apex",
     {"odczyty przy szczycie wyżej niż wznoszenie i opadanie wokół nich (skok?)",
      "readings at the apex stand above the climb and descent around them (a spike?)"}},
    {ApexDoubt::DipNearApex,
     "dip_near_apex",
     {"spadek odczytów przy szczycie (impuls wyrzutu?) pominięty lub zakrywający szczyt",
      "a dip at the apex (an ejection pulse?) was bridged or may hide the top"}},
    {ApexDoubt::WildReadings,
     "wild_readings",
     {"odcinek odczytów zbyt chaotycznych, by im ufać; szczyt odtworzony",
      "a stretch of readings too wild to trust; apex bridged over it"}},
    {ApexDoubt::SlowClimb,
     "slow_climb",
     {"wznoszenie zbyt wolne, by szczyt był wyraźny w danych",
      "climb too slow for the apex to stand out in the data"}},
    {ApexDoubt::FewSamples, "few_samples", {"za mało próbek przy szczycie", "too few samples near the apex"}},
    {ApexDoubt::RecordEndsNearApex,
     "record_ends_near_apex",
     {"zapis kończy się przy szczycie", "the record ends near the apex"}},
    {ApexDoubt::UnsteadyGround,
     "unsteady_ground",
     {"niestabilny poziom odniesienia na ziemi", "the ground reference is unsteady"}},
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
