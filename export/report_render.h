#pragma once
// Paints the page model: on any QPainter (preview, printer) and into a PDF file. Texts use
// DejaVu Sans, which embeds in the PDF with its Cyrillic letters.
#include "export/report_layout.h"

class QPainter;
class QPrinter;

namespace kolv::report {

inline constexpr const char* kFontFamily = "DejaVu Sans";

// Measures with the printing font (needs a QGuiApplication).
TextMeasure fontMeasure();

// Paints PAGE with DOTSPERMM device units per millimetre, the paper's corner at (0, 0).
void paintPage(QPainter& painter, const Page& page, double dotsPerMm);

// Writes every page of MODEL to FILE as A4 in the model's orientation.
bool renderToPdf(const PageModel& model, const QString& file, QString* error = nullptr);

// Prints the pages (all, or the printer's from-to range) on PRINTER.
bool renderToPrinter(const PageModel& model, QPrinter* printer, QString* error = nullptr);

} // namespace kolv::report
