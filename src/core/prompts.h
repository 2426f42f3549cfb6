#pragma once
// How the layers below the window reach the user: message boxes, file dialogs, progress.
// The window implements it with real dialogs, the command line on the console, tests with a recorder.
#include <optional>
#include <string>

namespace alt {

enum class Buttons {
    Ok,
    OkCancel,
    YesNo,             // a question before something that cannot be undone; "yes" answers Ok, "no" Cancel
    SaveDiscardCancel, // Ok is Save, Discard drops the thing asked about, Cancel stops the command
};
enum class Answer { Ok, Cancel, Discard };

enum class FileDialogKind {
    Open,        // OpenDialog1: measurement file load and comparison
    Save,        // SaveDialog1: measurement save and CSV export (one dialog, so the last name is shared)
    SavePicture, // the chart picture; the name's suffix chooses PNG, BMP, PDF or SVG
    Folder,      // an existing folder (a contest to open)
    NewFolder,   // a folder that may not exist yet: a typed new name is accepted (a new contest)
    SaveExport,  // an export (results, evidence sheet): the proposed name's suffix gives the filter
};

class Prompts {
  public:
    virtual ~Prompts() = default;

    // A modal box owned by the active window; text and caption already in the current language.
    virtual Answer Message(const std::string& text, const std::string& caption, Buttons buttons) = 0;

    // The toolkit's standard error report, for a file that cannot be opened, created or written.
    virtual void Error(const std::string& text) = 0;

    // Runs a file dialog in `folder` proposing `proposedName`; nothing when cancelled.
    virtual std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& folder,
                                                  const std::string& proposedName) = 0;

    // A line the user types (a name); nothing when cancelled. Front ends without a keyboard say nothing.
    virtual std::optional<std::string> AskText(const std::string& /*prompt*/, const std::string& /*caption*/,
                                               const std::string& /*initial*/) {
        return std::nullopt;
    }

    // Shows the window's fields as they are now (progress while a command streams).
    virtual void RepaintNow() {}

    // Waits on the user-interface thread (short pauses between device frames).
    virtual void Sleep(int milliseconds);
};

} // namespace alt
