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

// The picture dialog in the remembered picture folder; the chosen name with ".bmp" appended unless it
// already holds ".bmp"; nothing when cancelled.
std::optional<std::string> ChoosePictureFile(MainWindowModel& model);

// Bottom print margin in percent of the page: more room is left below the chart on a portrait page.
inline int BottomPrintMargin(bool landscape) {
    return landscape ? 25 : 55;
}

} // namespace alt::ui
