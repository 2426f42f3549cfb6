/*
 * Copies text byte by byte into a new string, replacing what a terminal could act on with visible
 * hex escapes. One loop serves both the plain and the field form; a flag decides whether line
 * feeds and tabs pass. The row and ranking functions run the field form over their listed strings
 * and hand back the changed copy. The escapes are printable ASCII, so escaping a result again
 * changes nothing.
 */
#include "app/terminal_text.h"

#include <cstdint>

#include "core/utf8.h"

namespace alt::cli {

namespace {

// Writes only the low eight bits of `value`, as two digits; a wider code point needs a call for
// each byte.
void AppendEscape(std::string& out, const char* prefix, uint32_t value) {
    static const char* hex = "0123456789abcdef";
    out += prefix;
    out += hex[(value >> 4) & 0xF];
    out += hex[value & 0xF];
}

// Marks that reorder the text shown after them (embeddings, overrides, isolates and the direction
// marks) or end a line that the terminal does not see as ended: U+061C, U+200E, U+200F, U+2028 to
// U+202E, U+2066 to U+2069.
bool IsLayoutMark(std::string_view sequence) {
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(sequence[k]); };
    if (sequence.size() == 2) return byte(0) == 0xD8 && byte(1) == 0x9C;
    if (sequence.size() != 3 || byte(0) != 0xE2) return false;
    // For example, U+202E arrives as E2 80 AE and falls in the second range.
    if (byte(1) == 0x80) return byte(2) == 0x8E || byte(2) == 0x8F || (byte(2) >= 0xA8 && byte(2) <= 0xAE);
    return byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9;
}

// The code point of a well-formed sequence of two or three bytes.
uint32_t CodePoint(std::string_view sequence) {
    const auto byte = [&](std::size_t k) { return static_cast<uint32_t>(static_cast<uint8_t>(sequence[k])); };
    if (sequence.size() == 2) return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    // E2 80 AE gives 0x2000 | 0 | 0x2E = 0x202E.
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

std::string Escaped(std::string_view text, bool field) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // Unsigned first: where char is signed, a byte from 0x80 up would be negative and pass for
        // ASCII below.
        const auto byte = static_cast<uint8_t>(text[at]);
        if (byte < 0x80) {
            // A carriage return without a line feed after it would let later text overwrite the
            // line, so it becomes "\x0d".
            if (!field && byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                // dropped: the line feed after it ends the line
            } else if ((byte < 0x20 && (field || (byte != '\n' && byte != '\t'))) || byte == 0x7F) {
                AppendEscape(out, "\\x", byte);
            } else {
                out += static_cast<char>(byte);
            }
            ++at;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            // Only this byte is consumed, so a valid character right after it is still recognised.
            AppendEscape(out, "\\x", byte);
            ++at;
        } else if (byte == 0xC2 && static_cast<uint8_t>(text[at + 1]) < 0xA0) {
            // U+0080 .. U+009F: the C1 controls, CSI among them
            AppendEscape(out, "\\u00", static_cast<uint8_t>(text[at + 1]));
            at += 2;
        } else if (IsLayoutMark(text.substr(at, length))) {
            const uint32_t code = CodePoint(text.substr(at, length));
            AppendEscape(out, "\\u", code >> 8);
            AppendEscape(out, "", code);
            at += length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

} // namespace

std::string TerminalSafe(std::string_view text) {
    return Escaped(text, false);
}

std::string TerminalSafeField(std::string_view text) {
    return Escaped(text, true);
}

// The file names may change here, so the result is for printing, not for finding files.
std::vector<contest::Row> TerminalSafeRows(std::vector<contest::Row> rows) {
    for (contest::Row& row : rows) {
        for (std::string* text :
             {&row.file, &row.voidReason, &row.statusReason, &row.correctionReason, &row.acceptedReason,
              &row.name, &row.club, &row.nation, &row.className, &row.team})
            *text = TerminalSafeField(*text);
    }
    return rows;
}

contest::ClassRanking TerminalSafeRanking(contest::ClassRanking ranking) {
    ranking.rule.id = TerminalSafeField(ranking.rule.id);
    for (contest::OverallPlace& place : ranking.places)
        for (std::string* text : {&place.className, &place.name, &place.club, &place.nation, &place.team})
            *text = TerminalSafeField(*text);
    for (contest::TeamStanding& team : ranking.teams)
        team.team = TerminalSafeField(team.team);
    return ranking;
}

} // namespace alt::cli
