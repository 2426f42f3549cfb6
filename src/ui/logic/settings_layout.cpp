/*
 * Arranges the settings dialog for one altimeter model: all three model groups are hidden and
 * moved to the left column first, so changing the model leaves no earlier group showing.
 */
#include "ui/logic/settings_layout.h"

#include <initializer_list>

#include "core/model_table.h"

namespace alt::ui {

namespace {

// Null for SettingsGroup::None, which leaves all three groups hidden.
GroupLayout* ModelGroup(SettingsLayout& layout, SettingsGroup group) {
    switch (group) {
    case SettingsGroup::Ovix:
        return &layout.GroupBox_Ovix;
    case SettingsGroup::Q2B:
        return &layout.GroupBox_Q2B;
    case SettingsGroup::HX:
        return &layout.GroupBox_HX;
    case SettingsGroup::None:
        break;
    }
    return nullptr;
}

} // namespace

void ArrangeForModel(SettingsLayout& layout, const ModelInfo& model) {
    for (GroupLayout* group : {&layout.GroupBox_Ovix, &layout.GroupBox_HX, &layout.GroupBox_Q2B}) {
        group->visible = false;
        group->rect.left = 32;
    }
    layout.outerWidth = 215;
    if (GroupLayout* group = ModelGroup(layout, model.group)) group->visible = true;
    layout.GroupBox_Main.rect.top = model.mainGroupTop;
    layout.outerHeight = model.dialogHeight;
}

// A 215 wide dialog on a window at left 100 and 1000 wide goes to 100 + 785 / 2 = 492.
Point CentredOn(const Rect& mainWindow, int dialogWidth, int dialogHeight) {
    return {mainWindow.left + (mainWindow.width - dialogWidth) / 2,
            mainWindow.top + (mainWindow.height - dialogHeight) / 2};
}

} // namespace alt::ui
