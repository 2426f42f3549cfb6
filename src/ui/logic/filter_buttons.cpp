/*
 * Runs each filter command; a comparison filter that returned a result also checks Porownanie1 in
 * the menu.
 */
#include "ui/logic/filter_buttons.h"

#include "ui/logic/filter_commands.h"

namespace alt::ui {

void FilterCurrentFlight(MainWindowModel& model) {
    (void)B_Filtr_AltClick(model);
}

void FilterCompareFlight(MainWindowModel& model) {
    if (B_Filtr_porClick(model)) model.menu.Porownanie1 = true;
}

} // namespace alt::ui
