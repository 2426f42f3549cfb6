/*
 * Guards a downloaded flight against being lost, by asking the user and turning the answer into go
 * on or stop.
 */
#include "ui/logic/unsaved_flight.h"

#include "core/texts.h"
#include "ui/logic/file_commands.h"

namespace alt::ui {

bool MayReplaceDownloadedFlight(MainWindowModel& model) {
    if (!model.unsavedDownload) return true;
    const Language lang = model.LanguageIndex;
    switch (model.prompts.Message(text::SaveDownloadedFlight.Pick(lang), text::CaptionSave.Pick(lang),
                                  Buttons::SaveDiscardCancel)) {
    case Answer::Ok:
        BZapisz_PomiarClick(model);
        // The flag decides, not the click: if it is still set after the save command, the caller
        // must stop.
        return !model.unsavedDownload;
    case Answer::Discard:
        return true;
    case Answer::Cancel:
        break;
    }
    return false;
}

} // namespace alt::ui
