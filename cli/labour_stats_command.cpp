/*
 * Implements three commands, headcount, normcheck, and stats quarter|year, each printing one JSON
 * object through jsonText. They share the option checks: firm 1..32767, a GGGGMM month, and a
 * four-digit year above zero. All options are checked before the database is opened. Each command
 * loads its rows through the worktime store functions and turns the row maps into JSON objects
 * without a scale.
 */
#include "cli/labour_stats_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "worktime/labour_stats.h"
#include "worktime/labour_stats_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

const char* const kLabourStatsUsage =
    R"(  headcount --firm N --month GGGGMM [--sex all|men|women] [--category K]
                               the month's Form 76 recap by personnel category
                               (VIEWF76_REKAPIT_SRSPIS) with the totals and the list count
                               on the previous month's last day (BroiPredhMes)
  normcheck --firm N --month GGGGMM
                               the persons whose Form 76 misses the month's norm
                               (VIEW_PROV_NRVF76) and their number BrRed
  stats quarter --firm N --year YYYY --quarter 1..4
                               the quarterly labour statistics: every STATISTIKA column (null
                               when not computed) and the calculated columns
  stats year --firm N --year YYYY
                               the annual labour statistics: every STATISTIKA_GGGG column
)";

namespace {

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    // The shared help text is printed after every usage error, whichever of the three commands
    // raised it.
    err << "Usage:\n" << kLabourStatsUsage;
    return 2;
}

int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

void print(const QJsonObject& o) {
    const QByteArray out = jsonText(QJsonDocument(o));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// A missing --firm gives an empty value whose toInt fails, so missing, non-numeric and
// out-of-range values get the same message. The upper bound is the largest signed 16-bit value.
bool firmOf(const CommandArgs& a, int* firm, QString* why) {
    bool ok = false;
    *firm = a.value(QStringLiteral("firm")).toInt(&ok);
    if (!ok || *firm <= 0 || *firm > 32767) {
        *why = QStringLiteral("Липсва --firm N");
        return false;
    }
    return true;
}

bool monthOf(const CommandArgs& a, QString* month, QString* why) {
    *month = a.value(QStringLiteral("month"));
    if (!isValidMonthKey(*month)) {
        *why = QStringLiteral("Липсва --month ГГГГММ");
        return false;
    }
    return true;
}

// A year field must be a four-digit year.
bool yearOf(const CommandArgs& a, int* year, QString* why) {
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    const QString text = a.value(QStringLiteral("year"));
    // The regex alone would accept "0000"; the toInt check rejects it.
    if (!fourDigits.match(text).hasMatch() || text.toInt() < 1) {
        *why = QStringLiteral("Годината трябва да е четирицифрено число: ") + text;
        return false;
    }
    *year = text.toInt();
    return true;
}

// Values are converted without a scale, so no value here takes the two-decimal money form;
// non-integral doubles get 15 significant digits.
QJsonArray rowsJson(const QList<QVariantMap>& rows) {
    QJsonArray list;
    for (const QVariantMap& r : rows) {
        QJsonObject o;
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            o.insert(it.key(), toJson(it.value()));
        list.append(o);
    }
    return list;
}

} // namespace

int runHeadcountCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    const CommandArgs a = parseCommandArgs(args, {{QStringLiteral("firm"), QStringLiteral("month"),
                                                   QStringLiteral("sex"), QStringLiteral("category")},
                                                  Repeat::Refused,
                                                  Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    worktime::RecapQuery query;
    QString why;
    if (!firmOf(a, &query.firm, &why) || !monthOf(a, &query.month, &why))
        return usage(why);
    // With "all" the query's sex bounds keep their defaults; "men" lowers only the upper bound to
    // 0 and "women" raises only the lower bound to 1.
    const QString sex = a.has(QStringLiteral("sex")) ? a.value(QStringLiteral("sex")) : QStringLiteral("all");
    if (sex == u"men")
        query.sexTo = 0;
    else if (sex == u"women")
        query.sexFrom = 1;
    else if (sex != u"all")
        return usage(QStringLiteral("--sex е all, men или women"));
    if (a.has(QStringLiteral("category"))) {
        int k = 0;
        // If number() accepts the value but it is outside 0..99, why stays empty and the range
        // message is shown instead.
        if (!a.number(QStringLiteral("category"), &k, &why) || k < 0 || k > 99)
            return usage(why.isEmpty() ? QStringLiteral("--category е от 0 до 99") : why);
        // A single category is passed as a range with equal ends.
        query.categoryFrom = query.categoryTo = k;
    }
    const auto db = openDb();
    if (!db)
        return 1;
    QList<QVariantMap> rows;
    QList<worktime::StatPerson> persons;
    QString error;
    if (!worktime::loadRecapRows(*db, query, &rows, &error) ||
        !worktime::loadStatPersons(*db, query.firm, &persons, &error))
        return fail(error);
    // The count is taken on the day before the month's first day, the previous month's last day;
    // e.g. month 202403 counts on 2024-02-29.
    const QDate first(query.month.left(4).toInt(), query.month.mid(4, 2).toInt(), 1);
    QJsonObject totals;
    // The totals are computed from the same rows that are printed, after any sex or category
    // narrowing.
    const QVariantMap t = worktime::recapTotals(rows);
    for (auto it = t.cbegin(); it != t.cend(); ++it)
        totals.insert(it.key(), toJson(it.value()));
    print(QJsonObject{{QStringLiteral("VIEWF76_REKAPIT_SRSPIS"), rowsJson(rows)},
                      {QStringLiteral("totals"), totals},
                      {QStringLiteral("BroiPredhMes"), worktime::employeesOn(persons, first.addDays(-1))}});
    return 0;
}

int runNormCheckCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    const CommandArgs a = parseCommandArgs(
        args, {{QStringLiteral("firm"), QStringLiteral("month")}, Repeat::Refused, Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    int firm = 0;
    QString month, why;
    if (!firmOf(a, &firm, &why) || !monthOf(a, &month, &why))
        return usage(why);
    const auto db = openDb();
    if (!db)
        return 1;
    QList<QVariantMap> rows;
    QString error;
    if (!worktime::loadNormCheckRows(*db, firm, month, &rows, &error))
        return fail(error);
    print(QJsonObject{{QStringLiteral("VIEW_PROV_NRVF76"), rowsJson(rows)},
                      {QStringLiteral("BrRed"), rows.size()}});
    return 0;
}

int runStatsCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    const QString kind = args.value(0);
    if (kind != u"quarter" && kind != u"year")
        return usage(QStringLiteral("Липсва quarter или year"));
    // --quarter is a known option only for "stats quarter", so passing it to "stats year" is
    // refused by the parser.
    QStringList known = {QStringLiteral("firm"), QStringLiteral("year")};
    if (kind == u"quarter")
        known << QStringLiteral("quarter");
    const CommandArgs a = parseCommandArgs(args.mid(1), {known, Repeat::Refused, Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    int firm = 0, year = 0, quarter = 0;
    QString why;
    if (!firmOf(a, &firm, &why) || !yearOf(a, &year, &why))
        return usage(why);
    // Any failure here, whether a missing value, a non-number or a number out of range, is
    // reported with the same range message; number()'s own reason is dropped.
    if (kind == u"quarter" &&
        (!a.number(QStringLiteral("quarter"), &quarter, &why) || quarter < 1 || quarter > 4))
        return usage(QStringLiteral("--quarter е от 1 до 4"));
    const auto db = openDb();
    if (!db)
        return 1;
    QString error;
    QStringList columns;
    // calculated stays empty for a year, so only the table's columns are printed then.
    worktime::StatRow row, calculated;
    if (kind == u"quarter") {
        QList<worktime::StatMonthInput> months;
        if (!worktime::tableColumns(*db, QStringLiteral("STATISTIKA"), &columns, &error) ||
            !worktime::loadQuarterInputs(*db, firm, year, quarter, &months, &error))
            return fail(error);
        row = worktime::quarterRow(year, quarter, months);
        calculated = worktime::quarterCalculated(row);
    } else {
        worktime::StatYearInput input;
        if (!worktime::tableColumns(*db, QStringLiteral("STATISTIKA_GGGG"), &columns, &error) ||
            !worktime::loadYearInput(*db, firm, year, &input, &error))
            return fail(error);
        row = worktime::yearRow(input);
    }
    QJsonObject o;
    // The keys follow the table's column list as read from the database. The calculated values are
    // inserted afterwards, so a calculated name equal to a table column replaces that column's
    // value.
    for (const QString& c : columns)
        o.insert(c, toJson(row.value(c)));
    for (auto it = calculated.cbegin(); it != calculated.cend(); ++it)
        o.insert(it.key(), toJson(it.value()));
    print(o);
    return 0;
}

} // namespace kolv::cli
