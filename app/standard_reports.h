#pragma once
// The program's data connections for the report engine: every subsystem registers its own, and
// the program (the window program, the command line, the tests) builds the registry from all of
// them. A new subsystem adds its registration here.
#include "export/report_data.h"

namespace kolv::app {

// A registry with every subsystem's connections.
report::DataRegistry standardReportSources();

// Installs standardReportSources() as report::DataRegistry::standard(), which the print actions
// of the windows use.
void installReportSources();

} // namespace kolv::app
