// altimetr-cli register: the altimeter register of a contest folder, made from its journal.
#include <ctime>
#include <ostream>

#include "app/cli.h"
#include "app/terminal_text.h"
#include "contest/altimeter_register.h"
#include "contest/contest_folder.h"
#include "core/flight_context.h"
#include "core/json.h"
#include "core/texts.h"

namespace alt::cli {
namespace {

// Prints where a contest's altimeters are, as text or JSON, from what
// contest::ReadAltimeterRegister gathers in the folder. The arguments are checked first, then the
// folder is opened, and only then are the records read and printed. Records go to out and problems
// to err, so redirected output holds nothing but the register.
int RunRegister(Args& args, std::ostream& out, std::ostream& err);

const Command kRegister{
    "register", "register DIR [--overdue MINUTES] [--json]",
    "Prints the altimeter register of the contest folder DIR, made from its journal: every altimeter the\n"
    "contest has seen, where it is now (issued to whom and since when, returned, never issued), its\n"
    "flights, and those overdue (issued longer ago than --overdue minutes, 30 by default). Nothing is\n"
    "written.\n\n"
    "  --overdue MINUTES  when an issued altimeter is overdue, 1 to 1440 (default 30)\n"
    "  --json             one array with an object per altimeter: {\"serial\", \"state\" (\"issued\",\n"
    "                     \"returned\", \"never_issued\"), \"competitor\", \"round\", \"since\", "
    "\"flights\",\n"
    "                     \"overdue\"}",
    RunRegister};
const Registrar kRegisterRegister(kRegister);

int RunRegister(Args& args, std::ostream& out, std::ostream& err) {
    const bool json = args.Flag("--json");
    // Stands unless --overdue is given.
    int overdue = contest::kDefaultOverdueMinutes;
    if (const auto text = args.Option("--overdue")) {
        int64_t minutes = 0;
        // 0 and anything above kLongestOverdueMinutes are refused, which also makes the cast to
        // int below lossless. The message and the help spell out 1440, so they must change along
        // with the constant.
        if (!ParseInteger(*text, minutes) || minutes < 1 || minutes > contest::kLongestOverdueMinutes)
            return UsageError(kRegister, "--overdue takes a whole number of minutes from 1 to 1440", err);
        overdue = static_cast<int>(minutes);
    }
    if (auto problem = args.UsageProblem()) return UsageError(kRegister, *problem, err);
    if (args.Rest().size() != 1) return UsageError(kRegister, "register needs one contest folder DIR", err);
    const std::string& folder = args.Rest()[0];
    const contest::FolderOpening opening = contest::OpenContestFolder(folder);
    if (opening.problem != contest::FolderProblem::None) {
        // Only NotAFolder has its own text; another problem is reported as a folder that cannot be
        // listed.
        err << Tr(opening.problem == contest::FolderProblem::NotAFolder ? text::ContestNotAFolder
                                                                        : text::ContestCannotList,
                  args.LanguageIndex())
            << TerminalSafeField(folder) << "\n";
        return kExitFailure;
    }
    // The current time is passed in, so overdue is judged at the moment of the run: with the
    // default of 30, an altimeter issued 45 minutes ago is overdue.
    const auto records = contest::ReadAltimeterRegister(folder, std::time(nullptr), overdue);
    if (json)
        out << DumpJson(contest::RegisterJson(records)) << "\n";
    else
        out << TerminalSafe(contest::RegisterText(records, args.LanguageIndex()));
    return kExitOk;
}

} // namespace
} // namespace alt::cli
