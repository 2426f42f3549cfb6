#pragma once
// TAltimetr_BMP, the main window: the row of buttons and flight groups, the chart, the main menu.
// Every command runs on the toolkit-neutral model; the widgets only mirror it afterwards.
#include <QMainWindow>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/language.h"
#include "ui/logic/print_title.h"
#include "ui/logic/window_model.h"
#include "ui/main_window_widgets.h"

class QAction;
class QIODevice;
class QLabel;
class QLineEdit;
class QMenu;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace alt::files {
class SettingsStore;
}

namespace alt::ui {

class ChartView;
class ContestDock;
class DeviceCommands;
class QtPrompts;
class VersionCheckStarter;
enum class MenuCommand;

// How `altimetr` was started.
struct WindowOptions {
    std::optional<Language> languageOverride;    // for this run only; none: the stored language
    std::optional<std::string> simulatorProfile; // --simulator[=PROFILE]: "" for the default profile
    std::string adapter;                         // --adapter auto|libftdi|tty|sim
    std::string port;                            // --port DEVICE
};

class TAltimetr_BMP : public QMainWindow {
    Q_OBJECT
  public:
    // `prompts` answers the boxes and dialogs; nullptr uses real Qt dialogs.
    // `flights` and `device` are the flight state and the device identity the window works on.
    TAltimetr_BMP(FlightState& flights, DeviceIdentity& device, files::SettingsStore& store,
                  const WindowOptions& options = {}, Prompts* prompts = nullptr, QWidget* parent = nullptr);
    ~TAltimetr_BMP() override;

    // The about window and the settings window, created after this one.
    void AttachWindows(QWidget* aboutWindow, QWidget* settingsWindow);
    // Starts the version check in the background unless it is switched off.
    void FormCreate();

    MainWindowModel& Model() { return model_; }
    ChartView* Chart() const { return chart_; }
    QPrinter& Printer();
    DeviceCommands* Device() const { return device_.get(); }
    QWidget* AboutWindow() const { return aboutWindow_; }

    // Mirrors the model into the widgets.
    void ShowState();
    // Lays out the row and the chart for the client area's size.
    void FormResize();

    // Menu and button handlers, public so that tests and the settings window can run them.
    void B_Odczyt_AltimetruClick();
    void BZerowanieClick();
    void BZapisz_PomiarClick();
    void BLaduj_pomiarClick();
    // Opens the files named at start: a flight and, second, a comparison flight.
    void OpenFiles(const std::vector<std::string>& paths);
    void B_PorownanieClick();
    void B_Filtr_AltClick();
    void B_Filtr_porClick();
    void Ustawienia1Click();
    void Se1Click();
    void Przyspieszenie1Click();
    void Porownanie1Click();
    void Warto1Click();
    void UstawDrukarke1Click();
    void Drukuj1Click();
    void ZapiszObraz1Click();
    // The chart with whatever title it shows now, in the file's format; false (and told) when it
    // cannot be written.
    bool WritePicture(const PictureFile& file);
    void ZapiszdoExcela1Click();
    // The language menu's items: one per language of the table; the two the window always had by name.
    void LanguageClick(Language language);
    void Polski1Click();
    void English1Click();
    void Info1Click();
    void Help1Click();
    void Quit1Click();
    // The recent files submenu, filled each time the File menu opens.
    void FillRecentMenu();
    // The chart menu's analysis items.
    void ApexMarkers1Click();
    void Statistics1Click();
    void SampleBySample1Click();
    void AlignLaunches1Click();
    void SetCursors1Click();
    void ClearCursors1Click();

    // The help file of the current language, beside the program.
    QString HelpFilePath() const;

    // A flight file dropped on the window: on the comparison group it becomes the comparison flight,
    // anywhere else the current flight. Public for tests, which drop at a point of the client area.
    void DropFlightFile(const std::string& path, QPoint clientPoint);
    void OpenRecentFile(const std::string& path);
    // The download's cancel button.
    void CancelDownload();
    // The contest menu and panel.
    void NewContest1Click();
    void OpenContest1Click();
    void ContestResultsCsv1Click();
    // The results page (Save PDF, Print).
    void ContestResults1Click();
    void ImportRoster1Click();
    void ContestRoster1Click();
    void ManualResult1Click();
    void PublishResults1Click();
    void ContestClasses1Click();
    void CheckContest1Click();
    void SignOffResults1Click();
    void DeskOperator1Click();
    // The judges' desk (the dialog runs until it is closed) and the altimeter register.
    void Desk1Click();
    void AltimeterRegister1Click();
    // A season of contests: needs no open contest.
    void Season1Click();
    // The evidence sheet of the open flight (File menu) or of a contest row (its context menu).
    void EvidenceSheet1Click();
    void SaveEvidenceSheet(const std::string& flightPath);
    // The flight on screen's evidence sheet on the printer, after the toolkit's print preview.
    void PrintEvidenceSheet1Click();
    ContestDock* ContestPanel() const { return contestDock_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildControls();
    void BuildMenu();
    // A menu entry's command, through its handler.
    void Run(MenuCommand command);
    void ConnectChart();
    // The one gate every command passes: false while a device command runs, and nothing else starts.
    bool MayStartCommand() const;
    // Runs a command with the typed fields and the chart geometry handed to the model first; dropped
    // when the gate is shut.
    void Run(const std::function<void()>& command);
    // A command that talks to the altimeter: while it runs no other command starts, the device
    // controls are disabled and clicks made meanwhile are dropped.
    void RunDevice(const std::function<void()>& command);
    void ShowRun();
    void ShowStatus();
    void ShowMenuTexts();
    void BuildContestPanel();
    void ShowContest();
    // The contest panel's width beside the chart, or its place when floating, kept for the next start
    // when the window closes.
    void RememberContestPanel();
    bool PlaceRemembered();
    void FeedChartGeometry();
    void TakeTypedFields();
    void ShowFields();
    void ShowTexts();
    void RepaintNotices();
    bool TemperatureKey(QLineEdit* field, QKeyEvent* key);
    void Koniec();
    // The chart on the printer's page, with the print title.
    void Print();
    // The chart as a one-page PDF the size of the chart on screen.
    bool WritePdfPicture(QIODevice& device);
    // The chart as an SVG drawing the size of the chart on screen.
    bool WriteSvgPicture(QIODevice& device);
    // 2 while "Picture at double scale" is checked: PNG and BMP pictures of twice the chart's pixels.
    int PictureScale() const;

    files::SettingsStore& store_;
    std::unique_ptr<QtPrompts> ownPrompts_;
    MainWindowModel model_;
    std::unique_ptr<DeviceCommands> device_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<VersionCheckStarter> versionCheck_;
    // The language as the version check reads it from its own thread; follows every switch. Shared,
    // because the check may outlive the window.
    std::shared_ptr<std::atomic<Language>> checkLanguage_ =
        std::make_shared<std::atomic<Language>>(Language::Polish);
    QWidget* aboutWindow_ = nullptr;
    QWidget* settingsWindow_ = nullptr;
    bool closing_ = false;
    bool closeAfterRun_ = false;     // the window was closed while a device command ran
    bool orientationChosen_ = false; // the printer set-up was accepted: its orientation is the user's

    QProgressBar* progress_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLabel* status_ = nullptr;
    QMenu* recentMenu_ = nullptr;
    ContestDock* contestDock_ = nullptr;
    int panelWidthWanted_ = 0; // the remembered width of the panel, until the window lets it have it

    QWidget* client_ = nullptr;
    ChartView* chart_ = nullptr;
    MainWindowWidgets w_;
    // The menu bar's actions, one for each entry of MainMenuEntries() (nullptr for a separator).
    std::vector<QAction*> menuActions_;
};

} // namespace alt::ui
