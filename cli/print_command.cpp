/*
 * Parses the print command's words into a template name, an output path and report parameters, and
 * answers the first bad word with the usage text and exit code 2. Only after the arguments pass
 * does it open the database, build the page model from the template and the standard report
 * sources, and render that model to PDF. Build and render errors go to stderr with code 1. On
 * success a small JSON object with the page count and the absolute PDF path goes to stdout. Before
 * Qt sees the command line, the raw arguments also decide whether a GUI or a core application
 * object is created.
 */
#include "cli/print_command.h"

#include "app/standard_reports.h"
#include "cli/options.h"
#include "core/dates.h"
#include "export/report_render.h"
#include "export/report_run.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace kolv::cli {

namespace {

const char* kPrintUsage = "Usage: kolvetra-cli [--db DATABASE] print TEMPLATE [--firm N] [--month GGGGMM] "
                          "[--person SHIFYR] [--year YYYY] [--quarter Q] --pdf FILE\n";

// Besides the reason and the synopsis, this lists every known template name, so a mistyped
// TEMPLATE can be corrected from the message alone. It returns 2, the wrong-usage exit code.
int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kPrintUsage;
    const QStringList names = report::templateNames();
    err << "Templates: " << names.join(QStringLiteral(", ")) << Qt::endl;
    return 2;
}

int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

// Accepts only text that parses fully as a non-negative integer: "12" gives 12 and true, while
// "-1" and "1a" give false. *out is written even when false is returned.
bool readInt(const QString& text, int* out) {
    bool ok = false;
    *out = text.toInt(&ok);
    return ok && *out >= 0;
}

} // namespace

int runPrintCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    QString project, pdf;
    report::PrintParams params;
    // Each option is checked where it stands: the first wrong word is the one reported.
    for (const CommandWord& w : splitCommandWords(args)) {
        const QString& a = w.text;
        // A plain word is the template name. A second plain word is rejected instead of replacing
        // the first.
        if (!w.option) {
            if (!project.isEmpty())
                return usage(QStringLiteral("Излишен аргумент: ") + a);
            project = a;
            continue;
        }
        // An option word that arrived without its value is reported as a bad option before its
        // name is even looked at.
        if (w.incomplete)
            return usage(badOptionMessage(a));
        const QString& value = w.value;
        if (a == u"--pdf") {
            pdf = value;
        } else if (a == u"--firm") {
            if (!readInt(value, &params.firm))
                return usage(QStringLiteral("--firm трябва да е число"));
        } else if (a == u"--person") {
            if (!readInt(value, &params.person))
                return usage(QStringLiteral("--person трябва да е число"));
        } else if (a == u"--year") {
            // Static, so the pattern is built once per process. The anchors demand exactly four
            // digits, so "24" and "20245" fail before toInt is reached.
            static const QRegularExpression four(QStringLiteral("^[0-9]{4}$"));
            if (!four.match(value).hasMatch())
                return usage(QStringLiteral("--year трябва да е година от четири цифри"));
            params.year = value.toInt();
        } else if (a == u"--month") {
            if (!isValidMonthKey(value))
                return usage(QStringLiteral("--month трябва да е ГГГГММ"));
            params.month = value;
        } else if (a == u"--quarter") {
            // readInt already refuses negatives. The extra bounds narrow the accepted values to
            // 1..4, so "0" and "5" are usage errors.
            if (!readInt(value, &params.quarter) || params.quarter < 1 || params.quarter > 4)
                return usage(QStringLiteral("--quarter трябва да е от 1 до 4"));
        } else {
            return usage(badOptionMessage(a));
        }
    }
    // These checks come after the loop because options and the template name may appear in any
    // order.
    if (project.isEmpty() || pdf.isEmpty())
        return usage(QStringLiteral("Липсва шаблон или --pdf FILE"));
    // The name is checked against the known templates before openDb, so a typo never opens the
    // database.
    if (!report::templateNames().contains(project))
        return usage(QStringLiteral("Няма шаблон ") + project);

    const std::optional<QSqlDatabase> db = openDb();
    // An empty optional means the database could not be opened. Nothing more is printed here; the
    // command just exits with 1.
    if (!db)
        return 1;
    report::PageModel model;
    QString error;
    if (report::buildReport(project, *db, params, &model, &error, app::standardReportSources()) !=
        report::BuildResult::Ok)
        return fail(error);
    if (!model.missingFields.isEmpty()) // a template fault: say so, print the rest
        QTextStream(stderr) << project << ": липсващи полета "
                            << model.missingFields.join(QStringLiteral(", ")) << Qt::endl;
    if (!report::renderToPdf(model, pdf, &error))
        return fail(error);
    // The absolute path tells the caller where the file landed whatever the working directory was.
    const QJsonObject out{{QStringLiteral("pages"), int(model.pages.size())},
                          {QStringLiteral("pdf"), QFileInfo(pdf).absoluteFilePath()}};
    const QByteArray bytes = QJsonDocument(out).toJson(QJsonDocument::Indented);
    // toJson already yields UTF-8 bytes, and fwrite sends them to stdout unchanged.
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}

std::unique_ptr<QCoreApplication> createApplication(int& argc, char** argv) {
    // argv[0] is the program, so the command word is normally argv[1]. A leading "--db DATABASE"
    // shifts it to argv[3]; for example, "kolvetra-cli --db x print T" gives cmd 3. The argc > 2
    // test makes argv[2] exist before it is skipped.
    int cmd = 1;
    if (argc > 2 && std::strcmp(argv[1], "--db") == 0)
        cmd = 3;
    // The commands that may print to PDF need the fonts of a GUI application.
    if (cmd < argc &&
        (std::strcmp(argv[cmd], "print") == 0 || std::strcmp(argv[cmd], "bank-list") == 0 ||
         std::strcmp(argv[cmd], "bank-file") == 0 || std::strcmp(argv[cmd], "payment-order") == 0 ||
         (std::strcmp(argv[cmd], "decl1") == 0 && cmd + 1 < argc &&
          std::strcmp(argv[cmd + 1], "protocol") == 0) ||
         ((std::strcmp(argv[cmd], "decl6") == 0 || std::strcmp(argv[cmd], "decl7") == 0) && cmd + 1 < argc &&
          (std::strcmp(argv[cmd + 1], "print") == 0 || std::strcmp(argv[cmd + 1], "protocol") == 0)))) {
        // Offscreen is set only when the variable is unset or empty, so a platform chosen by the
        // user wins. It must be set before QGuiApplication is constructed, because the platform
        // plugin is loaded in that constructor.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return std::make_unique<QGuiApplication>(argc, argv);
    }
    return std::make_unique<QCoreApplication>(argc, argv);
}

} // namespace kolv::cli
