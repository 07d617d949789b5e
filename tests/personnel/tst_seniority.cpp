// Service arithmetic with 31-day months, the reference date in both modes, and the computed
// fields of a person's row.
#include "personnel/seniority.h"

#include <QTest>

using namespace kolv::personnel;

// Registers Service so that it can travel in QTest data columns.
Q_DECLARE_METATYPE(kolv::personnel::Service)

namespace {

// Builds a row as computePersonFields reads it: contract date, start of work, service at hiring
// split into STAG_Y/M/D, and military service split into STAG_KY/KM/KD. Both services default to
// zero.
QVariantMap personRow(const QDate& dogDate, const QDate& start, const Service& atHiring = {},
                      const Service& military = {}) {
    return {{QStringLiteral("DOG_DATE"), dogDate},        {QStringLiteral("DOG_DATESKL"), start},
            {QStringLiteral("STAG_Y"), atHiring.years},   {QStringLiteral("STAG_M"), atHiring.months},
            {QStringLiteral("STAG_D"), atHiring.days},    {QStringLiteral("STAG_KY"), military.years},
            {QStringLiteral("STAG_KM"), military.months}, {QStringLiteral("STAG_KD"), military.days}};
}

} // namespace

class TstSeniority : public QObject {
    Q_OBJECT
private slots:
    void dateDifference_data();
    void dateDifference();
    void serviceSum_data();
    void serviceSum();
    void referenceDate_data();
    void referenceDate();
    void personService_data();
    void personService();
    void smallFields_data();
    void smallFields();
    void screenStates_data();
    void screenStates();
};

// Months count as 31 days. A negative day difference borrows 31 days from the months, and a
// negative month difference borrows 12 months from the years.
void TstSeniority::dateDifference_data() {
    QTest::addColumn<QDate>("later");
    QTest::addColumn<QDate>("earlier");
    QTest::addColumn<Service>("expected");
    // 28 − 31 = −3, plus 31 gives 28 days; months are 2 − 1 − 1 = 0. The result is {0,0,28},
    // although February is shorter.
    QTest::newRow("day borrow 31.01 -> 28.02")
        << QDate(2000, 2, 28) << QDate(2000, 1, 31) << Service{0, 0, 28};
    // Days are 10 − 5 = 5. Months are 3 − 11 = −8, plus 12 gives 4 with one year borrowed. Years
    // are 2010 − 2005 − 1 = 4.
    QTest::newRow("month borrow") << QDate(2010, 3, 10) << QDate(2005, 11, 5) << Service{4, 4, 5};
    // Days are 1 − 31 + 31 = 1, months are 1 − 12 − 1 + 12 = 0, and years are 2010 − 2009 − 1 = 0.
    QTest::newRow("day and month borrow") << QDate(2010, 1, 1) << QDate(2009, 12, 31) << Service{0, 0, 1};
    QTest::newRow("same day") << QDate(2020, 5, 5) << QDate(2020, 5, 5) << Service{0, 0, 0};
    // Negative spans are not rejected. Borrowing as above yields 30 days, 11 months and −1 year.
    QTest::newRow("later before earlier") << QDate(2020, 5, 4) << QDate(2020, 5, 5) << Service{-1, 11, 30};
}

void TstSeniority::dateDifference() {
    QFETCH(QDate, later);
    QFETCH(QDate, earlier);
    QFETCH(Service, expected);
    QCOMPARE(serviceDiff(later, earlier), expected);
}

// Sums carry at 31 days and at 12 months.
void TstSeniority::serviceSum_data() {
    QTest::addColumn<Service>("a");
    QTest::addColumn<Service>("b");
    QTest::addColumn<Service>("expected");
    // 20 + 15 = 35 days becomes 4 days plus one month. 11 + 1 = 12 months becomes 0 months plus
    // one year, so the years are 5 + 1 + 1 = 7.
    QTest::newRow("35 days and 12 months carry")
        << Service{5, 11, 20} << Service{1, 0, 15} << Service{7, 0, 4};
    QTest::newRow("exactly 31 days") << Service{0, 0, 16} << Service{0, 0, 15} << Service{0, 1, 0};
    // 30 days stay below the 31-day carry.
    QTest::newRow("30 days stay") << Service{0, 0, 15} << Service{0, 0, 15} << Service{0, 0, 30};
    QTest::newRow("no carry") << Service{2, 3, 4} << Service{1, 1, 1} << Service{3, 4, 5};
}

void TstSeniority::serviceSum() {
    QFETCH(Service, a);
    QFETCH(Service, b);
    QFETCH(Service, expected);
    QCOMPARE(kolv::personnel::serviceSum(a, b), expected);
}

// All rows share today 20.05.2024 and a reporting month starting 01.05.2024; both are set in
// referenceDate.
void TstSeniority::referenceDate_data() {
    QTest::addColumn<QDate>("uvoDate");
    QTest::addColumn<bool>("reportingMonth");
    QTest::addColumn<int>("excluded");
    QTest::addColumn<QDate>("expected");
    // today 20.05.2024; reporting month May 2024
    QTest::newRow("employed, today") << QDate() << false << 0 << QDate(2024, 5, 20);
    // Excluded days move the reference back from today: 20.05 minus 10 days gives 10.05.2024.
    QTest::newRow("employed, 10 unpaid days") << QDate() << false << 10 << QDate(2024, 5, 10);
    // In reporting-month mode the base is the day before the month start, 30.04.2024, and 10 days
    // back gives 20.04.2024.
    QTest::newRow("employed, reporting month, 10 days") << QDate() << true << 10 << QDate(2024, 4, 20);
    // For a terminated person the base is the day before termination, and the excluded days are
    // not subtracted.
    QTest::newRow("terminated: day before, days kept")
        << QDate(2024, 3, 15) << false << 10 << QDate(2024, 3, 14);
    // A termination before the month start takes precedence: the result is 09.04.2024, and the
    // days are ignored.
    QTest::newRow("terminated before month, reporting")
        << QDate(2024, 4, 10) << true << 10 << QDate(2024, 4, 9);
    // A termination on the month start gives the day before, 30.04.2024, without subtracting the 3
    // days.
    QTest::newRow("terminated on month start, reporting")
        << QDate(2024, 5, 1) << true << 3 << QDate(2024, 4, 30);
    // A termination after the month start falls back to the month base: 30.04.2024 minus 3 days
    // gives 27.04.2024.
    QTest::newRow("terminated after month start, reporting")
        << QDate(2024, 5, 12) << true << 3 << QDate(2024, 4, 27);
    // A termination later than today still gives the day before it, 29.06.2024, ignoring both
    // today and the excluded days.
    QTest::newRow("terminated later than today") << QDate(2024, 6, 30) << false << 3 << QDate(2024, 6, 29);
}

void TstSeniority::referenceDate() {
    QFETCH(QDate, uvoDate);
    QFETCH(bool, reportingMonth);
    QFETCH(int, excluded);
    QFETCH(QDate, expected);
    ReferenceInput in;
    in.uvoDate = uvoDate;
    in.reportingMonth = reportingMonth;
    in.monthStart = QDate(2024, 5, 1);
    in.today = QDate(2024, 5, 20);
    in.excludedDays = excluded;
    QCOMPARE(kolv::personnel::referenceDate(in), expected);
}

// Service strings are formatted as years г, months м and days д, with two spaces between the
// parts. klas is the whole years of total service times klasProcent.
void TstSeniority::personService_data() {
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("stagObst");
    QTest::addColumn<double>("klas");
    QTest::addColumn<QString>("stagFirma");
    QTest::addColumn<QString>("stagOtp");

    // Service at the firm runs from 05.01.2010 to 20.01.2011, which is {1,0,15}. Adding {5,11,20}
    // carries to {7,0,4}, and klas is 7 × 0.6 = 4.2.
    QTest::newRow("hiring service carries")
        << personRow(QDate(2010, 1, 4), QDate(2010, 1, 5), {5, 11, 20}) << QDate(2011, 1, 20)
        << QStringLiteral("7 г  0 м  4 д") << 4.2 << QStringLiteral("1 г  0 м  15 д")
        << QStringLiteral("7 г  0 м  4 д");
    // Only the 12 whole years count for klas: 12 × 0.6 = 7.2. The 11 months add nothing.
    QTest::newRow("12 years 11 months, full years only")
        << personRow(QDate(2000, 1, 1), QDate(2000, 1, 1)) << QDate(2012, 12, 1)
        << QStringLiteral("12 г  11 м  0 д") << 7.2 << QStringLiteral("12 г  11 м  0 д")
        << QStringLiteral("12 г  11 м  0 д");
    // 01.01.2020 to 20.07.2020 is {0,6,19}; adding {0,5,0} gives {0,11,19}. With no whole year,
    // klas is 0.
    QTest::newRow("months and days but no year: klas 0")
        << personRow(QDate(2020, 1, 1), QDate(2020, 1, 1), {0, 5, 0}) << QDate(2020, 7, 20)
        << QStringLiteral("0 г  11 м  19 д") << 0.0 << QStringLiteral("0 г  6 м  19 д")
        << QStringLiteral("0 г  11 м  19 д");
    // A start of work after the reference date gives zero everywhere, not a negative span.
    QTest::newRow("start after R: all zero")
        << personRow(QDate(2024, 6, 1), QDate(2024, 6, 1)) << QDate(2024, 5, 20)
        << QStringLiteral("0 г  0 м  0 д") << 0.0 << QStringLiteral("0 г  0 м  0 д")
        << QStringLiteral("0 г  0 м  0 д");
    // Service at the firm runs from the early contract date, 01.06.1990 to 01.06.2000, which is 10
    // years. Total service counts from 01.09.1995, giving {4,9,0} and klas 4 × 0.6 = 2.4.
    QTest::newRow("contract before 02.07.1992 counts from the contract")
        << personRow(QDate(1990, 6, 1), QDate(1995, 9, 1)) << QDate(2000, 6, 1)
        << QStringLiteral("4 г  9 м  0 д") << 2.4 << QStringLiteral("10 г  0 м  0 д")
        << QStringLiteral("4 г  9 м  0 д");
    // Total service is {5,0,0} plus {3,2,10}. stagOtp subtracts the military {1,6,20} with 31-day
    // borrowing to get {6,7,21}, while klas still uses the 8 total years.
    QTest::newRow("military service taken off")
        << personRow(QDate(2010, 1, 1), QDate(2010, 1, 1), {3, 2, 10}, {1, 6, 20}) << QDate(2015, 1, 1)
        << QStringLiteral("8 г  2 м  10 д") << 4.8 << QStringLiteral("5 г  0 м  0 д")
        << QStringLiteral("6 г  7 м  21 д");
}

void TstSeniority::personService() {
    QFETCH(QVariantMap, row);
    QFETCH(QDate, today);
    QFETCH(QString, stagObst);
    QFETCH(double, klas);
    QFETCH(QString, stagFirma);
    QFETCH(QString, stagOtp);
    // Only klasProcent and today are set; no termination or excluded days are given.
    ComputeEnv env;
    env.company.klasProcent = 0.6;
    env.reference.today = today;
    const ComputedFields c = computePersonFields(row, env);
    QCOMPARE(c.stagObst, stagObst);
    QCOMPARE(c.klas, klas);
    QCOMPARE(c.stagFirma, stagFirma);
    QCOMPARE(c.stagOtp, stagOtp);
}

// Each row names one key of computedFieldMap and its expected value. A null QVariant marks a field
// that stays empty.
void TstSeniority::smallFields_data() {
    QTest::addColumn<QVariantMap>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    const QVariant null;
    auto row = [](std::initializer_list<std::pair<const char*, QVariant>> values) {
        // Every row carries the contract date 09.03.2021, which the date-part fields format.
        QVariantMap m = {{QStringLiteral("DOG_DATE"), QDate(2021, 3, 9)}};
        for (const auto& [k, v] : values)
            m.insert(QString::fromLatin1(k), v);
        return m;
    };
    // Regime 6 gives 8 hours × normvr 21 = 168.
    QTest::newRow("norm regime 6: 8 h") << row({{"NUM_RABVR", 6}}) << "NormaVrChasa" << QVariant(168);
    // Regime 11 gives a fixed 40 whatever normvr is.
    QTest::newRow("norm regime 11: 40") << row({{"NUM_RABVR", 11}}) << "NormaVrChasa" << QVariant(40);
    // Other regimes use rabvrChas 4 × normvr 21 = 84.
    QTest::newRow("norm other: hours per day") << row({{"NUM_RABVR", 2}}) << "NormaVrChasa" << QVariant(84);
    // Group 3 takes the third entry of minPrag, 700. Group 0 yields no value.
    QTest::newRow("threshold group 3") << row({{"NUM_KAT_PERS", 3}}) << "KatPersPrag" << QVariant(700);
    QTest::newRow("threshold group 0 empty") << row({{"NUM_KAT_PERS", 0}}) << "KatPersPrag" << null;
    // The text shows company.nostenTrudLv with two decimals. Without night work the field is a
    // single space, not an empty string.
    QTest::newRow("night work") << row({{"NOSTEN_TRUD", 1}}) << "NostTrTxt"
                                << QVariant(QStringLiteral("0.25  лв."));
    QTest::newRow("no night work") << row({{"NOSTEN_TRUD", 0}}) << "NostTrTxt"
                                   << QVariant(QStringLiteral(" "));
    QTest::newRow("additional leave")
        << row({{"DOP_OTPUSK_DNI", 5}}) << "DopOtpTxt" << QVariant(QStringLiteral("5 дни"));
    QTest::newRow("no additional leave")
        << row({{"DOP_OTPUSK_DNI", 0}}) << "DopOtpTxt" << QVariant(QStringLiteral(" "));
    // Basis codes map to fixed notice texts; code 8 maps to none.
    QTest::newRow("notice basis 2") << row({{"KOD_KT", 2}}) << "Predizvestie"
                                    << QVariant(QStringLiteral("1 месец"));
    QTest::newRow("notice basis 7") << row({{"KOD_KT", 7}}) << "Predizvestie"
                                    << QVariant(
                                           QStringLiteral("3 месеца, но не повече от срока на договора"));
    QTest::newRow("notice basis 8 empty") << row({{"KOD_KT", 8}}) << "Predizvestie" << null;
    // Date parts are zero-padded strings taken from DOG_DATE.
    QTest::newRow("contract day part") << row({}) << "DateSkl_DD" << QVariant(QStringLiteral("09"));
    QTest::newRow("contract year part") << row({}) << "DateSkl_YY" << QVariant(QStringLiteral("2021"));
    QTest::newRow("termination month part")
        << row({{"UVO_DATE", QDate(2024, 7, 31)}}) << "Date_Uvo_MM" << QVariant(QStringLiteral("07"));
    // A date field whose source column is missing stays null.
    QTest::newRow("term end empty") << row({}) << "SrokRab_DD" << null;
    // Without DOG_DATESKL no service text is produced.
    QTest::newRow("no start of work: no service") << row({}) << "StagObst" << null;
}

void TstSeniority::smallFields() {
    QFETCH(QVariantMap, row);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    // Sets the norm days, hours per day, night allowance and the nine thresholds that the rows
    // above rely on.
    ComputeEnv env;
    env.normvr = 21;
    env.rabvrChas = 4;
    env.company.nostenTrudLv = 0.25;
    env.company.minPrag = {500, 600, 700, 800, 900, 1000, 1100, 1200, 1300};
    const QVariantMap fields = computedFieldMap(computePersonFields(row, env));
    QVERIFY2(fields.contains(field), qPrintable(field));
    QCOMPARE(fields.value(field), expected);
    // smetkaZapl10 keeps the last 10 characters of the account. It is checked on every row,
    // although no row affects it.
    QCOMPARE(smetkaZapl10(QStringLiteral("BG80BNBG96611020345678")), QStringLiteral("1020345678"));
}

// Each insurance code sets a particular mix of the three flags.
void TstSeniority::screenStates_data() {
    QTest::addColumn<int>("kodOsiguren");
    QTest::addColumn<bool>("ozm");
    QTest::addColumn<bool>("dostOblMin");
    QTest::addColumn<bool>("otherEmployer");
    QTest::newRow("1 general") << 1 << false << false << false;
    QTest::newRow("4 also elsewhere") << 4 << false << false << true;
    QTest::newRow("10 management") << 10 << false << true << false;
    QTest::newRow("12 owner") << 12 << true << false << false;
    QTest::newRow("14 civil") << 14 << true << true << false;
}

void TstSeniority::screenStates() {
    QFETCH(int, kodOsiguren);
    QFETCH(bool, ozm);
    QFETCH(bool, dostOblMin);
    QFETCH(bool, otherEmployer);
    // Only KOD_OSIGUREN is given, so invalidDate must stay false.
    const ScreenState s = screenState({{QStringLiteral("KOD_OSIGUREN"), kodOsiguren}});
    QCOMPARE(s.ozmPensioner, ozm);
    QCOMPARE(s.dostOblMin, dostOblMin);
    QCOMPARE(s.osigDohDrRab, otherEmployer);
    QVERIFY(!s.invalidDate);
    // INVALID_DA_NE set to 1 turns on invalidDate.
    QVERIFY(screenState({{QStringLiteral("INVALID_DA_NE"), 1}}).invalidDate);
}

// No application object is created, since nothing here uses one.
QTEST_APPLESS_MAIN(TstSeniority)
#include "tst_seniority.moc"
