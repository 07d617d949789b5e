#pragma once
// One call from a print action to the page model: load the template held in the program, read
// the rows of its data connections, lay the pages out.
#include "export/report_layout.h"

namespace kolv::report {

inline constexpr const char* kNoDataMessage = " Липсват данни за извеждане ?!";

enum class BuildResult { Ok, NoData, Error };

// Builds the pages of PROJECT. NoData (message kNoDataMessage) when the rows the document
// lists are empty: the view of its first data band, or its first view's current row.
BuildResult buildReport(const QString& project, const QSqlDatabase& db, const PrintParams& params,
                        PageModel* out, QString* error,
                        const DataRegistry& registry = DataRegistry::standard());

// The same check on data already fetched.
bool hasPrintableRows(const ReportTemplate& t, const ReportData& data);

} // namespace kolv::report
