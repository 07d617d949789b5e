// The payroll views and their recaps over a small stored month: the view's columns summed from
// the detail rows, the company/owner and birth-group selections, the columns the grid hides,
// the recap by accrual kind (overtime, a negative correction, unpaid leave, the tax split, the
// detail blocks) and the contributions by payment code with the advance part, in both forms.
#include "app/connection.h"
#include "documents/labour_office.h"
#include "documents/recaps.h"
#include "documents/view_store.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::documents;

// QTest runs the slots in declaration order over one shared fixture; only annualCorrectionInView
// adds a row, and it deletes that row again. The helpers view, advance and accruals log a loader's
// error with qWarning and return whatever was filled. A failed load therefore shows up as failed
// comparisons, not an abort.
class TstViewsRecaps : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void viewSumsDetailRows();
    void selections_data();
    void selections();
    void columnHiding();
    void accrualRecap();
    void ownerAccrualRecap();
    void contributionsSeparate();
    void contributionsForPayments();
    void advanceContributions();
    void annualCorrectionInView();
    void labourOfficeIncome_data();
    void labourOfficeIncome();

private:
    // The defaults, owner false and bornFrom 0 to bornTo 1, take both birth groups;
    // selections_data shows 0 selects those born before 1960 and 1 those born after 1959.
    ViewTable view(bool owner = false, int bornFrom = 0, int bornTo = 1);
    ViewTable advance();
    QList<RecapLine> accruals(bool owner);

    QTemporaryDir dir_;
    QSqlDatabase db_;
};

namespace {

// The only month stored; every selection uses it as both its first and last month.
const QString kMonth = QStringLiteral("202403");

// Ана: a worker with overtime, a correction of -50, 3 days of unpaid leave, social-fund pay,
// another deduction and an advance; Боян: a civil contract with -2 days of the employer's
// unpaid leave; Вера: the self-insured owner born before 1960.
const char* const kFixture[] = {
    "insert into FIRMI (IMEFIRMA, F_TZPB) values ('Първа', 0.4)",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (1, 1, 'Ана', 'Петрова')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (1, 2, 'Боян', 'Илиев')",
    "insert into PERSONAL (NUMFIRMA, SHIFYR, IME, FAM) values (1, 3, 'Вера', 'Колева')",
    "insert into GODMES (NUMGODMES, GGGGMM, GODMESIME, NORMVR, NORMVR_CHASA, LOCK_UP) values (1, '202403', "
    "'Март 2024', 21, 168, 0)",
    "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, IME, FAM, NUM_CEH, NUM_KAT_PERS, KAT_PENS, "
    "VID_OSIGUREN_12, "
    "PR60_SL59, OTRAB_DNI, OSN_TRUD, SUM_FRZ, OSIG_DOHOD, SUM_NACH, F_PENSL, F_PENSR, F_ZOVL, F_ZOVR, "
    "F_DZPO_UPFL, F_DZPO_UPFR, DANYK_FL, UDR_LICE, UDR_RABOTOD, SUMA_ZAPOL) values (1, '202403', 1, 'Ана', "
    "'Петрова', 1, 1, 3, 1, 1, 20, 1000, 1000, 1000, 1070.5, 100, 120, 32, 48, 22, 28, 80, 259, 196, 811.5)",
    "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, IME, FAM, NUM_CEH, NUM_KAT_PERS, KAT_PENS, "
    "VID_OSIGUREN_12, "
    "PR60_SL59, OBLAG_DOHOD, SUM_NACH, F_PENSL, DANYK_FL, UDR_LICE, SUMA_ZAPOL) values (1, '202403', 2, "
    "'Боян', "
    "'Илиев', 1, 1, 3, 14, 1, 500, 500, 50, 45, 95, 405)",
    "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, IME, FAM, NUM_CEH, NUM_KAT_PERS, KAT_PENS, "
    "VID_OSIGUREN_12, "
    "PR60_SL59, OSN_TRUD, SUM_NACH, F_DZPO_UPFL, UDR_LICE, SUMA_ZAPOL) values (1, '202403', 3, 'Вера', "
    "'Колева', 1, 1, 3, 12, 0, 700, 700, 15, 15, 685)",
    "insert into VEDN_IZV_TR (GGGGMM, SHIFYR, NUM_NACH, NVID_IZV_TRUD, IZV_TR_CHASA, IZV_TR_ST) values "
    "('202403', 1, 6, 1, 4, 30.5)",
    "insert into VEDN_KOREKCII (GGGGMM, SHIFYR, NUM_NACH, NUM_KOREKC, SUMA_KOREKC) values ('202403', 1, 16, "
    "1, "
    "-50)",
    "insert into VEDN_OTP (GGGGMM, SHIFYR, NUM_NACH, NVID_OTP, DNI_OTP, SUMA_OTP) values ('202403', 1, 10, "
    "2, 3, "
    "0)",
    "insert into VEDN_OTP (GGGGMM, SHIFYR, NUM_NACH, NVID_OTP, DNI_OTP, SUMA_OTP) values ('202403', 2, 10, "
    "15, "
    "-2, 0)",
    "insert into VEDN_DOBAVKI_FSR (NUMFIRMA, GGGGMM, SHIFYR, NUM_NACH, NUM_FONDSOCRAZH, SUMA_FSR) values (1, "
    "'202403', 1, 14, 1, 40)",
    "insert into VEDU_DOPUDR (NUMFIRMA, GGGGMM, SHIFYR, NUM_UDR, NUM_DOP_UDR, SUMA_DOPUDR) values (1, "
    "'202403', 1, 15, 1, 25)",
    "insert into VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, IME, FAM, NUM_CEH, PR60_SL59, AVANS, "
    "KOD_OSIGUREN, "
    "DANYK_FL, F_PENSL, F_PENSR) values (1, '202403', 1, 'Ана', 'Петрова', 1, 1, 300, 1, 20, 30, 36)",
};

// Selects company 1 over the single month kMonth; the birth range keeps ViewSelection's defaults
// until view() sets it.
ViewSelection company(bool owner = false) {
    ViewSelection s;
    s.numFirma = 1;
    s.monthFrom = s.monthTo = kMonth;
    s.owner = owner;
    return s;
}

// Returns a pointer into lines to the first line whose name matches exactly, spaces included, as
// in "ДОО ". The pointer is valid only while that list lives. It is nullptr when no line matches,
// which the tests use to prove a line is left out.
const RecapLine* find(const QList<RecapLine>& lines, const QString& name) {
    for (const RecapLine& l : lines)
        if (l.name == name)
            return &l;
    return nullptr;
}

// The same lookup for contribution lines, under the same lifetime rule.
const ContributionLine* find(const QList<ContributionLine>& lines, const QString& name) {
    for (const ContributionLine& l : lines)
        if (l.name == name)
            return &l;
    return nullptr;
}

} // namespace

void TstViewsRecaps::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(!path.isEmpty());
    // The database is opened through the application's own opening function under the connection
    // "views", then fetched by that name for the fixture inserts.
    QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("views")).ok);
    db_ = QSqlDatabase::database(QStringLiteral("views"));
    for (const char* sql : kFixture)
        KOLV_VERIFY_EXEC(db_, QString::fromUtf8(sql));
}

// db_ is reset before removeDatabase so no handle to "views" remains.
void TstViewsRecaps::cleanupTestCase() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("views"));
}

ViewTable TstViewsRecaps::view(bool owner, int bornFrom, int bornTo) {
    ViewSelection s = company(owner);
    s.bornFrom = bornFrom;
    s.bornTo = bornTo;
    ViewTable t;
    QString error;
    if (!loadPayrollView(db_, s, &t, &error))
        qWarning() << error;
    return t;
}

ViewTable TstViewsRecaps::advance() {
    ViewTable t;
    QString error;
    if (!loadAdvanceView(db_, company(), &t, &error))
        qWarning() << error;
    return t;
}

QList<RecapLine> TstViewsRecaps::accruals(bool owner) {
    const ViewTable t = view(owner);
    AccrualRecapInput in;
    // in.view only points at t, so t must outlive buildAccrualRecap; loadAccrualRecapInput then
    // adds company 1's data for kMonth to in.
    in.view = &t;
    in.owner = owner;
    QString error;
    if (!loadAccrualRecapInput(db_, 1, kMonth, &in, &error))
        qWarning() << error;
    return buildAccrualRecap(in);
}

// The company view holds Ана and Боян only; Вера is left to the owner selection. Each detail
// column sums that person's detail rows. Overtime kind 1 gives the work-day 30.5 and 4 hours, and
// the correction gives -50. Unpaid leave kind 2 fills both OTPNPL_DNIL and OTPNPL_DNIL_2 with 3,
// Боян's kind 15 gives OTPNPL_DNIR -2, and a person with no advance row has a null AVANS_ST.
void TstViewsRecaps::viewSumsDetailRows() {
    const ViewTable t = view();
    QCOMPARE(t.rows.size(), 2);
    QCOMPARE(t.value(0, QStringLiteral("IME")).toString(), QStringLiteral("Ана"));
    QCOMPARE(t.value(1, QStringLiteral("IME")).toString(), QStringLiteral("Боян"));
    QCOMPARE(t.value(0, QStringLiteral("GODMESIME")).toString(), QStringLiteral("Март 2024"));
    QCOMPARE(t.value(0, QStringLiteral("IZVTR_RABDEN")).toDouble(), 30.5);
    QCOMPARE(t.value(0, QStringLiteral("IZVTR_POCHDEN")).toDouble(), 0.0);
    QCOMPARE(t.value(0, QStringLiteral("IZV_TRUD_CHASA_84")).toInt(), 4);
    QCOMPARE(t.value(0, QStringLiteral("KOR_OSNTR")).toDouble(), -50.0);
    QCOMPARE(t.value(0, QStringLiteral("OTPNPL_DNIL")).toInt(), 3);
    QCOMPARE(t.value(0, QStringLiteral("OTPNPL_DNIL_2")).toInt(), 3);
    QCOMPARE(t.value(1, QStringLiteral("OTPNPL_DNIR")).toInt(), -2);
    QCOMPARE(t.value(0, QStringLiteral("FSR_ST")).toDouble(), 40.0);
    QCOMPARE(t.value(0, QStringLiteral("DR_UDR_ST")).toDouble(), 25.0);
    QCOMPARE(t.value(0, QStringLiteral("AVANS_ST")).toDouble(), 300.0);
    QVERIFY(t.value(1, QStringLiteral("AVANS_ST")).isNull());

    // Totals are in stotinki: SUM_NACH 1070.50 + 500.00 = 1570.50 gives 157050, and the advance's
    // 300.00 gives 30000. A text column gives no total at all.
    const ViewTotals totals(t);
    QCOMPARE(totals.stotinki(QStringLiteral("SUM_NACH")), std::optional<qint64>(157050));
    QCOMPARE(totals.stotinki(QStringLiteral("AVANS_ST")), std::optional<qint64>(30000));
    QVERIFY(!totals.stotinki(QStringLiteral("IME")));
}

// Ана and Боян are stored with PR60_SL59 1 and Вера with 0. The company rows expect the two
// workers and the owner rows expect Вера. A birth range that leaves out the stored group returns
// no one.
void TstViewsRecaps::selections_data() {
    QTest::addColumn<bool>("owner");
    QTest::addColumn<int>("bornFrom");
    QTest::addColumn<int>("bornTo");
    QTest::addColumn<QList<int>>("persons");
    QTest::newRow("company, all") << false << 0 << 1 << QList<int>{1, 2};
    QTest::newRow("company, born before 1960") << false << 0 << 0 << QList<int>{};
    QTest::newRow("owner") << true << 0 << 1 << QList<int>{3};
    QTest::newRow("owner, born after 1959") << true << 1 << 1 << QList<int>{};
}

// SHIFYR is collected in row order, so the comparison checks the order as well as the set.
void TstViewsRecaps::selections() {
    QFETCH(bool, owner);
    QFETCH(int, bornFrom);
    QFETCH(int, bornTo);
    QFETCH(QList<int>, persons);
    const ViewTable t = view(owner, bornFrom, bornTo);
    QList<int> got;
    for (int r = 0; r < t.rows.size(); ++r)
        got.append(t.value(r, QStringLiteral("SHIFYR")).toInt());
    QCOMPARE(got, persons);
}

void TstViewsRecaps::columnHiding() {
    const ViewTable t = view();
    const QStringList shown = visibleColumns(t, ViewTotals(t));
    // Identity and texts always; amounts only with a total above 0.
    for (const char* c : {"IME", "SHIFYR", "GGGGMM", "OSN_TRUD", "IZVTR_RABDEN", "SUM_NACH", "DANYK_FL"})
        QVERIFY2(shown.contains(QLatin1String(c)), c);
    // No overtime on rest days, a negative correction total, no sick pay.
    for (const char* c : {"IZVTR_POCHDEN", "IZVTR_PRAZN", "KOR_OSNTR", "BOLN_STDOO", "OTPNPL_DNIR"})
        QVERIFY2(!shown.contains(QLatin1String(c)), c);
    // An empty view shows no amount column at all.
    ViewTable empty;
    // The empty table copies the columns and their numeric flags but has no rows, so no total is
    // above 0.
    empty.columns = t.columns;
    empty.numeric = t.numeric;
    QVERIFY(!visibleColumns(empty, ViewTotals(empty)).contains(QStringLiteral("OSN_TRUD")));
}

// Ана's OSN_TRUD 1000 over her 20 worked days is the basic pay, in unit 1; Вера's 700 belongs to
// the owner recap instead. Only stored kinds get lines. Work-day overtime of 30.5 appears, but
// rest-day overtime and home duty do not, and Боян's -2 days of the employer's unpaid leave give
// no line.
void TstViewsRecaps::accrualRecap() {
    const QList<RecapLine> lines = accruals(false);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first().name, QStringLiteral("Начисления"));

    const RecapLine* basic = find(lines, QStringLiteral("Основна заплата"));
    QVERIFY(basic);
    QCOMPARE(basic->amount, std::optional<double>(1000.0));
    QCOMPARE(basic->quantity, std::optional<double>(20.0));
    QCOMPARE(basic->unit, 1);

    const RecapLine* overtime = find(lines, QStringLiteral("Изв.труд-раб.ден"));
    QVERIFY(overtime);
    QCOMPARE(overtime->amount, std::optional<double>(30.5));
    QVERIFY(!find(lines, QStringLiteral("Изв.труд-поч.ден")));
    QVERIFY(!find(lines, QStringLiteral("Домашно дежурство")));

    const RecapLine* correction = find(lines, QStringLiteral("Корекция-осн.труд"));
    QVERIFY(correction);
    QCOMPARE(correction->amount, std::optional<double>(-50.0));

    const RecapLine* unpaid = find(lines, QStringLiteral("Неплатен отпуск"));
    QVERIFY(unpaid);
    QCOMPARE(unpaid->amount, std::optional<double>(0.0));
    QCOMPARE(unpaid->quantity, std::optional<double>(3.0));
    QVERIFY(!find(lines, QStringLiteral("Неплатен отпуск-работод.")));

    // The tax split: the worker under the tax, the civil contract on its own line.
    QCOMPARE(find(lines, QStringLiteral("Данък по ЗДДФЛ"))->amount, std::optional<double>(80.0));
    QVERIFY(find(lines, QStringLiteral("ДОД Граждански договор")));
    QCOMPARE(find(lines, QStringLiteral("ДОД Граждански договор"))->amount, std::optional<double>(45.0));
    QVERIFY(!find(lines, QStringLiteral("ДОД дог.управление")));
    QCOMPARE(find(lines, QStringLiteral("Аванс"))->amount, std::optional<double>(300.0));

    // Detail blocks: social-fund pay and other deductions, no additional pay; three empty lines
    // before each heading.
    const int fsr = int(find(lines, QStringLiteral("Доплащания от фонд социален общо за фирмата по видове")) -
                        lines.constData());
    QVERIFY(fsr >= 3 && fsr + 1 < lines.size());
    for (int i = fsr - 3; i < fsr; ++i)
        QVERIFY(lines.at(i).name.isEmpty() && !lines.at(i).amount && lines.at(i).unit == 0);
    QCOMPARE(lines.at(fsr + 1).name, QStringLiteral("   - Ваучери за храна"));
    QCOMPARE(lines.at(fsr + 1).amount, std::optional<double>(40.0));
    QVERIFY(!find(lines, QStringLiteral("Допълнителни възнаграждения общо за фирмата по видове")));
    QVERIFY(find(lines, QStringLiteral("Други удръжки общо за фирмата по видове")));
    // The recap ends with the block of other deductions, whose only line is Ана's 25.
    QCOMPARE(lines.last().amount, std::optional<double>(25.0));
}

// The owner selection gives Вера alone: her OSN_TRUD 700 is the basic pay, and since she has no
// overtime there is no overtime line.
void TstViewsRecaps::ownerAccrualRecap() {
    const QList<RecapLine> lines = accruals(true);
    QCOMPARE(lines.first().name, QStringLiteral("Начисления - собственик"));
    QVERIFY(find(lines, QStringLiteral("Удръжки-собственик")));
    QCOMPARE(find(lines, QStringLiteral("Основна заплата"))->amount, std::optional<double>(700.0));
    QVERIFY(!find(lines, QStringLiteral("Изв.труд-раб.ден")));
}

// ДОО takes the workers' person part 100 and employer part 120, a total of 220. The advance's 30 +
// 36 = 66 is taken off, leaving 154. Боян's 50 goes to the civil-contract line, and health is 32 +
// 48 = 80. The tax is 80 less the advance's 20, leaving 60. No line for the 0.40 % fund appears
// even though the rate is given.
void TstViewsRecaps::contributionsSeparate() {
    const ViewTable t = view();
    const ViewTable a = advance();
    ContributionRecapInput in;
    in.view = &t;
    in.advance = &a;
    in.rates.workAccident = 0.4;
    const QList<ContributionLine> lines = buildContributionRecap(in);
    QCOMPARE(lines.first().name, QStringLiteral("Суми осигурителни вноски"));
    QVERIFY(!lines.first().lice);

    const ContributionLine* doo = find(lines, QStringLiteral("ДОО "));
    QVERIFY(doo);
    QCOMPARE(doo->paragraf, QStringLiteral("111111"));
    QCOMPARE(doo->lice, std::optional<double>(100.0)); // the civil contract is on its own line
    QCOMPARE(doo->rab, std::optional<double>(120.0));
    QCOMPARE(doo->total, std::optional<double>(220.0));
    QCOMPARE(doo->advance, std::optional<double>(66.0));
    QCOMPARE(doo->rest, std::optional<double>(154.0));
    QCOMPARE(find(lines, QStringLiteral("ДОО - Гр.договор"))->lice, std::optional<double>(50.0));
    QVERIFY(!find(lines, QStringLiteral("Фонд-ТЗПБ -  0.40 %")));
    QCOMPARE(find(lines, QStringLiteral("Здравна вноска"))->total, std::optional<double>(80.0));
    QCOMPARE(find(lines, QStringLiteral("ДЗПО-УПФ"))->paragraf, QStringLiteral("581111"));

    const ContributionLine* tax = find(lines, QStringLiteral("Данък физ.лице"));
    QVERIFY(tax);
    QCOMPARE(tax->lice, std::optional<double>(80.0));
    QCOMPARE(tax->advance, std::optional<double>(20.0));
    QCOMPARE(tax->rest, std::optional<double>(60.0));
    const ContributionLine* civil = find(lines, QStringLiteral("ДОД Граждански договор"));
    QVERIFY(civil);
    QCOMPARE(civil->paragraf, QStringLiteral("111111"));
    QCOMPARE(civil->lice, std::optional<double>(45.0));

    // The owner: own heading; the universal fund only of those born after 1959.
    const ViewTable o = view(true);
    in.view = &o;
    in.owner = true;
    const QList<ContributionLine> owner = buildContributionRecap(in);
    QCOMPARE(owner.first().name, QStringLiteral("Суми осигурителни вноски - собственик"));
    QVERIFY(!find(owner, QStringLiteral("ДЗПО-УПФ")));
}

// The payment form gives a heading plus one line per payment code. Code 111111 takes rab 120 + 48
// = 168 and advance 66 + 20 = 86, so its rest is 307 + 168 − 86 = 389. Code 581111 takes the
// fund's 22 + 28 = 50.
void TstViewsRecaps::contributionsForPayments() {
    const ViewTable t = view();
    const ViewTable a = advance();
    ContributionRecapInput in;
    in.view = &t;
    in.advance = &a;
    in.form = RecapForm::Payment;
    const QList<ContributionLine> lines = buildContributionRecap(in);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(1).paragraf, QStringLiteral("111111"));
    QCOMPARE(lines.at(1).name, QStringLiteral("Задължения към ЦБ,НОИ и НЗОК"));
    QCOMPARE(lines.at(1).lice, std::optional<double>(307.0)); // 100 + 50 + 32 + 80 + 45
    QCOMPARE(lines.at(1).rab, std::optional<double>(168.0));
    QCOMPARE(lines.at(1).advance, std::optional<double>(86.0));
    QCOMPARE(lines.at(1).rest, std::optional<double>(389.0));
    QCOMPARE(lines.at(2).paragraf, QStringLiteral("581111"));
    QCOMPARE(lines.at(2).total, std::optional<double>(50.0));
}

// The advance alone gives a heading and one ДОО line naming the 0.40 % fund. Its total, 30 + 36 =
// 66, has nothing taken off, so the rest is 66 too; the payment form yields three lines.
void TstViewsRecaps::advanceContributions() {
    const ViewTable a = advance();
    QCOMPARE(a.rows.size(), 1);
    ContributionRecapInput in;
    in.advance = &a;
    in.rates.workAccident = 0.4;
    const QList<ContributionLine> lines = buildAdvanceContributionRecap(in);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(1).name, QStringLiteral("ДОО / Фонд ТЗПБ-0.40 %"));
    QCOMPARE(lines.at(1).total, std::optional<double>(66.0));
    QCOMPARE(lines.at(1).rest, std::optional<double>(66.0));
    in.form = RecapForm::Payment;
    const QList<ContributionLine> payment = buildAdvanceContributionRecap(in);
    QCOMPARE(payment.size(), 3);
    QCOMPARE(payment.at(1).lice, std::optional<double>(50.0)); // 30 + the tax 20
}

// The annual tax correction stored with the month is the view's GOD_DANYK_KOREKCIA of that
// person and month; everyone else has 0.
void TstViewsRecaps::annualCorrectionInView() {
    const ViewTable before = view();
    QVERIFY(before.rows.size() > 1);
    // Takes the view's first person; at least two rows are needed so the check also covers someone
    // with 0.
    const int shifyr = before.value(0, QStringLiteral("SHIFYR")).toInt();
    KOLV_VERIFY_EXEC(db_, QStringLiteral("insert into VEDOMOST_GOD_DANYK (GGGGMM, SHIFYR, GOD_DANYK, "
                                         "GOD_DANYK_KOREKCIA) values ('%1', %2, 100, -12.5)")
                              .arg(kMonth)
                              .arg(shifyr));
    // The view is read and the row deleted before any comparison. A failing QCOMPARE returns from
    // the slot, and this order means it cannot leave the row behind for later tests.
    const ViewTable t = view();
    KOLV_VERIFY_EXEC(db_, QStringLiteral("delete from VEDOMOST_GOD_DANYK"));
    for (int r = 0; r < t.rows.size(); ++r)
        QCOMPARE(t.value(r, QStringLiteral("GOD_DANYK_KOREKCIA")).toDouble(),
                 t.value(r, QStringLiteral("SHIFYR")).toInt() == shifyr ? -12.5 : 0.0);
}

// The labour office's insurable income: the stored one, plus the minimum wage of a working day
// for each day of maternity leave, sick leave of kind 10 and unpaid leave counted as insured.
void TstViewsRecaps::labourOfficeIncome_data() {
    QTest::addColumn<QVariantList>("row"); // OSIG_DOHOD, NORMAVR_DNI, then the six day columns
    QTest::addColumn<qint64>("minWage");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("no such days") << QVariantList{1000.10, 21, 0, 0, 0, 0, 0, 0} << qint64(93300)
                                  << qint64(100010);
    QTest::newRow("maternity days") << QVariantList{1000.10, 21, 5, 0, 0, 0, 0, 0} << qint64(93300)
                                    << qint64(100010 + 22214);
    QTest::newRow("every kind once") << QVariantList{0.0, 21, 1, 1, 1, 1, 1, 1} << qint64(210000)
                                     << qint64(60000);
    // One day of kind 10 sick leave at 1050 over a 4-day norm is 262.5, which rounds up to 263.
    QTest::newRow("half a stotinka up")
        << QVariantList{0.0, 4, 0, 0, 1, 0, 0, 0} << qint64(1050) << qint64(263);
    QTest::newRow("no norm: nothing added")
        << QVariantList{500.0, 0, 3, 0, 0, 0, 0, 0} << qint64(93300) << qint64(50000);
    QTest::newRow("empty values") << QVariantList{QVariant(), QVariant(), QVariant(), 0, 0, 0, 0, 0}
                                  << qint64(93300) << qint64(0);
}

void TstViewsRecaps::labourOfficeIncome() {
    QFETCH(QVariantList, row);
    QFETCH(qint64, minWage);
    QFETCH(qint64, expected);
    ViewTable t;
    t.columns = QStringList{"OSIG_DOHOD",     "NORMAVR_DNI",  "MAICH_PL_DNI",  "MAICH_NPL_DNI",
                            "BOLN_DNIDOO_10", "BOLN_DNIR_10", "OTPNPL_DNIL_2", "OTPNPL_DNIR_15"};
    t.rows = {row};
    QCOMPARE(kolv::documents::labourOfficeIncome(t, 0, minWage), expected);
    // Nine months ending with March 2024 start at July 2023: July to December is six months and
    // January to March three.
    QCOMPARE(firstOfNineMonths(QStringLiteral("202403")), QStringLiteral("202307"));
}

QTEST_GUILESS_MAIN(TstViewsRecaps)
#include "tst_views_recaps.moc"
