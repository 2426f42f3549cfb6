/*
 * Joins the widgets of the settings dialog to form_, which holds the texts, lists and title.
 * Typing goes to form_.SetText, and the form's listener brings texts back through MirrorText, so
 * the form has the last word. Opening reads the device in PrepareFromDevice and then shows the
 * dialog, which runs FormActivate. The rule for leaving a field waits in pendingExit_ until the
 * focus really leaves, and is run before settings are sent, saved to a file or loaded. The
 * window's size comes from the model's layout, less the frame, plus a row for the file buttons.
 */
#include "ui/settings_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>

#include "commands/device_exchanges.h"
#include "commands/settings_backup.h"
#include "config/settings_changes.h"
#include "config/settings_save.h"
#include "core/texts.h"
#include "link/adapter.h"
#include "platform/file_system.h"

namespace alt::ui {

using config::Field;

namespace {

QString Text(const TextPair& pair, Language language) {
    return QString::fromUtf8(pair.Pick(language));
}

// Both types keep a corner with width and height, so the four numbers pass over unchanged.
QRect ToQRect(const Rect& r) {
    return {r.left, r.top, r.width, r.height};
}

} // namespace

TFormUstawienia::TFormUstawienia(const DeviceIdentity& device, Prompts& prompts,
                                 const Language& languageIndex, QWidget* parent)
    : QDialog(parent), prompts_(prompts), language_(languageIndex), observer_(prompts, languageIndex),
      form_(device, observer_, languageIndex) {
    setObjectName(QStringLiteral("FormUstawienia"));
    // A fixed dialog with its close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The controls are placed in pixels, so the font is set in pixels too; a size in points would
    // change with the screen's resolution and outgrow the boxes.
    QFont designFont(QStringLiteral("MS Sans Serif"));
    designFont.setPixelSize(11);
    setFont(designFont);
    // Holds only until the first activation, when ApplyOuterSize sets the size the model's layout
    // asks for.
    setFixedSize(199, 664);

    const QString separator = QLocale().decimalPoint();
    // The form keeps the separator in a single char, so only a one-character ASCII separator such
    // as ',' or '.' is taken over. With any other the form keeps the one it has.
    if (separator.size() == 1 && separator.at(0).unicode() < 0x80)
        form_.decimalSeparator = separator.at(0).toLatin1();

    // The order matters: PlaceFileRow moves buttons that BuildControls makes, and the listener
    // comes last because MirrorText writes into the edits made there.
    BuildControls();
    PlaceFileRow();
    form_.SetChangeListener([this](Field field, const std::string& text) { MirrorText(field, text); });
}

QGroupBox* TFormUstawienia::AddGroup(const char* name, const QRect& geometry, const QString& title) {
    auto* group = new QGroupBox(title, this);
    group->setObjectName(QString::fromLatin1(name));
    group->setGeometry(geometry);
    return group;
}

// Registers the label under its name in labels_, where DialogCaptions finds it. A label added
// without a text gets its caption there, and a second label of the same name would take the first
// one's entry.
QLabel* TFormUstawienia::AddLabel(QWidget* parent, const char* name, const QRect& geometry,
                                  const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    labels_.insert(label->objectName(), label);
    FitLabel(label);
    return label;
}

// Labels size themselves to their text, as the design's labels did: the design size is the least.
void TFormUstawienia::FitLabel(QLabel* label) {
    // The first call stores the design size as a property and later calls read it back, so a label
    // can shrink again after a long caption. A label of 76x13 whose text needs 90x13 grows to
    // 90x13; a later text needing 60x13 brings it back to 76x13.
    const QSize least =
        label->property("designSize").isValid() ? label->property("designSize").toSize() : label->size();
    label->setProperty("designSize", least);
    label->resize(least.expandedTo(label->sizeHint()));
}

// Listens to textEdited, which Qt emits for the user's changes and not for setText. With
// textChanged, each text MirrorText writes would be sent back to the form.
QLineEdit* TFormUstawienia::AddEdit(QWidget* parent, Field field, const QRect& geometry, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(config::FieldName(field)));
    edit->setGeometry(geometry);
    edit->setReadOnly(readOnly);
    edit->installEventFilter(this);
    // edits_ leads from a field to its widget for MirrorText, and fieldOf_ from the widget to its
    // field for eventFilter. An edit missing from either would lose its updates or its exit rule.
    edits_[static_cast<int>(field)] = edit;
    fieldOf_.insert(edit, field);
    // What the user types goes through the field's change rule; the form writes back what stays.
    connect(edit, &QLineEdit::textEdited, this,
            [this, field](const QString& text) { form_.SetText(field, text.toStdString()); });
    return edit;
}

// Positions inside a group are relative to that group, so ApplyLayout can move a group and its
// contents follow. The order of creation is also the order in which Tab walks through the fields.
void TFormUstawienia::BuildControls() {
    groupOvix_ = AddGroup("GroupBox_Ovix", {32, 13, 130, 181}, QStringLiteral("   Firing the igniter"));
    AddLabel(groupOvix_, "L_Poziom_Zapalnika", {15, 27, 76, 13});
    AddEdit(groupOvix_, Field::E_Wyzwalanie_Zapalnika, {15, 42, 73, 21});
    AddLabel(groupOvix_, "Label3", {91, 46, 14, 13}, QStringLiteral("[%]"));
    AddLabel(groupOvix_, "L_Detherm", {15, 76, 93, 13});
    AddEdit(groupOvix_, Field::E_Dether_Timer, {15, 92, 73, 21});
    AddLabel(groupOvix_, "Label5", {92, 97, 23, 13}, QStringLiteral("[sek]"));
    AddLabel(groupOvix_, "L_Staging", {15, 128, 65, 13});
    AddEdit(groupOvix_, Field::E_Staging_Timer, {15, 146, 73, 21});
    AddLabel(groupOvix_, "Label8", {91, 149, 23, 13}, QStringLiteral("[sek]"));

    groupQ2B_ = AddGroup("GroupBox_Q2B", {161, 15, 130, 130}, QStringLiteral(" Firing the Igniter Q2B"));
    AddLabel(groupQ2B_, "Label4", {11, 27, 83, 13}, QStringLiteral("Time to fire igniter"));
    AddEdit(groupQ2B_, Field::E_Wyzwalanie_Zapalnika_Q2B, {11, 44, 73, 21});
    AddLabel(groupQ2B_, "Label9", {87, 50, 14, 13}, QStringLiteral("[%]"));
    AddLabel(groupQ2B_, "Label10", {12, 78, 67, 13}, QStringLiteral("Min level firing"));
    AddEdit(groupQ2B_, Field::E_Poziom_Zapalnika_Q2B, {12, 93, 73, 21});
    AddLabel(groupQ2B_, "Label11", {88, 96, 14, 13}, QStringLiteral("[m]"));

    groupHX_ = AddGroup("GroupBox_HX", {297, 15, 130, 130}, QStringLiteral("Firing the Igniter % Max"));
    AddLabel(groupHX_, "Label12", {14, 27, 96, 13}, QStringLiteral("Firing the igniter in %"));
    AddEdit(groupHX_, Field::E_Wyzwalanie_Zapalnika_HX, {14, 44, 73, 21});
    AddLabel(groupHX_, "Label13", {90, 49, 14, 13}, QStringLiteral("[%]"));
    AddLabel(groupHX_, "Label14", {13, 78, 67, 13}, QStringLiteral("Min level firing"));
    AddEdit(groupHX_, Field::E_Poziom_Zapalnika_HX, {13, 93, 73, 21});
    AddLabel(groupHX_, "Label15", {89, 94, 14, 13}, QStringLiteral("[m]"));

    groupMain_ = AddGroup("GroupBox_Main", {32, 200, 130, 450}, QString());
    AddLabel(groupMain_, "L_PoziomWyzwalania", {16, 9, 94, 13});
    AddEdit(groupMain_, Field::E_Poziom, {16, 25, 81, 21});
    AddLabel(groupMain_, "Label1", {100, 29, 14, 13}, QStringLiteral("[m]"));
    AddLabel(groupMain_, "L_Kalibracja_Temp", {16, 56, 60, 13});
    // The last argument makes the field read-only. eventFilter skips such fields on entry, so no
    // exit rule is ever pending for them.
    AddEdit(groupMain_, Field::E_Kal_Temp, {16, 72, 81, 21}, true);
    AddLabel(groupMain_, "Label23", {101, 78, 17, 13}, QStringLiteral("[°C]"));
    AddLabel(groupMain_, "L_Ust_Probk", {16, 104, 62, 13});
    sampling_ = new QComboBox(groupMain_);
    sampling_->setObjectName(QStringLiteral("ComboBox_ImPomiarow"));
    sampling_->setGeometry(16, 120, 81, 21);
    AddLabel(groupMain_, "LZerReczne", {16, 152, 85, 13});
    zeroing_ = new QComboBox(groupMain_);
    zeroing_->setObjectName(QStringLiteral("ComboB_Zer"));
    zeroing_->setGeometry(16, 168, 81, 21);
    AddLabel(groupMain_, "L_Numer_Zawodnika", {16, 200, 87, 13});
    AddEdit(groupMain_, Field::E_NrZaw, {16, 216, 81, 21});
    AddLabel(groupMain_, "L_CzasOp", {16, 248, 77, 13});
    AddEdit(groupMain_, Field::E_CzasOp, {16, 264, 81, 21});
    AddLabel(groupMain_, "L_Sek", {98, 268, 23, 13});
    AddLabel(groupMain_, "L_NrSer", {16, 296, 65, 13});
    AddEdit(groupMain_, Field::E_NrSer, {16, 315, 81, 21}, true);
    AddLabel(groupMain_, "Label_Wersja", {16, 344, 84, 13});
    AddEdit(groupMain_, Field::Edit_Wersja, {16, 360, 81, 21}, true);
    saveButton_ = new QPushButton(groupMain_);
    saveButton_->setObjectName(QStringLiteral("B_wyslij"));
    saveButton_->setGeometry(16, 400, 89, 33);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field would
    // then press it and send the settings. The two file buttons are treated the same way.
    saveButton_->setAutoDefault(false);

    // The settings backup, below the design's controls: a row the design did not have.
    saveFileButton_ = new QPushButton(this);
    saveFileButton_->setObjectName(QStringLiteral("B_SaveToFile"));
    saveFileButton_->setAutoDefault(false);
    loadFileButton_ = new QPushButton(this);
    loadFileButton_->setObjectName(QStringLiteral("B_LoadFromFile"));
    loadFileButton_->setAutoDefault(false);
    connect(saveFileButton_, &QPushButton::clicked, this, [this] { SaveSettingsToFile(); });
    connect(loadFileButton_, &QPushButton::clicked, this, [this] { LoadSettingsFromFile(); });

    // activated is emitted for the user's choice only, so refilling the lists in MirrorLists does
    // not write a selection back into the form.
    connect(sampling_, &QComboBox::activated, this,
            [this](int index) { form_.ComboBox_ImPomiarow.selected = index; });
    connect(zeroing_, &QComboBox::activated, this, [this](int index) { form_.ComboB_Zer.selected = index; });
    // Leaving a field for the save button counts as leaving it: its exit rule runs before the write.
    connect(saveButton_, &QPushButton::pressed, this, [this] { RunPendingExit(); });
    // By now the pressed signal has run the exit rule, so the write sees the field as the rule
    // left it.
    connect(saveButton_, &QPushButton::clicked, this, [this] { BWyslijPClick(); });

    // Hidden until a device has been read; ApplyLayout then shows the groups the model's layout
    // marks as visible.
    groupOvix_->hide();
    groupQ2B_->hide();
    groupHX_->hide();
}

// Runs at each activation, so the captions are set anew in the language current at that opening.
void TFormUstawienia::DialogCaptions() {
    const Language lang = language_;
    const auto set = [&](const char* name, const TextPair& pair) {
        // An unknown name gives a null pointer here, so each name below must match one given to
        // AddLabel exactly.
        QLabel* label = labels_.value(QString::fromLatin1(name));
        label->setText(Text(pair, lang));
        FitLabel(label);
    };
    set("L_PoziomWyzwalania", text::DlgTriggerLevel);
    set("L_Poziom_Zapalnika", text::DlgIgniterHeight);
    set("L_Kalibracja_Temp", text::DlgTemperature);
    set("L_Ust_Probk", caption::Sampling);
    set("LZerReczne", text::DlgManualReset);
    set("L_Numer_Zawodnika", caption::CompetitorNo);
    set("L_NrSer", caption::SerialNo);
    set("L_CzasOp", text::DlgDelay);
    set("L_Sek", text::DlgSeconds);
    set("Label_Wersja", text::DlgSoftwareVersion);
    set("L_Detherm", text::DlgDethermalizer);
    set("L_Staging", text::DlgStaging);
    saveButton_->setText(Text(caption::SaveSettings, lang));
    saveFileButton_->setText(Text(text::SaveSettingsFile, lang));
    loadFileButton_->setText(Text(text::LoadSettingsFile, lang));
}

// Called by the form when a field's text changes. If the form keeps "12" while the field shows
// "12a", the field is written back to "12".
void TFormUstawienia::MirrorText(Field field, const std::string& text) {
    QLineEdit* edit = edits_[static_cast<int>(field)];
    const QString shown = QString::fromStdString(text);
    // An equal text is left alone, because setText moves the cursor to the end and would disturb
    // someone typing in the middle.
    if (edit->text() == shown) return;
    edit->setText(shown);
    // A read-only text wider than its field ("V 2024.10 Ovix") shows its beginning, not its end.
    if (edit->isReadOnly()) edit->setCursorPosition(0);
}

void TFormUstawienia::MirrorLists() {
    const auto fill = [](QComboBox* combo, const ListView& list) {
        // Clearing and filling change the current index several times; the blocker keeps these
        // passing states from being signalled.
        const QSignalBlocker block(combo);
        combo->clear();
        for (const std::string& item : list.items)
            combo->addItem(QString::fromStdString(item));
        // Must follow the loop: adding the first item to an empty combo box selects it. Index -1
        // shows the box empty when the form has no selection.
        combo->setCurrentIndex(list.HasSelection() ? list.selected : -1);
    };
    fill(sampling_, form_.ComboBox_ImPomiarow);
    fill(zeroing_, form_.ComboB_Zer);
}

// Needs layout_ filled by ArrangeForModel. The file row is placed last because it reads the bottom
// of the main group and the width of the dialog, both of which are set just before.
void TFormUstawienia::ApplyLayout() {
    const SettingsLayout& layout = layout_;
    const auto apply = [](QGroupBox* group, const GroupLayout& g) {
        group->setGeometry(ToQRect(g.rect));
        group->setVisible(g.visible);
    };
    apply(groupOvix_, layout.GroupBox_Ovix);
    apply(groupQ2B_, layout.GroupBox_Q2B);
    apply(groupHX_, layout.GroupBox_HX);
    apply(groupMain_, layout.GroupBox_Main);
    ApplyOuterSize();
    PlaceFileRow();
}

void TFormUstawienia::PlaceFileRow() {
    constexpr int kMargin = 4, kButtonHeight = 23, kGap = 2;
    // QRect::bottom is the last row inside the rectangle, hence the 1. A main group at 200 with
    // height 450 has its bottom at 649, so the save button starts at 654 and the load button at
    // 654 + 23 + 2 = 679.
    const int top = groupMain_->geometry().bottom() + 1 + kMargin;
    const int width = this->width() - 2 * kMargin;
    saveFileButton_->setGeometry(kMargin, top, width, kButtonHeight);
    loadFileButton_->setGeometry(kMargin, top + kButtonHeight + kGap, width, kButtonHeight);
}

// The layout gives the outer size; the window frame comes off it. Before the first showing the window
// system reports no frame even where there will be one, so the last measured frame is used.
void TFormUstawienia::ApplyOuterSize() {
    // An outer width of 205 with a frame 6 wide leaves 199 for the contents. The file row is added
    // to the height because the layout does not count it.
    setFixedSize(layout_.outerWidth - frame_.width(), layout_.outerHeight - frame_.height() + kFileRowHeight);
}

// Runs each time the dialog is shown. The form is activated first, so that the lists, the layout
// and the title are taken from its state afterwards. The texts need no step here, since the
// listener brings them.
void TFormUstawienia::FormActivate() {
    DialogCaptions();
    form_.Activate();
    ArrangeForModel(layout_, form_.Device().Model());
    MirrorLists();
    ApplyLayout();
    setWindowTitle(QString::fromStdString(form_.title));
}

// Reads the settings and prepares title and place; false means the dialog is not to be opened. The
// adapter is kept by pointer for the later write, so it must live as long as the dialog can be
// used.
bool TFormUstawienia::PrepareFromDevice(link::Adapter& adapter, QWidget* mainWindow) {
    adapter_ = &adapter;
    const bool ready = commands::OpenSettings(adapter, form_, observer_).Ok();
    // Hidden whether or not the reading succeeded, so no group of a previously read model is left
    // showing. Activation shows those that apply.
    groupOvix_->hide();
    groupHX_->hide();
    groupQ2B_->hide();
    if (!ready) return false;
    // Arranged for the model just read before it is placed, so that it opens at the same place and size
    // the first time as every other time.
    ArrangeForModel(layout_, form_.Device().Model());
    if (mainWindow != nullptr) {
        // Before the dialog's own frame has been measured, the main window's is the best guess: the
        // same window system drew it, so the first opening has the size of every later one.
        if (!frameMeasured_ && mainWindow->isVisible())
            frame_ = mainWindow->frameGeometry().size() - mainWindow->geometry().size();
        // Centred by the outer size this activation gives it. Not frameGeometry(), which lacks the
        // frame until the dialog has been shown.
        const QRect main = mainWindow->frameGeometry();
        // Uses the full outer size with the file row, the same sum from which ApplyOuterSize takes
        // off the frame.
        const Point at = CentredOn({main.left(), main.top(), main.width(), main.height()}, layout_.outerWidth,
                                   layout_.outerHeight + kFileRowHeight);
        move(at.left, at.top);
        // Remembered because the window system may put the window elsewhere when it appears;
        // event() moves it back once it is active.
        placeAt_ = QPoint(at.left, at.top);
    }
    setWindowTitle(QString::fromStdString(form_.title));
    return true;
}

// exec blocks until the dialog is closed. Its show event runs FormActivate, so the widgets are
// filled after the device has been read.
void TFormUstawienia::Ustawienia1Click(link::Adapter& adapter, QWidget* mainWindow) {
    if (PrepareFromDevice(adapter, mainWindow)) exec();
}

void TFormUstawienia::RunPendingExit() {
    if (!pendingExit_) return;
    const Field field = *pendingExit_;
    // Cleared before the rule runs: if the rule opens a box, the change of focus would otherwise
    // find the field still pending and run the rule a second time.
    pendingExit_.reset();
    form_.Exit(field);
}

// The exit rule is run here too, which does nothing if the press of the button has already done
// it. Without an adapter nothing is sent, and the dialog stays open after any outcome ClosesDialog
// does not accept.
void TFormUstawienia::BWyslijPClick() {
    RunPendingExit();
    if (adapter_ == nullptr) return;
    lastOutcome_ = config::SaveDeviceSettings(*adapter_, form_, observer_);
    if (config::ClosesDialog(lastOutcome_)) FormClose();
}

// The exit rule comes first, so that the file gets the value the rule leaves. For a model named X
// with serial number 123 the proposed name is "altimetr-X-123.json".
void TFormUstawienia::SaveSettingsToFile() {
    RunPendingExit();
    const std::string proposed = std::string("altimetr-") + form_.Device().Model().name + "-" +
                                 std::to_string(form_.Device().SerialNumber) + ".json";
    const std::optional<std::string> path =
        prompts_.ChooseFile(FileDialogKind::Save, std::string(), proposed);
    if (!path) return;
    // The question is put only when the path exists, and any answer but Ok leaves that file alone.
    if (platform::StatusOf(*path) &&
        form_.Notices().Notify(Notice::Question(text::FileExists, text::CaptionSave)) != Answer::Ok)
        return;
    (void)commands::SaveSettingsFile(*path, form_); // a failure has been told
}

void TFormUstawienia::LoadSettingsFromFile() {
    // Run before loading, so that the rule deals with what the user typed and not with a value
    // that came from the file.
    RunPendingExit();
    const std::optional<std::string> path =
        prompts_.ChooseFile(FileDialogKind::Open, std::string(), std::string());
    if (!path) return;
    // Loaded texts reach the fields through the change listener, but the lists have no listener
    // and must be copied here. After any other result they stay as they are.
    if (commands::LoadSettingsFile(*path, form_) == commands::SettingsFileLoad::Loaded) MirrorLists();
}

void TFormUstawienia::FormClose() {
    done(QDialog::Accepted);
}

// Activation comes before the base class handles the event, so captions, lists and layout are in
// place when the dialog appears.
void TFormUstawienia::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TFormUstawienia::closeEvent(QCloseEvent* event) {
    // Cleared before the base call, because closing takes the focus from the field and the
    // FocusOut would then run its rule.
    pendingExit_.reset(); // the close box sends nothing and checks nothing
    QDialog::closeEvent(event);
}

bool TFormUstawienia::event(QEvent* event) {
    // Once the dialog is up and active its frame is known (none offscreen or without a window manager):
    // when it is not the one assumed, the outer size is set again with the real one.
    if (event->type() == QEvent::WindowActivate) {
        // The outer size less the inner one gives the borders and title bar: 205x694 around
        // 199x664 is a frame of 6x30.
        const QSize measured = frameGeometry().size() - geometry().size();
        frameMeasured_ = true;
        if (measured != frame_) {
            frame_ = measured;
            ApplyOuterSize();
        }
        // The place is corrected once and then forgotten; otherwise a later activation would pull
        // the dialog back from where the user had moved it.
        if (placeAt_ && pos() != *placeAt_) move(*placeAt_);
        placeAt_.reset();
    }
    return QDialog::event(event);
}

// Watches the edits for focus: entering a field marks it as pending, and leaving it runs its exit
// rule. The event is passed on in each case, so the edit still handles it.
bool TFormUstawienia::eventFilter(QObject* watched, QEvent* event) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit != nullptr && fieldOf_.contains(edit)) {
        const Field field = fieldOf_.value(edit);
        if (event->type() == QEvent::FocusIn && !edit->isReadOnly()) {
            // A read-only field is never marked, as the user cannot have changed it.
            pendingExit_ = field;
        } else if (event->type() == QEvent::FocusOut) {
            // A box or popup taking the focus for a moment is not leaving the field.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The last condition stops a second run when the save button has already run the rule.
            // After a box or popup the field is still pending, so its rule runs when the user
            // really leaves it.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
                pendingExit_ == field)
                RunPendingExit();
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace alt::ui
