/*
 * Runs "payroll calc" and "input add". Each command checks its words first and opens the database
 * through openDb only after they pass. calc loads a person's pass input for the month, fills in
 * the salary, computes the pass and prints it as JSON. input add converts COLUMN=VALUE words to
 * the table's column types and adds one monthly input row. Exit codes are 2 for wrong usage
 * (reason, then usage text), 1 for errors and 0 with JSON on stdout.
 */
#include "cli/payroll_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "core/encoding.h"
#include "core/money.h"
#include "payroll/pass.h"
#include "payroll/pass_loader.h"
#include "personnel/person_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

namespace {

const char* kPayrollUsage =
    "Usage: kolvetra-cli [--db DATABASE] payroll calc --firm N --month GGGGMM --person SHIFYR [--salary S]\n";
const char* kInputUsage =
    "Usage: kolvetra-cli [--db DATABASE] input add TABLE --person SHIFYR --month GGGGMM "
    "COLUMN=VALUE ...\n"
    "       TABLE: IZV_TRUD NOSTTRUD_CHASA OFICPRAZNIK_CHASA GRAJD_DOG_SUMA FONDSOCRAZH "
    "DOP_VYZN KOREKCII DOP_UDR\n";

// The reason may be empty, for example when only surplus plain words were given; then only the
// usage text is printed.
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

// Writes the bytes straight to stdout, so jsonText's encoding reaches the output unchanged.
void print(const QJsonObject& o) {
    const QByteArray out = jsonText(QJsonDocument(o));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// A missing amount becomes JSON null, not 0.
QJsonValue money(const std::optional<double>& v) {
    return v ? moneyJson(*v) : QJsonValue(QJsonValue::Null);
}

template <typename T> QJsonValue opt(const std::optional<T>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// The command's --name value pairs, COLUMN=VALUE assignments and the table name.
using Args = CommandArgs;

// A repeated option is refused. Words containing '=' go to assignments and the rest go to
// positional; calc accepts neither, and input add needs exactly one positional word (the table).
Args parse(const QStringList& args, const QStringList& known) {
    return parseCommandArgs(args, {known, Repeat::Refused, Words::AssignmentsOrPositional});
}

// An absent option reads as an empty string, so toInt fails; missing, zero and negative values all
// return false.
bool positiveInt(const Args& a, const QString& name, int* out) {
    bool ok = false;
    *out = a.named.value(name).toInt(&ok);
    return ok && *out > 0;
}

int calc(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    const Args a = parse(args, {QStringLiteral("firm"), QStringLiteral("month"), QStringLiteral("person"),
                                QStringLiteral("salary")});
    if (!a.bad.isEmpty() || !a.positional.isEmpty() || !a.assignments.isEmpty())
        return usage(kPayrollUsage, a.bad);
    int firm = 0, person = 0;
    if (!positiveInt(a, QStringLiteral("firm"), &firm) || !positiveInt(a, QStringLiteral("person"), &person))
        return usage(kPayrollUsage, QStringLiteral("Липсва --firm N или --person SHIFYR"));
    const QString month = a.named.value(QStringLiteral("month"));
    if (!isValidMonthKey(month))
        return usage(kPayrollUsage, QStringLiteral("--month трябва да е ГГГГММ"));
    // Empty unless --salary is given; otherwise the contract's salary is filled in after loading.
    std::optional<double> salary;
    if (a.named.contains(QStringLiteral("salary"))) {
        double v = 0;
        QString why;
        if (!parseMoneyText(a.named.value(QStringLiteral("salary")), QStringLiteral("--salary"), &v, &why))
            return fail(why);
        // Zero is accepted; only negative amounts are refused.
        if (v < 0)
            return fail(QStringLiteral("„--salary“ не може да е отрицателна."));
        salary = v;
    }
    // No message is printed here when opening fails, only exit code 1.
    const auto db = openDb();
    if (!db)
        return 1;
    // The working month is built from the month's first day, and its date is also passed as the
    // date of the loaded input.
    const WorkingMonth wm = WorkingMonth::fromDate(monthStart(month));
    payroll::PassInput in;
    QString error;
    // A failure with no error text is taken to mean that no person has that code.
    if (!payroll::loadPassInput(*db, firm, wm, person, wm.date, &in, &error))
        return fail(error.isEmpty() ? QStringLiteral("Няма лице с шифър %1.").arg(person) : error);
    // An explicit --salary wins; passSalary is asked only when none was given.
    if (!salary)
        salary = payroll::passSalary(in);
    if (!salary)
        return fail(QStringLiteral("Лицето няма месечна заплата за изчисление (NUMIZ4RABVR не е 1 или 2)."));
    in.salary = *salary;
    print(passResultJson(payroll::calcVedomost(in)));
    return 0;
}

// The text of a COLUMN=VALUE to the column's type: empty is null, dates dd.MM.yyyy.
bool convert(const QSqlField& field, const QString& text, QVariant* out, QString* why) {
    // An empty value becomes null for every column type.
    if (text.isEmpty()) {
        *out = QVariant();
        return true;
    }
    bool ok = true;
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
        // The whole number: the store refuses one beyond the column's range.
        *out = text.toLongLong(&ok);
        break;
    case QMetaType::Double:
        *out = text.toDouble(&ok);
        break;
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDate d = parseDate(text, &ok);
        // ok requires both a successful parse and a valid calendar date.
        ok = ok && d.isValid();
        *out = d;
        break;
    }
    default:
        // checkInputText writes its own reason, so the function returns here before the generic
        // message below can overwrite it.
        ok = checkInputText(text, why);
        *out = text;
        return ok;
    }
    if (!ok)
        *why = QStringLiteral("Невалидна стойност за %1: %2").arg(field.name(), text);
    return ok;
}

} // namespace

// Builds the JSON with the tables' own column names as keys. Optional values become null; money
// goes through moneyJson.
QJsonObject passResultJson(const payroll::PassResult& r) {
    QJsonArray accruals;
    for (const payroll::AccrualLine& l : r.accruals)
        accruals.append(QJsonObject{{QStringLiteral("NUM_NACH"), l.numNach},
                                    {QStringLiteral("NUM_NACH_POD_TIP"), opt(l.numNachPodTip)},
                                    {QStringLiteral("NACH_IME"), l.nachIme},
                                    {QStringLiteral("NACH_ST"), money(l.nachSt)},
                                    {QStringLiteral("NACH_KOLICH"), opt(l.nachKolich)},
                                    {QStringLiteral("NUM_MKA"), l.numMka},
                                    {QStringLiteral("GOD_OTP"), opt(l.godOtp)}});
    QJsonArray deductions;
    for (const payroll::DeductionLine& l : r.deductions)
        deductions.append(QJsonObject{{QStringLiteral("NUM_UDR"), l.numUdr},
                                      {QStringLiteral("NUM_UDR_POD_TIP"), opt(l.numUdrPodTip)},
                                      {QStringLiteral("UDR_IME"), l.udrIme},
                                      {QStringLiteral("UDR_ST_LICE"), money(l.udrStLice)},
                                      {QStringLiteral("UDR_ST_RABOTOD"), money(l.udrStRabotod)},
                                      {QStringLiteral("NUM_MKA"), l.numMka}});
    const payroll::RunningSums& s = r.sums;
    const QJsonObject sums{{QStringLiteral("SUMDOO"), money(s.sumDoo)},
                           {QStringLiteral("SUMFRZ"), money(s.sumFrz)},
                           {QStringLiteral("SUMDR_RABOTOD"), money(s.sumDrRabotod)},
                           {QStringLiteral("SUMFSR"), money(s.sumFsr)},
                           {QStringLiteral("SUMOSIG_DOHOD"), money(s.sumOsigDohod)},
                           {QStringLiteral("SUMDAN_OSN"), money(s.sumDanOsn)},
                           {QStringLiteral("SUMA_POLUCH"), money(s.sumaPoluch)},
                           {QStringLiteral("SUMBOLN_MAICH"), money(s.sumBolnMaich)},
                           {QStringLiteral("SUMOBEZST_OBL"), money(s.sumObezstObl)},
                           {QStringLiteral("SUMOBEZST_NOBL"), money(s.sumObezstNobl)},
                           {QStringLiteral("SUMOBEZST_OSIGDOHOD"), money(s.sumObezstOsigDohod)},
                           {QStringLiteral("SUMABOLNNOI2007"), money(s.sumABolnNoi2007)},
                           {QStringLiteral("SUMBOLN_MAICH_DNI"), opt(s.sumBolnMaichDni)},
                           {QStringLiteral("SUMABOLNNOI2007_DNI"), opt(s.sumABolnNoi2007Dni)},
                           {QStringLiteral("SUMABOLNFIRMA2007_DNI"), opt(s.sumABolnFirma2007Dni)}};
    QJsonArray messages;
    for (const payroll::PassMessage& m : r.messages)
        messages.append(m.text);
    return {{QStringLiteral("VEDN_TEMP"), accruals},
            {QStringLiteral("VEDU_TEMP"), deductions},
            {QStringLiteral("VEDN_SUMTEMP"), sums},
            {QStringLiteral("messages"), messages}};
}

int runPayrollCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    // With no words at all, sub is empty and the unknown-subcommand message ends with nothing.
    const QString sub = args.value(0);
    if (sub == u"calc")
        return calc(args.mid(1), openDb);
    return usage(kPayrollUsage, QStringLiteral("Непозната подкоманда: ") + sub);
}

int runInputCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    if (args.value(0) != u"add")
        return usage(kInputUsage, QStringLiteral("Липсва add"));
    const Args a = parse(args.mid(1), {QStringLiteral("person"), QStringLiteral("month")});
    // Zero or several plain words are wrong usage; a.bad may then be empty.
    if (!a.bad.isEmpty() || a.positional.size() != 1)
        return usage(kInputUsage, a.bad);
    // The table name is matched in upper case, but the error message shows it as typed.
    const QString table = a.positional.first().toUpper();
    if (!payroll::isMonthlyInputTable(table))
        return usage(kInputUsage, QStringLiteral("Непозната таблица: ") + a.positional.first());
    int person = 0;
    if (!positiveInt(a, QStringLiteral("person"), &person))
        return usage(kInputUsage, QStringLiteral("Липсва --person SHIFYR"));
    const QString month = a.named.value(QStringLiteral("month"));
    if (!isValidMonthKey(month))
        return usage(kInputUsage, QStringLiteral("--month трябва да е ГГГГММ"));
    const auto db = openDb();
    if (!db)
        return 1;
    // The table's columns, used to check each assignment's column name and to choose its value
    // type.
    const QSqlRecord rec = db->record(table);
    QVariantMap values;
    for (const QString& s : a.assignments) {
        // eq is never negative here, because only words containing '=' reach assignments. The
        // column is trimmed and upper-cased, but the value after '=' is passed on untrimmed.
        const qsizetype eq = s.indexOf(u'=');
        const QString column = s.left(eq).trimmed().toUpper();
        // SHIFYR and GGGGMM come from --person and --month, and AUTONUM is returned by the store;
        // none of them can be assigned.
        if (rec.indexOf(column) < 0 || column == u"AUTONUM" || column == u"SHIFYR" || column == u"GGGGMM")
            return usage(kInputUsage, QStringLiteral("Непозната колона на %1: %2").arg(table, column));
        QVariant v;
        QString why;
        if (!convert(rec.field(column), s.mid(eq + 1), &v, &why))
            return usage(kInputUsage, why);
        // A column given twice keeps its last value.
        values.insert(column, v);
    }
    QString error;
    int autonum = 0;
    // Any result other than Added, including a refused second row of a month, exits with 1.
    if (payroll::addMonthlyInput(*db, table, person, month, values, &error, &autonum) !=
        payroll::InputAdd::Added)
        return fail(error);
    const QDate first = monthStart(month);
    // The locked-payroll warning is only printed; the row stays added and the exit code is still
    // 0.
    const QString warning = personnel::lockedPayrollWarning(*db, person, first, first);
    if (!warning.isEmpty())
        QTextStream(stderr) << warning << Qt::endl;
    print({{QStringLiteral("AUTONUM"), autonum}});
    return 0;
}

} // namespace kolv::cli
