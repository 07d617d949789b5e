/*
 * Runs popo list/write and popp write over a company's sick-file rows for a period. Both entry
 * points read the company and either a whole month or a from/to range through periodOf; after the
 * database is open, they load the rows with loadSickFileRows. popo list prints the rows and their
 * totals as JSON, or fills the sheet when one is given. popo write and popp write also load the
 * company's details and write a file under --out, then print its path and row count. popp first
 * builds a letter from the payment and submission dates, the paid switch and the statement month
 * and year.
 */
#include "cli/popo_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "worktime/sick_files_export.h"
#include "worktime/sick_files_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

namespace {

// Help text printed by usage after the reason.
const char* kPopoUsage =
    "Usage: kolvetra-cli [--db DATABASE] popo list --firm N (--month GGGGMM | --from dd.MM.yyyy --to "
    "dd.MM.yyyy)\n"
    "       kolvetra-cli [--db DATABASE] popo write --firm N (--month GGGGMM | --from D --to D) --out DIR\n"
    "       kolvetra-cli [--db DATABASE] popp write --firm N (--month GGGGMM | --from D --to D)\n"
    "            [--paid-on dd.MM.yyyy] [--submitted-on dd.MM.yyyy] [--unpaid] [--ved-month MM]\n"
    "            [--ved-year YYYY] --out DIR\n";

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kPopoUsage;
    return 2;
}

int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

// Writes indented JSON to stdout.
void print(const QJsonDocument& doc) {
    const QByteArray out = doc.toJson(QJsonDocument::Indented);
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// The options shared by the three: the company and the period; *why set when wrong.
bool periodOf(const CommandArgs& a, worktime::SickFileQuery* q, QString* why) {
    // The company number must be from 1 to 32767.
    bool ok = false;
    q->firm = a.value(QStringLiteral("firm")).toInt(&ok);
    if (!ok || q->firm <= 0 || q->firm > 32767) {
        *why = QStringLiteral("Липсва --firm N");
        return false;
    }
    if (a.has(QStringLiteral("month"))) {
        const QString month = a.value(QStringLiteral("month"));
        // --month cannot be combined with --from or --to.
        if (a.has(QStringLiteral("from")) || a.has(QStringLiteral("to")) || !isValidMonthKey(month)) {
            *why = QStringLiteral("--month трябва да е ГГГГММ, без --from и --to");
            return false;
        }
        // A month key covers the month from its first day to its last. For example, 202402 gives
        // 01.02.2024, and 01.03.2024 minus one day gives 29.02.2024.
        q->from = QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 1);
        q->to = q->from.addMonths(1).addDays(-1);
        return true;
    }
    if (!a.has(QStringLiteral("from")) || !a.has(QStringLiteral("to"))) {
        *why = QStringLiteral("Липсва --month ГГГГММ или --from и --to");
        return false;
    }
    // Without --month, both dates are required, and each must parse.
    return a.date(QStringLiteral("from"), &q->from, why) && a.date(QStringLiteral("to"), &q->to, why);
}

} // namespace

int runPopoCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                   kolv::xlsx::Table* sheet) {
    const QString sub = args.value(0);
    // A sheet is filled only by list. "write", or any other word, with a sheet is a usage error.
    if (sub != u"list" && (sub != u"write" || sheet))
        return usage(QStringLiteral("Липсва list или write"));
    const bool write = sub == u"write";
    QStringList known = {QStringLiteral("firm"), QStringLiteral("month"), QStringLiteral("from"),
                         QStringLiteral("to")};
    // --out is known only to write, so "list --out" is reported as a bad option.
    if (write)
        known << QStringLiteral("out");
    const CommandArgs a = parseCommandArgs(args.mid(1), {known, Repeat::Refused, Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    worktime::SickFileQuery query;
    QString why;
    if (!periodOf(a, &query, &why))
        return usage(why);
    // --out is checked before the database is opened.
    if (write && a.value(QStringLiteral("out")).isEmpty())
        return usage(QStringLiteral("Липсва --out DIR"));

    const auto db = openDb();
    if (!db)
        return 1;
    QList<worktime::PopoRow> rows;
    QString error;
    if (!worktime::loadSickFileRows(*db, query, &rows, &error))
        return fail(error);
    // The sheet takes the loaded rows and nothing is printed; the company is not loaded on this
    // path.
    if (sheet) {
        *sheet = worktime::popoListSheet(rows);
        return 0;
    }
    if (!write) {
        QJsonArray list;
        for (const worktime::PopoRow& r : rows) {
            QJsonObject o;
            for (auto it = r.cbegin(); it != r.cend(); ++it)
                o.insert(it.key(), toJson(it.value()));
            list.append(o);
        }
        QJsonObject totals;
        // The totals are computed from the same loaded rows, so they match the printed list.
        const QVariantMap sums = worktime::sickFileTotalsMap(worktime::sickFileTotals(rows));
        for (auto it = sums.cbegin(); it != sums.cend(); ++it)
            totals.insert(it.key(), toJson(it.value()));
        print(QJsonDocument(
            QJsonObject{{QStringLiteral("VIEWBOLN_POPO2007"), list}, {QStringLiteral("totals"), totals}}));
        return 0;
    }
    worktime::SickFileCompany company;
    // The company's details are needed only for the file.
    if (!worktime::loadSickFileCompany(*db, query.firm, &company, &error))
        return fail(error);
    QString path;
    if (!worktime::writePopoFile(a.value(QStringLiteral("out")), rows, company, &error, &path))
        return fail(error);
    print(QJsonDocument(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("rows"), rows.size()}}));
    return 0;
}

int runPoppCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    if (args.value(0) != u"write")
        return usage(QStringLiteral("Липсва write"));
    // --unpaid is a switch without a value.
    QStringList rest = args.mid(1);
    // removeAll drops every --unpaid before parsing, so the parser never sees it. A repeated
    // --unpaid is therefore accepted, while other options may not repeat.
    const bool unpaid = rest.removeAll(QStringLiteral("--unpaid")) > 0;
    const CommandArgs a = parseCommandArgs(
        rest, {{QStringLiteral("firm"), QStringLiteral("month"), QStringLiteral("from"), QStringLiteral("to"),
                QStringLiteral("paid-on"), QStringLiteral("submitted-on"), QStringLiteral("ved-month"),
                QStringLiteral("ved-year"), QStringLiteral("out")},
               Repeat::Refused,
               Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    worktime::SickFileQuery query;
    QString why;
    if (!periodOf(a, &query, &why))
        return usage(why);
    worktime::SickFileLetter letter;
    letter.paid = !unpaid;
    // Both dates default to today and change only if their options are given.
    letter.paidOn = letter.submittedOn = QDate::currentDate();
    if (!a.date(QStringLiteral("paid-on"), &letter.paidOn, &why) ||
        !a.date(QStringLiteral("submitted-on"), &letter.submittedOn, &why))
        return usage(why);
    // The statement month is first proposed from the period's start. Explicit --ved-month and
    // --ved-year then override it, so this order must stay.
    worktime::proposeLetterMonth(query.from, &letter);
    if (a.has(QStringLiteral("ved-month")))
        letter.vedMonth = a.value(QStringLiteral("ved-month"));
    if (a.has(QStringLiteral("ved-year")))
        letter.vedYear = a.value(QStringLiteral("ved-year"));
    // The letter and --out are checked before the database is opened.
    if (!worktime::checkSickFileLetter(letter, &why))
        return usage(why);
    if (a.value(QStringLiteral("out")).isEmpty())
        return usage(QStringLiteral("Липсва --out DIR"));

    const auto db = openDb();
    if (!db)
        return 1;
    QList<worktime::PopoRow> rows;
    worktime::SickFileCompany company;
    QString error, path;
    // The chain stops at the first failing step, and that step's error is the one reported.
    if (!worktime::loadSickFileRows(*db, query, &rows, &error) ||
        !worktime::loadSickFileCompany(*db, query.firm, &company, &error) ||
        !worktime::writePoppFile(a.value(QStringLiteral("out")), rows, company, letter, &error, &path))
        return fail(error);
    print(QJsonDocument(QJsonObject{{QStringLiteral("file"), path}, {QStringLiteral("rows"), rows.size()}}));
    return 0;
}

} // namespace kolv::cli
