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

const QString kRecords = QStringLiteral("RvDtSEMPL2000");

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

DataSet empl2000DataSet(const QList<Empl2000Row>& rows) {
    DataSet out;
    const QList<Empl2000Column>& cols = empl2000Columns();
    out.rows.reserve(rows.size());
    for (const Empl2000Row& r : rows) {
        Row row;
        for (int k = 0; k < cols.size() && k < r.size(); ++k)
            row.insert(cols.at(k).name, r.at(k));
        row.insert(QStringLiteral("SREDA"), int(rows.size()));
        out.rows.append(row);
    }
    return out;
}

void registerReportSources(DataRegistry& registry) {
    setEmpl2000Source(registry, {});
    registry.add(QStringLiteral("RvDtSFirmaDekl"), firmaDekl);
}

void setEmpl2000Source(DataRegistry& registry, const QList<Empl2000Row>& rows) {
    registry.addRows(kRecords, empl2000DataSet(rows));
}

} // namespace kolv::declarations
