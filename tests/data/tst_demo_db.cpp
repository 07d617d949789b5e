// The demonstration database: what later work relies on (companies, persons with valid
// personal numbers, the calendar of 2009, the rates), its consistency, its repeatability and
// that a failed fill leaves nothing behind.
#include "data/demo_db.h"
#include "personnel/egn.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"

#include <QDate>
#include <QDir>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A thin wrapper so that each check below reads as one call per query.
QVariant scalar(const QSqlDatabase& db, const QString& sql) {
    return kolv::test::value(db, sql);
}

// Returns every row as a list of column values. A failed query is only logged and gives an empty
// list, which the callers' counts and comparisons then catch.
QList<QVariantList> rows(const QSqlDatabase& db, const QString& sql) {
    QSqlQuery q(db);
    if (!q.exec(sql))
        qWarning() << q.lastError().text();
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i);
        out << r;
    }
    return out;
}

} // namespace

class TstDemoDb : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void personsAndCompanies();
    void calendarRatesAndInputs();
    void sameContentEveryTime();
    void secondFillFailsAndLeavesNothing();

private:
    // Each call opens a separate database under its own subfolder and connection name, so no test
    // shares state with db_.
    QSqlDatabase fresh(const QString& name);
    QTemporaryDir dir_;
    QSqlDatabase db_;
    // Holds the name of every connection opened, so cleanupTestCase can close and remove each one.
    QStringList connections_;
};

QSqlDatabase TstDemoDb::fresh(const QString& name) {
    connections_ << name;
    QDir(dir_.path()).mkpath(name);
    return kolv::test::openCopy(QDir(dir_.path()).filePath(name), name);
}

void TstDemoDb::initTestCase() {
    QVERIFY(dir_.isValid());
    db_ = fresh(QStringLiteral("demo"));
    QVERIFY(db_.isOpen());
    QString error;
    // The 40 passed here is the company 1 headcount that personsAndCompanies expects.
    QVERIFY2(kolv::data::fillDemoDatabase(db_, kolv::data::DemoOptions{40}, &error), qPrintable(error));
}

void TstDemoDb::cleanupTestCase() {
    // db_ is reset first so that no QSqlDatabase handle still refers to a connection when
    // removeDatabase runs; Qt warns if a connection is still in use. Passing false to database()
    // fetches the connection without opening it.
    db_ = QSqlDatabase();
    for (const QString& c : connections_) {
        QSqlDatabase::database(c, false).close();
        QSqlDatabase::removeDatabase(c);
    }
}

void TstDemoDb::personsAndCompanies() {
    QCOMPARE(scalar(db_, QStringLiteral("select count(*) from FIRMI")).toInt(), 2);
    // The company trigger gave each company its department 0; company 1 has three more.
    QCOMPARE(scalar(db_, QStringLiteral("select count(*) from CEHOVE where NUM_CEH = 0")).toInt(), 2);
    QCOMPARE(scalar(db_, QStringLiteral("select count(*) from CEHOVE where NUM_FIRMA = 1 and NUM_CEH > 0"))
                 .toInt(),
             3);

    QCOMPARE(scalar(db_, QStringLiteral("select count(*) from PERSONAL where NUMFIRMA = 1")).toInt(), 40);
    // Company 1 numbers run up to 40 and company 2 numbers start above that, so the numbers do not
    // overlap between the two companies.
    QCOMPARE(scalar(db_, QStringLiteral("select max(SHIFYR) from PERSONAL where NUMFIRMA = 1")).toInt(), 40);
    QVERIFY(scalar(db_, QStringLiteral("select min(SHIFYR) from PERSONAL where NUMFIRMA = 2")).toInt() > 40);
    const int company2 =
        scalar(db_, QStringLiteral("select count(*) from PERSONAL where NUMFIRMA = 2")).toInt();
    QVERIFY(company2 >= 3 && company2 <= 5);

    // Every personal number is valid and agrees with the stored sex and date of birth.
    const int male = scalar(db_, QStringLiteral("select NUMPOL from POL where IMEPOL = 'Мъж'")).toInt();
    int before1960 = 0;
    QSet<QString> egns;
    const auto persons =
        rows(db_, QStringLiteral("select SHIFYR, EGN, NUMPOL, RODEN_DD, RODEN_MM, RODEN_GGGG from PERSONAL"));
    for (const QVariantList& p : persons) {
        const QString egn = p.at(1).toString();
        QVERIFY2(kolv::isValidEgn(egn), qPrintable(egn));
        // The male code is read from POL instead of being assumed, and each person's stored code
        // must agree with egnIsMale of their number.
        QCOMPARE(p.at(2).toInt() == male, kolv::egnIsMale(egn));
        // The birth date is stored as separate year, month and day columns, which are rebuilt into
        // a QDate to compare with egnBirthDate.
        QCOMPARE(QDate(p.at(5).toInt(), p.at(4).toInt(), p.at(3).toInt()), kolv::egnBirthDate(egn));
        before1960 += kolv::bornBefore1960(egn) ? 1 : 0;
        egns.insert(egn);
    }
    // A set of the numbers that is as large as the row count proves that no number repeats.
    QCOMPARE(egns.size(), persons.size());
    // Some persons, but fewer than half, must fall on the bornBefore1960 side.
    QVERIFY(before1960 > 0 && before1960 < persons.size() / 2);

    QSet<int> kinds;
    for (const QVariantList& r : rows(db_, QStringLiteral("select distinct KOD_OSIGUREN from PERSONAL")))
        kinds.insert(r.first().toInt());
    // The distinct codes must be exactly these five, no more and no fewer.
    QCOMPARE(kinds, (QSet<int>{1, 4, 10, 12, 14}));

    // Released in 2009, about to be released at its end, and hired during 2009.
    QVERIFY(
        scalar(db_, QStringLiteral("select count(*) from PERSONAL where UVO_DATE < '2009-12-01'")).toInt() >
        0);
    // Rows with a null UVO_DATE fail both this comparison and the previous one, so the two counts
    // cover only persons who have a release date.
    QVERIFY(
        scalar(db_, QStringLiteral("select count(*) from PERSONAL where UVO_DATE >= '2009-12-01'")).toInt() >
        0);
    QVERIFY(scalar(db_, QStringLiteral("select count(*) from PERSONAL where DOG_DATESKL >= '2009-01-01'"))
                .toInt() > 0);

    // Two groups of the same name are used in different departments.
    QVERIFY(scalar(db_, QStringLiteral("select count(distinct P.NUM_CEH) from PERSONAL P join ZVENA Z "
                                       "on Z.NUM_FIRMA = P.NUMFIRMA and Z.NUM_ZVENO = P.NUM_ZVENO "
                                       "where Z.IME_ZVENO = 'Звено 1'"))
                .toInt() >= 2);
    // Every person's position exists in the company's positions.
    QCOMPARE(scalar(db_, QStringLiteral("select count(*) from PERSONAL P where not exists (select 1 from "
                                        "DLYGN_FIRMA D where D.NUM_FIRMA = P.NUMFIRMA and "
                                        "D.NUM_DLYGNOST = P.NUM_DLYGNOST)"))
                 .toInt(),
             0);
}

void TstDemoDb::calendarRatesAndInputs() {
    // Twelve months of 2009; each norm is the weekdays less the weekday holidays and rest days,
    // plus the moved working days, and the hours are eight per day.
    const auto months = rows(db_, QStringLiteral("select GGGGMM, NORMVR, NORMVR_CHASA, DNI_MES from GODMES "
                                                 "where GGGGMM starting with '2009' order by GGGGMM"));
    // The prefix match on '2009' must find exactly twelve month rows.
    QCOMPARE(months.size(), 12);
    for (const QVariantList& m : months) {
        const QString key = m.at(0).toString();
        QHash<int, int> marks;
        QSqlQuery q(db_);
        QVERIFY(q.prepare(
            QStringLiteral("select PRAZNIK_DEN, PRAZNIK_TIP from NAC_PRAZNIK where GGGGMM = :GGGGMM")));
        q.bindValue(QStringLiteral(":GGGGMM"), key);
        QVERIFY(q.exec());
        while (q.next())
            marks.insert(q.value(0).toInt(), q.value(1).toInt());
        // The first four characters of the key are the year and the rest is the month.
        const QDate first(key.left(4).toInt(), key.mid(4).toInt(), 1);
        int norm = 0;
        for (int d = 1; d <= first.daysInMonth(); ++d) {
            const bool weekday = first.addDays(d - 1).dayOfWeek() <= 5;
            // A day listed in NAC_PRAZNIK counts as working only when its type is 3, whatever its
            // weekday. An unlisted day counts when dayOfWeek is 1 to 5, which is Monday to Friday.
            norm += marks.contains(d) ? (marks.value(d) == 3 ? 1 : 0) : (weekday ? 1 : 0);
        }
        QCOMPARE(m.at(1).toInt(), norm);
        // The hours and the calendar day count follow from the same norm and month.
        QCOMPARE(m.at(2).toInt(), norm * 8);
        QCOMPARE(m.at(3).toInt(), first.daysInMonth());
    }
    // Each of these days must be listed, with type 24.
    for (const char* day :
         {"200901/1", "200903/3", "200905/1", "200905/6", "200909/22", "200912/24", "200912/25"}) {
        const QStringList parts = QString::fromLatin1(day).split(u'/');
        QSqlQuery q(db_);
        QVERIFY(q.prepare(
            QStringLiteral("select PRAZNIK_TIP from NAC_PRAZNIK where GGGGMM = :M and PRAZNIK_DEN = :D")));
        q.bindValue(QStringLiteral(":M"), parts.at(0));
        q.bindValue(QStringLiteral(":D"), parts.at(1).toInt());
        QVERIFY(q.exec() && q.next());
        QCOMPARE(q.value(0).toInt(), 24);
    }

    // Rates valid in 2009 for the pension fund and the universal fund, by birth group.
    const auto rate = [&](const char* family, const char* column) {
        // The column and the fund code are pasted into the SQL text. The date in the middle of
        // 2009 picks the rate row whose DATAOT to DATADO range covers it.
        return scalar(db_,
                      QStringLiteral("select P.%1 from FOND_PROCENTI P join FONDOVE F on F.NFOND = P.NFOND "
                                     "where F.FOND_KOD = '%2' and '2009-06-15' between P.DATAOT and P.DATADO")
                          .arg(QLatin1String(column), QLatin1String(family)));
    };
    QCOMPARE(rate("PENS", "L_III60").toDouble(), 8.0);
    QCOMPARE(rate("PENS", "R_III59").toDouble(), 7.2);
    QCOMPARE(rate("DZPOUPF", "L_III59").toDouble(), 2.2);
    // The column is null, not 0, for this fund and group.
    QVERIFY(rate("DZPOUPF", "L_III60").isNull());
    QCOMPARE(scalar(db_, QStringLiteral("select count(*) from NORMI_NOI")).toInt(), 1);
    QCOMPARE(scalar(db_, QStringLiteral("select PROC from DANYK_MES")).toDouble(), 10.0);

    // Monthly inputs and absences lie inside the person's employment.
    const QString inside = QStringLiteral(
        "select count(*) from %1 X join PERSONAL P on P.SHIFYR = X.SHIFYR where X.%2 < P.DOG_DATESKL "
        "or X.%3 > coalesce(P.UVO_DATE, '2100-01-01')");
    QVERIFY(scalar(db_, QStringLiteral("select count(*) from OTP_G")).toInt() > 0);
    // This query counts rows that start before the hire date or end after the release date. A null
    // release date is treated as 2100-01-01, so persons still employed pass.
    QCOMPARE(scalar(db_, inside.arg(QStringLiteral("OTP_G"), QStringLiteral("N_DATA_OTP"),
                                    QStringLiteral("K_DATA_OTP")))
                 .toInt(),
             0);
    QVERIFY(scalar(db_, QStringLiteral("select count(*) from BOLN2007")).toInt() > 0);
    QCOMPARE(scalar(db_, inside.arg(QStringLiteral("BOLN2007"), QStringLiteral("DOK_DATA_OT"),
                                    QStringLiteral("DOK_DATA_DO")))
                 .toInt(),
             0);
    QVERIFY(scalar(db_, QStringLiteral("select count(*) from IZV_TRUD")).toInt() > 0);
    // A single-day input passes the same column as both its start and its end.
    QCOMPARE(scalar(db_, inside.arg(QStringLiteral("IZV_TRUD"), QStringLiteral("DATAPOLOGEN"),
                                    QStringLiteral("DATAPOLOGEN")))
                 .toInt(),
             0);
    // The leave days booked for payment add up to the leave's days.
    QCOMPARE(
        scalar(db_, QStringLiteral("select count(*) from OTP_G G where G.DNI_OTP <> (select sum(P.DNI) from "
                                   "OTP_P P where P.SHIFYR = G.SHIFYR and P.N_DATA_OP = G.N_DATA_OTP)"))
            .toInt(),
        0);
}

void TstDemoDb::sameContentEveryTime() {
    // A second, separate database filled with the same options must come out identical to the
    // first.
    QSqlDatabase other = fresh(QStringLiteral("again"));
    QVERIFY(other.isOpen());
    QString error;
    QVERIFY2(kolv::data::fillDemoDatabase(other, kolv::data::DemoOptions{40}, &error), qPrintable(error));
    const QString sql = QStringLiteral("select SHIFYR, EGN, IME, FAM, NUM_CEH, NUM_ZVENO, ZAPLATA, DOG_DATE, "
                                       "UVO_DATE, KOD_OSIGUREN from PERSONAL order by SHIFYR");
    // Both queries are ordered, so equal lists mean the same persons and the same inputs in the
    // same generated order.
    QCOMPARE(rows(other, sql), rows(db_, sql));
    const QString inputs = QStringLiteral("select SHIFYR, GGGGMM, CHASATRUD from IZV_TRUD order by AUTONUM");
    QCOMPARE(rows(other, inputs), rows(db_, inputs));
}

void TstDemoDb::secondFillFailsAndLeavesNothing() {
    QSqlDatabase db = fresh(QStringLiteral("twice"));
    QVERIFY(db.isOpen());
    QString error;
    // A smaller fill keeps this case quick, and the counts taken after it are the reference for
    // the refused second fill.
    QVERIFY2(kolv::data::fillDemoDatabase(db, kolv::data::DemoOptions{5}, &error), qPrintable(error));
    const int persons = scalar(db, QStringLiteral("select count(*) from PERSONAL")).toInt();
    const int firms = scalar(db, QStringLiteral("select count(*) from FIRMI")).toInt();

    // The calendar rows exist already: the second fill is refused as a whole.
    QVERIFY(!kolv::data::fillDemoDatabase(db, kolv::data::DemoOptions{5}, &error));
    // The refused fill must also explain itself.
    QVERIFY(!error.isEmpty());
    QCOMPARE(scalar(db, QStringLiteral("select count(*) from PERSONAL")).toInt(), persons);
    QCOMPARE(scalar(db, QStringLiteral("select count(*) from FIRMI")).toInt(), firms);
    // Each NFOND still has exactly one rate row, which shows the refused fill added none.
    QCOMPARE(scalar(db, QStringLiteral("select count(*) from FOND_PROCENTI")).toInt(),
             scalar(db, QStringLiteral("select count(distinct NFOND) from FOND_PROCENTI")).toInt());
}

// QTEST_GUILESS_MAIN creates the QCoreApplication that Qt SQL needs to load its driver plugins.
QTEST_GUILESS_MAIN(TstDemoDb)
#include "tst_demo_db.moc"
