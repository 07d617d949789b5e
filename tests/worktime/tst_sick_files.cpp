// The institute's description file and its accompanying letter, byte for byte: a certificate
// over two months, a request with "0" dates and empty computed parts, a terminated person, a
// re-employment, empty lines of the table of days; the letter's country flags, the unpaid
// payroll, empty sums; the empty list; a file written whole or not at all.
#include "core/encoding.h"
#include "worktime/sick_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::worktime;

namespace {

// Every description line ends with these four fields. The first name, family name and position are
// written as stored, not upper-cased as the person's names are, followed by the quoted value; the
// middle name is not written.
const QString kBoss = QStringLiteral("\"Иван\",\"Петров\",\"Управител\",\"900000017\"");

// Company data read by both files. bossCountry and submitterCountry stay unset here, and only
// letter() gives them values.
SickFileCompany company() {
    SickFileCompany c;
    c.bulstat = QStringLiteral("121212121");
    c.bossIme = QStringLiteral("Иван");
    c.bossPrez = QStringLiteral("Георгиев");
    c.bossFam = QStringLiteral("Петров");
    c.bossDlygnost = QStringLiteral("Управител");
    c.bossEgn = QStringLiteral("7001011234");
    c.bossLk = QStringLiteral("123456789");
    c.bossLkDate = QDate(2005, 3, 7);
    c.bossLkTown = QStringLiteral("Пловдив");
    c.submitterEgn = QStringLiteral("8505051234");
    c.submitterIme = QStringLiteral("Мария");
    c.submitterPrez = QStringLiteral("Иванова");
    c.submitterFam = QStringLiteral("Колева");
    c.submitterLk = QStringLiteral("987654321");
    c.submitterLkDate = QDate(2010, 11, 20);
    c.submitterLkTown = QStringLiteral("София");
    return c;
}

// A certificate of person 7 from 28.02.2008 to 09.03.2008 with its two months of days.
PopoRow certificate() {
    // Two months of the table of days: 28 to 29 February (2 days, 16 hours) and 1 to 9 March (9
    // days, 72 hours), each at 8 working hours.
    return {
        {"SHIFYR", 7},
        {"EGN_LNCH_4", "8001011234"},
        {"FLAG_EGN_LNCH_5", 0},
        {"IME_6", "Яна"},
        {"PREZ_7", "Петрова"},
        {"FAM_8", "Илиева"},
        {"DOK_VID_9", 0},
        {"DOK_VID_9_0", 1},
        {"NUM_BOLN_LIST_11", "А20080012345"},
        {"DOK_DATA_OT_12_13_14", QDate(2008, 2, 28)},
        {"DOK_DATA_DO_15_16_17", QDate(2008, 3, 9)},
        {"PRILOG_DOK_BROI_18", 1},
        {"PRILOG_DOK_BROI_18_0", 1},
        {"PRILOG_DOK_KODOVE_19", "01"},
        {"DEKL_BANK_SM_DANE_20", 0},
        {"BANKA_BIC_21", "UNCRBGSF"},
        {"BANKA_SMETKA_NUM_22", "BG80BNBG96611020345678"},
        {"DOK_DATA_IZD_23_24_25", QDate(2008, 2, 28)},
        {"DOK_DATA_PREDST_27_28_29", QDate(2008, 3, 3)},
        {"BROI_PRILOG15_30", 1},
        {"POREDNUM_PRILOG15_31", 5},
        {"KODVIDOSIG_32", 1},
        {"OSIG_OZM_DANE_33", 1},
        {"OSIG_STAG_BOLN_DANE_34", 1},
        {"OSIG_STAG_MAICH_DANE_38", 99},
        {"GGGGMM_1_T4_48_49", "200802"},
        {"DEN_OT_1_50", 28},
        {"DEN_DO_1_51", 29},
        {"DOK_DNI_1_52", 2},
        {"DOK_CHAS_1_53", 16},
        {"RABVRCHAS_1_54", 8},
        {"GGGGMM_2_T4_55_56", "200803"},
        {"DEN_OT_2_57", 1},
        {"DEN_DO_2_58", 9},
        {"DOK_DNI_2_59", 9},
        {"DOK_CHAS_2_60", 72},
        {"RABVRCHAS_2_61", 8},
    };
}

// Positions 1-31 of the certificate; then 32-47, the table of days and 104-116 by case.
const QString kCertificateHead =
    QStringLiteral("\"121212121\",0,\"\",\"8001011234\",0,\"ЯНА\",\"ПЕТРОВА\",\"ИЛИЕВА\",0,\"\","
                   "\"А20080012345\",28,02,2008,09,03,2008,1,\"01\",0,\"UNCRBGSF\","
                   "\"BG80BNBG96611020345678\",28,2,2008,\"\",3,3,2008,1,5,");
// The two table lines, seven positions each: month and year split from GGGGMM without a leading
// zero, then first day, last day, days, hours and working hours.
const QString kTwoMonths = QStringLiteral("2,2008,28,29,2,16,8,3,2008,1,9,9,72,8,");
// Six empty table lines of seven positions. With the two filled ones, the table has eight lines
// covering positions 48 to 103.
const QString kSixEmptyLines = QString(6 * 7, u',');

// Expected file bytes: the text in code page 1251 followed by a single 0x1A byte.
QByteArray fileOf(const QString& lines) {
    return *kolv::toCp1251(lines) + QByteArray("\x1a", 1);
}

} // namespace

class TstSickFiles : public QObject {
    Q_OBJECT
private slots:
    void descriptionLine_data();
    void descriptionLine();
    void descriptionFileInListOrder();
    void letter_data();
    void letter();
    void emptyListWritesNothing();
    void letterFieldsOfDigitsOnly();
    void failedWriteKeepsEarlierFile();
};

// Each row of the table gives one description line; the suffixes spell out positions 32 to 47 and
// 104 to 116 for that case.
void TstSickFiles::descriptionLine_data() {
    QTest::addColumn<PopoRow>("row");
    QTest::addColumn<QString>("line");

    // Positions 32 to 34 are 1,1,1, 35 to 37 are empty, 38 is 99 and 39 to 47 are empty. Positions
    // 104 to 112 are empty except for the quoted empty order number at 107.
    QTest::newRow("certificate over two months")
        << certificate()
        << kCertificateHead + QStringLiteral("1,1,1,,,,99,,,,,,,,,,") + kTwoMonths + kSixEmptyLines +
               QStringLiteral(",,,\"\",,,,,,") + kBoss;

    PopoRow left = certificate();
    left.insert("UVO_DATE_42_43_44", QDate(2008, 3, 5));
    left.insert("OSIG_STAG_BOLN_DATA_35_36_37", QDate(2007, 9, 1));
    // The extra dates show up without padding: 1 September 2007 as 1,9,2007 at 35 to 37, and the
    // termination on 5 March 2008 as 5,3,2008 at 42 to 44.
    QTest::newRow("terminated person")
        << left
        << kCertificateHead + QStringLiteral("1,1,1,1,9,2007,99,,,,5,3,2008,,,,") + kTwoMonths +
               kSixEmptyLines + QStringLiteral(",,,\"\",,,,,,") + kBoss;

    PopoRow back = certificate();
    back.insert("TRUDOUSTR_DATA_104_105_106", QDate(2008, 3, 10));
    back.insert("TRUDOUSTR_ZAP_N_107", "12");
    back.insert("TRUDOUSTR_ZAP_DATA_108_109_110", QDate(2008, 3, 7));
    back.insert("MARKER_VYZNAGR_111", 1);
    back.insert("TRUDOUSTR_LV_112", 412.5);
    // Re-employment fills positions 104 to 112: the date 10,3,2008, the quoted order number, its
    // date 7,3,2008, the marker 1 and the amount 412.5.
    QTest::newRow("re-employment") << back
                                   << kCertificateHead + QStringLiteral("1,1,1,,,,99,,,,,,,,,,") +
                                          kTwoMonths + kSixEmptyLines +
                                          QStringLiteral("10,3,2008,\"12\",7,3,2008,1,412.5,") + kBoss;
    // Reuses the re-employment row with marker 0 and 300.0, which is written as 300 with no
    // decimals.
    back.insert("TRUDOUSTR_LV_112", 300.0);
    back.insert("MARKER_VYZNAGR_111", 0);
    QTest::newRow("whole pay") << back
                               << kCertificateHead + QStringLiteral("1,1,1,,,,99,,,,,,,,,,") + kTwoMonths +
                                      kSixEmptyLines + QStringLiteral("10,3,2008,\"12\",7,3,2008,0,300,") +
                                      kBoss;

    // A request for pregnancy and birth: "0" for the first and last day, nothing computed, the
    // stored values as they are (the days of its table line too).
    PopoRow request = certificate();
    // Removing these leaves the request with one table line and none of the certificate-only
    // counts; positions 30 and 31 then come out empty.
    for (const char* c : {"DOK_VID_9_0", "PRILOG_DOK_BROI_18_0", "BROI_PRILOG15_30", "POREDNUM_PRILOG15_31",
                          "NUM_BOLN_LIST_11", "GGGGMM_2_T4_55_56", "DEN_OT_2_57", "DEN_DO_2_58",
                          "DOK_DNI_2_59", "DOK_CHAS_2_60", "RABVRCHAS_2_61"})
        request.remove(c);
    request.insert("DOK_VID_9", 1);
    request.insert("DOK_VID_9_1", 1);
    request.insert("DOK_PRILOGENIE_DANE_10", "1");
    request.insert("OSIG_STAG_BOLN_DANE_34", 99);
    request.insert("OSIG_STAG_MAICH_DANE_38", 1);
    request.insert("OSIG_STAG_MAICH_DATA_39_40_41", QDate(2007, 2, 1));
    request.insert("UVO_DATE_42_43_44", QDate(2008, 3, 5));
    request.insert("TRUDOUSTR_DATA_104_105_106", QDate(2008, 3, 10));
    request.insert("DEKL_BANK_SM_DANE_20", 2);
    request.remove("BANKA_BIC_21");
    request.remove("BANKA_SMETKA_NUM_22");
    // As the expected line shows, dates 12 to 17 are all 0. The issue and submission dates at 23
    // to 29 are empty though still in the row, and so are the inserted dates at 39 to 44 and 104
    // to 106. Position 34 shows 99 and 38 shows 1. The one table line keeps its days but not its
    // month and year, and seven empty lines follow.
    QTest::newRow("birth request")
        << request
        << QStringLiteral("\"121212121\",0,\"\",\"8001011234\",0,\"ЯНА\",\"ПЕТРОВА\",\"ИЛИЕВА\",1,\"1\",\"\","
                          "0,0,0,0,0,0,1,\"01\",2,\"\",\"\",,,,\"\",,,,,,1,1,99,,,,1,,,,,,,,,,"
                          ",,28,29,2,16,8,") +
               QString(7 * 7, u',') + QStringLiteral(",,,\"\",,,,,,") + kBoss;
}

void TstSickFiles::descriptionLine() {
    QFETCH(PopoRow, row);
    QFETCH(QString, line);
    QString error;
    // A one-row list; any error text fails the test and is printed.
    const QByteArray bytes = popoFileBytes({row}, company(), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The decoded comparison gives a readable difference on failure. The byte comparison then also
    // checks the code page, the CRLF ending and the final 0x1A byte.
    QCOMPARE(kolv::decode(bytes, kolv::Codepage::Cp1251),
             kolv::decode(fileOf(line + "\r\n"), kolv::Codepage::Cp1251));
    QCOMPARE(bytes, fileOf(line + "\r\n"));
    // Checks the expected string itself: 115 commas mean 116 positions.
    QCOMPARE(line.count(u','), 115); // 116 positions
}

// Two rows are written in list order. Splitting on '\n' leaves each line with its '\r', and a last
// part that holds only the 0x1A byte.
void TstSickFiles::descriptionFileInListOrder() {
    PopoRow second = certificate();
    second.insert("EGN_LNCH_4", "9002021234");
    QString error;
    const QByteArray bytes = popoFileBytes({certificate(), second}, company(), &error);
    const QList<QByteArray> lines = bytes.split('\n');
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines.at(0).contains("8001011234"));
    QVERIFY(lines.at(1).contains("9002021234"));
    QVERIFY(lines.at(0).endsWith("\"900000017\"\r"));
    QVERIFY(lines.at(1).endsWith("\"900000017\"\r"));
    QCOMPARE(lines.at(2), QByteArray("\x1a", 1));
}

// The head takes %1 for the boss's country flag, %2 for the submitter's and %3 for payment. Per
// the two rows, no value or 1 gives 0, 3 or 2 gives 2, paid gives 0 and unpaid gives 2. The letter
// month, payment date and submission date follow, with two-digit day and month.
void TstSickFiles::letter_data() {
    QTest::addColumn<QVariant>("bossCountry");
    QTest::addColumn<QVariant>("submitterCountry");
    QTest::addColumn<bool>("paid");
    QTest::addColumn<QList<PopoRow>>("rows");
    QTest::addColumn<QString>("line");

    PopoRow request = certificate();
    request.insert("DOK_VID_9", 1);
    request.remove("DOK_VID_9_0");
    request.remove("PRILOG_DOK_BROI_18_0");
    request.insert("DOK_VID_9_1", 1);
    PopoRow bare = certificate();
    bare.remove("PRILOG_DOK_BROI_18_0");

    const QString head =
        QStringLiteral("\"121212121\",0,\"ИВАН\",\"ГЕОРГИЕВ\",\"ПЕТРОВ\",\"УПРАВИТЕЛ\","
                       "\"7001011234\",%1,\"123456789\",07,03,2005,\"ПЛОВДИВ\",\"8505051234\",%2,"
                       "\"МАРИЯ\",\"ИВАНОВА\",\"КОЛЕВА\",\"987654321\",20,11,2010,\"СОФИЯ\",%3,"
                       "03,2008,05,04,2008,10,04,2008,");
    // With two certificates and one request, the tail starts 2,2,1; the rest of the tail matches
    // the other row and ends with the quoted value that also closes kBoss.
    QTest::newRow("citizens, paid, certificates and a request")
        << QVariant() << QVariant(1) << true << QList<PopoRow>{certificate(), certificate(), request}
        << head.arg(0).arg(0).arg(0) + QStringLiteral("2,2,1,,0,,0,,0,,0,,\"900000017\"");
    // bare lacks PRILOG_DOK_BROI_18_0. The single certificate gives 1, then an empty position
    // where the first row has 2, then 0 where the first row has 1.
    QTest::newRow("foreign head, unpaid, a certificate without attachments")
        << QVariant(3) << QVariant(2) << false << QList<PopoRow>{bare}
        << head.arg(2).arg(2).arg(2) + QStringLiteral("1,,0,,0,,0,,0,,0,,\"900000017\"");
}

void TstSickFiles::letter() {
    QFETCH(QVariant, bossCountry);
    QFETCH(QVariant, submitterCountry);
    QFETCH(bool, paid);
    QFETCH(QList<PopoRow>, rows);
    QFETCH(QString, line);
    SickFileCompany c = company();
    c.bossCountry = bossCountry;
    c.submitterCountry = submitterCountry;
    SickFileLetter l;
    l.paid = paid;
    // Fills the letter's month and year from 1 March 2008; the expected line shows them as
    // 03,2008.
    proposeLetterMonth(QDate(2008, 3, 1), &l);
    l.paidOn = QDate(2008, 4, 5);
    l.submittedOn = QDate(2008, 4, 10);
    QString error;
    const QByteArray bytes = poppFileBytes(rows, c, l, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(kolv::decode(bytes, kolv::Codepage::Cp1251),
             kolv::decode(fileOf(line + "\r\n"), kolv::Codepage::Cp1251));
    QCOMPARE(bytes, fileOf(line + "\r\n"));
    QCOMPARE(line.count(u','), 44); // 45 positions
}

// Neither writer creates a file for an empty list; both report the same missing-data message.
void TstSickFiles::emptyListWritesNothing() {
    QTemporaryDir dir;
    QString error;
    QVERIFY(!writePopoFile(dir.path(), {}, company(), &error));
    QCOMPARE(error, QStringLiteral("  Липсват данни за запис ?!"));
    error.clear();
    QVERIFY(!writePoppFile(dir.path(), {}, company(), SickFileLetter(), &error));
    QCOMPARE(error, QStringLiteral("  Липсват данни за запис ?!"));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// A non-digit month makes poppFileBytes return no bytes and set an error. checkSickFileLetter
// rejects a year with a space and accepts "2008".
void TstSickFiles::letterFieldsOfDigitsOnly() {
    SickFileLetter l;
    l.vedMonth = QStringLiteral("3a");
    l.vedYear = QStringLiteral("2008");
    QString error;
    QVERIFY(poppFileBytes({certificate()}, company(), l, &error).isEmpty());
    QVERIFY(!error.isEmpty());
    l.vedMonth = QStringLiteral("03");
    l.vedYear = QStringLiteral("2 08");
    QVERIFY(!checkSickFileLetter(l, &error));
    l.vedYear = QStringLiteral("2008");
    QVERIFY(checkSickFileLetter(l, &error));
}

// A first write succeeds and names the file POPO2007.txt. A second list that differs only by a
// name with a character outside code page 1251 must then fail as a whole.
void TstSickFiles::failedWriteKeepsEarlierFile() {
    QTemporaryDir dir;
    QString error, path;
    QVERIFY2(writePopoFile(dir.path(), {certificate()}, company(), &error, &path), qPrintable(error));
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("POPO2007.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray earlier = f.readAll();
    f.close();
    // A name the code page cannot hold refuses the whole file: the earlier one stays, no
    // temporary file is left.
    PopoRow bad = certificate();
    bad.insert("FAM_8", QStringLiteral("Илиева😀"));
    // The first row of this list is valid, yet nothing of it reaches the file.
    QVERIFY(!writePopoFile(dir.path(), {certificate(), bad}, company(), &error));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("POPO2007.txt")});
}

// Only data functions are tested, so no application object is needed.
QTEST_GUILESS_MAIN(TstSickFiles)
#include "tst_sick_files.moc"
