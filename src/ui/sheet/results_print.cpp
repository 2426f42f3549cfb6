#include "ui/sheet/results_print.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <vector>

namespace alt::ui {

namespace {

void CollectTables(QTextFrame* frame, std::vector<QTextTable*>& tables) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) tables.push_back(table);
        CollectTables(child, tables);
    }
}

// Where the row's text starts and ends on the laid-out document (all its cells).
struct RowSpan {
    qreal top = 0, bottom = 0;
};

RowSpan SpanOfRow(QTextTable& table, int row, QAbstractTextDocumentLayout& layout) {
    RowSpan span{1e300, -1e300};
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (!cell.isValid() || cell.row() != row) continue; // a cell spanning from a row above
        const QTextBlock first = cell.firstCursorPosition().block();
        const QTextBlock last = cell.lastCursorPosition().block();
        span.top = std::min(span.top, layout.blockBoundingRect(first).top());
        span.bottom = std::max(span.bottom, layout.blockBoundingRect(last).bottom());
    }
    return span;
}

// The toolkit splits a table row between its lines of text, and moves a row whole to the next page
// only when no cell's first line fits any more. A row that would be split gets the space left on its
// page as padding below the row above it, so that it starts on the next page.
void KeepRowsWhole(QTextDocument& document) {
    const qreal pageHeight = document.pageSize().height();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    std::vector<QTextTable*> tables;
    CollectTables(document.rootFrame(), tables);
    for (QTextTable* table : tables) {
        const qreal padding = table->format().cellPadding();
        for (int row = 1; row < table->rows(); ++row) {
            // Two tries: the padding moves the row, which the toolkit may then place itself.
            for (int attempt = 0; attempt < 2; ++attempt) {
                const RowSpan span = SpanOfRow(*table, row, layout);
                if (span.bottom <= span.top || span.bottom - span.top >= pageHeight)
                    break; // taller than a page
                const qreal pageEnd = (std::floor(span.top / pageHeight) + 1) * pageHeight;
                if (span.bottom <= pageEnd) break;
                const qreal needed = pageEnd - span.top + 1;
                for (int column = 0; column < table->columns(); ++column) {
                    QTextTableCell above = table->cellAt(row - 1, column);
                    if (!above.isValid() || above.row() + above.rowSpan() != row) continue;
                    QTextTableCellFormat format = above.format().toTableCellFormat();
                    const qreal bottom = format.hasProperty(QTextFormat::TableCellBottomPadding)
                                             ? format.bottomPadding()
                                             : padding;
                    format.setBottomPadding(bottom + needed);
                    above.setFormat(format);
                }
            }
        }
    }
}

} // namespace

std::unique_ptr<QTextDocument> PaginatedForPrint(const QTextDocument& document, QPagedPaintDevice& device) {
    const QMarginsF margins = device.pageLayout().margins(QPageLayout::Millimeter);
    if (margins.isNull()) device.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    std::unique_ptr<QTextDocument> paged(document.clone());
    // A name breaks between its words; one that cannot fit its column widens the column instead.
    QTextOption option = paged->defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    paged->setDefaultTextOption(option);
    paged->documentLayout()->setPaintDevice(&device);
    paged->setPageSize(QSizeF(device.width(), device.height()));
    KeepRowsWhole(*paged);
    return paged;
}

} // namespace alt::ui
