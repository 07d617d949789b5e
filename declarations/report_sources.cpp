// The data connections of the declarations' prints.
#include "declarations/report_sources.h"

#include "declarations/decl1_store.h"
#include "export/report_query.h"

#include <QSqlDatabase>

namespace kolv::declarations {

using report::DataRegistry;
using report::DataSet;
using report::PrintParams;
using report::Row;

namespace {

// Both registerReportSources and setEmpl2000Source use this name, so a later set replaces the
// empty one registered first.
const QString kRecords = QStringLiteral("RvDtSEMPL2000");

// Runs at print time for p.firm. A company that loadDecl1Firm returns as an empty map yields zero
// rows rather than an error, while a load failure stops the print with its error text.
bool firmaDekl(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QVariantMap firm;
    if (!loadDecl1Firm(db, p.firm, &firm, error))
        return false;
    out->rows.clear();
    if (!firm.isEmpty())
        out->rows.append(firm);
    return true;
}

} // namespace

// Values are matched to empl2000Columns by position. A row shorter or longer than the column list
// gives only the positions both share.
DataSet empl2000DataSet(const QList<Empl2000Row>& rows) {
    DataSet out;
    const QList<Empl2000Column>& cols = empl2000Columns();
    out.rows.reserve(rows.size());
    for (const Empl2000Row& r : rows) {
        Row row;
        for (int k = 0; k < cols.size() && k < r.size(); ++k)
            row.insert(cols.at(k).name, r.at(k));
        // Every row carries the total count: three records give SREDA = 3 in each of them.
        row.insert(QStringLiteral("SREDA"), int(rows.size()));
        out.rows.append(row);
    }
    return out;
}

DataSet nra62007DataSet(const QList<Nra62007Row>& rows) {
    DataSet out;
    const QList<Nra62007Column>& cols = nra62007Columns();
    for (const Nra62007Row& r : rows) {
        Row row;
        for (int k = 0; k < cols.size() && k < r.size(); ++k) {
            row.insert(cols.at(k).name, r.at(k));
            if (cols.at(k).form == Nra62007Form::Amount)
                row.insert(cols.at(k).name + QStringLiteral("_T"), groupedAmount(r.at(k)));
        }
        // Each of the four blocks holds its month at nra62007BlockStart(b) and its year right
        // after it. Month 1 and year 2013 give "1  2013 г.", and a block with both values null
        // gives an empty text.
        for (int b = 0; b < 4; ++b) {
            const int k = nra62007BlockStart(b);
            const QVariant mm = r.value(k), gg = r.value(k + 1);
            row.insert(QStringLiteral("MESGOD_%1").arg(b + 1),
                       mm.isNull() && gg.isNull()
                           ? QString()
                           : mm.toString() + QStringLiteral("  ") + gg.toString() + QStringLiteral(" г."));
        }
        out.rows.append(row);
    }
    return out;
}

void setNra62007Source(DataRegistry& registry, const QList<Nra62007Row>& rows) {
    registry.addRows(QStringLiteral("RvDtSNRA62007"), nra62007DataSet(rows));
}

void setDekl7Source(DataRegistry& registry, const QVariantMap& dekl7) {
    DataSet out;
    if (!dekl7.isEmpty()) {
        // The report reads its fields by upper-case names.
        Row row;
        for (auto it = dekl7.begin(); it != dekl7.end(); ++it)
            row.insert(it.key().toUpper(), it.value());
        // The _T texts are looked up in the upper-cased row, so each name from dekl7AmountColumns
        // is matched as it stands.
        for (const QString& name : dekl7AmountColumns())
            row.insert(name + QStringLiteral("_T"), groupedAmount(row.value(name)));
        out.rows.append(row);
    }
    registry.addRows(QStringLiteral("RvDtSDekl7"), out);
}

// The three row sources start empty so that a print before any load still finds them. The company
// source is a function that queries the database on each print.
void registerReportSources(DataRegistry& registry) {
    setEmpl2000Source(registry, {});
    setNra62007Source(registry, {});
    setDekl7Source(registry, {});
    registry.add(QStringLiteral("RvDtSFirmaDekl"), firmaDekl);
}

void setEmpl2000Source(DataRegistry& registry, const QList<Empl2000Row>& rows) {
    registry.addRows(kRecords, empl2000DataSet(rows));
}

} // namespace kolv::declarations
