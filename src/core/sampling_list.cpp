/*
 * Fills the sampling and zeroing lists and converts between list positions and sampling codes. The
 * serial number and the model choose the long or short form, and the same form must be used for
 * filling and for converting, or a position means another rate.
 */
#include "core/sampling_list.h"

#include "core/device_rules.h"
#include "core/texts.h"

namespace alt {

bool IsLongSamplingList(uint32_t serialNumber, const ModelInfo& model) {
    return !IsOldHardware(serialNumber) || model.longListOnOldHardware;
}

// In the long form codes 6 and 7 take positions 0 and 1, and codes 0 to 5 move to 2 to 7.
int SamplingIndexForCode(uint8_t code, bool longForm) {
    if (!longForm) return code;
    return code <= 5 ? code + 2 : code - 6;
}

// Needs a real selection: in the long form -1 would give code 5.
uint8_t SamplingCodeForIndex(int index, bool longForm) {
    if (!longForm) return static_cast<uint8_t>(index);
    return static_cast<uint8_t>(index <= 1 ? index + 6 : index - 2);
}

void FillSamplingList(ListView& sampling, ListView& zeroing, uint32_t serialNumber, const ModelInfo& model,
                      Language languageIndex) {
    const bool longForm = IsLongSamplingList(serialNumber, model);
    sampling.items.clear();
    sampling.selected = -1;
    // The short form skips 50 and 30 per second, which leaves six items.
    for (std::size_t i = longForm ? 0 : 2; i < text::SamplingItems.size(); ++i) {
        const TextPair* item = &text::SamplingItems[i];
        // Old HX devices record 40 per second where the others record 50; from serial 2000 on it is 50.
        if (i == 0 && model.fortyInListOnOldHardware && IsOldHardware(serialNumber))
            item = &text::SamplingItem40;
        sampling.items.emplace_back(item->Pick(languageIndex));
    }
    zeroing.items.clear();
    zeroing.selected = -1;
    for (const auto& item : text::ZeroingItems)
        zeroing.items.emplace_back(item.Pick(languageIndex));
}

std::string SamplingTextForCode(uint8_t code, uint32_t listSerial, uint8_t modelCode,
                                Language languageIndex) {
    ListView sampling, zeroing;
    FillSamplingList(sampling, zeroing, listSerial, modelCode, languageIndex);
    const int index = SamplingIndexForCode(code, IsLongSamplingList(listSerial, modelCode));
    // In the short form code 6 has no item, so the text is empty.
    if (index < 0 || index >= static_cast<int>(sampling.items.size())) return {};
    return sampling.items[static_cast<std::size_t>(index)];
}

} // namespace alt
