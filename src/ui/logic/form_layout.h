#pragma once
// The main window's layout for a client size: all buttons and groups in one row at the top, spread
// proportionally to the width, and the chart filling the rest.
namespace alt::ui {

// Design widths of the controls the layout moves.
struct RowWidths {
    int B_Odczyt_Altimetru = 145;
    int BZerowanie = 81;
    int GroupB_Alt = 281;
    int GBDysk_ZapisOdczyt = 129;
    int B_Porownanie = 97;
    int GroupB_Por = 297;
};

struct MainLayout {
    int s = 0; // 128000 / width, the divisor of every proportional position
    int chartWidth = 0, chartHeight = 0;
    int label6Top = 0, label2Top = 0;   // "[m]" and "[sek]"
    int label2Left = 0, label4Left = 0; // "[sek]" and "dh/dt"
    int readLeft = 0;                   // B_Odczyt_Altimetru and BZerowanie
    int filterAltLeft = 0;              // B_Filtr_Alt
    int groupAltLeft = 0;               // GroupB_Alt
    int diskLeft = 0;                   // GBDysk_ZapisOdczyt
    int compareLeft = 0;                // B_Porownanie and B_Filtr_por
    int groupPorLeft = 0;               // GroupB_Por
};

// `clientWidth` is clamped to 1 .. 128000 for the divisor, so no width (a minimised window included)
// divides by zero.
MainLayout FormResize(int clientWidth, int clientHeight, const RowWidths& widths = {});

// The smallest client area at which the row fits whole (the comparison group inside the right edge)
// and the chart keeps its least height: the window's minimum size.
struct ClientSize {
    int width = 0, height = 0;
};
ClientSize MinimumClientSize(const RowWidths& widths = {});

} // namespace alt::ui
