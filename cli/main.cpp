// kolvetra-cli: the program's work without windows. JSON on stdout; exit code 0 on success,
// 1 on an error (message on stderr), 2 on wrong usage.
#include "app/connection.h"
#include "cli/advance_command.h"
#include "cli/agreement_command.h"
#include "cli/bank_command.h"
#include "cli/calendar_command.h"
#include "cli/certificate_command.h"
#include "cli/code_table_command.h"
#include "cli/db_admin_command.h"
#include "cli/decl1_command.h"
#include "cli/decl6_command.h"
#include "cli/documents_command.h"
#include "cli/export_command.h"
#include "cli/f76_command.h"
#include "cli/json_rows.h"
#include "cli/labour_stats_command.h"
#include "cli/leave_command.h"
#include "cli/list_command.h"
#include "cli/options.h"
#include "cli/payroll_command.h"
#include "cli/payroll_store_command.h"
#include "cli/person_command.h"
#include "cli/piecework_command.h"
#include "cli/popo_command.h"
#include "cli/print_command.h"
#include "cli/rates_command.h"
#include "cli/schedule_command.h"
#include "cli/sick_command.h"
#include "core/dates.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "personnel/person_lists.h"
#include "personnel/person_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// The general help. main prints it on stdout for --help, followed by each command file's own usage
// block; usage() prints it on stderr after an error.
const char* kUsage = R"(Usage: kolvetra-cli [--db DATABASE] COMMAND [options]

The database is the one dbparams.ini of the current folder names (as the window program opens
it), or DATABASE given with --db: a file path, or host:path for a database on a server.

Commands:
  init-db PATH                 create an empty database (schema and reference rows); never
                               overwrites an existing file
  demo-db PATH [--persons N]   create the demo database (N persons in company 1, default 40)
  companies                    the companies: NUMFIRMA, IMEFIRMA, BULSTAT
  persons --firm N --list working|new|released|leaving --by name|place [--date dd.MM.yyyy]
                               the persons of a list, in the list's order (date: today)
  print TEMPLATE [--firm N] [--month GGGGMM] [--person SHIFYR] [--year YYYY] [--quarter Q] --pdf FILE
                               print a document (template project name, e.g. RvPrPersFirma,
                               RvPrFirmi) to a PDF file; --year YYYY [--quarter Q] for the
                               labour statistics RvPrStatistikaGod and RvPrStatistika
  person show --person SHIFYR [--month GGGGMM] [--today dd.MM.yyyy]
                               the person's contract row with its lookup texts and computed
                               fields (service, bonus, norm hours ...); --month: reporting-month
                               mode with that month; --today fixes today's date
  person hire --firm N --ime .. --prez .. --fam .. --date dd.MM.yyyy [--today dd.MM.yyyy]
                               a new contract with the proposed person code and contract number
  person set --person SHIFYR COLUMN=VALUE ...
                               the contract save of the changed columns (empty VALUE: null;
                               SNIMKA=@FILE loads a picture)
  person delete --person SHIFYR
                               delete a person nothing else refers to
  calendar --year YYYY         the months of the year with their norms, lock, quarter and
                               marked days (NAC_PRAZNIK with TEXTFULL_F76)
  schedule generate --from GGGGMM --to GGGGMM [--regime N [--shift N] [--position P]]
                               generate the shift schedules of the months (every regime and
                               shift, or the one given) into GRAFIKSMENI
  schedule show --from GGGGMM --to GGGGMM [--regime N] [--shift N]
                               the stored schedules (VIEWGRAFIK)
  f76 create --firm N --month GGGGMM [--person SHIFYR]
                               create the month's Form 76 sheets from the schedules for the
                               persons employed in the month
  f76 show --firm N --month GGGGMM [--person SHIFYR]
                               the month's Form 76 summary (FORMA76REKAPIT, every column)
  leave add|book|list|delete ...
                               the leave archive (OTP_G) with its Form 76 marks, booking days
                               against the entitlement; "leave" alone lists the options
  sick add|list|delete --register doc|old|base ...
                               the institute's documents (BOLN2007), older certificates (BOLN_G)
                               and sick-pay base months (BOLN_BAZA); "sick" alone lists the options
  popo list|write --firm N (--month GGGGMM | --from D --to D) [--out DIR]
                               the institute's sick-leave documents of the period (VIEWBOLN_POPO2007
                               with the totals), or the file POPO2007.txt written into DIR
  popp write --firm N (--month GGGGMM | --from D --to D) [--paid-on D] [--submitted-on D]
             [--unpaid] [--ved-month MM] [--ved-year YYYY] --out DIR
                               the accompanying letter POPP2007.txt (dates default to today, the
                               payroll month and year to the period's first date)
  agreement prepare|set|record|restore|archive --person SHIFYR ...
                               an additional agreement: the scratch row DOPSP_TEMP proposed from
                               the contract and edited (COLUMN=VALUE), recorded (archive row and
                               contract update; --notify adds the notification), the last one
                               undone, the archive PERS_ARHIV; "agreement" alone lists the options
  utd add|list|set|delete|write ...
                               notifications of contracts (UVEDOMLENIE_NOI, types 1-3) with their
                               counts, corrected or deleted, and the file UTD2003.txt written into
                               DIR; "utd" alone lists the options
  rates [--date dd.MM.yyyy]    the contribution rates valid on the date (today): VIEWOSIG_PROC
                               (one row per fund) and VIEWOSIG_PROC_SMP (the one row)
  rates set --fund N --from dd.MM.yyyy --to dd.MM.yyyy [--autonum A] R_III60=V ...
                               add a period of a fund's rates (change period A); the eight
                               rates R_III60 R_II60 L_III60 L_II60 R_III59 R_II59 L_III59 L_II59
  payroll calc --firm N --month GGGGMM --person SHIFYR [--salary S]
                               the person's payroll of the month as computed on screen:
                               VEDN_TEMP, VEDU_TEMP, VEDN_SUMTEMP and the messages; --salary:
                               that month salary instead of the contract's
  payroll write --firm N --month GGGGMM [--person SHIFYR] [--group N]
                               compute and store the month's payroll of the person or of
                               every person of the company's payroll list (N persons per
                               commit, 500); the persons stored and skipped and the totals
  payroll delete --firm N --month GGGGMM [--person SHIFYR]
                               delete the person's or the company's payroll of the month
                               (VEDOMOST, its detail rows and the month's BOLN_BAZA rows)
  payroll delete-advance --firm N --month GGGGMM
                               the same as advance delete
  payroll show --firm N --month GGGGMM [--person SHIFYR]
                               the stored VEDOMOST rows with their detail rows and BOLN_BAZA
  input add TABLE --person SHIFYR --month GGGGMM COLUMN=VALUE ...
                               a row of a monthly input (IZV_TRUD, NOSTTRUD_CHASA,
                               OFICPRAZNIK_CHASA, GRAJD_DOG_SUMA, FONDSOCRAZH, DOP_VYZN,
                               KOREKCII, DOP_UDR); empty VALUE: null, dates dd.MM.yyyy
  advance write|show --firm N --month GGGGMM [--person SHIFYR]
                               store (write) or list (show) the month's advance payroll of
                               the persons working on the month's last day (or the one given)
  advance delete --firm N --month GGGGMM
                               delete the company's advance payroll of the month
  annual-tax calc --firm N --month GGGGMM [--person SHIFYR] [--write-payroll]
                               reconcile the year's income tax into the month's results
                               (VEDOMOST_GOD_DANYK, with the working rows); --write-payroll
                               then stores the month's payroll with the corrections
  annual-tax show --firm N --month GGGGMM [--person SHIFYR]
                               the month's results and the working rows as they stand
  annual-tax set --person SHIFYR --month GGGGMM COLUMN=VALUE ...
                               change the person's result (GOD_DANYK, GOD_DANYK_KOREKCIA,
                               OBLEK_INVALID, OBLEK_DECA)
  annual-tax reset --firm N --month GGGGMM [--delete-payroll]
                               delete the month's results (and the month's payroll)
  other-income add|list|delete --person SHIFYR --year YYYY [COLUMN=VALUE ...]
                               the person's income from other employers in the year
                               (VEDOMOST_DRUG_RABOTOD); delete: the rows matching every
                               COLUMN=VALUE given (all of the year without any)
  certificate up2 --person SHIFYR
                               the insured periods of a leaver, stored in UP2_STAG_TEMP
  certificate tax|leaver --person SHIFYR --year YYYY [--firm N]
                               the data of the annual or the leaver's income certificate: the
                               working row and the months of the year's marked months
                               (print RvPrSlBelGodDan|RvPrSlBelGodDanNap --person S --year Y,
                               RvPrUdostBoln --person S --month GGGGMM)
  bank-list --firm N --month GGGGMM [--advance] [--bank NUMBANKA] [--amount SHIFYR=AMOUNT]...
            [--drop SHIFYR]... [--reason TEXT] [--pdf FILE] [--order-pdf FILE]
                               the persons paid through the bank (the company's salary bank)
                               with the salary or advance of the month (BANKATXT), corrected;
                               --pdf prints the list, --order-pdf the order for mass payment
  bank-file ...the options of bank-list... --date dd.MM.yyyy --out DIR [--currency BGN|EUR|USD]
            [--regnum NNNNNN] [--codepage cp866|cp1251]
                               write the salary transfer file of the list into DIR in the
                               layout of the company's salary bank
  --help                       this text
)";

// Every error goes to stderr as one line, leaving stdout for JSON only.
void err(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
}

// Exit code 2 means wrong usage; without a reason only the help text is printed.
int usage(const QString& why = {}) {
    if (!why.isEmpty())
        err(why);
    QTextStream(stderr) << kUsage;
    return 2;
}

// Prints a top-level JSON array through the shared formatter.
void printJson(const QJsonArray& rows) {
    const QByteArray out = kolv::cli::jsonText(QJsonDocument(rows));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// Options after the command: --name value pairs (the last of a repeated one counts) and words.
kolv::cli::CommandArgs parseOptions(const QStringList& args, const QStringList& known) {
    using namespace kolv::cli;
    // Unlike the command files' own parsing, a repeated option is accepted with its last value,
    // and leftover words are kept as positional arguments, such as the PATH of init-db.
    return parseCommandArgs(args, {known, Repeat::LastWins, Words::Positional});
}

using DbOpener = std::function<std::optional<QSqlDatabase>()>;

// The codes ARGS name (--firm, --person, --month, --regime, --fund) must exist: a command never
// reads or writes for a company, person, month or fund that is not there, and a number beyond its
// column's range is refused rather than wrapped. A word that is no number is left to the
// command's own usage.
QString namedReferenceRefusal(QSqlDatabase db, const QStringList& args) {
    // Only well-formed codes are collected; anything else is left to the command to reject with
    // its own usage message.
    kolv::personnel::NamedReferences refs;
    for (const kolv::cli::CommandWord& w : kolv::cli::splitCommandWords(args)) {
        // Plain words and options without a value carry no code to check.
        if (!w.option || w.incomplete)
            continue;
        // A month is kept only when it is exactly six digits, e.g. "202403"; "2024-3" is skipped
        // here and left to the command.
        if (w.name == u"month") {
            static const QRegularExpression digits(QStringLiteral("^\\d{6}$"));
            if (digits.match(w.value).hasMatch())
                refs.month = w.value;
            continue;
        }
        bool ok = false;
        // Parsed as a 64-bit number, so a value too large for its column still reaches the range
        // check instead of being cut short here.
        const qint64 v = w.value.toLongLong(&ok);
        if (!ok)
            continue;
        // Other option names are ignored, and a repeated name overwrites the earlier value.
        if (w.name == u"firm")
            refs.firm = v;
        else if (w.name == u"person")
            refs.person = v;
        else if (w.name == u"regime")
            refs.regime = v;
        else if (w.name == u"fund")
            refs.fund = v;
    }
    // An empty text means every named code exists; main treats any other text as a refusal.
    return kolv::personnel::referenceRefusal(db, refs);
}

// Opens the database for the run, or prints why not and returns nothing; callers turn nothing into
// exit 1.
std::optional<QSqlDatabase> openDb(const QString& dbArg) {
    // Without --db the working folder's settings are used; with it, the argument is opened as a
    // file path or host:path.
    const kolv::app::OpenResult r = dbArg.isEmpty() ? kolv::app::openFromWorkingDir(QDir::currentPath())
                                                    : kolv::app::openDatabaseArgument(dbArg);
    if (!r.ok) {
        err(r.message);
        return std::nullopt;
    }
    // A notice is printed, but the database is still used.
    if (!r.notice.isEmpty())
        err(r.notice);
    // Returns the shared named connection that the open functions set up.
    return QSqlDatabase::database(QString::fromLatin1(kolv::app::kConnectionName));
}

// Serves both init-db and demo-db; only demo-db accepts --persons.
int cmdInitDb(const QStringList& args, bool demo) {
    const kolv::cli::CommandArgs o =
        parseOptions(args, demo ? QStringList{QStringLiteral("persons")} : QStringList{});
    // Exactly one positional PATH is required; a parse error and a wrong word count both give
    // usage.
    if (!o.bad.isEmpty() || o.positional.size() != 1)
        return usage(o.bad);
    const QString path = o.positional.first();
    kolv::data::DemoOptions demoOptions;
    if (o.named.contains(QStringLiteral("persons"))) {
        bool ok = false;
        demoOptions.persons = o.named.value(QStringLiteral("persons")).toInt(&ok);
        // The value must be a whole number from 0 to 30000: "40" passes, while "-1" and "abc" are
        // usage errors.
        if (!ok || demoOptions.persons < 0 || demoOptions.persons > 30000)
            return usage(QStringLiteral("--persons трябва да е число от 0 до 30000"));
    }
    QString error;
    // The empty schema is created first for both commands; demo-db then fills it.
    if (!kolv::data::createDatabase(path, &error)) {
        err(error);
        return 1;
    }
    if (demo) {
        bool ok = false;
        {
            // This is the plain opener given the absolute path, not main's checking opener, so no
            // reference check runs on the new file.
            const auto db = openDb(QFileInfo(path).absoluteFilePath());
            ok = db && kolv::data::fillDemoDatabase(*db, demoOptions, &error);
        }
        // The named connection is dropped whether the fill worked or not.
        QSqlDatabase::removeDatabase(QString::fromLatin1(kolv::app::kConnectionName));
        if (!ok) {
            // A failed open was already reported by openDb and leaves ERROR empty, so only a fill
            // error is printed here.
            if (!error.isEmpty())
                err(error);
            // On failure the partly built file is deleted, so nothing half-filled is left at PATH.
            QFile::remove(path);
            return 1;
        }
    }
    return 0;
}

// Prints the companies as a JSON array of rows.
int cmdCompanies(const DbOpener& openDb, const QStringList& args) {
    // companies takes no options; any word after it is wrong usage.
    if (!args.isEmpty())
        return usage();
    const auto db = openDb();
    if (!db)
        return 1;
    QSqlQuery q(*db);
    QString error;
    // A failed query prints its error and exits 1; otherwise each result row becomes one object of
    // the printed array.
    if (!kolv::personnel::execCompanyList(q, &error)) {
        err(error);
        return 1;
    }
    printJson(kolv::cli::rowsToJson(q));
    return 0;
}

// Prints one list of a company's persons on a date, in name or place order.
int cmdPersons(const DbOpener& openDb, const QStringList& args) {
    using namespace kolv::personnel;
    const kolv::cli::CommandArgs o = parseOptions(
        args, {QStringLiteral("firm"), QStringLiteral("list"), QStringLiteral("by"), QStringLiteral("date")});
    if (!o.bad.isEmpty() || !o.positional.isEmpty())
        return usage(o.bad);
    bool ok = false;
    // toInt also fails on a missing option, so an absent --firm and a malformed one give the same
    // message.
    const int firm = o.named.value(QStringLiteral("firm")).toInt(&ok);
    if (!ok)
        return usage(QStringLiteral("Липсва --firm N"));
    const QMap<QString, PersonGroup> groups = {{QStringLiteral("working"), PersonGroup::Working},
                                               {QStringLiteral("new"), PersonGroup::NewlyHired},
                                               {QStringLiteral("released"), PersonGroup::Released},
                                               {QStringLiteral("leaving"), PersonGroup::Leaving}};
    // --list defaults to working and --by to name; an unknown list or order is a usage error.
    const QString list = o.named.value(QStringLiteral("list"), QStringLiteral("working"));
    const QString by = o.named.value(QStringLiteral("by"), QStringLiteral("name"));
    if (!groups.contains(list) || (by != u"name" && by != u"place"))
        return usage(QStringLiteral("Неизвестен списък или подредба"));
    // The reference date defaults to today; a given date must be dd.MM.yyyy and a real calendar
    // day.
    QDate date = QDate::currentDate();
    if (o.named.contains(QStringLiteral("date"))) {
        date = kolv::parseDate(o.named.value(QStringLiteral("date")), &ok);
        if (!ok || !date.isValid())
            return usage(QStringLiteral("Невалидна дата (дд.ММ.гггг): ") +
                         o.named.value(QStringLiteral("date")));
    }
    const PersonListKind kind{groups.value(list), by == u"name" ? ListOrder::ByName : ListOrder::ByPlace};
    // The database is opened only after every option has passed.
    const auto db = openDb();
    if (!db)
        return 1;
    QSqlQuery q(*db);
    QString error;
    if (!execPersonList(q, firm, kind, date, &error)) {
        err(error);
        return 1;
    }
    printJson(kolv::cli::rowsToJson(q));
    return 0;
}

// A command that opens the database before it reads its options.
int withDb(const DbOpener& openDb, const std::function<int(QSqlDatabase)>& run) {
    // For commands whose runner takes an open database. A failed open gives exit 1, with the
    // reason already printed by the opener.
    const auto db = openDb();
    return db ? run(*db) : 1;
}

// The commands by their first word. ARGS are the words after it; OPEN_DB opens the database
// (--db or the working folder's dbparams.ini) when the command needs it.
struct Command {
    // The first command-line word this entry is chosen by.
    const char* name;
    // Runs with the words after the command word and the opener; its return value is the process
    // exit code.
    std::function<int(const QStringList& args, const DbOpener& openDb)> run;
};

const QList<Command>& commands() {
    using namespace kolv::cli;
    // Built once on the first call. The lambdas adapt runners of other shapes (database first, no
    // opener, extra flags) to the common signature.
    static const QList<Command> list = {
        {"init-db", [](const QStringList& args, const DbOpener&) { return cmdInitDb(args, false); }},
        {"demo-db", [](const QStringList& args, const DbOpener&) { return cmdInitDb(args, true); }},
        {"companies",
         [](const QStringList& args, const DbOpener& openDb) { return cmdCompanies(openDb, args); }},
        {"persons", [](const QStringList& args, const DbOpener& openDb) { return cmdPersons(openDb, args); }},
        {"print", runPrintCommand},
        {"person",
         [](const QStringList& args, const DbOpener& openDb) {
             // For these commands a wrong option is reported only after the database has opened
             // and the named codes have passed the check.
             return withDb(openDb, [&](QSqlDatabase db) { return runPersonCommand(db, args); });
         }},
        {"calendar",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runCalendarCommand(db, args); });
         }},
        {"rates",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runRatesCommand(db, args); });
         }},
        {"schedule", runScheduleCommand},
        {"f76", runF76Command},
        {"leave", runLeaveCommand},
        {"sick", runSickCommand},
        {"popo",
         [](const QStringList& args, const DbOpener& openDb) { return runPopoCommand(args, openDb); }},
        {"popp", runPoppCommand},
        {"agreement",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runAgreementCommand(db, args); });
         }},
        {"utd",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runUtdCommand(db, args); });
         }},
        {"headcount", runHeadcountCommand},
        {"normcheck", runNormCheckCommand},
        {"stats", runStatsCommand},
        {"payroll",
         [](const QStringList& args, const DbOpener& openDb) {
             // write, delete, show: the stored payroll; calc: the pass
             // delete-advance is the older name of advance delete.
             if (args.value(0) == u"delete-advance")
                 return withDb(openDb, [&](QSqlDatabase db) {
                     // The older name is rewritten to advance delete with the same options, e.g.
                     // "payroll delete-advance --firm 1 --month 202403" runs "advance delete
                     // --firm 1 --month 202403".
                     return runAdvanceCommand(db, QStringList{QStringLiteral("delete")} + args.mid(1));
                 });
             // The store verbs go to the store runner with the verb split off from its options.
             if (isPayrollStoreCommand(args.value(0)))
                 return withDb(openDb, [&](QSqlDatabase db) {
                     return runPayrollStoreCommand(db, args.first(), args.mid(1));
                 });
             // Anything else, including calc and a missing verb, goes to the payroll runner
             // together with the opener.
             return runPayrollCommand(args, openDb);
         }},
        {"advance",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runAdvanceCommand(db, args); });
         }},
        {"annual-tax",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runAnnualTaxCommand(db, args); });
         }},
        {"other-income",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runOtherIncomeCommand(db, args); });
         }},
        {"certificate",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runCertificateCommand(db, args); });
         }},
        {"input", runInputCommand},
        {"bank-list",
         [](const QStringList& args, const DbOpener& openDb) { return runBankCommand(false, args, openDb); }},
        {"bank-file",
         [](const QStringList& args, const DbOpener& openDb) { return runBankCommand(true, args, openDb); }},
        {"amount-words",
         [](const QStringList& args, const DbOpener&) { return runAmountWordsCommand(args); }},
        {"view",
         [](const QStringList& args, const DbOpener& openDb) { return runViewCommand(args, openDb); }},
        {"recap",
         [](const QStringList& args, const DbOpener& openDb) { return runRecapCommand(args, openDb); }},
        {"payment-order", runPaymentOrderCommand},
        {"export", runExportCommand},
        {"decl1", runDecl1Command},
        {"code-table",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runCodeTableCommand(db, args); });
         }},
        {"firm",
         [](const QStringList& args, const DbOpener& openDb) {
             return withDb(openDb, [&](QSqlDatabase db) { return runFirmCommand(db, args); });
         }},
        {"piecework",
         [](const QStringList& args, const DbOpener& openDb) { return runPieceworkCommand(args, openDb); }},
        {"list",
         [](const QStringList& args, const DbOpener& openDb) { return runListCommand(args, openDb); }},
        {"decl6", runDecl6Command},
        {"decl7", runDecl7Command},
    };
    return list;
}

} // namespace

int main(int argc, char** argv) {
    // The application object is created before its arguments are read and is kept for the whole
    // run.
    const auto app = kolv::cli::createApplication(argc, argv);
    // Drops the program name.
    QStringList args = app->arguments().mid(1);
    QString dbArg;
    // --db is recognised only as the very first option, before the command word; anywhere else it
    // stays among the command's own options.
    if (args.size() >= 2 && args.first() == u"--db") {
        dbArg = args.at(1);
        args = args.mid(2);
    }
    // Without a command the help goes to stderr with exit 2.
    if (args.isEmpty())
        return usage();
    // takeFirst removes the command word. The opener captures args by reference, so the reference
    // check sees only the command's options.
    const QString cmd = args.takeFirst();
    if (cmd == u"--help" || cmd == u"help") {
        // Help goes to stdout with exit 0: the general text followed by the usage blocks of the
        // other command files.
        QTextStream(stdout) << kUsage << kolv::cli::kDbAdminUsage << kolv::cli::kDocumentsUsage
                            << kolv::cli::kExportUsage << kolv::cli::kDecl1Usage << kolv::cli::kDecl6Usage
                            << kolv::cli::kLabourStatsUsage << kolv::cli::kCodeTableUsage
                            << kolv::cli::kPieceworkUsage << kolv::cli::kListUsage;
        return 0;
    }
    // Database administration commands get the raw --db argument and bypass the opener below, so
    // their codes are not checked against the database.
    if (kolv::cli::isDbAdminCommand(cmd))
        return kolv::cli::runDbAdminCommand(cmd, dbArg, args);
    // Every other command reaches the database through this opener. It opens the database, then
    // refuses when a named company, person, month, regime or fund does not exist. Each call opens
    // and checks again.
    const DbOpener openDb = [&]() -> std::optional<QSqlDatabase> {
        const auto db = ::openDb(dbArg);
        if (!db)
            return db;
        // All options are scanned whatever the command, so, for example, an unknown --person stops
        // any command once it asks for the database.
        const QString refusal = namedReferenceRefusal(*db, args);
        if (!refusal.isEmpty()) {
            err(refusal);
            // The refusal is printed here, and the empty result makes the runner exit 1.
            return std::nullopt;
        }
        return db;
    };
    // The first entry whose name equals the command word runs, and its return value becomes the
    // exit code.
    for (const Command& c : commands())
        if (cmd == QLatin1String(c.name))
            return c.run(args, openDb);
    // An unmatched command word is wrong usage, with exit 2.
    return usage(QStringLiteral("Непозната команда: ") + cmd);
}
