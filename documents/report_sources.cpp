/*
 * Feeds the report engine with named row sets. Each registered source loads the payroll or advance
 * view of the printed firm and month, builds the recap it names, and turns it into rows of named
 * values, mostly preformatted text. viewDataSet adds S-prefixed column totals to every row, so a
 * report can print totals from any row. setViewSources puts the documents already on screen under
 * the same source names. registerReportSources gives the loaders that rebuild them from the
 * database.
 */
#include "documents/report_sources.h"

#include "core/money.h"
#include "documents/labour_office.h"
#include "documents/view_store.h"

#include <QSet>
#include <QSqlDatabase>

namespace kolv::documents {

using report::DataRegistry;
using report::DataSet;
using report::PrintParams;
using report::Row;

namespace {

// No amount gives an empty cell; an amount is rounded to stotinki before it is formatted.
QString amountText(const std::optional<double>& v) {
    return v ? formatStotinki(toStotinki(*v)) : QString();
}

// The company's whole month as the window loads it for "Общо за фирмата".
ViewSelection wholeMonth(const PrintParams& p) {
    // Covers one month. A positive person narrows it to that person; otherwise the person bounds
    // stay as ViewSelection sets them.
    ViewSelection s;
    s.numFirma = p.firm;
    s.monthFrom = s.monthTo = p.month;
    if (p.person > 0)
        s.shifyrFrom = s.shifyrTo = p.person;
    return s;
}

bool payrollRows(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    ViewTable t;
    if (!loadPayrollView(db, wholeMonth(p), &t, error))
        return false;
    *out = viewDataSet(t);
    return true;
}

bool advanceRows(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    ViewTable t;
    if (!loadAdvanceView(db, wholeMonth(p), &t, error))
        return false;
    *out = viewDataSet(t);
    return true;
}

bool recapRows(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // The input's view points at this local table, which lives until the recap is built.
    ViewTable t;
    if (!loadPayrollView(db, wholeMonth(p), &t, error))
        return false;
    AccrualRecapInput in;
    in.view = &t;
    if (!loadAccrualRecapInput(db, p.firm, p.month, &in, error))
        return false;
    *out = recapDataSet(buildAccrualRecap(in));
    return true;
}

bool contributionRows(const QSqlDatabase& db, const PrintParams& p, bool advanceRecap, DataSet* out,
                      QString* error) {
    // Both views are loaded for either recap, and the first failure returns its error.
    ViewTable view, advance;
    if (!loadPayrollView(db, wholeMonth(p), &view, error) ||
        !loadAdvanceView(db, wholeMonth(p), &advance, error))
        return false;
    ContributionRecapInput in;
    in.view = &view;
    in.advance = &advance;
    if (!loadContributionRates(db, p.firm, p.month, &in.rates, error))
        return false;
    *out = contributionDataSet(advanceRecap ? buildAdvanceContributionRecap(in) : buildContributionRecap(in));
    return true;
}

// The statement for the labour office: the person's nine months up to the month printed, each
// row and the total with the insurable income counted for the statement.
bool labourOfficeRows(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    ViewSelection s;
    s.numFirma = p.firm;
    s.shifyrFrom = s.shifyrTo = p.person;
    // From firstOfNineMonths of the printed month up to that month, for one person.
    s.monthFrom = firstOfNineMonths(p.month);
    s.monthTo = p.month;
    ViewTable t;
    qint64 minWage = 0;
    if (!loadPayrollView(db, s, &t, error) || !loadMinimumWage(db, &minWage, error))
        return false;
    *out = viewDataSet(t);
    // Each row's income is written in place, relying on viewDataSet giving one row per table row
    // in the same order. The total goes on every row afterwards, since it is known only after the
    // loop.
    qint64 total = 0;
    for (int r = 0; r < t.rows.size(); ++r) {
        const qint64 income = labourOfficeIncome(t, r, minWage);
        total += income;
        out->rows[r].insert(QStringLiteral("OSIGDOHODBUROTRUD"), formatStotinki(income));
    }
    for (Row& row : out->rows)
        row.insert(QStringLiteral("SOSIGDOHODBUROTRUD"), formatStotinki(total));
    return true;
}

} // namespace

DataSet viewDataSet(const ViewTable& t) {
    // Amounts (doubles) print with two decimals, days and hours as whole numbers.
    QSet<QString> amounts;
    // A summed column counts as an amount when its first non-null value is a double; a column of
    // only nulls is not an amount.
    for (int c = 0; c < t.columns.size(); ++c) {
        if (!isSummedColumn(t, c))
            continue;
        for (const QVariantList& r : t.rows)
            if (!r.at(c).isNull()) {
                if (r.at(c).typeId() == QMetaType::Double)
                    amounts.insert(t.columns.at(c));
                break;
            }
    }
    const ViewTotals totals(t);
    Row sums;
    for (const QString& c : totals.columns()) {
        QString text;
        // Totals of 0 or less print empty. Non-amount totals drop the stotinki: 21 days, summed as
        // 2100, print as 21, with any fraction truncated.
        if (totals.above0(c))
            text = amounts.contains(c) ? formatStotinki(*totals.stotinki(c))
                                       : QString::number(*totals.stotinki(c) / 100);
        sums.insert(u'S' + c, text);
    }
    // SBR_REDA carries the row count.
    sums.insert(QStringLiteral("SBR_REDA"), int(t.rows.size()));
    // The income certificate's "Всичко": the pay (or the owner's insurable income) with the
    // compensations for temporary incapacity and for maternity, per row and in total.
    const int boln = t.column(QStringLiteral("BOLN_STDOO")), maich = t.column(QStringLiteral("MAICH_PL_ST"));
    auto stot = [](const QVariantList& r, int c) {
        return c < 0 || r.at(c).isNull() ? 0 : toStotinki(r.at(c).toDouble());
    };
    // Builds VSICHKO_SUM_NACH and VSICHKO_OSIG_DOHOD for each base column the view has. For
    // example, SUM_NACH 1000.00 with BOLN_STDOO 200.00 and no maternity pay gives 1200.00.
    QList<std::pair<QString, int>> together;
    for (const QString& base : {QStringLiteral("SUM_NACH"), QStringLiteral("OSIG_DOHOD")})
        if (t.column(base) >= 0)
            together.append({QStringLiteral("VSICHKO_") + base, t.column(base)});
    for (const auto& [name, c] : together) {
        qint64 total = 0;
        for (const QVariantList& r : t.rows)
            total += stot(r, c) + stot(r, boln) + stot(r, maich);
        sums.insert(u'S' + name, formatStotinki(total));
    }
    DataSet out;
    out.rows.reserve(t.rows.size());
    for (const QVariantList& r : t.rows) {
        // Every row starts as a copy of the totals, so each row carries them.
        Row row = sums;
        for (const auto& [name, c] : together)
            row.insert(name, formatStotinki(stot(r, c) + stot(r, boln) + stot(r, maich)));
        for (int c = 0; c < t.columns.size(); ++c) {
            const QVariant& v = r.at(c);
            // Amount cells become formatted text; all other cells, nulls included, keep their
            // value.
            const bool amount = !v.isNull() && amounts.contains(t.columns.at(c));
            row.insert(t.columns.at(c), amount ? QVariant(formatStotinki(toStotinki(v.toDouble()))) : v);
        }
        out.rows.append(row);
    }
    return out;
}

// Quantities print with no decimals, e.g. 21.0 as 21; the unit is not exported.
DataSet recapDataSet(const QList<RecapLine>& lines) {
    DataSet out;
    for (const RecapLine& l : lines)
        out.rows.append(Row{{QStringLiteral("REKAPIT_IME"), l.name},
                            {QStringLiteral("REKAPIT_ST"), amountText(l.amount)},
                            {QStringLiteral("REKAPIT_KOLICH"),
                             l.quantity ? QVariant(QString::number(*l.quantity, 'f', 0)) : QVariant()}});
    return out;
}

DataSet contributionDataSet(const QList<ContributionLine>& lines) {
    DataSet out;
    for (const ContributionLine& l : lines)
        out.rows.append(Row{{QStringLiteral("PARAGRAF"), l.paragraf},
                            {QStringLiteral("IME_OSIG"), l.name},
                            {QStringLiteral("LICE_ST"), amountText(l.lice)},
                            {QStringLiteral("RAB_ST"), amountText(l.rab)},
                            {QStringLiteral("OBSTO_ST"), amountText(l.total)},
                            {QStringLiteral("AVANS_ST"), amountText(l.advance)},
                            {QStringLiteral("OSIG_OSTAT"), amountText(l.rest)}});
    return out;
}

void setViewSources(DataRegistry& registry, const ShownDocuments& shown) {
    // A document that is not shown yields an empty row set.
    const ViewTable none;
    registry.addRows(QStringLiteral("RvDtSSmpViewVed"), viewDataSet(shown.view ? *shown.view : none));
    registry.addRows(QStringLiteral("RvDtSSmpViewVedAvans"),
                     viewDataSet(shown.advance ? *shown.advance : none));
    registry.addRows(QStringLiteral("RvDtSRekapitTemp"),
                     recapDataSet(shown.recap ? *shown.recap : QList<RecapLine>()));
    // The contributions recap shown, of the payroll or of the advances.
    const DataSet contributions =
        contributionDataSet(shown.contributions ? *shown.contributions : QList<ContributionLine>());
    registry.addRows(QStringLiteral("RvDtSRekapitOsigTemp"), contributions);
    registry.addRows(QStringLiteral("RvDtSRekapitOsigAvans"), contributions);
}

// Loaders for the same names, plus the labour-office statement; the two contribution sources
// differ only in which recap they build.
void registerReportSources(DataRegistry& registry) {
    registry.add(QStringLiteral("RvDtSSmpViewVed"), payrollRows);
    registry.add(QStringLiteral("RvDtSSmpViewVedAvans"), advanceRows);
    registry.add(QStringLiteral("RvDtSRekapitTemp"), recapRows);
    registry.add(QStringLiteral("RvDtSViewVedBuroTrud"), labourOfficeRows);
    registry.add(QStringLiteral("RvDtSRekapitOsigTemp"),
                 [](const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
                     return contributionRows(db, p, false, out, error);
                 });
    registry.add(QStringLiteral("RvDtSRekapitOsigAvans"),
                 [](const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
                     return contributionRows(db, p, true, out, error);
                 });
}

} // namespace kolv::documents
