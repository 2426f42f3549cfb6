/*
 * Computes positions from the client width by integer arithmetic. Each group takes its
 * proportional place or, if that would overlap, the first free place after its left neighbour, so
 * the positions build up from left to right.
 */
#include "ui/logic/form_layout.h"

#include <algorithm>

namespace alt::ui {

MainLayout FormResize(int clientWidth, int clientHeight, const RowWidths& w) {
    MainLayout l;
    const int W = clientWidth;
    const int H = clientHeight;
    l.s = 128000 / std::clamp(W, 1, 128000);
    const int s = l.s;

    l.chartHeight = std::max(H - 120, 200);
    l.label6Top = l.label2Top = l.chartHeight - 20;
    l.chartWidth = std::max(W - 15, 500);
    l.label2Left = l.label4Left = l.chartWidth - 85;

    const int x = 1000 / s;
    l.readLeft = x;
    l.filterAltLeft = x + w.BZerowanie + 7;
    l.groupAltLeft = std::max(18400 / s, x + w.B_Odczyt_Altimetru + 3);
    // At width 1280, s is 100: the proportional place 536 beats 184 + 281 + 3 = 468, so the group
    // stands at 536.
    l.diskLeft = std::max(53600 / s, l.groupAltLeft + w.GroupB_Alt + 3);
    l.compareLeft =
        std::max(W - w.B_Porownanie - w.GroupB_Por - 1500 / s - 8, l.diskLeft + w.GBDysk_ZapisOdczyt + 5);
    l.groupPorLeft = std::max(W - w.GroupB_Por - 8, l.compareLeft + w.B_Porownanie + 5);
    return l;
}

ClientSize MinimumClientSize(const RowWidths& w) {
    constexpr int kRightMargin = 8, kLeastChartHeight = 200, kRowHeight = 120;
    int width = w.B_Odczyt_Altimetru;
    while (width < 128000) {
        const MainLayout l = FormResize(width, kRowHeight + kLeastChartHeight, w);
        // Tries widths one pixel at a time; the chart condition holds from 515 up, because
        // chartWidth is at least 500.
        if (l.groupPorLeft + w.GroupB_Por + kRightMargin <= width && l.chartWidth <= width - 15) break;
        ++width;
    }
    return {width, kRowHeight + kLeastChartHeight};
}

} // namespace alt::ui
