#pragma once
// The program's identity towards the toolkit, set once after the QApplication exists.

namespace alt::ui {

// Organisation "Orvek" and application "Altimetr": the settings store's key and the caption of the
// toolkit's own error report.
void SetUpApplication();

} // namespace alt::ui
