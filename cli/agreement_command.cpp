/*
 * Implements the agreement and utd commands of kolvetra-cli. Each checks its subcommand, parses
 * options with parseCommandArgs, converts COLUMN=VALUE words into typed values, calls the
 * personnel stores and prints JSON to stdout. agreement works on a person's DOPSP_TEMP scratch row
 * (prepare, set) and on the PERS_ARHIV archive (record, restore, archive); record can also add a
 * notification. utd manages UVEDOMLENIE_NOI rows by AUTONUM, lists them per firm and writes the
 * firm's notification file. Exit code 2 means wrong usage, 1 a store failure and 0 success.
 */
#include "cli/agreement_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "personnel/agreement.h"
#include "personnel/agreement_store.h"
#include "personnel/notification_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

namespace {

using namespace kolv::personnel;

const char* kAgreementUsage =
    "Usage: kolvetra-cli agreement prepare --person SHIFYR [--today dd.MM.yyyy]\n"
    "       kolvetra-cli agreement set --person SHIFYR COLUMN=VALUE ... (DOPSP_TEMP; dates dd.MM.yyyy;\n"
    "                                  empty VALUE: null)\n"
    "       kolvetra-cli agreement record --person SHIFYR [--today dd.MM.yyyy] [--month GGGGMM] [--notify]\n"
    "       kolvetra-cli agreement restore --person SHIFYR\n"
    "       kolvetra-cli agreement archive --person SHIFYR\n";

const char* kUtdUsage = "Usage: kolvetra-cli utd add --person SHIFYR --type 1|2|3 [--month GGGGMM]\n"
                        "       kolvetra-cli utd list --firm N\n"
                        "       kolvetra-cli utd set --id AUTONUM COLUMN=VALUE ... (empty VALUE: null)\n"
                        "       kolvetra-cli utd delete --id AUTONUM\n"
                        "       kolvetra-cli utd write --firm N --out DIR\n";

// Shared by both commands: prints the reason, if any, and then the matching usage text, and
// returns 2.
int usage(const char* text, const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << text;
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

// Only these two columns are printed with two decimals; every other value goes to toJson with -1.
bool isMoney(const QString& column) {
    return column == u"ZAPLATA" || column == u"DSZAPLATA";
}

QJsonObject objectOf(const QVariantMap& row) {
    QJsonObject o;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        o.insert(it.key(), toJson(it.value(), isMoney(it.key()) ? 2 : -1));
    return o;
}

// A positive whole number option; 0 when missing or wrong.
int positive(const CommandArgs& a, const QString& name) {
    bool ok = false;
    const int v = a.value(name).toInt(&ok);
    // Anything missing, non-numeric or outside 1..32767 gives 0, which callers treat as not given.
    return ok && v > 0 && v <= 32767 ? v : 0;
}

enum class ValueKind { Int, Money, Date, Text };

// COLUMN=VALUE words into VALUES with each value of its column's kind; an empty value is null.
bool assignments(const QStringList& words, const std::function<ValueKind(const QString&)>& kindOf,
                 QVariantMap* values, QString* why) {
    for (const QString& w : words) {
        // A word without '=' gives eq -1, so both the column and the text are the whole word.
        const qsizetype eq = w.indexOf(u'=');
        const QString column = w.left(eq).toUpper();
        const QString text = w.mid(eq + 1);
        // An empty value stores a null QVariant whatever the column's kind; for example,
        // "DSZAPLATA=" stores null.
        if (text.isEmpty()) {
            values->insert(column, QVariant());
            continue;
        }
        bool ok = true;
        switch (kindOf(column)) {
        case ValueKind::Int: {
            // The value is inserted even when the conversion fails; the ok check below then
            // returns false, and the caller discards the map.
            const int v = text.toInt(&ok);
            values->insert(column, v);
            break;
        }
        case ValueKind::Money: {
            const double v = text.toDouble(&ok);
            values->insert(column, v);
            break;
        }
        case ValueKind::Date: {
            // A date must both parse and be a real calendar date.
            const QDate d = parseDate(text, &ok);
            ok = ok && d.isValid();
            values->insert(column, d);
            break;
        }
        case ValueKind::Text:
            values->insert(column, text);
            break;
        }
        // The first bad value stops the loop, and the message names both the column and the text.
        if (!ok) {
            *why = QStringLiteral("Невалидна стойност за %1: %2").arg(column, text);
            return false;
        }
    }
    return true;
}

// Any column not listed is typed Int, unknown names included; set checks the names separately
// afterwards.
ValueKind scratchKind(const QString& c) {
    if (c == u"DSDATE" || c == u"DSSRDATE" || c == u"DSVSILA_DATA")
        return ValueKind::Date;
    if (c == u"DSZAPLATA")
        return ValueKind::Money;
    if (c == u"DSOSN_MOLBA" || c == u"DSKTDOP" || c == u"DSSRTEXT" || c == u"DSSPECIALNOST" ||
        c == u"DSDOP_FUNK_TXT")
        return ValueKind::Text;
    return ValueKind::Int;
}

// ZAPLATA is money, the listed text columns are text, and every other column is read as a whole
// number.
ValueKind notificationKind(const QString& c) {
    if (c == u"ZAPLATA")
        return ValueKind::Money;
    if (notificationTextColumns().contains(c))
        return ValueKind::Text;
    return ValueKind::Int;
}

// A name is accepted if it is a header column or the scratch name of any agreement column.
bool isScratchColumn(const QString& c) {
    if (agreementHeaderColumns().contains(c))
        return true;
    for (const AgreementColumn& a : agreementColumns())
        if (a.scratch == c)
            return true;
    return false;
}

} // namespace

int runAgreementCommand(QSqlDatabase db, const QStringList& args) {
    const QString sub = args.value(0);
    static const QStringList subs = {QStringLiteral("prepare"), QStringLiteral("set"),
                                     QStringLiteral("record"), QStringLiteral("restore"),
                                     QStringLiteral("archive")};
    // A missing subcommand is also a usage error, with an empty name in the message.
    if (!subs.contains(sub))
        return usage(kAgreementUsage, QStringLiteral("Непозната подкоманда: ") + sub);
    QStringList rest = args.mid(1);
    // --notify is removed only for record; for other subcommands it stays and is judged by
    // parseCommandArgs.
    const bool notify = sub == u"record" && rest.removeAll(QStringLiteral("--notify")) > 0;
    // Every subcommand takes --person; prepare and record also take --today, and record also takes
    // --month.
    QStringList known = {QStringLiteral("person")};
    if (sub == u"prepare" || sub == u"record")
        known << QStringLiteral("today");
    if (sub == u"record")
        known << QStringLiteral("month");
    const CommandArgs a = parseCommandArgs(
        rest, {known, Repeat::Refused, sub == u"set" ? Words::Assignments : Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(kAgreementUsage, a.bad);
    const int shifyr = positive(a, QStringLiteral("person"));
    if (!shifyr)
        return usage(kAgreementUsage, QStringLiteral("Липсва --person SHIFYR"));
    // Starts as the current date, and a.date may replace it from --today; a false return is a
    // usage error.
    QDate today = QDate::currentDate();
    QString why;
    if (!a.date(QStringLiteral("today"), &today, &why))
        return usage(kAgreementUsage, why);
    const QString month = a.value(QStringLiteral("month"));
    // The month is checked only when given; otherwise the empty value is passed to addNotification
    // as is.
    if (a.has(QStringLiteral("month")) && !isValidMonthKey(month))
        return usage(kAgreementUsage, QStringLiteral("--month трябва да е ГГГГММ"));

    QString error;
    if (sub == u"prepare") {
        QVariantMap scratch;
        if (!prepareAgreement(db, shifyr, today, &scratch, &error))
            return fail(error);
        print({{QStringLiteral("DOPSP_TEMP"), objectOf(scratch)}});
        return 0;
    }
    if (sub == u"set") {
        QVariantMap values;
        // All values are converted and every column name is checked before the database is read,
        // so a bad word changes nothing.
        if (!assignments(a.assignments, scratchKind, &values, &why))
            return usage(kAgreementUsage, why);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            if (!isScratchColumn(it.key()))
                return usage(kAgreementUsage, QStringLiteral("Непозната колона на DOPSP_TEMP: ") + it.key());
        QVariantMap scratch;
        if (!loadAgreement(db, shifyr, &scratch, &error))
            return fail(error);
        // Given values overwrite the loaded row while other columns keep their stored values. The
        // row is reloaded after saving, so the output shows the stored state.
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            scratch.insert(it.key(), it.value());
        if (!saveAgreement(db, shifyr, scratch, &error) || !loadAgreement(db, shifyr, &scratch, &error))
            return fail(error);
        print({{QStringLiteral("DOPSP_TEMP"), objectOf(scratch)}});
        return 0;
    }
    if (sub == u"record") {
        int key = 0;
        if (!recordAgreement(db, shifyr, today, &key, &error))
            return fail(error);
        QJsonObject out{{QStringLiteral("PERS_ARHIV"), QJsonObject{{QStringLiteral("AUTONUM"), key}}}};
        // The notification is added only after the record succeeded; if the add then fails, the
        // archive row already exists and the command still exits 1.
        if (notify) {
            int id = 0;
            if (!addNotification(db, shifyr, NoticeAgreement, month, &id, &error))
                return fail(error);
            out.insert(QStringLiteral("UVEDOMLENIE_NOI"), QJsonObject{{QStringLiteral("AUTONUM"), id}});
        }
        print(out);
        return 0;
    }
    // restore changes data and then falls through; both restore and archive end by printing the
    // person's archive list.
    if (sub == u"restore") {
        if (!restoreAgreement(db, shifyr, &error))
            return fail(error);
    }
    QList<QVariantMap> rows;
    if (!loadArchive(db, shifyr, &rows, &error))
        return fail(error);
    QJsonArray list;
    for (const QVariantMap& r : std::as_const(rows))
        list.append(objectOf(r));
    print({{QStringLiteral("PERS_ARHIV"), list}});
    return 0;
}

int runUtdCommand(QSqlDatabase db, const QStringList& args) {
    const QString sub = args.value(0);
    // Each subcommand has its own allowed options, and only set accepts assignment words.
    QStringList known;
    if (sub == u"add")
        known = {QStringLiteral("person"), QStringLiteral("type"), QStringLiteral("month")};
    else if (sub == u"list")
        known = {QStringLiteral("firm")};
    else if (sub == u"set" || sub == u"delete")
        known = {QStringLiteral("id")};
    else if (sub == u"write")
        known = {QStringLiteral("firm"), QStringLiteral("out")};
    else
        return usage(kUtdUsage, QStringLiteral("Непозната подкоманда: ") + sub);
    const CommandArgs a = parseCommandArgs(
        args.mid(1), {known, Repeat::Refused, sub == u"set" ? Words::Assignments : Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(kUtdUsage, a.bad);
    QString error;
    if (sub == u"add") {
        const int shifyr = positive(a, QStringLiteral("person"));
        const int type = positive(a, QStringLiteral("type"));
        const QString month = a.value(QStringLiteral("month"));
        if (!shifyr)
            return usage(kUtdUsage, QStringLiteral("Липсва --person SHIFYR"));
        // A missing or invalid --type becomes 0, which this range check turns into a usage error.
        if (type < 1 || type > 3)
            return usage(kUtdUsage, QStringLiteral("--type трябва да е 1, 2 или 3"));
        if (a.has(QStringLiteral("month")) && !isValidMonthKey(month))
            return usage(kUtdUsage, QStringLiteral("--month трябва да е ГГГГММ"));
        int id = 0;
        if (!addNotification(db, shifyr, type, month, &id, &error))
            return fail(error);
        print({{QStringLiteral("AUTONUM"), id}});
        return 0;
    }
    if (sub == u"set" || sub == u"delete") {
        bool ok = false;
        const int id = a.value(QStringLiteral("id")).toInt(&ok);
        if (!ok || id <= 0)
            return usage(kUtdUsage, QStringLiteral("Липсва --id AUTONUM"));
        if (sub == u"delete") {
            if (!deleteNotification(db, id, &error))
                return fail(error);
        } else {
            QVariantMap values;
            QString why;
            // set with no assignments gets its own message, since why stays empty in that case.
            if (a.assignments.isEmpty() || !assignments(a.assignments, notificationKind, &values, &why))
                return usage(kUtdUsage, why.isEmpty() ? QStringLiteral("Липсва COLUMN=VALUE") : why);
            if (!updateNotification(db, id, values, &error))
                return fail(error);
        }
        print({{QStringLiteral("AUTONUM"), id}});
        return 0;
    }
    // Only list and write reach this point, and both need --firm.
    const int firm = positive(a, QStringLiteral("firm"));
    if (!firm)
        return usage(kUtdUsage, QStringLiteral("Липсва --firm N"));
    if (sub == u"write") {
        if (a.value(QStringLiteral("out")).isEmpty())
            return usage(kUtdUsage, QStringLiteral("Липсва --out DIR"));
        QString path;
        if (!writeNotificationFile(db, firm, a.value(QStringLiteral("out")), &path, &error))
            return fail(error);
        print({{QStringLiteral("file"), path}});
        return 0;
    }
    QList<QVariantMap> rows;
    QVariantMap counts;
    // Both the rows and the counts must load; the counts are printed as one object.
    if (!loadNotifications(db, firm, &rows, &error) || !loadNotificationCounts(db, firm, &counts, &error))
        return fail(error);
    QJsonArray list;
    for (const QVariantMap& r : std::as_const(rows))
        list.append(objectOf(r));
    print({{QStringLiteral("UVEDOMLENIE_NOI"), list}, {QStringLiteral("UVED_NOI_KOREKC"), objectOf(counts)}});
    return 0;
}

} // namespace kolv::cli
