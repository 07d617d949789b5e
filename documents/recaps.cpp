/*
 * Turns the column totals of loaded payroll views into the two recaps. AccrualBuilder walks a
 * fixed sequence of accrual, deduction and employer-contribution lines over the whole view's
 * totals, adding a line only when its total qualifies. It then ends with the company's per-kind
 * blocks. ContributionBuilder turns stotinki sums into lines of person's, employer's, total,
 * advance and remaining amounts. buildContributionRecap and buildAdvanceContributionRecap choose
 * which filtered totals feed each line, and for the payment form they fold everything into two
 * lines that are always present.
 */
#include "documents/recaps.h"

#include "core/money.h"

#include <initializer_list>

namespace kolv::documents {

namespace {

// Converts stotinki to leva for the stored lines, e.g. 12345 gives 123.45.
double leva(qint64 stotinki) {
    return double(stotinki) / 100.0;
}

// Collects the accrual recap lines in m_lines in the order build() adds them. Each call to build()
// appends to the same list, so a second call repeats every line.
class AccrualBuilder {
public:
    explicit AccrualBuilder(const AccrualRecapInput& in) : m_in(in) {}

    QList<RecapLine> build();

private:
    // Names looked up by code in the loaded name tables. A code missing from the hash gives an
    // empty name, so the line still appears, unnamed.
    QString nach(int n) const { return m_in.accrualNames.value(n); }
    QString udr(int n) const { return m_in.deductionNames.value(n); }
    // Blank separator line: no name, amount or quantity, and unit 0.
    void empty() { m_lines.append(RecapLine{}); }
    // Section title: a name with no amount or quantity.
    void heading(const QString& name) { m_lines.append(RecapLine{name, {}, {}, 0}); }
    void line(const QString& name, std::optional<double> amount, std::optional<double> qty = {},
              int unit = 0) {
        m_lines.append(RecapLine{name, amount, qty, unit});
    }
    // NAME with the total of COLUMN when it is above 0.
    void ifAbove0(const QString& name, const char* column) {
        if (m_t.above0(QLatin1String(column)))
            line(name, m_t.value(QLatin1String(column)));
    }
    // Same check for a column name built at run time, such as the fund columns with their L or R
    // side.
    void ifAbove0Col(const QString& name, const QString& column) {
        if (m_t.above0(column))
            line(name, m_t.value(column));
    }
    // NAME with AMOUNT and QUANTITY when the total of CONDITION is above 0.
    void counted(const QString& name, const char* condition, const char* amount, const char* qty, int unit) {
        // A null AMOUNT still adds the line, with amount 0 and the quantity, so unpaid leave shows
        // only its days. The condition column may differ from both others, as for the compensation
        // lines keyed on their days.
        if (m_t.above0(QLatin1String(condition)))
            line(name, amount ? m_t.value(QLatin1String(amount)) : 0.0, m_t.value(QLatin1String(qty)), unit);
    }
    void kindBlock(const QString& title, const QList<KindAmount>& kinds) {
        // Skips the whole block when there are no kinds or the first kind rounds to 0 stotinki.
        // Otherwise three blank lines and the title come before one indented line per kind, zero
        // amounts included.
        if (kinds.isEmpty() || toStotinki(kinds.first().amount) == 0)
            return;
        empty();
        empty();
        empty();
        heading(title);
        for (const KindAmount& k : kinds)
            line(QStringLiteral("   - ") + k.name, k.amount);
    }

    const AccrualRecapInput& m_in;
    // Built from the view m_in points at. m_in is declared first, so it is initialized before this
    // member reads it, and the view must not be null.
    ViewTotals m_t{*m_in.view};
    QList<RecapLine> m_lines;
};

QList<RecapLine> AccrualBuilder::build() {
    const ViewTable& v = *m_in.view;
    // Owner recaps get their own section titles; the lines below are chosen the same way for both.
    heading(m_in.owner ? QStringLiteral("Начисления - собственик") : QStringLiteral("Начисления"));
    counted(nach(1), "OSN_TRUD", "OSN_TRUD", "OTRAB_DNI", 1);
    ifAbove0(nach(2), "PR_VR_ST");
    counted(nach(3), "NOST_TR_ST", "NOST_TR_ST", "NOST_TR_CHASA", 2);
    counted(nach(4), "NOST_TR_ST_UV", "NOST_TR_ST_UV", "NOST_TR_CHASA_UV", 2);
    counted(nach(5), "RAB_PRAZNIK_ST", "RAB_PRAZNIK_ST", "RAB_PRAZNIK_CHASA", 2);
    ifAbove0(QStringLiteral("Изв.труд-раб.ден"), "IZVTR_RABDEN");
    ifAbove0(QStringLiteral("Изв.труд-поч.ден"), "IZVTR_POCHDEN");
    ifAbove0(QStringLiteral("Изв.труд-празник"), "IZVTR_PRAZN");
    ifAbove0(QStringLiteral("Изв.труд-нощен"), "IZVTR_NOST");
    ifAbove0(QStringLiteral("Домашно дежурство"), "IZVTR_DOMDEG");
    counted(nach(7), "MAICH_PL_ST", "MAICH_PL_ST", "MAICH_PL_DNI", 1);
    // Unpaid maternity days have no amount column, so the line shows 0 with the days.
    counted(nach(8), "MAICH_NPL_DNI", nullptr, "MAICH_NPL_DNI", 1);
    counted(nach(9), "OTPPL_ST", "OTPPL_ST", "OTPPL_DNI", 1);
    counted(nach(10), "OTPNPL_DNIL", nullptr, "OTPNPL_DNIL", 1);
    // The employer's share of the unpaid leave days reuses name 10 with a suffix, and has its own
    // days column.
    counted(nach(10) + QStringLiteral("-работод."), "OTPNPL_DNIR", nullptr, "OTPNPL_DNIR", 1);
    counted(nach(12), "BOLN_STDOO", "BOLN_STDOO", "BOLN_DNIDOO", 1);
    // Here the days column decides whether the line appears, while the amount comes from the
    // paired ST column.
    counted(QStringLiteral("Обезщ.неизп.отп.чл.224/1"), "OBST_224_1DNI", "OBST_224_1ST", "OBST_224_1DNI", 1);
    counted(QStringLiteral("Обезщетение чл.222/1 КТ"), "OBST_222_1ZAPL", "OBST_222_1ST", "OBST_222_1ZAPL", 1);
    counted(QStringLiteral("Обезщетение чл.222/2 КТ"), "OBST_222_2ZAPL", "OBST_222_2ST", "OBST_222_2ZAPL", 5);
    counted(QStringLiteral("Обезщетение чл.222/3 КТ"), "OBST_222_3ZAPL", "OBST_222_3ST", "OBST_222_3ZAPL", 5);
    counted(QStringLiteral("Обезщетение чл.220 КТ"), "OBST_220ZAPL", "OBST_220ST", "OBST_220ZAPL", 5);
    counted(QStringLiteral("Обезщетение чл.331 КТ"), "OBST_331ZAPL", "OBST_331ST", "OBST_331ZAPL", 1);
    counted(QStringLiteral("Обезщетение чл.225 КТ"), "OBST_225ZAPL", "OBST_225ST", "OBST_225ZAPL", 1);
    // Uses nonZero rather than above0, so a negative social-fund total still gets its line, after
    // a blank one.
    if (m_t.nonZero(QStringLiteral("FSR_ST"))) {
        empty();
        line(nach(14), m_t.value(QStringLiteral("FSR_ST")));
    }
    if (m_t.nonZero(QStringLiteral("DOP_VYZN_ST"))) {
        empty();
        line(nach(15), m_t.value(QStringLiteral("DOP_VYZN_ST")));
    }
    // Corrections print whenever their total is not zero, so negative corrections show too; the
    // list order is the printed order.
    const std::initializer_list<std::pair<const char*, const char*>> corrections = {
        {"Корекция-осн.труд", "KOR_OSNTR"},
        {"Корекция-пр.време", "KOR_PRVR"},
        {"Корекция-отпуск", "KOR_OTP"},
        {"Корек.-болн.работод.", "KOR_BOLNR"},
        {"Корек.-болн.ДОО", "KOR_BOLNDOO"}};
    for (const auto& [name, column] : corrections)
        if (m_t.nonZero(QLatin1String(column)))
            line(QString::fromUtf8(name), m_t.value(QLatin1String(column)));
    // The employer-paid sickness days line is keyed on the days but shows the SUM_DRN_RAB total.
    counted(nach(18), "BOLN_DNIR", "SUM_DRN_RAB", "BOLN_DNIR", 1);
    counted(nach(19), "BOLN_DNIDOO", "BOLN_STDOO", "BOLN_DNIDOO", 1);
    counted(nach(20), "MAICH_PL_DNI", "MAICH_PL_ST", "MAICH_PL_DNI", 1);
    counted(nach(21), "BOLN_STDOO_9", "BOLN_STDOO_9", "BOLN_DNIDOO_9", 1);

    empty();
    heading(QStringLiteral("Суми начисления"));
    ifAbove0(QStringLiteral("Всичко ФРЗ"), "SUM_FRZ");
    ifAbove0(QStringLiteral("Всичко Осиг.доход"), "OSIG_DOHOD");
    ifAbove0(QStringLiteral("Всичко обезщетения чл.224"), "OBST_224_1ST");
    ifAbove0(QStringLiteral("Всичко обезщетения чл.222 ал.1"), "OBST_222_1ST");
    ifAbove0(QStringLiteral("Всичко обезщетения чл.222 ал.2"), "OBST_222_2ST");
    ifAbove0(QStringLiteral("Всичко обезщетения чл.222 ал.3"), "OBST_222_3ST");
    ifAbove0(QStringLiteral("Всичко обезщетения чл.220"), "OBST_220ST");
    ifAbove0(QStringLiteral("Всичко обезщетения чл.331"), "OBST_331ST");
    ifAbove0(QStringLiteral("Всичко обезщетения чл.225"), "OBST_225ST");
    ifAbove0(QStringLiteral("Всичко др.нач.от Работодател"), "SUM_DRN_RAB");
    ifAbove0(QStringLiteral("Всичко от Фонд соц.разход"), "SUM_FSR");
    ifAbove0(QStringLiteral("Всичко ДОО"), "SUM_DOO");
    // The overall accrual total shows when negative too, unlike the group sums above it.
    if (m_t.nonZero(QStringLiteral("SUM_NACH")))
        line(QStringLiteral("Всичко начисления"), m_t.value(QStringLiteral("SUM_NACH")));

    empty();
    heading(m_in.owner ? QStringLiteral("Удръжки-собственик") : QStringLiteral("Удръжки"));
    // Each pair maps a deduction-name code to a fund column stem. The list is walked twice: with
    // side L for the person's deductions and with side R for the employer's contributions. Its
    // order is therefore the printed order in both sections.
    const std::initializer_list<std::pair<int, const char*>> funds = {
        {1, "F_PENS"},    {19, "F_PENS%1_222_1"}, {2, "F_OZM"},      {3, "F_BEZR"}, {18, "F_PENS_UCHITEL"},
        {4, "F_ZOV"},     {5, "F_DZPO_UPF"},      {6, "F_DZPO_PPF"}, {7, "F_TZPB"}, {8, "F_GVRS"},
        {9, "F_PENS_SR"}, {10, "F_DZPO_UPF_SR"},  {11, "F_ZOV_SR"},  {12, "F_DOO"}, {13, "F_ZOV_NEPLOTP"}};
    // F_PENSL_222_1 carries the side inside the name; the rest end with it.
    auto fundColumn = [](const char* fund, QChar side) {
        // For example, F_PENS%1_222_1 with L gives F_PENSL_222_1, and F_OZM with R gives F_OZMR.
        const QString f = QLatin1String(fund);
        return f.contains(QLatin1String("%1")) ? f.arg(side) : f + side;
    };
    for (const auto& [n, fund] : funds)
        ifAbove0Col(udr(n), fundColumn(fund, u'L'));
    // The employer's unpaid-leave health part is listed under name 13 with a suffix, read from the
    // RABL column.
    ifAbove0Col(udr(13) + QStringLiteral(" работод."), QStringLiteral("F_ZOV_NEPLOTP_RABL"));

    // The tax is split by VID_OSIGUREN_12. Codes 10 and 14 get their own lines, and every other
    // code except 12 goes to the deduction named by code 14. Rows with code 12 are counted in none
    // of the three. Each of these totals sums only DANYK_FL over its filtered rows.
    const QStringList taxOnly = {QStringLiteral("DANYK_FL")};
    const ViewTotals other(
        v, whereInt(QStringLiteral("VID_OSIGUREN_12"), [](int k) { return k != 10 && k != 12 && k != 14; }),
        taxOnly);
    const ViewTotals management(v, whereInt(QStringLiteral("VID_OSIGUREN_12"), [](int k) { return k == 10; }),
                                taxOnly);
    const ViewTotals civil(v, whereInt(QStringLiteral("VID_OSIGUREN_12"), [](int k) { return k == 14; }),
                           taxOnly);
    const QString tax = QStringLiteral("DANYK_FL");
    if (other.above0(tax))
        line(udr(14), other.value(tax));
    if (management.above0(tax))
        line(QStringLiteral("ДОД дог.управление"), management.value(tax));
    if (civil.above0(tax))
        line(QStringLiteral("ДОД Граждански договор"), civil.value(tax));
    // Other deductions show when negative too, after a blank line.
    if (m_t.nonZero(QStringLiteral("DR_UDR_ST"))) {
        empty();
        line(udr(15), m_t.value(QStringLiteral("DR_UDR_ST")));
    }
    ifAbove0(udr(16), "AVANS_ST");
    if (m_t.nonZero(QStringLiteral("GOD_DANYK_KOREKCIA")))
        line(udr(17), m_t.value(QStringLiteral("GOD_DANYK_KOREKCIA")));
    empty();
    heading(QStringLiteral("Суми удръжки - лице"));
    if (m_t.nonZero(QStringLiteral("UDR_LICE")))
        line(QStringLiteral("Общо удръжки"), m_t.value(QStringLiteral("UDR_LICE")));
    if (m_t.nonZero(QStringLiteral("SUMA_ZAPOL"))) {
        empty();
        line(QStringLiteral("Общо сума за получаване"), m_t.value(QStringLiteral("SUMA_ZAPOL")));
    }

    empty();
    heading(QStringLiteral("Осигуровки за сметка на работодателя"));
    for (const auto& [n, fund] : funds)
        ifAbove0Col(udr(n), fundColumn(fund, u'R'));
    // Code 13 is listed again for its employer-side RABR column, after the plain F_ZOV_NEPLOTPR
    // handled in the loop.
    ifAbove0Col(udr(13), QStringLiteral("F_ZOV_NEPLOTP_RABR"));
    // The employer total needs a positive sum, and gets its own heading.
    if (m_t.above0(QStringLiteral("UDR_RABOTOD"))) {
        empty();
        heading(QStringLiteral("Общо осигуровки-работодел"));
        line(QStringLiteral("Общо сума осигуровки-работодател"), m_t.value(QStringLiteral("UDR_RABOTOD")));
    }

    // The company-wide blocks come last, in this order, each only when its first kind has an
    // amount.
    kindBlock(QStringLiteral("Доплащания от фонд социален общо за фирмата по видове"), m_in.socialFund);
    kindBlock(QStringLiteral("Допълнителни възнаграждения общо за фирмата по видове"), m_in.additionalPay);
    kindBlock(QStringLiteral("Други удръжки общо за фирмата по видове"), m_in.otherDeductions);
    return m_lines;
}

// Sums of fund columns over the totals of a view, in stotinki.
qint64 sumOf(const ViewTotals& t, std::initializer_list<const char*> columns) {
    // Where the totals give no value for a column, that column adds 0.
    qint64 s = 0;
    for (const char* c : columns)
        s += t.stotinki(QLatin1String(c)).value_or(0);
    return s;
}

// No rate prints as 0.00 %, and 0.4 prints as 0.40 %.
QString rate(const std::optional<double>& r) {
    return QString::number(r.value_or(0.0), 'f', 2) + QStringLiteral(" %");
}

// Appends contribution lines to the caller's list, which must outlive the builder.
class ContributionBuilder {
public:
    explicit ContributionBuilder(QList<ContributionLine>* out) : m_out(out) {}

    void heading(const QString& name) {
        // Empty paragraf and no amounts, so it prints as a title row.
        m_out->append(ContributionLine{QString(), name, {}, {}, {}, {}, {}});
    }
    // A line with the person's and the employer's parts and the part paid with the advance;
    // added only when one of them is above 0 (ALWAYS: in any case).
    void add(const char* paragraf, const QString& name, qint64 lice, qint64 rab, qint64 advance,
             bool always = false) {
        // A line whose parts are all zero or negative is dropped unless ALWAYS is set. For
        // example, lice 12000, rab 30000 and advance 10000 stotinki give 120.00, 300.00, a total
        // of 420.00, an advance of 100.00 and a rest of 320.00.
        if (!always && lice <= 0 && rab <= 0 && advance <= 0)
            return;
        const qint64 total = lice + rab;
        m_out->append(ContributionLine{QLatin1String(paragraf), name, leva(lice), leva(rab), leva(total),
                                       leva(advance), leva(total - advance)});
    }

private:
    QList<ContributionLine>* m_out;
};

// The columns the contributions recaps read.
const QStringList& contributionColumns() {
    // Built once on first use. It holds the two tax columns, every fund stem with its L and R
    // side, and the two 222_1 columns whose side sits inside the name. The totals below are taken
    // over this list.
    static const QStringList cols = [] {
        QStringList c = {QStringLiteral("DANYK_FL"), QStringLiteral("GOD_DANYK_KOREKCIA")};
        for (const char* f : {"F_PENS", "F_PENS_UCHITEL", "F_OZM", "F_BEZR", "F_ZOV", "F_DZPO_UPF",
                              "F_DZPO_PPF", "F_TZPB", "F_GVRS", "F_PENS_SR", "F_DZPO_UPF_SR", "F_ZOV_SR",
                              "F_DOO", "F_ZOV_NEPLOTP", "F_ZOV_NEPLOTP_RAB"}) {
            c.append(QLatin1String(f) + u'L');
            c.append(QLatin1String(f) + u'R');
        }
        c.append(QStringLiteral("F_PENSL_222_1"));
        c.append(QStringLiteral("F_PENSR_222_1"));
        return c;
    }();
    return cols;
}

// Paragraf codes written on the lines: kState on the state-fund and tax lines, kPension on the
// pension-fund lines.
const char* const kState = "111111";
const char* const kPension = "581111";

} // namespace

QList<ContributionLine> buildContributionRecap(const ContributionRecapInput& in) {
    QList<ContributionLine> out;
    // Without a payroll view, the recap is empty.
    if (!in.view)
        return out;
    // A missing advance view acts as one with no rows, so every advance amount is 0 and the rest
    // equals the total.
    static const ViewTable kNoRows;
    const ViewTable& v = *in.view;
    const ViewTable& a = in.advance ? *in.advance : kNoRows;
    const QStringList& cols = contributionColumns();
    // Unfiltered totals of both views; the filtered totals below pick the rows that each line
    // counts.
    const ViewTotals all(v, {}, cols);
    const ViewTotals adv(a, {}, cols);
    ContributionBuilder b(&out);
    b.heading(in.owner ? QStringLiteral("Суми осигурителни вноски - собственик")
                       : QStringLiteral("Суми осигурителни вноски"));
    // The owner's universal pension fund: only those born after 1959.
    const ViewTotals upf =
        in.owner ? ViewTotals(v, whereInt(QStringLiteral("PR60_SL59"), [](int g) { return g == 1; }), cols)
                 : all;
    const ViewTotals notCivil(v, whereInt(QStringLiteral("VID_OSIGUREN_12"), [](int k) { return k != 14; }),
                              cols);
    const ViewTotals taxed(
        v, whereInt(QStringLiteral("VID_OSIGUREN_12"), [](int k) { return k != 12 && k != 14; }), cols);
    const ViewTotals civilTax(v, whereInt(QStringLiteral("VID_OSIGUREN_12"), [](int k) { return k == 14; }),
                              cols);
    const ViewTotals notOwner(v, whereInt(QStringLiteral("VID_OSIGUREN_12"), [](int k) { return k != 12; }),
                              cols);
    const ViewTotals advHealth(a, whereInt(QStringLiteral("KOD_OSIGUREN"), [](int k) { return k != 10; }),
                               cols);
    // pension3 is the same filter as pens3; combined with civilContract, it gives the
    // civil-contract totals of pension category 3 rows.
    const ViewTotals pens3(v, whereInt(QStringLiteral("KAT_PENS"), [](int k) { return k == 3; }), cols);
    const RowFilter pension3 = whereInt(QStringLiteral("KAT_PENS"), [](int k) { return k == 3; });
    const RowFilter civilContract =
        whereInt(QStringLiteral("VID_OSIGUREN_12"), [](int k) { return k == 14; });
    const ViewTotals civil(
        v, [&](const QVariantList& r, const ViewTable& t) { return pension3(r, t) && civilContract(r, t); },
        cols);
    // The person's tax leaves out VID_OSIGUREN_12 codes 12 and 14 and includes the annual
    // correction. The civil-contract tax (code 14) is summed separately, and the advance's tax has
    // no correction.
    const qint64 taxL = sumOf(taxed, {"DANYK_FL", "GOD_DANYK_KOREKCIA"});
    const qint64 taxAdv = sumOf(adv, {"DANYK_FL"});
    const qint64 civilL = sumOf(civilTax, {"DANYK_FL"});

    // The payment form folds everything into two lines, added even at zero: one for the state
    // funds and tax, and one for the pension funds.
    if (in.form == RecapForm::Payment) {
        // The person's part also carries the payroll tax and the civil-contract tax, so the state
        // line's total includes all tax.
        const qint64 stateL = sumOf(all, {"F_PENSL", "F_OZML", "F_BEZRL", "F_PENSL_222_1", "F_PENS_SRL",
                                          "F_PENS_UCHITELL", "F_TZPBL", "F_GVRSL", "F_ZOVL", "F_ZOV_SRL",
                                          "F_DOOL", "F_ZOV_NEPLOTPL", "F_ZOV_NEPLOTP_RABL"}) +
                              taxL + civilL;
        const qint64 stateR = sumOf(all, {"F_PENSR", "F_OZMR", "F_BEZRR", "F_PENSR_222_1", "F_PENS_SRR",
                                          "F_PENS_UCHITELR", "F_TZPBR", "F_GVRSR", "F_ZOVR", "F_ZOV_SRR",
                                          "F_DOOR", "F_ZOV_NEPLOTPR", "F_ZOV_NEPLOTP_RABR"});
        // What the advance already paid toward the state line, tax included; the line's rest is
        // what remains to pay.
        const qint64 stateAdv =
            sumOf(adv, {"F_PENSL", "F_OZML", "F_BEZRL", "F_PENS_UCHITELL", "F_TZPBL", "F_GVRSL", "F_ZOVL",
                        "F_PENSR", "F_OZMR", "F_BEZRR", "F_PENS_UCHITELR", "F_TZPBR", "F_GVRSR", "F_ZOVR"}) +
            taxAdv;
        b.add(kState, QStringLiteral("Задължения към ЦБ,НОИ и НЗОК"), stateL, stateR, stateAdv, true);
        // The universal fund parts come from upf, so for the owner only PR60_SL59 rows count. The
        // professional fund parts come from all rows.
        b.add(kPension, QStringLiteral("Осигурителни вноски и лихви ДЗПО"),
              sumOf(upf, {"F_DZPO_UPFL", "F_DZPO_UPF_SRL"}) + sumOf(all, {"F_DZPO_PPFL"}),
              sumOf(upf, {"F_DZPO_UPFR", "F_DZPO_UPF_SRR"}) + sumOf(all, {"F_DZPO_PPFR"}),
              sumOf(adv, {"F_DZPO_UPFL", "F_DZPO_UPFR", "F_DZPO_PPFL", "F_DZPO_PPFR"}), true);
        return out;
    }

    // The 222/1 suffix is shown only when either side of the F_PENS 222_1 columns has a positive
    // total.
    const bool art222 =
        all.above0(QStringLiteral("F_PENSL_222_1")) || all.above0(QStringLiteral("F_PENSR_222_1"));
    // Pension, unemployment and OZM parts exclude civil-contract rows, which get their own line
    // below. The 222/1 and F_PENS_SR parts come from all rows.
    b.add(kState, art222 ? QStringLiteral("ДОО  /Об.222/1") : QStringLiteral("ДОО "),
          sumOf(notCivil, {"F_PENSL", "F_BEZRL", "F_OZML"}) + sumOf(all, {"F_PENSL_222_1", "F_PENS_SRL"}),
          sumOf(notCivil, {"F_PENSR", "F_BEZRR", "F_OZMR"}) + sumOf(all, {"F_PENSR_222_1", "F_PENS_SRR"}),
          sumOf(adv, {"F_PENSL", "F_BEZRL", "F_OZML", "F_PENSR", "F_BEZRR", "F_OZMR"}));
    b.add(kState, QStringLiteral("Фонд-ТЗПБ -  ") + rate(in.rates.workAccident), sumOf(all, {"F_TZPBL"}),
          sumOf(all, {"F_TZPBR"}), sumOf(adv, {"F_TZPBL", "F_TZPBR"}));
    b.add(kState, QStringLiteral("Учителски пенс.Фонд - ") + rate(in.rates.teachers),
          sumOf(all, {"F_PENS_UCHITELL"}), sumOf(all, {"F_PENS_UCHITELR"}),
          sumOf(adv, {"F_PENS_UCHITELL", "F_PENS_UCHITELR"}));
    // Counts only civil contracts of pension category 3; the advance takes no part in this line.
    b.add(kState, QStringLiteral("ДОО - Гр.договор"), sumOf(civil, {"F_PENSL", "F_BEZRL", "F_OZML"}),
          sumOf(civil, {"F_PENSR", "F_BEZRR", "F_OZMR"}), 0);
    // The guarantee fund counts pension category 3 rows, while its advance part counts all advance
    // rows.
    b.add(kState, QStringLiteral("Фонд - ГВРС - ") + rate(in.rates.guarantee), sumOf(pens3, {"F_GVRSL"}),
          sumOf(pens3, {"F_GVRSR"}), sumOf(adv, {"F_GVRSL", "F_GVRSR"}));
    // Health contributions skip rows with VID_OSIGUREN_12 code 12, and the advance part skips rows
    // with KOD_OSIGUREN code 10.
    b.add(kState, QStringLiteral("Здравна вноска"),
          sumOf(notOwner, {"F_ZOVL", "F_ZOV_SRL", "F_DOOL", "F_ZOV_NEPLOTPL", "F_ZOV_NEPLOTP_RABL"}),
          sumOf(notOwner, {"F_ZOVR", "F_ZOV_SRR", "F_DOOR", "F_ZOV_NEPLOTPR", "F_ZOV_NEPLOTP_RABR"}),
          sumOf(advHealth, {"F_ZOVL", "F_ZOVR"}));
    b.add(kPension, QStringLiteral("ДЗПО в ППФ"), sumOf(all, {"F_DZPO_PPFL"}), sumOf(all, {"F_DZPO_PPFR"}),
          sumOf(adv, {"F_DZPO_PPFL", "F_DZPO_PPFR"}));
    b.add(kPension, QStringLiteral("ДЗПО-УПФ"), sumOf(upf, {"F_DZPO_UPFL", "F_DZPO_UPF_SRL"}),
          sumOf(upf, {"F_DZPO_UPFR", "F_DZPO_UPF_SRR"}), sumOf(adv, {"F_DZPO_UPFL", "F_DZPO_UPFR"}));
    // A title row of one space separates the tax lines from the contributions.
    b.heading(QStringLiteral(" "));
    // Tax lines have no employer part and are dropped when zero.
    b.add(kState, QStringLiteral("Данък физ.лице"), taxL, 0, taxAdv);
    b.add(kState, QStringLiteral("ДОД Граждански договор"), civilL, 0, 0);
    return out;
}

// Reads only the advance view; without one, the list is empty.
QList<ContributionLine> buildAdvanceContributionRecap(const ContributionRecapInput& in) {
    QList<ContributionLine> out;
    if (!in.advance)
        return out;
    const ViewTable& a = *in.advance;
    const QStringList& cols = contributionColumns();
    const ViewTotals all(a, {}, cols);
    // Unlike the payroll recap, the universal fund is always limited to PR60_SL59 rows, and the
    // teachers' fund to pension category 2 rows.
    const ViewTotals upf(a, whereInt(QStringLiteral("PR60_SL59"), [](int g) { return g == 1; }), cols);
    const ViewTotals teachers(a, whereInt(QStringLiteral("KAT_PENS"), [](int k) { return k == 2; }), cols);
    ContributionBuilder b(&out);
    b.heading(QStringLiteral("Суми осигурителни вноски"));
    // The advance recap has nothing paid before it: the amount due is the whole sum.
    if (in.form == RecapForm::Payment) {
        // Both payment lines appear even at zero, with no advance part, so the rest equals the
        // total.
        b.add(kState, QStringLiteral("Задължения към ЦБ,НОИ и НЗОК "),
              sumOf(all, {"F_PENSL", "F_OZML", "F_BEZRL", "F_TZPBL", "F_ZOVL", "F_GVRSL"}) +
                  sumOf(teachers, {"F_PENS_UCHITELL"}) + sumOf(all, {"DANYK_FL"}),
              sumOf(all, {"F_PENSR", "F_OZMR", "F_BEZRR", "F_TZPBR", "F_ZOVR", "F_GVRSR"}) +
                  sumOf(teachers, {"F_PENS_UCHITELR"}),
              0, true);
        b.add(kPension, QStringLiteral("Осигурителни вноски и лихви ДЗПО"),
              sumOf(all, {"F_DZPO_PPFL"}) + sumOf(upf, {"F_DZPO_UPFL"}),
              sumOf(all, {"F_DZPO_PPFR"}) + sumOf(upf, {"F_DZPO_UPFR"}), 0, true);
        return out;
    }
    // Separate-form lines have advance 0, and are dropped when both parts are zero or less.
    b.add(kState, QStringLiteral("ДОО / Фонд ТЗПБ-") + rate(in.rates.workAccident),
          sumOf(all, {"F_PENSL", "F_OZML", "F_BEZRL", "F_TZPBL"}),
          sumOf(all, {"F_PENSR", "F_OZMR", "F_BEZRR", "F_TZPBR"}), 0);
    b.add(kState, QStringLiteral("ЗОВ от работодателя -  ") + rate(in.rates.health), sumOf(all, {"F_ZOVL"}),
          sumOf(all, {"F_ZOVR"}), 0);
    b.add(kPension, QStringLiteral("ДЗПО в ППФ"), sumOf(all, {"F_DZPO_PPFL"}), sumOf(all, {"F_DZPO_PPFR"}),
          0);
    b.add(kPension, QStringLiteral("ДЗПО в УПФ"), sumOf(upf, {"F_DZPO_UPFL"}), sumOf(upf, {"F_DZPO_UPFR"}),
          0);
    // The guarantee fund here counts all advance rows.
    b.add(kState, QStringLiteral("Фонд - ГВРС"), sumOf(all, {"F_GVRSL"}), sumOf(all, {"F_GVRSR"}), 0);
    b.add(kState, QStringLiteral("Учителски пенс. Фонд - ") + rate(in.rates.teachers),
          sumOf(teachers, {"F_PENS_UCHITELL"}), sumOf(teachers, {"F_PENS_UCHITELR"}), 0);
    return out;
}

QList<RecapLine> buildAccrualRecap(const AccrualRecapInput& in) {
    // A null view gives no lines, since AccrualBuilder dereferences the view as it is constructed.
    if (!in.view)
        return {};
    return AccrualBuilder(in).build();
}

} // namespace kolv::documents
