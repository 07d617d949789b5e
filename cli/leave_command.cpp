/*
 * Runs the leave verbs add, book, list and delete from command-line words. Each verb checks its
 * own options first, then opens the database through the supplied opener and hands the storage
 * work to the worktime leave functions. Results go to stdout as JSON with exit 0. A refusal or
 * database error goes to stderr with exit 1, and wrong usage goes to stderr with exit 2. The
 * helpers parseAbsenceArgs, absenceFirm, absenceFail and printAbsenceObject are exported through
 * the header, so they sit outside the anonymous namespace.
 */
#include "cli/leave_command.h"

#include "cli/json_rows.h"
#include "core/dates.h"
#include "worktime/form76_store.h"
#include "worktime/leave_store.h"
#include "worktime/sick_leave.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

// The first word must be one of VERBS. The remaining words are parsed with repeated options
// refused, and COLUMN=VALUE words are accepted only when ALLOW_ASSIGNMENTS is set.
AbsenceArgs parseAbsenceArgs(const QStringList& args, const QStringList& verbs, const QStringList& known,
                             bool allowAssignments) {
    AbsenceArgs a;
    // An empty list or an unknown verb leaves no options parsed and sets bad to the allowed verbs
    // joined by "|", e.g. add|book|list|delete.
    if (args.isEmpty() || !verbs.contains(args.first())) {
        a.bad = QStringLiteral("Липсва ") + verbs.join(QStringLiteral("|"));
        return a;
    }
    // Assigning through the base reference fills only the CommandArgs part, so verb is set
    // afterwards from the first word.
    static_cast<CommandArgs&>(a) = parseCommandArgs(
        args.mid(1), {known, Repeat::Refused, allowAssignments ? Words::Assignments : Words::Extra});
    a.verb = args.first();
    return a;
}

// WHY must be non-null, because it is written on every failure path.
bool absenceFirm(QSqlDatabase db, const AbsenceArgs& a, int shifyr, int* firm, QString* why) {
    // An explicit --firm wins even when it differs from the person's own company; a malformed
    // number fails with the parser's message.
    if (a.has(QStringLiteral("firm")))
        return a.number(QStringLiteral("firm"), firm, why);
    worktime::PersonWorkTime p;
    if (!worktime::loadPersonWorkTime(db, shifyr, &p, why)) {
        // When the loader fails without giving a reason, the failure is reported as a missing
        // person with that code.
        if (why->isEmpty())
            *why = QStringLiteral("Няма лице с код %1").arg(shifyr);
        return false;
    }
    *firm = p.numFirma;
    return true;
}

int absenceFail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

// Writes a single-member object such as {"AUTONUM": 17} through the shared JSON formatter.
void printAbsenceObject(const QString& key, int value) {
    const QByteArray out = kolv::cli::jsonText(QJsonDocument(QJsonObject{{key, value}}));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

namespace {

const char* kLeaveUsage =
    "Usage: kolvetra-cli leave add --person SHIFYR --from dd.MM.yyyy --to dd.MM.yyyy --kind NVID_OTP\n"
    "                              [--days N] [--kt N] [--zap-num X] [--zap-date dd.MM.yyyy]\n"
    "                              [--molba-num N] [--molba-date dd.MM.yyyy] [--autonum A] [--firm N]\n"
    "       kolvetra-cli leave book --autonum A [--days N --year YYYY --month GGGGMM]\n"
    "                               [--study-days N --study-year YYYY --study-month GGGGMM]\n"
    "       kolvetra-cli leave list --person SHIFYR\n"
    "       kolvetra-cli leave delete --autonum A [--firm N]\n";

// The reason, when there is one, is printed before the usage text; exit code 2 marks wrong usage.
int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kLeaveUsage;
    return 2;
}

void printRows(QSqlQuery& q) {
    const QByteArray out = kolv::cli::jsonText(QJsonDocument(rowsToJson(q)));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// A refused store exits 1 with its message. A warning is printed to stderr but still counts as
// success, and the autonum the store returned is then printed under KEY.
int finish(const worktime::StoreResult& r, const QString& key) {
    if (!r.ok())
        return absenceFail(r.message);
    if (!r.warning.isEmpty())
        QTextStream(stderr) << r.warning << Qt::endl;
    printAbsenceObject(key, r.autonum);
    return 0;
}

// Skipped, and any value outside the three cases, fall through to the final "skipped".
QString outcomeText(worktime::BookingOutcome o) {
    switch (o) {
    case worktime::BookingOutcome::Booked:
        return QStringLiteral("booked");
    case worktime::BookingOutcome::Refused:
        return QStringLiteral("refused");
    case worktime::BookingOutcome::Skipped:
        break;
    }
    return QStringLiteral("skipped");
}

} // namespace

int runLeaveCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    const AbsenceArgs a = parseAbsenceArgs(
        args,
        {QStringLiteral("add"), QStringLiteral("book"), QStringLiteral("list"), QStringLiteral("delete")},
        {QStringLiteral("person"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("kind"),
         QStringLiteral("days"), QStringLiteral("kt"), QStringLiteral("zap-num"), QStringLiteral("zap-date"),
         QStringLiteral("molba-num"), QStringLiteral("molba-date"), QStringLiteral("autonum"),
         QStringLiteral("firm"), QStringLiteral("year"), QStringLiteral("month"),
         QStringLiteral("study-days"), QStringLiteral("study-year"), QStringLiteral("study-month")},
        false);
    // Unknown verbs and bad options stop here with exit 2, before any database work.
    if (!a.bad.isEmpty())
        return usage(a.bad);
    QString why;
    // Both codes are parsed for every verb, so a malformed --person or --autonum is a usage error
    // even for a verb that does not use it.
    int person = 0, autonum = 0;
    if (!a.number(QStringLiteral("person"), &person, &why) ||
        !a.number(QStringLiteral("autonum"), &autonum, &why))
        return usage(why);

    if (a.verb == u"list") {
        // Each verb checks its required options before calling openDb, so usage errors (exit 2)
        // are found without opening the database.
        if (person <= 0)
            return usage(QStringLiteral("Липсва --person SHIFYR"));
        const auto db = openDb();
        if (!db)
            return 1;
        QSqlQuery q(*db);
        if (!worktime::execLeaveList(q, person, &why))
            return absenceFail(why);
        printRows(q);
        return 0;
    }

    if (a.verb == u"delete") {
        if (autonum <= 0)
            return usage(QStringLiteral("Липсва --autonum A"));
        const auto db = openDb();
        if (!db)
            return 1;
        // The stored leave is loaded first because the person code, and through it the company,
        // come from that row and not from the options.
        worktime::LeaveRow row;
        int firm = 0;
        if (!worktime::loadLeave(*db, autonum, &row, &why) || !absenceFirm(*db, a, row.shifyr, &firm, &why))
            return absenceFail(why);
        return finish(worktime::deleteLeave(*db, firm, autonum), QStringLiteral("DELETED"));
    }

    if (a.verb == u"book") {
        if (autonum <= 0)
            return usage(QStringLiteral("Липсва --autonum A"));
        // The annual and study requests are filled from separate option groups. They are booked
        // together for the person of leave A, from the leave's first date.
        worktime::BookingRequest annual, study;
        if (!a.number(QStringLiteral("days"), &annual.days, &why) ||
            !a.number(QStringLiteral("year"), &annual.year, &why) ||
            !a.number(QStringLiteral("study-days"), &study.days, &why) ||
            !a.number(QStringLiteral("study-year"), &study.year, &why))
            return usage(why);
        annual.ggggmm = a.value(QStringLiteral("month"));
        study.ggggmm = a.value(QStringLiteral("study-month"));
        // A payment month is validated only for a request that asks for booking, so a --month
        // given without --days is not checked.
        for (const auto* r : {&annual, &study})
            if (r->requested() && !isValidMonthKey(r->ggggmm))
                return usage(QStringLiteral("Месецът за изплащане трябва да е ГГГГММ"));
        const auto db = openDb();
        if (!db)
            return 1;
        worktime::LeaveRow row;
        worktime::BookingResult result;
        if (!worktime::loadLeave(*db, autonum, &row, &why) ||
            !worktime::bookEntitlement(*db, row.shifyr, row.from, annual, study, &result, &why))
            return absenceFail(why);
        // Printed with indentation straight from QJsonDocument rather than through jsonText.
        const QByteArray out =
            QJsonDocument(QJsonObject{{QStringLiteral("ANNUAL"), outcomeText(result.annual)},
                                      {QStringLiteral("STUDY"), outcomeText(result.study)}})
                .toJson(QJsonDocument::Indented);
        fwrite(out.constData(), 1, size_t(out.size()), stdout);
        // The outcomes are already on stdout when this check runs, so a refusal of either request
        // prints both outcomes and then exits 1 with the refusal message.
        const bool refused = result.annual == worktime::BookingOutcome::Refused ||
                             result.study == worktime::BookingOutcome::Refused;
        if (refused)
            return absenceFail(worktime::entitlementRefusedMessage());
        return 0;
    }

    // add (a change of leave A with --autonum)
    worktime::LeaveRow row;
    row.autonum = autonum;
    row.shifyr = person;
    int kt = 0, molba = 0;
    // Every date and number is parsed before the required options are checked, so a malformed
    // optional value is reported before a missing --from.
    if (!a.date(QStringLiteral("from"), &row.from, &why) || !a.date(QStringLiteral("to"), &row.to, &why) ||
        !a.date(QStringLiteral("zap-date"), &row.zapDate, &why) ||
        !a.date(QStringLiteral("molba-date"), &row.molbaDate, &why) ||
        !a.number(QStringLiteral("kind"), &row.kind, &why) || !a.number(QStringLiteral("kt"), &kt, &why) ||
        !a.number(QStringLiteral("molba-num"), &molba, &why))
        return usage(why);
    if (person <= 0 || !a.has(QStringLiteral("from")) || !a.has(QStringLiteral("to")) ||
        !a.has(QStringLiteral("kind")))
        return usage(QStringLiteral("Нужни са --person, --from, --to и --kind"));
    // The day count is first set from the period between the two dates. --days, when given, is
    // parsed into the same field afterwards.
    row.days = worktime::periodDays(row.from, row.to);
    if (!a.number(QStringLiteral("days"), &row.days, &why))
        return usage(why);
    // kt and the request number are copied only when given; otherwise the row keeps its own values
    // for them.
    if (a.has(QStringLiteral("kt")))
        row.kt = kt;
    if (a.has(QStringLiteral("molba-num")))
        row.molbaNum = molba;
    row.zapNum = a.value(QStringLiteral("zap-num"));
    const auto db = openDb();
    if (!db)
        return 1;
    int firm = 0;
    // The company is resolved only after the database is open, from --firm or from the person's
    // NUMFIRMA.
    if (!absenceFirm(*db, a, person, &firm, &why))
        return absenceFail(why);
    return finish(worktime::saveLeave(*db, firm, row), QStringLiteral("AUTONUM"));
}

} // namespace kolv::cli
