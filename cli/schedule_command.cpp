/*
 * Runs "schedule generate" and "schedule show". Both validate --from/--to month keys and the
 * optional regime and shift numbers before the database is opened; only generate also accepts
 * --position, and a repeated option is refused. Show queries the stored schedules, narrowed to the
 * months and optionally to one regime and shift, and prints the rows as a JSON array. Generate
 * builds a list of jobs, either every schedule the generator knows or those of the named regime.
 * It runs the generator for each job over whole months from..to and prints one object per job that
 * produced at least one month.
 */
#include "cli/schedule_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "worktime/schedule.h"
#include "worktime/schedule_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

namespace {

const char* kScheduleUsage =
    "Usage: kolvetra-cli [--db DATABASE] schedule generate --from GGGGMM --to GGGGMM [--regime N [--shift N] "
    "[--position P]]\n"
    "       kolvetra-cli [--db DATABASE] schedule show --from GGGGMM --to GGGGMM [--regime N] [--shift N]\n";

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kScheduleUsage;
    return 2;
}

int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

void print(const QJsonArray& rows) {
    const QByteArray out = QJsonDocument(rows).toJson(QJsonDocument::Indented);
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// One schedule to generate: a regime, a shift and the shift's start position.
struct Job {
    // Set to 0 for weekday schedules, whose job uses shift 0 and position 0.
    int regime = 0;
    int shift = 0;
    int position = 0;
};

// Every schedule the generator knows, each stored row once (regime 11 shares regime 0's rows).
QList<Job> allJobs() {
    // Walks regimes 0..15 and skips those with no pattern, as well as those whose rows are stored
    // under another regime, so each stored row is generated once. A weekday regime yields one job
    // with shift 0 and position 0. A rotating regime yields one job per shift from 1 to r.shifts,
    // each starting at its default position.
    QList<Job> jobs;
    for (int regime = 0; regime <= 15; ++regime) {
        const worktime::RegimeSchedule r = worktime::regimeSchedule(regime);
        if (r.pattern == worktime::SchedulePattern::None || r.storedRegime != regime)
            continue;
        if (r.pattern == worktime::SchedulePattern::Weekdays) {
            jobs.append({regime, 0, 0});
            continue;
        }
        for (int shift = 1; shift <= r.shifts; ++shift)
            jobs.append({regime, shift, worktime::defaultStartPosition(regime, shift)});
    }
    return jobs;
}

} // namespace

int runScheduleCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    if (args.isEmpty() || (args.first() != u"generate" && args.first() != u"show"))
        return usage(QStringLiteral("Липсва generate или show"));
    const bool generate = args.first() == u"generate";
    // --position is known only to generate, so "show --position" is rejected as a bad option.
    QStringList known = {QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("regime"),
                         QStringLiteral("shift")};
    if (generate)
        known << QStringLiteral("position");
    const CommandArgs a = parseCommandArgs(args.mid(1), {known, Repeat::Refused, Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    const QMap<QString, QString>& named = a.named;
    const QString from = named.value(QStringLiteral("from"));
    const QString to = named.value(QStringLiteral("to"));
    // The keys are compared as strings, which orders six-digit year-month keys by time: "202312"
    // comes before "202401".
    if (!isValidMonthKey(from) || !isValidMonthKey(to) || from > to)
        return usage(QStringLiteral("--from и --to трябва да са ГГГГММ, --from не след --to"));
    // The option name has its leading "--" cut off to give the key. An absent key succeeds and
    // leaves *out at -1. A present key must parse as a non-negative integer.
    auto number = [&](const char* name, int* out) {
        const QString key = QString::fromLatin1(name).mid(2);
        if (!named.contains(key))
            return true;
        bool ok = false;
        *out = named.value(key).toInt(&ok);
        return ok && *out >= 0;
    };
    // -1 stands for "not given" throughout. Values given on the command line are always 0 or more.
    int regime = -1, shift = -1, position = -1;
    if (!number("--regime", &regime) || !number("--shift", &shift) || !number("--position", &position))
        return usage(QStringLiteral("--regime, --shift и --position трябва да са цели числа"));
    // A shift or start position has no meaning without the regime it belongs to.
    if (regime < 0 && (shift >= 0 || position >= 0))
        return usage(QStringLiteral("--shift и --position изискват --regime"));

    const auto db = openDb();
    if (!db)
        return 1;
    if (!generate) {
        QSqlQuery q(*db);
        QString error;
        worktime::StoredSchedulesFilter f;
        f.from = from;
        f.to = to;
        // A given regime or shift narrows its filter range to that single value. An omitted one
        // leaves the filter's range as it was.
        if (regime >= 0)
            f.regimeFrom = f.regimeTo = regime;
        if (shift >= 0)
            f.shiftFrom = f.shiftTo = shift;
        if (!worktime::execStoredSchedules(q, f, &error))
            return fail(error);
        print(rowsToJson(q));
        return 0;
    }

    QList<Job> jobs;
    if (regime < 0) {
        jobs = allJobs();
    } else {
        const worktime::RegimeSchedule r = worktime::regimeSchedule(regime);
        // For a rotating regime, there is one job per shift, or only for the shift named by
        // --shift. Each job uses --position when given, otherwise that shift's default. A --shift
        // outside 1..shifts yields no job and an empty array. Any other pattern gives a single job
        // with shift 0, ignoring --shift and --position.
        if (r.pattern == worktime::SchedulePattern::Cycle14 ||
            r.pattern == worktime::SchedulePattern::Cycle16) {
            for (int s = 1; s <= r.shifts; ++s)
                if (shift < 0 || s == shift)
                    jobs.append(
                        {regime, s, position >= 0 ? position : worktime::defaultStartPosition(regime, s)});
        } else {
            jobs.append({regime, 0, 0});
        }
    }
    QJsonArray out;
    for (const Job& j : std::as_const(jobs)) {
        int months = 0;
        QString error;
        // monthStart and monthEnd widen the range to whole months. The generator reports through
        // &months how many months it wrote, and the first error stops the command with 1.
        if (!worktime::generateScheduleInto(*db, j.regime, j.shift, j.position, monthStart(from),
                                            monthEnd(to), &months, &error))
            return fail(error);
        // Jobs that wrote no month are left out of the printed array.
        if (months == 0)
            continue;
        // NUM_RABVR and NUM_SMIANA come from scheduleKey, the key the rows are stored under, not
        // straight from the job's regime and shift.
        const worktime::ScheduleKey key = worktime::scheduleKey(j.regime, j.shift);
        const worktime::RegimeSchedule r = worktime::regimeSchedule(j.regime);
        // POSITION is null for weekday schedules, which have no start position.
        out.append(QJsonObject{{QStringLiteral("NUM_RABVR"), key.numRabvr},
                               {QStringLiteral("NUM_SMIANA"), key.numSmiana},
                               {QStringLiteral("POSITION"), r.pattern == worktime::SchedulePattern::Weekdays
                                                                ? QJsonValue(QJsonValue::Null)
                                                                : QJsonValue(j.position)},
                               {QStringLiteral("MONTHS"), months}});
    }
    print(out);
    return 0;
}

} // namespace kolv::cli
