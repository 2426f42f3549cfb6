#pragma once
// The names the window's save dialogs propose for what it exports: the contest's name with what the
// file holds ("Puchar-results.pdf", "Puchar-Z117-R2.pdf"), so that a judge's folder sorts by contest.
#include <cstdint>
#include <string>

#include "ui/logic/window_model.h"

namespace alt::ui {

// `name` with the characters no file name may hold (on Windows or elsewhere) replaced by '_', and the
// blanks and dots that Windows drops from a name's ends taken off.
std::string FileNameSafe(const std::string& name);

// The open contest's name, or its folder's name when contest.json gives none; "" without a contest.
std::string ContestFileStem(const ContestView& view);

// STEM-results + extension (".pdf", ".csv", ".json", ".html"); "results" + extension without a contest.
std::string ResultsFileName(const ContestView& view, const std::string& extension);

// The evidence sheet of a flight: STEM-Z<competitor>-R<round>.pdf for a flight of a contest folder
// (STEM its contest's name, else its folder's), else the flight file's name with ".pdf".
std::string EvidenceFileName(const std::string& flightPath, bool inContest, uint32_t competitor, int round);

} // namespace alt::ui
