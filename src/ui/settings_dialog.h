#pragma once
// FormUstawienia: the altimeter's settings dialog. Its widgets mirror a SettingsForm, which holds the
// texts and runs every field rule; typing goes to the form's change rules, leaving a field to its exit
// rule, and the save button runs the settings write.
#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QString>
#include <optional>

#include "commands/prompts_observer.h"
#include "config/settings_form.h"
#include "config/settings_write.h"
#include "core/language.h"
#include "ui/logic/settings_layout.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace alt::link {
class Adapter;
}

namespace alt::ui {

class TFormUstawienia : public QDialog {
    Q_OBJECT
  public:
    // `device` is the identity the settings read keeps; `prompts` shows the field rules' boxes (the
    // window's prompts port) in the language `languageIndex` holds.
    TFormUstawienia(const DeviceIdentity& device, Prompts& prompts, const Language& languageIndex,
                    QWidget* parent = nullptr);

    config::SettingsForm& Form() { return form_; }

    // The settings menu entry: reads the altimeter's settings and shows the dialog modally, centred on
    // `mainWindow`. Nothing is shown when the connection or the read fails.
    void Ustawienia1Click(link::Adapter& adapter, QWidget* mainWindow);
    // The same without the modal run: true when the dialog is ready to be shown (tests call show()).
    bool PrepareFromDevice(link::Adapter& adapter, QWidget* mainWindow);

    // Language captions, the two lists refilled keeping their selections, the model's arrangement.
    void FormActivate();
    // The save button: the pending exit rule, then the write; closes the dialog when the write says so.
    void BWyslijPClick();
    // Captions in the current language.
    void DialogCaptions();

    config::WriteOutcome LastWriteOutcome() const { return lastOutcome_; }

    // "Zapisz ustawienia do pliku…" and "Wczytaj ustawienia z pliku…": a file chosen through the
    // prompts port; loading fills the fields under their rules and writes nothing to the altimeter.
    void SaveSettingsToFile();
    void LoadSettingsFromFile();

    // The row of the two file buttons below the design's controls adds this much to the dialog's height:
    // the two buttons, the gap between them and a margin above and below, less the 10 pixels the design
    // leaves under its last group (no empty band at the bottom under the design's window frame).
    static constexpr int kFileRowHeight = 42;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    QLineEdit* AddEdit(QWidget* parent, config::Field field, const QRect& geometry, bool readOnly = false);
    QLabel* AddLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text = {});
    QGroupBox* AddGroup(const char* name, const QRect& geometry, const QString& title);
    void FitLabel(QLabel* label);
    void MirrorText(config::Field field, const std::string& text);
    void MirrorLists();
    void ApplyLayout();
    // Gives the dialog the layout's outer size around the window frame as last measured.
    void ApplyOuterSize();
    void RunPendingExit();
    // FormClose: closing sends nothing; it only ends the modal run.
    void FormClose();

    // Places the file buttons below GroupBox_Main.
    void PlaceFileRow();

    Prompts& prompts_;
    const Language& language_;
    commands::PromptsObserver observer_; // the field rules' boxes and the pauses of the write
    config::SettingsForm form_;
    SettingsLayout layout_;
    link::Adapter* adapter_ = nullptr;
    config::WriteOutcome lastOutcome_ = config::WriteOutcome::Refused;
    std::optional<config::Field> pendingExit_; // the field the user is in; its exit rule has not run yet
    // The window manager's frame is known only once the dialog is up; until it has been measured the
    // design's frame stands in (199 x 664 inside, 215 x 702 outside). Offscreen there is none.
    QSize frame_{16, 38};
    bool frameMeasured_ = false; // frame_ is the dialog's own, not a guess
    // Where the frame's corner goes, until the dialog is up: a dialog never shown takes the point as
    // its inner corner, so the first showing is placed again once the frame is known.
    std::optional<QPoint> placeAt_;

    QHash<QLineEdit*, config::Field> fieldOf_;
    QLineEdit* edits_[config::kFieldCount] = {};
    QGroupBox* groupOvix_ = nullptr;
    QGroupBox* groupQ2B_ = nullptr;
    QGroupBox* groupHX_ = nullptr;
    QGroupBox* groupMain_ = nullptr;
    QComboBox* sampling_ = nullptr;
    QComboBox* zeroing_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* saveFileButton_ = nullptr;
    QPushButton* loadFileButton_ = nullptr;
    QHash<QString, QLabel*> labels_;
};

} // namespace alt::ui
