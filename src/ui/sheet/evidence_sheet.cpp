/*
 * Lays out one flight's evidence on a single page, either as PDF bytes in memory or on a paged
 * device the caller hands in. The PDF path sets up an A4 writer and then runs the same painting
 * routine as the device path, so the layout exists once. Painting works downwards with a running
 * height that each printed line advances: identity and status, chart, figures, file and journal
 * data, then the note. The signature lines are measured up from the foot instead. Small helpers
 * turn values into text, with a dash for absent ones, and translated texts are looked up only
 * while drawing.
 */
#include "ui/sheet/evidence_sheet.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "contest/class_ranking.h"
#include "contest/journal_history.h"
#include "contest/row_columns.h"
#include "core/texts.h"

namespace alt::ui {

namespace {

// The labels are held as text ids and become words only through Tr with the language passed to the
// drawing code, so one set of constants serves whichever language the sheet is made in.
const TextPair kSheetTitle{TextId::EvidenceSheetSheetTitle};
const TextPair kCompetitor{TextId::EvidenceSheetCompetitor};
const TextPair kClass{TextId::EvidenceSheetClass};
const TextPair kRound{TextId::EvidenceSheetRound};
const TextPair kStatus{TextId::EvidenceSheetStatus};
const TextPair kValid{TextId::EvidenceSheetValid};
const TextPair kAltimeter{TextId::EvidenceSheetAltimeter};
const TextPair kSerial{TextId::EvidenceSheetSerial};
const TextPair kModel{TextId::EvidenceSheetModel};
const TextPair kReadAt{TextId::EvidenceSheetReadAt};
const TextPair kRawMax{TextId::EvidenceSheetRawMax};
const TextPair kApex{TextId::EvidenceSheetApex};
const TextPair kRobustApex{TextId::EvidenceSheetRobustApex};
const TextPair kRobustDoubts{TextId::EvidenceSheetRobustDoubts};
const TextPair kNoDoubts{TextId::EvidenceSheetNoDoubts};
const TextPair kLookAtChart{TextId::EvidenceSheetLookAtChart};
const TextPair kLaunch{TextId::EvidenceSheetLaunch};
const TextPair kTimeToApex{TextId::EvidenceSheetTimeToApex};
const TextPair kFile{TextId::EvidenceSheetFile};
const TextPair kProgram{TextId::EvidenceSheetProgram};
const TextPair kJudge{TextId::EvidenceSheetJudge};
const TextPair kPilot{TextId::EvidenceSheetPilot};
const TextPair kNotFiltered{TextId::EvidenceSheetNotFiltered};
const TextPair kDoubtful{TextId::EvidenceSheetDoubtful};
const TextPair kPlausible{TextId::EvidenceSheetPlausible};
const TextPair kConfirmed{TextId::EvidenceSheetConfirmed};
const TextPair kConfidence{TextId::EvidenceSheetConfidence};
const TextPair kAfterStart{TextId::EvidenceSheetAfterStart};
const TextPair kSeconds{TextId::EvidenceSheetSeconds};
const TextPair kContest{TextId::EvidenceSheetContest};
const TextPair kRoundValue{TextId::EvidenceSheetRoundValue};
const TextPair kNotCounted{TextId::EvidenceSheetNotCounted};
const TextPair kRuleOfClass{TextId::EvidenceSheetRuleOfClass};
const TextPair kPenalties{TextId::EvidenceSheetPenalties};
const TextPair kClassRule{TextId::EvidenceSheetClassRule};
const TextPair kNoClassRule{TextId::EvidenceSheetNoClassRule};
const TextPair kRuleBest{TextId::EvidenceSheetRuleBest};
const TextPair kRuleSum{TextId::EvidenceSheetRuleSum};
const TextPair kRuleDrop{TextId::EvidenceSheetRuleDrop};
const TextPair kRuleSumOf{TextId::EvidenceSheetRuleSumOf};
const TextPair kRuleTarget{TextId::EvidenceSheetRuleTarget};
const TextPair kTargetOfRound{TextId::EvidenceSheetTargetOfRound};
const TextPair kValueApex{TextId::EvidenceSheetValueApex};
const TextPair kValueRaw{TextId::EvidenceSheetValueRaw};
const TextPair kValueRobust{TextId::EvidenceSheetValueRobust};
const TextPair kDecimals{TextId::EvidenceSheetDecimals};
const TextPair kMadeAt{TextId::EvidenceSheetMadeAt};
const TextPair kJournalHead{TextId::EvidenceSheetJournalHead};
const TextPair kHistory{TextId::EvidenceSheetHistory};
// The latest entries fit above the note; altimetr-cli history lists them all.
constexpr std::size_t kHistoryLines = 6;

// An entry's words without the file's name, which the sheet gives once above: the reason fits.
std::string WithoutFileName(std::string words, std::string file) {
    // Keeps what follows the last slash or backslash, so paths of either style work. A path with
    // no separator is kept whole.
    file = file.substr(file.find_last_of("/\\") == std::string::npos ? 0 : file.find_last_of("/\\") + 1);
    // Without this return an empty name would make the search text a single space, and the loop
    // would strip the spaces out of the sentence.
    if (file.empty()) return words;
    // The search includes the space before the name, and the erase takes that space too, so no
    // double gap is left. The next search starts at the same position because the following text
    // has moved up to it.
    for (std::size_t at = words.find(" " + file); at != std::string::npos; at = words.find(" " + file, at))
        words.erase(at, file.size() + 1);
    return words;
}
const TextPair kProves{TextId::EvidenceSheetProves};
const TextPair kMetres{TextId::EvidenceSheetMetres};

// Reads the bytes as UTF-8, which the dashes and translated letters in these strings depend on.
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Formats with a fixed number of decimals. A result made only of minus, zeros and point is printed
// again from plain zero: -0.04 with one decimal first gives "-0.0" and comes back as "0.0". The
// buffer bounds the text at 47 characters.
std::string Fixed(double value, int decimals) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    if (std::string_view(buffer).find_first_not_of("-0.") == std::string_view::npos) // never "-0"
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, 0.0);
    return buffer;
}

// One decimal whatever the class rounds to. Absent values give a dash, so callers need not test
// first. Counted is the variant that follows the class's own decimals.
std::string Metres(const std::optional<double>& value) {
    return value ? Fixed(*value, 1) + " m" : "–";
}

// A value as the class rounds it: "312.4 m", "312 m".
std::string Counted(double value, int decimals) {
    // The clamp matters for negative counts: printf treats a negative precision as if none were
    // given and would print six decimals.
    return Fixed(value, std::clamp(decimals, 0, 6)) + " m";
}

// How the class turns flights into a score, in a few words: "class S1B: the best round, estimated
// apex, decimals: 1".
std::string RuleWords(const commands::FlightEvidence& e, Language language) {
    // The pieces are joined with no separator between a text and the number or id after it, so a
    // needed space has to be part of the translated text.
    const contest::ClassRule& rule = e.rule;
    std::string words = rule.id.empty() ? Tr(kNoClassRule, language) : Tr(kClassRule, language) + rule.id;
    switch (rule.rule) {
    case contest::ScoringRule::Best:
        words += ": " + Tr(kRuleBest, language);
        break;
    case contest::ScoringRule::Sum:
        // With a count set, the words name how many rounds are summed; without one, the plain sum
        // wording is used.
        words += ": " + (rule.count ? Tr(kRuleSumOf, language) + std::to_string(*rule.count)
                                    : Tr(kRuleSum, language));
        break;
    case contest::ScoringRule::Drop:
        words += ": " + Tr(kRuleDrop, language) + std::to_string(rule.drop);
        break;
    case contest::ScoringRule::Target:
        words += ": " + Tr(kRuleTarget, language);
        // Targets are kept per round. When the flight's round has none, the parenthesis is left
        // out and only the rule's name is printed.
        if (const auto target = rule.targets.find(e.row.round); target != rule.targets.end())
            words += " (" + Tr(kTargetOfRound, language) + Counted(target->second, rule.decimals) + ")";
        break;
    }
    // Apex and Raw are tested by name and anything else reads as the robust value, so a new kind
    // of round value needs its own branch here.
    const TextPair& value = rule.value == contest::RoundValue::Apex  ? kValueApex
                            : rule.value == contest::RoundValue::Raw ? kValueRaw
                                                                     : kValueRobust;
    words += ", " + Tr(value, language);
    return words + ", " + Tr(kDecimals, language) + std::to_string(rule.decimals);
}

// Two decimals for times, with the same dash for an absent value as Metres gives.
std::string Seconds(const std::optional<double>& value) {
    return value ? Fixed(*value, 2) + " s" : "–";
}

// Maps 0, 1 and 2 to rising certainty; other numbers read as not filtered. The reference returned
// is to a constant of this namespace, so it stays valid after the call.
const TextPair& ConfidenceText(int confidence) {
    switch (confidence) {
    case 0:
        return kDoubtful;
    case 1:
        return kPlausible;
    case 2:
        return kConfirmed;
    default:
        return kNotFiltered;
    }
}

// A round step for an axis spanning `range` with about `ticks` marks.
double TickStep(double range, int ticks) {
    // Rounds the ideal step up to 1, 2, 5 or 10 times a power of ten. A range of 130 with 6 ticks
    // gives 21.67, the power is 10, 1 and 2 times it are too small, and the step is 50. The lower
    // limit of 1e-6 keeps the logarithm away from zero for an empty range.
    const double raw = std::max(range / ticks, 1e-6);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

// The altitudes over time in `box`, with the apex marked where the statistics put it.
void DrawChart(QPainter& p, const QRectF& box, const commands::FlightEvidence& e, Language language) {
    // Line widths and marker sizes are multiples of this unit, a 600th of the box width, so the
    // chart keeps its proportions on devices of different resolution.
    const double dot = box.width() / 600;
    QFont small = p.font();
    small.setPointSizeF(7.5);
    p.setFont(small);
    const QFontMetricsF metrics(small);
    const QRectF plot = box.adjusted(metrics.horizontalAdvance("00000") + 4 * dot, 2 * metrics.height(),
                                     -4 * dot, -2.4 * metrics.height());
    p.setPen(QPen(Qt::black, dot));
    p.drawRect(plot);
    // With no samples or no sampling rate only the empty frame is drawn. The code below divides by
    // the rate and dereferences the lowest and highest sample, so it must not be reached in that
    // case.
    if (e.metres.empty() || e.samplesPer10s == 0) return;

    const double secondsPerSample = 10.0 / e.samplesPer10s;
    // N samples span N - 1 intervals: 101 samples at 100 per 10 s cover 10 s. A single sample
    // would give a duration of zero, which x() divides by, so one interval is the minimum.
    const double duration = std::max(secondsPerSample, (e.metres.size() - 1) * secondsPerSample);
    const auto [low, high] = std::minmax_element(e.metres.begin(), e.metres.end());
    // The axis reaches down to zero or to the lowest sample, and up to the estimated apex even
    // where that lies above the samples, so the apex mark stays inside the plot.
    double bottom = std::min(0.0, *low), top = std::max(*high, e.row.apexM.value_or(*high));
    // The upper end of the robust estimate's error bar has to fit as well.
    if (e.row.robustApexM) top = std::max(top, *e.row.robustApexM + e.row.robustBandM.value_or(0.0));
    // Adds 8% headroom, so 0 to 300 m becomes 0 to 324 m. The minimum of one metre keeps top above
    // bottom for a flat record, where y() would otherwise divide by zero.
    top += std::max(1.0, (top - bottom) * 0.08);
    const auto x = [&](double s) { return plot.left() + s / duration * plot.width(); };
    // Device coordinates grow downwards, so height is subtracted from the bottom edge.
    const auto y = [&](double m) { return plot.bottom() - (m - bottom) / (top - bottom) * plot.height(); };

    // Grid and labels.
    p.setPen(QPen(QColor(200, 200, 200), dot * 0.6));
    const double tStep = TickStep(duration, 10), mStep = TickStep(top - bottom, 6);
    // The small tolerance keeps the last mark when repeated addition lands just past the end. Each
    // pass switches to a black pen for the label and back to grey for the next line.
    for (double s = 0; s <= duration + 1e-9; s += tStep) {
        p.drawLine(QPointF(x(s), plot.top()), QPointF(x(s), plot.bottom()));
        p.setPen(Qt::black);
        const QString label = Q(Fixed(s, tStep < 1 ? 1 : 0));
        p.drawText(QPointF(x(s) - metrics.horizontalAdvance(label) / 2, plot.bottom() + metrics.height()),
                   label);
        p.setPen(QPen(QColor(200, 200, 200), dot * 0.6));
    }
    // Starts at the first multiple of the step at or above the bottom. For a bottom of -7 and a
    // step of 50 this is negative zero, which Fixed prints as "0".
    for (double m = std::ceil(bottom / mStep) * mStep; m <= top + 1e-9; m += mStep) {
        p.drawLine(QPointF(plot.left(), y(m)), QPointF(plot.right(), y(m)));
        p.setPen(Qt::black);
        const QString label = Q(Fixed(m, mStep < 1 ? 1 : 0));
        p.drawText(
            QPointF(plot.left() - metrics.horizontalAdvance(label) - 2 * dot, y(m) + metrics.ascent() / 2),
            label);
        p.setPen(QPen(QColor(200, 200, 200), dot * 0.6));
    }
    p.setPen(Qt::black);
    p.drawText(QPointF(plot.left(), box.top() + metrics.height()), Q(Tr(kMetres, language)));
    const QString seconds = Q(Tr(kSeconds, language));
    p.drawText(QPointF(plot.right() - metrics.horizontalAdvance(seconds), box.bottom()), seconds);

    // The curve.
    QPainterPath curve;
    // A sample's index times the interval is its time. The first point has to be a move, since a
    // path that begins with a line starts at the origin.
    for (std::size_t i = 0; i < e.metres.size(); ++i) {
        const QPointF point(x(i * secondsPerSample), y(e.metres[i]));
        if (i == 0)
            curve.moveTo(point);
        else
            curve.lineTo(point);
    }
    p.setPen(QPen(QColor(0, 70, 170), dot * 1.2));
    p.drawPath(curve);

    // The apex: the estimate when the filter ran, else the highest point, at the time it was reached.
    const std::optional<double> apex = e.row.apexM ? e.row.apexM : e.row.rawMaxM;
    // With neither an estimate nor a raw maximum no marker is drawn, the robust one included.
    if (!apex) return;
    // The fallback time is that of the first highest sample, as max_element returns the earliest
    // of equal values.
    double apexSeconds =
        (std::max_element(e.metres.begin(), e.metres.end()) - e.metres.begin()) * secondsPerSample;
    // The apex time counts from launch while the axis counts from the start of the record, so both
    // are needed: launch at 1.5 s and apex 6.2 s later mark 7.7 s.
    if (e.stats.launchSeconds && e.stats.apexTimeSeconds)
        apexSeconds = *e.stats.launchSeconds + *e.stats.apexTimeSeconds;
    // The robust apex beside it, in green, with its band as an error bar.
    if (e.row.robustApexM) {
        // Without a band the error bar shrinks to nothing and its two end caps fall on the
        // estimate itself.
        const double band = e.row.robustBandM.value_or(0.0);
        // Moved left so that it stands clear of the red circle. The offset is for legibility and
        // does not mean an earlier time.
        const double at = x(apexSeconds) - 14 * dot;
        p.setPen(QPen(QColor(0, 140, 60), dot * 1.2));
        p.drawLine(QPointF(at, y(*e.row.robustApexM - band)), QPointF(at, y(*e.row.robustApexM + band)));
        for (const double m : {*e.row.robustApexM - band, *e.row.robustApexM + band})
            p.drawLine(QPointF(at - 3 * dot, y(m)), QPointF(at + 3 * dot, y(m)));
        p.drawLine(QPointF(at - 6 * dot, y(*e.row.robustApexM)),
                   QPointF(at + 6 * dot, y(*e.row.robustApexM)));
    }
    const QPointF at(x(apexSeconds), y(*apex));
    p.setPen(QPen(QColor(200, 0, 0), dot * 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, 5 * dot, 5 * dot);
    p.drawLine(at + QPointF(-9 * dot, 0), at + QPointF(9 * dot, 0));
    const QString label = Q(Metres(apex));
    const double labelX = std::min(at.x() + 8 * dot, plot.right() - metrics.horizontalAdvance(label) - dot);
    p.drawText(QPointF(labelX, at.y() - 7 * dot), label);
}

} // namespace

QByteArray EvidenceSheetPdf(const commands::FlightEvidence& e, Language language) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // An empty array is the failure signal, both here and when painting fails below.
    if (!buffer.open(QIODevice::WriteOnly)) return {};
    QPdfWriter writer(&buffer);
    writer.setTitle(Q(EvidenceSheetTitle(e, language)));
    writer.setCreator(QStringLiteral("Altimetr ") + QString::fromLatin1(kProgramVersion));
    // Page size, margins and resolution are set before painting, because the layout reads the
    // writer's width and height once at its start. A4 less 15 mm on each side leaves a width of
    // 180 mm.
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    writer.setResolution(300);
    if (!PaintEvidenceSheet(writer, writer.resolution(), e, language)) return {};
    return bytes;
}

std::string EvidenceSheetTitle(const commands::FlightEvidence& e, Language language) {
    return Tr(kSheetTitle, language) + " — " + e.row.file;
}

// Prints top to bottom through the shared height `top`, so the order of the calls is the order on
// the page. Nothing here starts a second page: a line added above takes its room from the note,
// while the signatures stay at the foot.
bool PaintEvidenceSheet(QPagedPaintDevice& writer, int resolution, const commands::FlightEvidence& e,
                        Language language) {
    const contest::Row& row = e.row;
    QPainter p;
    if (!p.begin(&writer)) return false;
    const QRectF page(QPointF(0, 0), QSizeF(writer.width(), writer.height()));
    // Device dots per millimetre, about 11.8 at 300 dots per inch. The resolution passed in must
    // be the device's own, or distances in millimetres drift from the text, which is sized in
    // points.
    const double mm = resolution / 25.4;

    // No ligatures: a name or a digest searched for in the PDF must be found letter for letter.
    const auto font = [](const char* family) {
        QFont f(QString::fromLatin1(family));
        f.setStyleStrategy(QFont::PreferNoShaping);
        return f;
    };
    QFont title = font("DejaVu Sans");
    title.setPointSizeF(16);
    title.setBold(true);
    QFont body = font("DejaVu Sans");
    body.setPointSizeF(10);
    QFont bold = body;
    bold.setBold(true);
    QFont mono = font("DejaVu Sans Mono");
    mono.setPointSizeF(8.5);
    // Measured against the output device, since metrics taken for the screen would not match its
    // resolution.
    const double line = QFontMetricsF(body, &writer).lineSpacing() * 1.25;
    const double labelWidth = 48 * mm;

    double top = 0;
    p.setFont(title);
    // Drawing text at a point places its baseline there, so the ascent is added first to keep the
    // title on the page.
    top += QFontMetricsF(title, &writer).ascent();
    p.drawText(QPointF(0, top), Q(Tr(kSheetTitle, language)));
    top += 4 * mm;

    // Advances one line before drawing, so `top` is the baseline of the last row printed. The
    // value's box starts one ascent of its own font above that, which lines up label and value
    // even when their fonts differ. Values stay on one line and are not wrapped.
    const auto field = [&](const TextPair& label, const std::string& value, const QFont& font) {
        top += line;
        p.setFont(body);
        p.drawText(QPointF(0, top), Q(Tr(label, language)));
        p.setFont(font);
        p.drawText(
            QRectF(labelWidth, top - QFontMetricsF(font, &writer).ascent(), page.width() - labelWidth, line),
            Qt::TextSingleLine, Q(value));
    };
    std::string who = std::to_string(row.competitor);
    if (!row.name.empty()) who += "  " + row.name;
    if (e.inContest)
        field(kContest, e.contestName + (e.contestDays.empty() ? "" : ", " + e.contestDays), body);
    field(kCompetitor, who, bold);
    field(kClass, row.className.empty() ? "–" : row.className, body);
    field(kRound, row.round > 0 ? std::to_string(row.round) : "–", body);
    // The status and marks in the words of the contest panel (no data, old, altered, corrected, ...).
    const auto words = [&row, language](const char* key) {
        const contest::RowColumn* column = contest::FindRowColumn(key);
        return column ? contest::ShownText(*column, row, language) : std::string();
    };
    std::string status = words("status");
    // An empty status text is printed as the word for valid; marks, if there are some, follow in
    // parentheses.
    if (status.empty()) status = Tr(kValid, language);
    if (const std::string marks = words("marks"); !marks.empty()) status += " (" + marks + ")";
    field(kStatus, status, body);
    field(kAltimeter,
          Tr(kSerial, language) + std::to_string(row.serial) +
              (e.model.empty() ? "" : Tr(kModel, language) + e.model),
          body);
    std::string readAt = row.readAt;
    // The first ten characters are the date of an ISO timestamp, so a T at index 10 is the
    // separator and becomes a space. The length test comes first to keep the index in range.
    if (readAt.size() > 10 && readAt[10] == 'T') readAt[10] = ' ';
    field(kReadAt, readAt, body);

    top += 5 * mm;
    // The robust estimate's lines below are paid for by the chart, so that the signatures keep their place.
    const int robustLines =
        row.robustApexM
            ? 1 + std::max<int>(1, static_cast<int>(row.robustDoubts.size())) + (row.RobustInDoubt() ? 1 : 0)
            : 1;
    const QRectF chart(0, top, page.width(), std::max(45 * mm, 85 * mm - (robustLines - 1) * line));
    // DrawChart leaves its own small font and coloured pen set. Restoring the painter keeps the
    // text below black.
    p.save();
    DrawChart(p, chart, e, language);
    p.restore();
    top = chart.bottom() + 2 * mm;

    field(kRawMax, Metres(row.rawMaxM), bold);
    field(kApex,
          Metres(row.apexM) + "  (" + Tr(kConfidence, language) +
              Tr(ConfidenceText(row.confidence), language) + ")",
          bold);
    // The second estimate with its band, and each of its doubts on a line of its own.
    field(kRobustApex,
          row.robustApexM ? Metres(row.robustApexM) + " \u00b1 " + Metres(row.robustBandM) : std::string("–"),
          bold);
    if (row.robustApexM) {
        if (row.robustDoubts.empty()) field(kRobustDoubts, Tr(kNoDoubts, language), body);
        // Only the first doubt carries the doubts label; the later ones pass another text in its
        // place.
        for (std::size_t i = 0; i < row.robustDoubts.size(); ++i)
            field(i == 0 ? kRobustDoubts : TextPair{TextId::EvidenceSheetText},
                  Tr(analysis::ApexDoubtText(row.robustDoubts[i]), language), body);
        if (row.RobustInDoubt())
            field(TextPair{TextId::EvidenceSheetText2}, Tr(kLookAtChart, language), bold);
    }
    field(kLaunch, Seconds(e.stats.launchSeconds) + (e.stats.launchSeconds ? Tr(kAfterStart, language) : ""),
          body);
    field(kTimeToApex, Seconds(e.stats.apexTimeSeconds), body);
    // What the round counts under its class's rule, and which rule that is.
    if (e.inContest) {
        // Rounded to the class's decimals, unlike the measured figures above with their fixed
        // single decimal. A round without a value is said not to count.
        field(kRoundValue, row.value ? Counted(*row.value, e.rule.decimals) : Tr(kNotCounted, language),
              bold);
        field(kRuleOfClass, RuleWords(e, language), body);
        // The judge's penalties on the flight, beside the value they changed.
        if (!row.penalties.empty()) field(kPenalties, contest::PenaltyList(row.penalties), body);
    }
    top += 3 * mm;
    field(kFile, row.file, body);
    field(TextPair{TextId::EvidenceSheetSHA256}, row.imageSha256, mono);
    field(kProgram, std::string("Altimetr ") + kProgramVersion, body);
    field(kMadeAt, e.madeAt, body);
    if (!e.journalHead.empty()) field(kJournalHead, e.journalHead, mono);
    if (!e.history.empty()) {
        QFont small = body;
        small.setPointSizeF(7.5);
        // Index of the first entry shown. Nine entries give 3, so the last six are printed and the
        // heading carries an ellipsis; six or fewer start at 0 with no ellipsis. Comparing first
        // keeps the unsigned subtraction from wrapping.
        const std::size_t first = e.history.size() > kHistoryLines ? e.history.size() - kHistoryLines : 0;
        field(kHistory, first > 0 ? "…" : "", body);
        p.setFont(small);
        // Entries use their own tighter spacing and the full page width, leaving more room for the
        // reason in each.
        const double smallLine = QFontMetricsF(small, &writer).lineSpacing();
        for (std::size_t i = first; i < e.history.size(); ++i) {
            top += smallLine;
            p.drawText(QRectF(0, top - QFontMetricsF(small, &writer).ascent(), page.width(), smallLine),
                       Qt::TextSingleLine,
                       Q(WithoutFileName(contest::EntryInWords(e.history[i], language), row.file)));
        }
    }

    // What the sheet can and cannot prove, above the signatures that make it evidence.
    QFont note = body;
    note.setPointSizeF(8.5);
    p.setFont(note);
    top += 5 * mm;
    // Takes the height left between the last line and 30 mm above the foot, which keeps it clear
    // of the signature lines at 18 mm. Each line printed above makes this box shorter.
    const QRectF noteBox(0, top, page.width(), page.height() - 30 * mm - top);
    p.drawText(noteBox, Qt::TextWordWrap, Q(Tr(kProves, language)));

    // Two lines to sign on, side by side at the foot of the page.
    const double signTop = page.height() - 18 * mm;
    const double half = page.width() / 2;
    p.setPen(QPen(Qt::black, 0.3 * mm));
    p.setFont(body);
    // On a page 180 mm wide the lines run from 0 to 85 mm and from 95 to 180 mm, leaving a gap of
    // 10 mm between them.
    for (const auto& [left, label] : {std::pair{0.0, &kJudge}, std::pair{half + 5 * mm, &kPilot}}) {
        p.drawLine(QPointF(left, signTop), QPointF(left + half - 5 * mm, signTop));
        p.drawText(QPointF(left, signTop + line), Q(Tr(*label, language)));
    }
    // Ending the painter completes the document, so the PDF bytes are whole only after this, and
    // its result is the caller's sign of success.
    return p.end();
}

} // namespace alt::ui
