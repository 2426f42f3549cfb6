/*
 * Builds a window of fixed-position controls, a chart, a menu, a status bar and a contest dock,
 * and keeps them in step with one model. A user command passes through Run, which copies typed
 * fields and chart measurements into the model, lets the command change the model, and has
 * ShowState write the result back to the widgets. RunDevice does the same for device commands but
 * marks the model busy meanwhile, so that other commands are dropped and closing is put off.
 * Controls and menu must be built before the first ShowState, because the display methods use
 * their pointers unchecked. Closing stores the panel's place and the settings, then ends the
 * application.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>
#include <algorithm>

#include "core/language.h"
#include "core/log.h"
#include "files/settings_store.h"
#include "ui/busy_cursor.h"
#include "ui/chart_view.h"
#include "ui/contest_dock.h"
#include "ui/device_commands.h"
#include "ui/logic/chart_commands.h"
#include "ui/logic/chart_overlays.h"
#include "ui/logic/contest_journal.h"
#include "ui/logic/contest_marks.h"
#include "ui/logic/contest_panel.h"
#include "ui/logic/file_commands.h"
#include "ui/logic/form_layout.h"
#include "ui/logic/presenter.h"
#include "ui/logic/recent_files.h"
#include "ui/logic/temperature_entry.h"
#include "ui/logic/unsaved_flight.h"
#include "ui/main_window_menu.h"
#include "ui/qt_prompts.h"
#include "ui/toolkit_language.h"
#include "ui/version_check_starter.h"

namespace alt::ui {

namespace {

// The client area the window is designed for; it is shown maximised.
constexpr int kDesignWidth = 1464;
// Height of the client area alone: the constructor adds the menu bar and the status bar on top of
// it when it sizes the window.
constexpr int kDesignHeight = 869;
// How often the contest panel looks whether another program changed the folder.
constexpr int kContestFollowMilliseconds = 1000;
// The contest panel's width when it appears, from the least that fits a 1366 px screen.
constexpr int kLeastPanelWidth = 360, kWidestPanel = 760;
// Where the judge left the contest panel: its width beside the chart, whether it floats, and its place then.
constexpr const char* kPanelWidth = "ContestPanelWidth";
// Written as "1" or "0"; PlaceRemembered takes anything but "1" as docked.
constexpr const char* kPanelFloating = "ContestPanelFloating";
// Base64 text of the dock's saved geometry, because the store takes strings and the geometry is
// binary. Written when the panel floats at closing.
constexpr const char* kPanelGeometry = "ContestPanelGeometry";
// The group boxes above end at 113, which leaves 6 pixels between them and the chart.
constexpr int kChartTop = 119;
// At the design width the chart is 1464 - 15 = 1449 pixels wide, so it runs from 7 to 1456 and
// leaves 8 pixels on the right.
constexpr int kChartLeft = 7;

// Decodes the text as UTF-8, so the Polish letters in captions and fields survive the way from the
// model to the widgets.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Works on a copy, so the widget whose font is passed in keeps its own weight.
QFont BoldFont(const QFont& base) {
    QFont font = base;
    font.setBold(true);
    return font;
}

// The pixel size replaces the one in the base font: the 11 pixel client font becomes 18 pixels and
// bold for the notices.
QFont LargeFont(const QFont& base) {
    QFont font = base;
    font.setPixelSize(18);
    font.setBold(true);
    return font;
}

} // namespace

// The caller's prompts are used when given; with null the window makes its own, which call
// RepaintNotices. The initializer of model_ dereferences ownPrompts_, so ownPrompts_ must be
// declared ahead of model_ in the class: members are initialised in the order of declaration, not
// in the order of this list.
TAltimetr_BMP::TAltimetr_BMP(FlightState& flights, DeviceIdentity& device, files::SettingsStore& store,
                             const WindowOptions& options, Prompts* prompts, QWidget* parent)
    : QMainWindow(parent), store_(store),
      ownPrompts_(prompts == nullptr ? std::make_unique<QtPrompts>(this, [this] { RepaintNotices(); })
                                     : nullptr),
      model_(flights, device, store, prompts != nullptr ? *prompts : *ownPrompts_) {
    setObjectName(QStringLiteral("Altimetr_BMP"));
    BuildControls();
    BuildMenu();
    ConnectChart();
    device_ = std::make_unique<DeviceCommands>(model_, options);

    ConstructMainWindow(model_, options.languageOverride);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    status_ = new QLabel(statusBar());
    status_->setObjectName(QStringLiteral("StatusConfirmation"));
    // The stretch of 1 gives this label the free width. A temporary message, such as the chart's
    // read-out, covers it, and the confirmation comes back when the message is cleared.
    statusBar()->addWidget(status_, 1);
    progress_ = new QProgressBar(statusBar());
    progress_->setObjectName(QStringLiteral("DownloadProgress"));
    // The range is in percent, because ShowRun passes run.percent on unchanged.
    progress_->setRange(0, 100);
    progress_->setMaximumWidth(240);
    cancel_ = new QPushButton(statusBar());
    cancel_->setObjectName(QStringLiteral("B_CancelDownload"));
    connect(cancel_, &QPushButton::clicked, this, &TAltimetr_BMP::CancelDownload);
    // Permanent widgets are not covered by temporary messages, so the progress and its cancel
    // button stay in view while the chart shows a read-out.
    statusBar()->addPermanentWidget(progress_);
    statusBar()->addPermanentWidget(cancel_);
    progress_->hide();
    cancel_->hide();
    // Without this Qt does not deliver the drag and drop events handled further down.
    setAcceptDrops(true);

    // The dock has to exist before the ShowState below, whose ShowContest uses it unchecked.
    // Reopening a contest works on the model; the panel appears when ShowState finds a folder
    // there.
    BuildContestPanel();
    ApplyStoredJournalActor(model_);
    ReopenRememberedContest(model_);

    const ClientSize least = MinimumClientSize();
    // The contest panel beside it takes what the controls leave: it never covers the comparison group.
    client_->setMinimumSize(least.width, least.height);
    // The client area's minimum does not include the two bars, so their heights are added;
    // otherwise the window could shrink until the controls no longer fit.
    setMinimumSize(least.width,
                   least.height + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    resize(kDesignWidth, kDesignHeight + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // Called by hand because Qt may hold back the resize event of a widget not yet shown.
    // ShowState then starts from controls that are already in place.
    FormResize();
    ShowState();
}

// Defined here and not in the class, because deleting what the unique_ptr members hold needs the
// complete types, which are included above.
TAltimetr_BMP::~TAltimetr_BMP() = default;

// Koniec closes both windows together with this one. Either pointer may be null, and that window
// is then skipped.
void TAltimetr_BMP::AttachWindows(QWidget* aboutWindow, QWidget* settingsWindow) {
    aboutWindow_ = aboutWindow;
    settingsWindow_ = settingsWindow;
}

// Made on the first call and kept, so settings chosen on it once hold for later callers.
QPrinter& TAltimetr_BMP::Printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

// Creates the controls at their design positions. FormResize later changes the horizontal places
// of the top controls and the chart's size. Parents own the widgets, so nothing here is deleted by
// hand, and the object names matter: ShowTexts looks some labels up by them.
void TAltimetr_BMP::BuildControls() {
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("ClientArea"));
    // The controls keep their designed pixel sizes; a compact font lets every text fit them.
    QFont compact = client_->font();
    compact.setPixelSize(11);
    client_->setFont(compact);
    setCentralWidget(client_);
    // The client area can change size without the window doing so, for example when the contest
    // dock appears. The filter therefore watches the client area itself and calls FormResize.
    client_->installEventFilter(this);

    // The captions given here last until the first ShowTexts, which puts in the texts of the
    // chosen language.
    auto button = [this](QWidget* parent, const char* name, const char* caption, QRect rect, bool bold) {
        auto* b = new QPushButton(QString::fromUtf8(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(rect);
        if (bold) b->setFont(BoldFont(client_->font()));
        return b;
    };
    // The style rule names the one box it is for, as in "QGroupBox#GroupB_Alt::title", so it does
    // not reach other boxes. A null colour leaves the title in the normal style.
    auto group = [this](const char* name, QRect rect, const char* titleColor) {
        auto* g = new QGroupBox(client_);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(rect);
        if (titleColor != nullptr) {
            g->setStyleSheet(QStringLiteral("QGroupBox#%1::title { color: %2; font-weight: bold; }")
                                 .arg(QString::fromLatin1(name), QString::fromLatin1(titleColor)));
        }
        return g;
    };
    // Captions of the group fields sit 85 pixels apart: "Competitor No." needs a smaller letter.
    QFont small = client_->font();
    small.setPixelSize(10);
    // The labels sit in no layout, so adjustSize has to fit each one to its text, or the text
    // could be cut off.
    auto label = [small](QWidget* parent, const char* name, const char* text, QPoint at) {
        auto* l = new QLabel(QString::fromUtf8(text), parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(small);
        l->move(at);
        l->adjustSize();
        return l;
    };
    // The readOnly given here is a starting value; ShowFields sets it from the model on each
    // refresh.
    auto edit = [](QWidget* parent, const char* name, QRect rect, bool readOnly) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setGeometry(rect);
        e->setReadOnly(readOnly);
        return e;
    };

    w_.B_Odczyt_Altimetru = button(client_, "B_Odczyt_Altimetru", "Odczyt Altimetru", {10, 8, 145, 41}, true);
    w_.BZerowanie = button(client_, "BZerowanie", "Zerowanie", {10, 70, 81, 27}, false);
    w_.B_Filtr_Alt = button(client_, "B_Filtr_Alt", "Filter", {98, 70, 57, 27}, false);

    // Children of a group are placed relative to its corner, so FormResize needs to move only the
    // group and they follow.
    QGroupBox* alt = w_.GroupB_Alt = group("GroupB_Alt", {184, 0, 281, 113}, "red");
    // This label is not kept in w_; ShowTexts finds it by its object name, so renaming it here
    // means renaming it there too.
    label(alt, "LabMaximum", "Maximum", {12, 18});
    w_.LZaw1 = label(alt, "LZaw1", "Nr.Zawodnika", {104, 18});
    w_.LTemp1 = label(alt, "LTemp1", "Temperatura", {189, 18});
    w_.E_MaxGl = edit(alt, "E_MaxGl", {13, 32, 68, 27}, true);
    w_.E_MaxGl->setFont(BoldFont(client_->font()));
    w_.E_NrZawodnika = edit(alt, "E_NrZawodnika", {104, 32, 57, 26}, false);
    w_.E_TempGl = edit(alt, "E_TempGl", {189, 32, 68, 24}, true);
    // Sends the key presses of this field through eventFilter to TemperatureKey, which decides
    // what may be typed and handles Enter.
    w_.E_TempGl->installEventFilter(this);
    label(alt, "LmMax", "m", {84, 40});
    label(alt, "Label14", "C", {261, 40});
    label(alt, "LMinimum", "Minimum", {12, 66});
    w_.L_NumSer1 = label(alt, "L_NumSer1", "Nr.Seryjny", {104, 66});
    w_.LProbk1 = label(alt, "LProbk1", "Próbkowanie", {189, 66});
    w_.EMinimum = edit(alt, "EMinimum", {13, 80, 68, 25}, true);
    w_.E_NrSeryjny = edit(alt, "E_NrSeryjny", {104, 80, 57, 25}, true);
    w_.E_probkGl = edit(alt, "E_probkGl", {188, 80, 61, 24}, true);
    w_.E_probkGl->setFont(small);
    label(alt, "LmMin", "m", {84, 88});

    QGroupBox* disk = w_.GBDysk_ZapisOdczyt = group("GBDysk_ZapisOdczyt", {536, 0, 129, 113}, nullptr);
    w_.BZapisz = button(disk, "BZapisz", "Zapisz", {16, 30, 97, 25}, false);
    w_.BOdczyt = button(disk, "BOdczyt", "Odczyt", {16, 61, 97, 25}, false);

    w_.B_Porownanie = button(client_, "B_Porownanie", "Porównanie", {1000, 8, 97, 41}, true);
    w_.B_Filtr_por = button(client_, "B_Filtr_por", "Filter", {1000, 71, 75, 25}, false);

    QGroupBox* por = w_.GroupB_Por = group("GroupB_Por", {1150, 0, 297, 113}, "#e0c000");
    label(por, "Label1", "Maximum", {16, 18});
    w_.LZaw2 = label(por, "LZaw2", "Nr.Zawodnika", {112, 18});
    w_.LTemp2 = label(por, "LTemp2", "Temperatura", {205, 18});
    w_.E_Max_Por = edit(por, "E_Max_Por", {13, 32, 68, 25}, true);
    w_.E_Zaw_Por = edit(por, "E_Zaw_Por", {112, 32, 57, 25}, true);
    w_.E_TempPor = edit(por, "E_TempPor", {205, 32, 68, 24}, true);
    w_.E_TempPor->installEventFilter(this);
    label(por, "Label7", "m", {85, 40});
    label(por, "Label9", "C", {277, 40});
    label(por, "Label3", "Minimum", {13, 66});
    w_.L_NumSer2 = label(por, "L_NumSer2", "Nr.Seryjny", {112, 66});
    w_.LProbk2 = label(por, "LProbk2", "Próbkowanie", {205, 66});
    w_.E_Min_Por = edit(por, "E_Min_Por", {13, 80, 68, 25}, true);
    w_.E_NrS_Por = edit(por, "E_NrS_Por", {112, 80, 57, 25}, true);
    w_.E_probkPor = edit(por, "E_probkPor", {205, 80, 60, 24}, true);
    w_.E_probkPor->setFont(small);
    label(por, "Label8", "m", {85, 88});

    chart_ = new ChartView(client_);
    chart_->setObjectName(QStringLiteral("Chart1"));
    chart_->setGeometry(kChartLeft, kChartTop, kDesignWidth - 15, kDesignHeight - 120);

    w_.E_PobDan = edit(client_, "E_PobDan", {520, 232, 177, 32}, true);
    w_.ECzekaj = edit(client_, "ECzekaj", {560, 272, 113, 32}, true);
    // This notice is a child of the chart, unlike the two before it, so its place counts from the
    // chart's corner: (560, 192) is (567, 311) in the client area at the design position.
    w_.EUstawieniaOK = edit(chart_, "EUstawieniaOK", {560, 192, 89, 37}, true);
    // The notices lie over the chart, so they are raised above it. They stay hidden until
    // ShowFields finds them visible in the model.
    for (QLineEdit* notice : {w_.E_PobDan, w_.ECzekaj, w_.EUstawieniaOK}) {
        notice->setFont(LargeFont(client_->font()));
        notice->setVisible(false);
        notice->raise();
    }

    // textEdited reports typing but not setText, so ShowFields writing to a field does not come
    // back here. The copy keeps the model current between commands; otherwise a refresh in the
    // middle of a device command would put the old text back over what was typed.
    connect(w_.E_TempGl, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.fields.E_TempGl.text = text.toStdString(); });
    connect(w_.E_TempPor, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.fields.E_TempPor.text = text.toStdString(); });
    connect(w_.E_NrZawodnika, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.fields.E_NrZawodnika.text = text.toStdString(); });

    // Logs the button by its object name, which is the same in each language, and then calls the
    // handler through the member pointer.
    auto onClick = [this](QPushButton* button, void (TAltimetr_BMP::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, button, handler] {
            ALT_LOG(Ui, Info) << "button " << button->objectName().toStdString();
            (this->*handler)();
        });
    };
    onClick(w_.B_Odczyt_Altimetru, &TAltimetr_BMP::B_Odczyt_AltimetruClick);
    onClick(w_.BZerowanie, &TAltimetr_BMP::BZerowanieClick);
    onClick(w_.B_Filtr_Alt, &TAltimetr_BMP::B_Filtr_AltClick);
    onClick(w_.BZapisz, &TAltimetr_BMP::BZapisz_PomiarClick);
    onClick(w_.BOdczyt, &TAltimetr_BMP::BLaduj_pomiarClick);
    onClick(w_.B_Porownanie, &TAltimetr_BMP::B_PorownanieClick);
    onClick(w_.B_Filtr_por, &TAltimetr_BMP::B_Filtr_porClick);
    w_.B_Odczyt_Altimetru->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
}

// Leads from the menu table to the handlers. This overload neither tests for a running device
// command nor refreshes the window. With no default branch, a compiler can warn when a new
// enumerator has no case.
void TAltimetr_BMP::Run(MenuCommand command) {
    switch (command) {
    case MenuCommand::None:
        return;
    case MenuCommand::BLaduj_pomiarClick:
        BLaduj_pomiarClick();
        return;
    case MenuCommand::B_PorownanieClick:
        B_PorownanieClick();
        return;
    case MenuCommand::BZapisz_PomiarClick:
        BZapisz_PomiarClick();
        return;
    case MenuCommand::ZapiszdoExcela1Click:
        ZapiszdoExcela1Click();
        return;
    case MenuCommand::ZapiszObraz1Click:
        ZapiszObraz1Click();
        return;
    case MenuCommand::Drukuj1Click:
        Drukuj1Click();
        return;
    case MenuCommand::EvidenceSheet1Click:
        EvidenceSheet1Click();
        return;
    case MenuCommand::PrintEvidenceSheet1Click:
        PrintEvidenceSheet1Click();
        return;
    case MenuCommand::FillRecentMenu:
        FillRecentMenu();
        return;
    case MenuCommand::Quit1Click:
        Quit1Click();
        return;
    case MenuCommand::Ustawienia1Click:
        Ustawienia1Click();
        return;
    case MenuCommand::Se1Click:
        Se1Click();
        return;
    case MenuCommand::Przyspieszenie1Click:
        Przyspieszenie1Click();
        return;
    case MenuCommand::Porownanie1Click:
        Porownanie1Click();
        return;
    case MenuCommand::Warto1Click:
        Warto1Click();
        return;
    case MenuCommand::ApexMarkers1Click:
        ApexMarkers1Click();
        return;
    case MenuCommand::Statistics1Click:
        Statistics1Click();
        return;
    case MenuCommand::SampleBySample1Click:
        SampleBySample1Click();
        return;
    case MenuCommand::AlignLaunches1Click:
        AlignLaunches1Click();
        return;
    case MenuCommand::SetCursors1Click:
        SetCursors1Click();
        return;
    case MenuCommand::ClearCursors1Click:
        ClearCursors1Click();
        return;
    case MenuCommand::UstawDrukarke1Click:
        UstawDrukarke1Click();
        return;
    case MenuCommand::NewContest1Click:
        NewContest1Click();
        return;
    case MenuCommand::OpenContest1Click:
        OpenContest1Click();
        return;
    case MenuCommand::ContestResults1Click:
        ContestResults1Click();
        return;
    case MenuCommand::ContestResultsCsv1Click:
        ContestResultsCsv1Click();
        return;
    case MenuCommand::PublishResults1Click:
        PublishResults1Click();
        return;
    case MenuCommand::ManualResult1Click:
        ManualResult1Click();
        return;
    case MenuCommand::ImportRoster1Click:
        ImportRoster1Click();
        return;
    case MenuCommand::ContestRoster1Click:
        ContestRoster1Click();
        return;
    case MenuCommand::ContestClasses1Click:
        ContestClasses1Click();
        return;
    case MenuCommand::CheckContest1Click:
        CheckContest1Click();
        return;
    case MenuCommand::SignOffResults1Click:
        SignOffResults1Click();
        return;
    case MenuCommand::DeskOperator1Click:
        DeskOperator1Click();
        return;
    case MenuCommand::Desk1Click:
        Desk1Click();
        return;
    case MenuCommand::AltimeterRegister1Click:
        AltimeterRegister1Click();
        return;
    case MenuCommand::Season1Click:
        Season1Click();
        return;
    case MenuCommand::Info1Click:
        Info1Click();
        return;
    case MenuCommand::Help1Click:
        Help1Click();
        return;
    }
}

// Turns the table into menus. menuActions_ gets one element per table row, null for a separator,
// so that index i means the same row in both; ShowRun and ShowMenuTexts depend on that. The table
// must name a Menu before any Submenu, Separator or Item, because menu is null until then, and a
// second call would append the rows again.
void TAltimetr_BMP::BuildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // These texts are provisional: the ShowState that ends the constructor sets them again in the
    // language then in force.
    const Language lang = model_.LanguageIndex;
    QMenu* menu = nullptr; // the drop-down the items go into
    for (const MenuEntry& entry : MainMenuEntries()) {
        QAction* action = nullptr;
        const QString text = Q(entry.Text(lang));
        switch (entry.kind) {
        case MenuEntryKind::Menu:
            menu = bar->addMenu(text);
            menu->setObjectName(QString::fromLatin1(entry.objectName));
            action = menu->menuAction();
            break;
        case MenuEntryKind::Submenu: {
            QMenu* submenu = menu->addMenu(text);
            submenu->setObjectName(QString::fromLatin1(entry.objectName));
            // One pointer is kept, so a second Submenu row in the table would take the place of
            // the first as the list of recent files.
            recentMenu_ = submenu;
            action = submenu->menuAction();
            // The command is tied to the opening of the menu around the submenu, so the list is
            // rebuilt, and enabled or greyed, before the user sees it.
            connect(menu, &QMenu::aboutToShow, this, [this, command = entry.command] { Run(command); });
            break;
        }
        case MenuEntryKind::Separator:
            menu->addSeparator();
            break;
        case MenuEntryKind::Item:
            action = menu->addAction(text);
            break;
        // Goes straight onto the bar and leaves menu as it was, so a following Item would still
        // join the last drop-down.
        case MenuEntryKind::BarItem:
            action = bar->addAction(text);
            break;
        }
        // Pushed before the null test below, so that separators take up an index too.
        menuActions_.push_back(action);
        if (action == nullptr) continue;
        action->setObjectName(QString::fromLatin1(entry.objectName));
        // Drop-downs and submenus have their name now; what follows, from the shortcut to the
        // commands, is for rows the user can trigger.
        if (entry.kind != MenuEntryKind::Item && entry.kind != MenuEntryKind::BarItem) continue;
        action->setShortcut(entry.key);
        action->setCheckable(entry.Checkable());
        if (entry.remembered != nullptr) {
            const std::string stored = store_.ReadString(entry.remembered);
            // A value that is neither "0" nor "1" falls to the item's default: a stored "x" checks
            // an item that is on by default and leaves another unchecked.
            action->setChecked(entry.rememberedOnByDefault ? stored != "0" : stored == "1");
            // Connected after setChecked, so restoring the mark does not write it back to the
            // store.
            connect(action, &QAction::toggled, this, [this, key = entry.remembered](bool checked) {
                store_.WriteString(key, checked ? "1" : "0");
            });
        }
        // A row may carry a language, a command or both; each gets its own connection, and the
        // values are copied into the handler.
        if (entry.language)
            connect(action, &QAction::triggered, this,
                    [this, language = *entry.language, name = entry.objectName] {
                        ALT_LOG(Ui, Info) << "menu " << name;
                        LanguageClick(language);
                    });
        if (entry.command != MenuCommand::None)
            connect(action, &QAction::triggered, this,
                    [this, command = entry.command, name = entry.objectName] {
                        ALT_LOG(Ui, Info) << "menu " << name;
                        Run(command);
                    });
    }
}

// The chart reports gestures and the model takes them in. Handlers that go through Run are dropped
// during a device command and end with a full refresh.
void TAltimetr_BMP::ConnectChart() {
    connect(chart_, &ChartView::Zoomed, this, [this](double lo, double hi) {
        Run([this, lo, hi] {
            // With automatic off, the limits set next hold instead of being worked out from the
            // data.
            model_.chart.bottom.automatic = false;
            model_.chart.bottom.minimum = lo;
            model_.chart.bottom.maximum = hi;
            Chart1Zoom(model_);
        });
    });
    connect(chart_, &ChartView::ZoomUndone, this, [this] {
        Run([this] {
            model_.chart.UndoZoom();
            Chart1UndoZoom(model_);
        });
    });
    connect(chart_, &ChartView::Panned, this, [this](double lo, double hi) {
        // Panning keeps the span, so the time labels stay as they are: only the chart is shown again.
        if (!MayStartCommand()) return;
        // This path goes past Run, which is why it makes the busy test itself and leaves the typed
        // fields, texts and panel alone.
        model_.chart.bottom.automatic = false;
        model_.chart.bottom.minimum = lo;
        model_.chart.bottom.maximum = hi;
        chart_->Show(model_.chart);
    });
    connect(chart_, &ChartView::LegendClicked, this, [this] { Run([this] { ppp(model_); }); });
    connect(chart_, &ChartView::CursorPlaced, this, [this](int which, double x) {
        // The signal carries a plain number: 0 is cursor A, any other value is cursor B.
        Run([this, which, x] { SetCursor(model_, which == 0 ? Cursor::A : Cursor::B, x); });
    });
    connect(chart_, &ChartView::CursorsCleared, this, [this] { Run([this] { ClearCursors(model_); }); });
    // Touches the status bar and not the model, so the read-out needs no busy test. An empty text
    // brings the confirmation label back.
    connect(chart_, &ChartView::ReadOutChanged, this, [this](const QString& text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });
    connect(chart_, &ChartView::SeriesClicked, this,
            [this](int series) { Run([this, series] { xxx(model_, series); }); });
}

// Rebuilds the list from the store. clear() deletes the old actions the menu owns, and their
// connections go with them.
void TAltimetr_BMP::FillRecentMenu() {
    recentMenu_->clear();
    const std::vector<std::string> paths = RecentFiles(store_);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // "&1 name" for the keyboard; the full path in the tip.
        const QString path = QString::fromStdString(paths[i]);
        // The first file "a&b.txt" becomes "&1 a&&b.txt" and is shown as "1 a&b.txt", with 1 as
        // its key. The number is filled in before the name, so a "%1" within a file name is not
        // taken for a place to fill.
        QAction* action = recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
            QFileInfo(path).fileName().replace('&', QStringLiteral("&&"))));
        action->setToolTip(path);
        action->setStatusTip(path);
        // The path is copied into the handler, since the list it comes from ends with this method.
        connect(action, &QAction::triggered, this, [this, p = paths[i]] { OpenRecentFile(p); });
    }
    // An empty list leaves the submenu greyed instead of opening onto nothing.
    recentMenu_->menuAction()->setEnabled(!paths.empty());
}

// Creates the dock hidden and turns its signals into commands on the model. ShowContest brings the
// dock out once the model holds a contest folder.
void TAltimetr_BMP::BuildContestPanel() {
    contestDock_ = new ContestDock(this);
    addDockWidget(Qt::RightDockWidgetArea, contestDock_);
    contestDock_->hide();
    // The panel follows the folder: flights and marks added by another program or another laptop on a
    // shared folder show without a click. Not while a command or a dialog of this window is running.
    auto* follow = new QTimer(this);
    follow->setObjectName(QStringLiteral("ContestFollow"));
    follow->setInterval(kContestFollowMilliseconds);
    connect(follow, &QTimer::timeout, this, [this] {
        if (!model_.contest.folder || !MayStartCommand() || QApplication::activeModalWidget()) return;
        // The panel is drawn again only when following the folder returns true, so the other ticks
        // leave it untouched.
        if (FollowContestFolder(model_)) ShowContest();
    });
    // The timer runs for the life of the window; without an open folder a tick ends at the first
    // test above.
    follow->start();
    connect(contestDock_, &ContestDock::RoundChanged, this, [this](int round) {
        // The round a running download goes under stays as it was.
        if (MayStartCommand()) {
            ChooseContestRound(model_, round);
            ShowStatus();
        }
        // Also done when the choice was refused: the panel is then shown from the model again,
        // which still holds the earlier round.
        ShowContest();
    });
    connect(contestDock_, &ContestDock::RowClicked, this, [this](int row) {
        Run([this, row] {
            if (MayReplaceDownloadedFlight(model_))
                ShowContestRow(model_, static_cast<std::size_t>(row), commands::WhichFlight::Current);
        });
    });
    // Here the row goes to the comparison side, so there is no question about replacing the
    // downloaded flight as there is for a plain click.
    connect(contestDock_, &ContestDock::RowAsComparison, this, [this](int row) {
        Run([this, row] {
            ShowContestRow(model_, static_cast<std::size_t>(row), commands::WhichFlight::Compare);
        });
    });
    connect(contestDock_, &ContestDock::RowEvidenceSheet, this, [this](int row) {
        Run([this, row] {
            // The row number comes from the panel and is tested against the model's rows before
            // use. A negative one turns into a huge unsigned number and fails the same test.
            if (static_cast<std::size_t>(row) < model_.contest.rows.size())
                SaveEvidenceSheet(model_.contest.rows[static_cast<std::size_t>(row)].path);
        });
    });
    connect(contestDock_, &ContestDock::RowVoidToggled, this, [this](int row) {
        Run([this, row] { ToggleContestVoid(model_, static_cast<std::size_t>(row)); });
    });
    // The signal carries the command as an int, so the dock must send values of RowCommand; the
    // cast does not check them.
    connect(contestDock_, &ContestDock::RowCommandChosen, this, [this](int row, int command) {
        Run([this, row, command] {
            RunRowCommand(model_, static_cast<std::size_t>(row), static_cast<RowCommand>(command));
        });
    });
}

// Fills the panel and makes its visibility follow the folder: open means shown, none means hidden.
// The early return matters, because this runs on each refresh and placing the panel again would
// undo a width the user has dragged. isVisibleTo also gives the right answer in the constructor,
// before the window itself is on the screen.
void TAltimetr_BMP::ShowContest() {
    contestDock_->Show(model_.contest, model_.LanguageIndex);
    if (contestDock_->isVisibleTo(this) == model_.contest.folder.has_value()) return;
    contestDock_->setVisible(model_.contest.folder.has_value());
    // When it appears, the panel takes what the controls leave of the window, within reason: the names,
    // status and marks are read without scrolling on a wide screen, and the chart keeps the rest.
    if (model_.contest.folder && !PlaceRemembered()) {
        // For controls that need 1000 pixels: a window of 1920 has 920 to spare and the panel gets
        // 760, one of 1500 gives it 500, and one of 1300 would leave 300, which is raised to 360.
        const int spare = width() - client_->minimumWidth();
        resizeDocks({contestDock_}, {std::clamp(spare, kLeastPanelWidth, kWidestPanel)}, Qt::Horizontal);
    }
}

// Puts the panel where it was at the last closing. False means there is no usable record, and
// ShowContest then works out a width itself.
bool TAltimetr_BMP::PlaceRemembered() {
    if (store_.ReadString(kPanelFloating) == "1") {
        const QByteArray geometry =
            QByteArray::fromBase64(QByteArray::fromStdString(store_.ReadString(kPanelGeometry)));
        // Floating comes first, because the stored geometry describes the panel as a window of its
        // own. If the geometry is empty, the panel still floats, at a place Qt picks.
        contestDock_->setFloating(true);
        if (!geometry.isEmpty()) contestDock_->restoreGeometry(geometry);
        return true;
    }
    const QString width = QString::fromStdString(store_.ReadString(kPanelWidth));
    bool number = false;
    const int kept = width.toInt(&number);
    // toInt clears the flag for text that is no number, so "abc" is refused here, and so are "0"
    // and "-5".
    if (!number || kept <= 0) return false;
    // Asked again as the window grows to its size on the screen, until it is reached; on a smaller screen
    // than last time the controls' least width keeps it narrower.
    panelWidthWanted_ = std::clamp(kept, kLeastPanelWidth, kWidestPanel);
    // A stored 900 is asked for as 760 and a stored 200 as 360. resizeEvent repeats the request
    // while panelWidthWanted_ is above zero.
    resizeDocks({contestDock_}, {panelWidthWanted_}, Qt::Horizontal);
    return true;
}

void TAltimetr_BMP::RememberContestPanel() {
    // Kept as the window closes: not the sizes the panel passes through while the window is laid out.
    if (!contestDock_->isVisibleTo(this)) return;
    // Only the value that fits the present state is written next: a session that ends with the
    // panel floating leaves the docked width of an earlier one in the store.
    store_.WriteString(kPanelFloating, contestDock_->isFloating() ? "1" : "0");
    if (contestDock_->isFloating())
        store_.WriteString(kPanelGeometry, contestDock_->saveGeometry().toBase64().toStdString());
    else
        store_.WriteString(kPanelWidth, std::to_string(contestDock_->width()));
}

// RunDevice sets this flag and clears it when the command is over. RepaintNotices handles events
// in between, so clicks and timer ticks do arrive while it is set.
bool TAltimetr_BMP::MayStartCommand() const {
    return !model_.run.busy;
}

void TAltimetr_BMP::Run(const std::function<void()>& command) {
    // A command asked for while a device command runs is dropped, not queued.
    if (!MayStartCommand()) {
        ALT_LOG(Ui, Debug) << "command dropped: a device command runs";
        return;
    }
    // Taken before the command, so that it works with what stands in the fields now, and so that
    // ShowState does not write older text over it.
    TakeTypedFields();
    // The command may lay out the time axis, so it gets the chart's present measurements first.
    FeedChartGeometry();
    command();
    ShowState();
}

// Runs a device command to its end before returning. Busy is set before anything else can handle
// events, and a call made while it is set returns at once, so two device commands never overlap.
void TAltimetr_BMP::RunDevice(const std::function<void()>& command) {
    if (!MayStartCommand()) return;
    const BusyCursor busy; // the altimeter answers in tenths of a second at best
    // A fresh record clears the percentage, the progress display and a cancel request left from
    // before.
    model_.run = DeviceRun{};
    model_.run.busy = true;
    // What the last device command did is old news once the next one starts.
    model_.status = {};
    // Greys the device buttons and menu items before the command starts, as nothing is refreshed
    // again until the command asks for it.
    ShowRun();
    TakeTypedFields();
    FeedChartGeometry();
    command();
    // Clicks that waited while the window could not take them are delivered now, and dropped.
    QCoreApplication::processEvents();
    // Busy is cleared after the waiting events, not before: the other way round, a second click
    // made during a download would start another one now.
    model_.run = DeviceRun{};
    ShowState();
    // closeEvent left this note when it refused to close during the command. It is cleared before
    // close(), which now finds busy false and takes the normal way, with the question about an
    // unsaved flight.
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        close();
    }
}

// Shows the state of the device run: while busy, what would start another device command is
// disabled and the rest stays enabled, since Run drops it anyway.
void TAltimetr_BMP::ShowRun() {
    const DeviceRun& run = model_.run;
    for (QPushButton* button : {w_.B_Odczyt_Altimetru, w_.BZerowanie})
        button->setEnabled(!run.busy);
    const std::span<const MenuEntry> entries = MainMenuEntries();
    // Index i names the same row in the table and in menuActions_, as BuildMenu laid them down.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].device) menuActions_[i]->setEnabled(!run.busy);
    progress_->setValue(run.percent);
    progress_->setVisible(run.progressVisible);
    cancel_->setVisible(run.progressVisible);
    // Greyed once a cancel has been asked for, which also shows that the click was taken.
    cancel_->setEnabled(!run.cancelRequested);
}

// The text is picked from the model in the current language, so a change of language also
// translates a confirmation already on show.
void TAltimetr_BMP::ShowStatus() {
    const QString text = Q(model_.status.Text(model_.LanguageIndex));
    if (status_->text() != text) status_->setText(text);
}

// The fields are copied one by one, so whatever else the model's geometry holds stays as it was.
void TAltimetr_BMP::FeedChartGeometry() {
    const ChartGeometry measured = chart_->Geometry();
    ChartGeometry& g = model_.chart.geometry;
    g.windowExists = true;
    g.chartWidth = measured.chartWidth;
    g.plotAreaWidth = measured.plotAreaWidth;
    g.labelTextWidth = measured.labelTextWidth;
}

// Reads the three fields that have a textEdited handler once more, which also catches text put in
// by setText, as that signal does not report it.
void TAltimetr_BMP::TakeTypedFields() {
    model_.fields.E_TempGl.text = w_.E_TempGl->text().toStdString();
    model_.fields.E_TempPor.text = w_.E_TempPor->text().toStdString();
    model_.fields.E_NrZawodnika.text = w_.E_NrZawodnika->text().toStdString();
}

// The whole way from model to screen. The overlays are refreshed first, because they change the
// chart that is drawn in the last step.
void TAltimetr_BMP::ShowState() {
    RefreshChartOverlays(model_);
    ShowTexts();
    ShowFields();
    ShowRun();
    ShowStatus();
    ShowContest();
    chart_->Show(model_.chart);
}

void TAltimetr_BMP::ShowTexts() {
    const WindowTexts& t = model_.texts;
    // The version check reads this value through the function passed in FormCreate, so it learns
    // of a change of language from here.
    checkLanguage_->store(model_.LanguageIndex);
    setWindowTitle(Q(t.WindowCaption));
    const std::pair<QPushButton*, const std::string*> buttonTexts[] = {
        {w_.BZerowanie, &t.BZerowanie},
        {w_.B_Odczyt_Altimetru, &t.B_Odczyt_Altimetru},
        {w_.BZapisz, &t.BZapisz},
        {w_.BOdczyt, &t.BOdczyt},
        {w_.B_Porownanie, &t.B_Porownanie}};
    for (const auto& [button, text] : buttonTexts)
        button->setText(Q(*text));
    w_.B_Filtr_Alt->setText(Q(t.B_Filtr));
    w_.B_Filtr_por->setText(Q(t.B_Filtr));
    // The same word stands in both groups, and neither label is kept in w_, so both are looked up
    // by the names given in BuildControls.
    for (const char* name : {"LabMaximum", "Label1"})
        findChild<QLabel*>(name)->setText(Q(t.Maximum));
    for (const char* name : {"LMinimum", "Label3"})
        findChild<QLabel*>(name)->setText(Q(t.Minimum));
    const std::pair<QLabel*, const std::string*> labelTexts[] = {
        {w_.LTemp1, &t.LTemp1},       {w_.LTemp2, &t.LTemp2},      {w_.LProbk1, &t.LProbk1},
        {w_.LProbk2, &t.LProbk2},     {w_.LZaw1, &t.LZaw1},        {w_.LZaw2, &t.LZaw2},
        {w_.L_NumSer1, &t.L_NumSer1}, {w_.L_NumSer2, &t.L_NumSer2}};
    for (const auto& [label, text] : labelTexts) {
        label->setText(Q(*text));
        // A translation may be longer than the text before it, and no layout would widen the
        // label.
        label->adjustSize();
    }
    w_.GBDysk_ZapisOdczyt->setTitle(Q(t.GBDysk_ZapisOdczyt));
    // The group titles come from the fields and not from the language texts, because they are part
    // of what the model says about the flights.
    w_.GroupB_Alt->setTitle(Q(model_.fields.GroupB_AltCaption));
    w_.GroupB_Por->setTitle(Q(model_.fields.GroupB_PorCaption));
    ShowMenuTexts();
    cancel_->setText(Q(text::CancelDownload.Pick(model_.LanguageIndex)));
    // Prompts passed in by the caller keep their own language; ownPrompts_ is null then.
    if (ownPrompts_) ownPrompts_->SetLanguage(model_.LanguageIndex);
    UseToolkitLanguage(model_.LanguageIndex);
}

// Renews the texts and marks of the menu row by row. setChecked emits toggled but not triggered,
// so setting a mark here starts no command.
void TAltimetr_BMP::ShowMenuTexts() {
    const std::span<const MenuEntry> entries = MainMenuEntries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const MenuEntry& entry = entries[i];
        QAction* action = menuActions_[i];
        if (action == nullptr) continue;
        action->setText(Q(entry.Text(model_.LanguageIndex)));
        // checkedBy is a pointer to a member of model_.menu, so the mark follows the model. A row
        // without it keeps its own mark, as the remembered ones do.
        if (entry.checkedBy != nullptr) action->setChecked(model_.menu.*entry.checkedBy);
        // Makes the language items behave as a choice of one. Clicking the current language flips
        // its mark off, and this sets it again.
        if (entry.language) action->setChecked(*entry.language == model_.LanguageIndex);
    }
}

// Writes text, colour, read-only state and visibility of the fields, touching text and colour only
// where they differ. This also runs during device commands, when the user may be in the middle of
// typing.
void TAltimetr_BMP::ShowFields() {
    const MainWindowFields& f = model_.fields;
    const std::pair<QLineEdit*, const FieldView*> fields[] = {{w_.E_MaxGl, &f.E_MaxGl},
                                                              {w_.EMinimum, &f.EMinimum},
                                                              {w_.E_TempGl, &f.E_TempGl},
                                                              {w_.E_probkGl, &f.E_probkGl},
                                                              {w_.E_NrSeryjny, &f.E_NrSeryjny},
                                                              {w_.E_NrZawodnika, &f.E_NrZawodnika},
                                                              {w_.E_Max_Por, &f.E_Max_Por},
                                                              {w_.E_Min_Por, &f.E_Min_Por},
                                                              {w_.E_TempPor, &f.E_TempPor},
                                                              {w_.E_probkPor, &f.E_probkPor},
                                                              {w_.E_Zaw_Por, &f.E_Zaw_Por},
                                                              {w_.E_NrS_Por, &f.E_NrS_Por},
                                                              {w_.E_PobDan, &f.E_PobDan},
                                                              {w_.ECzekaj, &f.ECzekaj},
                                                              {w_.EUstawieniaOK, &f.EUstawieniaOK}};
    for (const auto& [e, view] : fields) {
        const QString text = Q(view->text);
        // setText would throw away the cursor place and the selection, so a field that already
        // shows the text is left alone.
        if (e->text() != text) {
            e->setText(text);
            e->setCursorPosition(0); // a text longer than its field shows its beginning
        }
        e->setReadOnly(view->readOnly);
        QPalette palette = e->palette();
        // The normal colour comes from the application's palette; the field's own may already be
        // yellow and could not lead back.
        const QColor base =
            view->yellow ? QColor(Qt::yellow) : QApplication::palette(e).color(QPalette::Base);
        if (palette.color(QPalette::Base) != base) {
            palette.setColor(QPalette::Base, base);
            e->setPalette(palette);
        }
        // isVisibleTo tells the field's own setting even while the window is not shown yet, when
        // isVisible would be false for each field.
        if (e->isVisibleTo(e->parentWidget()) != view->visible) e->setVisible(view->visible);
    }
}

// Shows the model's notices in the middle of a command. repaint() draws at once, whereas an update
// would wait for the event loop, which the command is holding up.
void TAltimetr_BMP::RepaintNotices() {
    ShowFields();
    ShowRun();
    for (QLineEdit* notice : {w_.E_PobDan, w_.ECzekaj, w_.EUstawieniaOK, w_.E_MaxGl})
        notice->repaint();
    // While a device command runs the window stays alive: it repaints, moves, and takes the cancel
    // button; every other command is dropped by Run.
    if (model_.run.busy) QCoreApplication::processEvents();
}

void TAltimetr_BMP::FormResize() {
    // The qualified name is needed: inside this method a plain FormResize would find the method
    // itself. The free function works out the places from the size, and the lines below apply
    // them.
    const MainLayout l = alt::ui::FormResize(client_->width(), client_->height());
    chart_->resize(l.chartWidth, l.chartHeight);
    if (QLabel* label6 = chart_->UnitLabel("Label6")) label6->move(8, l.label6Top);
    if (QLabel* label2 = chart_->UnitLabel("Label2")) label2->move(l.label2Left, l.label2Top);
    if (QLabel* label4 = chart_->UnitLabel("Label4")) label4->move(l.label4Left, 30);
    // Only the horizontal place depends on the width, so the control's own y is passed back
    // unchanged.
    w_.B_Odczyt_Altimetru->move(l.readLeft, w_.B_Odczyt_Altimetru->y());
    w_.BZerowanie->move(l.readLeft, w_.BZerowanie->y());
    w_.B_Filtr_Alt->move(l.filterAltLeft, w_.B_Filtr_Alt->y());
    w_.GroupB_Alt->move(l.groupAltLeft, 0);
    w_.GBDysk_ZapisOdczyt->move(l.diskLeft, 0);
    w_.B_Porownanie->move(l.compareLeft, w_.B_Porownanie->y());
    w_.B_Filtr_por->move(l.compareLeft, w_.B_Filtr_por->y());
    w_.GroupB_Por->move(l.groupPorLeft, 0);

    // Measured after the chart has its new size, because the time labels are spaced by these
    // widths.
    FeedChartGeometry();
    LabelTimeAxis(model_.chart, model_.flights, false, true);
    chart_->Show(model_.chart);
}

// True keeps the event from the widget. The resize is only noted and goes on to the client area,
// while a key in a temperature field passes or stops as TemperatureKey decides.
bool TAltimetr_BMP::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        FormResize();
    } else if (event->type() == QEvent::KeyPress && (watched == w_.E_TempGl || watched == w_.E_TempPor)) {
        return TemperatureKey(static_cast<QLineEdit*>(watched), static_cast<QKeyEvent*>(event));
    }
    return QMainWindow::eventFilter(watched, event);
}

// Returns true when the key is used up here and false when the field should handle it itself.
bool TAltimetr_BMP::TemperatureKey(QLineEdit* field, QKeyEvent* key) {
    // Only typing is filtered; Delete, Tab, the arrows and the other editing keys work as in any field.
    // Told apart by the key, not by its text: on X11 Delete carries 0x7F and Tab "\t".
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool backspace = key->key() == Qt::Key_Backspace;
    // Qt numbers its special keys from Key_Escape upwards. Return, Enter and Backspace lie there
    // too, hence the two tests in front.
    if (!enter && !backspace && key->key() >= Qt::Key_Escape) return false; // the toolkit's special keys
    const QString typed = key->text();
    if (!enter && !backspace && typed.isEmpty()) return false;
    // One ASCII character goes on as it is, so "5" is tested as '5'. Anything else, such as "é" or
    // a text of two characters, is tested as '\0'.
    const char c = enter       ? kKeyEnter
                   : backspace ? kKeyBackspace
                               : (typed.size() == 1 && typed[0].unicode() < 128 ? typed[0].toLatin1() : '\0');
    // A refused key is reported as used up, so it never reaches the field.
    if (!AcceptTemperatureKey(c, field->text().toStdString())) return true;
    // An accepted character or Backspace is left to the field, which makes the edit itself.
    if (!enter) return false;
    // Each field belongs to one flight, so the field that got Enter tells which one the
    // temperature is for.
    const WhichFlight flight = field == w_.E_TempGl ? WhichFlight::Current : WhichFlight::Compare;
    Run([this, flight] { TemperatureEnter(model_, flight); });
    return true;
}

// The starter is made once and kept, so a later call uses the same one. The callback holds
// checkLanguage_ and not the window, and reads it when asked, so a language chosen after the start
// still counts.
void TAltimetr_BMP::FormCreate() {
    if (!versionCheck_) versionCheck_ = std::make_unique<VersionCheckStarter>();
    versionCheck_->Start(this, store_, [language = checkLanguage_] { return language->load(); });
}

// Carries on what PlaceRemembered began: as long as a width is wanted and the panel is shown and
// docked, each resize asks for it again.
void TAltimetr_BMP::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (panelWidthWanted_ <= 0 || !contestDock_->isVisibleTo(this) || contestDock_->isFloating()) return;
    // Once the width is reached the wish is dropped; otherwise the next resize would undo a width
    // the user has dragged since.
    if (contestDock_->width() == panelWidthWanted_) {
        panelWidthWanted_ = 0;
        return;
    }
    resizeDocks({contestDock_}, {panelWidthWanted_}, Qt::Horizontal);
}

// Ends in one of three ways: put off while a device command runs, refused when the question about
// the downloaded flight says no, or carried out.
void TAltimetr_BMP::closeEvent(QCloseEvent* event) {
    if (model_.run.busy) {
        // The device command stops first (a download at once), then the window closes.
        model_.run.cancelRequested = true;
        // RunDevice looks at this after the command has ended and calls close() again.
        closeAfterRun_ = true;
        event->ignore();
        return;
    }
    // closing_ is set once Koniec has started. A close event that arrives after that, for example
    // from the quit there, does not ask the question a second time.
    if (!closing_ && !MayReplaceDownloadedFlight(model_)) {
        ShowState();
        event->ignore();
        return;
    }
    // Comes before Koniec, so that the panel's place is in the store when the settings are stored.
    RememberContestPanel();
    Koniec();
    event->accept();
}

namespace {

// The first local file a drag carries.
QString DraggedFile(const QMimeData* data) {
    // An empty result means there is nothing to open, as with dragged text or a link to a web
    // page.
    if (data == nullptr || !data->hasUrls()) return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

} // namespace

// A drag not accepted here is shown as refused, and Qt then sends no drop for it. So a drag is
// turned away during a device command or without a local file.
void TAltimetr_BMP::dragEnterEvent(QDragEnterEvent* event) {
    if (MayStartCommand() && !DraggedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TAltimetr_BMP::dropEvent(QDropEvent* event) {
    const QString path = DraggedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    // The drop point comes in window coordinates, which include the menu bar, and is turned into
    // client area coordinates, the ones the controls are placed in.
    DropFlightFile(path.toStdString(), client_->mapFrom(this, event->position().toPoint()));
}

// Shuts the program down once. The flag is set before the rest, so a call that comes back through
// the closing of windows returns at once.
void TAltimetr_BMP::Koniec() {
    if (closing_) return;
    closing_ = true;
    const BusyCursor busy; // the settings go to the disc and wait for it
    // The device is closed first, so it is released before the wait for the disc.
    device_->Close();
    StoreSettingsAtClose(model_);
    if (aboutWindow_ != nullptr) aboutWindow_->close();
    if (settingsWindow_ != nullptr) settingsWindow_->close();
    QApplication::quit();
}

} // namespace alt::ui
