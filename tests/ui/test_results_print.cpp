// The results dialog's files: in large print for a notice board names break only between words and no
// row of a table is split across two pages (the PDF's text read back page by page with poppler's
// pdftotext); its CSV writes a roster's formula-like text as text.
#include <QCheckBox>
#include <QtTest>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "contest/contest_setup.h"
#include "support/window_fixture.h"
#include "ui/results_dialog.h"

using namespace alt;
using alt::test::WindowFixture;

class TestResultsPrint : public QObject {
    Q_OBJECT
  private slots:
    void largePrintBreaksBetweenWordsAndKeepsRowsWhole();
    void savedCsvWritesFormulaLikeTextAsText();
};

namespace {

std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
            out.append(buffer.data(), n);
        ::pclose(pipe);
    }
    return out;
}

// The text of the PDF's pages, each with its lines' blanks run together.
std::vector<std::string> PagesOf(const std::string& pdf) {
    std::vector<std::string> pages;
    const std::string info = Output("pdfinfo " + pdf);
    const auto at = info.find("Pages:");
    if (at == std::string::npos) return pages;
    const int count = std::stoi(info.substr(at + 6));
    for (int page = 1; page <= count; ++page)
        pages.push_back(Output("pdftotext -raw -f " + std::to_string(page) + " -l " + std::to_string(page) +
                               " " + pdf + " -"));
    return pages;
}

} // namespace

void TestResultsPrint::largePrintBreaksBetweenWordsAndKeepsRowsWhole() {
    if (Output("command -v pdftotext").empty()) QSKIP("poppler-utils is not installed");
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();

    // Forty competitors with long Polish names and clubs, enough for several pages in large print.
    std::ofstream(folder + "/contest.json", std::ios::trunc)
        << R"({"format":"altimetr-contest","version":1,"name":"Puchar","teams":{"size":2}})";
    std::ofstream roster(folder + "/roster.csv");
    roster << "competitor;name;club;class;team\n";
    std::vector<contest::Row> rows;
    for (uint32_t i = 1; i <= 40; ++i) {
        const std::string name = "Zofia" + std::string(1, static_cast<char>('A' + i % 26)) +
                                 " Konstantynopolitańska-Brzęczyszczykiewicz" + std::to_string(i);
        roster << 100 + i << ";" << name << ";Aeroklub Ziemi Częstochowskiej;S1B;Czechy\n";
        for (int round = 1; round <= 3; ++round) {
            contest::Row row;
            row.round = round;
            row.competitor = 100 + i;
            row.serial = 2000 + i;
            row.rawMaxM = row.apexM = 150.0 + i + round;
            row.confidence = 2;
            row.readAt = "2026-06-01T10:0" + std::to_string(round) + ":00";
            row.file = "R" + std::to_string(round) + "_Z" + std::to_string(100 + i) + ".alt";
            rows.push_back(row);
        }
    }
    roster.close();
    contest::ApplyContestSetup(rows, contest::ReadContestSetup(folder));
    f.Model().contest.rows = rows;

    ui::ResultsDialog dialog(&f.Window(), f.Model(), f.Window().Printer(), "2026-06-01");
    dialog.findChild<QCheckBox*>("ResultsLargePrint")->setChecked(true);
    const std::string pdf = f.Path("large.pdf");
    QVERIFY(dialog.SavePdf(pdf));
    // ALTIMETR_KEEP_SCREENSHOTS=FOLDER keeps the PDF there to be looked at.
    if (const char* keep = std::getenv("ALTIMETR_KEEP_SCREENSHOTS"))
        std::filesystem::copy_file(pdf, std::filesystem::path(keep) / "results-large-print.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    const std::vector<std::string> pages = PagesOf(pdf);
    QVERIFY2(pages.size() > 1, "large print takes several pages");
    std::string all;
    for (const std::string& page : pages)
        all += page;
    for (uint32_t i = 1; i <= 40; ++i) {
        // Each word of the name whole (a break at the hyphen is between words), both on one page with
        // the competitor's number: the row is not split and no word is broken.
        const std::string first = "Konstantynopolitańska",
                          second = "Brzęczyszczykiewicz" + std::to_string(i) + " " + std::to_string(100 + i);
        int pagesWithIt = 0;
        for (const std::string& page : pages) {
            const bool hasFirst = page.find(second) != std::string::npos;
            if (!hasFirst) continue;
            ++pagesWithIt;
            const std::string number = std::to_string(100 + i);
            const auto at = page.find(second);
            const auto from = page.rfind(first, at);
            QVERIFY2(from != std::string::npos && at - from < 40,
                     (second + " without its first part:\n" + page).c_str());
            QVERIFY2(page.find(number) != std::string::npos, (number + "\n" + page).c_str());
        }
        QVERIFY2(pagesWithIt == 1, (second + " is broken or split:\n" + all).c_str());
    }
    for (const char* word : {"Aeroklub", "Częstochowskiej", "Czechy"})
        QVERIFY2(all.find(word) != std::string::npos, word);
}

void TestResultsPrint::savedCsvWritesFormulaLikeTextAsText() {
    WindowFixture f;
    const std::string folder = f.Path("cup");
    f.prompts.files = {folder};
    f.prompts.typed = {"Puchar"};
    f.Window().NewContest1Click();
    std::ofstream(folder + "/roster.csv")
        << "competitor;name;club;class\n"
           "101;\"=HYPERLINK(\"\"http://x\"\";\"\"Anna\"\")\";+cmd|' /C calc'!A0;S1B\n"
           "102;-2+3;@SUM(A1:A9);S1B\n";
    ui::ResultsDialog dialog(&f.Window(), f.Model(), f.Window().Printer(), "2026-06-01");
    const std::string csv = f.Path("results.csv");
    QVERIFY(dialog.SaveAs(ui::ResultsDialog::Format::Csv, csv, {';', true, true}));
    std::ifstream in(csv, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    for (const char* guarded : {"'=HYPERLINK(", "'-2+3", "S1B"})
        QVERIFY2(text.find(guarded) != std::string::npos, (std::string(guarded) + "\n" + text).c_str());
    for (const char* bare : {";=", ";+", ";-", ";@", "\"=", "\"+", "\"@"})
        QVERIFY2(text.find(bare) == std::string::npos, (std::string(bare) + "\n" + text).c_str());
}

QTEST_MAIN(TestResultsPrint)
#include "test_results_print.moc"
