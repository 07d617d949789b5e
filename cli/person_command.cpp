/*
 * Runs the person sub-commands show, hire, set and delete on a person's contract. Each sub-command
 * parses its own options, returns 2 with the usage text on bad input and 1 with a message when the
 * store refuses. Show and set both end in printPerson, which loads the contract row, its lookup
 * texts and its computed fields and prints them as one JSON object on stdout. Set loads the stored
 * row first, lays the converted COLUMN=VALUE assignments over it, prints the row check's warnings
 * and then saves the whole row. Delete first refuses a person that other data still references,
 * and only then checks that the person exists.
 */
#include "cli/person_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "personnel/contract_store.h"
#include "personnel/validation.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextStream>

#include <cstdio>

namespace {

using namespace kolv::personnel;

const char* kPersonUsage =
    "Usage: kolvetra-cli person show --person SHIFYR [--month GGGGMM] [--today dd.MM.yyyy]\n"
    "       kolvetra-cli person hire --firm N --ime NAME --prez NAME --fam NAME --date dd.MM.yyyy\n"
    "                                [--today dd.MM.yyyy]\n"
    "       kolvetra-cli person set --person SHIFYR COLUMN=VALUE ... (empty VALUE: null; SNIMKA=@FILE)\n"
    "       kolvetra-cli person delete --person SHIFYR\n";

// Prints the reason, if there is one, and then the whole usage text on stderr. Returns 2, the exit
// code for wrong usage.
int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kPersonUsage;
    return 2;
}

// Prints the message on stderr and returns 1, the exit code for an error.
int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

void printObject(const QJsonObject& o) {
    const QByteArray bytes = kolv::cli::jsonText(QJsonDocument(o));
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

using Args = kolv::cli::CommandArgs;

// With Repeat::LastWins a repeated option keeps its last value. Only set passes true, so that its
// COLUMN=VALUE words are collected in assignments.
Args parse(const QStringList& args, const QStringList& known, bool allowAssignments) {
    using namespace kolv::cli;
    return parseCommandArgs(args,
                            {known, Repeat::LastWins, allowAssignments ? Words::Assignments : Words::Extra});
}

bool readDate(const Args& a, const QString& name, QDate* out, QString* why) {
    return a.date(name, out, why);
}

// A missing option gives an empty string, which fails toInt, so missing, non-numeric and
// non-positive values all return false. For example, "--person 0" and "--person abc" are both
// refused.
bool readPerson(const Args& a, int* shifyr) {
    bool ok = false;
    *shifyr = a.named.value(QStringLiteral("person")).toInt(&ok);
    return ok && *shifyr > 0;
}

// The row, its lookup texts and its computed fields as one JSON object.
int printPerson(QSqlDatabase db, int shifyr, const ComputeContext& ctx) {
    QString error;
    const QVariantMap row = loadContract(db, shifyr, &error);
    // An empty row means no such person, unless the loader gave its own error text, which then
    // takes precedence.
    if (row.isEmpty())
        return fail(error.isEmpty() ? QStringLiteral("Няма лице с шифър %1.").arg(shifyr) : error);
    QVariantMap lookups;
    ComputeEnv env;
    if (!loadLookups(db, row, &lookups, &error) || !loadComputeEnv(db, row, ctx, &env, &error))
        return fail(error);
    QJsonObject o;
    // The row columns go in first, then the lookup texts, then the computed fields.
    // QJsonObject::insert replaces an existing key, so a later map wins on a shared name. SNIMKA
    // holds raw bytes, which JSON cannot carry, so it is sent as Base64 text; a null picture still
    // goes through toJson.
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        o.insert(it.key(), it.key() == u"SNIMKA" && !it.value().isNull()
                               ? QJsonValue(QString::fromLatin1(it.value().toByteArray().toBase64()))
                               : kolv::cli::toJson(it.value()));
    for (auto it = lookups.cbegin(); it != lookups.cend(); ++it)
        o.insert(it.key(), kolv::cli::toJson(it.value()));
    const QVariantMap computed = computedFieldMap(computePersonFields(row, env));
    for (auto it = computed.cbegin(); it != computed.cend(); ++it)
        o.insert(it.key(), kolv::cli::toJson(it.value()));
    printObject(o);
    return 0;
}

// --month switches the computation to a reporting-month context. Without it, ctx keeps its
// defaults apart from --today.
int show(QSqlDatabase db, const QStringList& args) {
    const Args a =
        parse(args, {QStringLiteral("person"), QStringLiteral("month"), QStringLiteral("today")}, false);
    if (!a.bad.isEmpty())
        return usage(a.bad);
    int shifyr = 0;
    if (!readPerson(a, &shifyr))
        return usage(QStringLiteral("Липсва --person SHIFYR"));
    ComputeContext ctx;
    QString why;
    if (!readDate(a, QStringLiteral("today"), &ctx.today, &why))
        return usage(why);
    if (a.named.contains(QStringLiteral("month"))) {
        ctx.ggggmm = a.named.value(QStringLiteral("month"));
        if (!kolv::isValidMonthKey(ctx.ggggmm))
            return usage(QStringLiteral("--month трябва да е ГГГГММ"));
        ctx.reportingMonth = true;
    }
    return printPerson(db, shifyr, ctx);
}

// A new contract needs a positive --firm and a --date. The names are taken as given. --today
// defaults to the current date. On success it prints the SHIFYR and DOG_NUM that hireContract
// filled into c.
int hire(QSqlDatabase db, const QStringList& args) {
    const Args a = parse(args,
                         {QStringLiteral("firm"), QStringLiteral("ime"), QStringLiteral("prez"),
                          QStringLiteral("fam"), QStringLiteral("date"), QStringLiteral("today")},
                         false);
    if (!a.bad.isEmpty())
        return usage(a.bad);
    NewContract c;
    bool ok = false;
    c.firm = a.named.value(QStringLiteral("firm")).toInt(&ok);
    if (!ok || c.firm <= 0)
        return usage(QStringLiteral("Липсва --firm N"));
    c.ime = a.named.value(QStringLiteral("ime"));
    c.prez = a.named.value(QStringLiteral("prez"));
    c.fam = a.named.value(QStringLiteral("fam"));
    QDate today = QDate::currentDate();
    QString why;
    // If --date is absent the chain stops before any parsing and why stays empty, so the message
    // asks for --date. A bad date or a bad --today leaves its own reason in why.
    if (!a.named.contains(QStringLiteral("date")) || !readDate(a, QStringLiteral("date"), &c.date, &why) ||
        !readDate(a, QStringLiteral("today"), &today, &why))
        return usage(why.isEmpty() ? QStringLiteral("Липсва --date дд.ММ.гггг") : why);
    QString error;
    if (!hireContract(db, &c, today, &error))
        return fail(error);
    printObject({{QStringLiteral("SHIFYR"), c.shifyr}, {QStringLiteral("DOG_NUM"), c.dogNum}});
    return 0;
}

// Text of the command line to the column's type: empty is null.
bool convert(const QString& column, QMetaType type, const QString& text, QVariant* out, QString* why) {
    // Empty text is tested before anything else, so any column, a date or SNIMKA included, can be
    // set to null with "COLUMN=".
    if (text.isEmpty()) {
        *out = QVariant();
        return true;
    }
    if (contractDateColumns().contains(column)) {
        bool ok = false;
        const QDate d = kolv::parseDate(text, &ok);
        if (!ok || !d.isValid()) {
            *why = QStringLiteral("Невалидна дата (дд.ММ.гггг): ") + text;
            return false;
        }
        *out = d;
        return true;
    }
    // A leading '@' is stripped, so "SNIMKA=@a.jpg" and "SNIMKA=a.jpg" both read the file a.jpg.
    // Its whole contents become the stored bytes.
    if (column == u"SNIMKA") {
        QFile f(text.startsWith(u'@') ? text.mid(1) : text);
        if (!f.open(QIODevice::ReadOnly)) {
            *why = QStringLiteral("Няма такъв файл: ") + f.fileName();
            return false;
        }
        *out = f.readAll();
        return true;
    }
    bool ok = true;
    // Int, Short and LongLong are all parsed as a 64-bit number with no range check here. A value
    // such as "12x" makes ok false and yields the "Невалидно число" reason. Other types take the
    // text unchanged.
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        *out = text.toLongLong(&ok);
        break;
    case QMetaType::Double:
        // The store refuses what is no amount (nan, inf, beyond the column).
        *out = text.toDouble(&ok);
        break;
    default:
        *out = text;
    }
    if (!ok)
        *why = QStringLiteral("Невалидно число за ") + column + QStringLiteral(": ") + text;
    return ok;
}

// Edits an existing contract. Every assignment is checked and converted before anything is saved,
// so one bad assignment stops the command with nothing written.
int set(QSqlDatabase db, const QStringList& args) {
    const Args a = parse(args, {QStringLiteral("person")}, true);
    if (!a.bad.isEmpty())
        return usage(a.bad);
    int shifyr = 0;
    if (!readPerson(a, &shifyr) || a.assignments.isEmpty())
        return usage(QStringLiteral("Липсва --person SHIFYR или COLUMN=VALUE"));
    QString error;
    QVariantMap row = loadContract(db, shifyr, &error);
    if (row.isEmpty())
        return fail(error.isEmpty() ? QStringLiteral("Няма лице с шифър %1.").arg(shifyr) : error);
    const QSqlRecord columns = db.record(QStringLiteral("PERSONAL"));
    for (const QString& s : a.assignments) {
        const qsizetype eq = s.indexOf(u'=');
        // The column name is trimmed and upper-cased, so "ime=X" sets IME.
        const QString column = s.left(eq).trimmed().toUpper();
        // Only columns saved with the contract, or its date columns, may be set.
        if (!contractSavedColumns().contains(column) && !contractDateColumns().contains(column))
            return usage(QStringLiteral("Колоната не се записва с договора: ") + column);
        QVariant v;
        QString why;
        // The target type comes from the PERSONAL table's record, so numbers are parsed according
        // to how the column is declared.
        if (!convert(column, columns.field(column).metaType(), s.mid(eq + 1), &v, &why))
            return usage(why);
        // A later assignment to the same column overwrites an earlier one.
        row.insert(column, v);
    }
    // Warnings are only printed; they do not stop the save.
    for (const QString& w : checkContractRow(row).warnings)
        QTextStream(stderr) << w << Qt::endl;
    if (!saveContract(db, row, &error))
        return fail(error);
    // Prints the saved person again with a default context, so the output shows the stored state.
    return printPerson(db, shifyr, {});
}

int remove(QSqlDatabase db, const QStringList& args) {
    const Args a = parse(args, {QStringLiteral("person")}, false);
    int shifyr = 0;
    // Bad options and a missing --person both give usage errors; the option parser's message takes
    // precedence.
    if (!a.bad.isEmpty() || !readPerson(a, &shifyr))
        return usage(a.bad.isEmpty() ? QStringLiteral("Липсва --person SHIFYR") : a.bad);
    QString error;
    // Any error text counts as failure, even if references were also returned. References block
    // the delete before the person's existence is checked.
    const QStringList refs = personReferences(db, shifyr, &error);
    if (!error.isEmpty())
        return fail(error);
    if (!refs.isEmpty())
        return fail(deleteRefusedMessage() + QStringLiteral("\n(") + refs.join(QStringLiteral(", ")) +
                    QStringLiteral(")"));
    if (loadContract(db, shifyr, &error).isEmpty())
        return fail(error.isEmpty() ? QStringLiteral("Няма лице с шифър %1.").arg(shifyr) : error);
    if (!deletePerson(db, shifyr, &error))
        return fail(error);
    printObject({{QStringLiteral("SHIFYR"), shifyr}, {QStringLiteral("deleted"), true}});
    return 0;
}

} // namespace

// The first word selects the sub-command and the remaining words go to it. No words at all prints
// only the usage text.
int runPersonCommand(QSqlDatabase db, const QStringList& args) {
    if (args.isEmpty())
        return usage(QString());
    const QString sub = args.first();
    const QStringList rest = args.mid(1);
    if (sub == u"show")
        return show(db, rest);
    if (sub == u"hire")
        return hire(db, rest);
    if (sub == u"set")
        return set(db, rest);
    if (sub == u"delete")
        return remove(db, rest);
    return usage(QStringLiteral("Непозната подкоманда: ") + sub);
}
