#include "files/settings_file.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "files/measurement_file.h"

namespace alt::files {

namespace {

constexpr const char* kKind = "altimetr-settings";
constexpr int kVersion = 1;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QJsonObject ListObject(const SettingsFileList& list) {
    QJsonObject o;
    o.insert(QStringLiteral("index"), list.index);
    o.insert(QStringLiteral("text"), Q(list.text));
    return o;
}

std::optional<SettingsFileList> ListFrom(const QJsonValue& value) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue index = o.value(QStringLiteral("index"));
    const QJsonValue text = o.value(QStringLiteral("text"));
    // Whole numbers only, within what a list can hold.
    if (!index.isDouble() || index.toDouble() != static_cast<double>(index.toInt()) || !text.isString())
        return std::nullopt;
    return SettingsFileList{index.toInt(), text.toString().toStdString()};
}

} // namespace

std::string EncodeSettingsFile(const SettingsFile& file) {
    QJsonObject fields;
    for (const auto& [name, text] : file.fields)
        fields.insert(Q(name), Q(text));
    QJsonObject root;
    root.insert(QStringLiteral("kind"), QString::fromLatin1(kKind));
    root.insert(QStringLiteral("version"), kVersion);
    root.insert(QStringLiteral("model"), Q(file.model));
    root.insert(QStringLiteral("serial"), file.serial);
    root.insert(QStringLiteral("firmware"), Q(file.firmware));
    root.insert(QStringLiteral("date"), Q(file.date));
    root.insert(QStringLiteral("fields"), fields);
    root.insert(QStringLiteral("ComboBox_ImPomiarow"), ListObject(file.sampling));
    root.insert(QStringLiteral("ComboB_Zer"), ListObject(file.zeroing));
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

std::optional<SettingsFile> DecodeSettingsFile(const std::string& json) {
    if (json.size() > static_cast<std::size_t>(kMaxSettingsFileBytes)) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonObject root = document.object();
    if (root.value(QStringLiteral("kind")).toString() != QString::fromLatin1(kKind)) return std::nullopt;
    if (root.value(QStringLiteral("version")).toInt() != kVersion) return std::nullopt;

    SettingsFile file;
    const QJsonValue model = root.value(QStringLiteral("model"));
    const QJsonValue fields = root.value(QStringLiteral("fields"));
    if (!model.isString() || !fields.isObject()) return std::nullopt;
    file.model = model.toString().toStdString();
    file.serial = root.value(QStringLiteral("serial")).toInt();
    file.firmware = root.value(QStringLiteral("firmware")).toString().toStdString();
    file.date = root.value(QStringLiteral("date")).toString().toStdString();
    const QJsonObject fieldObject = fields.toObject();
    for (auto it = fieldObject.begin(); it != fieldObject.end(); ++it) {
        if (!it.value().isString()) return std::nullopt;
        file.fields.emplace_back(it.key().toStdString(), it.value().toString().toStdString());
    }
    const auto sampling = ListFrom(root.value(QStringLiteral("ComboBox_ImPomiarow")));
    const auto zeroing = ListFrom(root.value(QStringLiteral("ComboB_Zer")));
    if (!sampling || !zeroing) return std::nullopt;
    file.sampling = *sampling;
    file.zeroing = *zeroing;
    return file;
}

bool WriteSettingsFile(const std::string& path, const SettingsFile& file) {
    const std::string text = EncodeSettingsFile(file);
    return WriteFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::optional<SettingsFile> ReadSettingsFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    // One byte beyond the limit tells a file that is too large from one that just fits.
    if (!ReadFileBytes(path, kMaxSettingsFileBytes + 1, bytes)) return std::nullopt;
    return DecodeSettingsFile(std::string(bytes.begin(), bytes.end()));
}

std::string CurrentDate() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

} // namespace alt::files
