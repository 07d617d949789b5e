// The loader of the monthly pass end to end on the demo database of June 2009 (schedules and
// Form 76 sheets made as the clerk makes them): a plain salaried person, the same person with
// monthly inputs, sick leave of the former register and a compensation in salaries, the company
// form against the single form, and the command line (payroll calc, input add).
#include "app/connection.h"
#include "core/dates.h"
#include "core/money.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "payroll/pass.h"
#include "payroll/pass_loader.h"
#include "tests/support/sql.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::payroll;

namespace {

// The working month every slot uses, in the yyyyMM form the tables keep in GGGGMM. initTestCase
// builds the schedule and the Form 76 sheets for it.
const QString kMonth = QStringLiteral("200906");

// Returns the nth accrual line with this numNach, counting from 0, or null when there are fewer.
// nth drops only on matching lines, so acc(r, 6, 1) skips the first line of code 6 and returns the
// second.
const AccrualLine* acc(const PassResult& r, int numNach, int nth = 0) {
    for (const AccrualLine& l : r.accruals)
        if (l.numNach == numNach && nth-- == 0)
            return &l;
    return nullptr;
}
// Returns the first deduction line with this numUdr, or null. There is no index as in acc, so a
// second line of the same code is not reachable here.
const DeductionLine* ded(const PassResult& r, int numUdr) {
    for (const DeductionLine& l : r.deductions)
        if (l.numUdr == numUdr)
            return &l;
    return nullptr;
}

// The whole result as text, line by line: two results are equal when their texts are.
QString text(const PassResult& r) {
    // An optional prints with 17 significant digits, which is enough to round-trip a double
    // exactly, so two texts match only when every value is identical. An empty optional prints
    // "-", which keeps empty apart from 0.
    auto o = [](const auto& v) { return v ? QString::number(*v, 'g', 17) : QStringLiteral("-"); };
    QStringList lines;
    // Accruals come first, in the order of the result, so a change in line order also makes two
    // texts differ.
    for (const AccrualLine& l : r.accruals)
        lines << QStringLiteral("N %1/%2 %3 %4 %5 %6 %7")
                     .arg(l.numNach)
                     .arg(o(l.numNachPodTip), l.nachIme, o(l.nachSt), o(l.nachKolich))
                     .arg(l.numMka)
                     .arg(o(l.godOtp));
    // Deductions follow in the same way, each with both the person's and the employer's amounts.
    for (const DeductionLine& l : r.deductions)
        lines << QStringLiteral("U %1/%2 %3 %4 %5 %6")
                     .arg(l.numUdr)
                     .arg(o(l.numUdrPodTip), l.udrIme, o(l.udrStLice), o(l.udrStRabotod))
                     .arg(l.numMka);
    // All fifteen running sums go on one line in a fixed order. A sum that is set in one result
    // and empty in the other shows as a number against "-".
    const RunningSums& s = r.sums;
    lines << QStringList{o(s.sumDoo),
                         o(s.sumFrz),
                         o(s.sumDrRabotod),
                         o(s.sumFsr),
                         o(s.sumOsigDohod),
                         o(s.sumDanOsn),
                         o(s.sumaPoluch),
                         o(s.sumBolnMaich),
                         o(s.sumObezstObl),
                         o(s.sumObezstNobl),
                         o(s.sumObezstOsigDohod),
                         o(s.sumABolnNoi2007),
                         o(s.sumBolnMaichDni),
                         o(s.sumABolnNoi2007Dni),
                         o(s.sumABolnFirma2007Dni)}
                 .join(u' ');
    // Messages are compared by their text, in order.
    for (const PassMessage& m : r.messages)
        lines << m.text;
    return lines.join(u'\n');
}

} // namespace

// QtTest runs the slots in declaration order on one database built in initTestCase, and they share
// its rows. After personWithInputs, plain_ has inputs of the month; companyFormEqualsSingleForm
// counts on this when it requires persons with inputs.
class TstPassLoader : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void plainSalariedPerson();
    void personWithInputs();
    void sickLeaveAndCompensation();
    void companyFormEqualsSingleForm();
    void keptLoaderReadsOneSnapshot();
    void commandLine();

private:
    // Returns the first column of the first row of a query on the test database, through the
    // shared test helper.
    QVariant value(const QString& sql);
    // Runs a statement and fails the current slot if the statement does not succeed.
    void exec(const QString& sql);
    // Loads the input of one person of firm 1 for month_ and computes the pass from it. When a
    // pointer is given, the loaded input is copied out so the slot can check what reached the
    // pass.
    PassResult compute(int shifyr, PassInput* in = nullptr);

    // Holds the database files for the lifetime of the test object. The connection to them is
    // dropped first, in cleanupTestCase.
    QTemporaryDir dir_;
    QSqlDatabase db_;
    // Set in initTestCase from the first day of kMonth. compute and the company loader both
    // receive it together with its date, so the single form and the company form see the same
    // month.
    kolv::WorkingMonth month_;
    int plain_ = 0;  // a salaried person of full time without any input in the month
    int second_ = 0; // another one
};

QVariant TstPassLoader::value(const QString& sql) {
    return kolv::test::value(db_, sql);
}

void TstPassLoader::exec(const QString& sql) {
    KOLV_VERIFY_EXEC(db_, sql);
}

// A failed load only writes a warning. The pass is still computed from the input as the loader
// left it, so the caller's checks of status and lines are what fail.
PassResult TstPassLoader::compute(int shifyr, PassInput* inOut) {
    PassInput in;
    QString err;
    // Uses firm 1 and the month's date as the reference date. loadCompanyPassInputs is given the
    // same values in companyFormEqualsSingleForm, which is what makes the two forms comparable.
    if (!loadPassInput(db_, 1, month_, shifyr, month_.date, &in, &err))
        qWarning("load %d: %s", shifyr, qPrintable(err));
    if (inOut)
        *inOut = in;
    return calcVedomost(in);
}

// The steps run in a fixed order: create the file, open it under the name "loader", fill the demo,
// generate the June 2009 schedule, then create the Form 76 sheets of firm 1. Only after that can
// the persons be chosen, because the query below requires a FORMA76 row of 200906.
void TstPassLoader::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString path = dir_.filePath(QStringLiteral("demo.fdb"));
    QString err;
    QVERIFY2(kolv::data::createDatabase(path, &err), qPrintable(err));
    QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("loader")).ok);
    // The connection is looked up by the name it was opened under. cleanupTestCase removes it by
    // the same name.
    db_ = QSqlDatabase::database(QStringLiteral("loader"));
    QVERIFY2(kolv::data::fillDemoDatabase(db_, {}, &err), qPrintable(err));
    kolv::worktime::MonthCreation created;
    QVERIFY2(kolv::worktime::generateScheduleInto(db_, 0, 0, 0, kolv::monthStart(kMonth),
                                                  kolv::monthEnd(kMonth), nullptr, &err),
             qPrintable(err));
    QVERIFY2(kolv::worktime::createMonthSheets(db_, 1, kMonth, 0, &created, &err), qPrintable(err));
    month_ = kolv::WorkingMonth::fromDate(kolv::monthStart(kMonth));

    // Salaried persons of full time working the whole month, without any input of the month.
    QSqlQuery q(db_);
    // The query requires a hire date before 2008-06-01, no UVO_DATE, and a FORMA76 row of June. It
    // also excludes any row of June in the six monthly input tables and any BOLN2007 row at all,
    // so compute() on these persons sees only the contract and Form 76. Ordering by SHIFYR makes
    // the same choice on every run.
    QVERIFY(q.exec(QStringLiteral(
        "select p.SHIFYR from PERSONAL p join RABVREME r on r.NUM_RABVR = p.NUM_RABVR "
        "where p.NUMFIRMA = 1 and p.KOD_OSIGUREN = 1 and p.NUMIZ4RABVR = 1 and p.PR_VR_DANE = 1 "
        "and p.KAT_PENS = 3 and r.RABVR_CHAS = 8 and p.NUM_RABVR not in (6, 7, 11) and p.UVO_DATE is null "
        "and p.DOG_DATESKL < '2008-06-01' "
        "and exists (select 1 from FORMA76 f where f.SHIFYR = p.SHIFYR and f.GGGGMM = '200906') "
        "and not exists (select 1 from IZV_TRUD t where t.SHIFYR = p.SHIFYR and t.GGGGMM = '200906') "
        "and not exists (select 1 from NOSTTRUD_CHASA t where t.SHIFYR = p.SHIFYR and t.GGGGMM = '200906') "
        "and not exists (select 1 from DOP_VYZN t where t.SHIFYR = p.SHIFYR and t.GGGGMM = '200906') "
        "and not exists (select 1 from KOREKCII t where t.SHIFYR = p.SHIFYR and t.GGGGMM = '200906') "
        "and not exists (select 1 from DOP_UDR t where t.SHIFYR = p.SHIFYR and t.GGGGMM = '200906') "
        "and not exists (select 1 from OTP_P t where t.SHIFYR = p.SHIFYR and t.GGGGMM = '200906') "
        "and not exists (select 1 from BOLN2007 t where t.SHIFYR = p.SHIFYR) "
        "order by p.SHIFYR")));
    QList<int> found;
    while (q.next())
        found << q.value(0).toInt();
    // Two persons are needed because plain_ and second_ receive different inputs in later slots.
    QVERIFY2(found.size() >= 2, "the demo has no plain salaried persons");
    plain_ = found.at(0);
    second_ = found.at(1);
}

void TstPassLoader::cleanupTestCase() {
    // The handle is released before removeDatabase. Otherwise Qt reports that the connection is
    // still in use.
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("loader"));
}

// The contract, the calendar, Form 76, the rates and the tax scale reach the pass: the whole
// month worked pays the salary, the seniority bonus follows the service, every fund has its
// shares and the net closes the two tables.
void TstPassLoader::plainSalariedPerson() {
    PassInput in;
    const PassResult r = compute(plain_, &in);
    QCOMPARE(r.status, PassStatus::Computed);
    const double zaplata =
        value(QStringLiteral("select ZAPLATA from PERSONAL where SHIFYR = %1").arg(plain_)).toDouble();
    // 176 = 22 worked days × 8 hours. The month norm, the person's norm and the Form 76 hours are
    // all equal because the person works full time through the whole month.
    QCOMPARE(in.month.normVrChasa, 176);
    QCOMPARE(in.person.normaVrChasa, 176);
    QCOMPARE(in.f76.otrChCh, 176);
    QCOMPARE(in.f76.otrDni, std::optional<double>(22));
    QCOMPARE(in.salary, zaplata);
    QVERIFY(in.person.klas > 0);
    QVERIFY(in.person.katPersPrag.has_value());

    QStringList order;
    for (const AccrualLine& l : r.accruals)
        order << QString::number(l.numNach);
    // The exact sequence of codes is compared, so an added, missing or reordered line fails here.
    QCOMPARE(order.join(u' '), QStringLiteral("1 2 3 4 5 20"));
    QCOMPARE(acc(r, 1)->nachSt, std::optional<double>(zaplata));
    QCOMPARE(acc(r, 1)->nachKolich, std::optional<double>(176));
    QCOMPARE(acc(r, 1)->nachIme, QStringLiteral("Основна заплата"));
    // Code 2 is the salary times klas percent: a salary of 1000.00 at klas 12 gives 120.00. klas >
    // 0 was checked above, so this line is not trivially 0.
    QCOMPARE(acc(r, 2)->nachSt, std::optional<double>(kolv::roundMoney(zaplata * in.person.klas / 100)));
    QVERIFY(!acc(r, 1)->numNachPodTip.has_value());

    // Contributions on the pay, the employer's share of the company's accident rate, a tax.
    QVERIFY(ded(r, 1)->udrStLice.value_or(0) > 0 && ded(r, 1)->udrStRabotod.value_or(0) > 0);
    QVERIFY(ded(r, 4)->udrStLice.value_or(0) > 0);
    // Deduction 7 has only an employer's amount: the insured income times in.fTzpb percent. For
    // example, 1000.00 at 0.7 gives 7.00.
    QCOMPARE(ded(r, 7)->udrStRabotod,
             std::optional<double>(kolv::roundMoney(*r.sums.sumOsigDohod * in.fTzpb / 100)));
    QVERIFY(ded(r, 14)->udrStLice.value_or(0) > 0);
    // For a person whose month holds only these lines, the two sums must agree.
    QCOMPARE(r.sums.sumOsigDohod, r.sums.sumFrz);
    // Net = all accruals minus the person's deductions, rounded to cents; for example, 1320.00 −
    // 250.30 = 1069.70. Both totals are dereferenced, so both must be set.
    QCOMPARE(r.sums.sumaPoluch, std::optional<double>(kolv::roundMoney(*r.sumNach() - *r.sumUdrLice())));
    // sumDoo stays empty rather than 0 for this person. text() keeps that difference, and so does
    // the command line's JSON, which prints null.
    QVERIFY(!r.sums.sumDoo.has_value());
    QVERIFY(!r.normWarning);
}

// Overtime, extra night hours, a correction of code 4, another deduction, the advance: each
// input of the month reaches its line, with the names of its kind.
void TstPassLoader::personWithInputs() {
    // The inputs go to plain_, which from here on is no longer free of inputs for the slots that
    // follow.
    const int s = plain_;
    QString err;
    int autonum = 0;
    // Overtime of kind 2, 1 hour 30 minutes, which is 90 minutes and shows in the pass as 1.5
    // hours. autonum receives the key generated for the new row.
    QCOMPARE(addMonthlyInput(db_, QStringLiteral("IZV_TRUD"), s, kMonth,
                             {{QStringLiteral("NVID_IZV_TRUD"), 2},
                              {QStringLiteral("CHASATRUD"), 1},
                              {QStringLiteral("MINTRUD"), 30}},
                             &err, &autonum),
             InputAdd::Added);
    QVERIFY(autonum > 0);
    // Hours and minutes left empty are stored as 0.
    QCOMPARE(addMonthlyInput(db_, QStringLiteral("IZV_TRUD"), s, kMonth,
                             {{QStringLiteral("NVID_IZV_TRUD"), 4}}, &err),
             InputAdd::Added);
    // The stored 0 is what later becomes the second overtime line of 0.00.
    QCOMPARE(
        value(QStringLiteral("select MINTRUD from IZV_TRUD where SHIFYR = %1 and NVID_IZV_TRUD = 4").arg(s)),
        QVariant(0));
    // Ten extra night hours, which add to the night hours of Form 76 in accrual 3.
    QCOMPARE(addMonthlyInput(db_, QStringLiteral("NOSTTRUD_CHASA"), s, kMonth,
                             {{QStringLiteral("NOSTTR_CHASA"), 10}}, &err),
             InputAdd::Added);
    // A correction of code 4 for −50.00, which becomes accrual 16 with subtype 4.
    QCOMPARE(addMonthlyInput(db_, QStringLiteral("KOREKCII"), s, kMonth,
                             {{QStringLiteral("NUM_KOREKC"), 4}, {QStringLiteral("KOREKC_LV"), -50.0}}, &err),
             InputAdd::Added);
    QCOMPARE(addMonthlyInput(db_, QStringLiteral("DOP_UDR"), s, kMonth,
                             {{QStringLiteral("NUM_DOP_UDR"), 1}, {QStringLiteral("DOP_UDR_LV"), 30.0}},
                             &err),
             InputAdd::Added);
    // The advance goes straight into VEDOMOST_AVANS and appears as deduction 16.
    exec(QStringLiteral(
             "insert into VEDOMOST_AVANS (NUMFIRMA, GGGGMM, SHIFYR, AVANS) values (1, '200906', %1, 200)")
             .arg(s));
    // A column the table does not have is refused.
    QCOMPARE(
        addMonthlyInput(db_, QStringLiteral("KOREKCII"), s, kMonth, {{QStringLiteral("SUMA"), 1.0}}, &err),
        InputAdd::Error);

    PassInput in;
    const PassResult r = compute(s, &in);
    const double zaplata = in.salary;
    const OvertimeKind kind2 = in.izvTrudVid.value(2);
    const AccrualLine* ot = acc(r, 6);
    QVERIFY(ot);
    QCOMPARE(ot->numNachPodTip, std::optional<int>(2));
    QCOMPARE(ot->nachKolich, std::optional<double>(1.5));
    // Overtime pays the salary per minute of the 176-hour norm, times 90 minutes, raised by the
    // kind's percentage. For example, 1760.00 / 10560 × 90 × (100 + 50) / 100 = 22.50.
    QCOMPARE(ot->nachSt,
             std::optional<double>(kolv::roundMoney(zaplata / (176 * 60) * 90 * (100 + kind2.proc) / 100)));
    QCOMPARE(ot->nachIme, QStringLiteral("Извънреден труд - ") + kind2.ime);
    // The kind-4 row was added after the kind-2 row, so acc(r, 6, 1) finds it.
    QCOMPARE(acc(r, 6, 1)->numNachPodTip, std::optional<int>(4)); // 0 hours 0 minutes: amount 0
    QCOMPARE(acc(r, 6, 1)->nachSt, std::optional<double>(0));

    const AccrualLine* night = acc(r, 3);
    // The quantity is the Form 76 night hours plus the 10 posted, for example 8 + 10 = 18 hours,
    // each paid at in.nostenTrudLv.
    QCOMPARE(night->nachKolich, std::optional<double>(in.f76.otrChasaNost + 10));
    QCOMPARE(night->nachSt,
             std::optional<double>(kolv::roundMoney(in.nostenTrudLv * (in.f76.otrChasaNost + 10))));
    // The rate is checked separately because with a rate of 0 the comparison above would pass on
    // an amount of 0.
    QVERIFY(in.nostenTrudLv > 0);

    const AccrualLine* kor = acc(r, 16);
    QVERIFY(kor);
    QCOMPARE(kor->nachSt, std::optional<double>(-50));
    QCOMPARE(kor->numNachPodTip, std::optional<int>(4));
    // The name joins the accrual name of code 16 and the correction name of code 4 with a hyphen.
    // Both parts are read from their name tables here, not written into the test.
    QCOMPARE(
        kor->nachIme,
        QStringLiteral("%1-%2").arg(
            value(QStringLiteral("select IME_NACH from VEDN_NACH_IME where NUM_NACH = 16")).toString(),
            value(QStringLiteral("select IME_KOREKC from VEDN_KOREKC_IME where NUM_KOREKC = 4")).toString()));
    // Both sums hold exactly the correction of −50.00.
    QCOMPARE(r.sums.sumDrRabotod, std::optional<double>(-50));
    QCOMPARE(r.sums.sumBolnMaich, std::optional<double>(-50));

    const DeductionLine* udr = ded(r, 15);
    QVERIFY(udr);
    QCOMPARE(udr->udrStLice, std::optional<double>(30));
    QCOMPARE(
        udr->udrIme,
        value(QStringLiteral("select IME_DOP_UDR from VEDU_DOPUDR_IME where NUM_DOP_UDR = 1")).toString());
    // The advance of 200 inserted above.
    QCOMPARE(ded(r, 16)->udrStLice, std::optional<double>(200));
    // The net still closes the two tables, now with overtime, night hours, the correction and the
    // two extra deductions.
    QCOMPARE(r.sums.sumaPoluch, std::optional<double>(kolv::roundMoney(*r.sumNach() - *r.sumUdrLice())));

    // One row per person and month in the hours and civil-contract tables.
    QCOMPARE(addMonthlyInput(db_, QStringLiteral("NOSTTRUD_CHASA"), s, kMonth,
                             {{QStringLiteral("NOSTTR_CHASA"), 2}}, &err),
             InputAdd::Duplicate);
    QCOMPARE(err, QStringLiteral("Вече същесвува запис за този месец. Моля сумирайте часовете !"));
    // The first GRAJD_DOG_SUMA row of the month is accepted. The second is refused with a message
    // of its own, about sums rather than hours.
    QCOMPARE(addMonthlyInput(db_, QStringLiteral("GRAJD_DOG_SUMA"), s, kMonth,
                             {{QStringLiteral("SUMA"), 100.0}}, &err),
             InputAdd::Added);
    QCOMPARE(addMonthlyInput(db_, QStringLiteral("GRAJD_DOG_SUMA"), s, kMonth,
                             {{QStringLiteral("SUMA"), 5.0}}, &err),
             InputAdd::Duplicate);
    QCOMPARE(err, QStringLiteral("Вече същесвува запис за този месец. Моля сумирайте сумите !"));
}

// Parts of the former sick-leave register find their certificate and the six base months; a
// compensation of two salaries finds the last stored month with worked days.
void TstPassLoader::sickLeaveAndCompensation() {
    // second_ receives the sick leave and the compensation, so plain_ keeps only the inputs of
    // personWithInputs.
    const int s = second_;
    // One certificate of 5 days, 8–12 June, with base month 200906. The BOLN_P row below pays 3 of
    // its days at 80%.
    exec(QStringLiteral(
             "insert into BOLN_G (SHIFYR, N_DATA_BOLN, K_DATA_BOLN, DNI_BOLN_OB, VID_BOLN, BAZA_BOLN) "
             "values (%1, '2009-06-08', '2009-06-12', 5, 1, '200906')")
             .arg(s));
    exec(QStringLiteral("insert into BOLN_P (SHIFYR, N_DATA_P, GGGGMM, DNI_BOLN_P, PROCENT_BOLN) "
                        "values (%1, '2009-06-08', '200906', 3, 80)")
             .arg(s));
    // Six base months, 200812 to 200905, each with 20 of 20 days worked, 1000 gross, 80 and 120
    // deducted. They form the window that is checked through bazaOt and bazaDo.
    for (const char* m : {"200812", "200901", "200902", "200903", "200904", "200905"})
        exec(QStringLiteral(
                 "insert into BOLN_BAZA (SHIFYR, GGGGMM, RAB_DNI, OTR_DNI, BTV_FRZ, DOD, OSIG_VNOS) "
                 "values (%1, '%2', 20, 20, 1000, 80, 120)")
                 .arg(s)
                 .arg(QLatin1String(m)));
    // A month outside the window does not count.
    exec(QStringLiteral("insert into BOLN_BAZA (SHIFYR, GGGGMM, RAB_DNI, OTR_DNI, BTV_FRZ) "
                        "values (%1, '200811', 20, 20, 9000)")
             .arg(s));
    // A compensation of kind 3 in June, of two salaries (OBEZ_ZAPL_BR = 2).
    exec(QStringLiteral(
             "insert into OBEZST_OTP_ZAPL (SHIFYR, GGGGMM, VID_OBEZST, VID_OBLAG_DANE, OBEZ_ZAPL_BR) "
             "values (%1, '200906', 3, 1, 2)")
             .arg(s));
    // Two stored months: the newer one is the base; a month after the working month is not.
    exec(QStringLiteral(
             "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, OTRAB_DNI, NORMAVR_DNI, OSN_TRUD, PR_VR_ST, "
             "NOST_TR_ST) values (1, '200904', %1, 20, 22, 600, 40, 20)")
             .arg(s));
    // 200905 is the newest stored month up to June with worked days, so it is the base: 500 for 10
    // days worked out of 20. 200904 has more days worked but is older, and 200907 lies after the
    // working month.
    exec(QStringLiteral(
             "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, OTRAB_DNI, NORMAVR_DNI, OSN_TRUD, PR_VR_ST, "
             "NOST_TR_ST) values (1, '200905', %1, 10, 20, 500, 0, 0)")
             .arg(s));
    exec(QStringLiteral(
             "insert into VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, OTRAB_DNI, NORMAVR_DNI, OSN_TRUD, PR_VR_ST, "
             "NOST_TR_ST) values (1, '200907', %1, 10, 20, 9000, 0, 0)")
             .arg(s));

    PassInput in;
    const PassResult r = compute(s, &in);
    // All seven BOLN_BAZA rows are loaded, 200811 included. The pass leaves that month out: its
    // 9000 would otherwise lift the daily amount far above 40.00.
    QCOMPARE(in.bolnBaza.size(), size_t(7));
    const AccrualLine* sick = acc(r, 12);
    QVERIFY(sick);
    QCOMPARE(sick->numNachPodTip, std::optional<int>(1));
    QCOMPARE(sick->nachKolich, std::optional<double>(3));
    // Gross 1000/20 x 80% = 40.00 a day, above the net (1000 - 80 - 120)/20 = 40.00: 120.00.
    QCOMPARE(sick->nachSt, std::optional<double>(120));
    // The window runs six months back, ending with the month before June.
    QCOMPARE(r.bazaOt, QStringLiteral("200812"));
    QCOMPARE(r.bazaDo, QStringLiteral("200905"));
    const AccrualLine* comp = acc(r, 13);
    QVERIFY(comp);
    QCOMPARE(comp->numNachPodTip, std::optional<int>(3));
    // 500 / 10 worked days x 20 norm days = 1000.00 a month, two salaries.
    QCOMPARE(comp->nachSt, std::optional<double>(2000));
    QCOMPARE(comp->numMka, 5);
    // Only the start of the name is compared: it begins with the kind's name from OBEZST_VID.
    QVERIFY(comp->nachIme.startsWith(
        value(QStringLiteral("select IME_OBEZST from OBEZST_VID where VID_OBEZST = 3")).toString()));
}

// The company form reads each table once for the whole list and gives every person the input
// the single form gives; persons that do not exist are left out.
void TstPassLoader::companyFormEqualsSingleForm() {
    // Every person with a Form 76 sheet of firm 1 in June, which includes both chosen persons and
    // the inputs the earlier slots gave them.
    QList<int> shifyrs;
    QSqlQuery q(db_);
    QVERIFY(q.exec(QStringLiteral("select SHIFYR from FORMA76 where NUMFIRMA = 1 and GGGGMM = '200906'")));
    while (q.next())
        shifyrs << q.value(0).toInt();
    QVERIFY(shifyrs.contains(plain_) && shifyrs.contains(second_));
    // 30000 is a SHIFYR the demo does not have. The company loader must skip it without failing.
    shifyrs << 30000;
    QHash<int, PassInput> all;
    QString err;
    QVERIFY2(loadCompanyPassInputs(db_, 1, month_, month_.date, shifyrs, &all, &err), qPrintable(err));
    // There is one entry for each existing person; the unknown one is dropped, not reported.
    QCOMPARE(all.size(), shifyrs.size() - 1);
    QVERIFY(!all.contains(30000));
    int withInputs = 0;
    // std::as_const keeps the range loop from detaching the list.
    for (int s : std::as_const(shifyrs)) {
        if (s == 30000)
            continue;
        PassInput one;
        QVERIFY2(loadPassInput(db_, 1, month_, s, month_.date, &one, &err), qPrintable(err));
        const PassInput& many = all.value(s);
        QCOMPARE(many.person.klas, one.person.klas);
        QCOMPARE(many.salary, one.salary);
        QCOMPARE(many.bolnBaza.size(), one.bolnBaza.size());
        QCOMPARE(many.prevMonth.has_value(), one.prevMonth.has_value());
        QCOMPARE(many.maichDokVid, one.maichDokVid);
        // Both inputs must give the same payroll text, to 17 digits, so any field the company
        // loader reads differently shows up here even when it is not compared above.
        QCOMPARE(text(calcVedomost(many)), text(calcVedomost(one)));
        // Adds 1 for each person with at least one overtime, extra-payment, OTP_P or company
        // sick-leave row. This ensures the comparison also covers persons with inputs, not only
        // plain ones.
        withInputs +=
            one.izvTrud.size() + one.dopVyzn.size() + one.otpP.size() + one.boln2007Firma.size() > 0;
    }
    QVERIFY(withInputs >= 3);
    // A person who does not exist.
    PassInput none;
    // A missing person gives a false return with err left empty, so a caller can tell it apart
    // from a load that reports an error.
    QVERIFY(!loadPassInput(db_, 1, month_, 30000, month_.date, &none, &err));
    QVERIFY(err.isEmpty());
}

// A loader kept for a run reads one state of the database; refresh() shows what was committed since.
void TstPassLoader::keptLoaderReadsOneSnapshot() {
    // The loader keeps one state of the database from its construction. Its loads do not see later
    // commits until refresh().
    PassLoader loader(db_, 1, month_, month_.date);
    PassInput in;
    QString err;
    QVERIFY2(loader.load(second_, &in, &err), qPrintable(err));
    QVERIFY(in.dopVyzn.empty());
    // The row is committed through db_ while the loader still holds its earlier state.
    QCOMPARE(addMonthlyInput(db_, QStringLiteral("DOP_VYZN"), second_, kMonth,
                             {{QStringLiteral("NUM_DOP_VYZN"), 1}, {QStringLiteral("DOP_VYZN_LV"), 75.0}},
                             &err),
             InputAdd::Added);
    // The same person loaded again without refresh still has no extra payment.
    QVERIFY(loader.load(second_, &in, &err));
    QVERIFY(in.dopVyzn.empty());
    loader.refresh();
    QVERIFY(loader.load(second_, &in, &err));
    QCOMPARE(in.dopVyzn.size(), size_t(1));
    // After refresh the new row is read with its amount and with a name taken from its kind.
    QCOMPARE(in.dopVyzn.front().lv, 75.0);
    QVERIFY(!in.dopVyzn.front().ime.isEmpty());
}

// The command line on a database of its own: a refused second row of the month, the JSON of the
// pass with the working tables' column names and null for empty values.
void TstPassLoader::commandLine() {
    // The program's path comes from the environment. The program builds its own database at
    // cli.fdb, so nothing added to db_ by earlier slots is present there.
    const QString cliExe = qEnvironmentVariable("KOLV_CLI");
    const QString path = dir_.filePath(QStringLiteral("cli.fdb"));
    QProcess cli;
    // Runs the program with --db and the path before the given arguments and waits up to 60
    // seconds. It returns false only when the program does not start or does not finish in time;
    // the exit code is read from cli afterwards.
    auto run = [&](const QStringList& args) {
        cli.start(cliExe, QStringList{QStringLiteral("--db"), path} + args);
        const bool ok = cli.waitForFinished(60000);
        if (!ok)
            qWarning("%s: %s", qPrintable(args.join(u' ')), qPrintable(cli.errorString()));
        return ok;
    };
    // The first command creates and fills the demo at the path, and the next two build the June
    // schedule and sheets, as initTestCase does for db_.
    QVERIFY(run({"demo-db", path}));
    QCOMPARE(cli.exitCode(), 0);
    QVERIFY(run({"schedule", "generate", "--from", "200906", "--to", "200906"}));
    QVERIFY(run({"f76", "create", "--firm", "1", "--month", "200906"}));
    QCOMPARE(cli.exitCode(), 0);
    // plain_ was chosen on db_, but the demo content is the same, so the same SHIFYR is a person
    // without inputs here.
    const QString person = QString::number(plain_); // the demo is the same
    QVERIFY(
        run({"input", "add", "NOSTTRUD_CHASA", "--person", person, "--month", "200906", "NOSTTR_CHASA=4"}));
    QCOMPARE(cli.exitCode(), 0);
    // Standard output holds a JSON object carrying the new row's AUTONUM.
    QVERIFY(QJsonDocument::fromJson(cli.readAllStandardOutput()).object().value("AUTONUM").toInt() > 0);
    QVERIFY(
        run({"input", "add", "NOSTTRUD_CHASA", "--person", person, "--month", "200906", "NOSTTR_CHASA=1"}));
    // The duplicate gives exit code 1 and, on standard error, the same text that addMonthlyInput
    // returns.
    QCOMPARE(cli.exitCode(), 1);
    QVERIFY(QString::fromUtf8(cli.readAllStandardError())
                .contains(QStringLiteral("Вече същесвува запис за този месец. Моля сумирайте часовете !")));
    QVERIFY(run({"input", "add", "KOREKCII", "--person", person, "--month", "200906", "NUM_KOREKC=1",
                 "KOREKC_LV=12.5"}));
    QCOMPARE(cli.exitCode(), 0);
    // An unknown column gives exit code 2. PERSONAL gets the same code below, so input add refuses
    // that table.
    QVERIFY(run({"input", "add", "KOREKCII", "--person", person, "--month", "200906", "NO_SUCH=1"}));
    QCOMPARE(cli.exitCode(), 2);
    QVERIFY(run({"input", "add", "PERSONAL", "--person", person, "--month", "200906", "ZAPLATA=1"}));
    QCOMPARE(cli.exitCode(), 2);

    // --salary replaces the contract's salary for this run: 1760 over the 176 hours.
    QVERIFY(
        run({"payroll", "calc", "--firm", "1", "--month", "200906", "--person", person, "--salary", "1760"}));
    QCOMPARE(cli.exitCode(), 0);
    const QJsonObject o = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    const QJsonArray nach = o.value("VEDN_TEMP").toArray();
    QVERIFY(!nach.isEmpty());
    const QJsonObject basic = nach.at(0).toObject();
    QCOMPARE(basic.value("NUM_NACH").toInt(), 1);
    QCOMPARE(basic.value("NACH_ST").toDouble(), 1760.0); // --salary replaces the contract's
    QCOMPARE(basic.value("NACH_KOLICH").toDouble(), 176.0);
    QVERIFY(basic.value("NUM_NACH_POD_TIP").isNull());
    QVERIFY(basic.value("GOD_OTP").isNull());
    // Index 2 is code 3, as in the order 1 2 3 4 5 20. Its quantity is 4.0, matching the 4 hours
    // posted above.
    QCOMPARE(nach.at(2).toObject().value("NUM_NACH").toInt(), 3);
    QCOMPARE(nach.at(2).toObject().value("NACH_KOLICH").toDouble(), 4.0);
    // The correction of code 1 is the last accrual, with 12.5 and subtype 1.
    const QJsonObject last = nach.last().toObject();
    QCOMPARE(last.value("NUM_NACH").toInt(), 16);
    QCOMPARE(last.value("NACH_ST").toDouble(), 12.5);
    QCOMPARE(last.value("NUM_NACH_POD_TIP").toInt(), 1);
    const QJsonArray udr = o.value("VEDU_TEMP").toArray();
    QCOMPARE(udr.at(0).toObject().value("NUM_UDR").toInt(), 1);
    QVERIFY(udr.at(0).toObject().contains("UDR_ST_RABOTOD"));
    // The fifteen running sums by column name, with empty ones as JSON null.
    const QJsonObject sums = o.value("VEDN_SUMTEMP").toObject();
    QCOMPARE(sums.size(), 15);
    QVERIFY(sums.value("SUMDOO").isNull());
    // The sum is more than the salary alone because other accruals, such as code 2, add to it.
    QVERIFY(sums.value("SUMFRZ").toDouble() > 1760);
    QVERIFY(o.value("messages").isArray());

    // An unknown person gives exit code 1, like the duplicate. A month written without its two
    // digits gives 2, like the refused requests.
    QVERIFY(run({"payroll", "calc", "--firm", "1", "--month", "200906", "--person", "30000"}));
    QCOMPARE(cli.exitCode(), 1);
    QVERIFY(run({"payroll", "calc", "--firm", "1", "--month", "2009"}));
    QCOMPARE(cli.exitCode(), 2);
}

QTEST_GUILESS_MAIN(TstPassLoader)
#include "tst_pass_loader.moc"
