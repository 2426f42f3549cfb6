/*
 * Converts altimeter settings to and from a JSON file. Encoding is lenient and writes whatever the
 * structure holds, while decoding checks the kind, version and required members and gives nothing
 * rather than a partly filled result. The path functions only add file access around these two, so
 * the checks on content sit in DecodeSettingsFile.
 */
#include "files/settings_file.h"

#include <QDateTime>

#include <algorithm>
#include <climits>

#include "core/json.h"
#include "files/measurement_file.h"

namespace alt::files {

namespace {

constexpr const char* kKind = "altimetr-settings";
constexpr int kVersion = 1;

// The text of a string member; empty for any other kind or a missing key.
std::string Text(const Json& object, std::string_view key) {
    const Json* value = Member(object, key);
    return value && value->is_string() ? value->get<std::string>() : std::string();
}

nlohmann::json ListObject(const SettingsFileList& list) {
    return {{"index", list.index}, {"text", list.text}};
}

// Takes a pointer so that a missing member, a null pointer from Member, is refused the same way as
// one of the wrong kind. Both index and text are required.
std::optional<SettingsFileList> ListFrom(const Json* value) {
    if (!value || !value->is_object()) return std::nullopt;
    const Json* text = Member(*value, "text");
    // Whole numbers only, within what a list can hold.
    const Json* index = Member(*value, "index");
    const auto number = index ? WholeNumber(*index, INT_MIN, INT_MAX) : std::nullopt;
    if (!number || !text || !text->is_string()) return std::nullopt;
    return SettingsFileList{static_cast<int>(*number), text->get<std::string>()};
}

} // namespace

std::string EncodeSettingsFile(const SettingsFile& file) {
    // Keys in name order, four blanks a level: the layout these files have always had.
    nlohmann::json fields = nlohmann::json::object();
    // Assigning by name means that a name occurring twice in the list ends up once, with its last
    // text.
    for (const auto& [name, text] : file.fields)
        fields[name] = text;
    nlohmann::json root;
    root["kind"] = kKind;
    root["version"] = kVersion;
    root["model"] = file.model;
    root["serial"] = file.serial;
    root["firmware"] = file.firmware;
    root["date"] = file.date;
    root["fields"] = std::move(fields);
    root["ComboBox_ImPomiarow"] = ListObject(file.sampling);
    root["ComboB_Zer"] = ListObject(file.zeroing);
    // Left out when empty; DecodeSettingsFile reads a missing key as an empty list, so both forms
    // mean the same.
    if (!file.replaced.empty()) {
        nlohmann::json replaced = nlohmann::json::object();
        for (const auto& [name, received] : file.replaced)
            replaced[name] = received;
        root["replaced"] = std::move(replaced);
    }
    // Non-ASCII text is written as UTF-8, not as escapes. With the replace handler, bytes that are
    // not valid UTF-8 become the replacement character; the default handler would throw.
    return root.dump(4, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<SettingsFile> DecodeSettingsFile(const std::string& json) {
    // This is where an oversized file is refused: ReadSettingsFile lets through one byte more than
    // the limit, and that byte trips this check.
    if (json.size() > static_cast<std::size_t>(kMaxSettingsFileBytes)) return std::nullopt;
    const auto root = ParseJson(json);
    if (!root || !root->is_object()) return std::nullopt;
    if (Text(*root, "kind") != kKind) return std::nullopt;
    const Json* version = Member(*root, "version");
    // WholeNumber gives an empty optional for a value it does not accept, and that also differs
    // from kVersion, so a malformed version is refused along with a different one.
    if (!version || WholeNumber(*version, INT_MIN, INT_MAX) != kVersion) return std::nullopt;

    SettingsFile file;
    const Json* model = Member(*root, "model");
    const Json* fields = Member(*root, "fields");
    if (!model || !model->is_string() || !fields || !fields->is_object()) return std::nullopt;
    file.model = model->get<std::string>();
    const Json* serial = Member(*root, "serial");
    // Serial, firmware and date are optional: a missing or unusable one becomes 0 or empty text.
    // Model, fields and both lists are not, and their absence refuses the file.
    file.serial = static_cast<int>(serial ? WholeNumber(*serial, INT_MIN, INT_MAX).value_or(0) : 0);
    file.firmware = Text(*root, "firmware");
    file.date = Text(*root, "date");
    for (const auto& [name, text] : fields->items()) {
        // A single value that is no string refuses the whole file, so no field is silently
        // skipped.
        if (!text.is_string()) return std::nullopt;
        file.fields.emplace_back(name, text.get<std::string>());
    }
    // In name order, as the files have always been read.
    std::sort(file.fields.begin(), file.fields.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    const auto sampling = ListFrom(Member(*root, "ComboBox_ImPomiarow"));
    const auto zeroing = ListFrom(Member(*root, "ComboB_Zer"));
    if (!sampling || !zeroing) return std::nullopt;
    file.sampling = *sampling;
    file.zeroing = *zeroing;
    if (const Json* replaced = Member(*root, "replaced")) {
        if (!replaced->is_object()) return std::nullopt;
        for (const auto& [name, received] : replaced->items()) {
            if (!received.is_string()) return std::nullopt;
            file.replaced.emplace_back(name, received.get<std::string>());
        }
        std::sort(file.replaced.begin(), file.replaced.end());
    }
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

// UTC in ISO 8601 form with whole seconds and a closing Z, so the text does not depend on the
// computer's time zone.
std::string CurrentDate() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
}

} // namespace alt::files
