/*
 * Runs "f76 create" or "f76 show" for one company and month, optionally narrowed to one person.
 * Both share the same option checks and open the database only after them. Create builds the
 * month's sheets, warns on stderr about each created person whose payroll is locked, and prints
 * four results. Show runs the month summary query and prints its rows as JSON.
 */
#include "cli/f76_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "personnel/person_store.h"
#include "worktime/form76_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

namespace {

const char* kF76Usage = "Usage: kolvetra-cli [--db DATABASE] f76 create|show --firm N --month GGGGMM "
                        "[--person SHIFYR]\n";

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kF76Usage;
    return 2;
}

int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

void print(const QJsonDocument& doc) {
    const QByteArray out = kolv::cli::jsonText(doc);
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

} // namespace

int runF76Command(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    if (args.isEmpty() || (args.first() != u"create" && args.first() != u"show"))
        return usage(QStringLiteral("Липсва create или show"));
    const bool create = args.first() == u"create";
    const CommandArgs a = parseCommandArgs(
        args.mid(1), {{QStringLiteral("firm"), QStringLiteral("month"), QStringLiteral("person")},
                      Repeat::Refused,
                      Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    const QMap<QString, QString>& named = a.named;
    bool ok = false;
    // A missing --firm gives an empty value, whose toInt fails, so both a missing and a
    // non-positive firm get the same message.
    const int firm = named.value(QStringLiteral("firm")).toInt(&ok);
    if (!ok || firm <= 0)
        return usage(QStringLiteral("Липсва --firm N"));
    const QString month = named.value(QStringLiteral("month"));
    if (!isValidMonthKey(month))
        return usage(QStringLiteral("--month трябва да е ГГГГММ"));
    // 0 stands for no person given: create then covers the whole company, and show uses the full
    // person range.
    int person = 0;
    if (named.contains(QStringLiteral("person"))) {
        person = named.value(QStringLiteral("person")).toInt(&ok);
        if (!ok || person <= 0)
            return usage(QStringLiteral("--person трябва да е число"));
    }

    const auto db = openDb();
    if (!db)
        return 1;
    QString error;
    if (create) {
        worktime::MonthCreation r;
        if (!worktime::createMonthSheets(*db, firm, month, person, &r, &error))
            return fail(error);
        // The month's first day is passed as both ends of the period that lockedPayrollWarning
        // checks. These warnings never change the exit code.
        const QDate first = monthStart(month);
        for (int shifyr : std::as_const(r.createdPersons)) {
            const QString warning = personnel::lockedPayrollWarning(*db, shifyr, first, first);
            if (!warning.isEmpty())
                QTextStream(stderr) << QStringLiteral("Лице %1: ").arg(shifyr) << warning << Qt::endl;
        }
        print(QJsonDocument(QJsonObject{{QStringLiteral("CREATED"), r.created},
                                        {QStringLiteral("EXISTING"), r.existing},
                                        {QStringLiteral("NOT_WORKING"), r.notWorking},
                                        {QStringLiteral("NO_SCHEDULE"), r.noSchedule}}));
        return 0;
    }
    QSqlQuery q(*db);
    // With a person the range is that one number, e.g. 57..57; without one it is 1..32000.
    if (!worktime::execMonthSummary(q, firm, month, person > 0 ? person : 1, person > 0 ? person : 32000,
                                    &error))
        return fail(error);
    // Printed through jsonText, so the marked decimal values from rowsToJson come out as bare
    // numbers.
    print(QJsonDocument(rowsToJson(q)));
    return 0;
}

} // namespace kolv::cli
