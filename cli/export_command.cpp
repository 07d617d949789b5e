/*
 * Runs a listing command with a spreadsheet table to fill instead of printing, then writes that
 * table as an .xlsx workbook and prints the absolute file path and the row count as JSON. The
 * export's own options come first; the next word picks an entry in a fixed table. Each entry pairs
 * the command word with the sheet name, the message for an empty list and a runner. Runners either
 * forward to another command's entry point with the table pointer, or are local handlers that
 * check their options, open the database and load the sheet. Wrong usage exits with 2, other
 * failures with 1.
 */
#include "cli/export_command.h"

#include "cli/bank_command.h"
#include "cli/documents_command.h"
#include "cli/list_command.h"
#include "cli/options.h"
#include "cli/piecework_command.h"
#include "cli/popo_command.h"
#include "core/dates.h"
#include "export/xlsx_workbook.h"
#include "personnel/persons_export.h"
#include "worktime/form76_export.h"
#include "worktime/sick_base_export.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

const char* const kExportUsage = R"(  export --xlsx FILE [--open] COMMAND [its options]
                               the rows of a list written as an .xlsx workbook with the
                               window's columns and titles: view payroll|advance, recap
                               accruals|contributions, bank-list, popo list (their options as
                               above), persons-firm --firm N (the company's persons,
                               VIEWPERS_FIRMA), or sick-base --person SHIFYR [--month GGGGMM]
                               (the person's sick-pay base months, BOLN_BAZA: those of the
                               base of a sick leave of that month, or all), or f76-dept
                               --firm N --month GGGGMM --ceh C [--zveno Z] (Form 76 of a
                               department, FORMA76_CEH_ZV, all its units or one), list NAME ...
                               (a reference list of the personnel, as above) or piecework
                               earnings (its options as above: the earnings view's list);
                               --open opens the file with the desktop's program; an empty
                               list writes nothing (exit code 1)
)";

namespace {

// Printed on stderr after the reason of every usage error raised by this file's own handlers.
const char* const kUsage =
    "Usage: kolvetra-cli [--db DATABASE] export --xlsx FILE [--open] COMMAND [its options]\n"
    "  COMMAND: view payroll|advance, recap accruals|contributions, bank-list,\n"
    "           popo list, persons-firm --firm N, sick-base --person SHIFYR [--month GGGGMM],\n"
    "           f76-dept --firm N --month GGGGMM --ceh C [--zveno Z], list NAME ...,\n"
    "           piecework earnings --firm N --from GGGGMM --to GGGGMM [--ceh-from A --ceh-to B]\n";

// An empty reason prints only the usage text. The returned 2 is the wrong-usage exit code that
// runExportCommand passes on unchanged.
int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kUsage;
    return 2;
}

// Exit code 1 marks a failure after the options were accepted, such as a loading or writing error.
int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

using DbOpener = std::function<std::optional<QSqlDatabase>()>;

// The options are checked before openDb is called, so wrong usage never opens the database. A
// failed opener returns 1 with no message of its own here.
int personsFirm(const QStringList& args, const DbOpener& openDb, kolv::xlsx::Table* sheet) {
    const CommandArgs a = parseCommandArgs(args, {{QStringLiteral("firm")}, Repeat::Refused, Words::Extra});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    int firm = 0;
    QString why;
    // If --firm is absent, number() is never called and why stays empty, so the generic message is
    // shown; otherwise number()'s own reason is used.
    if (!a.has(QStringLiteral("firm")) || !a.number(QStringLiteral("firm"), &firm, &why))
        return usage(why.isEmpty() ? QStringLiteral("Липсва --firm N") : why);
    const auto db = openDb();
    if (!db)
        return 1;
    QString error;
    if (!kolv::personnel::loadPersonsFirmSheet(*db, firm, sheet, &error))
        return fail(error);
    return 0;
}

int sickBase(const QStringList& args, const DbOpener& openDb, kolv::xlsx::Table* sheet) {
    const CommandArgs a = parseCommandArgs(
        args, {{QStringLiteral("person"), QStringLiteral("month")}, Repeat::Refused, Words::Extra});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    int shifyr = 0;
    QString why;
    if (!a.has(QStringLiteral("person")) || !a.number(QStringLiteral("person"), &shifyr, &why))
        return usage(why.isEmpty() ? QStringLiteral("Липсва --person SHIFYR") : why);
    // With no --month the window stays empty, which per the help text asks for all of the person's
    // base months.
    std::optional<kolv::worktime::BaseWindow> window;
    if (a.has(QStringLiteral("month"))) {
        // An empty result means the text is not a GGGGMM month, and that is reported as wrong
        // usage.
        window = kolv::worktime::baseWindowFor(a.value(QStringLiteral("month")));
        if (!window)
            return usage(QStringLiteral("--month трябва да е ГГГГММ"));
    }
    const auto db = openDb();
    if (!db)
        return 1;
    QString error;
    if (!kolv::worktime::loadSickBaseSheet(*db, shifyr, window, sheet, &error))
        return fail(error);
    return 0;
}

int f76Dept(const QStringList& args, const DbOpener& openDb, kolv::xlsx::Table* sheet) {
    const CommandArgs a = parseCommandArgs(args, {{QStringLiteral("firm"), QStringLiteral("month"),
                                                   QStringLiteral("ceh"), QStringLiteral("zveno")},
                                                  Repeat::Refused,
                                                  Words::Extra});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    int firm = 0, ceh = 0, zveno = 0;
    QString why;
    if (!a.has(QStringLiteral("firm")) || !a.has(QStringLiteral("month")) || !a.has(QStringLiteral("ceh")))
        return usage(QStringLiteral("Липсва --firm N, --month ГГГГММ или --ceh C"));
    if (!a.number(QStringLiteral("firm"), &firm, &why) || !a.number(QStringLiteral("ceh"), &ceh, &why) ||
        !a.number(QStringLiteral("zveno"), &zveno, &why))
        return usage(why);
    const QString month = a.value(QStringLiteral("month"));
    if (!kolv::isValidMonthKey(month))
        return usage(QStringLiteral("--month трябва да е ГГГГММ"));
    const auto db = openDb();
    if (!db)
        return 1;
    QString error;
    // With --zveno the unit range is that one unit, e.g. --zveno 3 gives 3..3; without it the
    // range is 1..10000, the department's units as a whole.
    const bool one = a.has(QStringLiteral("zveno"));
    if (!kolv::worktime::loadDepartmentSheetTable(*db, firm, month, ceh, one ? zveno : 1, one ? zveno : 10000,
                                                  sheet, &error))
        return fail(error);
    return 0;
}

// A command that gives a list: the list's name (the sheet's name in the workbook) and what an
// empty list says.
struct Source {
    // Compared with the first word after the export's options; the first entry whose word matches
    // is used.
    const char* command;
    const char* listName;
    // Printed on stderr with exit code 1 when the runner succeeds but fills no rows; no file is
    // written then.
    const char* empty;
    // Gets the words after the command, the opener and the table to fill. A nonzero result is
    // passed on as the export's exit code.
    std::function<int(const QStringList&, const DbOpener&, kolv::xlsx::Table*)> run;
};

const char* const kNoData = " Липсват данни за извеждане ?!";

// The table is a function-local static, built on the first call and shared by every later one.
const QList<Source>& sources() {
    static const QList<Source> s = {
        {"view", "Ведомост", kNoData,
         [](const QStringList& a, const DbOpener& o, kolv::xlsx::Table* t) {
             return runViewCommand(a, o, t);
         }},
        {"recap", "Рекапитулация", kNoData,
         [](const QStringList& a, const DbOpener& o, kolv::xlsx::Table* t) {
             return runRecapCommand(a, o, t);
         }},
        {"bank-list", "Банка", "Няма данни за екпорт в Excel !",
         [](const QStringList& a, const DbOpener& o, kolv::xlsx::Table* t) {
             return runBankCommand(false, a, o, t);
         }},
        {"popo", "Болнични листове", kNoData,
         [](const QStringList& a, const DbOpener& o, kolv::xlsx::Table* t) {
             return runPopoCommand(a, o, t);
         }},
        {"persons-firm", "Персонал", kNoData, personsFirm},
        {"sick-base", "База болничен", kNoData, sickBase},
        {"f76-dept", "Форма 76", kNoData, f76Dept},
        {"piecework", "Заработки", kNoData,
         [](const QStringList& a, const DbOpener& o, kolv::xlsx::Table* t) {
             return runPieceworkCommand(a, o, t);
         }},
        {"list", "Справка", kNoData,
         [](const QStringList& a, const DbOpener& o, kolv::xlsx::Table* t) {
             return runListCommand(a, o, t);
         }},
    };
    return s;
}

} // namespace

// Example: "--xlsx out.xlsx --open view payroll --firm 1 --month 202403" gives file out.xlsx, open
// set, command "view", and the remaining words go to runViewCommand.
int runExportCommand(const QStringList& args, const DbOpener& openDb) {
    // The export's own options come before the command; everything after it is the command's.
    QString file;
    bool open = false;
    int i = 0;
    // The loop stops at the first word not starting with "--", which is taken as the command. A
    // second --xlsx, an --xlsx with no word after it, or any other option falls through to the
    // bad-option usage error.
    for (; i < args.size() && args.at(i).startsWith(QStringLiteral("--")); ++i) {
        if (args.at(i) == u"--open") {
            open = true;
        } else if (args.at(i) == u"--xlsx" && i + 1 < args.size() && file.isEmpty()) {
            file = args.at(++i);
        } else {
            return usage(badOptionMessage(args.at(i)));
        }
    }
    if (file.isEmpty())
        return usage(QStringLiteral("Липсва --xlsx FILE"));
    // value() gives an empty string when no word is left, which ends in the missing-command usage
    // error.
    const QString command = args.value(i);
    const QStringList rest = args.mid(i + 1);
    for (const Source& s : sources()) {
        if (command != QLatin1String(s.command))
            continue;
        // A fresh table for each run; the runner puts its rows here instead of printing them.
        kolv::xlsx::Table sheet;
        const int rc = s.run(rest, openDb, &sheet);
        // The runner's own code (1 for a database error, 2 for wrong usage) is returned before any
        // file is touched.
        if (rc != 0)
            return rc;
        if (sheet.isEmpty())
            return fail(QString::fromUtf8(s.empty));
        QString error;
        if (!kolv::xlsx::writeWorkbook(file, sheet, &error, QString::fromUtf8(s.listName)))
            return fail(error);
        // The absolute path is used both for the opener and in the printed JSON.
        const QString path = QFileInfo(file).absoluteFilePath();
        // A failure to start the opener only warns on stderr; the workbook is already written, so
        // the JSON is still printed and the exit code stays 0.
        if (open && !QProcess::startDetached(QStringLiteral("xdg-open"), {path}))
            QTextStream(stderr) << QStringLiteral("Не е намерен инсталиран офис пакет!") << Qt::endl;
        const QByteArray out = QJsonDocument(QJsonObject{{QStringLiteral("FILE"), path},
                                                         {QStringLiteral("ROWS"), int(sheet.rows.size())}})
                                   .toJson(QJsonDocument::Indented);
        fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 0;
    }
    // Reached when no table entry matches, including when no command word was given.
    return usage(command.isEmpty() ? QStringLiteral("Липсва команда")
                                   : QStringLiteral("Командата не дава списък за експорт: ") + command);
}

} // namespace kolv::cli
