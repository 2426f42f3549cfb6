#pragma once
// The standings of the folder a command was given, read once for `publish` and `serve`: a folder that
// is no contest folder is said on `err` (nothing then), and the problems of its roster and classes are
// listed there too, while the standings are still made from what could be read.
#include <optional>
#include <ostream>
#include <string>

#include "app/terminal_text.h"
#include "commands/contest_standings.h"
#include "commands/setup_problem_texts.h"
#include "contest/contest_folder.h"
#include "core/texts.h"

namespace alt::cli {

inline std::optional<commands::ContestStandings> ReadStandingsOrSay(const std::string& folder,
                                                                    Language language, std::ostream& err) {
    commands::ContestStandings standings = commands::ReadContestStandings(folder);
    if (standings.table.problem != contest::FolderProblem::None) {
        const TextPair& message = standings.table.problem == contest::FolderProblem::NotAFolder
                                      ? text::ContestNotAFolder
                                      : text::ContestCannotList;
        err << Tr(message, language) << TerminalSafe(folder) << "\n";
        return std::nullopt;
    }
    for (const auto& problem : commands::SetupProblemTexts(standings.setup, language))
        err << TerminalSafe(problem) << "\n";
    return standings;
}

} // namespace alt::cli
