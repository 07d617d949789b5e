// The rule that picks a person's rate: birth group from the first two digits of the EGN,
// labour category II or III, employer or person share.
#include "payroll/rates.h"

#include <QtTest>

using kolv::payroll::Share;

class TstRates : public QObject {
    Q_OBJECT
private slots:
    void pickRate_data();
    void pickRate();
};

void TstRates::pickRate_data() {
    QTest::addColumn<QString>("egn");
    QTest::addColumn<int>("katPens");
    QTest::addColumn<Share>("share");
    QTest::addColumn<QVariant>("expected"); // invalid: no rate (the line gets no amount)

    // Every column of one family carries its own value; FPENSL_II59 is absent from the row.
    QTest::newRow("59 born before 1960, III, employer")
        << "5901011234" << 3 << Share::Employer << QVariant(1.0);
    QTest::newRow("59 born before 1960, II, employer")
        << "5901011234" << 2 << Share::Employer << QVariant(2.0);
    QTest::newRow("20 born before 1960, III, person") << "2001011234" << 3 << Share::Person << QVariant(3.0);
    QTest::newRow("59 born before 1960, II, person") << "5912311234" << 2 << Share::Person << QVariant(4.0);
    QTest::newRow("60 born after 1959, III, employer")
        << "6001011234" << 3 << Share::Employer << QVariant(5.0);
    QTest::newRow("05 born 2005, II, employer") << "0541011234" << 2 << Share::Employer << QVariant(6.0);
    QTest::newRow("19 born 1919, III, person") << "1901011234" << 3 << Share::Person << QVariant(7.0);
    QTest::newRow("99, II, person: absent reads 0") << "9901011234" << 2 << Share::Person << QVariant(0.0);
    QTest::newRow("category 1: no rate") << "5901011234" << 1 << Share::Employer << QVariant();
    QTest::newRow("category 0: no rate") << "6001011234" << 0 << Share::Person << QVariant();
}

void TstRates::pickRate() {
    QFETCH(QString, egn);
    QFETCH(int, katPens);
    QFETCH(Share, share);
    QFETCH(QVariant, expected);
    kolv::payroll::RatesRow row;
    const QStringList columns = kolv::payroll::rateColumns();
    for (int i = 0; i < columns.size() - 1; ++i)
        row.values.insert(QStringLiteral("FPENS") + columns.at(i), i + 1.0);
    row.values.insert(QStringLiteral("FOZMR_III60"), 99.0); // another family is never read

    const std::optional<double> rate =
        kolv::payroll::pickRate(row, QStringLiteral("PENS"), share, egn, katPens);
    QCOMPARE(rate.has_value(), expected.isValid());
    if (rate)
        QCOMPARE(*rate, expected.toDouble());
}

QTEST_APPLESS_MAIN(TstRates)
#include "tst_rates.moc"
