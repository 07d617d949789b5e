/*
 * Runs the view, recap, payment-order and amount-words commands over the stored payroll and
 * advance tables. readRequest turns the shared options into a Request whose payroll selection is
 * copied to the advance selection, so both views cover the same firm, months and groups. The
 * commands then load the views and either build recap lines or a payment order from them. The
 * result is printed as indented JSON to stdout or, when the caller passes a sheet, stored in that
 * table instead. Options are parsed before openDb is called, so a usage error (exit 2) never
 * reaches the database; load failures exit 1 with the message on stderr.
 */
#include "cli/documents_command.h"

#include "app/standard_reports.h"
#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "documents/documents_export.h"
#include "documents/recap_payment_order.h"
#include "documents/recaps.h"
#include "documents/view_store.h"
#include "export/report_render.h"
#include "export/report_run.h"
#include "payments/amount_words.h"
#include "payments/report_sources.h"

#include <QRegularExpression>
#include <QSqlDatabase>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace kolv::cli {

// The full help for these commands; the usage errors in this file print kViewUsage or the
// amount-words line instead.
const char* const kDocumentsUsage = R"(  view payroll|advance --firm N --month GGGGMM [selection]
                               the stored payroll (VIEWVEDOMOST) or advances
                               (VIEWVEDOMOST_AVANS) with the column TOTALS
  recap accruals --firm N --month GGGGMM [selection]
                               the recap by accrual kind (REKAPIT_TEMP)
  recap contributions --firm N --month GGGGMM [--advance] [--form separate|payment] [selection]
                               the contributions by payment code (REKAPIT_OSIG_TEMP)
  payment-order --firm N --month GGGGMM [--advance] [--form separate|payment] [selection] --line K
                [--pdf FILE]   the budget payment order of line K (from 1) of the
                               contributions recap (VNOSNA_BELEGKA_TEMP, SumaTxt, ZadLice);
                               --pdf: also printed, twice on one sheet, into FILE
                               selection: --person SHIFYR [--to GGGGMM] | --ceh FROM:TO
                               --kat FROM:TO --born before|after|all; --owner: the owner
  amount-words [--] AMOUNT...  the amounts in words as printed on payment orders and sheets:
                               [{SUMA, SUMA_TXT}]; "--" before a negative amount
)";

namespace {

// Writes the reason, then the given usage text, to stderr and returns 2, the exit code for a
// command-line error.
int wrongUsage(const QString& why, const char* usage) {
    QTextStream(stderr) << why << Qt::endl << usage << Qt::endl;
    return 2;
}

// The indented JSON bytes are written unchanged to stdout.
void print(const QJsonDocument& doc) {
    const QByteArray bytes = doc.toJson(QJsonDocument::Indented);
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

const char* const kViewUsage =
    "Usage: kolvetra-cli view payroll|advance --firm N --month GGGGMM [--person SHIFYR [--to GGGGMM]]\n"
    "         [--ceh FROM:TO] [--kat FROM:TO] [--born before|after|all] [--owner]\n"
    "       kolvetra-cli recap accruals|contributions --firm N --month GGGGMM [--advance]\n"
    "         [--form separate|payment] [selection as above]";

int failed(const QString& error) {
    QTextStream(stderr) << error << Qt::endl;
    return 1;
}

// Accepts exactly six digits whose month part is 01 to 12: 202403 passes, while 202413 and 20243
// fail. The fixed width is what lets readRequest order months by plain string comparison.
bool isMonth(const QString& m) {
    static const QRegularExpression re(QStringLiteral("^\\d{4}(0[1-9]|1[0-2])$"));
    return re.match(m).hasMatch();
}

// Parses FROM:TO into two integers. A text without exactly one colon, a non-number or FROM > TO
// fails. Example: '3:7' gives 3 and 7. '7:3' returns false, although *from and *to have already
// been written.
bool readRange(const QString& text, int* from, int* to) {
    const QStringList parts = text.split(u':');
    bool ok1 = false, ok2 = false;
    if (parts.size() != 2)
        return false;
    *from = parts.at(0).toInt(&ok1);
    *to = parts.at(1).toInt(&ok2);
    return ok1 && ok2 && *from <= *to;
}

// The options shared by view, recap and payment-order: the payroll selection, its copy for the
// advance view, --advance, and the recap form, which is Separate unless --form payment is given.
struct Request {
    kolv::documents::ViewSelection selection; // the payroll view
    kolv::documents::ViewSelection advance;   // the advance view that goes with it
    bool advanceFlag = false;
    kolv::documents::RecapForm form = kolv::documents::RecapForm::Separate;
};

// The options of view and recap into REQUEST; the message of the first wrong word otherwise.
QString readRequest(const QStringList& args, Request* r) {
    using kolv::cli::OptionRules;
    // --owner and --advance are taken out by hand, so they are not in the known list below, and
    // repeating them is harmless. Every other word goes to parseCommandArgs.
    QStringList words;
    bool owner = false;
    for (const QString& a : args) {
        if (a == u"--owner")
            owner = true;
        else if (a == u"--advance")
            r->advanceFlag = true;
        else
            words.append(a);
    }
    const kolv::cli::CommandArgs o = kolv::cli::parseCommandArgs(
        words, OptionRules{{QStringLiteral("firm"), QStringLiteral("month"), QStringLiteral("person"),
                            QStringLiteral("to"), QStringLiteral("ceh"), QStringLiteral("kat"),
                            QStringLiteral("born"), QStringLiteral("form")},
                           kolv::cli::Repeat::Refused,
                           kolv::cli::Words::Extra});
    if (!o.bad.isEmpty())
        return o.bad;
    // --firm and --month are required. --month is the first month of the range, and --to, which is
    // only legal with --person, sets the last; without it the range is the single month.
    if (!o.has(QStringLiteral("firm")) || !o.has(QStringLiteral("month")))
        return QStringLiteral("Липсва --firm или --month");
    kolv::documents::ViewSelection& s = r->selection;
    QString why;
    if (!o.number(QStringLiteral("firm"), &s.numFirma, &why))
        return why;
    s.monthFrom = o.value(QStringLiteral("month"));
    s.monthTo = o.has(QStringLiteral("to")) ? o.value(QStringLiteral("to")) : s.monthFrom;
    // Months compare as strings, which follows date order once isMonth has fixed the form.
    // Example: --month 202403 --to 202401 is refused.
    if (!isMonth(s.monthFrom) || !isMonth(s.monthTo) || s.monthTo < s.monthFrom)
        return QStringLiteral("Невалиден месец (ГГГГММ): ") + s.monthFrom + u' ' + s.monthTo;
    s.owner = owner;
    // --person selects one SHIFYR as both ends of the range. A --to without --person is refused
    // here, after it was already copied into monthTo.
    if (o.has(QStringLiteral("person"))) {
        int shifyr = 0;
        if (!o.number(QStringLiteral("person"), &shifyr, &why))
            return why;
        s.shifyrFrom = s.shifyrTo = shifyr;
    } else if (o.has(QStringLiteral("to"))) {
        return QStringLiteral("--to е само с --person");
    }
    if (o.has(QStringLiteral("ceh")) && !readRange(o.value(QStringLiteral("ceh")), &s.cehFrom, &s.cehTo))
        return QStringLiteral("--ceh трябва да е ОТ:ДО");
    if (o.has(QStringLiteral("kat")) && !readRange(o.value(QStringLiteral("kat")), &s.katFrom, &s.katTo))
        return QStringLiteral("--kat трябва да е ОТ:ДО");
    // --born maps before to 0 and after to 1 on both ends of the range; all, like leaving it out,
    // keeps the range as ViewSelection initialises it.
    if (o.has(QStringLiteral("born"))) {
        const QString b = o.value(QStringLiteral("born"));
        if (b == u"before")
            s.bornFrom = s.bornTo = 0;
        else if (b == u"after")
            s.bornFrom = s.bornTo = 1;
        else if (b != u"all")
            return QStringLiteral("--born трябва да е before, after или all");
    }
    // Only payment changes the form; separate and no --form both keep Separate, and any other word
    // is refused.
    if (o.has(QStringLiteral("form"))) {
        const QString f = o.value(QStringLiteral("form"));
        if (f == u"payment")
            r->form = kolv::documents::RecapForm::Payment;
        else if (f != u"separate")
            return QStringLiteral("--form трябва да е separate или payment");
    }
    // The advances go with the payroll's persons, months, departments and birth groups.
    r->advance = s;
    return QString();
}

// One JSON object per row, keyed by the column names. r.at(c) is read for every column, so each
// row must be at least as long as the column list.
QJsonArray tableJson(const kolv::documents::ViewTable& t) {
    QJsonArray rows;
    for (const QVariantList& r : t.rows) {
        QJsonObject o;
        for (int c = 0; c < t.columns.size(); ++c)
            o.insert(t.columns.at(c), kolv::cli::toJson(r.at(c)));
        rows.append(o);
    }
    return rows;
}

// Totals are held as whole stotinki and divided by 100 for output; a column without a total
// becomes null. Example: 123456 is printed as 1234.56.
QJsonObject totalsJson(const kolv::documents::ViewTotals& totals) {
    QJsonObject o;
    for (const QString& c : totals.columns()) {
        const std::optional<qint64> s = totals.stotinki(c);
        o.insert(c, s ? QJsonValue(double(*s) / 100.0) : QJsonValue(QJsonValue::Null));
    }
    return o;
}

// An absent optional becomes JSON null instead of 0.
QJsonValue opt(const std::optional<double>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

// An empty string becomes JSON null instead of "", so blank fields read as null in every output of
// this file.
QJsonValue text(const QString& s) {
    return s.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
}

} // namespace

namespace {

// The contributions recap of a request, with the payroll view it was built from.
bool contributionLines(QSqlDatabase db, const Request& r, kolv::documents::ViewTable* view,
                       QList<kolv::documents::ContributionLine>* lines, QString* error) {
    using namespace kolv::documents;
    // Loads the payroll view into *view and the advance view with the same selection. It then
    // loads the firm's contribution rates for the first month of the range. The advance view and
    // the rates feed both recaps; --advance selects the advance recap, otherwise the ordinary one
    // is built.
    ViewTable advance;
    if (!loadPayrollView(db, r.selection, view, error) || !loadAdvanceView(db, r.advance, &advance, error))
        return false;
    ContributionRecapInput in;
    in.view = view;
    in.advance = &advance;
    in.owner = r.selection.owner;
    in.form = r.form;
    if (!loadContributionRates(db, r.selection.numFirma, r.selection.monthFrom, &in.rates, error))
        return false;
    *lines = r.advanceFlag ? buildAdvanceContributionRecap(in) : buildContributionRecap(in);
    return true;
}

// An invalid date, such as one the order left unset, becomes null; a valid one is written in the
// program's formatDate form.
QJsonValue dateJson(const QDate& d) {
    return d.isValid() ? QJsonValue(kolv::formatDate(d)) : QJsonValue(QJsonValue::Null);
}

} // namespace

// --line and --pdf are picked out by hand because readRequest does not know them, and everything
// else goes to rest. A missing --line leaves lineText empty, and toInt then fails into the line
// error.
int runPaymentOrderCommand(const QStringList& args,
                           const std::function<std::optional<QSqlDatabase>()>& openDb) {
    using namespace kolv::documents;
    QStringList rest;
    QString lineText, pdf;
    for (int i = 0; i < args.size(); ++i) {
        if (args.at(i) == u"--line" && i + 1 < args.size())
            lineText = args.at(++i);
        else if (args.at(i) == u"--pdf" && i + 1 < args.size())
            pdf = args.at(++i);
        else
            rest.append(args.at(i));
    }
    bool ok = false;
    const int line = lineText.toInt(&ok);
    if (!ok || line < 1)
        return wrongUsage(QStringLiteral("--line трябва да е номер на ред (от 1)"), kViewUsage);
    Request r;
    const QString bad = readRequest(rest, &r);
    if (!bad.isEmpty())
        return wrongUsage(bad, kViewUsage);
    const auto db = openDb();
    if (!db)
        return 1;
    QString error;
    ViewTable view;
    QList<ContributionLine> lines;
    if (!contributionLines(*db, r, &view, &lines, &error))
        return failed(error);
    // A K past the end of the recap and a line without a payment paragraph get the same message.
    // Only lines with a paragraph become an order.
    if (line > lines.size() || lines.at(line - 1).paragraf.isEmpty())
        return failed(QStringLiteral("Редът няма параграф за плащане"));
    kolv::payments::PaymentOrder o;
    // The order is built from the chosen line, the firm number, the owner flag and the payroll
    // view loaded by contributionLines.
    if (!paymentOrderOfLine(*db, r.selection.numFirma, lines.at(line - 1), r.selection.owner, view, 0, &o,
                            &error))
        return failed(error);
    if (!pdf.isEmpty()) {
        // The order as the window prints it: twice on one sheet.
        kolv::report::DataRegistry registry = kolv::app::standardReportSources();
        // The order is registered as the report's data source, and RvPrVnBelTemp is built with
        // default print parameters. The PDF is written before the JSON, so a build or render
        // failure exits 1 with nothing on stdout.
        kolv::payments::setPaymentOrderSource(registry, o);
        kolv::report::PageModel model;
        if (kolv::report::buildReport(QStringLiteral("RvPrVnBelTemp"), *db, {}, &model, &error, registry) !=
                kolv::report::BuildResult::Ok ||
            !kolv::report::renderToPdf(model, pdf, &error))
            return failed(error);
    }
    // Each field of the order is written under its table column name, with empty texts and invalid
    // dates as null. SUMA_TXT and SumaTxt both carry sumaTxt, and DOK_VID is null when unset.
    const QJsonObject row{{QStringLiteral("IMEBANKA_FIRMA"), text(o.imeBankaFirma)},
                          {QStringLiteral("KLONBANKA_FIRMA"), text(o.klonBankaFirma)},
                          {QStringLiteral("GRADBANKA_FIRMA"), text(o.gradBankaFirma)},
                          {QStringLiteral("IME_TD_NAP"), text(o.imeTdNap)},
                          {QStringLiteral("IBAN_NAP"), text(o.ibanNap)},
                          {QStringLiteral("BIC_NAP"), text(o.bicNap)},
                          {QStringLiteral("IMEBANKA_NAP"), text(o.imeBankaNap)},
                          {QStringLiteral("VIDPLASTANE"), text(o.vidPlastane)},
                          {QStringLiteral("VIDVALUTA"), text(o.vidValuta)},
                          {QStringLiteral("SUMA"), opt(o.suma)},
                          {QStringLiteral("SUMA_TXT"), text(o.sumaTxt)},
                          {QStringLiteral("OSNOVANIE_PLASTANE"), text(o.osnovaniePlastane)},
                          {QStringLiteral("POIASNENIA"), text(o.poiasnenia)},
                          {QStringLiteral("DOK_VID"), o.dokVid ? QJsonValue(*o.dokVid) : QJsonValue()},
                          {QStringLiteral("DOK_NUM"), text(o.dokNum)},
                          {QStringLiteral("DOK_DATE"), dateJson(o.dokDate)},
                          {QStringLiteral("PERIOD_DATE_OT"), dateJson(o.periodOt)},
                          {QStringLiteral("PERIOD_DATE_DO"), dateJson(o.periodDo)},
                          {QStringLiteral("IME_FIRMA"), text(o.imeFirma)},
                          {QStringLiteral("BULSTAT"), text(o.bulstat)},
                          {QStringLiteral("EGN"), text(o.egn)},
                          {QStringLiteral("LN4"), text(o.ln4)},
                          {QStringLiteral("IBAN_FIRMA"), text(o.ibanFirma)},
                          {QStringLiteral("BIC_FIRMA"), text(o.bicFirma)},
                          {QStringLiteral("PLAT_SYSTEMA"), text(o.platSystema)},
                          {QStringLiteral("TAKSI"), text(o.taksi)},
                          {QStringLiteral("DATE_IZPYLNENIE"), dateJson(o.dateIzpylnenie)},
                          {QStringLiteral("VIDPLASTANE2"), text(o.vidPlastane2)},
                          {QStringLiteral("SumaTxt"), text(o.sumaTxt)},
                          {QStringLiteral("ZadLice"), text(o.zadLice)}};
    print(QJsonDocument(QJsonObject{{QStringLiteral("VNOSNA_BELEGKA_TEMP"), row}}));
    return 0;
}

// When sheet is non-null the loaded view is converted into it and nothing is printed. payroll
// loads with r.selection and advance with r.advance, which readRequest made equal.
int runViewCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                   kolv::xlsx::Table* sheet) {
    const QString kind = args.value(0);
    if (kind != u"payroll" && kind != u"advance")
        return wrongUsage(QStringLiteral("view payroll или view advance"), kViewUsage);
    Request r;
    const QString bad = readRequest(args.mid(1), &r);
    if (!bad.isEmpty())
        return wrongUsage(bad, kViewUsage);
    // --advance and a form other than Separate only affect the contributions recap, so they are
    // refused here; an explicit --form separate passes.
    if (r.advanceFlag || r.form != kolv::documents::RecapForm::Separate)
        return wrongUsage(QStringLiteral("--advance и --form са само за recap contributions"), kViewUsage);
    const auto db = openDb();
    if (!db)
        return 1;
    kolv::documents::ViewTable t;
    QString error;
    const bool ok = kind == u"payroll" ? kolv::documents::loadPayrollView(*db, r.selection, &t, &error)
                                       : kolv::documents::loadAdvanceView(*db, r.advance, &t, &error);
    if (!ok)
        return failed(error);
    if (sheet) {
        *sheet = kolv::documents::viewSheet(t);
        return 0;
    }
    QJsonObject out;
    out.insert(kind == u"payroll" ? QStringLiteral("VIEWVEDOMOST") : QStringLiteral("VIEWVEDOMOST_AVANS"),
               tableJson(t));
    out.insert(QStringLiteral("TOTALS"), totalsJson(kolv::documents::ViewTotals(t)));
    print(QJsonDocument(out));
    return 0;
}

// accruals uses the payroll view plus the firm's recap input for the first month of the range.
// contributions uses the lines from contributionLines. Each either fills sheet, when given, or
// prints one JSON array under its table name.
int runRecapCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb,
                    kolv::xlsx::Table* sheet) {
    using namespace kolv::documents;
    const QString kind = args.value(0);
    if (kind != u"accruals" && kind != u"contributions")
        return wrongUsage(QStringLiteral("recap accruals или recap contributions"), kViewUsage);
    Request r;
    const QString bad = readRequest(args.mid(1), &r);
    if (!bad.isEmpty())
        return wrongUsage(bad, kViewUsage);
    if (kind == u"accruals" && (r.advanceFlag || r.form != RecapForm::Separate))
        return wrongUsage(QStringLiteral("--advance и --form са само за recap contributions"), kViewUsage);
    const auto db = openDb();
    if (!db)
        return 1;
    QString error;
    ViewTable view;
    QJsonObject out;
    if (kind == u"accruals") {
        if (!loadPayrollView(*db, r.selection, &view, &error))
            return failed(error);
        AccrualRecapInput in;
        in.view = &view;
        in.owner = r.selection.owner;
        if (!loadAccrualRecapInput(*db, r.selection.numFirma, r.selection.monthFrom, &in, &error))
            return failed(error);
        // buildAccrualRecap appears on both the sheet path and the JSON path, but only one of them
        // runs per call.
        if (sheet) {
            *sheet = accrualRecapSheet(buildAccrualRecap(in));
            return 0;
        }
        QJsonArray rows;
        // Amount and quantity become null when absent; NUM_MKA, the unit, is written as it is.
        for (const RecapLine& l : buildAccrualRecap(in))
            rows.append(QJsonObject{{QStringLiteral("REKAPIT_IME"), text(l.name)},
                                    {QStringLiteral("REKAPIT_ST"), opt(l.amount)},
                                    {QStringLiteral("REKAPIT_KOLICH"), opt(l.quantity)},
                                    {QStringLiteral("NUM_MKA"), l.unit}});
        out.insert(QStringLiteral("REKAPIT_TEMP"), rows);
    } else {
        QList<ContributionLine> lines;
        if (!contributionLines(*db, r, &view, &lines, &error))
            return failed(error);
        if (sheet) {
            *sheet = contributionRecapSheet(lines);
            return 0;
        }
        QJsonArray rows;
        // The columns follow the contribution line: the person's part, the employer's part, their
        // total, the part already covered by the advance, and the rest.
        for (const ContributionLine& l : lines)
            rows.append(QJsonObject{{QStringLiteral("PARAGRAF"), text(l.paragraf)},
                                    {QStringLiteral("REKAPIT_IME"), text(l.name)},
                                    {QStringLiteral("LICE_ST"), opt(l.lice)},
                                    {QStringLiteral("RAB_ST"), opt(l.rab)},
                                    {QStringLiteral("SUMLICE_RAB"), opt(l.total)},
                                    {QStringLiteral("OSIG_AVANS"), opt(l.advance)},
                                    {QStringLiteral("OSIG_OSTAT"), opt(l.rest)}});
        out.insert(QStringLiteral("REKAPIT_OSIG_TEMP"), rows);
    }
    print(QJsonDocument(out));
    return 0;
}

// A leading -- is dropped so that a negative amount can follow it. Each remaining word must parse
// as a finite double, and the first bad one stops the command with exit 2 and nothing printed.
// Example: "-- -5 12.30" prints two objects, each with SUMA and its words.
int runAmountWordsCommand(const QStringList& args) {
    const char* usage = "Usage: kolvetra-cli amount-words [--] AMOUNT...";
    QStringList words = args;
    if (!words.isEmpty() && words.first() == u"--")
        words.removeFirst();
    if (words.isEmpty())
        return wrongUsage(QStringLiteral("Липсва сума"), usage);
    QJsonArray rows;
    for (const QString& w : words) {
        bool ok = false;
        const double amount = w.toDouble(&ok);
        if (!ok || !std::isfinite(amount))
            return wrongUsage(QStringLiteral("Невалидна сума: ") + w, usage);
        QJsonObject row;
        row.insert(QStringLiteral("SUMA"), amount);
        row.insert(QStringLiteral("SUMA_TXT"), kolv::payments::amountInWords(amount));
        rows.append(row);
    }
    print(QJsonDocument(rows));
    return 0;
}

} // namespace kolv::cli
