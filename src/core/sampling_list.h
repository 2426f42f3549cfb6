#pragma once
// The sampling-rate vocabulary: the two list forms, their texts, and index <-> code mapping.
#include <cstdint>
#include <string>
#include <vector>

#include "core/language.h"
#include "core/model_table.h"

namespace alt {

// A list control as the dialog shows it: its items and the selected index (-1: none).
struct ListView {
    std::vector<std::string> items;
    int selected = -1;
    bool HasSelection() const { return selected >= 0 && selected < static_cast<int>(items.size()); }
};

// The long form (8 items, 50 and 30 per second first) serves the new hardware and the models that take
// it on old hardware too (HX and Brakkor); the short form (6 items) the others.
bool IsLongSamplingList(uint32_t serialNumber, const ModelInfo& model);
inline bool IsLongSamplingList(uint32_t serialNumber, uint8_t modelCode) {
    return IsLongSamplingList(serialNumber, ModelOf(modelCode));
}

// List index of a sampling code; may lie beyond the list (then the code has no item).
int SamplingIndexForCode(uint8_t code, bool longForm);
// Sampling code of a list index.
uint8_t SamplingCodeForIndex(int index, bool longForm);

// Rebuilds the sampling-rate list and the manual-zeroing list; sets no selection in either.
void FillSamplingList(ListView& sampling, ListView& zeroing, uint32_t serialNumber, const ModelInfo& model,
                      Language languageIndex);
inline void FillSamplingList(ListView& sampling, ListView& zeroing, uint32_t serialNumber, uint8_t modelCode,
                             Language languageIndex) {
    FillSamplingList(sampling, zeroing, serialNumber, ModelOf(modelCode), languageIndex);
}

// The text a flight's sampling field shows: the item at the code's index, or empty without an item.
std::string SamplingTextForCode(uint8_t code, uint32_t listSerial, uint8_t modelCode, Language languageIndex);

} // namespace alt
