#pragma once
// The chart's look for a picture or a print: white background and a three-line title saying where
// the flight came from and its values; afterwards the screen title and background come back.
#include <optional>
#include <string>
#include <vector>

#include "ui/logic/window_model.h"

namespace alt::ui {

inline constexpr const char* kScreenTitle = "        Wysokosc / Altitude";

// The three title lines from the fields of the current flight's group, in the current language.
std::vector<std::string> PrintTitleLines(const MainWindowModel& model);

// Remembers the chart's background, makes it white and puts the print title in place.
void BuildPrintTitle(MainWindowModel& model);
// The screen title and the remembered background.
void RestoreScreenTitle(MainWindowModel& model);

enum class PictureFormat { Png, Bmp, Pdf, Svg };

struct PictureFile {
    std::string name;
    PictureFormat format = PictureFormat::Png;
};

// The format a typed name asks for and the name to write: a name ending in ".png", ".pdf", ".svg" (any
// case) or holding ".bmp" is kept and written in that format; any other name is a PNG with ".png"
// appended. (The dialog gives a name typed without a suffix the suffix of the chosen filter.)
PictureFile PictureFileFor(const std::string& typed);

// The save dialog in the remembered picture folder, then the "file exists" question for a file that is
// already there; nothing when the dialog is cancelled or the user keeps the old file.
std::optional<PictureFile> ChoosePictureFile(MainWindowModel& model);

} // namespace alt::ui
