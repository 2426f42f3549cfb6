// The standings page in a real browser: headless Chromium lays it out at a phone's width and a desktop's,
// and what it shows is read back from its DOM. Skipped where Chromium is not installed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "contest/results_page.h"

namespace alt::contest {
namespace {

namespace fs = std::filesystem;

std::string Browser() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (::access(candidate, X_OK) == 0) return candidate;
    return {};
}

Row Counted(int round, uint32_t competitor, double apex) {
    Row row;
    row.round = round;
    row.competitor = competitor;
    row.rawMaxM = apex;
    row.apexM = apex;
    row.readAt = "2026-06-01T10:0" + std::to_string(round) + ":00";
    row.file = "R" + std::to_string(round) + "_Z" + std::to_string(competitor) + ".alt";
    return row;
}

// Six rounds, names with markup and quotes, a long double-barrelled name and teams in a narrow column:
// the worst a phone gets.
std::string Page() {
    ContestSetup setup;
    setup.roster.entries = {{7, "Zofia <b>Łęcka</b>", "AK \"Śląsk\" & co", "POL", "", "T&T", std::nullopt},
                            {8, "Konstantynopolitańczykiewiczówna-Brzęczyszczykiewicz", "Aeroklub Warszawski",
                             "POL", "", "T&T", std::nullopt},
                            {9, "<img src=x onerror=alert(1)>", "", "", "", "", std::nullopt},
                            {10, "Bohuslav Přemyslovec-Kolowratský z Hasištejna a Lobkowicz",
                             "Aeroklub Ostrava", "CZE", "", "Reprezentacja Czechosłowacji", std::nullopt},
                            {11, "Jaroslav Šťastný-Lobkowicz ze Šternberka a Rožmberka", "Aeroklub Ostrava",
                             "CZE", "", "Reprezentacja Czechosłowacji", std::nullopt}};
    setup.rules.teamSize = 2;
    std::vector<Row> rows;
    for (int round = 1; round <= 6; ++round)
        for (uint32_t competitor : {7u, 8u, 9u, 10u, 11u})
            rows.push_back(Counted(round, competitor, 250.0 + round * 10 + competitor));
    rows[4].voided = true;
    rows[4].voidReason = "<script>alert(2)</script> \"odbicie\"";
    ApplyContestSetup(rows, setup);
    ResultsPage page;
    page.contestName = "Puchar <Śląska> & \"Wisły\"";
    page.madeAt = "2026-06-01 12:00:00";
    page.language = Language::Polish;
    return ResultsPageHtml(page, rows, setup);
}

// Writes into the test's frame around the page, once the page is laid out, what the test reads back: whether
// anything scrolls sideways, whether any cell of place, name or score reaches past the right edge, the
// words that the layout broke across two lines (marked "kept:" where a team, club or heading must stay
// whole), and the names as shown.
constexpr const char* kProbe = R"(<script id="probe-script">
window.addEventListener('load', () => {
  const root = document.documentElement;
  let past = 0;
  for (const row of document.querySelectorAll('tbody tr')) {
    const cells = row.querySelectorAll('td');
    for (const cell of [cells[0], cells[1], cells[cells.length - 1]])
      if (cell && cell.getBoundingClientRect().right > root.clientWidth + 0.5) past++;
  }
  const broken = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node; (node = walker.nextNode());) {
    for (const match of node.textContent.matchAll(/[\p{L}\p{N}]+/gu)) {
      const range = document.createRange();
      range.setStart(node, match.index);
      range.setEnd(node, match.index + match[0].length);
      const lines = new Set([...range.getClientRects()].map(r => Math.round(r.top)));
      if (lines.size > 1) broken.push((node.parentElement.closest('td.who, .sub, h1, h2, th') ? 'kept:' : '') + match[0]);
    }
  }
  const probe = document.createElement('pre');
  probe.id = 'probe';
  probe.textContent = 'scroll=' + root.scrollWidth + ' width=' + root.clientWidth + ' past=' + past +
    ' elements=' + document.querySelectorAll('b, img, script:not(#probe-script)').length +
    ' broken=[' + broken.join('|') + ']' +
    '\n' + document.body.innerText;
  parent.document.body.appendChild(probe);
});
</script>)";

class ResultsPageBrowser : public ::testing::Test {
  protected:
    void SetUp() override {
        browser_ = Browser();
        if (browser_.empty()) GTEST_SKIP() << "Chromium is not installed";
        dir_ = fs::temp_directory_path() / ("altimetr-page-browser-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "profile");
        html_ = Page();
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Headless Chromium lays a page out no narrower than 500 px whatever the window, so the page goes
    // into a frame of the width asked for, in a file of the test folder. With `probe`, the test's copy
    // of the page carries the probe; the page itself has no script.
    std::string Framed(int width, bool probe) {
        std::string page = html_;
        if (probe) page.insert(page.rfind("</body>"), kProbe);
        const std::string name = std::string(probe ? "probed-" : "framed-") + std::to_string(width) + ".html";
        std::ofstream(dir_ / name, std::ios::binary)
            << "<!doctype html><html><head><meta charset=\"utf-8\"></head><body style=\"margin:0\">"
               "<iframe style=\"display:block;border:0;width:"
            << width << "px;height:800px\" srcdoc=\"" << HtmlEscaped(page) << "\"></iframe></body></html>";
        return name;
    }

    // Runs Chromium with `options` on a file of the test folder; what it prints on stdout.
    std::string Chromium(const std::string& options, const std::string& file) {
        const std::string command = "timeout 120 " + browser_ +
                                    " --headless --no-sandbox --disable-gpu --hide-scrollbars --no-first-run"
                                    " --user-data-dir=" +
                                    (dir_ / "profile").string() + " " + options + " file://" +
                                    (dir_ / file).string() + " 2>/dev/null";
        std::string out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            std::array<char, 65536> buffer{};
            for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
                out.append(buffer.data(), n);
            ::pclose(pipe);
        }
        return out;
    }

    std::string browser_;
    fs::path dir_;
    std::string html_;
};

TEST_F(ResultsPageBrowser, NamesShowAsTextAndNothingScrollsSidewaysOnAPhone) {
    for (const int width : {360, 390, 1280}) {
        const std::string size = "--window-size=" + std::to_string(width) + ",800";
        const std::string dom =
            Chromium(size + " --run-all-compositor-stages-before-draw --virtual-time-budget=5000 --dump-dom",
                     Framed(width, true));
        // The probe's line is the frame's own element; the page's copy sits escaped in its srcdoc.
        const auto probeAt = dom.find("<pre id=\"probe\">");
        ASSERT_NE(probeAt, std::string::npos) << width << "\n" << dom.substr(0, 400);
        const std::string probe = dom.substr(probeAt, dom.find("</pre>", probeAt) - probeAt);
        const int scroll = std::stoi(probe.substr(probe.find("scroll=") + 7));
        const int shown = std::stoi(probe.substr(probe.find("width=") + 6));
        EXPECT_EQ(shown, width) << probe;
        EXPECT_LE(scroll, shown) << width << " px: the page scrolls sideways; " << probe;
        EXPECT_NE(probe.find("past=0"), std::string::npos) << width << " px: " << probe;
        EXPECT_NE(probe.find("elements=0"), std::string::npos)
            << "markup from a name became an element; " << probe;
        // A team, a club, a nation or a heading is broken only between words; a competitor's name too,
        // unless one word of it is wider than the phone's column.
        EXPECT_EQ(probe.find("kept:"), std::string::npos) << width << " px: a word broken inside; " << probe;
        // The names show as the text they are (the dump escapes it again), never as elements.
        for (const char* text : {"Zofia &lt;b&gt;Łęcka&lt;/b&gt;", "&lt;img src=x onerror=alert(1)&gt;",
                                 "&lt;script&gt;alert(2)&lt;/script&gt; \"odbicie\"", "Konstantynopolita",
                                 "Puchar &lt;Śląska&gt; &amp; \"Wisły\"", "AK \"Śląsk\" &amp; co, POL"})
            EXPECT_NE(probe.find(text), std::string::npos) << width << " px: " << text << "\n" << probe;

        // A screenshot of the page itself, for a person to look at.
        const fs::path shot = dir_ / ("results-" + std::to_string(width) + ".png");
        Chromium(size + " --virtual-time-budget=2000 --screenshot=" + shot.string(), Framed(width, false));
        ASSERT_TRUE(fs::exists(shot)) << shot;
        EXPECT_GT(fs::file_size(shot), 1000u);
        // ALTIMETR_KEEP_SCREENSHOTS=FOLDER keeps them there to be looked at.
        if (const char* keep = std::getenv("ALTIMETR_KEEP_SCREENSHOTS"))
            fs::copy_file(shot, fs::path(keep) / shot.filename(), fs::copy_options::overwrite_existing);
    }
}

} // namespace
} // namespace alt::contest
