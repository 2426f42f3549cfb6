/*
 * Runs the real main window against a simulated altimeter profile, with its settings and files
 * under the fixture's own directory and its dialogs answered by scripted prompts. The constructor
 * prepares the settings file, opens the store on it and then builds the window through the same
 * routine tests use for a restart. Tests reach widgets by object name, and flights are loaded by
 * writing simulated images to disk and calling the window's own click handlers.
 */
#include "support/window_fixture.h"
#include "core/language.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QSettings>

#include "sim/profiles.h"

namespace alt::test {

WindowFixture::WindowFixture(const std::string& simulatorProfile, std::optional<Language> languageOverride)
    : profile_(simulatorProfile) {
    files::SettingsLocations where;
    where.DataFolder = Path("data");
    where.ProgramPath = Path("bin/altimetr");
    where.SettingsFile = Path("settings.ini");
    where.DocumentsFolder = dir_.path().toStdString();
    {
        // Never ask the maker's web site from a test.
        QSettings ini(QString::fromStdString(where.SettingsFile), QSettings::IniFormat);
        // The enclosing block matters: QSettings writes its changes out when destroyed, so the
        // value is in the file before the store is opened on it.
        ini.setValue(QStringLiteral("UpdateCheck"), QStringLiteral("0"));
    }
    store_ = std::make_unique<files::SettingsStore>(where);
    window_ = Restart(flights_, device_, languageOverride);
}

WindowFixture::~WindowFixture() = default;

// Each window gets the same store and prompts, so settings carry over, while flight and device
// state are whatever the caller passes. The caller owns the returned window. The store must exist
// before this is called.
std::unique_ptr<ui::TAltimetr_BMP> WindowFixture::Restart(FlightState& flights, DeviceIdentity& device,
                                                          std::optional<Language> languageOverride) {
    ui::WindowOptions options;
    options.simulatorProfile = profile_;
    options.languageOverride = languageOverride;
    auto window = std::make_unique<ui::TAltimetr_BMP>(flights, device, *store_, options, &prompts);
    window->show();
    return window;
}

std::string WindowFixture::Path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
}

QLineEdit* WindowFixture::Edit(const char* name) const {
    // The search covers nested children and gives null when no line edit has that object name.
    return window_->findChild<QLineEdit*>(QString::fromLatin1(name));
}

QAction* WindowFixture::Action(const char* name) const {
    return window_->findChild<QAction*>(QString::fromLatin1(name));
}

// The name must belong to an existing line edit, as the pointer is used directly.
std::string WindowFixture::Text(const char* editName) const {
    return Edit(editName)->text().toStdString();
}

// An unknown profile yields an empty image, not an error.
std::vector<uint8_t> ProfileImage(const std::string& profile) {
    const auto p = sim::FindProfile(profile);
    if (!p) return {};
    return sim::SynthesizeFlight(p->recipe).stream;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::WriteOnly);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// An unreadable file and an empty one both come back as an empty vector.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray all = file.readAll();
    return {all.begin(), all.end()};
}

void LoadFlights(WindowFixture& f, const char* current, const char* compare) {
    if (current != nullptr) {
        WriteBytes(f.Path("current.alt"), ProfileImage(current));
        // The name must be queued before the click, because the file dialog takes its answer
        // during the handler. Assigning also discards names left from earlier steps.
        f.prompts.files = {f.Path("current.alt")};
        f.Window().BLaduj_pomiarClick();
    }
    if (compare != nullptr) {
        WriteBytes(f.Path("compare.alt"), ProfileImage(compare));
        f.prompts.files = {f.Path("compare.alt")};
        f.Window().B_PorownanieClick();
    }
    // Drops the messages, errors and file requests recorded while loading, so a test counts from
    // zero. Queued answers are kept.
    f.prompts.Clear();
}

} // namespace alt::test
