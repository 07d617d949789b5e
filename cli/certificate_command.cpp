/*
 * Prints the data behind a person's certificates as JSON. up2 lists the insured periods of a
 * person whose employment was terminated, while tax and leaver give the monthly rows and yearly
 * totals for one year. tax also adds the working row, the other employers' figures and the annual
 * tax with its correction. Arguments are checked before any load: wrong usage exits 2 with the
 * usage text, and refusals and load errors exit 1 with the message on stderr. Amounts held as
 * integer hundredths are printed as decimal money.
 */
#include "cli/certificate_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "payroll/annual_tax_store.h"
#include "payroll/certificate_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace {

const char* kUsage = "Usage: kolvetra-cli [--db DATABASE] certificate up2 --person SHIFYR\n"
                     "       kolvetra-cli [--db DATABASE] certificate tax|leaver --person SHIFYR --year YYYY "
                     "[--firm N]\n";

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

void print(const QJsonObject& o) {
    const QByteArray out = kolv::cli::jsonText(QJsonDocument(o));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// Turns an integer count of hundredths into money, so 123456 becomes 1234.56.
QJsonValue money(qint64 st) {
    return kolv::cli::moneyJson(double(st) / 100.0);
}

// A row of names and values: money (doubles) with two decimals, null for empty.
QJsonObject rowJson(const QVariantMap& row) {
    QJsonObject o;
    // Only Double-typed values go through moneyJson; every other type, integers included, goes
    // through the generic toJson conversion.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        o.insert(it.key(), it.value().typeId() == QMetaType::Double
                               ? kolv::cli::moneyJson(it.value().toDouble())
                               : kolv::cli::toJson(it.value()));
    return o;
}

QJsonObject figures(const kolv::payroll::AnnualFigures& f) {
    return {{QStringLiteral("OBLAG_DOHOD"), money(f.oblagDohod)},
            {QStringLiteral("SUM_PENS_OZM_BEZR_L"), money(f.sumPensOzmBezrL)},
            {QStringLiteral("SUM_ZOV_L"), money(f.sumZovL)},
            {QStringLiteral("SUM_DZPO_UPF_L"), money(f.sumDzpoUpfL)},
            {QStringLiteral("DANYK_FL"), money(f.danykFl)}};
}

} // namespace

int runCertificateCommand(QSqlDatabase db, const QStringList& args) {
    using namespace kolv::payroll;
    const QString sub = args.value(0);
    if (sub != u"up2" && sub != u"tax" && sub != u"leaver")
        return usage(sub.isEmpty() ? QString() : QStringLiteral("Непозната команда: certificate ") + sub);
    // up2 knows only --person, while tax and leaver also know --year and an optional --firm.
    const QStringList known =
        sub == u"up2" ? QStringList{QStringLiteral("person")}
                      : QStringList{QStringLiteral("person"), QStringLiteral("year"), QStringLiteral("firm")};
    const kolv::cli::CommandArgs c = kolv::cli::parseCommandArgs(
        args.mid(1), {known, kolv::cli::Repeat::Refused, kolv::cli::Words::BadOption});
    if (!c.bad.isEmpty())
        return usage(c.bad);
    bool ok = false;
    const int person = c.value(QStringLiteral("person")).toInt(&ok);
    // A zero, negative or non-numeric SHIFYR is wrong usage, and so is a missing --person, whose
    // empty value fails toInt.
    if (!ok || person <= 0)
        return usage(QStringLiteral("Липсва --person SHIFYR"));
    QString error;
    if (sub == u"up2") {
        InsuredPeriods p;
        bool noTermination = false;
        if (!loadInsuredPeriods(db, person, &p, &noTermination, &error))
            return fail(error);
        // Periods are given only for a person with a termination date; without one the command
        // refuses with exit 1.
        if (noTermination)
            return fail(QStringLiteral("Лицето няма дата на прекратяване."));
        QJsonArray rows;
        // AUTONUM numbers the periods from 1, in the order the store returned them.
        for (int i = 0; i < p.periods.size(); ++i)
            rows.append(QJsonObject{
                {QStringLiteral("AUTONUM"), i + 1},
                {QStringLiteral("DATA_OT"), p.periods.at(i).from.toString(QStringLiteral("dd.MM.yyyy"))},
                {QStringLiteral("DATA_DO"), p.periods.at(i).to.toString(QStringLiteral("dd.MM.yyyy"))}});
        print({{QStringLiteral("UP2_STAG_TEMP"), rows},
               {QStringLiteral("MemoTest"), QJsonArray::fromStringList(p.lines)}});
        return 0;
    }
    int year = 0;
    // A missing --year is wrong usage (exit 2), while a present but malformed one is a refusal
    // (exit 1).
    if (!c.has(QStringLiteral("year")))
        return usage(QStringLiteral("Липсва --year YYYY"));
    if (!validYearText(c.value(QStringLiteral("year")), &year))
        return fail(QStringLiteral("Годината трябва да е от четири цифри."));
    int firm = 0;
    // firm stays 0 when --firm is absent; when it is given, the assignment inside the test makes a
    // zero or non-numeric value wrong usage.
    if (c.has(QStringLiteral("firm")) && (!(firm = c.value(QStringLiteral("firm")).toInt(&ok)) || !ok))
        return usage(QStringLiteral("--firm трябва да е положително число"));
    TaxCertificate t;
    if (!loadTaxCertificate(db, firm, person, year, &t, &error))
        return fail(error);
    QJsonArray months;
    for (const QVariantMap& m : std::as_const(t.months))
        months.append(rowJson(m));
    QJsonObject o{{QStringLiteral("months"), months}, {QStringLiteral("totals"), figures(t.payroll)}};
    // leaver stops at months and totals; only tax adds the working row, the other employers'
    // figures and the two annual tax values, which become null when the certificate has none.
    if (sub == u"tax") {
        // The working row's columns are printed the way a month row is, and its two deduction
        // amounts are then added as money from hundredths.
        QJsonObject w = rowJson(workingRowColumns(person, year, t.working));
        w.insert(QStringLiteral("OBLEK_INVALID"), money(t.working.oblekInvalid));
        w.insert(QStringLiteral("OBLEK_DECA"), money(t.working.oblekDeca));
        o.insert(QStringLiteral("VEDOMOST_GOD_DANYK_TEMP"), w);
        o.insert(QStringLiteral("other_employers"), figures(t.working.other));
        o.insert(QStringLiteral("GOD_DANYK"), t.godDanyk ? money(*t.godDanyk) : QJsonValue());
        o.insert(QStringLiteral("GOD_DANYK_KOREKCIA"),
                 t.godDanykKorekcia ? money(*t.godDanykKorekcia) : QJsonValue());
    }
    print(o);
    return 0;
}
