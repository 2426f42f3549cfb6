#pragma once
// The settings dialog's own placement of its model groups and its outer size in pixels, and where it
// sits on the main window: what the dialog's activation arranges for the model of the altimeter read.
#include <cstdint>

#include "core/model_table.h"

namespace alt::ui {

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
    bool operator==(const Rect&) const = default;
};

struct GroupLayout {
    bool visible = true;
    Rect rect;
};

// As the design leaves the dialog before its first activation.
struct SettingsLayout {
    GroupLayout GroupBox_Ovix{false, {32, 13, 130, 181}};
    GroupLayout GroupBox_Q2B{false, {161, 15, 130, 130}};
    GroupLayout GroupBox_HX{false, {297, 15, 130, 130}};
    GroupLayout GroupBox_Main{true, {32, 200, 130, 450}};
    // Outer size: the designed client area of 199 x 664 with a thin window frame around it.
    int outerWidth = 215;
    int outerHeight = 702;
};

// The activation: only the model's own group shown, in the left column above the main group, and the
// height that holds them.
void ArrangeForModel(SettingsLayout& layout, const ModelInfo& model);

struct Point {
    int left = 0, top = 0;
    bool operator==(const Point&) const = default;
};
// Where a dialog of the given outer size goes to sit centred on the main window (halves toward zero).
Point CentredOn(const Rect& mainWindow, int dialogWidth, int dialogHeight);

} // namespace alt::ui
