/*
 * Lets the judge put together a season's ranking from several contests, see it beside the form and
 * save it. A SeasonForm carries the data: ShowForm puts one into the widgets, Form reads one back,
 * and opening, ranking and saving all work on it. The widgets are the only store of what was
 * typed, so they must be filled before RankClick or SaveClick reads them. The standing is not
 * renewed while the form is edited, only by a ranking.
 */
#include "ui/season_dialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "contest/results_page.h"
#include "contest/season.h"

namespace alt::ui {

namespace {

namespace st = season_text;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

SeasonDialog::SeasonDialog(QWidget* parent, MainWindowModel& model) : QDialog(parent), model_(model) {
    setObjectName(QStringLiteral("SeasonDialog"));
    const Language lang = model.LanguageIndex;
    setWindowTitle(Q(st::SeasonTitle.Pick(lang)));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    auto* fields = new QFormLayout;
    auto* fileRow = new QHBoxLayout;
    file_ = new QLineEdit(this);
    file_->setObjectName(QStringLiteral("SeasonFile"));
    // The name is not typed; it comes from opening a season or from saving its specification.
    file_->setReadOnly(true);
    auto* open = new QPushButton(Q(st::SeasonOpen.Pick(lang)), this);
    open->setObjectName(QStringLiteral("SeasonOpen"));
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(open);
    fields->addRow(Q(st::SeasonFile.Pick(lang)), fileRow);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("SeasonName"));
    fields->addRow(Q(st::SeasonName.Pick(lang)), name_);
    contests_ = new QPlainTextEdit(this);
    contests_->setObjectName(QStringLiteral("SeasonContests"));
    // Tab moves on to the next field instead of going into the text.
    contests_->setTabChangesFocus(true);
    contests_->setMinimumHeight(90);
    fields->addRow(Q(st::SeasonContests.Pick(lang)), contests_);
    match_ = new QComboBox(this);
    match_->setObjectName(QStringLiteral("SeasonMatch"));
    // Form compares the data word, not the translated caption. ShowForm picks by position, so
    // licence has to stay first and name with club second.
    match_->addItem(Q(st::SeasonByLicence.Pick(lang)), QStringLiteral("licence"));
    match_->addItem(Q(st::SeasonByNameClub.Pick(lang)), QStringLiteral("name_club"));
    fields->addRow(Q(st::SeasonMatch.Pick(lang)), match_);
    points_ = new QLineEdit(this);
    points_->setObjectName(QStringLiteral("SeasonPoints"));
    fields->addRow(Q(st::SeasonPoints.Pick(lang)), points_);
    best_ = new QSpinBox(this);
    best_->setObjectName(QStringLiteral("SeasonBest"));
    best_->setRange(0, static_cast<int>(contest::kMostSeasonContests));
    // Qt shows this text in place of the lowest value, so a 0 in the form reads as the words for
    // "all".
    best_->setSpecialValueText(Q(st::SeasonAllCount.Pick(lang)));
    fields->addRow(Q(st::SeasonBest.Pick(lang)), best_);
    fields->setRowWrapPolicy(QFormLayout::WrapAllRows);
    left->addLayout(fields);

    const auto button = [this](const TextPair& text, const char* name, Language language) {
        auto* made = new QPushButton(Q(text.Pick(language)), this);
        made->setObjectName(QString::fromLatin1(name));
        return made;
    };
    auto* rank = button(st::SeasonRank, "SeasonRank", lang);
    // Enter in a one-line field makes the ranking.
    rank->setDefault(true);
    auto* saveSpec = button(st::SeasonSaveSpec, "SeasonSaveSpec", lang);
    auto* saveHtml = button(st::SeasonSaveHtml, "SeasonSaveHtml", lang);
    auto* saveCsv = button(st::SeasonSaveCsv, "SeasonSaveCsv", lang);
    auto* saveJson = button(st::SeasonSaveJson, "SeasonSaveJson", lang);
    auto* close = button(st::SeasonClose, "SeasonClose", lang);
    auto* firstButtons = new QHBoxLayout;
    firstButtons->addWidget(rank);
    firstButtons->addWidget(saveSpec);
    firstButtons->addStretch(1);
    auto* secondButtons = new QHBoxLayout;
    secondButtons->addWidget(saveHtml);
    secondButtons->addWidget(saveCsv);
    secondButtons->addWidget(saveJson);
    secondButtons->addStretch(1);
    secondButtons->addWidget(close);
    left->addLayout(firstButtons);
    left->addLayout(secondButtons);
    left->addStretch(1);
    // Stretch 2 here against 3 for the standing: of about 1000 pixels the form gets some 400 and
    // the standing 600, as far as their minimum sizes allow.
    layout->addLayout(left, 2);

    standing_ = new QTextBrowser(this);
    standing_->setObjectName(QStringLiteral("SeasonStanding"));
    // A click on a link would otherwise load its target in place of the standing.
    standing_->setOpenLinks(false);
    layout->addWidget(standing_, 3);

    connect(open, &QPushButton::clicked, this, [this] { OpenClick(); });
    connect(rank, &QPushButton::clicked, this, [this] { RankClick(); });
    connect(saveSpec, &QPushButton::clicked, this, [this] { SaveClick(SeasonOutput::Spec); });
    connect(saveHtml, &QPushButton::clicked, this, [this] { SaveClick(SeasonOutput::Html); });
    connect(saveCsv, &QPushButton::clicked, this, [this] { SaveClick(SeasonOutput::Csv); });
    connect(saveJson, &QPushButton::clicked, this, [this] { SaveClick(SeasonOutput::Json); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(1000, 560);
}

// Takes the texts as they stand, with no check of its own.
SeasonForm SeasonDialog::Form() const {
    SeasonForm form;
    form.file = file_->text().toStdString();
    form.name = name_->text().toStdString();
    form.contests = contests_->toPlainText().toStdString();
    form.byLicence = match_->currentData().toString() == QStringLiteral("licence");
    form.points = points_->text().toStdString();
    form.best = best_->value();
    return form;
}

// The reverse of Form. It makes no ranking, so the standing shown stays until RankClick.
void SeasonDialog::ShowForm(const SeasonForm& form) {
    file_->setText(Q(form.file));
    name_->setText(Q(form.name));
    contests_->setPlainText(Q(form.contests));
    match_->setCurrentIndex(form.byLicence ? 0 : 1);
    points_->setText(Q(form.points));
    // The spin box holds the number within its range: one above kMostSeasonContests becomes that
    // limit, and one below 0 becomes 0.
    best_->setValue(form.best);
}

void SeasonDialog::OpenClick() {
    // When no form comes back, the fields and the standing stay as they are. Otherwise the fields
    // are filled first, because RankClick reads them and not `form`.
    if (const auto form = OpenSeasonFile(model_)) {
        ShowForm(*form);
        RankClick();
    }
}

void SeasonDialog::RankClick() {
    const Language lang = model_.LanguageIndex;
    const SeasonForm form = Form();
    // With no file there is nothing for the contests to be relative to, so a notice takes the
    // place of the standing. Its text is escaped because setHtml would read < or & in it as
    // markup.
    if (form.file.empty()) {
        standing_->setHtml(Q("<p>" + contest::HtmlEscaped(Tr(st::SeasonNoFile, lang)) + "</p>"));
        return;
    }
    standing_->setHtml(Q(SeasonShownHtml(RankSeasonForm(form, lang), lang)));
}

void SeasonDialog::SaveClick(SeasonOutput output) {
    // Saves what the form holds at the click, which may differ from the standing shown if fields
    // were edited since. An empty result leaves the dialog unchanged.
    const auto written = SaveSeason(model_, Form(), output);
    // SEASON.json saved under a new name is the file the contests are now relative to.
    if (written && output == SeasonOutput::Spec) {
        // Set before ranking, since RankClick takes the file name from this field. The other
        // outputs do not alter it.
        file_->setText(Q(*written));
        RankClick();
    }
}

} // namespace alt::ui
