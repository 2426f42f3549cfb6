#include "ui/logic/settings_layout.h"

#include <initializer_list>

#include "core/device_rules.h"

namespace alt::ui {

void ArrangeForModel(SettingsLayout& layout, uint8_t modelCode) {
    for (GroupLayout* group : {&layout.GroupBox_Ovix, &layout.GroupBox_HX, &layout.GroupBox_Q2B}) {
        group->visible = false;
        group->rect.left = 32;
    }
    layout.outerWidth = 215;
    switch (modelCode) {
    case model::HX:
        layout.GroupBox_HX.visible = true;
        layout.GroupBox_Main.rect.top = 151;
        layout.outerHeight = 655;
        break;
    case model::Q2B:
        layout.GroupBox_Q2B.visible = true;
        layout.GroupBox_Main.rect.top = 151;
        layout.outerHeight = 655;
        break;
    case model::Brakkor:
        layout.GroupBox_Ovix.visible = true;
        layout.GroupBox_Main.rect.top = 205;
        layout.outerHeight = 707;
        break;
    default:
        layout.GroupBox_Main.rect.top = 8;
        layout.outerHeight = 510;
        break;
    }
}

Point CentredOn(const Rect& mainWindow, int dialogWidth, int dialogHeight) {
    return {mainWindow.left + (mainWindow.width - dialogWidth) / 2,
            mainWindow.top + (mainWindow.height - dialogHeight) / 2};
}

} // namespace alt::ui
