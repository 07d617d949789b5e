#pragma once
// The print action of a window: build the document, show it in the preview, or say why not.
#include "export/report_run.h"

#include <functional>

namespace kolv {
class Messages;
}

namespace kolv::report {

// Builds PROJECT and hands the pages to SHOW (the preview); an empty source is told with
// kNoDataMessage, an error with its text. True when SHOW ran.
bool printThroughPreview(const QString& project, const QSqlDatabase& db, const PrintParams& params,
                         const std::function<void(const PageModel&)>& show, kolv::Messages* messages,
                         const DataRegistry& registry = DataRegistry::standard());

} // namespace kolv::report
