/*
 * Runs buildReport() into a local PageModel and branches on its result. Pages go to the caller's
 * show callback. An empty source or an error sends the builder's text to messages as information
 * or as an error, and false is returned.
 */
#include "ui/print_action.h"

#include "core/messages.h"

namespace kolv::report {

bool printThroughPreview(const QString& project, const QSqlDatabase& db, const PrintParams& params,
                         const std::function<void(const PageModel&)>& show, kolv::Messages* messages,
                         const DataRegistry& registry) {
    PageModel pages;
    QString err;
    switch (buildReport(project, db, params, &pages, &err, registry)) {
    case BuildResult::Ok:
        show(pages);
        return true;
    case BuildResult::NoData:
        messages->inform(err);
        break;
    case BuildResult::Error:
        messages->error(err);
        break;
    }
    return false;
}

} // namespace kolv::report
