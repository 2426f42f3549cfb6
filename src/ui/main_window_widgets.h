#pragma once
// The main window's controls that it reads or changes after building them, by their form names. Each is
// made, and given this name as its object name, in TAltimetr_BMP::BuildControls.
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace alt::ui {

struct MainWindowWidgets {
    QPushButton* B_Odczyt_Altimetru = nullptr;
    QPushButton* BZerowanie = nullptr;
    QPushButton* B_Filtr_Alt = nullptr;
    QPushButton* BZapisz = nullptr;
    QPushButton* BOdczyt = nullptr;
    QPushButton* B_Porownanie = nullptr;
    QPushButton* B_Filtr_por = nullptr;

    QGroupBox* GroupB_Alt = nullptr;
    QGroupBox* GBDysk_ZapisOdczyt = nullptr;
    QGroupBox* GroupB_Por = nullptr;

    // The labels whose texts follow the language.
    QLabel* LZaw1 = nullptr;
    QLabel* LTemp1 = nullptr;
    QLabel* L_NumSer1 = nullptr;
    QLabel* LProbk1 = nullptr;
    QLabel* LZaw2 = nullptr;
    QLabel* LTemp2 = nullptr;
    QLabel* L_NumSer2 = nullptr;
    QLabel* LProbk2 = nullptr;

    // Current flight
    QLineEdit* E_MaxGl = nullptr;
    QLineEdit* E_NrZawodnika = nullptr;
    QLineEdit* E_TempGl = nullptr;
    QLineEdit* EMinimum = nullptr;
    QLineEdit* E_NrSeryjny = nullptr;
    QLineEdit* E_probkGl = nullptr;
    // Comparison flight
    QLineEdit* E_Max_Por = nullptr;
    QLineEdit* E_Zaw_Por = nullptr;
    QLineEdit* E_TempPor = nullptr;
    QLineEdit* E_Min_Por = nullptr;
    QLineEdit* E_NrS_Por = nullptr;
    QLineEdit* E_probkPor = nullptr;
    // Notices shown while a command runs
    QLineEdit* E_PobDan = nullptr;
    QLineEdit* ECzekaj = nullptr;
    QLineEdit* EUstawieniaOK = nullptr;
};

} // namespace alt::ui
