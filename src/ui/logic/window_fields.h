#pragma once
// Texts and looks of the main window's flight fields. The presenter writes them from the commands' values;
// the window shows them. The temperature fields are also typed into by the user: the window writes
// what the user typed back into E_TempGl / E_TempPor before a command reads them.
#include <string>

namespace alt::ui {

struct FieldView {
    std::string text;
    bool readOnly = true;
    bool yellow = false; // background: yellow when the estimate is doubtful, else the normal colour
    bool visible = true;
};

struct MainWindowFields {
    // Current (altimeter) flight, group GroupB_Alt
    std::string GroupB_AltCaption;
    FieldView E_MaxGl, EMinimum, E_TempGl, E_probkGl, E_NrSeryjny;
    FieldView E_NrZawodnika{{}, false};
    // Comparison flight, group GroupB_Por
    std::string GroupB_PorCaption;
    FieldView E_Max_Por, E_Min_Por, E_TempPor, E_probkPor, E_Zaw_Por, E_NrS_Por;
    // Notices shown while a command runs
    FieldView E_PobDan{{}, true, false, false};
    FieldView ECzekaj{"    Czekaj", true, false, false};
    FieldView EUstawieniaOK{"    OK", true, false, false};
};

} // namespace alt::ui
