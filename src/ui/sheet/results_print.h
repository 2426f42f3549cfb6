#pragma once
// The results page on paper: laid out on the pages of the PDF or the printer it goes to, with lines
// broken only between words (never inside a name) and no table row split across two pages, so that a
// notice board in large print reads one competitor per row. Qt Gui only.
#include <QTextDocument>
#include <memory>

class QPagedPaintDevice;

namespace alt::ui {

// A copy of `document` paginated for `device` (its margins set to 15 mm when it has none); print it
// with QTextDocument::print on the same device.
std::unique_ptr<QTextDocument> PaginatedForPrint(const QTextDocument& document, QPagedPaintDevice& device);

} // namespace alt::ui
