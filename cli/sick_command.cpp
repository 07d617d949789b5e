/*
 * Handles sick-leave records in three registers, doc, old and base, through the verbs add, list
 * and delete. The arguments are parsed once against every known option, and all usage checks run
 * before the database is opened. list runs the chosen register's list query for one person and
 * prints the rows as JSON. delete removes a base month directly; for a doc or old record it first
 * loads the record to learn its person, then resolves the firm and deletes. add fills a row of the
 * chosen register from options and COLUMN=VALUE words; when --autonum names an existing record, it
 * keeps the stored values of the fields not given. Every store result passes through finish.
 */
#include "cli/sick_command.h"

#include "cli/json_rows.h"
#include "cli/leave_command.h"
#include "core/dates.h"
#include "core/encoding.h"
#include "worktime/sick_leave_store.h"

#include <QJsonDocument>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

namespace {

const char* kSickUsage =
    "Usage: kolvetra-cli sick add --register doc --person SHIFYR --from dd.MM.yyyy --to dd.MM.yyyy\n"
    "                             --kind DOK_VID [--days N] [--primary 1|2] [--month GGGGMM] [--pored N]\n"
    "                             [--autonum A] [--firm N] [COLUMN=VALUE ...]\n"
    "       kolvetra-cli sick add --register old --person SHIFYR --from dd.MM.yyyy --to dd.MM.yyyy\n"
    "                             --kind VID_BOLN [--days N] [--primary 1|2] [--base GGGGMM] [--mkb N]\n"
    "                             [--autonum A] [--firm N] [--year YYYY]\n"
    "       kolvetra-cli sick add --register base --person SHIFYR --month GGGGMM [--window GGGGMM-GGGGMM]\n"
    "                             [--autonum A] [COLUMN=VALUE ...]\n"
    "       kolvetra-cli sick list --person SHIFYR [--register doc|old|base] [--window GGGGMM-GGGGMM]\n"
    "       kolvetra-cli sick delete --register doc|old|base --autonum A [--firm N]\n";

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kSickUsage;
    return 2;
}

// A failed result goes to absenceFail with its message. A successful one may still carry a
// warning, which goes to stderr before the object with KEY and the autonum is printed. Only
// success returns 0.
int finish(const worktime::StoreResult& r, const QString& key) {
    if (!r.ok())
        return absenceFail(r.message);
    if (!r.warning.isEmpty())
        QTextStream(stderr) << r.warning << Qt::endl;
    printAbsenceObject(key, r.autonum);
    return 0;
}

// "--window FIRST-LAST", the default window otherwise.
bool readWindow(const AbsenceArgs& a, worktime::BaseWindow* w, QString* why) {
    *w = worktime::defaultBaseWindow();
    if (!a.has(QStringLiteral("window")))
        return true;
    // The text must split into exactly two valid month keys: "202301-202312" gives {"202301",
    // "202312"}, while "202301" alone or three parts is rejected.
    const QStringList parts = a.value(QStringLiteral("window")).split(u'-');
    if (parts.size() != 2 || !isValidMonthKey(parts[0]) || !isValidMonthKey(parts[1])) {
        *why = QStringLiteral("--window трябва да е ГГГГММ-ГГГГММ");
        return false;
    }
    *w = {parts[0], parts[1]};
    return true;
}

// COLUMN=VALUE words: the column must be one of ALLOWED; dates as dd.MM.yyyy for date columns.
bool readAssignments(const AbsenceArgs& a, const QStringList& allowed, QVariantMap* out, QString* why) {
    // Columns are matched case-insensitively against ALLOWED, and the text must also pass
    // checkInputText, which supplies the reason on failure. A later assignment to the same column
    // replaces an earlier one.
    for (const QString& s : a.assignments) {
        const qsizetype eq = s.indexOf(u'=');
        const QString col = s.left(eq).toUpper();
        const QString text = s.mid(eq + 1);
        if (!allowed.contains(col)) {
            *why = QStringLiteral("Непозната колона: ") + col;
            return false;
        }
        if (!checkInputText(text, why))
            return false;
        QVariant v = text;
        // Any column whose name contains DATA is read as a date. A date that parses but is not a
        // valid QDate is stored as a null value.
        if (col.contains(QStringLiteral("DATA"))) {
            bool ok = false;
            const QDate d = parseDate(text, &ok);
            if (!ok) {
                *why = QStringLiteral("Невалидна дата (дд.ММ.гггг): ") + text;
                return false;
            }
            v = d.isValid() ? QVariant(d) : QVariant();
        } else if (text.isEmpty()) {
            v = QVariant();
        }
        out->insert(col, v);
    }
    return true;
}

void printRows(QSqlQuery& q) {
    const QByteArray out = QJsonDocument(rowsToJson(q)).toJson(QJsonDocument::Indented);
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

} // namespace

int runSickCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    const AbsenceArgs a = parseAbsenceArgs(
        args, {QStringLiteral("add"), QStringLiteral("list"), QStringLiteral("delete")},
        {QStringLiteral("register"), QStringLiteral("person"), QStringLiteral("from"), QStringLiteral("to"),
         QStringLiteral("kind"), QStringLiteral("days"), QStringLiteral("primary"), QStringLiteral("month"),
         QStringLiteral("pored"), QStringLiteral("autonum"), QStringLiteral("firm"), QStringLiteral("base"),
         QStringLiteral("mkb"), QStringLiteral("year"), QStringLiteral("window")},
        true);
    if (!a.bad.isEmpty())
        return usage(a.bad);
    const QString reg = a.value(QStringLiteral("register"));
    // --register is checked only when it is given. list may omit it, and then the document list is
    // used.
    if (a.has(QStringLiteral("register")) && reg != u"doc" && reg != u"old" && reg != u"base")
        return usage(QStringLiteral("--register трябва да е doc, old или base"));
    if (a.verb != u"list" && reg.isEmpty())
        return usage(QStringLiteral("Липсва --register doc|old|base"));
    QString why;
    int person = 0, autonum = 0;
    // Both variables start at 0, and 0 is treated below as "not given": list and add then demand a
    // person, and add treats the record as new.
    if (!a.number(QStringLiteral("person"), &person, &why) ||
        !a.number(QStringLiteral("autonum"), &autonum, &why))
        return usage(why);
    // COLUMN=VALUE words are allowed only when adding to the doc or base register. Any other case
    // reports the first such word as surplus.
    if (!a.assignments.isEmpty() && (a.verb != u"add" || reg == u"old"))
        return usage(QStringLiteral("Излишен аргумент: ") + a.assignments.first());

    if (a.verb == u"list") {
        if (person <= 0)
            return usage(QStringLiteral("Липсва --person SHIFYR"));
        std::optional<worktime::BaseWindow> window;
        if (a.has(QStringLiteral("window"))) {
            worktime::BaseWindow w;
            if (!readWindow(a, &w, &why))
                return usage(why);
            window = w;
        }
        const auto db = openDb();
        if (!db)
            return 1;
        QSqlQuery q(*db);
        // An empty register falls through to the document list.
        const bool ok = reg == u"old"    ? worktime::execOlderList(q, person, &why)
                        : reg == u"base" ? worktime::execBaseList(q, person, window, &why)
                                         : worktime::execDocumentList(q, person, &why);
        if (!ok)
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
        // A base month is deleted by its autonum alone, with no person or firm lookup.
        if (reg == u"base")
            return worktime::deleteBaseMonth(*db, autonum, &why)
                       ? (printAbsenceObject(QStringLiteral("DELETED"), autonum), 0)
                       : absenceFail(why);
        // For doc and old records, the firm is resolved from the person stored in the record
        // itself, so the record must be loaded before absenceFirm runs.
        int shifyr = 0, firm = 0;
        if (reg == u"doc") {
            worktime::DocumentRow d;
            if (!worktime::loadDocument(*db, autonum, &d, &why))
                return absenceFail(why);
            shifyr = d.shifyr;
        } else {
            worktime::OlderRow o;
            if (!worktime::loadOlder(*db, autonum, &o, &why))
                return absenceFail(why);
            shifyr = o.shifyr;
        }
        if (!absenceFirm(*db, a, shifyr, &firm, &why))
            return absenceFail(why);
        return finish(reg == u"doc" ? worktime::deleteDocument(*db, firm, autonum)
                                    : worktime::deleteOlder(*db, firm, autonum),
                      QStringLiteral("DELETED"));
    }

    // add
    if (person <= 0)
        return usage(QStringLiteral("Липсва --person SHIFYR"));
    // A base month needs a valid --month. Its window comes from --window or the default, and its
    // values come from the ten listed columns only.
    if (reg == u"base") {
        worktime::BaseRow row;
        row.autonum = autonum;
        row.shifyr = person;
        row.ggggmm = a.value(QStringLiteral("month"));
        worktime::BaseWindow window;
        QVariantMap values;
        if (!isValidMonthKey(row.ggggmm))
            return usage(QStringLiteral("--month трябва да е ГГГГММ"));
        if (!readWindow(a, &window, &why) ||
            !readAssignments(a,
                             {QStringLiteral("RAB_DNI"), QStringLiteral("OTR_DNI"),
                              QStringLiteral("BOLN_DNI"), QStringLiteral("NEPL_OTP_DNI"),
                              QStringLiteral("BOLN_DNI_RABOTOD"), QStringLiteral("BTV_FRZ"),
                              QStringLiteral("BOLN_LV"), QStringLiteral("NEPL_OTP_LV"), QStringLiteral("DOD"),
                              QStringLiteral("OSIG_VNOS")},
                             &values, &why))
            return usage(why);
        // A column with no assignment gives an invalid QVariant here, the same as one cleared with
        // "COLUMN=".
        row.rabDni = values.value(QStringLiteral("RAB_DNI"));
        row.otrDni = values.value(QStringLiteral("OTR_DNI"));
        row.bolnDni = values.value(QStringLiteral("BOLN_DNI"));
        row.neplOtpDni = values.value(QStringLiteral("NEPL_OTP_DNI"));
        row.bolnDniRabotod = values.value(QStringLiteral("BOLN_DNI_RABOTOD"));
        row.btvFrz = values.value(QStringLiteral("BTV_FRZ"));
        row.bolnLv = values.value(QStringLiteral("BOLN_LV"));
        row.neplOtpLv = values.value(QStringLiteral("NEPL_OTP_LV"));
        row.dod = values.value(QStringLiteral("DOD"));
        row.osigVnos = values.value(QStringLiteral("OSIG_VNOS"));
        const auto db = openDb();
        if (!db)
            return 1;
        return finish(worktime::saveBaseMonth(*db, window, row), QStringLiteral("AUTONUM"));
    }

    QDate from, to;
    int kind = 0, primary = 1;
    // These calls reject only malformed values. Whether --from, --to and --kind were given at all
    // is checked on the next step.
    if (!a.date(QStringLiteral("from"), &from, &why) || !a.date(QStringLiteral("to"), &to, &why) ||
        !a.number(QStringLiteral("kind"), &kind, &why) ||
        !a.number(QStringLiteral("primary"), &primary, &why))
        return usage(why);
    if (!a.has(QStringLiteral("from")) || !a.has(QStringLiteral("to")) || !a.has(QStringLiteral("kind")))
        return usage(QStringLiteral("Нужни са --from, --to и --kind"));
    // The day count defaults to periodDays(from, to). --days, when present, overrides it.
    int days = worktime::periodDays(from, to);
    if (!a.number(QStringLiteral("days"), &days, &why))
        return usage(why);

    if (reg == u"old") {
        worktime::OlderRow row;
        row.autonum = autonum;
        row.shifyr = person;
        row.from = from;
        row.to = to;
        row.days = days;
        row.kind = kind;
        row.pvKod = primary;
        row.baza = a.value(QStringLiteral("base"));
        // The year defaults to the current one. The mkb field is set only when --mkb is given, so
        // otherwise it keeps the row's initial value.
        int mkb = 0, year = QDate::currentDate().year();
        if (!a.number(QStringLiteral("mkb"), &mkb, &why) || !a.number(QStringLiteral("year"), &year, &why))
            return usage(why);
        if (a.has(QStringLiteral("mkb")))
            row.mkb = mkb;
        if (!row.baza.isEmpty() && !isValidMonthKey(row.baza))
            return usage(QStringLiteral("--base трябва да е ГГГГММ"));
        const auto db = openDb();
        if (!db)
            return 1;
        // With a positive autonum the row replaces a stored one. Base, mkb and primary are taken
        // from the stored row unless given on the command line.
        if (autonum > 0) {
            // A change keeps what it does not name.
            worktime::OlderRow stored;
            if (!worktime::loadOlder(*db, autonum, &stored, &why))
                return absenceFail(why);
            if (!a.has(QStringLiteral("base")))
                row.baza = stored.baza;
            if (!a.has(QStringLiteral("mkb")))
                row.mkb = stored.mkb;
            if (!a.has(QStringLiteral("primary")))
                row.pvKod = stored.pvKod;
        }
        int firm = 0;
        if (!absenceFirm(*db, a, person, &firm, &why))
            return absenceFail(why);
        // Unlike doc rows, an old-register row is saved with the year as well as the firm.
        return finish(worktime::saveOlder(*db, firm, row, year), QStringLiteral("AUTONUM"));
    }

    worktime::DocumentRow row;
    row.autonum = autonum;
    row.shifyr = person;
    row.from = from;
    row.to = to;
    row.days = days;
    row.kind = kind;
    row.pvKod = primary;
    // The month defaults to the month of --from. An explicitly empty --month passes the check and
    // stays empty.
    row.ggggmm = a.has(QStringLiteral("month")) ? a.value(QStringLiteral("month")) : monthKey(from);
    if (!row.ggggmm.isEmpty() && !isValidMonthKey(row.ggggmm))
        return usage(QStringLiteral("--month трябва да е ГГГГММ"));
    // Any column listed by documentColumns may be set. Each assignment goes into row.other, while
    // pored is read separately.
    if (!readAssignments(a, worktime::documentColumns(), &row.other, &why) ||
        !a.number(QStringLiteral("pored"), &row.pored, &why))
        return usage(why);
    const auto db = openDb();
    if (!db)
        return 1;
    int firm = 0;
    if (!absenceFirm(*db, a, person, &firm, &why))
        return absenceFail(why);
    // A new document without --pored gets the number proposed for the firm. That proposal needs
    // the firm, so this step follows absenceFirm.
    if (!a.has(QStringLiteral("pored")) && autonum == 0 &&
        !worktime::proposedDocumentPored(*db, firm, &row.pored, &why))
        return absenceFail(why);
    // When a stored document changes and --pored is absent, its stored pored is reused. Its month
    // and primary code are also kept unless they were given.
    if (!a.has(QStringLiteral("pored")) && autonum > 0) {
        worktime::DocumentRow stored;
        if (!worktime::loadDocument(*db, autonum, &stored, &why))
            return absenceFail(why);
        // A change keeps what it does not name.
        row.pored = stored.pored;
        if (!a.has(QStringLiteral("month")))
            row.ggggmm = stored.ggggmm;
        if (!a.has(QStringLiteral("primary")))
            row.pvKod = stored.pvKod;
    }
    return finish(worktime::saveDocument(*db, firm, row), QStringLiteral("AUTONUM"));
}

} // namespace kolv::cli
