// The settings store, on temporary folders and an ini file: never the user's real settings.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cctype>
#include <deque>
#include <vector>

#include "files/settings_store.h"

namespace alt::files {
namespace {

std::string Std(const QString& text) {
    return text.toStdString();
}

// A file that cannot be opened gives the same empty array as an empty file, so a comparison with a
// block's bytes fails instead of crashing.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The folder must exist already, since QFile creates none. Older content is truncated, and the
// bytes are flushed when the file object goes out of scope, so a store can read them straight
// after the call. A failed ASSERT leaves only this helper, not the calling test.
void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The QByteArray constructor copies the data, so the result outlives the local array it is built
// from.
QByteArray BytesOf(const ParameterBlock& block) {
    const auto bytes = block.ToBytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Answers file dialogs as scripted and records how they were opened.
class ScriptedPrompts : public Prompts {
  public:
    struct Opened {
        FileDialogKind kind;
        std::string folder;
        std::string proposed;
    };
    // One entry is used up per dialog, in call order, and nullopt stands for a cancelled dialog. A
    // test must queue as many as it opens, because front() on an empty deque is undefined.
    std::deque<std::optional<std::string>> answers;
    std::vector<Opened> opened;

    Answer Message(const std::string&, const std::string&, Buttons) override { return Answer::Ok; }
    void Error(const std::string&) override {}
    std::optional<std::string> ChooseFile(FileDialogKind kind, const std::string& folder,
                                          const std::string& proposedName) override {
        opened.push_back({kind, folder, proposedName});
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Each test gets its own temporary root, deleted with the fixture. SetUp makes the program and
// documents folders but not the data folder, so a test that puts a file there itself has to create
// the folder first. Tests that alter the locations do so before building the store that is to use
// them.
class SettingsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath("program");
        QDir(root.path()).mkpath("documents");
        locations.DataFolder = Std(root.filePath("data/Orvek/Altimetr"));
        locations.ProgramPath = Std(root.filePath("program/Altimetr.exe"));
        locations.SettingsFile = Std(root.filePath("settings.ini"));
        locations.DocumentsFolder = Std(root.filePath("documents"));
    }
    // The two names differ by one letter: Altimeter.par is the current file in the data folder,
    // Altimetr.par the old one named after the program.
    QString DataFile() const { return root.filePath("data/Orvek/Altimetr/Altimeter.par"); }
    QString OldFile() const { return root.filePath("program/Altimetr.par"); }

    QTemporaryDir root;
    SettingsLocations locations;
};

TEST(ParameterBlock, DefaultsAndLittleEndianLayout) {
    ParameterBlock block;
    EXPECT_EQ(block.LanguageSetting, 0);
    EXPECT_EQ(block.AccelerationShown, 1);
    EXPECT_EQ(block.AltitudeFormula, 1);
    const auto bytes = block.ToBytes();
    const std::array<int32_t, 11> defaults = {0, 0, 0, 50, 0, 1, 350, 250, 8, 12, 1};
    // Rebuilds each field from four bytes, lowest first: 350 is stored as 5E 01 00 00, and 0x5E +
    // (1 << 8) = 94 + 256 = 350.
    for (std::size_t i = 0; i < defaults.size(); ++i)
        EXPECT_EQ(bytes[i * 4] | bytes[i * 4 + 1] << 8 | bytes[i * 4 + 2] << 16 | bytes[i * 4 + 3] << 24,
                  defaults[i]);

    // The language is the fifth field, at bytes 16 to 19, so -2 must appear there as FE FF FF FF,
    // with the sign in the last byte.
    block.LanguageSetting = -2; // 0xFFFFFFFE
    EXPECT_EQ(block.ToBytes()[16], 0xFE);
    EXPECT_EQ(block.ToBytes()[19], 0xFF);
}

TEST_F(SettingsStoreTest, ShortFileSetsOnlyTheFieldsItCovers) {
    SettingsStore store(locations);
    QDir().mkpath(root.filePath("data/Orvek/Altimetr"));
    ParameterBlock written;
    written.Field1 = 7;
    written.Field4 = 9;
    written.LanguageSetting = 1;
    written.AccelerationShown = 0;
    written.AltitudeFormula = 0;
    // Twenty bytes hold five fields of four bytes and end right after the language. The zeros
    // written to the later fields are cut off, so reading 1 for them shows the defaults at work.
    WriteBytes(DataFile(), BytesOf(written).left(20));
    ParameterBlock read = store.ReadParameterFile();
    EXPECT_EQ(read.Field1, 7);
    EXPECT_EQ(read.Field4, 9);
    EXPECT_EQ(read.LanguageSetting, 1);
    EXPECT_EQ(read.AccelerationShown, 1); // fields 6 to 11 keep their defaults
    EXPECT_EQ(read.AltitudeFormula, 1);
    EXPECT_EQ(read.Field7, 350);

    WriteBytes(DataFile(), BytesOf(written) + QByteArray(100, '\x55')); // bytes past 44 are ignored
    EXPECT_EQ(store.ReadParameterFile(), written);
    // An empty file covers no field, so the result is the same as with no file at all.
    WriteBytes(DataFile(), QByteArray());
    EXPECT_EQ(store.ReadParameterFile(), ParameterBlock{});
}

TEST_F(SettingsStoreTest, WriteThenReadKeepsEveryField) {
    SettingsStore store(locations);
    EXPECT_EQ(store.ReadParameterFile(), ParameterBlock{}); // no file yet
    ParameterBlock block;
    block.Field2 = -5;
    block.Field10 = 123456789;
    block.LanguageSetting = 1;
    store.WriteParameterFile(block);
    // The file is the block's bytes and nothing else, with no header or trailer. The write also
    // has to work although SetUp made no data folder.
    EXPECT_EQ(ReadAll(DataFile()), BytesOf(block));
    EXPECT_EQ(SettingsStore(locations).ReadParameterFile(), block);
    EXPECT_EQ(QDir(root.filePath("data/Orvek/Altimetr")).entryList(QDir::Files),
              QStringList{"Altimeter.par"});
}

TEST_F(SettingsStoreTest, FileBesideTheProgramIsCopiedOnceAndThenLeftAlone) {
    ParameterBlock old;
    old.LanguageSetting = 1;
    WriteBytes(OldFile(), BytesOf(old));
    SettingsStore store(locations);
    EXPECT_EQ(store.ParameterFilePath(), Std(DataFile()));
    EXPECT_EQ(store.ReadParameterFile().LanguageSetting, 1);

    ParameterBlock changed = old;
    changed.LanguageSetting = 0;
    store.WriteParameterFile(changed);
    EXPECT_EQ(ReadAll(OldFile()), BytesOf(old)); // later changes go only to the copy
    // A new store finds the copy already in the data folder. Copying the old file again would
    // bring back language 1 and lose the user's change.
    EXPECT_EQ(SettingsStore(locations).ReadParameterFile().LanguageSetting, 0);
}

TEST_F(SettingsStoreTest, OldNameInTheDataFolderIsPreferredAndNothingIsReplaced) {
    // Field9 marks the source of what is read: 1 from beside the program, 2 from the old name in
    // the data folder, 3 from the current name.
    ParameterBlock beside, inFolder;
    beside.Field9 = 1;
    inFolder.Field9 = 2;
    QDir().mkpath(root.filePath("data/Orvek/Altimetr"));
    WriteBytes(OldFile(), BytesOf(beside));
    WriteBytes(root.filePath("data/Orvek/Altimetr/Altimetr.par"), BytesOf(inFolder));
    EXPECT_EQ(SettingsStore(locations).ReadParameterFile().Field9, 2);

    ParameterBlock current;
    current.Field9 = 3;
    // Puts 3 under the current name, whatever the first store left there. A fresh store must keep
    // it, although both older files still exist.
    WriteBytes(DataFile(), BytesOf(current));
    EXPECT_EQ(SettingsStore(locations).ReadParameterFile().Field9, 3);
}

// An earlier version kept the file in Windows' local application data: it is moved into the roaming
// folder once and read from there; one already there wins and the older one is left alone.
TEST_F(SettingsStoreTest, AFileInTheOlderDataFolderIsMovedOnce) {
    const QString older = root.filePath("local/Orvek/Altimetr");
    QDir().mkpath(older);
    locations.OlderDataFolder = Std(older);
    ParameterBlock written;
    written.LanguageSetting = 1;
    written.Field9 = 4;
    WriteBytes(older + "/Altimeter.par", BytesOf(written));
    // This competitor holds only defaults, with Field9 at 8, so reading back 4 proves that the
    // older data folder was used.
    WriteBytes(OldFile(), BytesOf(ParameterBlock{})); // the older data folder comes first
    SettingsStore store(locations);
    EXPECT_EQ(store.ParameterFilePath(), Std(DataFile()));
    EXPECT_EQ(store.ReadParameterFile(), written);
    // Unlike the file beside the program, which stays after being copied, this one must be gone
    // from its old place.
    EXPECT_FALSE(QFile::exists(older + "/Altimeter.par"));
    EXPECT_EQ(ReadAll(DataFile()), BytesOf(written));

    // A second file in the older folder, now that the roaming one exists, must be neither read nor
    // moved nor deleted.
    ParameterBlock stale;
    stale.Field9 = 5;
    WriteBytes(older + "/Altimeter.par", BytesOf(stale));
    EXPECT_EQ(SettingsStore(locations).ReadParameterFile(), written);
    EXPECT_EQ(ReadAll(older + "/Altimeter.par"), BytesOf(stale));
}

// altimetr-cli reads the same file without QtCore: the same overlay of a short or long file.
TEST_F(SettingsStoreTest, TheCommandLineReadsTheFileAsTheStoreDoes) {
    QDir().mkpath(root.filePath("data/Orvek/Altimetr"));
    EXPECT_EQ(ParameterFileUnder(Std(root.filePath("data"))), Std(DataFile()));
    EXPECT_EQ(ReadParameterBlock(Std(DataFile())), ParameterBlock{}); // none yet
    ParameterBlock written;
    written.LanguageSetting = 1;
    written.AccelerationShown = 0;
    // The sizes are 20, 53, 0 and 2 bytes; the last ends in the middle of the first field. Only
    // agreement between the two readers is asserted, so a change to the overlay rule in one has to
    // be made in the other.
    for (const QByteArray& bytes : {BytesOf(written).left(20), BytesOf(written) + QByteArray(9, '\x55'),
                                    QByteArray(), QByteArray("\x01\x02")}) {
        WriteBytes(DataFile(), bytes);
        EXPECT_EQ(ReadParameterBlock(Std(DataFile())), SettingsStore(locations).ReadParameterFile());
    }
}

// Keys an earlier version kept under Polish names of its own come over to their English names once;
// the names the original program used stay as they are.
TEST_F(SettingsStoreTest, PolishKeysOfEarlierVersionsMoveToEnglishOnes) {
    struct Case {
        const char* now;
        const char* before;
    };
    const Case cases[] = {
        {setting::kPublishResults, "PublikujWyniki"}, {setting::kApexMarkers, "ZnacznikiWierzcholka"},
        {setting::kStatistics, "StatystykiLotu"},     {setting::kSampleBySample, "PorownujProbkaPoProbce"},
        {setting::kAlignLaunches, "WyrownajStarty"},  {setting::kPictureDoubleScale, "ObrazPodwojnaSkala"},
        {setting::kRecentFiles, "OstatniePliki"},     {setting::kOpenContest, "OtwarteZawody"}};
    const QString ini = QString::fromStdString(locations.SettingsFile);
    for (const Case& c : cases) {
        // The cast is needed because isalpha is undefined for negative values, which a plain char
        // can hold.
        for (const char ch : std::string(c.now)) // English names: no Polish word kept
            EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(ch))) << c.now;
        // The temporary QSettings is destroyed at the end of the statement and so writes the old
        // key to the ini file before the store is built.
        QSettings(ini, QSettings::IniFormat).setValue(c.before, "1");
        const SettingsStore store(locations);
        EXPECT_EQ(store.ReadString(c.now), "1") << c.now;
        EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).contains(c.before)) << c.before;
        EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(c.now).toString(), "1") << c.now;
        // The old name comes back from nowhere: the English key, once there, wins and drops it.
        QSettings(ini, QSettings::IniFormat).setValue(c.before, "0");
        // The old key now holds "0" and the English one "1", so reading "1" below shows which of
        // them won. The same store must drop the old key here, without being built anew.
        store.WriteString(c.now, "1");
        EXPECT_FALSE(QSettings(ini, QSettings::IniFormat).contains(c.before)) << c.before;
        EXPECT_EQ(store.ReadString(c.now), "1") << c.now;
    }
    // Spelled out as literals because users' stored values depend on these names: renaming a
    // constant's text without a migration would orphan them.
    EXPECT_STREQ(setting::kPublishResults, "PublishResults");
    EXPECT_STREQ(setting::kCsvFolder, "FolderCSV");
    EXPECT_STREQ(setting::kSkippedVersion, "PominietaWersja");
}

TEST_F(SettingsStoreTest, FolderThatCannotBeMadeFallsBackToTheOldPath) {
    // A regular file in the middle of the path makes creating the folder fail, without relying on
    // permissions.
    WriteBytes(root.filePath("blocker"), "a file, not a folder");
    locations.DataFolder = Std(root.filePath("blocker/Orvek/Altimetr"));
    SettingsStore store(locations);
    EXPECT_EQ(store.ParameterFilePath(), Std(OldFile()));
    ParameterBlock block;
    block.AccelerationShown = 0;
    store.WriteParameterFile(block);
    EXPECT_EQ(ReadAll(OldFile()), BytesOf(block));

    // Nothing writable at all: the write is dropped without a word.
    locations.ProgramPath = Std(root.filePath("blocker/inside/Altimetr"));
    SettingsStore nowhere(locations);
    // The path is still reported though it cannot be created. It also shows that a program name
    // without an extension simply gains .par.
    EXPECT_EQ(nowhere.ParameterFilePath(), Std(root.filePath("blocker/inside/Altimetr.par")));
    nowhere.WriteParameterFile(block);
    // The block written had AccelerationShown at 0, so getting the defaults back shows that
    // nothing was stored.
    EXPECT_EQ(nowhere.ReadParameterFile(), ParameterBlock{});
}

TEST_F(SettingsStoreTest, FolderSettingFallsBackToDocuments) {
    const SettingsStore store(locations);
    EXPECT_EQ(store.ReadFolderSetting(setting::kMeasurementFolder), locations.DocumentsFolder);

    QDir().mkpath(root.filePath("flights"));
    // Takes the path of a file and stores its folder. The file itself need not exist: f1.alt is
    // never created here.
    store.WriteFolderSetting(setting::kMeasurementFolder, Std(root.filePath("flights/f1.alt")));
    EXPECT_EQ(store.ReadString(setting::kMeasurementFolder), Std(root.filePath("flights")));
    EXPECT_EQ(store.ReadFolderSetting(setting::kMeasurementFolder), Std(root.filePath("flights")));

    // The setting still names the deleted folder; the check is made on reading, so the fallback
    // needs no new write.
    QDir(root.filePath("flights")).removeRecursively(); // a deleted folder
    EXPECT_EQ(store.ReadFolderSetting(setting::kMeasurementFolder), locations.DocumentsFolder);
    store.WriteString(setting::kMeasurementFolder,
                      Std(root.filePath("settings.ini"))); // a file, not a folder
    EXPECT_EQ(store.ReadFolderSetting(setting::kMeasurementFolder), locations.DocumentsFolder);
}

TEST(FolderOfFile, FolderWithoutTrailingSeparator) {
    EXPECT_EQ(FolderOfFile("/home/u/flights/f1.alt"), "/home/u/flights");
    // The root keeps its slash, as removing it would leave the empty string, which is the answer
    // for a bare file name.
    EXPECT_EQ(FolderOfFile("/f1.alt"), "/");
    EXPECT_EQ(FolderOfFile("f1.alt"), "");
    EXPECT_EQ(NameOfFile("/home/u/flights/f1.alt"), "f1.alt");
    EXPECT_EQ(NameOfFile("f1.alt"), "f1.alt");
}

TEST_F(SettingsStoreTest, DialogsRememberFoldersAndTheSaveDialogSharesItsName) {
    SettingsStore store(locations);
    QDir().mkpath(root.filePath("flights"));
    QDir().mkpath(root.filePath("csv"));
    ScriptedPrompts prompts;
    // Answers for the five dialogs below, in order: two accepted saves, a cancel, an empty name
    // and an accepted open.
    prompts.answers = {Std(root.filePath("flights/f1.alt")), Std(root.filePath("csv/export.csv")),
                       std::nullopt, std::string(), Std(root.filePath("flights/f2.alt"))};

    EXPECT_EQ(store.ExecuteFileDialog(prompts, FileDialogKind::Save, setting::kMeasurementFolder),
              Std(root.filePath("flights/f1.alt")));
    // The CSV export uses the same save dialog: it proposes "f1.alt" in its own folder.
    EXPECT_TRUE(store.ExecuteFileDialog(prompts, FileDialogKind::Save, setting::kCsvFolder));
    // Cancelled, then an empty name: nothing changes.
    EXPECT_FALSE(store.ExecuteFileDialog(prompts, FileDialogKind::Save, setting::kCsvFolder));
    EXPECT_FALSE(store.ExecuteFileDialog(prompts, FileDialogKind::Save, setting::kMeasurementFolder));
    // The open dialog has a memory of its own.
    EXPECT_TRUE(store.ExecuteFileDialog(prompts, FileDialogKind::Open, setting::kMeasurementFolder));

    // ASSERT rather than EXPECT, because the lines below index the records and would run past the
    // end if a dialog were missing.
    ASSERT_EQ(prompts.opened.size(), 5u);
    EXPECT_EQ(prompts.opened[0].folder, locations.DocumentsFolder);
    EXPECT_EQ(prompts.opened[0].proposed, "");
    EXPECT_EQ(prompts.opened[1].folder, locations.DocumentsFolder);
    // The folder belongs to the setting but the name to the save dialog: the CSV folder was never
    // set, so Documents is used, while f1.alt carries over from the measurement save.
    EXPECT_EQ(prompts.opened[1].proposed, "f1.alt");
    EXPECT_EQ(prompts.opened[2].folder, Std(root.filePath("csv")));
    EXPECT_EQ(prompts.opened[2].proposed, "export.csv");
    EXPECT_EQ(prompts.opened[3].folder, Std(root.filePath("flights")));
    // The name is still that of the last accepted save, as the cancelled dialog before it changed
    // nothing, while the folder comes from the measurement setting.
    EXPECT_EQ(prompts.opened[3].proposed, "export.csv");
    EXPECT_EQ(prompts.opened[4].kind, FileDialogKind::Open);
    // Open and save share the folder through the same setting key, but the open dialog does not
    // take over the saved name.
    EXPECT_EQ(prompts.opened[4].folder, Std(root.filePath("flights")));
    EXPECT_EQ(prompts.opened[4].proposed, "");
    EXPECT_EQ(store.ReadFolderSetting(setting::kCsvFolder), Std(root.filePath("csv")));
}

TEST_F(SettingsStoreTest, SkippedVersionAndUpdateSettings) {
    const SettingsStore store(locations);
    EXPECT_EQ(store.ReadSkippedVersion(), "");
    store.WriteSkippedVersion("2026.12e");
    // A second store reads the value, so it must have gone through the settings file and not
    // merely stayed in the first object.
    EXPECT_EQ(SettingsStore(locations).ReadSkippedVersion(), "2026.12e");

    EXPECT_EQ(store.UpdateSite(), "https://orvek.pl");
    store.WriteString(setting::kUpdateSite, "http://127.0.0.1:8080/");
    // A site stored with a trailing slash comes back without it.
    EXPECT_EQ(store.UpdateSite(), "http://127.0.0.1:8080");

    // With no value stored the check is on; "0" turns it off and "1" turns it on again.
    EXPECT_TRUE(store.UpdateCheckEnabled());
    store.WriteString(setting::kUpdateCheck, "0");
    EXPECT_FALSE(store.UpdateCheckEnabled());
    store.WriteString(setting::kUpdateCheck, "1");
    EXPECT_TRUE(store.UpdateCheckEnabled());
}

} // namespace
} // namespace alt::files
