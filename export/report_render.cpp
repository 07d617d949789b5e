/*
 * Paints laid-out pages in device units: every millimetre coordinate of a line or text is
 * multiplied by the device's dots per millimetre. renderToPdf and renderToPrinter set up A4 with
 * zero margins in the model's orientation and open a painter. They then hand a 1-based page range
 * to paintPages, which calls paintPage for each page and advances the device between pages.
 * fontMeasure gives layout a width function built on the same print font, so measured widths match
 * painted ones.
 */
#include "export/report_render.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <array>
#include <memory>
#include <optional>

namespace kolv::report {

namespace {

// One point is 1/72 inch, so 25.4/72 ≈ 0.3528 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

QFont printFont(double sizePt, bool bold) {
    QFont f(QString::fromLatin1(kFontFamily));
    f.setPointSizeF(sizePt);
    f.setBold(bold);
    f.setKerning(false);
    return f;
}

Qt::Alignment alignment(HAlign a) {
    switch (a) {
    case HAlign::Center:
        return Qt::AlignHCenter | Qt::AlignTop;
    case HAlign::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case HAlign::Left:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

// Zero margins make device (0, 0) the paper's corner, which paintPage relies on.
QPageLayout a4Layout(Orientation o) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       o == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Paints the pages FROM..TO (1-based) on a device that is already set up; NEWPAGE advances it.
template <typename NewPage>
void paintPages(QPainter& p, const PageModel& model, int from, int to, double dotsPerMm, NewPage newPage) {
    // Page i is model.pages[i - 1]. newPage runs only between pages, because begin on the device
    // has already opened the first one.
    for (int i = from; i <= to; ++i) {
        if (i > from)
            newPage();
        paintPage(p, model.pages.at(i - 1), dotsPerMm);
    }
}

} // namespace

TextMeasure fontMeasure() {
    // Kerning is off, so a line is as wide as the sum of its letters' advances: keep them per
    // letter. Advances of a 1000-pixel em scale linearly: an em of S points is S points wide.
    struct Metrics {
        QFontMetricsF fm;
        QHash<char16_t, double> advance;
    };
    auto styles = std::make_shared<std::array<std::optional<Metrics>, 2>>();
    // Copies of the returned function share one cache through the shared_ptr. Slot 0 holds the
    // regular style and slot 1 the bold.
    return [styles](const QString& text, double sizePt, bool bold) {
        std::optional<Metrics>& m = (*styles)[bold ? 1 : 0];
        if (!m) {
            // Metrics are built once per style at a 1000-pixel em. Example: advances summing to
            // 500 px at 10 pt give 500 / 1000 × 10 × 0.3528 ≈ 1.76 mm.
            QFont f = printFont(10, bold);
            f.setPixelSize(1000);
            m.emplace(Metrics{QFontMetricsF(f), {}});
        }
        double px = 0;
        for (const QChar c : text) {
            // A surrogate half cannot be measured alone, so a text containing one is measured
            // whole, bypassing the cache.
            if (c.isSurrogate())
                return m->fm.horizontalAdvance(text) / 1000.0 * sizePt * kMmPerPoint;
            auto it = m->advance.constFind(c.unicode());
            if (it == m->advance.constEnd())
                it = m->advance.insert(c.unicode(), m->fm.horizontalAdvance(c));
            px += *it;
        }
        return px / 1000.0 * sizePt * kMmPerPoint;
    };
}

void paintPage(QPainter& painter, const Page& page, double dotsPerMm) {
    painter.save();
    QPen pen(Qt::black);
    // Flat ends: a rule drawn to the right margin ends on it, not half a pen's width beyond.
    pen.setCapStyle(Qt::FlatCap);
    for (const PageLine& l : page.lines) {
        pen.setWidthF(l.width * dotsPerMm);
        painter.setPen(pen);
        painter.drawLine(l.from * dotsPerMm, l.to * dotsPerMm);
    }
    painter.setPen(Qt::black);
    // -1 matches no real size, so the first text always sets the font. After that the font changes
    // only when the size or boldness differs from the previous text.
    double size = -1;
    bool bold = false;
    for (const PageText& t : page.texts) {
        if (t.fontSize != size || t.bold != bold) {
            size = t.fontSize;
            bold = t.bold;
            painter.setFont(printFont(size, bold));
        }
        const QRectF r(t.rect.topLeft() * dotsPerMm, t.rect.size() * dotsPerMm);
        // TextDontClip lets a text wider than its rectangle run past it instead of being cut off.
        // TextSingleLine keeps it on one line.
        painter.drawText(r, int(alignment(t.align)) | Qt::TextDontClip | Qt::TextSingleLine, t.text);
    }
    painter.restore();
}

bool renderToPdf(const PageModel& model, const QString& file, QString* error) {
    QPdfWriter writer(file);
    writer.setTitle(model.title);
    writer.setCreator(QStringLiteral("Kolvetra"));
    writer.setResolution(600);
    writer.setPageLayout(a4Layout(model.orientation));
    QPainter p;
    if (!p.begin(&writer)) {
        if (error)
            *error = QStringLiteral("Не може да се запише файлът ") + file;
        return false;
    }
    // Dots per inch become dots per millimetre: 600 / 25.4 ≈ 23.6.
    const double dotsPerMm = writer.resolution() / 25.4;
    if (!model.pages.isEmpty())
        paintPages(p, model, 1, int(model.pages.size()), dotsPerMm, [&] { writer.newPage(); });
    return p.end();
}

bool renderToPrinter(const PageModel& model, QPrinter* printer, QString* error) {
    // Full-page mode puts the printer's origin at the paper's corner, matching the PDF path.
    printer->setFullPage(true);
    printer->setPageLayout(a4Layout(model.orientation));
    printer->setDocName(model.title);
    int from = 1, to = int(model.pages.size());
    // Only an explicit page range with a positive first page narrows the pages, and a toPage of 0
    // means up to the last page. Example: with 5 pages and a range of 3–9, pages 3 to 5 print.
    if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
        from = std::max(1, printer->fromPage());
        to = std::min(to, printer->toPage() > 0 ? printer->toPage() : to);
    }
    // A range that starts past the last page prints nothing and still counts as success, without
    // opening the printer.
    if (from > to)
        return true;
    QPainter p;
    if (!p.begin(printer)) {
        if (error)
            *error = QStringLiteral("Принтерът не е достъпен");
        return false;
    }
    const double dotsPerMm = printer->resolution() / 25.4;
    paintPages(p, model, from, to, dotsPerMm, [&] { printer->newPage(); });
    return p.end();
}

} // namespace kolv::report
