// The settings dialog against the virtual altimeter, one device per model and hardware: the controls,
// the arrangement per model, typing under the field rules, and read -> edit -> save -> zero.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>

#include "../support/recording_prompts.h"
#include "commands/prompts_observer.h"
#include "core/texts.h"
#include "files/settings_file.h"
#include "link/adapter.h"
#include "sim/sim_port.h"
#include "support/window_fixture.h"
#include "ui/qt_prompts.h"
#include "ui/settings_dialog.h"

using namespace alt;

namespace {

// The four models in the order of the cases' columns and titles.
enum class Model { Tellim, HX, Q2B, Brakkor };

// Members are built in the order they are declared, and the order matters: `port` takes `clock`,
// `adapter` takes `port` and `state`, and `dialog` takes `state`, `prompts` and `language`. Moving
// one above what it is built from would hand it an object not yet constructed. Destruction runs
// the other way, so the dialog goes before the state and the prompts it was given.
struct Rig {
    explicit Rig(const sim::Identity& identity, Language languageIndex = Language::English)
        : language(languageIndex) {
        // The body runs once all members exist, so the device joins a port that the adapter
        // already refers to. The rig keeps its own pointer to the device so that tests can look at
        // the stored settings behind the dialog's back.
        altimeter = std::make_shared<sim::Altimeter>(identity, std::vector<uint8_t>{});
        port.AddDevice(altimeter);
    }
    std::shared_ptr<sim::VirtualClock> clock = std::make_shared<sim::VirtualClock>();
    sim::SimulatedPort port{clock};
    std::shared_ptr<sim::Altimeter> altimeter;
    Language language;
    DeviceIdentity state;
    alt::testing::RecordingPrompts prompts;
    link::Adapter adapter{port, state};
    ui::TFormUstawienia dialog{state, prompts, language};

    // Searches by object name and type at any depth below the dialog. The result is null when the
    // name is unknown or the widget is of another type, and most callers use it unchecked, so
    // renaming a control crashes these tests rather than failing them politely.
    template <class T> T* Find(const char* name) { return dialog.findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }

    // Opens the dialog as the menu entry does, without the modal run.
    void Open() {
        // A failing QVERIFY returns from this helper alone. The failure is recorded, but the
        // calling test goes on with its next line.
        QVERIFY(dialog.PrepareFromDevice(adapter, nullptr));
        dialog.show();
        dialog.activateWindow();
        // The window has to be active, not just visible: Type() works by moving the focus, and an
        // inactive window does not give its fields real focus-in and focus-out events.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    // Enters a field, replaces its text by typing, and leaves it for `next`.
    void Type(const char* name, const QString& text, QWidget* next) {
        // With the old text selected, the first key replaces it and the keys arrive one by one, as
        // from a user. The last step moves the focus away, which sets off the field's exit rule,
        // so `next` must be a different widget from the one typed into.
        QLineEdit* edit = Edit(name);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        next->setFocus(Qt::TabFocusReason);
    }
};

// Rows shared by two tests. The model travels as an int, which Qt Test can store without
// registering the enum, and the tests cast it back. The dialog is not told the model: it has to
// work it out from the serial, year and minor of the device, and the column is what the tests
// compare with.
void AddDevices() {
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("model");
    QTest::newRow("Tellim old") << 1500 << 20 << 5 << int(Model::Tellim);
    QTest::newRow("Tellim new") << 2500 << 24 << 3 << int(Model::Tellim);
    QTest::newRow("HX old") << 1500 << 25 << 12 << int(Model::HX);
    QTest::newRow("Q2B old") << 1500 << 21 << 4 << int(Model::Q2B);
    QTest::newRow("Brakkor old") << 1500 << 25 << 210 << int(Model::Brakkor);
    QTest::newRow("Brakkor new") << 4500 << 24 << 205 << int(Model::Brakkor);
}

// The casts are needed because braces refuse a narrowing conversion. The serial must fit 16 bits
// and the other two 8 bits; a larger number in a row would wrap silently, for example a minor of
// 260 would become 4.
sim::Identity IdentityOf(int serial, int year, int minor) {
    return {static_cast<uint16_t>(serial), static_cast<uint8_t>(year), static_cast<uint8_t>(minor)};
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in `_data` is not a test itself: it fills
// the table for its namesake, which then runs once per row. Each test builds its own device and
// dialog, so none depends on what an earlier one left behind.
class TestSettingsDialog : public QObject {
    Q_OBJECT
  private slots:
    void controls();
    void arrangement_data() { AddDevices(); }
    void arrangement();
    void typingFollowsTheFieldRules();
    void readEditSaveZero_data() { AddDevices(); }
    void readEditSaveZero();
    void closingSendsNothing();
    void centredOnTheMainWindow();
    void failedReadShowsNoDialog();
    void noToTheSaveQuestionSendsNothing();
    void verifyFailureReplacesTheSuccessNotice();
    void settingsFileSavedAndLoadedBack();
    void setupDefaultAsksFirst();
    void screenshots();
    void questionScreenshots();
};

// The dialog is not prepared from the device here, so the table holds the layout as constructed.
// Reading a device moves things: GroupBox_Q2B stands at x 161 in this table and at 32 in
// arrangement().
void TestSettingsDialog::controls() {
    Rig rig({2500, 24, 3});
    // Positions are relative to the parent named in the row, not to the dialog. A null `fixedText`
    // means the text is not compared, which suits edits, lists and texts that depend on the
    // language or the device.
    struct Control {
        const char* name;
        const char* parent;
        QRect geometry;
        const char* fixedText;
    };
    const Control controls[] = {
        {"GroupBox_Ovix", "FormUstawienia", {32, 13, 130, 181}, "   Firing the igniter"},
        {"E_Wyzwalanie_Zapalnika", "GroupBox_Ovix", {15, 42, 73, 21}, nullptr},
        {"Label3", "GroupBox_Ovix", {91, 46, 14, 13}, "[%]"},
        {"E_Dether_Timer", "GroupBox_Ovix", {15, 92, 73, 21}, nullptr},
        {"Label5", "GroupBox_Ovix", {92, 97, 23, 13}, "[sek]"},
        {"E_Staging_Timer", "GroupBox_Ovix", {15, 146, 73, 21}, nullptr},
        {"GroupBox_Q2B", "FormUstawienia", {161, 15, 130, 130}, " Firing the Igniter Q2B"},
        {"Label4", "GroupBox_Q2B", {11, 27, 83, 13}, "Time to fire igniter"},
        {"E_Wyzwalanie_Zapalnika_Q2B", "GroupBox_Q2B", {11, 44, 73, 21}, nullptr},
        {"E_Poziom_Zapalnika_Q2B", "GroupBox_Q2B", {12, 93, 73, 21}, nullptr},
        {"GroupBox_HX", "FormUstawienia", {297, 15, 130, 130}, "Firing the Igniter % Max"},
        {"Label12", "GroupBox_HX", {14, 27, 96, 13}, "Firing the igniter in %"},
        {"E_Wyzwalanie_Zapalnika_HX", "GroupBox_HX", {14, 44, 73, 21}, nullptr},
        {"E_Poziom_Zapalnika_HX", "GroupBox_HX", {13, 93, 73, 21}, nullptr},
        {"GroupBox_Main", "FormUstawienia", {32, 200, 130, 450}, ""},
        {"E_Poziom", "GroupBox_Main", {16, 25, 81, 21}, nullptr},
        {"E_Kal_Temp", "GroupBox_Main", {16, 72, 81, 21}, nullptr},
        {"Label23", "GroupBox_Main", {101, 78, 17, 13}, "[°C]"},
        {"ComboBox_ImPomiarow", "GroupBox_Main", {16, 120, 81, 21}, nullptr},
        {"ComboB_Zer", "GroupBox_Main", {16, 168, 81, 21}, nullptr},
        {"E_NrZaw", "GroupBox_Main", {16, 216, 81, 21}, nullptr},
        {"E_CzasOp", "GroupBox_Main", {16, 264, 81, 21}, nullptr},
        {"L_Sek", "GroupBox_Main", {98, 268, 23, 13}, nullptr},
        {"E_NrSer", "GroupBox_Main", {16, 315, 81, 21}, nullptr},
        {"Edit_Wersja", "GroupBox_Main", {16, 360, 81, 21}, nullptr},
        {"B_wyslij", "GroupBox_Main", {16, 400, 89, 33}, nullptr},
    };
    QCOMPARE(rig.dialog.objectName(), QStringLiteral("FormUstawienia"));
    QCOMPARE(rig.dialog.size(), QSize(199, 664));
    QCOMPARE(rig.dialog.font().pixelSize(), 11);
    for (const Control& c : controls) {
        // Looked up as a plain QWidget, so one table serves labels, edits, lists and boxes; the
        // casts below then pick the checks that fit the kind. The name is passed on as the failure
        // message, since the loop alone would not tell which row failed.
        auto* widget = rig.Find<QWidget>(c.name);
        QVERIFY2(widget != nullptr, c.name);
        QCOMPARE(widget->parentWidget()->objectName(), QString::fromLatin1(c.parent));
        if (qobject_cast<QLabel*>(widget) != nullptr) {
            // Labels grow to their text like the design's self-sizing labels; never below the design.
            QCOMPARE(widget->pos(), c.geometry.topLeft());
            QVERIFY(widget->width() >= c.geometry.width() && widget->height() >= c.geometry.height());
        } else {
            QCOMPARE(widget->geometry(), c.geometry);
        }
        if (c.fixedText == nullptr) continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            QCOMPARE(label->text(), QString::fromUtf8(c.fixedText));
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(group->title(), QString::fromUtf8(c.fixedText));
    }
    for (const char* readOnly : {"E_Kal_Temp", "E_NrSer", "Edit_Wersja"})
        QVERIFY(rig.Edit(readOnly)->isReadOnly());
    QVERIFY(!rig.Edit("E_Poziom")->isReadOnly());
}

void TestSettingsDialog::arrangement() {
    QFETCH(int, serial);
    QFETCH(int, year);
    QFETCH(int, minor);
    QFETCH(int, model);
    Rig rig(IdentityOf(serial, year, minor));
    rig.Open();
    const auto m = static_cast<Model>(model);
    // isVisible() is true only when the parents are shown too, so this gives a useful answer only
    // after Open().
    const auto visible = [&](const char* name) { return rig.Find<QGroupBox>(name)->isVisible(); };
    QCOMPARE(visible("GroupBox_Ovix"), m == Model::Brakkor);
    QCOMPARE(visible("GroupBox_HX"), m == Model::HX);
    QCOMPARE(visible("GroupBox_Q2B"), m == Model::Q2B);
    // The three igniter boxes share one place at the left edge, the hidden ones included, so
    // whichever one the model shows appears in the same column.
    for (const char* group : {"GroupBox_Ovix", "GroupBox_HX", "GroupBox_Q2B"})
        QCOMPARE(rig.Find<QGroupBox>(group)->x(), 32);
    // HX and Q2B share the last value of each line. The main box moves down to make room for the
    // igniter box, and the window grows to match: from Tellim to Brakkor the box goes from 8 to
    // 205 and the height from 510 to 707, 197 in both cases.
    const int mainTop = m == Model::Tellim ? 8 : m == Model::Brakkor ? 205 : 151;
    const int height = m == Model::Tellim ? 510 : m == Model::Brakkor ? 707 : 655;
    QCOMPARE(rig.Find<QGroupBox>("GroupBox_Main")->y(), mainTop);
    // The design's height, and below it the row of the settings file buttons.
    QCOMPARE(rig.dialog.frameGeometry().size(), QSize(215, height + ui::TFormUstawienia::kFileRowHeight));
    const QRect main = rig.Find<QGroupBox>("GroupBox_Main")->geometry();
    for (const char* button : {"B_SaveToFile", "B_LoadFromFile"}) {
        auto* b = rig.Find<QPushButton>(button);
        QVERIFY2(b->isVisible(), button);
        // QRect::bottom() is the last row inside the rectangle, so a button directly beneath the
        // main box already passes. The second half makes sure the window was made tall enough to
        // hold the row.
        QVERIFY2(b->y() > main.bottom() && rig.dialog.rect().contains(b->geometry()), button);
        QVERIFY2(b->width() >= b->sizeHint().width(), button); // the caption is not cut off
    }
    // Indexed by the model column, so the titles must stay in the order of the enum: 0 is Tellim,
    // 3 is Brakkor. A new model needs its title at the same position.
    const char* titles[] = {"Setup Orvek Tellim", "Setup ALt. with Igniter", "Setup Altimeter Q2B",
                            "Setup Orvek Brakkor"};
    QCOMPARE(rig.dialog.windowTitle(), QString::fromLatin1(titles[model]));
    QCOMPARE(rig.Edit("E_NrSer")->text(), QString::number(serial));
    for (const char* readOnly : {"E_Kal_Temp", "E_NrSer", "Edit_Wersja"})
        QCOMPARE(rig.Edit(readOnly)->cursorPosition(), 0); // a text wider than the field shows its start
    // An index of -1 would mean that the setting read from the device matched no entry of the
    // list.
    QVERIFY(rig.Find<QComboBox>("ComboBox_ImPomiarow")->currentIndex() >= 0);
    QCOMPARE(rig.Find<QComboBox>("ComboB_Zer")->count(), 2);
    QVERIFY(rig.prompts.messages.empty());
}

void TestSettingsDialog::typingFollowsTheFieldRules() {
    Rig rig({1500, 25, 210}, Language::Polish); // Brakkor, Polish
    rig.Open();
    QCOMPARE(rig.Find<QLabel>("L_CzasOp")->text(), QStringLiteral("Czas Opoznienia"));
    for (const char* name : {"L_CzasOp", "L_Kalibracja_Temp", "LZerReczne"}) {
        QLabel* label = rig.Find<QLabel>(name);
        QVERIFY2(label->width() >= label->sizeHint().width(), name); // captions are not cut off
    }
    QCOMPARE(rig.Find<QPushButton>("B_wyslij")->text(), QStringLiteral("Zapisz"));
    QLineEdit* trigger = rig.Edit("E_Poziom");

    // One call for each expected box. 250 is over the limit and comes back as 200 with the first
    // message; the two timers below are under their limits and give the other two.
    rig.Type("E_Poziom", QStringLiteral("250"), rig.Edit("E_NrZaw"));
    QCOMPARE(trigger->text(), QStringLiteral("200"));
    rig.Type("E_Dether_Timer", QStringLiteral("5"), trigger); // left: raised to 10
    QCOMPARE(rig.Edit("E_Dether_Timer")->text(), QStringLiteral("10"));
    rig.Type("E_Staging_Timer", QStringLiteral("0,3"), trigger); // empties the dethermaliser; left: 0.5
    QCOMPARE(rig.Edit("E_Dether_Timer")->text(), QString());
    // The field shows the separator the form is using, whatever was typed, so the expected text is
    // put together from it: `0`, the separator, `5`.
    QCOMPARE(rig.Edit("E_Staging_Timer")->text(),
             QString(QChar(rig.dialog.Form().decimalSeparator)).prepend('0').append('5'));
    const QStringList expected = {QStringLiteral("Za duza wartosc"), QStringLiteral("Za mala wartosc"),
                                  QStringLiteral("Za mala wartosc")};
    QStringList shown;
    for (const auto& m : rig.prompts.messages) {
        shown << QString::fromStdString(m.text);
        QCOMPARE(QString::fromStdString(m.caption), QStringLiteral("Altimetr - problem"));
    }
    // Comparing the whole list also catches surplus boxes. Emptying the dethermaliser field and
    // passing through E_Poziom on the way must not raise any.
    QCOMPARE(shown, expected);
}

void TestSettingsDialog::readEditSaveZero() {
    QFETCH(int, serial);
    QFETCH(int, year);
    QFETCH(int, minor);
    QFETCH(int, model);
    Rig rig(IdentityOf(serial, year, minor));
    const auto m = static_cast<Model>(model);
    // A firing level above the trigger level, as a configured device has it: leaving an igniter
    // field (the first field has the focus when the dialog opens) checks the level.
    rig.altimeter->Settings().igniterLevel = 100;
    // Open() reads the device, so the level set above has to be in place before this call to reach
    // the fields.
    rig.Open();
    QWidget* away = rig.Edit("E_Poziom");
    // Each model fills the fields of its own igniter box, and Tellim has none. The levels 80 and
    // 90 stay above the 60 typed into E_Poziom further down, so the level check raises no box.
    switch (m) {
    case Model::HX:
        rig.Type("E_Poziom_Zapalnika_HX", QStringLiteral("80"), away);
        rig.Type("E_Wyzwalanie_Zapalnika_HX", QStringLiteral("40"), away);
        break;
    case Model::Q2B:
        rig.Type("E_Wyzwalanie_Zapalnika_Q2B", QStringLiteral("120"), away);
        rig.Type("E_Poziom_Zapalnika_Q2B", QStringLiteral("90"), away);
        break;
    case Model::Brakkor:
        rig.Type("E_Dether_Timer", QStringLiteral("120"), away);
        break;
    case Model::Tellim:
        break;
    }
    rig.Type("E_Poziom", QStringLiteral("60"), rig.Edit("E_NrZaw"));
    rig.Type("E_NrZaw", QStringLiteral("42"), away);
    auto* sampling = rig.Find<QComboBox>("ComboBox_ImPomiarow");
    sampling->setCurrentIndex(4);
    // setCurrentIndex() does not emit activated(), which Qt reserves for a choice made by the
    // user. The test emits it by hand so that the dialog takes the new index as a user's choice;
    // the zeroing list below needs the same.
    emit sampling->activated(4);
    auto* zeroing = rig.Find<QComboBox>("ComboB_Zer");
    zeroing->setCurrentIndex(0);
    emit zeroing->activated(0);
    // The macro may evaluate its message even when the check passes, so the conditional keeps it
    // from indexing an empty list.
    QVERIFY2(rig.prompts.messages.empty(),
             rig.prompts.messages.empty() ? "" : rig.prompts.messages[0].text.c_str());

    // The delay is left for the save button: its exit rule raises 5 to 10 before the write starts.
    QLineEdit* delay = rig.Edit("E_CzasOp");
    // Type() is not used here because it would move the focus on by itself. The click on the
    // button has to be what takes the focus away.
    delay->setFocus(Qt::TabFocusReason);
    delay->selectAll();
    QTest::keyClicks(delay, QStringLiteral("5"));
    QTest::mouseClick(rig.Find<QPushButton>("B_wyslij"), Qt::LeftButton);

    QCOMPARE(rig.dialog.LastWriteOutcome(), config::WriteOutcome::Done);
    QVERIFY(!rig.dialog.isVisible());
    // The exit rule's box, the question with the changes and the zeroing, then the success notice once
    // the settings read back are the ones written.
    const std::vector<std::string> texts = rig.prompts.Texts();
    // The exact count also guards the indexing below, since QCOMPARE leaves the test when it
    // fails.
    QCOMPARE(texts.size(), std::size_t(3));
    QCOMPARE(texts[0], std::string(text::TooSmall.Pick(alt::Language::English)));
    // rfind() with position 0 can match only at the very start, so this reads as "begins with".
    // The changes listed after the heading differ by model and are checked piecemeal.
    QVERIFY(texts[1].rfind(text::SettingsChanges.Pick(alt::Language::English), 0) == 0);
    QVERIFY(texts[1].find("Competitor No.: ") != std::string::npos);
    QVERIFY(texts[1].find(text::SettingsWillZero.Pick(alt::Language::English)) != std::string::npos);
    QCOMPARE(rig.prompts.messages[1].buttons, Buttons::YesNo);
    QCOMPARE(texts[2], std::string(text::SetupResetOk.Pick(alt::Language::English)));
    const sim::SettingsBlock& block = rig.altimeter->Settings();
    // With a status byte of 0 the device holds the trigger level in quarter metres, so the 60
    // typed is stored as 60 * 4 = 240. Otherwise it is stored as typed.
    const bool quarterMetres = rig.state.StatusByte == 0;
    QCOMPARE(int(block.competitor), 42);
    QCOMPARE(int(block.triggerWord), quarterMetres ? 240 : 60);
    // The delay is stored in hundredths: the 5 typed was raised to 10 on leaving the field, and 10
    // * 100 = 1000.
    QCOMPARE(int(block.delay), 1000);
    // The stored code is not always the list index. In the list of eight entries index 4 stands
    // for code 2; in the other list index and code are the same.
    QCOMPARE(int(block.samplingCode), sampling->count() == 8 ? 2 : 4);
    QVERIFY(!block.manualZeroing);
    // Exactly one zeroing per save: 0 would mean it was left out after the write, 2 that it was
    // sent twice.
    QCOMPARE(rig.altimeter->ResetCount(), 1);
    if (m == Model::HX) {
        QCOMPARE(int(block.igniterWord), 40);
        QCOMPARE(int(block.igniterLevel), 80);
    }
    if (m == Model::Q2B) {
        QCOMPARE(int(block.igniterWord), 120);
        QCOMPARE(int(block.igniterLevel), 90);
    }
    if (m == Model::Brakkor) QCOMPARE(int(block.dethermaliser), 120);

    // Opened again, the dialog shows what was saved.
    rig.prompts.Clear();
    rig.Open();
    // These texts come from a fresh read of the device, so they also check the conversions
    // backwards: a delay of 1000 shows as 10, and a trigger word of 240 or 60 shows as 60 either
    // way.
    QCOMPARE(rig.Edit("E_CzasOp")->text(), QStringLiteral("10"));
    QCOMPARE(rig.Edit("E_NrZaw")->text(), QStringLiteral("42"));
    QCOMPARE(rig.Edit("E_Poziom")->text(), QStringLiteral("60"));
    QCOMPARE(sampling->currentIndex(), 4);
    QCOMPARE(zeroing->currentIndex(), 0);
}

void TestSettingsDialog::closingSendsNothing() {
    Rig rig({2500, 24, 3});
    rig.Open();
    rig.Type("E_NrZaw", QStringLiteral("77"), rig.Edit("E_Poziom"));
    // Opening the dialog has already exchanged frames with the device. Clearing the record here
    // means that whatever is found below was sent by the closing.
    rig.port.ClearRecord();
    rig.dialog.close();
    QVERIFY(rig.port.Frames().empty());
    // The simulated device starts with competitor 0, so the 77 typed got no further than the
    // field.
    QCOMPARE(int(rig.altimeter->Settings().competitor), 0);
}

// Centred on the main window by the outer size of the model just read, and at the same place and size
// the first time as the second.
void TestSettingsDialog::centredOnTheMainWindow() {
    Rig rig({4500, 24, 205}); // Brakkor: 215 x 707
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 801, 600);
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    const int row = ui::TFormUstawienia::kFileRowHeight;
    // Horizontally this gives 100 + 586 / 2 = 393. Vertically the dialog is taller than the main
    // window, so the offset is negative and the dialog starts above the window's top edge; it is
    // not pushed back down. Integer division drops the half towards zero, and the dialog has to
    // round the same way.
    const QRect expected(100 + (801 - 215) / 2, 100 + (600 - 707 - row) / 2, 215, 707 + row);
    // The same dialog object is used for both rounds. The second starts with whatever size and
    // frame the first one left, which must not shift the result.
    for (int opening = 1; opening <= 2; ++opening) {
        QVERIFY(rig.dialog.PrepareFromDevice(rig.adapter, &mainWindow));
        // Checked before show(): the place is settled while preparing, so the window does not
        // appear somewhere else first and then jump.
        QCOMPARE(rig.dialog.pos(), expected.topLeft());
        rig.dialog.show();
        const QSize shownSize = rig.dialog.size(); // before the window system reports its frame
        QVERIFY(QTest::qWaitForWindowActive(&rig.dialog));
        QCOMPARE(rig.dialog.frameGeometry(), expected);
        QCOMPARE(rig.dialog.size(), shownSize); // not resized once it is up
        rig.dialog.close();
    }
}

void TestSettingsDialog::failedReadShowsNoDialog() {
    Rig rig({1500, 21, 4});
    // The fault must be planted before the read starts. It cuts short the answer to the '6'
    // request, one of those the dialog needs to fill its fields.
    rig.port.AddFault({sim::FaultKind::ShortAnswer, '6', 0, 0});
    QVERIFY(!rig.dialog.PrepareFromDevice(rig.adapter, nullptr));
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.prompts.Texts(), std::vector<std::string>{text::PortError.Pick(alt::Language::English)});
    // A failed read must not leave the port open, or the next command would find it in use.
    QVERIFY(!rig.adapter.IsOpen());
}

void TestSettingsDialog::noToTheSaveQuestionSendsNothing() {
    Rig rig({2500, 24, 3});
    rig.Open();
    rig.Type("E_NrZaw", QStringLiteral("77"), rig.Edit("E_Poziom"));
    rig.port.ClearRecord();
    // The answer is queued before the click, because the question is asked and answered while the
    // click is still being handled. Cancel stands for the No button here.
    rig.prompts.answers = {Answer::Cancel};
    QTest::mouseClick(rig.Find<QPushButton>("B_wyslij"), Qt::LeftButton);
    QCOMPARE(rig.dialog.LastWriteOutcome(), config::WriteOutcome::NotConfirmed);
    // Unlike a completed save, a refused one leaves the dialog open with the edits in it.
    QVERIFY(rig.dialog.isVisible());
    QVERIFY(rig.port.Frames().empty());
    QCOMPARE(int(rig.altimeter->Settings().competitor), 0);
}

// An altimeter that acknowledges the competitor frame but does not store it: the dialog names the
// fields in place of "Setup & Reset OK" and stays open for another try.
void TestSettingsDialog::verifyFailureReplacesTheSuccessNotice() {
    for (const Language language : kLanguages) {
        // A new rig for each language, since the dialog is given its language when it is built.
        Rig rig({2500, 24, 3}, language);
        rig.altimeter->SetDroppedWrites("5");
        rig.Open();
        rig.Type("E_NrZaw", QStringLiteral("42"), rig.Edit("E_Poziom"));
        QTest::mouseClick(rig.Find<QPushButton>("B_wyslij"), Qt::LeftButton);
        // The write itself meets no error, because the device acknowledges each frame. The loss
        // shows only when the settings are read back and compared with those sent.
        QCOMPARE(rig.dialog.LastWriteOutcome(), config::WriteOutcome::VerifyFailed);
        QVERIFY(rig.dialog.isVisible());
        const std::string expected = language == Language::Polish
                                         ? "Ustawienia nie zostały zapisane poprawnie: Nr.Zawodnika"
                                         : "The altimeter did not store the settings: Competitor No.";
        // The last message is the one to look at: the question before saving was recorded ahead of
        // it.
        QCOMPARE(rig.prompts.messages.back().text, expected);
        QCOMPARE(rig.prompts.messages.back().caption, std::string(text::CaptionProblem.Pick(language)));
        rig.dialog.close();
    }
}

void TestSettingsDialog::settingsFileSavedAndLoadedBack() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("brakkor.json")).toStdString();
    Rig rig({4500, 24, 205});
    rig.Open();
    rig.Type("E_NrZaw", QStringLiteral("42"), rig.Edit("E_Poziom"));
    // Queues the path that the file prompt will return, so it has to be set before the click that
    // opens the prompt.
    rig.prompts.files = {path};
    QTest::mouseClick(rig.Find<QPushButton>("B_SaveToFile"), Qt::LeftButton);
    // Read through the file module and not through the dialog, so that a mistake made alike in the
    // dialog's saving and loading cannot cancel itself out.
    const auto saved = files::ReadSettingsFile(path);
    QVERIFY(saved.has_value());
    QCOMPARE(saved->model, std::string("Brakkor"));

    // Typed over, then loaded back: the file's values return and nothing is sent.
    rig.Type("E_NrZaw", QStringLiteral("7"), rig.Edit("E_Poziom"));
    rig.Find<QComboBox>("ComboB_Zer")->setCurrentIndex(0);
    emit rig.Find<QComboBox>("ComboB_Zer")->activated(0);
    rig.port.ClearRecord();
    rig.prompts.files = {path};
    QTest::mouseClick(rig.Find<QPushButton>("B_LoadFromFile"), Qt::LeftButton);
    QCOMPARE(rig.Edit("E_NrZaw")->text(), QStringLiteral("42"));
    // Compared with the file and not with a fixed number, because the test leaves the zeroing as
    // the device had it when the file was saved.
    QCOMPARE(rig.Find<QComboBox>("ComboB_Zer")->currentIndex(), saved->zeroing.index);
    QVERIFY(rig.port.Frames().empty());

    // Saving over the file asks first; no keeps it.
    rig.prompts.files = {path};
    rig.prompts.answers = {Answer::Cancel};
    rig.Type("E_NrZaw", QStringLiteral("9"), rig.Edit("E_Poziom"));
    QTest::mouseClick(rig.Find<QPushButton>("B_SaveToFile"), Qt::LeftButton);
    QCOMPARE(rig.prompts.messages.back().text, std::string(text::FileExists.Pick(alt::Language::English)));
    // The 9 typed before the click must not have reached the file: its fields still equal those of
    // the first save, with competitor 42.
    QCOMPARE(files::ReadSettingsFile(path)->fields, saved->fields);
    rig.dialog.close();
}

// "Setup Default" asks first; no sends nothing (the "OK" beside the buttons is never shown).
void TestSettingsDialog::setupDefaultAsksFirst() {
    for (const Language language : kLanguages) {
        // Both answers run through the same checks, each with a new window, so the refused case
        // cannot pick up a pause recorded by the accepted one.
        for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
            alt::test::WindowFixture f("default", language);
            f.prompts.answers = {answer};
            f.Action("Se1")->trigger();
            QVERIFY(!f.prompts.messages.empty());
            const auto& question = f.prompts.messages[0];
            QCOMPARE(question.text, std::string(text::SetupDefaultAsk.Pick(language)));
            QCOMPARE(question.buttons, Buttons::YesNo);
            // The "OK" beside the buttons is not a message box, so the prompts record no text for
            // it. What they do record is the pause of 1000 while it is shown, and finding that
            // pause is how the test tells that it appeared.
            const bool okShown =
                std::find(f.prompts.sleeps.begin(), f.prompts.sleeps.end(), 1000) != f.prompts.sleeps.end();
            QCOMPARE(okShown, answer == Answer::Ok);
            QCOMPARE(f.prompts.messages.size(), std::size_t(1));
        }
    }
}

// With ALTIMETR_SHOTS=DIR the dialog of every model is saved there in both languages as a PNG.
void TestSettingsDialog::screenshots() {
    const QString dir = qEnvironmentVariable("ALTIMETR_SHOTS");
    if (dir.isEmpty()) QSKIP("ALTIMETR_SHOTS not set");
    const struct {
        const char* name;
        sim::Identity identity;
    } devices[] = {{"tellim", {2500, 24, 3}},
                   {"hx", {1500, 25, 12}},
                   {"q2b", {1500, 21, 4}},
                   {"brakkor", {4500, 24, 205}}};
    for (const auto& d : devices) {
        for (Language language : kLanguages) {
            Rig rig(d.identity, language);
            rig.Open();
            // Runs the event loop for 50 ms so that pending layout and paint events are done
            // before the picture is taken.
            QTest::qWait(50);
            const QString file =
                QStringLiteral("%1/settings_%2_%3.png")
                    .arg(dir, QString::fromLatin1(d.name), language == Language::Polish ? "pl" : "en");
            // save() does not create directories: if the one named in the variable does not exist,
            // it returns false and the test fails here.
            QVERIFY(rig.dialog.grab().save(file));
        }
    }
}

namespace {
// Grabs each message box the window's own prompts open into DIR/NAME.png (names in order) and answers
// it with its first button (Yes, or OK).
class BoxCatcher : public QObject {
  public:
    // A modal box blocks the code that opened it but runs an event loop of its own, and this timer
    // keeps firing inside that loop. That is how the box gets answered while the caller is still
    // waiting. The lambda connection needs no slot, so the class does without Q_OBJECT.
    BoxCatcher(QString dir, QStringList names) : dir_(std::move(dir)), names_(std::move(names)) {
        connect(&timer_, &QTimer::timeout, this, [this] { Catch(); });
        timer_.start(50);
    }
    int Caught() const { return caught_; }

  private:
    void Catch() {
        // The cast gives null both when no modal window is up and when the modal one is not a
        // message box. Either way the next tick, 50 ms later, tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible()) return;
        // A box beyond the expected names is still answered, so the run does not hang, and still
        // counted, so the comparison with Caught() fails.
        const QString name = caught_ < names_.size() ? names_[caught_] : QStringLiteral("extra");
        box->grab().save(QStringLiteral("%1/%2.png").arg(dir_, name));
        ++caught_;
        // button() returns null when the box has no such button, so a notice with just OK falls
        // through to the second choice. The click closes the box and lets the blocked caller
        // continue.
        QAbstractButton* yes = box->button(QMessageBox::Yes);
        (yes != nullptr ? yes : box->button(QMessageBox::Ok))->click();
    }
    QString dir_;
    QStringList names_;
    int caught_ = 0;
    // Declared last and so destroyed first: the ticks stop before the names and the count they use
    // are gone.
    QTimer timer_;
};
} // namespace

// With ALTIMETR_SHOTS=DIR the Setup Default question, the save's question and a verify failure are
// saved there in both languages, as the window's own message boxes show them.
void TestSettingsDialog::questionScreenshots() {
    const QString dir = qEnvironmentVariable("ALTIMETR_SHOTS");
    if (dir.isEmpty()) QSKIP("ALTIMETR_SHOTS not set");
    for (const Language language : kLanguages) {
        const QString lang = language == Language::Polish ? QStringLiteral("pl") : QStringLiteral("en");
        ui::QtPrompts prompts(nullptr, {});
        {
            // The inner block ends this catcher before the next one is made. Two timers running at
            // once would compete for the same boxes and spoil both the names and the counts.
            BoxCatcher catcher(dir, {QStringLiteral("setup_default_question_") + lang});
            commands::PromptsObserver observer(prompts, language);
            observer.Notify(Notice::YesNoQuestion(text::SetupDefaultAsk, text::CaptionSetup));
            // Notify() comes back only once the box is answered, so the count is final at this
            // point.
            QCOMPARE(catcher.Caught(), 1);
        }
        auto clock = std::make_shared<sim::VirtualClock>();
        sim::SimulatedPort port(clock);
        auto altimeter = std::make_shared<sim::Altimeter>(sim::Identity{2500, 24, 3}, std::vector<uint8_t>{});
        // Makes the save below end in a verify failure, which supplies the second of its two
        // boxes.
        altimeter->SetDroppedWrites("5");
        port.AddDevice(altimeter);
        DeviceIdentity state;
        link::Adapter adapter(port, state);
        ui::TFormUstawienia dialog(state, prompts, language);
        QVERIFY(dialog.PrepareFromDevice(adapter, nullptr));
        dialog.show();
        // Being exposed is enough here, without being active, because the fields are filled
        // through the form and no focus or key events are needed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.Form().SetText(config::Field::E_NrZaw, "42");
        dialog.Form().SetText(config::Field::E_Poziom, "60");
        QVERIFY(dialog.grab().save(QStringLiteral("%1/settings_dialog_files_%2.png").arg(dir, lang)));
        BoxCatcher catcher(dir, {QStringLiteral("settings_save_question_") + lang,
                                 QStringLiteral("settings_verify_failed_") + lang});
        // Both boxes open and close inside this call: the question, answered with Yes, then the
        // failure notice, answered with OK. The names given to the catcher follow that order.
        dialog.BWyslijPClick();
        QCOMPARE(catcher.Caught(), 2);
        QCOMPARE(dialog.LastWriteOutcome(), config::WriteOutcome::VerifyFailed);
        dialog.close();
    }
}

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
