/*
 * Turns a template and its data into a page model by walking the template's bands once. Layouter
 * picks the first page header and footer and a default view, and keeps a map of each view's
 * current row that field terms read through. run fixes the body area from the header and footer
 * heights, then places each body band: once when it has no view, once per row, or in blocks of
 * rows when the band keeps them together. layoutBand lays a band out from offset zero and
 * placeStrip moves it to its place on the page; a page break lays the band out again. With two
 * regions, each page's content is repeated one region lower.
 */
#include "export/report_layout.h"

#include <algorithm>
#include <optional>

namespace kolv::report {

namespace {

// One point is 1/72 inch, so 72 pt is 25.4 mm and 10 pt is about 3.53 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

double estimateWidth(const QString& text, double sizePt, bool) {
    // The fallback ignores boldness. For example, 10 characters at 10 pt estimate 10 × 10 × 0.3528
    // × 0.55 ≈ 19.4 mm.
    return text.size() * sizePt * kMmPerPoint * 0.55;
}

class Layouter {
public:
    Layouter(const ReportTemplate& t, const ReportData& data, const LayoutOptions& o)
        : t_(t), data_(data), opt_(o) {
        // An empty measure in the options falls back to the estimate, so measure_ is always
        // callable.
        measure_ = o.measure ? o.measure : TextMeasure(estimateWidth);
        model_.title = t.title;
        model_.orientation = t.orientation;
        model_.widthMm = pageWidthMm(t.orientation);
        model_.heightMm = pageHeightMm(t.orientation);
        contentWidth_ = model_.widthMm - t.marginLeft - t.marginRight;
        // The printable height is split into equal regions. On 297 mm paper with 10 mm top and
        // bottom margins and 2 regions, each region is 138.5 mm.
        regionHeight_ = (model_.heightMm - t.marginTop - t.marginBottom) / t.regions;
        for (const ReportBand& b : t.bands) {
            // Only the first page header and the first page footer are used. Only the first body
            // band that names a view chooses the default view.
            if (b.kind == BandKind::PageHeader && !header_)
                header_ = &b;
            else if (b.kind == BandKind::PageFooter && !footer_)
                footer_ = &b;
            else if (b.kind == BandKind::Body && !b.view.isEmpty() && defaultView_.isEmpty())
                defaultView_ = b.view.toUpper();
        }
        // Without a body band that names a view, the template's first view is the default. Its
        // current row feeds the header, the footer and the bodies without a view.
        if (defaultView_.isEmpty() && !t.views.isEmpty())
            defaultView_ = t.views.first().name.toUpper();
        for (const ReportView& v : t.views) {
            const QString name = v.name.toUpper();
            const auto it = data_.constFind(name);
            // Views without fetched data map to a null row, so their fields print empty.
            current_.insert(name, it == data_.constEnd() ? nullptr : it->currentRow());
        }
    }

    PageModel run() {
        // The header and footer are laid out once with no row, only to learn their heights, which
        // then bound the body area on every page.
        contentTop_ = t_.marginTop + (header_ ? layoutBand(*header_, nullptr, 0).height : 0);
        // The bottom is measured within the first region. On 297 mm paper with 10 mm margins, one
        // region and a 15 mm footer it is 10 + 277 − 15 = 272 mm.
        contentBottom_ =
            t_.marginTop + regionHeight_ - (footer_ ? layoutBand(*footer_, nullptr, 0).height : 0);
        startPage();
        for (const ReportBand& b : t_.bands) {
            if (b.kind != BandKind::Body)
                continue;
            if (b.view.isEmpty()) {
                // A body band without a view prints once, from the default view's current row,
                // with running number 0.
                placeBody(b, current_.value(defaultView_), 0);
                continue;
            }
            const QString view = b.view.toUpper();
            const auto it = data_.constFind(view);
            if (it == data_.constEnd())
                continue;
            // While a row prints, the view's current row points at it so that VIEW.FIELD terms
            // follow the band. Afterwards it is restored, so later bands and the footer see the
            // dataset's own current row.
            const Row* saved = current_.value(view);
            const QList<Row>& rows = it->rows;
            for (int i = 0; i < rows.size();) {
                // Without keepTogether each row is its own strip and can move to a new page by
                // itself.
                if (!b.keepTogether) {
                    current_[view] = &rows.at(i);
                    placeBody(b, &rows.at(i), i + 1);
                    ++i;
                    continue;
                }
                // With keepTogether the rows go in blocks. Without a group field the whole view is
                // one block.
                const int end = blockEnd(b, rows, i);
                placeBlock(b, view, rows, i, end);
                i = end;
            }
            current_[view] = saved;
        }
        finishPage();
        // Only the finished pages are copied: the second region repeats the first, lowered by one
        // region height.
        if (t_.regions == 2)
            copyToSecondRegion();
        // The same missing name is recorded once per evaluation. Duplicates are dropped here,
        // keeping first-seen order.
        missing_.removeDuplicates();
        model_.missingFields = missing_;
        return std::move(model_);
    }

private:
    EvalContext context(const Row* row, int number) {
        EvalContext c;
        c.row = row;
        c.views = &current_;
        c.runningNumber = number;
        // While a page is being filled, pages.size() is its 1-based number, because startPage
        // appended the page before any band on it is laid out.
        c.currentPage = model_.pages.size();
        c.today = opt_.today;
        c.missing = &missing_;
        return c;
    }

    double fontSize(const ReportItem& it) const { return it.fontSize > 0 ? it.fontSize : t_.fontSize; }

    double itemHeight(const ReportItem& it) const { return it.h > 0 ? it.h : lineHeightMm(fontSize(it)); }

    // A width of 0 or less stretches the item from its x to the right edge of the content area.
    double itemWidth(const ReportItem& it) const { return it.w > 0 ? it.w : contentWidth_ - it.x; }

    // Lays BAND out for ROW at the top of a strip of its own. A memo that needs more lines than
    // its frame pushes the items below it down, and the band grows by as much.
    struct Strip {
        QList<PageText> texts;
        QList<PageLine> lines;
        double height = 0;
    };

    Strip layoutBand(const ReportBand& b, const Row* row, int number) {
        Strip s;
        const EvalContext c = context(row, number);
        const double left = t_.marginLeft;
        struct Grown {
            double bottom; // the memo frame's bottom
            double extra;  // what it needs beyond its frame
        };
        QList<Grown> grown;
        QList<QStringList> memoLines;
        for (const ReportItem& it : b.items) {
            if (it.kind != ItemKind::Memo)
                continue;
            const QStringList lines =
                wrapText(evaluate(it.expr, c), itemWidth(it), fontSize(it), it.bold, measure_);
            // The overflow is what the wrapped lines need beyond the frame. For example, 4 lines
            // at 9 pt take 4 × 3.97 ≈ 15.9 mm, so a 10 mm frame needs about 5.9 mm more. A
            // negative overflow counts as 0.
            const double extra = lines.size() * lineHeightMm(fontSize(it)) - itemHeight(it);
            grown.append({it.y + itemHeight(it), std::max(0.0, extra)});
            memoLines.append(lines);
        }
        // An item moves down by the overflows of every memo whose frame ends at or above the
        // item's y, within 1e-6 mm. Items beside a memo stay in place, and items below several
        // memos move by the sum of their overflows.
        auto shiftAt = [&](double y) {
            double d = 0;
            for (const Grown& g : grown)
                if (g.bottom <= y + 1e-6)
                    d += g.extra;
            return d;
        };
        // The band is at least its declared height. Lines and memos can make it taller, and so can
        // any other item when the declared height is 0 or less.
        double bottom = b.height;
        int memo = 0;
        for (const ReportItem& it : b.items) {
            const double y = it.y + shiftAt(it.y);
            if (it.kind == ItemKind::Line) {
                const double y2 = it.y2 + shiftAt(it.y2);
                s.lines.append({{left + it.x, y}, {left + it.x2, y2}, it.penWidth});
                bottom = std::max(bottom, std::max(y, y2));
                continue;
            }
            const double size = fontSize(it);
            if (it.kind == ItemKind::Memo) {
                const double lh = lineHeightMm(size);
                double ly = y;
                for (const QString& line : memoLines.at(memo)) {
                    s.texts.append(
                        {QRectF(left + it.x, ly, itemWidth(it), lh), line, it.align, size, it.bold});
                    ly += lh;
                }
                // A memo's bottom is its frame's bottom plus its overflow, so its wrapped lines
                // stay inside the band.
                bottom = std::max(bottom, y + itemHeight(it) + grown.at(memo).extra);
                ++memo;
                continue;
            }
            if (b.height <= 0)
                bottom = std::max(bottom, y + itemHeight(it));
            const QString text = it.kind == ItemKind::Text ? it.text : evaluate(it.expr, c);
            // Empty texts add nothing to the page, so pageTexts lists no blanks for them.
            if (!text.isEmpty())
                s.texts.append(
                    {QRectF(left + it.x, y, itemWidth(it), itemHeight(it)), text, it.align, size, it.bold});
        }
        // The declared height also moves with the overflows of memos that end at or above it. A 20
        // mm band whose memo needs 6 mm more becomes 26 mm.
        s.height = std::max(bottom, b.height + shiftAt(b.height));
        return s;
    }

    void placeStrip(Strip s, double top) {
        Page& page = model_.pages.last();
        for (PageText& t : s.texts) {
            t.rect.translate(0, top);
            page.texts.append(std::move(t));
        }
        for (PageLine& l : s.lines) {
            l.from.ry() += top;
            l.to.ry() += top;
            page.lines.append(l);
        }
    }

    // Places BAND for ROW at the current position, on the next page when it does not fit. S: the
    // strip already laid out on this page, if any.
    void placeBody(const ReportBand& b, const Row* row, int number, std::optional<Strip> s = {}) {
        if (!s)
            s = layoutBand(b, row, number);
        // A page breaks only when the strip would cross the body bottom and the page already holds
        // body content. A strip taller than an empty page is placed there anyway.
        if (y_ + s->height > contentBottom_ + 1e-6 && y_ > contentTop_ + 1e-6) {
            finishPage();
            startPage();
            // the page number changed: texts of the band may show it
            s = layoutBand(b, row, number);
        }
        const double h = s->height;
        placeStrip(std::move(*s), y_);
        y_ += h;
    }

    // The end (exclusive) of the block of rows starting at FIRST: the run of rows with the same
    // value of the band's group field, or all the rows when the band has none.
    int blockEnd(const ReportBand& b, const QList<Row>& rows, int first) {
        if (b.group.isEmpty())
            return int(rows.size());
        // Rows are compared with the first row's value by QVariant equality. Only consecutive rows
        // with equal values join one block.
        const auto key = rows.at(first).constFind(b.group);
        if (key == rows.at(first).constEnd()) {
            // A row without the group field is recorded as missing and forms a block of one.
            missing_ << b.view.toUpper() + u'.' + b.group;
            return first + 1;
        }
        int end = first + 1;
        while (end < rows.size() && rows.at(end).value(b.group) == *key)
            ++end;
        return end;
    }

    // Places rows FIRST..END-1 of BAND as one block: on the next page when the whole block does
    // not fit on the rest of this one. A block taller than a page breaks between its rows.
    void placeBlock(const ReportBand& b, const QString& view, const QList<Row>& rows, int first, int end) {
        QList<Strip> strips;
        double height = 0;
        // Every row is laid out first only to measure the whole block, with the number of the page
        // then being filled.
        for (int i = first; i < end; ++i) {
            current_[view] = &rows.at(i);
            strips.append(layoutBand(b, &rows.at(i), i + 1));
            height += strips.last().height;
        }
        // The view's current row points at the block's first row here. When this view is the
        // default one, a footer and header printed at a break show that row.
        current_[view] = &rows.at(first);
        const qsizetype page = model_.pages.size();
        if (y_ + height > contentBottom_ + 1e-6 && y_ > contentTop_ + 1e-6) {
            finishPage();
            startPage();
        }
        for (int i = first; i < end; ++i) {
            current_[view] = &rows.at(i);
            std::optional<Strip> s;
            // Strips measured on this page are reused. After a break they are laid out again so
            // that page numbers are current. placeBody can still break between the rows of a block
            // taller than a page.
            if (model_.pages.size() == page) // laid out on this page: reuse
                s = std::move(strips[i - first]);
            placeBody(b, &rows.at(i), i + 1, std::move(s));
        }
    }

    void startPage() {
        model_.pages.append(Page{});
        if (header_)
            placeStrip(layoutBand(*header_, current_.value(defaultView_), 0), t_.marginTop);
        y_ = contentTop_;
    }

    void finishPage() {
        if (footer_)
            placeStrip(layoutBand(*footer_, current_.value(defaultView_), 0), contentBottom_);
    }

    void copyToSecondRegion() {
        for (Page& p : model_.pages) {
            // The counts are taken before appending, so only the original items are copied, each
            // one once.
            const qsizetype nt = p.texts.size(), nl = p.lines.size();
            for (qsizetype i = 0; i < nt; ++i) {
                PageText copy = p.texts.at(i);
                copy.rect.translate(0, regionHeight_);
                p.texts.append(copy);
            }
            for (qsizetype i = 0; i < nl; ++i) {
                PageLine copy = p.lines.at(i);
                copy.from.ry() += regionHeight_;
                copy.to.ry() += regionHeight_;
                p.lines.append(copy);
            }
        }
    }

    const ReportTemplate& t_;
    const ReportData& data_;
    const LayoutOptions& opt_;
    TextMeasure measure_;
    PageModel model_;
    const ReportBand* header_ = nullptr;
    const ReportBand* footer_ = nullptr;
    QString defaultView_;
    QHash<QString, const Row*> current_;
    QStringList missing_;
    double contentWidth_ = 0, regionHeight_ = 0, contentTop_ = 0, contentBottom_ = 0, y_ = 0;
};

} // namespace

double lineHeightMm(double sizePt) {
    // A line is 1.25 times the font size. For example, 9 pt gives 9 × 0.3528 × 1.25 ≈ 3.97 mm.
    return sizePt * kMmPerPoint * 1.25;
}

QStringList wrapText(const QString& text, double widthMm, double sizePt, bool bold,
                     const TextMeasure& measure) {
    const TextMeasure& m = measure ? measure : TextMeasure(estimateWidth);
    QStringList out;
    // A single line that fits is returned whole, or as no lines at all when it is blank.
    if (!text.contains(u'\n') && m(text, sizePt, bold) <= widthMm)
        return text.trimmed().isEmpty() ? QStringList() : QStringList{text}; // the usual case: it fits
    for (const QString& para : text.split(u'\n')) {
        // Break only at blanks; the blanks inside a line stay as written.
        QString line;
        qsizetype i = 0;
        const qsizetype n = para.size();
        while (i < n) {
            // Each step takes a word together with the blanks before it. Inside a line the blanks
            // stay, but at a break they are dropped and the word starts the new line.
            qsizetype wordStart = i;
            while (wordStart < n && para.at(wordStart) == u' ')
                ++wordStart;
            qsizetype wordEnd = wordStart;
            while (wordEnd < n && para.at(wordEnd) != u' ')
                ++wordEnd;
            const QString piece = para.mid(i, wordEnd - i);
            // A break needs visible text already on the line and a real word, so trailing blanks
            // are appended without measuring. At 10 pt with the estimate (about 1.94 mm per
            // character) and a width of 15 mm, "alpha beta" becomes "alpha" and "beta".
            if (!line.trimmed().isEmpty() && wordEnd > wordStart && m(line + piece, sizePt, bold) > widthMm) {
                out << line;
                line = para.mid(wordStart, wordEnd - wordStart);
            } else {
                line += piece;
            }
            i = wordEnd;
        }
        out << line;
    }
    // Only trailing blank lines are dropped, so "text\n\n" gives one line, while blank lines
    // between paragraphs stay.
    while (!out.isEmpty() && out.last().trimmed().isEmpty())
        out.removeLast();
    return out;
}

QStringList PageModel::pageTexts(int page) const {
    // An index outside the pages gives an empty page, and so an empty list.
    QList<PageText> texts = pages.value(page).texts;
    // Texts whose tops are within 0.5 mm of each other count as one line and are ordered by their
    // left edge. The sort is stable, so equal texts keep their insertion order.
    std::stable_sort(texts.begin(), texts.end(), [](const PageText& a, const PageText& b) {
        if (qAbs(a.rect.top() - b.rect.top()) > 0.5)
            return a.rect.top() < b.rect.top();
        return a.rect.left() < b.rect.left();
    });
    QStringList out;
    for (const PageText& t : texts)
        out << t.text;
    return out;
}

PageModel layoutReport(const ReportTemplate& t, const ReportData& data, const LayoutOptions& options) {
    // Each call builds a fresh Layouter, which holds references to T, DATA and OPTIONS only for
    // that call.
    return Layouter(t, data, options).run();
}

} // namespace kolv::report
