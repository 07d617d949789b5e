/*
 * Builds a person's payslip from the stored payroll row and its detail rows, and formats its
 * numbers. buildFish fills the body's left halves with accruals, then lays the deductions into the
 * right halves from the top, adding rows when deductions outnumber accruals. Employer
 * contributions go to their own list. Totals go to a third list, where the net amount shares the
 * last row. The lambdas share the Fish under construction and a running row index for deductions.
 */
#include "payroll/payslip.h"

#include <QLocale>

namespace kolv::payroll {

namespace {

// Unit number stamped on every line that carries an amount; a line without an amount gets 0, the
// empty unit.
constexpr int kMoney = 4;

// A missing or null column reads as 0, so every threshold test below treats absent data as zero.
double num(const QVariantMap& row, const char* col) {
    const QVariant v = row.value(QLatin1String(col));
    return v.isNull() ? 0.0 : v.toDouble();
}
QString text(const QVariantMap& row, const char* col) {
    return row.value(QLatin1String(col)).toString();
}
QString n(const QVariantMap& row, const char* col) {
    return fishNumber(num(row, col));
}

} // namespace

// Shortest-form precision: 3.0 gives "3" and 7.5 gives "7.5", with no trailing zeros.
QString fishNumber(double v) {
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

// Formats with the C-locale point, strips the sign and the last three characters (point and two
// decimals), and groups the integer digits from the right. Example: -1234567.891 gives
// "-1234567.89"; whole is "1234567", spaces go in at 4 then 1, result "-1 234 567.89".
QString fishAmount(double v) {
    const QString plain = QString::number(v, 'f', 2);
    const bool negative = plain.startsWith(u'-');
    QString whole = plain.mid(negative ? 1 : 0, plain.size() - 3 - (negative ? 1 : 0));
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    return (negative ? QStringLiteral("-") : QString()) + whole + plain.right(3);
}

Fish buildFish(const FishInput& in) {
    Fish f;
    // The month comes from the stored row when there is one, otherwise from the input.
    f.ggggmm = in.vedomost.isEmpty() ? in.ggggmm : text(in.vedomost, "GGGGMM");
    f.shifyr = in.shifyr;
    const QVariantMap& v = in.vedomost;
    auto nach = [&in](int code) { return in.nachIme.value(code); };
    auto accrue = [&f](const QString& name, std::optional<double> amount) {
        FishRow r;
        r.nachIme = name;
        r.nachSt = amount;
        r.numnMka = amount ? kMoney : 0;
        f.body.push_back(r);
    };

    // Accruals, left half.
    if (num(v, "OSN_TRUD") > 0)
        accrue(nach(1) + QStringLiteral(" - ") + n(v, "OTRAB_DNI") + QStringLiteral(" дни"),
               num(v, "OSN_TRUD"));
    if (num(v, "PR_VR_ST") > 0)
        accrue(nach(2) + QStringLiteral(" - ") + n(v, "PR_VR_PROC") + QStringLiteral(" %"),
               num(v, "PR_VR_ST"));
    if (num(v, "NOST_TR_ST") > 0)
        accrue(nach(3) + QStringLiteral(" - ") + n(v, "NOST_TR_CHASA") + QStringLiteral(" часа"),
               num(v, "NOST_TR_ST"));
    if (num(v, "NOST_TR_ST_UV") > 0)
        accrue(nach(4) + QStringLiteral(" - ") + n(v, "NOST_TR_CHASA_UV") + QStringLiteral(" часа"),
               num(v, "NOST_TR_ST_UV"));
    if (num(v, "RAB_PRAZNIK_ST") > 0)
        accrue(nach(5) + QStringLiteral(" - ") + n(v, "RAB_PRAZNIK_CHASA") + QStringLiteral(" часа"),
               num(v, "RAB_PRAZNIK_ST"));
    // Every extra-work row is listed, even with a zero amount, unlike the main-row lines above,
    // which need a positive amount.
    for (const QVariantMap& r : in.izvTr)
        accrue(text(r, "IME_IZV_TRUD") + QStringLiteral(" - ") + n(r, "IZV_TR_CHASA") +
                   QStringLiteral(" часа"),
               num(r, "IZV_TR_ST"));
    // When the paid days have no positive amount but days exist, the line is listed under name
    // code 20 with the stored amount.
    if (num(v, "MAICH_PL_ST") > 0)
        accrue(nach(7) + QStringLiteral(" - ") + n(v, "MAICH_PL_DNI") + QStringLiteral(" дни"),
               num(v, "MAICH_PL_ST"));
    else if (num(v, "MAICH_PL_DNI") > 0)
        accrue(nach(20) + QStringLiteral(" - ") + n(v, "MAICH_PL_DNI") + QStringLiteral(" дни"),
               num(v, "MAICH_PL_ST"));
    if (num(v, "MAICH_NPL_DNI") > 0)
        accrue(nach(8) + QStringLiteral(" - ") + n(v, "MAICH_NPL_DNI") + QStringLiteral(" дни"),
               std::nullopt);
    if (num(v, "SAMOOTL_DNI") > 0)
        accrue(nach(17) + QStringLiteral(" - ") + n(v, "SAMOOTL_DNI") + QStringLiteral(" дни"), std::nullopt);
    for (const QVariantMap& r : in.otp) {
        QString name =
            nach(int(num(r, "NUM_NACH"))) + QStringLiteral(" - ") + n(r, "DNI_OTP") + QStringLiteral(" дни");
        // The year suffix is added only for a year of 1 or more; a null or zero year leaves the
        // name bare.
        if (num(r, "GOD_OTP") >= 1)
            name += QStringLiteral(" от ") + n(r, "GOD_OTP") + QStringLiteral(" г.");
        accrue(name, num(r, "SUMA_OTP"));
    }
    // Sick pay: not listed when the month's first row is the institute's maternity (code 20).
    if (in.boln.isEmpty() || int(num(in.boln.first(), "NUM_NACH")) != 20) {
        for (const QVariantMap& r : in.boln) {
            const int code = int(num(r, "NUM_NACH"));
            QString name;
            if (code == 18) {
                // Months sorting before "201007" as text omit the percentage. Later months carry
                // procBolnFirma2007, e.g. 75 and 3 days give "<name>-75%-3 дни ".
                if (f.ggggmm < QLatin1String("201007"))
                    name = nach(18) + QStringLiteral(" -") + n(r, "DNI_BOLN") + QStringLiteral(" дни ");
                else
                    name = nach(18) + u'-' + fishNumber(in.procBolnFirma2007) + QStringLiteral("%-") +
                           n(r, "DNI_BOLN") + QStringLiteral(" дни ");
            } else if (code == 19) {
                name = nach(19) + QStringLiteral(" - ") + n(r, "DNI_BOLN") + QStringLiteral(" дни ");
            } else {
                name = text(r, "IME_BOLN") + QStringLiteral(" - ") + text(r, "IME_PLATEC") +
                       QStringLiteral(" - ") + n(r, "DNI_BOLN") + QStringLiteral(" дни ");
            }
            accrue(name, num(r, "SUMA_BOLN"));
        }
    }
    for (const QVariantMap& r : in.obezst) {
        const QString name = text(r, "IME_OBEZST");
        // A row with under one day of leave shows a count of pays. Otherwise, type 1 adds the year
        // to the days; any other type shows days only.
        if (num(r, "DNI_OTP") < 1)
            accrue(name + QStringLiteral(" - ") + n(r, "BROI_ZAPL") + QStringLiteral(" запл. "),
                   num(r, "SUMA_ZAPL"));
        else if (int(num(r, "VID_OBEZST")) == 1)
            accrue(name + QStringLiteral(" - ") + n(r, "DNI_OTP") + QStringLiteral(" дни - ") +
                       n(r, "GOD_OTP") + QStringLiteral(" г."),
                   num(r, "SUMA_OTP"));
        else
            accrue(name + QStringLiteral(" - ") + n(r, "DNI_OTP") + QStringLiteral(" дни"),
                   num(r, "SUMA_OTP"));
    }
    for (const QVariantMap& r : in.dobavkiFsr)
        accrue(text(r, "IME_FONDSOCRAZH"), num(r, "SUMA_FSR"));
    for (const QVariantMap& r : in.dobavki)
        accrue(nach(int(num(r, "NUM_NACH"))) + QStringLiteral(" - ") + text(r, "IME_DOP_VYZN"),
               num(r, "SUMA_DOBAVKA"));
    for (const QVariantMap& r : in.korekcii)
        accrue(nach(int(num(r, "NUM_NACH"))) + QStringLiteral(" - ") + text(r, "IME_KOREKC"),
               num(r, "SUMA_KOREKC"));

    // Deductions, right half: the k-th deduction beside the k-th accrual.
    std::size_t k = 0;
    // Fills the right half of row k; once k passes the accruals, a row with an empty left half is
    // appended. Example: 2 accruals and 3 deductions give 3 rows, the third with only a deduction.
    auto deduct = [&f, &k](const QString& name, double amount) {
        if (k == f.body.size())
            f.body.push_back(FishRow{});
        FishRow& r = f.body[k++];
        r.udrIme = name;
        r.udrSt = amount;
        r.numuMka = kMoney;
    };
    // Each entry pairs a udrIme name code with a stored column, in payslip order; code 13 appears
    // twice, so both columns show under one name.
    static const std::pair<int, const char*> kPerson[] = {
        {1, "F_PENSL"},    {19, "F_PENSL_222_1"}, {18, "F_PENS_UCHITELL"}, {2, "F_OZML"},
        {3, "F_BEZRL"},    {4, "F_ZOVL"},         {5, "F_DZPO_UPFL"},      {6, "F_DZPO_PPFL"},
        {7, "F_TZPBL"},    {8, "F_GVRSL"},        {9, "F_PENS_SRL"},       {10, "F_DZPO_UPF_SRL"},
        {11, "F_ZOV_SRL"}, {12, "F_DOOL"},        {13, "F_ZOV_NEPLOTPL"},  {13, "F_ZOV_NEPLOTP_RABL"},
        {14, "DANYK_FL"}};
    for (const auto& [code, col] : kPerson)
        if (num(v, col) > 0)
            deduct(in.udrIme.value(code), num(v, col));
    for (const QVariantMap& r : in.dopUdr)
        if (num(r, "SUMA_DOPUDR") > 0)
            deduct(text(r, "IME_DOP_UDR"), num(r, "SUMA_DOPUDR"));
    // Advance and annual tax correction are listed only when the month has a stored row; the
    // advance must be positive, the correction merely non-zero.
    if (!v.isEmpty()) {
        if (in.avans && *in.avans > 0)
            deduct(in.udrIme.value(16), *in.avans);
        if (in.godDanykKorekcia && *in.godDanykKorekcia != 0)
            deduct(in.udrIme.value(17), *in.godDanykKorekcia);
    }

    // Employer's contributions.
    static const std::pair<int, const char*> kEmployer[] = {
        {1, "F_PENSR"},    {19, "F_PENSR_222_1"}, {18, "F_PENS_UCHITELR"}, {2, "F_OZMR"},
        {3, "F_BEZRR"},    {4, "F_ZOVR"},         {5, "F_DZPO_UPFR"},      {6, "F_DZPO_PPFR"},
        {7, "F_TZPBR"},    {8, "F_GVRSR"},        {9, "F_PENS_SRR"},       {10, "F_DZPO_UPF_SRR"},
        {11, "F_ZOV_SRR"}, {12, "F_DOOR"},        {13, "F_ZOV_NEPLOTPR"},  {13, "F_ZOV_NEPLOTP_RABR"}};
    for (const auto& [code, col] : kEmployer) {
        if (num(v, col) <= 0)
            continue;
        QString name = in.udrIme.value(code);
        // This one column gets a fixed name when the row has at least one MAICH_NPL_DNI day.
        if (QLatin1String(col) == QLatin1String("F_ZOV_NEPLOTP_RABR") && num(v, "MAICH_NPL_DNI") >= 1)
            name = QStringLiteral("ЗОВ-непл.майч.");
        f.rab.push_back(FishRabRow{name, num(v, col), kMoney});
    }

    // Totals.
    auto left = [&f](const QString& name, double amount) {
        FishRow r;
        r.nachIme = name;
        r.nachSt = amount;
        r.numnMka = kMoney;
        f.sums.push_back(r);
    };
    if (num(v, "SUM_DOO") > 0)
        left(QStringLiteral("Д О О"), num(v, "SUM_DOO"));
    if (num(v, "SUM_DRN_RAB") > 0)
        left(QStringLiteral("Др.начисления от работод."), num(v, "SUM_DRN_RAB"));
    if (num(v, "SUMOBEZST_OBL") > 0)
        left(QStringLiteral("Обезщетение "), num(v, "SUMOBEZST_OBL"));
    // Unlike the other left totals, SUM_FRZ is listed when negative too.
    if (num(v, "SUM_FRZ") != 0)
        left(QStringLiteral("Ф Р З"), num(v, "SUM_FRZ"));
    if (num(v, "SUM_FSR") > 0)
        left(QStringLiteral("От ф-д соц. разход"), num(v, "SUM_FSR"));
    if (num(v, "UDR_LICE") != 0) {
        FishRow r;
        r.udrIme = QStringLiteral("Общо удръжки");
        r.udrSt = num(v, "UDR_LICE");
        r.numuMka = kMoney;
        f.sums.push_back(r);
    }
    if (num(v, "SUM_NACH") != 0)
        left(QStringLiteral("Общо начисления"), num(v, "SUM_NACH"));
    const double net = num(v, "SUMA_ZAPOL");
    // The net is written into the right half of whichever total was pushed last; positive reads
    // "За получаване", negative "Червен остатък". A zero net with positive accruals gets its own
    // left row showing 0.
    if (net != 0) {
        // An empty totals list gets a blank row so the net still has a place.
        if (f.sums.empty())
            f.sums.push_back(FishRow{});
        FishRow& last = f.sums.back();
        last.udrIme = net > 0 ? QStringLiteral("За получаване") : QStringLiteral("Червен остатък");
        last.udrSt = net;
        last.numuMka = kMoney;
    } else if (num(v, "SUM_NACH") > 0) {
        left(QStringLiteral("За получаване"), 0.0);
    }
    return f;
}

} // namespace kolv::payroll
