#include "ui/logic/contest_publish.h"

#include "commands/contest_standings.h"
#include "contest/contest_folder.h"
#include "contest/contest_setup.h"
#include "core/log.h"
#include "files/settings_store.h"
#include "platform/file_writes.h"
#include "ui/logic/contest_panel_texts.h"

namespace alt::ui {

void PublishingSwitched(MainWindowModel& model) {
    model.contest.publishFailed = false; // switched on again: a failure is told anew
    if (model.store.ReadString(files::setting::kPublishResults) != "1") return;
    if (!model.contest.folder) {
        model.SetStatus(contest_text::PublishWhenOpened);
        return;
    }
    PublishContestResults(model);
    // Where the page is, so that the judge can open it or point a browser or `serve` at the folder.
    if (!model.contest.publishFailed)
        model.SetStatus(contest_text::PublishedAt,
                        contest::PathInFolder(model.contest.folder->path, "results.html"));
}

void PublishContestResults(MainWindowModel& model) {
    if (!model.contest.folder || model.store.ReadString(files::setting::kPublishResults) != "1") return;
    const Language lang = model.LanguageIndex;
    const std::string& folder = model.contest.folder->path;
    // The rows the panel shows, under the folder's roster and classes as they are now.
    commands::ContestStandings standings;
    standings.table.folder = *model.contest.folder;
    standings.table.rows = model.contest.rows;
    standings.setup = contest::ReadContestSetup(folder);
    const std::string html = commands::StandingsPageHtml(standings, lang);
    const std::string page = contest::PathInFolder(folder, "results.html");
    // The page is the program's own file: a link planted under its name is replaced, never written through.
    const bool written = platform::ReplaceOwnFile(page, {reinterpret_cast<const uint8_t*>(html.data()),
                                                         html.size()}) == platform::FileOutcome::Done;
    if (written) {
        ALT_LOG(Contest, Info) << "results page written: " << page;
        model.contest.publishFailed = false;
        return;
    }
    ALT_LOG(Contest, Error) << "results page not written: " << page;
    if (model.contest.publishFailed) return; // told already; the next change tries again
    model.contest.publishFailed = true;
    Notice notice = Notice::Message(contest_text::ContestPublishFailed, text::CaptionProblem);
    notice.detail = page;
    model.notifier.Notify(notice);
}

} // namespace alt::ui
