#pragma once
// A contest is a folder: its flight files (*.alt) and their sidecars are the database, a small
// contest.json names the contest, and .altimetr-cache.json keeps computed figures. A folder without
// contest.json is read as a table just the same.
#include <optional>
#include <string>
#include <vector>

#include "contest/folder_paths.h"

namespace alt::contest {

struct ContestFolder {
    std::string path;
    std::string name;         // from contest.json; empty when the folder has none (show the folder's name)
    bool readOnly = false;    // the folder cannot be written: nothing may be added or voided
    std::optional<int> round; // the round being read, kept in contest.json
};

enum class FolderProblem {
    None,
    NotAFolder, // missing, or not a directory: text::ContestNotAFolder
    CannotList, // its entries cannot be read: text::ContestCannotList
};

struct FolderOpening {
    FolderProblem problem = FolderProblem::None;
    ContestFolder folder;
};

struct ContestFileReading;

// Opens an existing folder as a contest (it need not hold contest.json). `contestFile`: the folder's
// contest.json as the caller read it already.
FolderOpening OpenContestFolder(const std::string& path, const ContestFileReading* contestFile = nullptr);

enum class CreateOutcome { Created, ReadOnly, CannotWrite };

// Makes the folder when it is missing and writes its contest.json (whole or not at all). Flights
// already in the folder stay; an existing contest is renamed, keeping its classes and round.
CreateOutcome CreateContest(const std::string& path, const std::string& name);

// The names of the flight files (*.alt in any case, regular files or not, so that a broken one is
// listed too), sorted; nothing when the folder cannot be listed.
std::optional<std::vector<std::string>> ListFlightFiles(const std::string& path);

// True when files can be made and replaced in the folder.
bool FolderIsWritable(const std::string& path);

// The text of contest.json and its name read back (nothing when it is not ours).
std::string ContestFileText(const std::string& name);
std::optional<std::string> ParseContestFile(const std::string& text);

} // namespace alt::contest
