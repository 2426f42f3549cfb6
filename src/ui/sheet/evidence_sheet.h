#pragma once
// A flight's evidence sheet: one A4 page for a protest or the jury's file, with the flight's chart (its
// apex marked), who flew it in which class and round, its status, the altimeter, the time of reading,
// the figures, the file's name and SHA-256, the program's version and lines for the judge's and the
// competitor's signatures. The window and altimetr-cli make it with this one function, so both give
// the same page. Needs a QGuiApplication (fonts), not a window.
#include <QByteArray>
#include <string>

class QPagedPaintDevice;

#include "commands/flight_evidence.h"
#include "core/language.h"
#include "core/texts.h"

namespace alt::ui {

inline constexpr TextPair kEvidenceSheetItem{TextId::EvidenceSheetItem};
inline constexpr TextPair kPrintEvidenceSheetItem{TextId::EvidenceSheetPrintEvidenceSheetItem};
inline constexpr TextPair kEvidenceNeedsFile{TextId::EvidenceSheetEvidenceNeedsFile};

// The page as a PDF document; empty when it could not be drawn.
QByteArray EvidenceSheetPdf(const commands::FlightEvidence& evidence, Language language);

// The same page on a printer (or any paged device of `resolution` dots per inch); false when it could
// not be drawn.
bool PaintEvidenceSheet(QPagedPaintDevice& device, int resolution, const commands::FlightEvidence& evidence,
                        Language language);
// The document's title: the sheet's and the file's name.
std::string EvidenceSheetTitle(const commands::FlightEvidence& evidence, Language language);

} // namespace alt::ui
