/*
 * Turns a project name into laid-out pages. buildReport loads the template and fetches its views'
 * rows through the registry. It checks with hasPrintableRows that something would print, and only
 * then lays the pages out with the print font's measure.
 */
#include "export/report_run.h"

#include "export/report_render.h"

namespace kolv::report {

bool hasPrintableRows(const ReportTemplate& t, const ReportData& data) {
    // Only the first body band with a view decides. With no such band, the first view's current
    // row decides, and a template without views always passes.
    for (const ReportBand& b : t.bands)
        if (b.kind == BandKind::Body && !b.view.isEmpty())
            return !data.value(b.view.toUpper()).rows.isEmpty();
    return t.views.isEmpty() || data.value(t.views.first().name.toUpper()).currentRow() != nullptr;
}

BuildResult buildReport(const QString& project, const QSqlDatabase& db, const PrintParams& params,
                        PageModel* out, QString* error, const DataRegistry& registry) {
    ReportTemplate t;
    ReportData data;
    if (!loadTemplate(project, &t, error) || !fetchReportData(t, registry, db, params, &data, error))
        return BuildResult::Error;
    if (!hasPrintableRows(t, data)) {
        if (error)
            *error = QString::fromUtf8(kNoDataMessage);
        return BuildResult::NoData;
    }
    LayoutOptions options;
    options.measure = fontMeasure();
    *out = layoutReport(t, data, options);
    return BuildResult::Ok;
}

} // namespace kolv::report
