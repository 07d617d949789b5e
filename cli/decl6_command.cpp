/*
 * Runs the decl6 and decl7 subcommands. Each one strips its bare flags, checks the remaining
 * options against a list of known names and turns them into a Decl1Query, all before the database
 * is opened. decl6 loads the month's advance records first, then the payroll (or advance)
 * Declaration 1 records, optionally supplemented from a --rows file. It folds them with the firm's
 * data into a Decl6Input, builds one NRA62007 record and applies the --set corrections to it. The
 * record is printed as JSON, written to a directory, or rendered to PDF through the report
 * registry; decl7 builds a DEKL7_TEMP map from the payroll view and prints or renders it the same
 * way.
 */
#include "cli/decl6_command.h"

#include "app/standard_reports.h"
#include "cli/decl1_command.h"
#include "cli/json_rows.h"
#include "core/money.h"
#include "declarations/decl6_store.h"
#include "declarations/report_sources.h"
#include "export/report_render.h"
#include "export/report_run.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace kolv::cli {

using namespace kolv::declarations;

// Help text appended to every usage error from this file; GGGGMM is the year-month form that
// --month, --from and --to take.
const char* const kDecl6Usage =
    R"(  decl6 build --firm N --month GGGGMM [--from GGGGMM --to GGGGMM [--ceh FROM:TO]] [--self]
              [--advance] [--unpaid] [--pay-date dd.MM.yyyy] [--rows FILE] [--set COLUMN=VALUE ...]
                               the Declaration 6 record (NRA62007) of the month's payroll (paid
                               unless --unpaid; the month's advance taken off) or of its advance
                               (--advance); --rows: the corrected Declaration 1 records as decl1
                               write takes them; --set: a correction of the record
  decl6 write ...the same... --out DIR
                               write DIR/NRA62007.txt
  decl6 print|protocol ...the same... --pdf FILE
                               the form or its delivery protocol as a PDF file
  decl7 build --firm N --month GGGGMM [--from GGGGMM --to GGGGMM [--ceh FROM:TO]] [--self]
                               the declaration of contributions paid (DEKL7_TEMP): the six fund
                               amounts of the selection's payroll and their words
  decl7 print ...the same... --pdf FILE
                               the declaration as a PDF file
)";

namespace {

// Exit code 2 marks a command-line error, while fail returns 1 for load, build or write failures.
int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << "Usage: kolvetra-cli [--db DATABASE] ...\n" << kDecl6Usage;
    return 2;
}

int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

void print(const QJsonDocument& doc) {
    const QByteArray out = jsonText(doc);
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// The flags of the line taken out of ARGS; --set pairs into SETS.
bool takeFlag(QStringList* args, const char* flag) {
    // removeAll drops every occurrence, so a flag given twice still counts once and leaves nothing
    // behind for parseCommandArgs to see.
    return args->removeAll(QLatin1String(flag)) > 0;
}

// k advances only past words other than --set, because remove(k, 2) shifts the next word into
// position k. A --set that is last, or whose value has no '=', sets *why and returns an empty
// list; the caller checks why, not the list. Example: [--firm, 3, --set, A=1] gives sets [A=1] and
// leaves ARGS [--firm, 3].
QStringList takeSets(QStringList* args, QString* why) {
    QStringList sets;
    for (int k = 0; k < args->size();) {
        if (args->at(k) != u"--set") {
            ++k;
            continue;
        }
        if (k + 1 >= args->size() || !args->at(k + 1).contains(QLatin1Char('='))) {
            *why = QStringLiteral("--set трябва да е КОЛОНА=СТОЙНОСТ");
            return {};
        }
        sets << args->at(k + 1);
        args->remove(k, 2);
    }
    return sets;
}

// A grid correction of the record: the column's value as the grid would take it.
bool applySet(const QString& assignment, Nra62007Row* row, QString* why) {
    // takeSets only lets through values containing '=', so eq is never -1 here. The name is
    // trimmed and upper-cased, while the value keeps its spaces for Text columns. Example: ' suma
    // = 12.5' gives name SUMA and text ' 12.5'.
    const int eq = int(assignment.indexOf(QLatin1Char('=')));
    const QString name = assignment.left(eq).trimmed().toUpper();
    const QString text = assignment.mid(eq + 1);
    const int k = nra62007Column(name);
    if (k < 0)
        return *why = QStringLiteral("Непозната колона на NRA62007: ") + name, false;
    const Nra62007Column& c = nra62007Columns().at(k);
    QVariant v;
    // A blank value for a numeric column leaves v an invalid QVariant. checkNra62007Value then
    // judges it like any other value. Non-blank values must parse as money for Double columns and
    // as an integer otherwise.
    if (c.type == ColType::Text) {
        v = text;
    } else if (!text.trimmed().isEmpty()) {
        if (c.type == ColType::Double) {
            double d = 0;
            if (!parseMoneyText(text.trimmed(), c.title, &d, why))
                return false;
            v = d;
        } else {
            bool ok = false;
            const int n = text.trimmed().toInt(&ok);
            if (!ok)
                return *why = QStringLiteral("Полето \"") + c.title + QStringLiteral("\" е цяло число."),
                       false;
            v = n;
        }
    }
    if (!checkNra62007Value(k, v, why))
        return false;
    (*row)[k] = v;
    return true;
}

// Emits one key per NRA62007 column. Null or invalid cells become JSON null, Double columns go
// through moneyJson, SmallInt columns become integers and the rest become strings.
QJsonObject recordJson(const Nra62007Row& row) {
    QJsonObject o;
    const QList<Nra62007Column>& cols = nra62007Columns();
    for (int k = 0; k < cols.size(); ++k) {
        const QVariant v = row.value(k);
        if (v.isNull() || !v.isValid())
            o.insert(cols.at(k).name, QJsonValue::Null);
        else if (cols.at(k).type == ColType::Double)
            o.insert(cols.at(k).name, moneyJson(v.toDouble()));
        else if (cols.at(k).type == ColType::SmallInt)
            o.insert(cols.at(k).name, v.toInt());
        else
            o.insert(cols.at(k).name, v.toString());
    }
    return o;
}

// Registers the Declaration 1 records, the NRA62007 records and the DEKL7 map on top of the
// standard report sources. It then builds PROJECT for the query's firm and month and renders it to
// PDF. NoData gets its own message, and on success the file name and page count are printed.
int printPdf(QSqlDatabase db, const QString& project, const Decl1Query& query, const QList<Empl2000Row>& rows,
             const QList<Nra62007Row>& records, const QVariantMap& dekl7, const QString& pdf) {
    report::DataRegistry registry = app::standardReportSources();
    setEmpl2000Source(registry, rows);
    setNra62007Source(registry, records);
    setDekl7Source(registry, dekl7);
    report::PrintParams params;
    params.firm = query.firm;
    params.month = query.month;
    report::PageModel model;
    QString error;
    const report::BuildResult r = report::buildReport(project, db, params, &model, &error, registry);
    if (r == report::BuildResult::NoData)
        return fail(kNoDecl1DataToPrint);
    if (r != report::BuildResult::Ok || !report::renderToPdf(model, pdf, &error))
        return fail(error);
    print(QJsonDocument(
        QJsonObject{{QStringLiteral("FILE"), pdf}, {QStringLiteral("PAGES"), model.pages.size()}}));
    return 0;
}

} // namespace

// Validation runs in a fixed order before openDb: the subcommand, the bare flags and --set pairs,
// the known options (out only for write, pdf only for print and protocol), the query, the pay date
// and a trial run of the corrections.
int runDecl6Command(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    const QString sub = args.value(0);
    if (sub != u"build" && sub != u"write" && sub != u"print" && sub != u"protocol")
        return usage(QStringLiteral("Липсва build, write, print или protocol"));
    QStringList rest = args.mid(1);
    const bool self = takeFlag(&rest, "--self");
    const bool advance = takeFlag(&rest, "--advance");
    const bool unpaid = takeFlag(&rest, "--unpaid");
    QString why;
    const QStringList sets = takeSets(&rest, &why);
    if (!why.isEmpty())
        return usage(why);
    QStringList known = {QStringLiteral("firm"), QStringLiteral("month"), QStringLiteral("from"),
                         QStringLiteral("to"),   QStringLiteral("ceh"),   QStringLiteral("pay-date"),
                         QStringLiteral("rows")};
    if (sub == u"write")
        known << QStringLiteral("out");
    if (sub == u"print" || sub == u"protocol")
        known << QStringLiteral("pdf");
    const CommandArgs a = parseCommandArgs(rest, {known, Repeat::Refused, Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    Decl1Query query;
    if (!decl1QueryOf(a, self, &query, &why))
        return usage(why);
    QDate payDate = QDate::currentDate();
    if (!a.date(QStringLiteral("pay-date"), &payDate, &why))
        return usage(why);
    if (sub == u"write" && a.value(QStringLiteral("out")).isEmpty())
        return usage(QStringLiteral("Липсва --out DIR"));
    if ((sub == u"print" || sub == u"protocol") && a.value(QStringLiteral("pdf")).isEmpty())
        return usage(QStringLiteral("Липсва --pdf FILE"));
    // A correction is checked before anything is read.
    {
        // Applying the corrections to a blank record turns unknown columns and bad values into
        // exit 2 before any database work. The built record gets the same assignments later.
        Nra62007Row probe = emptyNra62007Row();
        for (const QString& s : sets)
            if (!applySet(s, &probe, &why))
                return usage(why);
    }

    const auto db = openDb();
    if (!db)
        return 1;
    QString error;
    // The advance load of the month comes first: its totals are what the payroll's record
    // subtracts, and with --advance its records are the source.
    QList<Empl2000Row> advanceRows;
    QList<AdvanceViewRow> advanceView;
    if (!buildAdvanceEmpl2000(*db, query.firm, query.month, &advanceRows, &error, &advanceView))
        return fail(error);
    Decl6Input in;
    in.advance = advanceTotals(advanceRows);
    QList<Empl2000Row> rows;
    QList<Decl1ViewRow> view;
    // With --advance the advance records are the source and view stays empty. Otherwise a failed
    // build is tolerated only when the error is kNoDecl1Rows and --rows will supply the records.
    if (advance) {
        rows = advanceRows;
        in.source = Decl6Source::Advance;
    } else if (!buildEmpl2000(*db, query, &rows, &error, &view) &&
               !(error == kNoDecl1Rows && a.has(QStringLiteral("rows")))) {
        return fail(error);
    }
    // The --rows file is read into the same list after the build. An empty list from either path
    // ends in kNoDecl1DataToPrint.
    if (a.has(QStringLiteral("rows")) && !readDecl1RowsFile(a.value(QStringLiteral("rows")), &rows, &error))
        return fail(error);
    if (rows.isEmpty())
        return fail(kNoDecl1DataToPrint);
    QVariantMap firm;
    if (!loadDecl1Firm(*db, query.firm, &firm, &error))
        return fail(error);
    in.paid = !unpaid;
    in.selection = query.selection;
    in.totals = decl6Totals(rows);
    in.correction = correctionTotal(view);
    takeCurrentRecord(rows.first(), &in);
    // Copies the three name parts from the view row whose egn equals in.egn. With no match it
    // takes the last row, and an empty list leaves the names unchanged. The advance view is used
    // under --advance, the payroll view otherwise.
    auto names = [&in](const auto& list) {
        for (const auto& v : list)
            if (v.egn == in.egn) {
                in.ime = v.ime, in.prez = v.prez, in.fam = v.fam;
                return;
            }
        if (!list.isEmpty())
            in.ime = list.last().ime, in.prez = list.last().prez, in.fam = list.last().fam;
    };
    if (advance)
        names(advanceView);
    else
        names(view);
    in.company = decl6Company(firm);
    in.payDate = payDate;
    // The corrections already passed on the probe and are now applied in command-line order, so a
    // later assignment to the same column wins.
    Nra62007Row record = buildNra62007(in);
    for (const QString& s : sets)
        if (!applySet(s, &record, &why))
            return usage(why);

    if (sub == u"build") {
        print(QJsonDocument(QJsonObject{{QStringLiteral("NRA62007"), recordJson(record)}}));
        return 0;
    }
    if (sub == u"write") {
        // Negative amounts are only reported on stderr; the file is still written.
        const QStringList negative = negativeNra62007Amounts(record);
        if (!negative.isEmpty())
            QTextStream(stderr) << QStringLiteral("Отрицателна сума в декларация 6: ")
                                << negative.join(QStringLiteral(", ")) << Qt::endl;
        QString path;
        if (!writeNra62007File(a.value(QStringLiteral("out")), {record}, &error, &path))
            return fail(error);
        print(QJsonDocument(QJsonObject{{QStringLiteral("FILE"), path}}));
        return 0;
    }
    // print uses the form project and protocol uses the protocol project; both get the Declaration
    // 1 records and the single record, with no DEKL7 data.
    return printPdf(*db, sub == u"print" ? QStringLiteral("RvPrDekl6") : QStringLiteral("RvPrDekl6Prot"),
                    query, rows, {record}, {}, a.value(QStringLiteral("pdf")));
}

// Unlike decl6, any failure to build the records or load the firm stops the command, and there is
// no --rows, --set or pay date.
int runDecl7Command(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    const QString sub = args.value(0);
    if (sub != u"build" && sub != u"print")
        return usage(QStringLiteral("Липсва build или print"));
    QStringList rest = args.mid(1);
    const bool self = takeFlag(&rest, "--self");
    QStringList known = {QStringLiteral("firm"), QStringLiteral("month"), QStringLiteral("from"),
                         QStringLiteral("to"), QStringLiteral("ceh")};
    if (sub == u"print")
        known << QStringLiteral("pdf");
    const CommandArgs a = parseCommandArgs(rest, {known, Repeat::Refused, Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    Decl1Query query;
    QString why;
    if (!decl1QueryOf(a, self, &query, &why))
        return usage(why);
    if (sub == u"print" && a.value(QStringLiteral("pdf")).isEmpty())
        return usage(QStringLiteral("Липсва --pdf FILE"));
    const auto db = openDb();
    if (!db)
        return 1;
    QList<Empl2000Row> rows;
    QList<Decl1ViewRow> view;
    QVariantMap firm;
    QString error;
    if (!buildEmpl2000(*db, query, &rows, &error, &view) || !loadDecl1Firm(*db, query.firm, &firm, &error))
        return fail(error);
    // With --self the period is passed as empty text; otherwise GODMES_OT and GODMES_DO are read
    // from the first record.
    const int ot = empl2000Column(QStringLiteral("GODMES_OT")),
              to = empl2000Column(QStringLiteral("GODMES_DO"));
    const QVariantMap row =
        dekl7Row(firm, self ? QString() : rows.first().value(ot).toString(),
                 self ? QString() : rows.first().value(to).toString(), dekl7Amounts(view));
    if (sub == u"build") {
        QJsonObject o;
        // Keys come out in the map's order; keys listed by dekl7AmountColumns are formatted with
        // moneyJson and every other key with toJson.
        for (auto it = row.begin(); it != row.end(); ++it)
            o.insert(it.key(), dekl7AmountColumns().contains(it.key()) ? moneyJson(it.value().toDouble())
                                                                       : toJson(it.value()));
        print(QJsonDocument(QJsonObject{{QStringLiteral("DEKL7_TEMP"), o}}));
        return 0;
    }
    return printPdf(*db, QStringLiteral("RvPrDekl7"), query, rows, {}, row, a.value(QStringLiteral("pdf")));
}

} // namespace kolv::cli
