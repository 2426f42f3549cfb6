// altimetr: the desktop application. Creates the main window, the about window and the settings window,
// in that order, and runs the message loop.
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/log_setup.h"
#include "core/flight_state.h"
#include "core/language.h"
#include "files/settings_store.h"
#include "files/stored_parameters.h"
#include "link/backend_factory.h"
#include "platform/command_line.h"
#include "platform/memory_tuning.h"
#include "ui/about_window.h"
#include "ui/application.h"
#include "ui/main_window.h"
#include "ui/screenshot.h"
#include "ui/settings_dialog.h"

namespace {

// Before and after the --lang line, which names the languages of the table.
constexpr const char* kUsageHead =
    "usage: altimetr [options] [FILE [COMPARISON]]\n"
    "\n"
    "  FILE                   a flight file to open as the current flight\n"
    "  COMPARISON             a flight file to open as the comparison flight\n"
    "  --simulator[=PROFILE]  talk to the built-in virtual altimeter instead of a real one\n"
    "  --adapter KIND         auto (default), tty (com on Windows), libftdi or sim\n"
    "  --port DEVICE          the serial device of the adapter (e.g. /dev/ttyUSB0)\n";
constexpr const char* kUsageTail =
    "  --log-level CATEGORY=LEVEL[,CATEGORY=LEVEL...]\n"
    "                         what this run logs (else ALTIMETR_LOG, the same words; off when\n"
    "                         neither): categories link, config, contest, files, update, ui or all;\n"
    "                         levels off, error, warning, info, debug, trace (link=trace: every\n"
    "                         frame to and from the altimeter)\n"
    "  --log FILE             the log goes to FILE instead of standard error; alone, the protocol log\n"
    "  --screenshot FILE      save a picture of the window as PNG once it is shown, then quit\n"
    "  --screenshot-script S  before the picture, run steps: read, filter, filtercompare, save=FILE,\n"
    "                         load=FILE, compare=FILE, zoom=FROM:TO, values, english, polish, title,\n"
    "                         print=PDF, markers, stats, samplebysample, align, cursors=A:B,\n"
    "                         mouse=SAMPLE, drag=FROM:TO:HIGH:LOW, drop=FILE, dropcompare=FILE,\n"
    "                         picture[=FILE], double, menu=NAME:PNG, readcancel=PNG, modal=PNG,\n"
    "                         contest=DIR, round=N, results, classes, deskissue=NUMBER:PNG,\n"
    "                         deskreturn=PNG,\n"
    "                         size=WxH\n"
    "                         (comma-separated; modal= photographs the next dialog, then cancels it)\n"
    "  --help                 this text\n";

std::string Usage() {
    std::string lang = "  --lang " + alt::LanguageWords("|");
    // Descriptions start after 25 characters, as in the other option lines. A line of 14 is padded
    // to 25; one of 30 becomes 31, which keeps one blank before the description.
    lang.resize(std::max<std::size_t>(lang.size() + 1, 25), ' ');
    return kUsageHead + lang + "the language for this run only\n" + kUsageTail;
}

// What the command line asked for, filled by ParseOptions alone. `files` holds at most two names,
// the flight first; an empty `screenshot` means a normal start.
struct Options {
    alt::ui::WindowOptions window;
    std::string screenshot;
    std::string screenshotScript;
    alt::app::LogRequest log;
    std::vector<std::string> files; // the flight and the comparison to open
    bool help = false;
};

// Takes "--name VALUE" or "--name=VALUE"; false with `error` set when the value is missing.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, const std::string& name,
               std::string& value, std::string& error) {
    const std::string& arg = args[i];
    // For "--port=COM3" the name has 6 characters and the value starts at 7. "--port=" is accepted
    // here with an empty value; a caller that needs text has to check for it.
    if (arg.rfind(name + "=", 0) == 0) {
        value = arg.substr(name.size() + 1);
        return true;
    }
    if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return false;
    }
    // Moves the caller's index onto the value, so that its loop does not read it again as an
    // argument. The word is taken as it is, even when it begins with dashes.
    value = args[++i];
    return true;
}

// Stops at the first bad argument, with `error` set. An option given twice keeps its last value,
// while file names add up. --help does not end the parsing, so a wrong option after it is still an
// error.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Wants the whole name or the name with an equals sign; a mere prefix test would take
        // "--log-level" for "--log" and "--screenshot-script" for "--screenshot".
        auto is = [&arg](const std::string& name) { return arg == name || arg.rfind(name + "=", 0) == 0; };
        std::string value;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--simulator") {
            // The bare form does not take the next word as a profile: in "--simulator a.alt" the
            // second word is a file to open.
            o.window.simulatorProfile = std::string();
        } else if (arg.rfind("--simulator=", 0) == 0) {
            o.window.simulatorProfile = arg.substr(12);
        } else if (is("--adapter")) {
            if (!TakeValue(args, i, "--adapter", value, error)) return std::nullopt;
            // The adapters' one table: com on Windows, libftdi only where it is built.
            if (!alt::link::ParseAdapterKind(value)) {
                error = "unknown adapter kind: " + value + " (" + alt::link::AdapterWords() + ")";
                return std::nullopt;
            }
            // The parse above is only a test; what is kept is the word itself.
            o.window.adapter = value;
        } else if (is("--port")) {
            if (!TakeValue(args, i, "--port", o.window.port, error)) return std::nullopt;
        } else if (is("--lang")) {
            if (!TakeValue(args, i, "--lang", value, error)) return std::nullopt;
            o.window.languageOverride = alt::ParseLanguage(value);
            if (!o.window.languageOverride) {
                error = "--lang takes " + alt::LanguageWords(" or ");
                return std::nullopt;
            }
        } else if (is("--log-level")) {
            if (!TakeValue(args, i, "--log-level", value, error)) return std::nullopt;
            // Kept as text without a check here; LogSetup::Start receives it with the rest of the
            // request.
            o.log.levels = value;
        } else if (is("--log")) {
            if (!TakeValue(args, i, "--log", value, error)) return std::nullopt;
            if (value.empty()) {
                error = "--log needs a file name";
                return std::nullopt;
            }
            o.log.file = value;
        } else if (is("--screenshot")) {
            if (!TakeValue(args, i, "--screenshot", o.screenshot, error)) return std::nullopt;
        } else if (is("--screenshot-script")) {
            if (!TakeValue(args, i, "--screenshot-script", o.screenshotScript, error)) return std::nullopt;
        } else if (arg.rfind("--", 0) != 0 || arg.size() == 1) {
            // Whatever does not begin with two dashes comes here, a lone "-" included. The third
            // such word is refused.
            if (o.files.size() == 2) {
                error = "at most a flight file and a comparison file: " + arg;
                return std::nullopt;
            }
            o.files.push_back(arg);
        } else {
            error = "unknown option: " + arg;
            return std::nullopt;
        }
    }
    return o;
}

} // namespace

// Options and logging are dealt with before QApplication is made, so --help and a wrong option are
// answered without a display. The exit status is 2 for wrong options, 0 after the help, the log's
// own status when logging cannot start, 1 after an exception, and otherwise what the event loop
// returns.
int main(int argc, char** argv) {
    alt::platform::KeepLargeBuffersMapped();
    std::vector<std::string> args = alt::platform::CommandLineWords(argc, argv);
    std::string error;
    const std::optional<Options> options = ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "altimetr: %s\n\n%s", error.c_str(), Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }

    // The language given for this run comes before the stored one. It is a function, so the stored
    // parameters are read when it is called and not here.
    const auto language = [&options] {
        return options->window.languageOverride.value_or(
            alt::LanguageFromStored(alt::files::ReadStoredParameters().LanguageSetting));
    };
    int logStatus = 0;
    // Held in a variable of main so that it lasts through the event loop.
    const auto logSetup = alt::app::LogSetup::Start(options->log, "altimetr", language, std::cerr, logStatus);
    if (!logSetup) return logStatus;

    // Qt needs the application object before the first widget; it also has to outlive them all,
    // which its place outside the try block ensures.
    QApplication app(argc, argv);
    alt::ui::SetUpApplication();

    try {
        // The windows get references to these three objects, so they are declared first: locals
        // are destroyed in reverse order, and the windows go before the data they use. For the
        // same reason the about and settings windows follow the main window whose address they
        // receive.
        alt::FlightState flights;
        alt::DeviceIdentity device;
        alt::files::SettingsStore store;
        alt::ui::TAltimetr_BMP mainWindow(flights, device, store, options->window);
        alt::ui::TFoInfo about(store, &mainWindow);
        alt::ui::MainWindowModel& model = mainWindow.Model();
        alt::ui::TFormUstawienia settings(device, model.prompts, model.LanguageIndex, &mainWindow);
        const QString decimalPoint = QLocale().decimalPoint();
        // The separator is stored as a single character, so only one ASCII character is taken
        // over: a comma is, the Arabic separator U+066B is not, and the form then keeps the value
        // it had.
        if (decimalPoint.size() == 1 && decimalPoint[0].unicode() < 128)
            settings.Form().decimalSeparator = decimalPoint[0].toLatin1();
        // Done before the main window is shown or opens a file, so both windows are attached by
        // then.
        mainWindow.AttachWindows(&about, &settings);
        mainWindow.showMaximized();
        if (!options->files.empty()) mainWindow.OpenFiles(options->files);
        if (!options->screenshot.empty()) {
            alt::ui::ScheduleScreenshot(mainWindow, options->screenshot, options->screenshotScript);
        } else {
            mainWindow.FormCreate();
        }
        return QApplication::exec();
    } catch (const std::exception& e) {
        // By now the windows are destroyed, but `app` still exists, so the message box can be
        // shown.
        QMessageBox::critical(nullptr, QStringLiteral("Altimetr"), QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
