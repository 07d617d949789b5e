/*
 * Implements bank-list and bank-file, which produce the payment list of a firm's month from
 * loadBankList after applying the clerk's corrected amounts and dropped persons. parse() fills
 * Options; runBankCommand opens the database through the caller's openDb only after the options
 * and the output folder check out. It then loads the payer firm (whose salary bank is used when
 * --bank is absent), builds the rows and the payment reason, and prints the requested PDFs.
 * bank-list then fills the caller's sheet or prints JSON, while bank-file prepares and writes the
 * bank file and prints its summary.
 */
#include "cli/bank_command.h"

#include "app/standard_reports.h"
#include "cli/options.h"
#include "core/dates.h"
#include "core/money.h"
#include "export/report_render.h"
#include "export/report_run.h"
#include "payments/bank_export.h"
#include "payments/bank_store.h"
#include "payments/report_sources.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

namespace {

using namespace kolv::payments;

const char* kBankUsage =
    "Usage: kolvetra-cli [--db DATABASE] bank-list --firm N --month GGGGMM [--advance] [--bank NUMBANKA]\n"
    "         [--amount SHIFYR=AMOUNT]... [--drop SHIFYR]... [--reason TEXT] [--pdf FILE] [--order-pdf "
    "FILE]\n"
    "       kolvetra-cli [--db DATABASE] bank-file ...the options of bank-list... --date dd.MM.yyyy --out "
    "DIR\n"
    "         [--currency BGN|EUR|USD] [--regnum NNNNNN] [--codepage cp866|cp1251]\n";

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << kBankUsage;
    return 2;
}

int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

void printJson(const QJsonObject& o) {
    const QByteArray out = QJsonDocument(o).toJson(QJsonDocument::Indented);
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// Empty strings print as JSON null instead of "".
QJsonValue textOrNull(const QString& s) {
    return s.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
}

double amountOf(qint64 stotinki) {
    return double(stotinki) / 100.0;
}

struct Options {
    BankListQuery query;
    bool bankGiven = false;
    // Corrections are applied in command order, so a later --amount for the same person wins.
    QList<QPair<int, double>> amounts;
    QList<int> drops;
    // Left empty when --reason is absent, so a default is built from the month; an explicit empty
    // --reason is kept as given.
    std::optional<QString> reason;
    QString pdf, orderPdf;
    // bank-file
    BankFileSettings settings;
    QString out;
    // A corrected amount that is refused: said on stderr with exit code 1, as the grid refuses it.
    QString refusal;
};

// Writes the converted value to out even when it is refused; every caller here passes 32767 as
// max.
bool positiveInt(const QString& text, int max, int* out) {
    bool ok = false;
    *out = text.toInt(&ok);
    return ok && *out > 0 && *out <= max;
}

// The options of the command; an empty result means usable, else the usage message.
QString parse(bool writeFile, const QStringList& args, Options* o) {
    bool haveFirm = false, haveMonth = false, haveDate = false;
    QStringList rest;
    // --advance takes no value, so it is pulled out before the words are split; every copy sets
    // the same flag.
    for (const QString& a : args) {
        if (a == u"--advance")
            o->query.advance = true;
        else
            rest << a;
    }
    for (const CommandWord& w : splitCommandWords(rest)) {
        if (!w.option)
            return QStringLiteral("Излишен аргумент: ") + w.text;
        if (w.incomplete)
            return badOptionMessage(w.text);
        const QString& v = w.value;
        if (w.name == u"firm") {
            if (!positiveInt(v, 32767, &o->query.numFirma))
                return QStringLiteral("--firm трябва да е число");
            haveFirm = true;
        } else if (w.name == u"month") {
            if (!isValidMonthKey(v))
                return QStringLiteral("--month трябва да е ГГГГММ");
            o->query.ggggmm = v;
            haveMonth = true;
        } else if (w.name == u"bank") {
            if (!positiveInt(v, 32767, &o->query.numBanka))
                return QStringLiteral("--bank трябва да е номер на банка");
            o->bankGiven = true;
        } else if (w.name == u"amount") {
            // Expects SHIFYR=AMOUNT: for example, "12=1500.50" gives person 12 and the text
            // "1500.50" for parseCorrectedAmount.
            const int eq = int(v.indexOf(u'='));
            int shifyr = 0;
            if (eq < 0 || !positiveInt(v.left(eq), 32767, &shifyr))
                return QStringLiteral("--amount трябва да е SHIFYR=СУМА: ") + v;
            QString why;
            const std::optional<double> amount = parseCorrectedAmount(v.mid(eq + 1), &why);
            // A refused amount does not stop parsing. Only the first refusal is kept; it is
            // reported with exit 1 after parsing, so a later option error still wins as usage.
            if (!amount && o->refusal.isEmpty())
                o->refusal = why + QStringLiteral(" (--amount ") + v + u')';
            if (amount)
                o->amounts.append({shifyr, *amount});
        } else if (w.name == u"drop") {
            int shifyr = 0;
            if (!positiveInt(v, 32767, &shifyr))
                return QStringLiteral("--drop трябва да е SHIFYR");
            o->drops.append(shifyr);
        } else if (w.name == u"reason") {
            // At most 52 characters, counted in UTF-16 units by QString::size.
            if (v.size() > 52)
                return QStringLiteral("--reason е най-много 52 знака");
            o->reason = v;
        } else if (w.name == u"pdf") {
            o->pdf = v;
        } else if (w.name == u"order-pdf") {
            o->orderPdf = v;
        } else if (writeFile && w.name == u"date") {
            bool ok = false;
            o->settings.date = parseDate(v, &ok);
            if (!ok || !o->settings.date.isValid())
                return QStringLiteral("Невалидна дата (дд.ММ.гггг): ") + v;
            haveDate = true;
        } else if (writeFile && w.name == u"out") {
            o->out = v;
        } else if (writeFile && w.name == u"currency") {
            if (v != u"BGN" && v != u"EUR" && v != u"USD")
                return QStringLiteral("--currency е BGN, EUR или USD");
            o->settings.currency = v;
        } else if (writeFile && w.name == u"regnum") {
            if (v.size() != 6)
                return QStringLiteral("--regnum е шест знака");
            o->settings.regNum = v;
        } else if (writeFile && w.name == u"codepage") {
            if (v == u"cp866")
                o->settings.layoutBCodepage = Codepage::Cp866;
            else if (v == u"cp1251")
                o->settings.layoutBCodepage = Codepage::Cp1251;
            else
                return QStringLiteral("--codepage е cp866 или cp1251");
        } else {
            return badOptionMessage(w.text);
        }
    }
    // Missing required options are noticed only after all words are read, so a bad word is
    // reported first.
    if (!haveFirm || !haveMonth)
        return QStringLiteral("Липсва --firm N или --month ГГГГММ");
    if (writeFile && (!haveDate || o->out.isEmpty()))
        return QStringLiteral("Липсва --date дд.ММ.гггг или --out DIR");
    return {};
}

// The clerk's corrections: a person not on the list is refused, as the grid has no such row.
bool applyCorrections(const Options& o, QList<BankRow>* rows, QString* error) {
    // Linear search that returns the first matching row, or -1.
    auto find = [rows](int shifyr) {
        for (int i = 0; i < rows->size(); ++i)
            if (rows->at(i).shifyr == shifyr)
                return i;
        return -1;
    };
    // Amounts are applied before drops, so a person who is both corrected and dropped ends up
    // dropped; dropping the same person twice fails on the second drop.
    for (const auto& [shifyr, amount] : o.amounts) {
        const int i = find(shifyr);
        if (i < 0) {
            *error = QStringLiteral("Лице %1 няма в списъка !").arg(shifyr);
            return false;
        }
        (*rows)[i].sumaZapol = amount;
    }
    for (int shifyr : o.drops) {
        const int i = find(shifyr);
        if (i < 0) {
            *error = QStringLiteral("Лице %1 няма в списъка !").arg(shifyr);
            return false;
        }
        rows->removeAt(i);
    }
    return true;
}

// Prefers the month's stored name and ignores any load error; otherwise it builds the month name
// plus the year, for example 200903 gives monthNameBg(3) + " 2009".
QString monthName(const QSqlDatabase& db, const QString& ggggmm) {
    QList<MonthChoice> months;
    QString ignored;
    if (loadMonths(db, &months, &ignored))
        for (const MonthChoice& m : months)
            if (m.ggggmm == ggggmm && !m.godMesIme.isEmpty())
                return m.godMesIme;
    return monthNameBg(ggggmm.mid(4, 2).toInt()) + u' ' + ggggmm.left(4);
}

bool printPdf(const QString& project, const QSqlDatabase& db, const Options& o, const QList<BankRow>& rows,
              const QString& reason, const QString& file, QString* error) {
    // Starts from the standard report sources and sets the bank list source to the corrected rows
    // and reason, so the report prints what this command computed.
    report::DataRegistry registry = app::standardReportSources();
    setBankListSource(registry, rows, reason);
    report::PrintParams params;
    params.firm = o.query.numFirma;
    params.month = o.query.ggggmm;
    report::PageModel model;
    // Any build result other than Ok is a failure.
    if (report::buildReport(project, db, params, &model, error, registry) != report::BuildResult::Ok)
        return false;
    return report::renderToPdf(model, file, error);
}

} // namespace

int runBankCommand(bool writeFile, const QStringList& args,
                   const std::function<std::optional<QSqlDatabase>()>& openDb, kolv::xlsx::Table* sheet) {
    Options o;
    const QString why = parse(writeFile, args, &o);
    if (!why.isEmpty())
        return usage(why);
    if (!o.refusal.isEmpty())
        return fail(o.refusal);
    // The output folder is checked before the database is opened.
    if (writeFile && !QFileInfo(o.out).isDir())
        return fail(QStringLiteral("Няма папка ") + o.out);
    const std::optional<QSqlDatabase> db = openDb();
    // No message is printed here when the open fails; only exit code 1 is returned.
    if (!db)
        return 1;

    QString error;
    PayerCompany company;
    bool found = false;
    if (!loadPayer(*db, o.query.numFirma, &company, &found, &error))
        return fail(error);
    if (!found)
        return fail(QStringLiteral("Няма фирма с номер %1 !").arg(o.query.numFirma));
    // Without --bank, the firm's numBankaZapl bank is used.
    if (!o.bankGiven)
        o.query.numBanka = company.numBankaZapl;
    QList<BankRow> rows;
    if (!loadBankList(*db, o.query, &rows, &error) || !applyCorrections(o, &rows, &error))
        return fail(error);
    // The default reason depends on whether this is the advance list and on the month's name.
    const QString reason =
        o.reason.value_or(defaultPaymentReason(o.query.advance, monthName(*db, o.query.ggggmm)));

    // The list PDF is printed before the order PDF; if the first fails, the second is not
    // attempted.
    if (!o.pdf.isEmpty() && !printPdf(QStringLiteral("RvPrSpisykBanka"), *db, o, rows, reason, o.pdf, &error))
        return fail(error);
    if (!o.orderPdf.isEmpty() &&
        !printPdf(QStringLiteral("RvPrNaregdane"), *db, o, rows, reason, o.orderPdf, &error))
        return fail(error);

    // When the caller supplies a sheet, the rows go there instead of to JSON output.
    if (!writeFile && sheet) {
        *sheet = bankListSheet(rows);
        return 0;
    }
    if (!writeFile) {
        QJsonArray list;
        for (const BankRow& r : rows)
            list.append(QJsonObject{{QStringLiteral("SHIFYR"), r.shifyr},
                                    {QStringLiteral("EGN"), textOrNull(r.egn)},
                                    {QStringLiteral("IMEPREZFAM"), textOrNull(r.imePrezFam)},
                                    {QStringLiteral("BICKOD"), textOrNull(r.bicKod)},
                                    {QStringLiteral("SMETKA_ZAPL"), textOrNull(r.smetkaZapl)},
                                    {QStringLiteral("SUMA_ZAPOL"), roundMoney(r.sumaZapol)}});
        // ObstaSuma is the rows' total in stotinki converted back to an amount, and BroiReda is
        // the row count after corrections.
        printJson({{QStringLiteral("BANKATXT"), list},
                   {QStringLiteral("ObstaSuma"), amountOf(obstaSumaStotinki(rows))},
                   {QStringLiteral("BroiReda"), int(rows.size())},
                   {QStringLiteral("Osnovanie"), reason}});
        return 0;
    }

    // The file gets the same reason that the PDFs and the JSON output use.
    o.settings.reason = reason;
    BankFile file;
    if (!prepareBankFile(*db, o.query.numFirma, o.query.numBanka, rows, o.settings, &file, &error))
        return fail(error);
    QString path;
    if (!writeBankFile(o.out, file, &path, &error))
        return fail(error);
    printJson({{QStringLiteral("FILE"), file.fileName},
               {QStringLiteral("LAYOUT"), layoutLetter(file.layout)},
               {QStringLiteral("BroiReda"), file.broiReda},
               {QStringLiteral("ObstaSuma"), amountOf(file.obstaSumaStotinki)}});
    return 0;
}

} // namespace kolv::cli
