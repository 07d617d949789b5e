#pragma once
// The Bulgarian title of a database column, one table for the whole program: the grids show it
// as the column's heading and the spreadsheet export writes it in the first row.
#include <QString>

namespace kolv {

// The title of database column NAME (any case); an empty string when none is known.
QString columnTitle(const QString& name);

} // namespace kolv
