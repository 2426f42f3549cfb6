#pragma once
// "Publikuj wyniki": while it is checked, the open contest's standings page (the one `altimetr-cli
// publish` writes) is made again after every change of the contest and replaces DIR/results.html whole,
// so a shared folder or any web server pointed at it shows the standings. A folder that cannot be
// written is told once, and publishing goes on trying.
#include "ui/logic/window_model.h"

namespace alt::ui {

void PublishContestResults(MainWindowModel& model);

// The menu item was checked or unchecked: when on, the page is written at once and the status bar says
// where (or that it will be, once a contest is open).
void PublishingSwitched(MainWindowModel& model);

} // namespace alt::ui
