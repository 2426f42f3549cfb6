#pragma once
// The contest's standings as one self-contained web page for phones and notice boards: UTF-8, no
// outside resources and no script, readable on a 390 px wide phone (place, name and score never need
// sideways scrolling) and on a large screen, refreshing itself every 30 s. Every text from the folder
// (names, clubs, reasons, the contest's name) is escaped.
#include <string>
#include <vector>

#include "contest/contest_setup.h"
#include "contest/flight_row.h"
#include "core/language.h"

namespace alt::contest {

struct ResultsPage {
    std::string contestName;
    std::string madeAt; // "YYYY-MM-DD HH:MM:SS", local time
    Language language = Language::Polish;
    std::string standing; // provisional or official, with the sign-off (ResultsStandingText)
    bool official = false;
    std::vector<std::string> changesSince; // what changed since the last sign-off, in words
};

// The page of the folder's rows (after ApplyContestSetup) under its setup.
std::string ResultsPageHtml(const ResultsPage& page, const std::vector<Row>& rows, const ContestSetup& setup);

// The standings without the page around them: per class the ranking with names, club/nation, each
// round's value with its status mark and the score, the team ranking, and the flights not counted with
// their reasons. Web: for the page's style sheet (on a phone the rounds give way to a line under the
// name); Print: ruled tables for the window's text document, its PDF and print.
enum class SectionStyle { Web, Print };
std::string StandingsSectionsHtml(const std::vector<Row>& rows, const ContestSetup& setup, Language language,
                                  SectionStyle style);
// The flights whose file changed after the reading and that the judge accepted, with the reason; empty
// when there are none. A part of the sections above, and of the window's results without classes.
std::string AcceptedChangesHtml(const std::vector<Row>& rows, Language language);

// Text made safe inside HTML elements and attribute values.
std::string HtmlEscaped(const std::string& text);

} // namespace alt::contest
