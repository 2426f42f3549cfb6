#pragma once
// A picture of the running window for looking at it on a machine without a screen (Xvfb): optional
// scripted steps, then the window grabbed into a PNG and the program ended.
#include <string>

namespace alt::ui {

class TAltimetr_BMP;

// Steps, comma-separated: read, filter, filtercompare, save=FILE, load=FILE, compare=FILE,
// zoom=FROM:TO (samples), values, english, polish, title (the print title), print=PDF,
// about=PNG (a picture of the about window), markers, stats, samplebysample, align (the chart menu's
// check items), cursors=A:B (samples), mouse=SAMPLE (the pointer over the current curve),
// drag=FROM:TO:HIGH:LOW (a zoom rectangle, samples and metres), deskissue=NUMBER:PNG and
// deskreturn=PNG (the desk after an issue or a return, photographed).
void ScheduleScreenshot(TAltimetr_BMP& window, const std::string& pngFile, const std::string& script);

} // namespace alt::ui
