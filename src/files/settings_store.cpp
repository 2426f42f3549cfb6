/*
 * Keeps the program's settings in two places: a binary parameter file, read and replaced whole,
 * and named text values held through QSettings. The parameter file's path is worked out at its
 * first use, which may move or copy an older file into place, and is then cached for both reading
 * and writing. The text values pass through ReadString and WriteString, which also carry values
 * over from former names. The folder, update and dialog methods build on those two, and the file
 * dialog additionally remembers the last chosen file of each kind in memory.
 */
#include "files/settings_store.h"

#include "files/checked_file.h"
#include "platform/data_folders.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <filesystem>
#include <memory>
#include <system_error>

namespace alt::files {

namespace {

QString ToQ(const std::string& text) {
    return QString::fromStdString(text);
}
std::string FromQ(const QString& text) {
    return text.toStdString();
}

// Qt knows the program's path only once an application object exists; without one the /proc link
// is read instead. An empty result means the path is unknown, and OldParameterPath passes that
// emptiness on.
std::string RunningProgramPath() {
    if (QCoreApplication::instance() != nullptr) return FromQ(QCoreApplication::applicationFilePath());
    std::error_code error;
    const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

// A named settings file is opened as INI; otherwise Qt picks the platform's own per-user store.
std::unique_ptr<QSettings> OpenSettings(const std::string& settingsFile) {
    if (!settingsFile.empty()) return std::make_unique<QSettings>(ToQ(settingsFile), QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("Orvek"), QStringLiteral("Altimetr"));
}

// The program's path with its extension replaced by ".par".
QString OldParameterPath(const std::string& programPath) {
    if (programPath.empty()) return {};
    const QFileInfo program(ToQ(programPath));
    // Only the last extension goes: "tool.v2.exe" gives "tool.v2.par". A name such as ".tool" has
    // no base name, so the whole of it is kept and becomes ".tool.par".
    const QString base =
        program.completeBaseName().isEmpty() ? program.fileName() : program.completeBaseName();
    return program.dir().filePath(base + QStringLiteral(".par"));
}

// The Polish name an earlier version kept this value under, or null.
const char* FormerName(const std::string& valueName) {
    for (const setting::RenamedKey& key : setting::kRenamedKeys)
        if (valueName == key.now) return key.before;
    return nullptr;
}

} // namespace

std::string FolderOfFile(const std::string& fileName) {
    const QString name = QDir::fromNativeSeparators(ToQ(fileName));
    const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
    // A bare name has no folder. WriteFolderSetting then stores an empty text, which
    // ReadFolderSetting answers with the documents folder.
    if (slash < 0) return {};
    QString folder = name.left(slash);
    // The root keeps its separator ("/", "C:/").
    if (folder.isEmpty() || (folder.size() == 2 && folder[1] == QLatin1Char(':'))) folder += QLatin1Char('/');
    return FromQ(QDir::toNativeSeparators(folder));
}

std::string NameOfFile(const std::string& fileName) {
    const QString name = QDir::fromNativeSeparators(ToQ(fileName));
    // Without a separator lastIndexOf gives -1, so the cut starts at 0 and the whole name is
    // returned.
    return FromQ(name.mid(name.lastIndexOf(QLatin1Char('/')) + 1));
}

SettingsStore::SettingsStore(SettingsLocations locations) : locations_(std::move(locations)) {
    // Reads locations_, not the parameter, which has already been moved from.
    documentsFolder_ = locations_.DocumentsFolder.empty()
                           ? FromQ(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                           : locations_.DocumentsFolder;
}

const std::string& SettingsStore::ParameterFilePath() {
    if (!parameterFilePath_) parameterFilePath_ = ResolveParameterFilePath();
    return *parameterFilePath_;
}

std::string SettingsStore::ResolveParameterFilePath() const {
    const QString oldPath =
        OldParameterPath(locations_.ProgramPath.empty() ? RunningProgramPath() : locations_.ProgramPath);
    // Used whenever the data folder cannot be. It may be empty, in which case reading yields the
    // defaults and writing does nothing.
    const QString fallback = oldPath;

    // A folder given by the caller is used as it stands; only the platform's data folder gets
    // kParameterFolder appended.
    QString folder = ToQ(locations_.DataFolder);
    if (folder.isEmpty()) {
        const QString data = ToQ(platform::RoamingDataFolder());
        if (data.isEmpty()) return FromQ(fallback);
        folder = QDir(data).filePath(QString::fromLatin1(kParameterFolder));
    }
    if (!QDir().mkpath(folder)) return FromQ(fallback);

    const QString path = QDir(folder).filePath(QString::fromLatin1(kParameterFileName));
    // A file already in place ends the search, so the takeover steps below cannot disturb current
    // settings.
    if (QFileInfo::exists(path)) return FromQ(path);

    // An earlier version of this program kept it in the local data folder: moved here once, so that
    // no second copy goes on being read.
    // A data folder named by the caller (a test) never takes the user's own file.
    QString older = ToQ(locations_.OlderDataFolder);
    if (older.isEmpty() && locations_.DataFolder.empty()) {
        const QString local = ToQ(platform::LocalOnlyDataFolder());
        if (!local.isEmpty()) older = QDir(local).filePath(QString::fromLatin1(kParameterFolder));
    }
    if (!older.isEmpty()) {
        const QString olderFile = QDir(older).filePath(QString::fromLatin1(kParameterFileName));
        if (QFileInfo(olderFile).isFile() && QFileInfo(olderFile) != QFileInfo(path)) {
            if (QFile::rename(olderFile, path)) return FromQ(path);
            // Not movable (another user's folder, a read-only file): taken as a copy.
            if (QFile::copy(olderFile, path)) return FromQ(path);
        }
    }

    // First start here: take over an older parameter file. QFile::copy never replaces a file.
    QString source;
    // An old-named file already in the data folder is preferred to the one beside the program.
    if (!oldPath.isEmpty()) {
        const QString sameNameInFolder = QDir(folder).filePath(QFileInfo(oldPath).fileName());
        if (QFileInfo(sameNameInFolder).isFile())
            source = sameNameInFolder;
        else if (QFileInfo(oldPath).isFile())
            source = oldPath;
    }
    // With no source the path is returned although no file is there yet: reading then gives
    // defaults and the first write creates it.
    if (!source.isEmpty() && !QFile::copy(source, path)) return FromQ(fallback);
    return FromQ(path);
}

ParameterBlock SettingsStore::ReadParameterFile() {
    ParameterBlock block;
    const std::string& path = ParameterFilePath();
    if (path.empty()) return block;
    QFile file(ToQ(path));
    if (!file.open(QIODevice::ReadOnly)) return block;
    QByteArray bytes;
    // One read may return less than was asked for, so it repeats until the block is full, and
    // never takes more than the block's size.
    while (bytes.size() < static_cast<qsizetype>(kParameterFileSize)) {
        const QByteArray chunk = file.read(static_cast<qint64>(kParameterFileSize) - bytes.size());
        if (chunk.isEmpty()) break; // end of file or a read error: what arrived so far stays
        bytes += chunk;
    }
    // A short file changes only what it covers: 10 bytes set Field1, Field2 and the low two bytes
    // of Field3, while the rest keep their defaults.
    block.Overlay(
        {reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())});
    return block;
}

void SettingsStore::WriteParameterFile(const ParameterBlock& block) {
    const std::string& path = ParameterFilePath();
    if (path.empty()) return;
    // A failure leaves the previous file as it was.
    (void)ReplaceFile(path, block.ToBytes());
}

std::string SettingsStore::ReadString(const std::string& valueName) const {
    const auto settings = OpenSettings(locations_.SettingsFile);
    const QString name = ToQ(valueName);
    // Reading can therefore write: a value found only under its former name is moved to the new
    // one. When both exist the new name wins.
    if (!settings->contains(name)) {
        if (const char* before = FormerName(valueName); before != nullptr && settings->contains(before)) {
            settings->setValue(name, settings->value(QString::fromLatin1(before)));
            settings->remove(QString::fromLatin1(before));
            settings->sync();
        }
    }
    const QVariant value = settings->value(name);
    // A missing value reads as an empty text, just like one stored empty.
    return value.canConvert<QString>() ? FromQ(value.toString()) : std::string();
}

void SettingsStore::WriteString(const std::string& valueName, const std::string& value) const {
    const auto settings = OpenSettings(locations_.SettingsFile);
    settings->setValue(ToQ(valueName), ToQ(value));
    // A value written before the old one was ever read replaces it too.
    if (const char* before = FormerName(valueName)) settings->remove(QString::fromLatin1(before));
    settings->sync();
}

std::string SettingsStore::ReadFolderSetting(const std::string& valueName) const {
    const std::string folder = ReadString(valueName);
    // Checked at each read, since the folder may have gone since it was stored. The stored value
    // is left alone and counts again once the folder is back.
    if (!folder.empty() && QFileInfo(ToQ(folder)).isDir()) return folder;
    return documentsFolder_;
}

void SettingsStore::WriteFolderSetting(const std::string& valueName, const std::string& fileName) const {
    WriteString(valueName, FolderOfFile(fileName));
}

std::optional<std::string> SettingsStore::ExecuteFileDialog(Prompts& prompts, FileDialogKind kind,
                                                            const std::string& valueName,
                                                            const std::string& proposedName) {
    const std::string folder = ReadFolderSetting(valueName);
    const auto last = lastChosen_.find(kind);
    // The caller's proposal comes first, then the name last chosen for this kind, then none.
    const std::string proposed = !proposedName.empty()       ? proposedName
                                 : last == lastChosen_.end() ? std::string()
                                                             : NameOfFile(last->second);
    std::optional<std::string> chosen = prompts.ChooseFile(kind, folder, proposed);
    // Cancelling leaves both the stored folder and the last choice unchanged.
    if (!chosen || chosen->empty()) return std::nullopt;
    WriteFolderSetting(valueName, *chosen);
    lastChosen_[kind] = *chosen;
    return chosen;
}

std::string SettingsStore::ReadSkippedVersion() const {
    return ReadString(setting::kSkippedVersion);
}

void SettingsStore::WriteSkippedVersion(const std::string& version) const {
    WriteString(setting::kSkippedVersion, version);
}

std::string SettingsStore::UpdateSite() const {
    std::string site = ReadString(setting::kUpdateSite);
    // Slashes and spaces are stripped in any mix, so "site/ /" becomes "site"; a value made only
    // of them falls back to the default.
    while (!site.empty() && (site.back() == '/' || site.back() == ' '))
        site.pop_back();
    return site.empty() ? std::string(kDefaultUpdateSite) : site;
}

bool SettingsStore::UpdateCheckEnabled() const {
    const QString value = ToQ(ReadString(setting::kUpdateCheck)).trimmed();
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    // Only a number equal to zero turns the check off: "0" and " 00 " do, while an empty text,
    // "no" or "1" leave it on.
    return !(isNumber && number == 0);
}

} // namespace alt::files
