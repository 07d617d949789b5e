/*
 * Implements three kolvetra-cli command groups: advance, annual-tax and other-income. Each run
 * function dispatches on its first word, parses the remaining words into an Args record with
 * parse(), and calls the payroll stores. Firm/month commands that compute or write first resolve
 * the month's persons through monthPersons(). Wrong usage returns 2 after printing kUsage, a
 * failed store call returns 1 with its message on stderr, and success returns 0 with JSON on
 * stdout. Most writes are followed by a read-back of the affected table, so the printed output
 * shows what is stored.
 */
#include "cli/advance_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "core/money.h"
#include "payroll/advance_store.h"
#include "payroll/annual_tax_store.h"
#include "payroll/pass_loader.h"
#include "payroll/vedomost_store.h"
#include "worktime/f76_lists.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace {

// One usage text serves all three groups, and every usage error prints the whole of it.
const char* kUsage =
    "Usage: kolvetra-cli [--db DATABASE] advance write|show --firm N --month GGGGMM [--person SHIFYR]\n"
    "       kolvetra-cli [--db DATABASE] advance delete --firm N --month GGGGMM\n"
    "       kolvetra-cli [--db DATABASE] annual-tax calc --firm N --month GGGGMM [--person SHIFYR] "
    "[--write-payroll]\n"
    "       kolvetra-cli [--db DATABASE] annual-tax show --firm N --month GGGGMM [--person SHIFYR]\n"
    "       kolvetra-cli [--db DATABASE] annual-tax set --person SHIFYR --month GGGGMM COLUMN=VALUE ...\n"
    "       kolvetra-cli [--db DATABASE] annual-tax reset --firm N --month GGGGMM [--delete-payroll]\n"
    "       kolvetra-cli [--db DATABASE] other-income add|list|delete --person SHIFYR --year YYYY "
    "[COLUMN=VALUE ...]\n";

// Exit code 2 marks wrong usage, distinct from 1 for a failure reported by a store; an empty
// reason prints only the usage text.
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

// An array is printed as a JSON array document; any other value goes through toObject, so a
// non-object scalar would print as an empty object.
void print(const QJsonValue& v) {
    const QByteArray out =
        kolv::cli::jsonText(v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject()));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

QJsonArray ints(const QList<int>& v) {
    QJsonArray a;
    for (int x : v)
        a.append(x);
    return a;
}

struct Args {
    // Stays 0 unless --firm is present and positive.
    int firm = 0;
    QString month;
    // 0 means no --person; monthPersons then keeps every person of the list.
    int person = 0;
    QString yearText;  // checked by the command: a wrong year is refused, not wrong usage
    bool flag = false; // --write-payroll / --delete-payroll
    // Filled from COLUMN=VALUE words with the column upper-cased; a repeated column keeps the last
    // value because map keys are unique.
    QVariantMap values;
};

// FLAGS: options without a value ("--write-payroll"); they are taken out before parsing.
QString parse(QStringList args, const QStringList& known, const QStringList& required, const QString& flag,
              bool assignments, Args* a) {
    // Every copy of the flag word is removed, so parseCommandArgs never sees it; an empty flag
    // name leaves args untouched.
    if (!flag.isEmpty() && args.removeAll(QStringLiteral("--") + flag) > 0)
        a->flag = true;
    // Repeated options are refused; free words are either taken as COLUMN=VALUE assignments or
    // reported as bad options, as the caller chooses.
    const kolv::cli::CommandArgs c = kolv::cli::parseCommandArgs(
        args, {known, kolv::cli::Repeat::Refused,
               assignments ? kolv::cli::Words::Assignments : kolv::cli::Words::BadOption});
    if (!c.bad.isEmpty())
        return c.bad;
    // Required options are checked in list order, so the message names the first one missing.
    for (const QString& r : required)
        if (!c.has(r))
            return QStringLiteral("Липсва --") + r;
    // ok is shared by the --firm and --person conversions; each toInt overwrites it.
    bool ok = true;
    if (c.has(QStringLiteral("firm"))) {
        a->firm = c.value(QStringLiteral("firm")).toInt(&ok);
        if (!ok || a->firm <= 0)
            return QStringLiteral("--firm трябва да е положително число");
    }
    if (c.has(QStringLiteral("month"))) {
        a->month = c.value(QStringLiteral("month"));
        if (!kolv::isValidMonthKey(a->month))
            return QStringLiteral("--month трябва да е ГГГГММ");
    }
    if (c.has(QStringLiteral("person"))) {
        a->person = c.value(QStringLiteral("person")).toInt(&ok);
        if (!ok || a->person <= 0)
            return QStringLiteral("--person трябва да е положително число");
    }
    // The year is kept as raw text, even when empty; other-income validates it later with
    // validYearText.
    a->yearText = c.value(QStringLiteral("year"));
    for (const QString& s : c.assignments) {
        // For example, "oblag=12.50" gives OBLAG -> "12.50"; a word without '=' makes eq -1, so
        // both the column and the value are the whole word.
        const qsizetype eq = s.indexOf(u'=');
        a->values.insert(s.left(eq).toUpper(), s.mid(eq + 1));
    }
    return {};
}

// The persons of the month's payroll list (working on the month's last day), or the one person
// given when they are on it.
bool monthPersons(QSqlDatabase db, const Args& a, QList<int>* persons, QString* error) {
    QList<kolv::worktime::F76ListRow> rows;
    if (!kolv::worktime::loadF76List(db, a.firm, a.month, false, &rows, error))
        return false;
    // Rows with a SHIFYR of zero or less are skipped; with --person only that person's rows pass,
    // and a SHIFYR listed twice is appended twice.
    for (const auto& r : std::as_const(rows))
        if (r.shifyr > 0 && (a.person == 0 || r.shifyr == a.person))
            persons->append(r.shifyr);
    // A named person missing from the list is an error. Without --person, an empty list is allowed
    // and passed on.
    if (a.person > 0 && persons->isEmpty()) {
        *error = QStringLiteral("Лицето с шифър %1 не работи във фирма %2 през месец %3.")
                     .arg(a.person)
                     .arg(a.firm)
                     .arg(a.month);
        return false;
    }
    return true;
}

// Read only: prints the stored advance rows for the firm, month and person filter.
int showAdvance(QSqlDatabase db, const Args& a) {
    QSqlQuery q(db);
    QString error;
    if (!kolv::payroll::execAdvanceRows(q, a.firm, a.month, a.person, &error))
        return fail(error);
    print(kolv::cli::rowsToJson(q));
    return 0;
}

} // namespace

int runAdvanceCommand(QSqlDatabase db, const QStringList& args) {
    using namespace kolv::payroll;
    // With no arguments value(0) is empty, which falls through to the final usage call with no
    // reason.
    const QString sub = args.value(0);
    Args a;
    const QStringList firmMonth = {QStringLiteral("firm"), QStringLiteral("month")};
    QString error;
    if (sub == u"write" || sub == u"show") {
        const QString bad =
            parse(args.mid(1), firmMonth + QStringList{QStringLiteral("person")}, firmMonth, {}, false, &a);
        if (!bad.isEmpty())
            return usage(bad);
        // show skips monthPersons, so it lists stored rows even for a person who is not on the
        // month's list.
        if (sub == u"show")
            return showAdvance(db, a);
        QList<int> persons;
        if (!monthPersons(db, a, &persons, &error))
            return fail(error);
        // The WorkingMonth is built from the first day of the GGGGMM month, and its date member is
        // passed to the write.
        const kolv::WorkingMonth month = kolv::WorkingMonth::fromDate(kolv::monthStart(a.month));
        const AdvanceRunResult r = writeCompanyAdvance(db, a.firm, a.month, month.date, persons);
        if (!r.ok)
            return fail(r.error);
        // The output reports the persons added, changed and deleted by the write, then the stored
        // advance rows re-read with the same filter.
        QJsonObject o{{QStringLiteral("added"), ints(r.added)},
                      {QStringLiteral("changed"), ints(r.changed)},
                      {QStringLiteral("deleted"), ints(r.deleted)}};
        QSqlQuery q(db);
        if (!execAdvanceRows(q, a.firm, a.month, a.person, &error))
            return fail(error);
        o.insert(QStringLiteral("VEDOMOST_AVANS"), kolv::cli::rowsToJson(q));
        print(o);
        return 0;
    }
    if (sub == u"delete") {
        const QString bad = parse(args.mid(1), firmMonth, firmMonth, {}, false, &a);
        if (!bad.isEmpty())
            return usage(bad);
        // n receives the count reported by deleteAdvancePayroll and is printed as "rows".
        int n = 0;
        if (!deleteAdvancePayroll(db, a.firm, a.month, &n, &error))
            return fail(error);
        print(QJsonObject{{QStringLiteral("rows"), n}});
        return 0;
    }
    // An unknown subcommand is named in the message; with none, only the usage text is printed.
    return usage(sub.isEmpty() ? QString() : QStringLiteral("Непозната команда: advance ") + sub);
}

namespace {

// Stores keep amounts as whole stotinki; for example, 12345 becomes 123.45 before moneyJson.
QJsonValue money(qint64 stotinki) {
    return kolv::cli::moneyJson(double(stotinki) / 100.0);
}

// The working row of a person (VEDOMOST_GOD_DANYK_TEMP's columns) with the correction split.
QJsonObject workingRow(int shifyr, int year, const kolv::payroll::AnnualResult& r) {
    using namespace kolv::payroll;
    // Keys follow the temp table's column names, and every stotinki amount goes through money().
    QJsonObject o{{QStringLiteral("SHIFYR"), shifyr},
                  {QStringLiteral("GGGG"), year},
                  {QStringLiteral("OBLAG_DOHOD"), money(r.total.oblagDohod)},
                  {QStringLiteral("SUM_PENS_OZM_BEZR_L"), money(r.total.sumPensOzmBezrL)},
                  {QStringLiteral("SUM_ZOV_L"), money(r.total.sumZovL)},
                  {QStringLiteral("SUM_DZPO_UPF_L"), money(r.total.sumDzpoUpfL)},
                  {QStringLiteral("DAN_OSNOVA"), money(r.danOsnova)},
                  {QStringLiteral("DANYK_FL"), money(r.total.danykFl)},
                  {QStringLiteral("SUM_OSIG"), money(r.sumOsig)},
                  {QStringLiteral("DAN_OSNOVA_OBLEK"), money(r.danOsnovaOblek)}};
    // Three fixed slots: slots at or beyond r.bulstat.size() become JSON null, and entries past
    // the third are not printed. The has test uses bulstat's size for all three lists.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        const bool has = i < r.bulstat.size();
        o.insert(QStringLiteral("BULSTAT_") + n, has ? QJsonValue(r.bulstat.at(i)) : QJsonValue());
        o.insert(QStringLiteral("DRRAB_") + n, has ? QJsonValue(r.drrab.at(i)) : QJsonValue());
        o.insert(QStringLiteral("DRRAB_OBLDOH_") + n, has ? money(r.drrabOblDoh.at(i)) : QJsonValue());
    }
    return o;
}

// Prints the stored annual rows together with the given working rows; an empty hash yields an
// empty VEDOMOST_GOD_DANYK_TEMP array.
int showAnnual(QSqlDatabase db, const Args& a, const QHash<int, kolv::payroll::AnnualResult>& working) {
    using namespace kolv::payroll;
    QSqlQuery q(db);
    QString error;
    if (!execAnnualRows(q, a.firm, a.month, a.person, &error))
        return fail(error);
    QJsonArray rows = kolv::cli::rowsToJson(q);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QJsonObject row = rows.at(i).toObject();
        // The stored correction is converted to stotinki once, and korekUdr and korekVyzst each
        // derive one of the two added fields from that same value.
        const qint64 k = kolv::toStotinki(row.value(QStringLiteral("GOD_DANYK_KOREKCIA")).toDouble());
        row.insert(QStringLiteral("DanykKorekUdr"), money(korekUdr(k)));
        row.insert(QStringLiteral("DanykKorekVyzst"), money(korekVyzst(k)));
        rows[i] = row;
    }
    QJsonArray temp;
    // Keys are sorted so the working rows print in SHIFYR order, since QHash iteration order is
    // unspecified.
    QList<int> keys = working.keys();
    std::sort(keys.begin(), keys.end());
    for (int s : std::as_const(keys))
        temp.append(workingRow(s, a.month.left(4).toInt(), working.value(s)));
    print(QJsonObject{{QStringLiteral("VEDOMOST_GOD_DANYK"), rows},
                      {QStringLiteral("VEDOMOST_GOD_DANYK_TEMP"), temp}});
    return 0;
}

} // namespace

int runAnnualTaxCommand(QSqlDatabase db, const QStringList& args) {
    using namespace kolv::payroll;
    const QString sub = args.value(0);
    Args a;
    const QStringList firmMonth = {QStringLiteral("firm"), QStringLiteral("month")};
    QString error;
    if (sub == u"calc" || sub == u"show") {
        // Only calc names --write-payroll as its flag; for show the word is not removed and is
        // left to parseCommandArgs.
        const QString bad = parse(args.mid(1), firmMonth + QStringList{QStringLiteral("person")}, firmMonth,
                                  sub == u"calc" ? QStringLiteral("write-payroll") : QString(), false, &a);
        if (!bad.isEmpty())
            return usage(bad);
        QList<int> persons;
        if (!monthPersons(db, a, &persons, &error))
            return fail(error);
        QHash<int, AnnualResult> working;
        if (sub == u"show") {
            // The working rows as they stand, nothing written.
            QHash<int, AnnualPersonInput> inputs;
            // Inputs are loaded for the month's year, and a person whose input is marked
            // civilContract gets no working row.
            if (!loadAnnualInputs(db, a.firm, a.month.left(4).toInt(), persons, &inputs, &error))
                return fail(error);
            for (auto it = inputs.constBegin(); it != inputs.constEnd(); ++it)
                if (!it->civilContract)
                    working.insert(it.key(), reconcileAnnualTax(it->input));
            return showAnnual(db, a, working);
        }
        // calc stores the reconciliation through runAnnualTax, and r.results later feeds the TEMP
        // part of the output.
        const AnnualRunResult r = runAnnualTax(db, a.firm, a.month, persons);
        if (!r.ok)
            return fail(r.error);
        if (a.flag) {
            // The corrections into the month's payroll, as the company payroll write does it.
            const kolv::WorkingMonth month = kolv::WorkingMonth::fromDate(kolv::monthStart(a.month));
            // The loader captures db, a and month by reference; it is used only inside
            // writeCompanyPayroll during this call, while those locals exist.
            const PassInputLoader load = [&](const QList<int>& s, QHash<int, PassInput>* out, QString* e) {
                return loadCompanyPassInputs(db, a.firm, month, month.date, s, out, e);
            };
            // The payroll write runs only after runAnnualTax succeeded, and for the same persons.
            const CompanyRunResult w = writeCompanyPayroll(db, a.firm, a.month, persons, load);
            if (!w.ok)
                return fail(w.error);
        }
        return showAnnual(db, a, r.results);
    }
    if (sub == u"set") {
        const QStringList need = {QStringLiteral("person"), QStringLiteral("month")};
        // set takes --person and --month but no --firm; its free words are COLUMN=VALUE
        // assignments.
        const QString bad = parse(args.mid(1), need, need, {}, true, &a);
        if (!bad.isEmpty())
            return usage(bad);
        if (!setAnnualTax(db, a.person, a.month, a.values, &error))
            return fail(error);
        // a.firm is still 0 here because --firm is not accepted for set, and no working rows are
        // passed.
        return showAnnual(db, a, {});
    }
    if (sub == u"reset") {
        const QString bad =
            parse(args.mid(1), firmMonth, firmMonth, QStringLiteral("delete-payroll"), false, &a);
        if (!bad.isEmpty())
            return usage(bad);
        int n = 0;
        // n is the count returned by resetAnnualTax. With --delete-payroll, the company payroll is
        // then deleted and its person count is added to the output.
        if (!resetAnnualTax(db, a.firm, a.month, &n, &error))
            return fail(error);
        QJsonObject o{{QStringLiteral("rows"), n}};
        if (a.flag) {
            int persons = 0;
            if (!deleteCompanyPayroll(db, a.firm, a.month, &persons, &error))
                return fail(error);
            o.insert(QStringLiteral("payroll_persons"), persons);
        }
        print(o);
        return 0;
    }
    return usage(sub.isEmpty() ? QString() : QStringLiteral("Непозната команда: annual-tax ") + sub);
}

int runOtherIncomeCommand(QSqlDatabase db, const QStringList& args) {
    using namespace kolv::payroll;
    const QString sub = args.value(0);
    Args a;
    const QStringList need = {QStringLiteral("person"), QStringLiteral("year")};
    // The subcommand is checked before parsing, so an unknown one is reported ahead of any option
    // error.
    if (sub != u"add" && sub != u"list" && sub != u"delete")
        return usage(sub.isEmpty() ? QString() : QStringLiteral("Непозната команда: other-income ") + sub);
    // add and delete accept COLUMN=VALUE words; for list they are reported as bad options.
    const QString bad = parse(args.mid(1), need, need, {}, sub != u"list", &a);
    if (!bad.isEmpty())
        return usage(bad);
    int year = 0;
    // A wrong year gives exit code 1 with a message, not usage code 2.
    if (!validYearText(a.yearText, &year))
        return fail(QStringLiteral("Годината трябва да е от четири цифри."));
    QString error;
    QJsonObject o;
    if (sub == u"add") {
        if (!addOtherIncome(db, a.person, year, a.values, &error))
            return fail(error);
    } else if (sub == u"delete") {
        int n = 0;
        if (!deleteOtherIncome(db, a.person, year, a.values, &n, &error))
            return fail(error);
        o.insert(QStringLiteral("deleted"), n);
    }
    // Every subcommand, list included, ends by printing the person's rows for the year; delete
    // also reports its count.
    QSqlQuery q(db);
    if (!execOtherIncome(q, a.person, year, &error))
        return fail(error);
    o.insert(QStringLiteral("VEDOMOST_DRUG_RABOTOD"), kolv::cli::rowsToJson(q));
    print(o);
    return 0;
}
