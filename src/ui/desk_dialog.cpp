/*
 * Runs the desk from a single state, screen_, which the free Desk functions change and Show()
 * turns into texts, visible buttons and focus. Issue() and TakeBack() go through Step(), which
 * copies the inputs into screen_, blocks the dialog and hands the step a link to the adapter;
 * Answer() and Back() need no adapter and change the state directly. Each of these paths ends in
 * Show(), so a new way of changing screen_ has to do the same. One timer, started in Show(), calls
 * Back(); Step() and Back() stop it first.
 */
#include "ui/desk_dialog.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "contest/flight_name.h"
#include "contest/folder_paths.h"
#include "link/adapter.h"

namespace alt::ui {

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

QString Joined(const std::vector<std::string>& lines) {
    QStringList list;
    for (const std::string& line : lines)
        list << Q(line);
    return list.join(QLatin1Char('\n'));
}

const TextPair kNoAdapter{TextId::DeskDialogNoAdapter};

} // namespace

DeskDialog::DeskDialog(QWidget* parent, MainWindowModel& model, link::Adapter* adapter,
                       std::function<void(const std::string&)> printSheet)
    : QDialog(parent), model_(model), adapter_(adapter), printSheet_(std::move(printSheet)),
      observer_(std::make_unique<commands::PromptsObserver>(model.prompts, model.LanguageIndex)) {
    setObjectName(QStringLiteral("DeskDialog"));
    const Language lang = model.LanguageIndex;
    setWindowTitle(Q(desk_text::MenuDesk.Pick(lang)));
    screen_.round = model.contest.round;

    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(Q(desk_text::Competitor.Pick(lang)), this));
    competitor_ = new QLineEdit(this);
    competitor_->setObjectName(QStringLiteral("DeskCompetitor"));
    competitor_->setMaxLength(16);
    QFont fieldFont = competitor_->font();
    fieldFont.setPointSize(18);
    competitor_->setFont(fieldFont);
    row->addWidget(competitor_, 1);
    row->addWidget(new QLabel(Q(desk_text::Round.Pick(lang)), this));
    round_ = new QSpinBox(this);
    round_->setObjectName(QStringLiteral("DeskRound"));
    // The range comes before the value, because a spin box clamps a value to the range it has at
    // that moment; a model round outside it shows as the nearest bound.
    round_->setRange(contest::kFirstRound, contest::kLastRound);
    round_->setValue(screen_.round);
    round_->setFont(fieldFont);
    row->addWidget(round_);
    issue_ = new QPushButton(Q(desk_text::Issue.Pick(lang)), this);
    issue_->setObjectName(QStringLiteral("DeskIssue"));
    takeBack_ = new QPushButton(Q(desk_text::TakeBack.Pick(lang)), this);
    takeBack_->setObjectName(QStringLiteral("DeskTakeBack"));
    for (QPushButton* button : {issue_, takeBack_}) {
        button->setFont(fieldFont);
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // one; here Enter belongs to the number field.
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    layout->addLayout(row);

    big_ = new QLabel(this);
    big_->setObjectName(QStringLiteral("DeskBig"));
    // A label guesses the format by default, and text that looks like HTML would be rendered
    // instead of shown as written.
    big_->setTextFormat(Qt::PlainText);
    big_->setWordWrap(true);
    big_->setAlignment(Qt::AlignCenter);
    QFont bigFont = big_->font();
    bigFont.setPointSize(34);
    bigFont.setBold(true);
    big_->setFont(bigFont);
    big_->setMinimumHeight(260);
    layout->addWidget(big_, 1);
    small_ = new QLabel(this);
    small_->setObjectName(QStringLiteral("DeskSmall"));
    small_->setTextFormat(Qt::PlainText);
    small_->setWordWrap(true);
    small_->setAlignment(Qt::AlignCenter);
    QFont smallFont = small_->font();
    smallFont.setPointSize(16);
    small_->setFont(smallFont);
    layout->addWidget(small_);

    auto* answers = new QHBoxLayout;
    agree_ = new QPushButton(Q(desk_text::Agree.Pick(lang)), this);
    agree_->setObjectName(QStringLiteral("DeskAgree"));
    protest_ = new QPushButton(Q(desk_text::Protest.Pick(lang)), this);
    protest_->setObjectName(QStringLiteral("DeskProtest"));
    // Copied from the big font to stay bold; only the size differs.
    QFont answerFont = bigFont;
    answerFont.setPointSize(22);
    for (QPushButton* button : {agree_, protest_}) {
        button->setFont(answerFont);
        button->setMinimumHeight(70);
        button->setAutoDefault(false);
    }
    sheet_ = new QPushButton(Q(desk_text::EvidenceSheet.Pick(lang)), this);
    sheet_->setObjectName(QStringLiteral("DeskEvidence"));
    back_ = new QPushButton(Q(desk_text::Back.Pick(lang)), this);
    back_->setObjectName(QStringLiteral("DeskBack"));
    for (QPushButton* button : {sheet_, back_})
        button->setAutoDefault(false);
    answers->addWidget(agree_, 2);
    answers->addWidget(protest_, 2);
    answers->addWidget(sheet_, 1);
    answers->addWidget(back_, 1);
    layout->addLayout(answers);

    backTimer_ = new QTimer(this);
    backTimer_->setSingleShot(true);
    connect(backTimer_, &QTimer::timeout, this, &DeskDialog::Back);
    // A barcode reader types the digits and Enter.
    connect(competitor_, &QLineEdit::returnPressed, this, &DeskDialog::Issue);
    // textEdited comes only from the user's typing, so the setText() calls in here do not start
    // the handler again, and TypeNumber() does not run it either.
    connect(competitor_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString digits = Q(DeskDigits(text.toStdString()));
        if (digits != text) competitor_->setText(digits);
        // The next competitor's scan while the big screen still shows: the desk is back, with their number.
        if (screen_.page != DeskPage::Input && !DeskAwaitsAnswer(screen_)) {
            // Back() ends in Show(), which on the input page refills the field from screen_ and
            // selects it all. The digit just typed is therefore put back and left unselected, so
            // the next one is appended: scanning 34 over a selected 12 gives 3, then 34, not just
            // 4.
            Back();
            competitor_->setText(digits);
            competitor_->deselect();
        }
    });
    connect(issue_, &QPushButton::clicked, this, &DeskDialog::Issue);
    connect(takeBack_, &QPushButton::clicked, this, &DeskDialog::TakeBack);
    connect(agree_, &QPushButton::clicked, this, [this] { Answer(commands::VerdictAnswer::Agree); });
    connect(protest_, &QPushButton::clicked, this, [this] { Answer(commands::VerdictAnswer::Protest); });
    connect(sheet_, &QPushButton::clicked, this, [this] {
        // An empty std::function throws when called, so the callback is checked along with the
        // returned flight.
        if (screen_.returned && printSheet_)
            printSheet_(contest::PathInFolder(Folder(), screen_.returned->verdict.file));
    });
    connect(back_, &QPushButton::clicked, this, &DeskDialog::Back);
    resize(1000, 560);
    // Show() uses the labels, buttons and timer, so it can only run once they all exist.
    Show();
}

DeskDialog::~DeskDialog() = default;

// Empty when the model holds no contest folder; the steps get that empty path as it is.
std::string DeskDialog::Folder() const {
    return model_.contest.folder ? model_.contest.folder->path : std::string();
}

void DeskDialog::Step(const std::function<void(commands::DeskLink&)>& step) {
    // A countdown left from the previous page would otherwise cut the new one short, even a
    // problem page, which starts none itself.
    backTimer_->stop();
    // Taken before the step runs: on the input page Show() writes competitorText back into the
    // field, and a number not copied here would be lost.
    screen_.competitorText = DeskDigits(competitor_->text().toStdString());
    screen_.round = round_->value();
    if (adapter_ == nullptr) {
        screen_.page = DeskPage::Problem;
        screen_.problem = Tr(kNoAdapter, model_.LanguageIndex);
        Show();
        return;
    }
    // The steps talk to the altimeter for a few seconds: nothing else is pressed meanwhile.
    setEnabled(false);
    // Made anew for each step and gone when it returns, so a step must not keep it. The one
    // observer fills two of its places.
    commands::DeskLink link{*adapter_, flights_, *observer_, *observer_, model_.LanguageIndex};
    step(link);
    // Enabled before Show(), because a disabled widget does not accept the focus that Show() gives
    // the number field.
    setEnabled(true);
    Show();
}

void DeskDialog::TypeNumber(const std::string& digits) {
    competitor_->setText(Q(DeskDigits(digits)));
}

void DeskDialog::Issue() {
    Step([this](commands::DeskLink& link) { DeskIssueClick(screen_, link, Folder()); });
}

void DeskDialog::TakeBack() {
    Step([this](commands::DeskLink& link) { DeskReturnClick(screen_, link, Folder()); });
}

void DeskDialog::Answer(commands::VerdictAnswer answer) {
    DeskAnswerClick(screen_, Folder(), answer);
    // Once screen_.answer is set, this call also starts the countdown back to the desk.
    Show();
}

void DeskDialog::Back() {
    // Back() is reached by the button, a key, a new scan or the timer itself. After the first
    // three a timeout still pending would run Show() in the middle of typing and overwrite the
    // field.
    backTimer_->stop();
    DeskBack(screen_);
    Show();
}

// Only keys the focused child has not used arrive here; digits go to the number field and reach
// Back() through textEdited.
void DeskDialog::keyPressEvent(QKeyEvent* event) {
    // On the big screen any key brings the desk back; the verdict waits for the competitor's answer. Enter
    // is the barcode reader's end of a number: the step it started stays on the screen.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // QLineEdit emits returnPressed and still passes the key on to its parent, so this same Enter
    // arrives after Issue() has run; treated like other keys, it would dismiss the announcement at
    // once.
    if (enter) return;
    if (screen_.page != DeskPage::Input && !DeskAwaitsAnswer(screen_)) {
        Back();
        return;
    }
    // QDialog closes on Escape, which would leave the verdict unanswered. On the input page Escape
    // goes through and closes the desk.
    if (event->key() == Qt::Key_Escape && DeskAwaitsAnswer(screen_)) return;
    QDialog::keyPressEvent(event);
}

void DeskDialog::Show() {
    const DeskLines lines = DeskScreenLines(screen_, model_.LanguageIndex);
    big_->setText(Joined(lines.big));
    small_->setText(Joined(lines.small));
    const bool input = screen_.page == DeskPage::Input;
    const bool verdict = screen_.page == DeskPage::Verdict;
    agree_->setVisible(verdict);
    protest_->setVisible(verdict);
    // After the answer both buttons stay visible but greyed, so they cannot give a second one.
    // back_ works the other way round and is disabled until the answer is there.
    agree_->setEnabled(DeskAwaitsAnswer(screen_));
    protest_->setEnabled(DeskAwaitsAnswer(screen_));
    sheet_->setVisible(verdict);
    back_->setVisible(!input);
    back_->setEnabled(!DeskAwaitsAnswer(screen_));
    if (input) competitor_->setText(Q(screen_.competitorText));
    // What is typed or scanned next replaces the number in the field.
    competitor_->selectAll();
    competitor_->setFocus();
    // Only pages that need nothing more from the competitor time out; a problem or an unanswered
    // verdict stays. QTimer counts in milliseconds, and start() on a running timer begins the wait
    // anew.
    if (screen_.page == DeskPage::Announcement || (verdict && screen_.answer))
        backTimer_->start(kDeskBackSeconds * 1000);
}

} // namespace alt::ui
