#include "contest/roster_file.h"

#include <cstdint>
#include <span>

#include "contest/contest_folder.h"
#include "contest/small_file.h"
#include "platform/file_system.h"
#include "platform/file_writes.h"

namespace alt::contest {

namespace {

const TextPair kCannotRead{"nie można odczytać pliku", "the file cannot be read"};
const TextPair kTooLarge{"plik jest większy niż 4 MB", "the file is larger than 4 MB"};

// Why a roster file could not be read, in words.
std::string ReadProblemOf(const std::string& path, bool tooLarge, Language language) {
    const auto status = platform::StatusOf(path);
    if (status && status->kind != platform::FileKind::Regular)
        return Tr(text::ContestProblemNotRegular, language);
    return Tr(tooLarge ? kTooLarge : kCannotRead, language);
}
const TextPair kCannotWrite{"nie można zapisać pliku", "the file cannot be written"};

std::vector<std::string> Texts(const std::string& name, const std::vector<RosterProblem>& problems,
                               Language language) {
    std::vector<std::string> texts;
    for (const auto& problem : problems)
        texts.push_back(RosterProblemText(name, problem, language));
    return texts;
}

} // namespace

RosterReading ReadRoster(const std::string& folder, Language language) {
    RosterReading reading;
    const std::string path = PathInFolder(folder, kRosterFileName);
    if (!platform::StatusOf(path)) return reading;
    bool tooLarge = false;
    const auto text = ReadSmallFile(path, kRosterSizeLimit, &tooLarge);
    if (!text) {
        reading.problems.push_back(
            RosterProblemText(kRosterFileName, {0, ReadProblemOf(path, tooLarge, language)}, language));
        return reading;
    }
    RosterParse parse = ParseRoster(*text, language);
    reading.roster = std::move(parse.roster);
    reading.problems = Texts(kRosterFileName, parse.problems, language);
    return reading;
}

RosterImport ImportRoster(const std::string& folder, const std::string& source, Language language) {
    RosterImport import;
    bool tooLarge = false;
    const auto text = ReadSmallFile(source, kRosterSizeLimit, &tooLarge);
    if (!text) {
        import.problems.push_back(
            RosterProblemText(source, {0, ReadProblemOf(source, tooLarge, language)}, language));
        return import;
    }
    const RosterParse parse = ParseRoster(*text, language);
    if (!parse.problems.empty()) {
        import.problems = Texts(source, parse.problems, language);
        return import;
    }
    const std::string written = RosterText(parse.roster);
    // A link planted under the roster's name is replaced, never written through.
    const std::string target = PathInFolder(folder, kRosterFileName);
    if (platform::ReplaceOwnFile(target, std::span(reinterpret_cast<const uint8_t*>(written.data()),
                                                   written.size())) != platform::FileOutcome::Done) {
        import.problems.push_back(RosterProblemText(target, {0, Tr(kCannotWrite, language)}, language));
        return import;
    }
    import.written = true;
    import.competitors = parse.roster.entries.size();
    return import;
}

} // namespace alt::contest
