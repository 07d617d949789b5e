/*
 * Runs the piecework sub-commands. A static map gives each sub-command its allowed options; these
 * are parsed with repeats refused and unknown words reported as bad options. Every sub-command
 * checks its options before calling openDb, so a usage error never opens the database; a failed
 * open just returns 1. add and set store through save, which calls saveEntry and then reruns the
 * month's listing to print the stored row found by its AUTONUM. list, year and earnings print the
 * query rows through printRows with a total summed in stotinki. earnings given a sheet fills the
 * sheet instead of printing.
 */
#include "cli/piecework_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "core/money.h"
#include "documents/piecework_store.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

// The help lines, printed by usage below the one-line synopsis.
const char* const kPieceworkUsage =
    R"(  piecework add --person SHIFYR --month GGGGMM --day D --op K --count C [--firm N]
                               a piece-work entry (VEDOMOST_MANIPULACII) of C pieces of the
                               company's operation K on day D, stored with the operation's
                               current rate; the value is the database's
  piecework set --autonum A [--day D] [--op K] [--count C]
                               the entry changed and stored again (with the current rate)
  piecework delete --autonum A
  piecework list --person SHIFYR --month GGGGMM
                               the person's entries of the month and their total
  piecework year --person SHIFYR --year YYYY
                               the person's earnings by month (VIEWVEDOMOST_ZARABOTKA_SHIFYR)
  piecework earnings --firm N --from GGGGMM --to GGGGMM [--ceh-from A --ceh-to B]
                               the company's earnings by month, department and person
                               (VIEWVEDOMOST_ZARABOTKA_FIRMA, every department without the
                               bounds) and the company's total
)";

namespace {

using kolv::documents::PieceEntry;

// Prints the reason, then the synopsis and help lines on stderr. Returns 2, the exit code for
// wrong usage.
int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << "Usage: kolvetra-cli [--db DATABASE] piecework add|set|delete|list|year|earnings ...\n"
        << kPieceworkUsage;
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

// The listing of a query as {NAME: rows, "totals": {COLUMN: total}}, the rows as rowsToJson()
// gives them, the total summed in stotinki from the values read.
int printRows(QSqlQuery& q, const QString& name, const QString& column) {
    // Each field's precision is passed to toJson. The column to total is gathered from every row
    // as the rows are read.
    QJsonArray rows;
    QVariantList values;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QJsonObject o;
        for (int i = 0; i < rec.count(); ++i)
            o.insert(rec.fieldName(i), toJson(rec.value(i), rec.field(i).precision()));
        rows.append(o);
        values.append(rec.value(column));
    }
    // The sum is taken in whole stotinki and divided by 100 only at the end. For example, 0.10 and
    // 0.20 sum to 30 stotinki, which becomes 0.3, with no floating-point drift building up across
    // rows.
    const QJsonValue total = moneyJson(double(kolv::documents::sumStotinki(values)) / 100.0);
    print(QJsonObject{{name, rows}, {QStringLiteral("totals"), QJsonObject{{column, total}}}});
    return 0;
}

// The required whole-number options NAMES into OUT (in order); *why set when one is missing or
// no number.
bool numbers(const CommandArgs& a, const QStringList& names, QList<int*> out, QString* why) {
    // names and out are matched by position, so out must have at least as many pointers. Presence
    // is checked here because a.number on its own is used for the optional options, as with --firm
    // in add.
    for (int i = 0; i < names.size(); ++i) {
        if (!a.has(names.at(i))) {
            *why = QStringLiteral("Липсва --") + names.at(i);
            return false;
        }
        if (!a.number(names.at(i), out.at(i), why))
            return false;
    }
    return true;
}

// The stored entry as its month's listing shows it.
int printEntry(QSqlDatabase db, const PieceEntry& e, int autonum) {
    // Reruns the same listing query as list for the entry's person and month, and searches it row
    // by row for the AUTONUM. The output therefore shows the values the database computed.
    QSqlQuery q(db);
    QString error;
    if (!kolv::documents::execEntries(q, e.shifyr, e.ggggmm, &error))
        return fail(error);
    for (const QJsonValue& r : rowsToJson(q))
        if (r.toObject().value(QStringLiteral("AUTONUM")).toInt() == autonum) {
            print(QJsonObject{{QStringLiteral("VEDOMOST_MANIPULACII"), r}});
            return 0;
        }
    // The save succeeded, but its row did not appear in the listing.
    return fail(QStringLiteral("Записът не е намерен след запис."));
}

int save(QSqlDatabase db, const PieceEntry& e) {
    // On failure the store's message goes to stderr and nothing is printed on stdout.
    const kolv::documents::PieceSaveResult r = kolv::documents::saveEntry(db, e);
    if (!r.ok)
        return fail(r.message);
    return printEntry(db, e, r.autonum);
}

} // namespace

int runPieceworkCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                        kolv::xlsx::Table* sheet) {
    // args.value(0) gives an empty string when there are no words, and an empty string is not a
    // key of the map.
    const QString sub = args.value(0);
    // The map's keys are also the list of valid sub-commands.
    static const QMap<QString, QStringList> options = {
        {QStringLiteral("add"),
         {QStringLiteral("person"), QStringLiteral("month"), QStringLiteral("day"), QStringLiteral("op"),
          QStringLiteral("count"), QStringLiteral("firm")}},
        {QStringLiteral("set"),
         {QStringLiteral("autonum"), QStringLiteral("day"), QStringLiteral("op"), QStringLiteral("count")}},
        {QStringLiteral("delete"), {QStringLiteral("autonum")}},
        {QStringLiteral("list"), {QStringLiteral("person"), QStringLiteral("month")}},
        {QStringLiteral("year"), {QStringLiteral("person"), QStringLiteral("year")}},
        {QStringLiteral("earnings"),
         {QStringLiteral("firm"), QStringLiteral("from"), QStringLiteral("to"), QStringLiteral("ceh-from"),
          QStringLiteral("ceh-to")}},
    };
    // A sheet is accepted only with earnings; any other sub-command, or none, is a usage error.
    if (!options.contains(sub) || (sheet && sub != u"earnings"))
        return usage(sheet ? QStringLiteral("Липсва earnings") : QStringLiteral("Липсва подкоманда"));
    const CommandArgs a =
        parseCommandArgs(args.mid(1), {options.value(sub), Repeat::Refused, Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    QString why;
    // The lambda writes its reason into the shared why, which the caller then passes to usage.
    const auto month = [&](const QString& name, QString* out) {
        *out = a.value(name);
        if (isValidMonthKey(*out))
            return true;
        why = QStringLiteral("--%1 трябва да е ГГГГММ").arg(name);
        return false;
    };

    if (sub == u"add") {
        PieceEntry e;
        int count = 0;
        // person, day, op and count are required; --firm is optional. The month is checked last.
        if (!numbers(a,
                     {QStringLiteral("person"), QStringLiteral("day"), QStringLiteral("op"),
                      QStringLiteral("count")},
                     {&e.shifyr, &e.den, &e.numManipulacia, &count}, &why) ||
            !a.number(QStringLiteral("firm"), &e.numFirma, &why) ||
            !month(QStringLiteral("month"), &e.ggggmm))
            return usage(why);
        e.broi = count;
        const auto db = openDb();
        return db ? save(*db, e) : 1;
    }
    if (sub == u"set") {
        int autonum = 0;
        if (!numbers(a, {QStringLiteral("autonum")}, {&autonum}, &why))
            return usage(why);
        // These zeros are only placeholders. Each value replaces the loaded one only if its option
        // was given.
        int day = 0, op = 0, count = 0;
        if (!a.number(QStringLiteral("day"), &day, &why) || !a.number(QStringLiteral("op"), &op, &why) ||
            !a.number(QStringLiteral("count"), &count, &why))
            return usage(why);
        const auto db = openDb();
        if (!db)
            return 1;
        PieceEntry e;
        QString error;
        // Only the options given replace the stored values. For example, "set --autonum 7 --count
        // 12" keeps entry 7's day and operation and stores it again with the current rate.
        if (!kolv::documents::loadEntry(*db, autonum, &e, &error))
            return fail(error);
        if (a.has(QStringLiteral("day")))
            e.den = day;
        if (a.has(QStringLiteral("op")))
            e.numManipulacia = op;
        if (a.has(QStringLiteral("count")))
            e.broi = count;
        return save(*db, e);
    }
    if (sub == u"delete") {
        int autonum = 0;
        if (!numbers(a, {QStringLiteral("autonum")}, {&autonum}, &why))
            return usage(why);
        const auto db = openDb();
        if (!db)
            return 1;
        QString error;
        if (!kolv::documents::deleteEntry(*db, autonum, &error))
            return fail(error);
        // Prints the deleted entry's number.
        print(QJsonObject{{QStringLiteral("deleted"), autonum}});
        return 0;
    }
    if (sub == u"list") {
        int shifyr = 0;
        QString ggggmm;
        if (!numbers(a, {QStringLiteral("person")}, {&shifyr}, &why) ||
            !month(QStringLiteral("month"), &ggggmm))
            return usage(why);
        const auto db = openDb();
        if (!db)
            return 1;
        QSqlQuery q(*db);
        QString error;
        if (!kolv::documents::execEntries(q, shifyr, ggggmm, &error))
            return fail(error);
        // The month's total is the sum of STOINOST_MANIPULACII.
        return printRows(q, QStringLiteral("VEDOMOST_MANIPULACII"), QStringLiteral("STOINOST_MANIPULACII"));
    }
    if (sub == u"year") {
        int shifyr = 0, year = 0;
        if (!numbers(a, {QStringLiteral("person"), QStringLiteral("year")}, {&shifyr, &year}, &why))
            return usage(why);
        // The year must be between 1 and 9999.
        if (year < 1 || year > 9999)
            return usage(QStringLiteral("--year трябва да е ГГГГ"));
        const auto db = openDb();
        if (!db)
            return 1;
        QSqlQuery q(*db);
        QString error;
        if (!kolv::documents::execYearEarnings(q, shifyr, year, &error))
            return fail(error);
        return printRows(q, QStringLiteral("VIEWVEDOMOST_ZARABOTKA_SHIFYR"),
                         QStringLiteral("ZARABOTKA_MESEC"));
    }

    // earnings
    kolv::documents::EarningsSelection s;
    // The upper department bound starts at 32767, the top of the range allowed below. Without the
    // bounds, no department is cut off at the top.
    s.cehTo = 32767;
    if (!numbers(a, {QStringLiteral("firm")}, {&s.firm}, &why) || !month(QStringLiteral("from"), &s.from) ||
        !month(QStringLiteral("to"), &s.to))
        return usage(why);
    // The two bounds must be given together or not at all.
    if (a.has(QStringLiteral("ceh-from")) != a.has(QStringLiteral("ceh-to")))
        return usage(QStringLiteral("--ceh-from и --ceh-to се дават заедно"));
    if (!a.number(QStringLiteral("ceh-from"), &s.cehFrom, &why) ||
        !a.number(QStringLiteral("ceh-to"), &s.cehTo, &why))
        return usage(why);
    // Both bounds must fit in a signed 16-bit value, from -32768 to 32767.
    if (s.cehFrom < -32768 || s.cehFrom > 32767 || s.cehTo < -32768 || s.cehTo > 32767)
        return usage(QStringLiteral("--ceh-from и --ceh-to трябва да са от -32768 до 32767"));
    const auto db = openDb();
    if (!db)
        return 1;
    QString error;
    // With a sheet, loadFirmEarnings fills it with the list the earnings view shows, and nothing
    // is printed.
    if (sheet)
        return kolv::documents::loadFirmEarnings(*db, s, sheet, &error) ? 0 : fail(error);
    QSqlQuery q(*db);
    if (!kolv::documents::execFirmEarnings(q, s, &error))
        return fail(error);
    return printRows(q, QStringLiteral("VIEWVEDOMOST_ZARABOTKA_FIRMA"), QStringLiteral("ZARABOTKA_MESEC"));
}

} // namespace kolv::cli
