#pragma once
// kolvetra-cli print TEMPLATE [--firm N] [--month GGGGMM] [--person SHIFYR] --pdf FILE
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QCoreApplication;

namespace kolv::cli {

// Prints the document of the template project TEMPLATE to a PDF file. OPENDB opens the database
// after the arguments were checked. On success writes {"pages": N, "pdf": FILE} to stdout and
// returns 0; 1 on an error (message on stderr, e.g. " Липсват данни за извеждане ?!" when the
// document has no rows), 2 on wrong usage.
int runPrintCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

// The application object of the CLI: printing lays text out with fonts and needs the GUI
// application (on the offscreen platform unless QT_QPA_PLATFORM says otherwise); every other
// command runs on the core application.
std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv);

} // namespace kolv::cli
