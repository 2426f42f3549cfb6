#pragma once
// A season of contests as both programs rank it: SEASON.json read, its contest folders (SEASON.json's
// neighbours) checked and ranked as `table --ranking` ranks each, and the standing written as JSON, CSV,
// a page or text. One place makes each, so `altimetr-cli season` and the window's season never differ.
#include <functional>
#include <string>
#include <vector>

#include "contest/season.h"
#include "core/language.h"

namespace alt::commands {

struct SeasonStanding {
    contest::SeasonSpec spec;
    std::vector<std::string> problems; // SEASON.json cannot be used: nothing is ranked
    std::vector<std::string> notes;    // a contest's own problems ("runda1: contest.json: ..."), still ranked
    std::vector<std::string> provisional; // the contests (as SEASON.json names them) not signed off
    std::vector<contest::SeasonClass> classes;
};

// The season of the SEASON.json text `text`, its file named `file` (the folders are relative to it).
SeasonStanding RankSeasonText(const std::string& text, const std::string& file, Language language);
// The same of the file on disc; an unreadable file is a problem.
SeasonStanding RankSeasonFile(const std::string& file, Language language);

// "Wyniki tymczasowe: zawody nie są zatwierdzone: DIR" / "Provisional: the contest is not signed off: DIR".
std::string SeasonProvisionalText(const std::string& dir, Language language);

// One object per class: {"class", "standings", "unmatched", "provisional"}.
std::string SeasonJsonText(const SeasonStanding& season);
// class,place,name,club,licence,points and a place and points column per contest; CR LF.
std::string SeasonCsv(const SeasonStanding& season);
// The standing as a page (every text escaped for HTML) or as text whose fields go through `field`.
std::string SeasonHtml(const SeasonStanding& season, Language language);
std::string SeasonText(const SeasonStanding& season, Language language,
                       const std::function<std::string(const std::string&)>& field);

// SEASON.json's text of `spec`, as RankSeasonText reads it.
std::string SeasonSpecText(const contest::SeasonSpec& spec);

} // namespace alt::commands
