/*
 * Implements the rates command in two modes, chosen by its first word. The show mode prints the
 * contribution rates in force on a date: the per-fund rates and one row of family-prefixed
 * columns, combined into one JSON object with null for every missing value. The set mode gathers
 * options and COLUMN=VALUE words into a rate period and stores it, either as a new period or as a
 * change to the period given by --autonum. It then reloads the fund's history and prints the
 * stored entry, found by the autonum the store reported. Wrong usage exits with 2, a database
 * error with 1.
 */
#include "cli/rates_command.h"

#include "cli/options.h"
#include "core/dates.h"
#include "payroll/rates_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

using kolv::payroll::PeriodRates;

namespace {

const char* kRatesUsage =
    "Usage: kolvetra-cli rates [--date dd.MM.yyyy]\n"
    "       kolvetra-cli rates set --fund N --from dd.MM.yyyy --to dd.MM.yyyy [--autonum A] "
    "R_III60=V R_II60=V L_III60=V L_II60=V R_III59=V R_II59=V L_III59=V L_II59=V";

// The reason, then the full synopsis, both on stderr; returns the wrong-usage code 2.
int wrongUsage(const QString& why) {
    QTextStream(stderr) << why << Qt::endl << kRatesUsage << Qt::endl;
    return 2;
}

int failed(const QString& error) {
    QTextStream(stderr) << error << Qt::endl;
    return 1;
}

void print(const QJsonDocument& doc) {
    const QByteArray bytes = doc.toJson(QJsonDocument::Indented);
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

// Writes one key per rate, pairing rates[i] with rateColumns().at(i) for i from 0 to kRateCount-1.
// An unset rate becomes JSON null instead of being left out, so every column key appears in the
// output.
void addRates(QJsonObject* o, const PeriodRates& rates) {
    for (int i = 0; i < kolv::payroll::kRateCount; ++i) {
        const std::optional<double>& r = rates[size_t(i)];
        o->insert(kolv::payroll::rateColumns().at(i), r ? QJsonValue(*r) : QJsonValue(QJsonValue::Null));
    }
}

// Both conditions must hold: parseDate must report success and the resulting QDate must be valid.
bool readDate(const QString& text, QDate* date) {
    bool ok = false;
    *date = kolv::parseDate(text, &ok);
    return ok && date->isValid();
}

int showRates(QSqlDatabase db, const QStringList& args) {
    QDate date = QDate::currentDate();
    if (!args.isEmpty()) {
        const QList<kolv::cli::CommandWord> words = kolv::cli::splitCommandWords(args);
        // Only one form is accepted, exactly "--date VALUE". Any other shape, including a second
        // option, is reported with the whole argument list joined by spaces.
        if (words.size() != 1 || words.first().text != u"--date" || words.first().incomplete)
            return wrongUsage(kolv::cli::badOptionMessage(args.join(u' ')));
        if (!readDate(words.first().value, &date))
            return wrongUsage(QStringLiteral("Невалидна дата (дд.ММ.гггг): ") + words.first().value);
    }
    QList<kolv::payroll::FundRates> funds;
    kolv::payroll::RatesRow row;
    QString error;
    // Both loads must succeed. The first error message goes to stderr and nothing is printed, so
    // stdout never carries a partial result.
    if (!kolv::payroll::loadFundRates(db, date, &funds, &error) ||
        !kolv::payroll::loadRatesRow(db, date, &row, &error))
        return failed(error);
    QJsonArray list;
    for (const kolv::payroll::FundRates& f : funds) {
        QJsonObject o{{QStringLiteral("NFOND"), f.nfond}, {QStringLiteral("IME_FOND"), f.imeFond}};
        addRates(&o, f.rates);
        list.append(o);
    }
    // Every column of the row, empty ones as null.
    QJsonObject smp;
    // Builds the key from every family and column pair, not from what the row happens to hold, so
    // the object has the same keys for any date.
    for (const QString& family : kolv::payroll::rateFamilies())
        for (const QString& column : kolv::payroll::rateColumns()) {
            const QString name = u'F' + family + column;
            smp.insert(name, row.values.contains(name) ? QJsonValue(row.values.value(name))
                                                       : QJsonValue(QJsonValue::Null));
        }
    print(QJsonDocument(
        QJsonObject{{QStringLiteral("VIEWOSIG_PROC"), list}, {QStringLiteral("VIEWOSIG_PROC_SMP"), smp}}));
    return 0;
}

int setRates(QSqlDatabase db, const QStringList& args) {
    kolv::payroll::RatePeriod period;
    // Records that --fund parsed as a number, because the value of period.nfond alone cannot show
    // whether the option was given.
    bool hasFund = false;
    for (const kolv::cli::CommandWord& w : kolv::cli::splitCommandWords(args)) {
        const QString& a = w.text;
        if (w.option) {
            if (w.incomplete)
                return wrongUsage(QStringLiteral("Непълна опция: ") + a);
            const QString& value = w.value;
            bool ok = false;
            if (a == u"--fund") {
                period.nfond = value.toInt(&ok);
                hasFund = ok;
            } else if (a == u"--autonum") {
                period.autonum = value.toInt(&ok);
                // Only a positive autonum is accepted. A positive value later switches the store
                // from Add to Change.
                ok = ok && period.autonum > 0;
            } else if (a == u"--from") {
                ok = readDate(value, &period.dataOt);
            } else if (a == u"--to") {
                ok = readDate(value, &period.dataDo);
            } else {
                return wrongUsage(QStringLiteral("Непозната опция: ") + a);
            }
            if (!ok)
                return wrongUsage(QStringLiteral("Невалидна стойност: ") + a + u' ' + value);
            continue;
        }
        // A plain word must be COLUMN=VALUE, with the column matched case-insensitively against
        // rateColumns. For example, "r_iii60=12.5" sets the R_III60 slot to 12.5. A word without
        // '=' fails on eq < 0, and a repeated column keeps its last value.
        const qsizetype eq = a.indexOf(u'=');
        const int column = int(kolv::payroll::rateColumns().indexOf(a.left(eq).toUpper()));
        bool ok = false;
        const double v = a.mid(eq + 1).toDouble(&ok);
        if (eq < 0 || column < 0 || !ok)
            return wrongUsage(QStringLiteral("Невалиден процент: ") + a);
        period.rates[size_t(column)] = v;
    }
    // These checks run after the loop because options and assignments may be given in any order.
    if (!hasFund || period.dataOt.isNull() || period.dataDo.isNull())
        return wrongUsage(QStringLiteral("Липсва --fund, --from или --to"));

    const auto mode = period.autonum > 0 ? kolv::payroll::StoreMode::Change : kolv::payroll::StoreMode::Add;
    int autonum = 0;
    QList<kolv::payroll::RatePeriod> history;
    QString error;
    // The store reports the autonum of the saved period through &autonum. The history reload then
    // gives that period back as stored, and that stored form is what gets printed.
    if (!kolv::payroll::storeRatePeriod(db, mode, period, &autonum, &error) ||
        !kolv::payroll::loadFundHistory(db, period.nfond, &history, &error))
        return failed(error);
    // Only the entry whose autonum matches the stored one is printed. If it is not in the fund's
    // history, the command fails with 1.
    for (const kolv::payroll::RatePeriod& p : history) {
        if (p.autonum != autonum)
            continue;
        QJsonObject o{{QStringLiteral("AUTONUM"), p.autonum},
                      {QStringLiteral("NFOND"), p.nfond},
                      {QStringLiteral("DATAOT"), kolv::formatDate(p.dataOt)},
                      {QStringLiteral("DATADO"), kolv::formatDate(p.dataDo)}};
        addRates(&o, p.rates);
        print(QJsonDocument(o));
        return 0;
    }
    return failed(QStringLiteral("Записаният период не е намерен."));
}

} // namespace

int runRatesCommand(QSqlDatabase db, const QStringList& args) {
    if (!args.isEmpty() && args.first() == u"set")
        return setRates(db, args.mid(1));
    return showRates(db, args);
}
