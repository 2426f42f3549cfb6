#pragma once
// The parameter file where the window keeps it, read without QtCore: altimetr-cli speaks the stored
// language without loading Qt for it.
#include <string>

#include "files/parameter_block.h"

namespace alt::files {

inline constexpr const char* kParameterFileName = "Altimeter.par";
// The parameter file's folder under the user's data folder.
inline constexpr const char* kParameterFolder = "Orvek/Altimetr";

// dataFolder + "/Orvek/Altimetr/Altimeter.par"; "" for an empty dataFolder.
std::string ParameterFileUnder(const std::string& dataFolder);

// The defaults overlaid by the file's first 44 bytes; the defaults alone when it cannot be read.
ParameterBlock ReadParameterBlock(const std::string& path);

// The file in the roaming data folder, or else one an earlier version left in the local data folder
// (the window moves that one at its next start), or else the defaults.
ParameterBlock ReadStoredParameters();

} // namespace alt::files
