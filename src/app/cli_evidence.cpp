// altimetr-cli evidence: a flight's evidence sheet as a one-page PDF, the same page the window makes.
#include <QByteArray>
#include <QGuiApplication>
#include <cstdint>
#include <ostream>
#include <span>

#include "app/cli.h"
#include "app/terminal_text.h"
#include "commands/flight_evidence.h"
#include "core/texts.h"
#include "files/checked_file.h"
#include "ui/sheet/evidence_sheet.h"

namespace alt::cli {
namespace {

// Declared ahead because the two need each other: kEvidence holds this function, and the function
// hands kEvidence to UsageError.
int RunEvidence(Args& args, std::ostream& out, std::ostream& err);

const Command kEvidence{
    "evidence", "evidence FILE -o SHEET.pdf",
    "Writes the evidence sheet of the flight in FILE: one A4 page with the chart (its apex marked), the\n"
    "competitor's number and name, class, round and status (in a contest folder, from its roster and\n"
    "classes), the altimeter's serial and model, the time of reading, the raw maximum, the estimated\n"
    "apex and its confidence, the launch and the time to apex, the file's name and SHA-256, the\n"
    "program's version, and lines for the judge's and the competitor's signatures. In a contest folder\n"
    "(contest.json, or roster.csv alone) also the contest's name (else the folder's) and days, the value\n"
    "the round counts and the class rule that counts it. With a journal (journal.jsonl) its head and\n"
    "the flight's latest entries. The sheet says what it proves: the SHA-256 of\n"
    "the bytes as read when it was made (its time printed), signed then; \"valid\" and a missing\n"
    "\"altered\" mark are not proof by themselves, as a sidecar can be rewritten. The same page as the\n"
    "window's \"Flight evidence sheet (PDF)...\". The PDF is replaced whole or not at all.\n\n"
    "  -o SHEET.pdf   the sheet's file",
    RunEvidence};
// Statics of one source file are initialised in the order they stand, so kEvidence must stay above
// this object.
const Registrar kRegisterEvidence(kEvidence);

const TextPair kNoFlight{TextId::CliEvidenceNoFlight};

int RunEvidence(Args& args, std::ostream& out, std::ostream& err) {
    (void)out;
    // Taken before Rest() is counted, so that -o and its value do not pass for measurement files.
    const auto output = args.Option("-o");
    if (auto problem = args.UsageProblem()) return UsageError(kEvidence, *problem, err);
    if (args.Rest().size() != 1) return UsageError(kEvidence, "one measurement file expected", err);
    // A missing -o and an empty name are refused alike, before the flight is read.
    if (!output || output->empty()) return UsageError(kEvidence, "-o SHEET.pdf expected", err);
    const std::string& path = args.Rest().front();
    const Language language = args.LanguageIndex();

    const commands::FlightEvidence evidence = commands::ReadFlightEvidence(path);
    // Without a flight the command ends here: no toolkit is started and a sheet already at the
    // output path stays as it was.
    if (!evidence.row.IsFlight()) {
        err << Tr(kNoFlight, language) << TerminalSafe(path) << ": "
            << Tr(contest::ProblemText(evidence.row.problem), language) << "\n";
        return kExitFailure;
    }
    // Fonts need the toolkit's application; no screen is needed to draw into a PDF.
    int argc = 3;
    // Writable arrays rather than literals, since QGuiApplication takes a char** and may change
    // the arguments. They must outlive the application object, so they are declared before it in
    // the same scope.
    char name[] = "altimetr-cli", option[] = "-platform", platform[] = "offscreen";
    // Three arguments and the closing null pointer, which argc does not count.
    char* argv[] = {name, option, platform, nullptr};
    // Must exist before the sheet is drawn and stay until the PDF is made.
    QGuiApplication application(argc, argv);
    const QByteArray pdf = ui::EvidenceSheetPdf(evidence, language);
    // An empty result means that no page was made. It becomes Failed without calling ReplaceFile,
    // so an existing sheet is not replaced by an empty file. Otherwise the span points into pdf
    // without a copy, and pdf must live until the write is done.
    const files::FileOutcome written =
        pdf.isEmpty()
            ? files::FileOutcome::Failed
            : files::ReplaceFile(*output, std::span(reinterpret_cast<const uint8_t*>(pdf.constData()),
                                                    static_cast<std::size_t>(pdf.size())));
    // A page that could not be made and a file that could not be written share this message and
    // exit status.
    if (written != files::FileOutcome::Done) {
        err << Tr(files::WriteProblem(written), language) << TerminalSafe(*output) << "\n";
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace
} // namespace alt::cli
