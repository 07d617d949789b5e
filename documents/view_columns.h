#pragma once
// The columns the payroll view window shows, with their Bulgarian titles: the person and the
// amounts, days and hours of the payroll or of the advances. Codes, keys and the declaration's
// data stay out of the grid.
#include "documents/view_table.h"

#include <QString>
#include <QStringList>

namespace kolv::documents {

// The Bulgarian title of a view column (any case); empty for a column the grid never shows.
QString viewColumnTitle(const QString& column);

// The grid's columns of a loaded view, in the view's order: the person's columns, and an amount,
// day or hour column only when its total over the whole view is above 0.
QStringList viewGridColumns(const ViewTable& t, const ViewTotals& totals);

} // namespace kolv::documents
