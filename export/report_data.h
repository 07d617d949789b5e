#pragma once
// The rows a template prints: each view of a template reads one data connection by name
// ("RvDtSPersFirma"). A connection yields the rows of its dataset in the dataset's order and
// the dataset's current row, which single-row items print.
#include "export/report_expr.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemModel;
class QSqlDatabase;

namespace kolv::report {

struct ReportTemplate;

struct DataSet {
    QList<Row> rows; // keys: column names in upper case
    int current = 0; // the dataset's current row
    const Row* currentRow() const {
        return current >= 0 && current < rows.size() ? &rows.at(current) : nullptr;
    }
};

// The data of one run: view name (upper case) -> rows.
using ReportData = QHash<QString, DataSet>;

// What the print is about: the working context of the program.
struct PrintParams {
    int firm = 0;    // NUMFIRMA
    QString month;   // GGGGMM
    int person = 0;  // SHIFYR
    int year = 0;    // a year's documents: the labour statistics, a certificate (0: the month's year)
    int quarter = 0; // 1..4: a quarter's documents
};

using DataSourceFn =
    std::function<bool(const QSqlDatabase& db, const PrintParams& params, DataSet* out, QString* error)>;

// Data connections by name. The engine knows none of them: each subsystem registers its own
// (kolv::personnel::registerReportSources ...), and the program installs the registry it built
// from all of them as the standard one before it prints.
class DataRegistry {
public:
    void add(const QString& connection, DataSourceFn fn);
    // A connection that hands over ROWS already fetched (the rows a window shows, as corrected).
    void addRows(const QString& connection, DataSet rows);
    bool contains(const QString& connection) const;
    // Connections add() was given twice: the second silently replaced the first, so a document
    // of the first would print another's rows. The program's registry must have none.
    const QStringList& registeredTwice() const { return twice_; }
    bool fetch(const QString& connection, const QSqlDatabase& db, const PrintParams& params, DataSet* out,
               QString* error) const;

    // The program's connections: the registry installed by setStandard, empty before.
    static const DataRegistry& standard();
    static void setStandard(DataRegistry registry);

private:
    QHash<QString, DataSourceFn> sources_;
    QStringList twice_;
};

// Fetches the rows of every view of T from REGISTRY.
bool fetchReportData(const ReportTemplate& t, const DataRegistry& registry, const QSqlDatabase& db,
                     const PrintParams& params, ReportData* out, QString* error);

// The rows of a model as it stands (the window's dataset in its current order), with CURRENTROW
// as the current row; column names come from the horizontal header.
DataSet dataSetFromModel(const QAbstractItemModel& model, int currentRow);

} // namespace kolv::report
