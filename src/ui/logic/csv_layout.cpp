/*
 * Reads the CSV one character at a time, undoing its quotes, and writes each finished field again
 * under the new layout. LaidOutCsv tracks whether it is inside quotes, so commas and line breaks
 * there stay part of the field. Field then decides on the decimal comma and on new quotes.
 */
#include "ui/logic/csv_layout.h"

#include <vector>

namespace alt::ui {

namespace {

// Accepts "-12.5" but not "12", ".5", "5." or "1.2.3": exactly one point is needed, with digits on
// both sides.
bool IsDecimalNumber(const std::string& field) {
    std::size_t i = field.size() > 0 && field[0] == '-' ? 1 : 0;
    bool digits = false, point = false;
    for (; i < field.size(); ++i) {
        if (field[i] >= '0' && field[i] <= '9') {
            digits = true;
        } else if (field[i] == '.' && !point && digits) {
            point = true;
        } else {
            return false;
        }
    }
    return digits && point && field.back() != '.';
}

std::string Field(std::string text, const CsvLayout& layout) {
    // The comma goes in before the check for quotes, so with a comma as separator too, 1.5 becomes
    // "1,5" in quotes and stays one field.
    if (layout.decimalComma && IsDecimalNumber(text)) text[text.find('.')] = ',';
    const std::string special = std::string("\"\r\n") + layout.separator;
    if (text.find_first_of(special) == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace

std::string LaidOutCsv(const std::string& csv, const CsvLayout& layout) {
    std::string out = layout.byteOrderMark ? "\xEF\xBB\xBF" : "";
    std::string field;
    bool quoted = false, wasQuoted = false;
    const auto endField = [&] {
        // A quoted field stays text: a number in quotes is not one the writer wrote as a number.
        CsvLayout asText = layout;
        asText.decimalComma = false;
        out += Field(field, wasQuoted ? asText : layout);
        field.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            endField();
            out += layout.separator;
        } else if (c == '\r' || c == '\n') {
            endField();
            if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
            out += "\r\n";
        } else {
            field += c;
        }
    }
    // A last line without a line break still has its field pending here.
    if (!field.empty() || wasQuoted) endField();
    return out;
}

} // namespace alt::ui
