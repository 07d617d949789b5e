#pragma once
// Lays a template and its data out into pages of positioned texts and lines (millimetres from
// the paper's top-left corner). The preview, the printer and the PDF all paint this model, so
// layout and text can be checked without either.
#include "export/report_data.h"
#include "export/report_template.h"

#include <QDate>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

namespace kolv::report {

struct PageText {
    QRectF rect; // mm
    QString text;
    HAlign align = HAlign::Left;
    double fontSize = 9; // points
    bool bold = false;
};

struct PageLine {
    QPointF from, to; // mm
    double width = 0.2;
};

struct Page {
    QList<PageText> texts;
    QList<PageLine> lines;
};

struct PageModel {
    QString title;
    Orientation orientation = Orientation::Portrait;
    double widthMm = 210, heightMm = 297;
    QList<Page> pages;
    QStringList missingFields; // "VIEW.FIELD" names no row held (a template fault)

    // Texts of one page, top to bottom and left to right within a line.
    QStringList pageTexts(int page) const;
};

// Width in millimetres of TEXT printed at SIZE points.
using TextMeasure = std::function<double(const QString& text, double sizePt, bool bold)>;

struct LayoutOptions {
    QDate today = QDate::currentDate();
    // Used to wrap memo items; when empty, an estimate of 0.55 em per character.
    TextMeasure measure;
};

PageModel layoutReport(const ReportTemplate& t, const ReportData& data, const LayoutOptions& options = {});

// Height of one printed line at SIZE points, in millimetres.
double lineHeightMm(double sizePt);

// Breaks TEXT into lines no wider than WIDTHMM at word boundaries; "\n" starts a new line.
// A single word wider than the line stays whole on a line of its own.
QStringList wrapText(const QString& text, double widthMm, double sizePt, bool bold,
                     const TextMeasure& measure);

} // namespace kolv::report
