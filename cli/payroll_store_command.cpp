/*
 * Runs "payroll write", "delete" and "show" against the stored payroll. parse requires --firm and
 * --month and checks --person and --group when given. write computes and stores one person's
 * payroll, or the payroll of everyone on the month's Form 76 list, and then prints the month's
 * totals. show prints the stored rows with each person's detail tables nested inside. delete
 * removes one person's rows or the company's rows and prints how many persons were affected.
 */
#include "cli/payroll_store_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "payroll/pass_loader.h"
#include "payroll/vedomost_rows.h"
#include "payroll/vedomost_store.h"
#include "worktime/f76_lists.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {

const char* kUsage =
    "Usage: kolvetra-cli [--db DATABASE] payroll write --firm N --month GGGGMM [--person SHIFYR] "
    "[--group N]\n"
    "       kolvetra-cli [--db DATABASE] payroll delete --firm N --month GGGGMM [--person SHIFYR]\n"
    "       kolvetra-cli [--db DATABASE] payroll show --firm N --month GGGGMM [--person SHIFYR]\n";

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kUsage;
    return 2;
}

int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

// Only arrays and objects are passed in; any other value would print as an empty object.
void print(const QJsonValue& v) {
    const QByteArray out =
        kolv::cli::jsonText(v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject()));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

struct Args {
    int firm = 0;
    QString month;
    int person = 0; // 0: the whole company
    int group = 0;  // 0: the store's default
};

// --firm and --month are required; --person and --group where the sub-command has them.
QString parse(const QStringList& args, const QStringList& known, Args* a) {
    // BadOption means any plain word is reported as an unknown or incomplete option.
    const kolv::cli::CommandArgs c =
        kolv::cli::parseCommandArgs(args, {known, kolv::cli::Repeat::Refused, kolv::cli::Words::BadOption});
    if (!c.bad.isEmpty())
        return c.bad;
    const QMap<QString, QString>& named = c.named;
    bool ok = false;
    // ok is reset by each toInt call, so reusing it for --person and --group is fine.
    a->firm = named.value(QStringLiteral("firm")).toInt(&ok);
    if (!ok || a->firm <= 0)
        return QStringLiteral("Липсва --firm N");
    a->month = named.value(QStringLiteral("month"));
    if (!kolv::isValidMonthKey(a->month))
        return QStringLiteral("--month трябва да е ГГГГММ");
    // An absent --person keeps 0, which the sub-commands treat as the whole company.
    if (named.contains(QStringLiteral("person"))) {
        a->person = named.value(QStringLiteral("person")).toInt(&ok);
        if (!ok || a->person <= 0)
            return QStringLiteral("--person трябва да е положително число");
    }
    if (named.contains(QStringLiteral("group"))) {
        a->group = named.value(QStringLiteral("group")).toInt(&ok);
        if (!ok || a->group <= 0)
            return QStringLiteral("--group трябва да е положително число");
    }
    return {};
}

QJsonArray ints(const QList<int>& v) {
    QJsonArray a;
    for (int x : v)
        a.append(x);
    return a;
}

// The month's totals of the company's stored payroll.
bool totals(QSqlDatabase db, int firm, const QString& month, QJsonObject* out, QString* error) {
    QSqlQuery q(db);
    if (!kolv::payroll::execVedomostTotals(q, firm, month, error))
        return false;
    const QJsonArray rows = kolv::cli::rowsToJson(q);
    *out = rows.isEmpty() ? QJsonObject() : rows.first().toObject();
    return true;
}

int write(QSqlDatabase db, const Args& a) {
    using namespace kolv::payroll;
    const kolv::WorkingMonth month = kolv::WorkingMonth::fromDate(kolv::monthStart(a.month));
    // The loader captures db and a by reference, so it is valid only while write runs; the store
    // functions call it with the person codes they need inputs for.
    const PassInputLoader load = [&](const QList<int>& shifyrs, QHash<int, PassInput>* out, QString* error) {
        return loadCompanyPassInputs(db, a.firm, month, month.date, shifyrs, out, error);
    };
    QJsonObject o;
    QString error;
    if (a.person > 0) {
        // Only a person of the month's payroll list has a payroll of the month.
        QList<kolv::worktime::F76ListRow> rows;
        if (!kolv::worktime::loadF76List(db, a.firm, a.month, false, &rows, &error))
            return fail(error);
        // Without this check, writing for a person not on the month's list would go on to the
        // store.
        if (std::none_of(rows.cbegin(), rows.cend(), [&](const auto& r) { return r.shifyr == a.person; }))
            return fail(QStringLiteral("Лицето с шифър %1 не работи във фирма %2 през месец %3.")
                            .arg(a.person)
                            .arg(a.firm)
                            .arg(a.month));
        bool skipped = false;
        QStringList messages;
        if (!writePersonPayroll(db, a.firm, a.person, load, &skipped, &messages, &error))
            return fail(error);
        // A person appears in exactly one of stored or skipped.
        o.insert(QStringLiteral("stored"), skipped ? QJsonArray() : QJsonArray{a.person});
        o.insert(QStringLiteral("skipped"), skipped ? QJsonArray{a.person} : QJsonArray());
        o.insert(QStringLiteral("messages"), QJsonArray::fromStringList(messages));
    } else {
        QList<kolv::worktime::F76ListRow> rows;
        if (!kolv::worktime::loadF76List(db, a.firm, a.month, false, &rows, &error))
            return fail(error);
        QList<int> persons;
        // Rows with no positive person code are left out of the run.
        for (const auto& r : std::as_const(rows))
            if (r.shifyr > 0)
                persons << r.shifyr;
        CompanyRunOptions options;
        // Without --group, options.groupSize keeps the store's default.
        if (a.group > 0)
            options.groupSize = a.group;
        bool ok = false;
        // Only a positive integer in the variable has an effect: it sleeps that many milliseconds
        // on each progress call and prints "committed N" to stderr after each commit, so the run
        // can be watched.
        const int pause = qEnvironmentVariableIntValue("KOLV_PAYROLL_PAUSE_MS", &ok);
        if (ok && pause > 0) {
            options.progress = [pause](int, int) { QThread::msleep(ulong(pause)); };
            options.committed = [](int stored) {
                fprintf(stderr, "committed %d\n", stored);
                fflush(stderr);
            };
        }
        const CompanyRunResult r = writeCompanyPayroll(db, a.firm, a.month, persons, load, options);
        if (!r.ok)
            return fail(r.error);
        o.insert(QStringLiteral("stored"), ints(r.stored));
        o.insert(QStringLiteral("skipped"), ints(r.skipped));
        o.insert(QStringLiteral("messages"), QJsonArray::fromStringList(r.messages));
        // The run's summary: why each person was skipped, who was stored without a Form 76 sheet
        // and whose norm and attendance differ.
        QJsonArray why;
        for (const auto& [shifyr, reason] : r.skippedWhy)
            why.append(QJsonObject{{QStringLiteral("shifyr"), shifyr},
                                   {QStringLiteral("reason"), skipReasonText(reason)},
                                   {QStringLiteral("no_category"), reason == SkipReason::NoCategory}});
        o.insert(QStringLiteral("skipped_why"), why);
        o.insert(QStringLiteral("without_form76"), ints(r.withoutForm76));
        o.insert(QStringLiteral("norm_differs"), ints(r.normDiffers));
    }
    // Totals are read after both branches. If reading them fails the exit code is 1, even though
    // the writes have already happened.
    QJsonObject t;
    if (!totals(db, a.firm, a.month, &t, &error))
        return fail(error);
    o.insert(QStringLiteral("totals"), t);
    print(o);
    return 0;
}

int show(QSqlDatabase db, const Args& a) {
    using namespace kolv::payroll;
    QString error;
    QSqlQuery q(db);
    if (!execVedomostRows(q, a.firm, a.month, a.person, &error))
        return fail(error);
    QJsonArray rows = kolv::cli::rowsToJson(q);
    // Each row costs one query per detail table, keyed by month and the row's SHIFYR.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        const int shifyr = row.value(QStringLiteral("SHIFYR")).toInt();
        for (const QString& t : vedomostDetailTables()) {
            QSqlQuery d(db);
            if (!execVedomostDetail(d, t, a.month, shifyr, &error))
                return fail(error);
            row.insert(t, kolv::cli::rowsToJson(d));
        }
        // QJsonArray holds values, so the edited row has to be stored back.
        rows[i] = row;
    }
    print(rows);
    return 0;
}

} // namespace

bool isPayrollStoreCommand(const QString& sub) {
    return sub == u"write" || sub == u"delete" || sub == u"show";
}

int runPayrollStoreCommand(QSqlDatabase db, const QString& sub, const QStringList& args) {
    using namespace kolv::payroll;
    Args a;
    // --group is known only to write, so delete or show given --group is refused as a bad option.
    QStringList known = {QStringLiteral("firm"), QStringLiteral("month"), QStringLiteral("person")};
    if (sub == u"write")
        known << QStringLiteral("group");
    const QString bad = parse(args, known, &a);
    if (!bad.isEmpty())
        return usage(bad);
    QString error;
    if (sub == u"write")
        return write(db, a);
    if (sub == u"show")
        return show(db, a);
    QJsonObject o;
    int n = 0;
    if (sub == u"delete") {
        if (a.person > 0) {
            // The count says what was there: 0 when the person had no payroll of the month.
            QSqlQuery q(db);
            if (!execVedomostRows(q, a.firm, a.month, a.person, &error))
                return fail(error);
            // The count for one person is 0 or 1: whether a stored row exists.
            n = q.next() ? 1 : 0;
            // Releases the select's results before the delete runs on the same connection.
            q.finish();
            if (n > 0 && !deletePersonPayroll(db, a.month, a.person, &error))
                return fail(error);
        } else if (!deleteCompanyPayroll(db, a.firm, a.month, &n, &error)) {
            return fail(error);
        }
        o.insert(QStringLiteral("persons"), n);
    } else {
        // isPayrollStoreCommand lets only write, delete and show through, but a direct call with
        // any other name ends here.
        return usage(QStringLiteral("Непозната команда: payroll ") + sub);
    }
    print(o);
    return 0;
}
