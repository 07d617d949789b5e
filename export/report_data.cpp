/*
 * Keeps data sources by connection name and fetches the rows of a template's views through them.
 * fetchReportData asks the registry once per view, in the template's order, and files each result
 * under the upper-cased view name. It stops at the first failing source. One registry per process,
 * empty until setStandard replaces it, is the one standard() returns.
 */
#include "export/report_data.h"

#include "export/report_template.h"

#include <QAbstractItemModel>

namespace kolv::report {

void DataRegistry::add(const QString& connection, DataSourceFn fn) {
    // The name is recorded before insert replaces the source, once per extra add, so a third add
    // of one name lists it twice.
    if (sources_.contains(connection))
        twice_.append(connection);
    sources_.insert(connection, std::move(fn));
}

// A window's rows replace the registered source of the same name on purpose.
void DataRegistry::addRows(const QString& connection, DataSet rows) {
    // The source ignores the database and the parameters and hands back the same rows on every
    // fetch.
    sources_.insert(connection, [rows = std::move(rows)](const QSqlDatabase&, const PrintParams&,
                                                         DataSet* out, QString*) {
        *out = rows;
        return true;
    });
}

bool DataRegistry::contains(const QString& connection) const {
    return sources_.contains(connection);
}

bool DataRegistry::fetch(const QString& connection, const QSqlDatabase& db, const PrintParams& params,
                         DataSet* out, QString* error) const {
    const auto it = sources_.constFind(connection);
    if (it == sources_.constEnd()) {
        if (error)
            *error = QStringLiteral("Неизвестна връзка с данни ") + connection;
        return false;
    }
    *out = {};
    return (*it)(db, params, out, error);
}

namespace {
DataRegistry& installed() {
    static DataRegistry registry;
    return registry;
}
} // namespace

const DataRegistry& DataRegistry::standard() {
    return installed();
}

void DataRegistry::setStandard(DataRegistry registry) {
    installed() = std::move(registry);
}

bool fetchReportData(const ReportTemplate& t, const DataRegistry& registry, const QSqlDatabase& db,
                     const PrintParams& params, ReportData* out, QString* error) {
    out->clear();
    for (const ReportView& v : t.views) {
        DataSet set;
        if (!registry.fetch(v.connection, db, params, &set, error))
            return false;
        // Two views whose names differ only in case share one entry, and the later one wins.
        out->insert(v.name.toUpper(), std::move(set));
    }
    return true;
}

DataSet dataSetFromModel(const QAbstractItemModel& model, int currentRow) {
    DataSet set;
    QStringList names;
    for (int c = 0; c < model.columnCount(); ++c)
        names << model.headerData(c, Qt::Horizontal).toString().toUpper();
    for (int r = 0; r < model.rowCount(); ++r) {
        Row row;
        for (int c = 0; c < names.size(); ++c)
            row.insert(names.at(c), model.data(model.index(r, c)));
        set.rows.append(std::move(row));
    }
    set.current = currentRow;
    return set;
}

} // namespace kolv::report
