/*
 * Turns the list command's words into the choices of one personnel reference list. The worktime
 * layer validates these choices and builds the stored-procedure call, and the rows are then loaded
 * into a table. The table either goes to a caller's sheet or is printed as JSON under the
 * procedure's name, with row and day totals. Option checks and the call's own validation come
 * before the database is opened, so wrong usage (exit 2) and refused choices (exit 1) need no
 * database.
 */
#include "cli/list_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "worktime/ref_lists.h"
#include "worktime/ref_lists_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

using kolv::worktime::RefList;

// Appended to the tool's --help output; the shorter text below is the one printed after a usage
// error.
const char* const kListUsage =
    R"(  list contracts-hired|fixed-term|released|reassigned|leave-used|leave-left --firm N
       --from dd.MM.yyyy --to dd.MM.yyyy [--kt K] [--sex m|f] [--uvo 1|2] [--leave-kind K]
       [--ceh-from A --ceh-to B]
                               the reference lists of the personnel: contracts whose work
                               started in the period (--kt, --sex), fixed-term contracts
                               ending in it (--kt), terminations (--uvo 1 ending, 2 dismissal;
                               --sex), changes of contract in force in it, leave overlapping it
                               (--leave-kind), leave left from the years --from YYYY --to YYYY
                               (--ceh-from, --ceh-to departments); rows and totals
)";

namespace {

const char* const kUsage =
    "Usage: kolvetra-cli [--db DATABASE] list contracts-hired|fixed-term|released|reassigned|leave-used "
    "--firm N --from dd.MM.yyyy --to dd.MM.yyyy\n"
    "            [--kt K] [--sex m|f] [--uvo 1|2] [--leave-kind K]\n"
    "       kolvetra-cli [--db DATABASE] list leave-left --firm N --from YYYY --to YYYY [--ceh-from A "
    "--ceh-to B]\n";

// Prints the reason, if any, then the usage text; exit code 2 marks wrong usage.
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

// The options each list takes besides --firm, --from and --to.
QStringList choiceOptions(RefList list) {
    // These names, together with firm, from and to, are the known options handed to the parser for
    // that list.
    switch (list) {
    case RefList::Hired:
        return {QStringLiteral("kt"), QStringLiteral("sex")};
    case RefList::FixedTerm:
        return {QStringLiteral("kt")};
    case RefList::Released:
        return {QStringLiteral("uvo"), QStringLiteral("sex")};
    case RefList::Reassigned:
        return {};
    case RefList::LeaveUsed:
        return {QStringLiteral("leave-kind")};
    case RefList::LeaveLeft:
        return {QStringLiteral("ceh-from"), QStringLiteral("ceh-to")};
    }
    // Reached only for a value outside the enum's cases.
    return {};
}

} // namespace

int runListCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                   kolv::xlsx::Table* sheet) {
    // value(0) yields an empty string when there are no words, so the lookup fails and the message
    // tells a missing list from an unknown one.
    const std::optional<RefList> list = kolv::worktime::refListByCliName(args.value(0));
    if (!list)
        return usage(args.isEmpty() ? QStringLiteral("Липсва списък")
                                    : QStringLiteral("Непознат списък: ") + args.first());
    const CommandArgs a = parseCommandArgs(
        args.mid(1), {QStringList{QStringLiteral("firm"), QStringLiteral("from"), QStringLiteral("to")} +
                          choiceOptions(*list),
                      Repeat::Refused, Words::Extra});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    // The three base options are required for every list, whatever its choices.
    if (!a.has(QStringLiteral("firm")) || !a.has(QStringLiteral("from")) || !a.has(QStringLiteral("to")))
        return usage(QStringLiteral("Липсва --firm N, --from или --to"));
    kolv::worktime::RefListChoices c;
    QString why;
    if (!a.number(QStringLiteral("firm"), &c.firm, &why))
        return usage(why);
    // leave-left takes years, kept as text and not parsed as dates; every other list parses
    // dd.MM.yyyy dates.
    if (*list == RefList::LeaveLeft) {
        c.yearFrom = a.value(QStringLiteral("from"));
        c.yearTo = a.value(QStringLiteral("to"));
    } else if (!a.date(QStringLiteral("from"), &c.from, &why) || !a.date(QStringLiteral("to"), &c.to, &why)) {
        return usage(why);
    }
    // A chosen code: "По избор" with it; without the option "Всички".
    for (const QString& option : {QStringLiteral("kt"), QStringLiteral("leave-kind")}) {
        if (!a.has(option))
            continue;
        // Both options write the same code field. choiceOptions offers kt only to contracts-hired
        // and fixed-term, and leave-kind only to leave-used, so no list has both among its known
        // options.
        int code = 0;
        if (!a.number(option, &code, &why))
            return usage(why);
        c.byChoice = true;
        c.code = code;
    }
    if (a.has(QStringLiteral("ceh-from")) || a.has(QStringLiteral("ceh-to"))) {
        int from = 0, to = 0;
        // A single department bound is refused; the two together switch the list to choice mode
        // with that range.
        if (!a.has(QStringLiteral("ceh-from")) || !a.has(QStringLiteral("ceh-to")))
            return usage(QStringLiteral("--ceh-from и --ceh-to се задават заедно"));
        if (!a.number(QStringLiteral("ceh-from"), &from, &why) ||
            !a.number(QStringLiteral("ceh-to"), &to, &why))
            return usage(why);
        c.byChoice = true;
        c.cehFrom = from;
        c.cehTo = to;
    }
    if (a.has(QStringLiteral("sex"))) {
        const QString sex = a.value(QStringLiteral("sex"));
        if (sex != u"m" && sex != u"f")
            return usage(QStringLiteral("--sex трябва да е m или f"));
        // m selects men and f selects women; any other letter was refused just above.
        c.sex = sex == u"m" ? kolv::worktime::SexChoice::Men : kolv::worktime::SexChoice::Women;
    }
    if (a.has(QStringLiteral("uvo"))) {
        const QString uvo = a.value(QStringLiteral("uvo"));
        if (uvo != u"1" && uvo != u"2")
            return usage(QStringLiteral("--uvo трябва да е 1 или 2"));
        // 1 selects contracts ended and 2 selects dismissals.
        c.order = uvo == u"1" ? kolv::worktime::OrderChoice::Ending : kolv::worktime::OrderChoice::Dismissal;
    }
    // refListCall checks the combined choices and builds the procedure call; its refusal exits 1
    // while the database is still unopened.
    const std::optional<kolv::worktime::RefListCall> call = kolv::worktime::refListCall(*list, c, &why);
    if (!call)
        return fail(why);

    const auto db = openDb();
    if (!db)
        return 1;
    kolv::xlsx::Table table;
    QString error;
    if (!kolv::worktime::loadRefList(*db, *list, *call, &table, &error))
        return fail(error);
    // With a sheet, the table is moved into it and nothing is printed, so the columns and titles
    // reach the caller unchanged.
    if (sheet) {
        *sheet = std::move(table);
        return 0;
    }
    QJsonArray rows;
    // Each row becomes an object keyed by column name. row.value(i) yields an invalid QVariant
    // when a row is shorter than the column list.
    for (const QVariantList& row : std::as_const(table.rows)) {
        QJsonObject o;
        for (int i = 0; i < table.columns.size(); ++i) {
            const QVariant v = row.value(i);
            // Only non-null money cells go through moneyJson; a null money cell is converted by
            // toJson like any other null.
            const bool money = table.columns.at(i).kind == kolv::xlsx::CellKind::Money && !v.isNull();
            o.insert(table.columns.at(i).name, money ? moneyJson(v.toDouble()) : toJson(v));
        }
        rows.append(o);
    }
    const kolv::worktime::RefListTotals totals = kolv::worktime::refListTotals(*list, table);
    QJsonObject t{{QStringLiteral("ROWS"), totals.rows}};
    // DNI appears only when the list's totals include a day count.
    if (totals.days)
        t.insert(QStringLiteral("DNI"), qint64(*totals.days));
    // The rows sit under the procedure's name, next to a "totals" object holding ROWS and, when
    // present, DNI.
    const QByteArray out =
        jsonText(QJsonDocument(QJsonObject{{call->procedure, rows}, {QStringLiteral("totals"), t}}));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

} // namespace kolv::cli
