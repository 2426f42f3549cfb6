#include "ui/logic/filter_buttons.h"

#include "ui/logic/filter_commands.h"

namespace alt::ui {

void FilterCurrentFlight(MainWindowModel& model) { B_Filtr_AltClick(model.state); }

void FilterCompareFlight(MainWindowModel& model) {
    if (model.state.CompareByteCount < 32) return;
    B_Filtr_porClick(model.state);
    model.menu.Porownanie1 = true;
}

} // namespace alt::ui
