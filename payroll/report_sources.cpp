// The data connections of the payroll documents: each runs its statement with named parameters
// and hands the rows over in the dataset's order.
#include "payroll/report_sources.h"

#include "core/dates.h"
#include "core/money.h"
#include "export/report_query.h"
#include "payroll/certificate_store.h"
#include "payroll/payslip.h"
#include "payroll/vedomost_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace kolv::payroll {

using report::DataRegistry;
using report::DataSet;
using report::PrintParams;
using report::Row;
using report::runReportQuery;
using report::valueText;

namespace {

// ---------------------------------------------------------------------------------------------
// The payroll of a month and the payslips.

// Printed forms of the payroll's figures: "# ##0.00" for amounts, "# ###" for the threshold.
QString amount(const QVariant& v) {
    // A NULL value gives an empty text, so a missing amount prints as a blank rather than as 0.00;
    // any other value is formatted by fishAmount.
    return v.isNull() ? QString() : payroll::fishAmount(v.toDouble());
}
// Writes a whole number with a space between each group of three digits, counted from the right.
// For 1234567 the loop inserts at 4 and then at 1, giving "1 234 567". For -1234 it inserts only
// at 2, giving "-1 234". A NULL value gives an empty text.
QString whole(const QVariant& v) {
    if (v.isNull())
        return {};
    QString t = QString::number(v.toLongLong());
    // The loop stops before the first digit, or before the first digit after a minus sign. Without
    // that limit -123 would become "- 123", and 123456 would get a leading space.
    for (qsizetype i = t.size() - 3; i > (t.startsWith(u'-') ? 1 : 0); i -= 3)
        t.insert(i, u' ');
    return t;
}

// Columns of a payroll row printed as amounts: each gets a text twin COLUMN_TXT.
const char* const kAmountColumns[] = {
    "ZAPLATA",    "SUM_NACH",   "UDR_LICE",        "SUMA_ZAPOL",          "OBLAG_DOHOD",
    "DAN_OSNOVA", "OSIG_DOHOD", "SUM_OSIG_VNOSKA", "SUM_PENS_OZM_BEZR_L", "F_DZPO_UPFL",
    "F_ZOVL",     "DANYK_FL",   "NORMPRIZNRAZH",   "PER_DANYK_FL",        "PER_OSIG_VNOSKA"};

// Keeps each numeric column as it is and adds its formatted text beside it under NAME_TXT. A
// column that is absent from the row reads as an invalid QVariant, so its twin is an empty text.
// MIN_OSIG_PRAG gets the digit-grouped form under a different name, MIN_PRAG_TXT.
void addTexts(Row& r) {
    for (const char* c : kAmountColumns) {
        const QString name = QString::fromLatin1(c);
        r.insert(name + QStringLiteral("_TXT"), amount(r.value(name)));
    }
    r.insert(QStringLiteral("MIN_PRAG_TXT"), whole(r.value(QStringLiteral("MIN_OSIG_PRAG"))));
}

// The stored payroll rows of the company's month (one person's when a person is given) with the
// names of the month, company, department, group and position, in the order of the payroll view
// (month, first name, father's name, family name); NORMPRIZNRAZH: the recognised expenses of a
// civil contract. For one person, PER_DANYK_FL and PER_OSIG_VNOSKA sum the tax and the
// contributions of the contract's period (its first month to its last, or to this month).
bool viewVed(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // Runs the month's statement, optionally adds the contract-period sums for one person, and
    // only then adds the text twins to every row.
    QSqlQuery q(db);
    QString sql = QStringLiteral(
        "select V.*, G.GODMESIME, F.IMEFIRMA, C.IME_CEH as CEHIME, Z.IME_ZVENO as ZVENOIME, "
        "D.IME_DLYGNOST as DLYGNOSTIME, D.KOD_NKPD as NKPD, "
        "V.OBLAG_DOHOD * (select first 1 N.PROC_NORM_RAZH_GRDOG from NORMI_NOI N) / 100 as NORMPRIZNRAZH "
        "from VEDOMOST V left join GODMES G on G.GGGGMM = V.GGGGMM "
        "left join FIRMI F on F.NUMFIRMA = V.NUMFIRMA "
        "left join CEHOVE C on C.NUM_FIRMA = V.NUMFIRMA and C.NUM_CEH = V.NUM_CEH "
        "left join ZVENA Z on Z.NUM_FIRMA = V.NUMFIRMA and Z.NUM_ZVENO = V.NUM_ZVENO "
        "left join DLYGN_FIRMA D on D.NUM_FIRMA = V.NUMFIRMA and D.NUM_DLYGNOST = V.NUM_DLYGNOST "
        "where V.NUMFIRMA = :NUMFIRMA and V.GGGGMM = :GGGGMM");
    // Both parameters are always bound. SHIFYR is added below only when a person is given.
    QVariantMap params{{QStringLiteral(":NUMFIRMA"), p.firm}, {QStringLiteral(":GGGGMM"), p.month}};
    // A person of 0 or less means the whole company's month.
    if (p.person > 0) {
        sql += QStringLiteral(" and V.SHIFYR = :SHIFYR");
        params.insert(QStringLiteral(":SHIFYR"), p.person);
    }
    // The collation orders the Cyrillic names correctly. SHIFYR last keeps two people with the
    // same names in a fixed order, and the batch payslips rely on that order.
    sql +=
        QStringLiteral(" order by V.GGGGMM, V.IME collate PXW_CYRL, V.PREZ collate PXW_CYRL, V.FAM collate "
                       "PXW_CYRL, V.SHIFYR");
    if (!runReportQuery(q, sql, params, out, error))
        return false;
    // The period sums apply only to one person, and only when that person has a row in the month.
    // Otherwise the data set goes on with just its text twins.
    if (p.person > 0 && !out->rows.isEmpty()) {
        QSqlQuery s(db);
        DataSet rows;
        if (!runReportQuery(s, QStringLiteral("select DOG_DATE from PERSONAL where SHIFYR = :SHIFYR"),
                            {{QStringLiteral(":SHIFYR"), p.person}}, &rows, error))
            return false;
        // When the person has no PERSONAL row, or DOG_DATE is NULL, the date is invalid. The lower
        // bound then falls back to "000000", which is below every six-digit year-month key, so the
        // sums run over all stored months up to this one.
        const QDate start =
            rows.rows.isEmpty() ? QDate() : rows.rows.first().value(QStringLiteral("DOG_DATE")).toDate();
        // Copies NUMFIRMA, GGGGMM and SHIFYR and adds :OT. The period statement therefore uses the
        // same company, person and upper month as the view.
        QVariantMap period = params;
        period.insert(QStringLiteral(":OT"),
                      start.isValid() ? kolv::monthKey(start) : QStringLiteral("000000"));
        QSqlQuery t(db);
        if (!runReportQuery(
                t,
                QStringLiteral(
                    "select sum(V.DANYK_FL) as PER_DANYK_FL, sum(V.SUM_OSIG_VNOSKA) as PER_OSIG_VNOSKA "
                    "from VEDOMOST V where V.SHIFYR = :SHIFYR and V.NUMFIRMA = :NUMFIRMA "
                    "and V.GGGGMM between :OT and :GGGGMM"),
                period, &rows, error))
            return false;
        // The two sums are merged as extra columns into the person's first row. Because this
        // happens before the loop below, PER_DANYK_FL_TXT and PER_OSIG_VNOSKA_TXT are filled too.
        if (!rows.rows.isEmpty())
            out->rows.first().insert(rows.rows.first());
    }
    for (Row& r : out->rows)
        addTexts(r);
    return true;
}

// The person's payroll row of the month (RvDtSVedom): the same row as the view's.
bool vedom(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // With no person given, this returns success with no rows rather than the whole company, so
    // the one-person document prints empty.
    return p.person <= 0 || viewVed(db, p, out, error);
}

// Passes the load's outcome back through *OK and returns whatever names were read. Every caller
// checks *OK before using the map.
QHash<int, QString> unitNames(const QSqlDatabase& db, QString* error, bool* ok) {
    QHash<int, QString> units;
    *ok = loadUnitNames(db, &units, error);
    return units;
}

// An absent amount prints as a blank instead of 0.00.
QString optAmount(const std::optional<double>& v) {
    return v ? payroll::fishAmount(*v) : QString();
}

Row fishRow(const payroll::Fish& f, const payroll::FishRow& r, const QHash<int, QString>& units, bool sums) {
    return {{QStringLiteral("GGGGMM"), f.ggggmm},
            {QStringLiteral("SHIFYR"), f.shifyr},
            {sums ? QStringLiteral("SUMN_IME") : QStringLiteral("NACH_IME"), r.nachIme},
            {sums ? QStringLiteral("SUMAN_ST") : QStringLiteral("NACH_ST"), optAmount(r.nachSt)},
            {QStringLiteral("NUMN_MKA"), r.numnMka},
            {QStringLiteral("MKAN"), units.value(r.numnMka)},
            {sums ? QStringLiteral("SUMU_IME") : QStringLiteral("UDR_IME"), r.udrIme},
            {sums ? QStringLiteral("SUMAU_ST") : QStringLiteral("UDR_ST"), optAmount(r.udrSt)},
            {QStringLiteral("NUMU_MKA"), r.numuMka},
            {QStringLiteral("MKAU"), units.value(r.numuMka)}};
}

// Employer rows always hold an amount, so it is formatted directly without the optional form.
Row fishRabRow(const payroll::Fish& f, const payroll::FishRabRow& r, const QHash<int, QString>& units) {
    return {{QStringLiteral("GGGGMM"), f.ggggmm},  {QStringLiteral("SHIFYR"), f.shifyr},
            {QStringLiteral("UDR_IME"), r.udrIme}, {QStringLiteral("UDR_ST"), payroll::fishAmount(r.udrSt)},
            {QStringLiteral("NUM_MKA"), r.numMka}, {QStringLiteral("MKA"), units.value(r.numMka)}};
}

// The payslip of the person's month built from the stored payroll, and the unit names.
bool personFish(const QSqlDatabase& db, const PrintParams& p, payroll::Fish* f, QHash<int, QString>* units,
                QString* error) {
    // Loads the unit names first and then the person's stored month. Either failure returns false
    // with the error. Each of the three payslip sources calls this separately, so one printed
    // payslip builds the slip three times.
    payroll::FishInput in;
    bool ok = false;
    *units = unitNames(db, error, &ok);
    if (!ok || !payroll::loadFishInput(db, p.month, p.person, &in, error))
        return false;
    *f = payroll::buildFish(in);
    return true;
}

// The payslip's body (VEDF_TEMP), totals (VEDF_SUMTEMP) and employer contributions (VEDF_RABTEMP)
// of the person's month.
bool fishNTemp(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // The body lines of the slip, one data row each, under the NACH_* and UDR_* names.
    payroll::Fish f;
    QHash<int, QString> units;
    if (!personFish(db, p, &f, &units, error))
        return false;
    for (const payroll::FishRow& r : f.body)
        out->rows.append(fishRow(f, r, units, false));
    return true;
}
bool fishSum(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // The totals lines of the slip, under the SUM* column names.
    payroll::Fish f;
    QHash<int, QString> units;
    if (!personFish(db, p, &f, &units, error))
        return false;
    for (const payroll::FishRow& r : f.sums)
        out->rows.append(fishRow(f, r, units, true));
    return true;
}
bool fishRab(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // The employer-contribution lines of the slip.
    payroll::Fish f;
    QHash<int, QString> units;
    if (!personFish(db, p, &f, &units, error))
        return false;
    for (const payroll::FishRabRow& r : f.rab)
        out->rows.append(fishRabRow(f, r, units));
    return true;
}

// The batch payslips of the month (the company's persons in the view's order, or one person):
// one printed line per row, so that each person's block (heading, body, totals, employer
// contributions, signature line) stays in order in a single band. Each row holds every column;
// a line fills only its own. The rows of a block share SHIFYR, which the templates group by to
// keep a block on one page. TOT_*: the month's totals over all the persons printed.
bool fishNFull(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // The view's rows give the people and their order, plus the heading texts and the *_TXT
    // columns that addTexts made. The slip inputs for the whole month are loaded once, keyed by
    // SHIFYR.
    DataSet view;
    if (!viewVed(db, p, &view, error))
        return false;
    QHash<int, payroll::FishInput> inputs;
    bool ok = false;
    const QHash<int, QString> units = unitNames(db, error, &ok);
    if (!ok || !payroll::loadMonthFishInputs(db, p.firm, p.month, &inputs, error))
        return false;
    // Every printed row carries all of these columns, empty unless its line sets them, so no
    // template field ever reads a missing column.
    static const char* const kColumns[] = {
        "HEAD",   "HEAD_R",   "INFO",     "NACH_IME", "NACH_ST",  "MKAN",     "UDR_IME",  "UDR_ST",
        "MKAU",   "SUMN_IME", "SUMAN_ST", "SUMU_IME", "SUMAU_ST", "RULE",     "RAB_HEAD", "RAB_IME",
        "RAB_ST", "MKA",      "PODPIS",   "TOT_NACH", "TOT_UDR",  "TOT_ZAPOL"};
    // The totals cover the view's rows, so for one person they are that person's figures. A NULL
    // column converts to 0.
    double totNach = 0, totUdr = 0, totZapol = 0;
    for (const Row& v : std::as_const(view.rows)) {
        totNach += v.value(QStringLiteral("SUM_NACH")).toDouble();
        totUdr += v.value(QStringLiteral("UDR_LICE")).toDouble();
        totZapol += v.value(QStringLiteral("SUMA_ZAPOL")).toDouble();
    }
    // The template row holds the formatted totals, so a footer can read them from any row.
    Row blank;
    for (const char* c : kColumns)
        blank.insert(QString::fromLatin1(c), QString());
    blank.insert(QStringLiteral("TOT_NACH"), payroll::fishAmount(totNach));
    blank.insert(QStringLiteral("TOT_UDR"), payroll::fishAmount(totUdr));
    blank.insert(QStringLiteral("TOT_ZAPOL"), payroll::fishAmount(totZapol));
    // A rule of 118 box-drawing characters between a slip's body and its totals.
    const QString rule(118, u'\u2500');
    for (const Row& v : std::as_const(view.rows)) {
        const int shifyr = v.value(QStringLiteral("SHIFYR")).toInt();
        // A person with no loaded input gets a default-constructed input, so the slip is built
        // from empty data instead of failing.
        const payroll::Fish f = payroll::buildFish(inputs.value(shifyr));
        Row base = blank;
        base.insert(QStringLiteral("GGGGMM"), v.value(QStringLiteral("GGGGMM")));
        base.insert(QStringLiteral("SHIFYR"), shifyr);
        // Each call copies the person's base row, overwrites only the cells given and appends the
        // result. The final line({}) appends a spacer row that carries just GGGGMM, SHIFYR and the
        // totals.
        auto line = [&](std::initializer_list<std::pair<const char*, QString>> cells) {
            Row r = base;
            for (const auto& [k, text] : cells)
                r.insert(QString::fromLatin1(k), text);
            out->rows.append(r);
        };
        // The view's columns as printable text, whatever type the database returned.
        auto t = [&v](const char* c) { return valueText(v.value(QString::fromLatin1(c))); };
        line({{"HEAD", t("IMEFIRMA")}, {"HEAD_R", QStringLiteral("Фиш за м. ") + t("GODMESIME")}});
        line({{"HEAD", t("IME") + QStringLiteral("  ") + t("PREZ") + QStringLiteral("  ") + t("FAM")},
              {"HEAD_R", QStringLiteral(" ЕГН - ") + t("EGN")}});
        line({{"INFO", QStringLiteral("на ") + t("CEHIME") + QStringLiteral(", ") + t("ZVENOIME") +
                           QStringLiteral(";  Длъжност - ") + t("DLYGNOSTIME")}});
        // ZAPLATA_TXT and MIN_PRAG_TXT exist here only because viewVed added the text twins.
        line({{"INFO", QStringLiteral("Кат.пенс-") + t("KAT_PENS") + QStringLiteral(";  Заплата - ") +
                           t("ZAPLATA_TXT") + QStringLiteral(";  Мин.ос.праг-") + t("MIN_PRAG_TXT")}});
        for (const payroll::FishRow& r : f.body)
            line({{"NACH_IME", r.nachIme},
                  {"NACH_ST", optAmount(r.nachSt)},
                  {"MKAN", units.value(r.numnMka)},
                  {"UDR_IME", r.udrIme},
                  {"UDR_ST", optAmount(r.udrSt)},
                  {"MKAU", units.value(r.numuMka)}});
        line({{"RULE", rule}});
        for (const payroll::FishRow& r : f.sums)
            line({{"SUMN_IME", r.nachIme},
                  {"SUMAN_ST", optAmount(r.nachSt)},
                  {"SUMU_IME", r.udrIme},
                  {"SUMAU_ST", optAmount(r.udrSt)}});
        // The employer heading is printed only when the slip has employer rows.
        if (!f.rab.empty())
            line({{"RAB_HEAD", QStringLiteral("Осигуровки за сметка на работодателя")}});
        for (const payroll::FishRabRow& r : f.rab)
            line({{"RAB_IME", r.udrIme},
                  {"RAB_ST", payroll::fishAmount(r.udrSt)},
                  {"MKA", units.value(r.numMka)}});
        line({{"PODPIS", QStringLiteral("Подпис: . . . . . . . . . . . . . . . . . . . .")}});
        line({});
    }
    return true;
}
// ---------------------------------------------------------------------------------------------
// The certificates of a person.

QString money(double v) {
    return formatMoney(v);
}
// Amounts held as whole stotinki, formatted for the certificates.
QString moneySt(qint64 st) {
    return formatStotinki(st);
}

// The person's names, personal number and permanent address.
bool personHead(const QSqlDatabase& db, int shifyr, Row* out, QString* error) {
    // When the person has no row, *OUT is left as it was and the call still succeeds.
    QSqlQuery q(db);
    DataSet rows;
    if (!runReportQuery(
            q,
            QStringLiteral("select P.SHIFYR, P.IME, P.PREZ, P.FAM, P.EGN, P.ADRES, P.POSTKOD, G.GRAD "
                           "from PERSONAL P left join GRADOVE G on G.POSTKOD = P.POSTKOD "
                           "where P.SHIFYR = :SHIFYR"),
            {{QStringLiteral(":SHIFYR"), shifyr}}, &rows, error))
        return false;
    if (!rows.rows.isEmpty())
        *out = rows.rows.first();
    return true;
}

// The sick-pay base months M-7 .. M-1 of the certificate of pay before termination.
bool udostBoln(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // With no person, or a month key that is not valid, this succeeds with no rows.
    if (p.person <= 0 || !kolv::isValidMonthKey(p.month))
        return true;
    // The first and last months of the base period are derived from the certificate's month.
    const auto [from, to] = udostBolnMonths(p.month);
    QList<QVariantMap> months;
    if (!loadBaseMonths(db, p.person, from, to, &months, error))
        return false;
    for (const QVariantMap& m : std::as_const(months)) {
        Row r;
        // Column names are upper-cased, so the template's field names match whatever case the
        // loader returns.
        for (auto it = m.constBegin(); it != m.constEnd(); ++it)
            r.insert(it.key().toUpper(), it.value());
        // Each money column is replaced by its formatted text. A NULL value prints as the
        // formatted 0.
        for (const char* c : {"BTV_FRZ", "NETNO_LV", "BOLN_LV", "SR_DN_NETN", "SRDNOBEZSTBOLN"}) {
            const QString k = QString::fromLatin1(c);
            r.insert(k, money(r.value(k).toDouble()));
        }
        out->rows.append(r);
    }
    return true;
}

// The line "Общо:" of the certificate with its two averages, and the person's head.
bool udostBolnSum(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // Like udostBoln, an empty person or invalid month gives no row at all, not even the person's
    // head.
    Row r;
    if (p.person <= 0 || !kolv::isValidMonthKey(p.month))
        return true;
    if (!personHead(db, p.person, &r, error))
        return false;
    const auto [from, to] = udostBolnMonths(p.month);
    QList<QVariantMap> months;
    if (!loadBaseMonths(db, p.person, from, to, &months, error))
        return false;
    // Each month's amount is converted to whole stotinki before it is added, so the totals do not
    // drift the way summing doubles would.
    qint64 btv = 0, netno = 0, boln = 0;
    int otr = 0, bolnDni = 0, bolnRab = 0, nepl = 0;
    for (const QVariantMap& m : std::as_const(months)) {
        otr += m.value(QStringLiteral("OTR_DNI")).toInt();
        bolnDni += m.value(QStringLiteral("BOLN_DNI")).toInt();
        bolnRab += m.value(QStringLiteral("BOLN_DNI_RABOTOD")).toInt();
        nepl += m.value(QStringLiteral("NEPL_OTP_DNI")).toInt();
        btv += toStotinki(m.value(QStringLiteral("BTV_FRZ")).toDouble());
        netno += toStotinki(m.value(QStringLiteral("NETNO_LV")).toDouble());
        boln += toStotinki(m.value(QStringLiteral("BOLN_LV")).toDouble());
    }
    r.insert(QStringLiteral("FROM_GGGGMM"), from);
    r.insert(QStringLiteral("TO_GGGGMM"), to);
    r.insert(QStringLiteral("OTR_DNI"), otr);
    r.insert(QStringLiteral("BTV_FRZ"), moneySt(btv));
    r.insert(QStringLiteral("NETNO_LV"), moneySt(netno));
    // The averages divide the stotinki totals back to lev. For example, netno of 123456 over otr
    // of 20 gives dailyAverage(1234.56, 20).
    r.insert(QStringLiteral("SRDNNETN"), money(dailyAverage(netno / 100.0, otr)));
    r.insert(QStringLiteral("BOLN_DNI"), bolnDni);
    r.insert(QStringLiteral("BOLN_DNI_RABOTOD"), bolnRab);
    r.insert(QStringLiteral("BOLN_LV"), moneySt(boln));
    r.insert(QStringLiteral("SDNOBEZSTBOLN"), money(dailyAverage(boln / 100.0, bolnDni)));
    r.insert(QStringLiteral("NEPL_OTP_DNI"), nepl);
    out->rows.append(r);
    return true;
}

// An explicit year wins. Otherwise the first four characters of the month key are used, so
// "202403" gives 2024.
int certificateYear(const PrintParams& p) {
    return p.year > 0 ? p.year : p.month.left(4).toInt();
}

// The one row of the tax certificates: the person's head, the working row, the stored result of
// December, the correction split, the other employers' and the payroll view's totals.
bool slBelGodDan(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // With no person, this succeeds with no rows.
    if (p.person <= 0)
        return true;
    const int year = certificateYear(p);
    TaxCertificate c;
    Row r;
    if (!personHead(db, p.person, &r, error) || !loadTaxCertificate(db, p.firm, p.person, year, &c, error))
        return false;
    // Double values of the working row print as money text. Other types, such as counts and codes,
    // are kept as they are.
    const QVariantMap w = workingRowColumns(p.person, year, c.working);
    for (auto it = w.constBegin(); it != w.constEnd(); ++it)
        r.insert(it.key(), it.value().typeId() == QMetaType::Double ? QVariant(money(it.value().toDouble()))
                                                                    : it.value());
    const AnnualResult& a = c.working;
    r.insert(QStringLiteral("GODINA"), year);
    r.insert(QStringLiteral("OBLEK_INVALID"), moneySt(a.oblekInvalid));
    r.insert(QStringLiteral("OBLEK_DECA"), moneySt(a.oblekDeca));
    r.insert(QStringLiteral("GOD_DANYK"), c.godDanyk ? QVariant(moneySt(*c.godDanyk)) : QVariant());
    r.insert(QStringLiteral("GOD_DANYK_KOREKCIA"),
             c.godDanykKorekcia ? QVariant(moneySt(*c.godDanykKorekcia)) : QVariant());
    // The correction's two parts are shown only when a correction is stored. Otherwise they stay
    // NULL rather than showing 0.00.
    const qint64 k = c.godDanykKorekcia.value_or(0);
    r.insert(QStringLiteral("DANYKKOREKUDR"),
             c.godDanykKorekcia ? QVariant(moneySt(korekUdr(k))) : QVariant());
    r.insert(QStringLiteral("DANYKKOREKVYZST"),
             c.godDanykKorekcia ? QVariant(moneySt(korekVyzst(k))) : QVariant());
    // The other employers' sums.
    r.insert(QStringLiteral("SOBLGDOHOD"), moneySt(a.other.oblagDohod));
    r.insert(QStringLiteral("SPENSOZMBEZRL_DR"), moneySt(a.other.sumPensOzmBezrL));
    r.insert(QStringLiteral("SDZPOL"), moneySt(a.other.sumDzpoUpfL));
    r.insert(QStringLiteral("SZOVL_DR"), moneySt(a.other.sumZovL));
    // The other employers' tax base is their taxable income minus the three contribution sums, all
    // in stotinki. For example, 100000 - 13780 - 2200 - 3200 = 80820.
    r.insert(QStringLiteral("SDANOSN_DR"),
             moneySt(a.other.oblagDohod - a.other.sumPensOzmBezrL - a.other.sumDzpoUpfL - a.other.sumZovL));
    r.insert(QStringLiteral("SDANYKFL"), moneySt(a.other.danykFl));
    // The payroll view's totals.
    qint64 osig = 0, danOsn = 0;
    // The contributions and the tax base are summed from the marked months' rows. The other
    // payroll totals come from c.payroll.
    for (const QVariantMap& m : std::as_const(c.months)) {
        osig += toStotinki(m.value(QStringLiteral("SUM_OSIG_VNOSKA")).toDouble());
        danOsn += toStotinki(m.value(QStringLiteral("DAN_OSNOVA")).toDouble());
    }
    r.insert(QStringLiteral("SOBLDOH"), moneySt(c.payroll.oblagDohod));
    r.insert(QStringLiteral("SOSIGVNOSKA"), moneySt(osig));
    r.insert(QStringLiteral("SPENSOZMBEZRL"), moneySt(c.payroll.sumPensOzmBezrL));
    r.insert(QStringLiteral("SDZPOUPFL"), moneySt(c.payroll.sumDzpoUpfL));
    r.insert(QStringLiteral("SZOVL"), moneySt(c.payroll.sumZovL));
    r.insert(QStringLiteral("SDANOSN"), moneySt(danOsn));
    r.insert(QStringLiteral("SDANFL"), moneySt(c.payroll.danykFl));
    out->rows.append(r);
    return true;
}

// The payroll view's rows of the certificate year's marked months.
bool slBelGodDanMes(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    // With no person, this succeeds with no rows. The full certificate is loaded, but only its
    // months are used.
    if (p.person <= 0)
        return true;
    TaxCertificate c;
    if (!loadTaxCertificate(db, p.firm, p.person, certificateYear(p), &c, error))
        return false;
    for (const QVariantMap& m : std::as_const(c.months)) {
        Row r = m;
        for (const char* col : {"OBLAG_DOHOD", "SUM_PENS_OZM_BEZR_L", "SUM_ZOV_L", "SUM_DZPO_UPF_L",
                                "SUM_OSIG_VNOSKA", "DAN_OSNOVA", "DANYK_FL"}) {
            const QString k = QString::fromLatin1(col);
            r.insert(k, money(m.value(k).toDouble()));
        }
        out->rows.append(r);
    }
    return true;
}

} // namespace

// Binds each data-set name used by the templates to its source function. There are ten
// registrations, one per name.
void registerReportSources(DataRegistry& registry) {
    registry.add(QStringLiteral("RvDtSUdostBoln"), udostBoln);
    registry.add(QStringLiteral("RvDtSUdostBolnSum"), udostBolnSum);
    registry.add(QStringLiteral("RvDtSSlBelGodDan"), slBelGodDan);
    registry.add(QStringLiteral("RvDtSSlBelGodDanMes"), slBelGodDanMes);
    registry.add(QStringLiteral("RvDtSViewVed"), viewVed);
    registry.add(QStringLiteral("RvDtSVedom"), vedom);
    registry.add(QStringLiteral("RvDtSFishNTemp"), fishNTemp);
    registry.add(QStringLiteral("RvDtSFishSum"), fishSum);
    registry.add(QStringLiteral("RvDtSFishRab"), fishRab);
    registry.add(QStringLiteral("RvDtSFishNFull"), fishNFull);
}

} // namespace kolv::payroll
