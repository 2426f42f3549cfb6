// The settings dialog against the virtual altimeter, one device per model and hardware: the controls,
// the arrangement per model, typing under the field rules, and read -> edit -> save -> zero.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "../support/recording_prompts.h"
#include "core/texts.h"
#include "link/adapter.h"
#include "sim/sim_port.h"
#include "ui/settings_dialog.h"

using namespace alt;

namespace {

struct Rig {
    explicit Rig(const sim::Identity& identity, int languageIndex = 1) : language(languageIndex) {
        altimeter = std::make_shared<sim::Altimeter>(identity, std::vector<uint8_t>{});
        port.AddDevice(altimeter);
    }
    std::shared_ptr<sim::VirtualClock> clock = std::make_shared<sim::VirtualClock>();
    sim::SimulatedPort port{clock};
    std::shared_ptr<sim::Altimeter> altimeter;
    int language;
    DeviceIdentity state;
    alt::testing::RecordingPrompts prompts;
    link::Adapter adapter{port, state};
    ui::TFormUstawienia dialog{state, prompts, language};

    template <class T> T* Find(const char* name) { return dialog.findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* Edit(const char* name) { return Find<QLineEdit>(name); }

    // Opens the dialog as the menu entry does, without the modal run.
    void Open() {
        QVERIFY(dialog.PrepareFromDevice(adapter, nullptr));
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
    }
    // Enters a field, replaces its text by typing, and leaves it for `next`.
    void Type(const char* name, const QString& text, QWidget* next) {
        QLineEdit* edit = Edit(name);
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        next->setFocus(Qt::TabFocusReason);
    }
};

void AddDevices() {
    QTest::addColumn<int>("serial");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("minor");
    QTest::addColumn<int>("model");
    QTest::newRow("Tellim old") << 1500 << 20 << 5 << int(sim::Model::Tellim);
    QTest::newRow("Tellim new") << 2500 << 24 << 3 << int(sim::Model::Tellim);
    QTest::newRow("HX old") << 1500 << 25 << 12 << int(sim::Model::HX);
    QTest::newRow("Q2B old") << 1500 << 21 << 4 << int(sim::Model::Q2B);
    QTest::newRow("Brakkor old") << 1500 << 25 << 210 << int(sim::Model::Brakkor);
    QTest::newRow("Brakkor new") << 4500 << 24 << 205 << int(sim::Model::Brakkor);
}

sim::Identity IdentityOf(int serial, int year, int minor) {
    return {static_cast<uint16_t>(serial), static_cast<uint8_t>(year), static_cast<uint8_t>(minor)};
}

} // namespace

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
    void screenshots();
};

void TestSettingsDialog::controls() {
    Rig rig({2500, 24, 3});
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
    const auto m = static_cast<sim::Model>(model);
    const auto visible = [&](const char* name) { return rig.Find<QGroupBox>(name)->isVisible(); };
    QCOMPARE(visible("GroupBox_Ovix"), m == sim::Model::Brakkor);
    QCOMPARE(visible("GroupBox_HX"), m == sim::Model::HX);
    QCOMPARE(visible("GroupBox_Q2B"), m == sim::Model::Q2B);
    for (const char* group : {"GroupBox_Ovix", "GroupBox_HX", "GroupBox_Q2B"})
        QCOMPARE(rig.Find<QGroupBox>(group)->x(), 32);
    const int mainTop = m == sim::Model::Tellim ? 8 : m == sim::Model::Brakkor ? 205 : 151;
    const int height = m == sim::Model::Tellim ? 510 : m == sim::Model::Brakkor ? 707 : 655;
    QCOMPARE(rig.Find<QGroupBox>("GroupBox_Main")->y(), mainTop);
    QCOMPARE(rig.dialog.frameGeometry().size(), QSize(215, height));
    const char* titles[] = {"Setup Orvek Tellim", "Setup ALt. with Igniter", "Setup Altimeter Q2B",
                            "Setup Orvek Brakkor"};
    QCOMPARE(rig.dialog.windowTitle(), QString::fromLatin1(titles[model]));
    QCOMPARE(rig.Edit("E_NrSer")->text(), QString::number(serial));
    for (const char* readOnly : {"E_Kal_Temp", "E_NrSer", "Edit_Wersja"})
        QCOMPARE(rig.Edit(readOnly)->cursorPosition(), 0); // a text wider than the field shows its start
    QVERIFY(rig.Find<QComboBox>("ComboBox_ImPomiarow")->currentIndex() >= 0);
    QCOMPARE(rig.Find<QComboBox>("ComboB_Zer")->count(), 2);
    QVERIFY(rig.prompts.messages.empty());
}

void TestSettingsDialog::typingFollowsTheFieldRules() {
    Rig rig({1500, 25, 210}, 0); // Brakkor, Polish
    rig.Open();
    QCOMPARE(rig.Find<QLabel>("L_CzasOp")->text(), QStringLiteral("Czas Opoznienia"));
    for (const char* name : {"L_CzasOp", "L_Kalibracja_Temp", "LZerReczne"}) {
        QLabel* label = rig.Find<QLabel>(name);
        QVERIFY2(label->width() >= label->sizeHint().width(), name); // captions are not cut off
    }
    QCOMPARE(rig.Find<QPushButton>("B_wyslij")->text(), QStringLiteral("Zapisz"));
    QLineEdit* trigger = rig.Edit("E_Poziom");

    rig.Type("E_Poziom", QStringLiteral("250"), rig.Edit("E_NrZaw"));
    QCOMPARE(trigger->text(), QStringLiteral("200"));
    rig.Type("E_Dether_Timer", QStringLiteral("5"), trigger); // left: raised to 10
    QCOMPARE(rig.Edit("E_Dether_Timer")->text(), QStringLiteral("10"));
    rig.Type("E_Staging_Timer", QStringLiteral("0,3"), trigger); // empties the dethermaliser; left: 0.5
    QCOMPARE(rig.Edit("E_Dether_Timer")->text(), QString());
    QCOMPARE(rig.Edit("E_Staging_Timer")->text(),
             QString(QChar(rig.dialog.Form().decimalSeparator)).prepend('0').append('5'));
    const QStringList expected = {QStringLiteral("Za duza wartosc"), QStringLiteral("Za mala wartosc"),
                                  QStringLiteral("Za mala wartosc")};
    QStringList shown;
    for (const auto& m : rig.prompts.messages) {
        shown << QString::fromStdString(m.text);
        QCOMPARE(QString::fromStdString(m.caption), QStringLiteral("Altimetr - problem"));
    }
    QCOMPARE(shown, expected);
}

void TestSettingsDialog::readEditSaveZero() {
    QFETCH(int, serial);
    QFETCH(int, year);
    QFETCH(int, minor);
    QFETCH(int, model);
    Rig rig(IdentityOf(serial, year, minor));
    const auto m = static_cast<sim::Model>(model);
    // A firing level above the trigger level, as a configured device has it: leaving an igniter
    // field (the first field has the focus when the dialog opens) checks the level.
    rig.altimeter->Settings().igniterLevel = 100;
    rig.Open();
    QWidget* away = rig.Edit("E_Poziom");
    switch (m) {
    case sim::Model::HX:
        rig.Type("E_Poziom_Zapalnika_HX", QStringLiteral("80"), away);
        rig.Type("E_Wyzwalanie_Zapalnika_HX", QStringLiteral("40"), away);
        break;
    case sim::Model::Q2B:
        rig.Type("E_Wyzwalanie_Zapalnika_Q2B", QStringLiteral("120"), away);
        rig.Type("E_Poziom_Zapalnika_Q2B", QStringLiteral("90"), away);
        break;
    case sim::Model::Brakkor:
        rig.Type("E_Dether_Timer", QStringLiteral("120"), away);
        break;
    case sim::Model::Tellim:
        break;
    }
    rig.Type("E_Poziom", QStringLiteral("60"), rig.Edit("E_NrZaw"));
    rig.Type("E_NrZaw", QStringLiteral("42"), away);
    auto* sampling = rig.Find<QComboBox>("ComboBox_ImPomiarow");
    sampling->setCurrentIndex(4);
    emit sampling->activated(4);
    auto* zeroing = rig.Find<QComboBox>("ComboB_Zer");
    zeroing->setCurrentIndex(0);
    emit zeroing->activated(0);
    QVERIFY2(rig.prompts.messages.empty(),
             rig.prompts.messages.empty() ? "" : rig.prompts.messages[0].text.c_str());

    // The delay is left for the save button: its exit rule raises 5 to 10 before the write starts.
    QLineEdit* delay = rig.Edit("E_CzasOp");
    delay->setFocus(Qt::TabFocusReason);
    delay->selectAll();
    QTest::keyClicks(delay, QStringLiteral("5"));
    QTest::mouseClick(rig.Find<QPushButton>("B_wyslij"), Qt::LeftButton);

    QCOMPARE(rig.dialog.LastWriteOutcome(), config::WriteOutcome::Done);
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.prompts.Texts(), (std::vector<std::string>{text::TooSmall.en, text::SetupResetOk.en}));
    const sim::SettingsBlock& block = rig.altimeter->Settings();
    const bool quarterMetres = rig.state.StatusByte == 0;
    QCOMPARE(int(block.competitor), 42);
    QCOMPARE(int(block.triggerWord), quarterMetres ? 240 : 60);
    QCOMPARE(int(block.delay), 1000);
    QCOMPARE(int(block.samplingCode), sampling->count() == 8 ? 2 : 4);
    QVERIFY(!block.manualZeroing);
    QCOMPARE(rig.altimeter->ResetCount(), 1);
    if (m == sim::Model::HX) {
        QCOMPARE(int(block.igniterWord), 40);
        QCOMPARE(int(block.igniterLevel), 80);
    }
    if (m == sim::Model::Q2B) {
        QCOMPARE(int(block.igniterWord), 120);
        QCOMPARE(int(block.igniterLevel), 90);
    }
    if (m == sim::Model::Brakkor) QCOMPARE(int(block.dethermaliser), 120);

    // Opened again, the dialog shows what was saved.
    rig.prompts.Clear();
    rig.Open();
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
    rig.port.ClearRecord();
    rig.dialog.close();
    QVERIFY(rig.port.Frames().empty());
    QCOMPARE(int(rig.altimeter->Settings().competitor), 0);
}

// Centred by the dialog's outer size before its activation resizes it: the design's 215 x 702 at the
// first opening (the window system does not know the frame of a dialog never shown), then the size
// the last activation gave it.
void TestSettingsDialog::centredOnTheMainWindow() {
    Rig rig({4500, 24, 205}); // Brakkor: 215 x 707
    QWidget mainWindow;
    mainWindow.setGeometry(100, 100, 801, 600);
    QVERIFY(rig.dialog.PrepareFromDevice(rig.adapter, &mainWindow));
    QCOMPARE(rig.dialog.pos(), QPoint(100 + (801 - 215) / 2, 100 + (600 - 702) / 2));
    QCOMPARE(rig.dialog.pos(), QPoint(393, 49));
    rig.dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&rig.dialog));
    QCOMPARE(rig.dialog.frameGeometry(), QRect(393, 49, 215, 707));
    rig.dialog.close();

    QVERIFY(rig.dialog.PrepareFromDevice(rig.adapter, &mainWindow));
    QCOMPARE(rig.dialog.pos(), QPoint(393, 100 + (600 - 707) / 2));
}

void TestSettingsDialog::failedReadShowsNoDialog() {
    Rig rig({1500, 21, 4});
    rig.port.AddFault({sim::FaultKind::ShortAnswer, '6', 0, 0});
    QVERIFY(!rig.dialog.PrepareFromDevice(rig.adapter, nullptr));
    QVERIFY(!rig.dialog.isVisible());
    QCOMPARE(rig.prompts.Texts(), std::vector<std::string>{text::PortError.en});
    QVERIFY(!rig.adapter.IsOpen());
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
        for (int language : {0, 1}) {
            Rig rig(d.identity, language);
            rig.Open();
            QTest::qWait(50);
            const QString file = QStringLiteral("%1/settings_%2_%3.png")
                                     .arg(dir, QString::fromLatin1(d.name), language == 0 ? "pl" : "en");
            QVERIFY(rig.dialog.grab().save(file));
        }
    }
}

QTEST_MAIN(TestSettingsDialog)
#include "test_settings_dialog.moc"
