#pragma once
// The rows of a payroll or advance view as the server returns them, and their column totals:
// money and days summed in whole stotinki, a column with no value at all has no total.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace kolv::documents {

// Which stored rows a view reads: persons, months, departments, categories, birth group and
// company or owner.
struct ViewSelection {
    int numFirma = 0;
    int shifyrFrom = 1, shifyrTo = 32000;
    QString monthFrom, monthTo; // GGGGMM, inclusive
    int cehFrom = 0, cehTo = 10000;
    int katFrom = 0, katTo = 1000;
    int bornFrom = 0, bornTo = 1; // PR60_SL59: 0 born before 1960, 1 after 1959
    bool owner = false;           // insurance kind 12 only; otherwise 1-11 and 13-99
};

struct ViewTable {
    QStringList columns; // the server's names, upper case
    QList<bool> numeric; // per column, from the result's field types; empty: judged by the values
    QList<QVariantList> rows;

    int column(const QString& name) const { return columns.indexOf(name); }
    QVariant value(int row, const QString& name) const;
    bool isEmpty() const { return rows.isEmpty(); }
};

// Whether a field type (QMetaType id) is a number.
bool isNumericType(int typeId);

// Whether a column is summed: numbers that are amounts, days or hours, not codes or keys.
bool isSummedColumn(const ViewTable& t, int column);

// Column totals of the rows a filter keeps (all rows without one), in whole stotinki.
class ViewTotals {
public:
    ViewTotals() = default;
    // ONLY: sum just these columns (all summed columns when empty).
    ViewTotals(const ViewTable& t,
               const std::function<bool(const QVariantList&, const ViewTable&)>& keep = {},
               const QStringList& only = {});

    // The total of a column; none when the column is missing or has no value in any kept row.
    std::optional<qint64> stotinki(const QString& column) const;
    // The total in leva (0 when it has none).
    double value(const QString& column) const;
    bool above0(const QString& column) const { return stotinki(column).value_or(0) > 0; }
    bool nonZero(const QString& column) const { return stotinki(column).value_or(0) != 0; }
    int rowCount() const { return m_rows; }
    // The summed columns in the table's order.
    const QStringList& columns() const { return m_order; }

private:
    QHash<QString, std::optional<qint64>> m_sums;
    QStringList m_order;
    int m_rows = 0;
};

// The columns of the grid: every column that is not summed, and a summed column only when its
// total over the whole view is above 0.
QStringList visibleColumns(const ViewTable& t, const ViewTotals& totals);

// The latest GGGGMM of a person among the rows (empty when the person has none).
QString lastMonthOf(const ViewTable& t, int shifyr);

// Filters used by the recaps, by the row's insurance kind, pension category and birth group.
using RowFilter = std::function<bool(const QVariantList&, const ViewTable&)>;
RowFilter whereInt(const QString& column, std::function<bool(int)> test);

} // namespace kolv::documents
