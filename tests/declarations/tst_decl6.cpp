// Declaration 6 as a rule: the blocks by source, year and kind of payment, what an advance has
// declared taken off, the self-insured record; the amount form "#.##" and the file byte for byte;
// the advance records; the art. 7 amounts with their words.
#include "declarations/decl6.h"
#include "payments/amount_words.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::declarations;

namespace {

// "DEKL6DOO=100.1 DEKL6ZOV=50" -> totals in stotinki.
Decl6Totals totalsOf(const QString& pairs) {
    // Turns the "KEY=value" pairs into Decl6Totals under the same keys, e.g. "DEKL6DOO=100.1"
    // stores 10010 under DEKL6DOO; an empty string gives no entries.
    Decl6Totals t;
    for (const QString& part : pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList kv = part.split(QLatin1Char('='));
        // llround takes the nearest stotinka instead of truncating, so a leva value whose product
        // with 100 lands a hair below a whole number in binary keeps its last stotinka.
        t.stotinki.insert(kv.at(0), qint64(std::llround(kv.at(1).toDouble() * 100)));
    }
    return t;
}

// Renders count consecutive fields of the built record, starting at from, with no error sink, and
// joins them with commas, so a whole 13-field block compares as one string.
QString fieldsText(const Nra62007Row& row, int from, int count) {
    const QList<kolv::Field> fields = nra62007Record(row);
    QStringList out;
    for (int k = from; k < from + count; ++k)
        out << fields.at(k).render(nullptr);
    return out.join(QLatin1Char(','));
}

// Fields every case shares: the company's identity, pay date 5 Feb 2013 (05/02/2013 in each
// block), month 1 and the person whose EGN and names head a self-insured record; each case adds
// source, year and amounts.
Decl6Input companyInput() {
    Decl6Input in;
    in.company = {QStringLiteral("121212121"), QStringLiteral("Декларации ООД"),
                  QStringLiteral("info@dekl.bg"), QStringLiteral("02 9876")};
    in.payDate = QDate(2013, 2, 5);
    in.month = 1;
    in.egn = QStringLiteral("7001011234");
    in.ime = QStringLiteral("Иван");
    in.prez = QStringLiteral("Петров");
    in.fam = QStringLiteral("Колев");
    return in;
}

// An unused block: 13 empty fields joined by commas give twelve commas.
const QString kEmpty = QStringLiteral(",,,,,,,,,,,,");

} // namespace

class TstDecl6 : public QObject {
    Q_OBJECT
private slots:
    void record_data();
    void record();
    void amountForm_data();
    void amountForm();
    void fileBytes();
    void advanceRecords();
    void dekl7AmountsAndWords();
};

// As the rows below place them, a block holds month, year, pay date, correction flag, kind of
// payment, then DOO, a field no case fills, UPF, PPF, ZOV, GVRS, tax and advance tax; totals and
// advance go through totalsOf, correction is in leva.
void TstDecl6::record_data() {
    QTest::addColumn<QString>("source"); // "paid", "unpaid", "advance", "self"
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("totals");
    QTest::addColumn<QString>("advance");
    QTest::addColumn<double>("correction");
    QTest::addColumn<QStringList>("blocks");

    const QString pay = QStringLiteral("DEKL6DOO=100.1 DEKL6ZOV=50 DEKL6DANYKFL=30");
    // The kind follows source and year, not the pay date's year: paid gives 5 for 2013 and 3 for
    // 2012, unpaid 5 and 2, advance 5 and 1.
    QTest::newRow("paid 2013: kind 5, the rest empty")
        << "paid" << 2013 << pay << "" << 0.0
        << QStringList{"1,2013,05/02/2013,0,5,100.1,,,,50,,30,", kEmpty, kEmpty, kEmpty};
    QTest::newRow("paid 2012: kind 3")
        << "paid" << 2012 << pay << "" << 0.0
        << QStringList{"1,2012,05/02/2013,0,3,100.1,,,,50,,30,", kEmpty, kEmpty, kEmpty};
    // Unpaid leaves the tax field empty, and its correction of 15 yields no correction block.
    QTest::newRow("unpaid 2012: kind 2, no tax")
        << "unpaid" << 2012 << pay << "" << 15.0
        << QStringList{"1,2012,05/02/2013,0,2,100.1,,,,50,,,", kEmpty, kEmpty, kEmpty};
    QTest::newRow("unpaid 2013: kind 5")
        << "unpaid" << 2013 << pay << "" << 0.0
        << QStringList{"1,2013,05/02/2013,0,5,100.1,,,,50,,,", kEmpty, kEmpty, kEmpty};
    // For an advance the tax 30 moves to the last field, and the advance totals passed in (DOO 7)
    // are not taken off: DOO stays 100.1.
    QTest::newRow("advance 2012: kind 1, the tax as advance tax")
        << "advance" << 2012 << pay << "DEKL6DOO=7" << 0.0
        << QStringList{"1,2012,05/02/2013,0,1,100.1,,,,50,,,30", kEmpty, kEmpty, kEmpty};
    QTest::newRow("advance 2013: kind 5")
        << "advance" << 2013 << pay << "" << 0.0
        << QStringList{"1,2013,05/02/2013,0,5,100.1,,,,50,,,30", kEmpty, kEmpty, kEmpty};
    // Paid payroll less the advance, field by field: DOO 100.1 - 40 = 60.1, ZOV 50 - 20.5 = 29.5,
    // GVRS 1 - 3.5 = -2.5, tax 30 - 12 = 18, and UPF 10 - 10 = 0 renders empty.
    QTest::newRow("advance subtracted, a negative keeps its sign")
        << "paid" << 2013 << pay + " DEKL6UPF=10 DEKL6GVRS=1"
        << "DEKL6DOO=40 DEKL6ZOV=20.5 DEKL6DANYKFL=12 DEKL6UPF=10 DEKL6GVRS=3.5" << 0.0
        << QStringList{"1,2013,05/02/2013,0,5,60.1,,,,29.5,-2.5,18,", kEmpty, kEmpty, kEmpty};
    // The _14 totals form block 2 with kind 4 (DOO 20 - 5 = 15, UPF 2.2, ZOV 8); the correction 15
    // lowers block 1's tax to 45 - 15 = 30 and appears as the tax of a kind 9 block 3.
    QTest::newRow("civil contracts in block 2 less their advance, correction in block 3")
        << "paid" << 2013
        << "DEKL6DOO=100 DEKL6ZOV=50 DEKL6DANYKFL=45 DEKL6DOO_14=20 DEKL6ZOV_14=8 DEKL6UPF_14=2.2"
        << "DEKL6DOO_14=5" << 15.0
        << QStringList{"1,2013,05/02/2013,0,5,100,,,,50,,30,", "1,2013,05/02/2013,0,4,15,,2.2,,8,,,",
                       "1,2013,05/02/2013,0,9,,,,,,,15,", kEmpty};
    // With no civil contracts the kind 9 block takes the next free place, block 2.
    QTest::newRow("correction in block 2 without civil contracts")
        << "paid" << 2013 << "DEKL6DOO=100 DEKL6ZOV=50 DEKL6DANYKFL=45"
        << "" << 15.0
        << QStringList{"1,2013,05/02/2013,0,5,100,,,,50,,30,", "1,2013,05/02/2013,0,9,,,,,,,15,", kEmpty,
                       kEmpty};
    // A correction of -5 changes nothing: the tax stays 45 and no kind 9 block appears.
    QTest::newRow("a negative correction is no block")
        << "paid" << 2013 << "DEKL6DOO=100 DEKL6ZOV=50 DEKL6DANYKFL=45"
        << "" << -5.0 << QStringList{"1,2013,05/02/2013,0,5,100,,,,50,,45,", kEmpty, kEmpty, kEmpty};
    // An advance ignores its advance totals for civil contracts too: DOO_14 stays 20.
    QTest::newRow("civil contracts of an advance as they stand")
        << "advance" << 2013 << "DEKL6DOO=100 DEKL6ZOV=50 DEKL6DOO_14=20 DEKL6ZOV_14=8"
        << "DEKL6DOO_14=20" << 0.0
        << QStringList{"1,2013,05/02/2013,0,5,100,,,,50,,,", "1,2013,05/02/2013,0,4,20,,,,8,,,", kEmpty,
                       kEmpty};
    // With no main payroll amounts the civil contracts move into block 1; GVRS_14 of 0.07 shows
    // the short form ".07".
    QTest::newRow("only civil contracts: block 1 kind 4")
        << "paid" << 2013 << "DEKL6DOO_14=20 DEKL6ZOV_14=8 DEKL6PPF_14=1.5 DEKL6GVRS_14=0.07"
        << "" << 0.0 << QStringList{"1,2013,05/02/2013,0,4,20,,,1.5,8,.07,,", kEmpty, kEmpty, kEmpty};
    QTest::newRow("only civil contracts less their advance")
        << "paid" << 2013 << "DEKL6DOO_14=20 DEKL6ZOV_14=8"
        << "DEKL6DOO_14=5 DEKL6ZOV_14=2" << 0.0
        << QStringList{"1,2013,05/02/2013,0,4,15,,,,6,,,", kEmpty, kEmpty, kEmpty};
    // Self-insured: month 13, empty date and kind, the advance DOO 40 not taken off, the tax 9
    // dropped and the correction 5 giving no block.
    QTest::newRow("self-insured: month 13, no date, no kind, nothing subtracted")
        << "self" << 2024 << "DEKL6DOO=300 DEKL6ZOV=80 DEKL6DANYKFL=9"
        << "DEKL6DOO=40" << 5.0 << QStringList{"13,2024,,0,,300,,,,80,,,", kEmpty, kEmpty, kEmpty};
}

// Only "advance" picks the advance source, only "unpaid" clears paid and only "self" picks the
// self-insured selection; every other case is payroll, paid, company.
void TstDecl6::record() {
    QFETCH(QString, source);
    QFETCH(int, year);
    QFETCH(QString, totals);
    QFETCH(QString, advance);
    QFETCH(double, correction);
    QFETCH(QStringList, blocks);
    Decl6Input in = companyInput();
    in.source = source == u"advance" ? Decl6Source::Advance : Decl6Source::Payroll;
    in.paid = source != u"unpaid";
    in.selection = source == u"self" ? Decl1Selection::SelfInsured : Decl1Selection::Company;
    in.year = year;
    in.totals = totalsOf(totals);
    in.advance = totalsOf(advance);
    // The correction goes in as stotinki, rounded the same way as the totals.
    in.correction = qint64(std::llround(correction * 100));
    const Nra62007Row row = buildNra62007(in);
    // 59 fields: six of header, four blocks of 13 from nra62007BlockStart, and the last field at
    // index 58.
    QCOMPARE(row.size(), 59);
    for (int b = 0; b < 4; ++b)
        QCOMPARE(fieldsText(row, nra62007BlockStart(b), 13), blocks.at(b));
    QCOMPARE(fieldsText(row, 58, 1), QStringLiteral("\"900000017\""));
    // The header is the BULSTAT and upper-cased company name, or for self-insured the EGN and the
    // three names upper-cased; the e-mail is upper-cased and the phone fills both the fifth and
    // sixth fields.
    QCOMPARE(
        fieldsText(row, 0, 6),
        source == u"self"
            ? QStringLiteral(
                  "\"7001011234\",\"ИВАН ПЕТРОВ КОЛЕВ\",0,\"INFO@DEKL.BG\",\"02 9876\",\"02 9876\"")
            : QStringLiteral("\"121212121\",\"ДЕКЛАРАЦИИ ООД\",0,\"INFO@DEKL.BG\",\"02 9876\",\"02 9876\""));
}

// amountShort drops trailing zeros and the zero before the point, keeps a minus sign and rounds to
// stotinki; zero, less than half a stotinka and a null variant all render empty.
void TstDecl6::amountForm_data() {
    QTest::addColumn<QVariant>("amount");
    QTest::addColumn<QString>("text");
    QTest::newRow("100.10") << QVariant(100.10) << "100.1";
    QTest::newRow("0.07") << QVariant(0.07) << ".07";
    QTest::newRow("0.5") << QVariant(0.5) << ".5";
    QTest::newRow("1234.50") << QVariant(1234.50) << "1234.5";
    QTest::newRow("1234") << QVariant(1234.0) << "1234";
    QTest::newRow("-12.5") << QVariant(-12.5) << "-12.5";
    QTest::newRow("-0.05") << QVariant(-0.05) << "-.05";
    // 2.675 is held in binary slightly below 2.675, yet the expected text is 2.68.
    QTest::newRow("rounded 2.675") << QVariant(2.675) << "2.68";
    QTest::newRow("0") << QVariant(0.0) << "";
    QTest::newRow("below half a stotinka") << QVariant(0.004) << "";
    QTest::newRow("empty") << QVariant() << "";
}

void TstDecl6::amountForm() {
    QFETCH(QVariant, amount);
    QFETCH(QString, text);
    QString error;
    // A non-empty error would mean render refused the value; none of these cases may set one.
    QCOMPARE(kolv::Field::amountShort(kolv::optDouble(amount)).render(&error), text);
    QVERIFY(error.isEmpty());
}

// One record as a whole file: header, block 1 kind 5 with tax 45 - 15 = 30, block 2 the civil
// contracts with kind 4, block 3 the correction of 1500 stotinki shown as 15, block 4 empty, the
// last field, then CRLF and a 0x1A byte.
void TstDecl6::fileBytes() {
    Decl6Input in = companyInput();
    in.year = 2013;
    in.totals =
        totalsOf(QStringLiteral("DEKL6DOO=100 DEKL6ZOV=50 DEKL6DANYKFL=45 DEKL6DOO_14=20 DEKL6ZOV_14=8"));
    in.correction = 1500;
    const Nra62007Row row = buildNra62007(in);
    const QByteArray expected =
        QByteArray("\"121212121\",\"\xc4\xc5\xca\xcb\xc0\xd0\xc0\xd6\xc8\xc8 \xce\xce\xc4\","
                   "0,\"INFO@DEKL.BG\",\"02 9876\",\"02 9876\","
                   "1,2013,05/02/2013,0,5,100,,,,50,,30,,"
                   "1,2013,05/02/2013,0,4,20,,,,8,,,,"
                   "1,2013,05/02/2013,0,9,,,,,,,15,,"
                   ",,,,,,,,,,,,,"
                   "\"900000017\"\r\n\x1A");
    QString error;
    // nra62007FileBytes builds the bytes without touching disk; writeNra62007File must put the
    // same bytes into NRA62007.txt in the given folder and return that path.
    QCOMPARE(nra62007FileBytes({row}, &error), expected);

    QTemporaryDir dir;
    QString path;
    QVERIFY(writeNra62007File(dir.path(), {row}, &error, &path));
    QCOMPARE(path, QDir(dir.path()).filePath(QStringLiteral("NRA62007.txt")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), expected);

    // No record, or a value the record cannot hold: nothing written and the reason told.
    QTemporaryDir empty;
    // Each refusal reports through error: no rows give the fixed text, a date holding a comma or a
    // 21-character phone names the field by its label, and the folder stays empty after all three.
    QVERIFY(!writeNra62007File(empty.path(), {}, &error));
    QCOMPARE(error, QStringLiteral("  Липсват данни за запис ?!"));
    Nra62007Row bad = row;
    bad[nra62007Column(QStringLiteral("DATE_IZPL_9"))] = QStringLiteral("05,02");
    QVERIFY(!writeNra62007File(empty.path(), {bad}, &error));
    QVERIFY(error.contains(QStringLiteral("Дата изпл_9")));
    bad = row;
    bad[nra62007Column(QStringLiteral("TEL_5"))] = QString(21, QLatin1Char('1'));
    QVERIFY(!writeNra62007File(empty.path(), {bad}, &error));
    QVERIFY(error.contains(QStringLiteral("Телефон_5")));
    QVERIFY(QDir(empty.path()).entryList(QDir::Files).isEmpty());

    // negativeNra62007Amounts lists the labels of amount fields below zero: none for the built
    // row, "ЗОВ_16" once ZOV is -0.5.
    QCOMPARE(negativeNra62007Amounts(row), QStringList());
    bad = row;
    bad[nra62007Column(QStringLiteral("DEKL6_ZOV_16"))] = -0.5;
    QCOMPARE(negativeNra62007Amounts(bad), QStringList{QStringLiteral("ЗОВ_16")});
}

// One advance row under the kinds 1, 10, 12 and 14 shows how the kind routes the funds.
void TstDecl6::advanceRecords() {
    auto advance = [](int kind) {
        AdvanceViewRow v;
        v.ggggmm = QStringLiteral("202402");
        v.egn = QStringLiteral("8001011234");
        v.ime = QStringLiteral("яна");
        v.prez = QStringLiteral("Петрова");
        v.fam = QStringLiteral("Илиева");
        v.kodOsiguren = kind;
        v.avans = 300;
        v.danykFl = 12.3;
        v.funds[F_PENSL] = 10.1;
        v.funds[F_PENSR] = 20.2;
        v.funds[F_TZPBR] = 0.7;
        v.funds[F_ZOVL] = 5;
        v.funds[F_DZPO_UPFR] = 2;
        return v;
    };
    auto at = [](const Empl2000Row& r, const char* name) {
        return r.at(empl2000Column(QLatin1String(name)));
    };
    const QList<Empl2000Row> rows =
        assembleAdvanceEmpl2000({advance(1), advance(10), advance(12), advance(14)});
    // MM_1 and GG_2 come from ggggmm 202402; the family name is upper-cased, while the initials
    // take the first letters of ime and prez as given, so the lower-case я stays.
    QCOMPARE(at(rows[0], "MM_1").toInt(), 2);
    QCOMPARE(at(rows[0], "GG_2").toString(), QStringLiteral("2024"));
    QCOMPARE(at(rows[0], "FAM_6").toString(), QStringLiteral("ИЛИЕВА"));
    QCOMPARE(at(rows[0], "INICIALI_7").toString(), QStringLiteral("яП"));
    QCOMPARE(at(rows[0], "SUM_OSIG_DOHOD_36").toDouble(), 300.0);
    // DEKL6DOO is PENSL + PENSR + TZPBR = 10.1 + 20.2 + 0.7 = 31; ZOV is ZOVL 5 and UPF is
    // DZPO_UPFR 2.
    QCOMPARE(at(rows[0], "DEKL6DOO").toDouble(), 31.0);
    QCOMPARE(at(rows[0], "DEKL6ZOV").toDouble(), 5.0);
    QCOMPARE(at(rows[0], "DEKL6UPF").toDouble(), 2.0);
    QCOMPARE(at(rows[0], "DEKL6DANYKFL").toDouble(), 12.3);
    QVERIFY(at(rows[0], "DEKL6DOO_14").isNull());
    // Kind 10 keeps the contributions but no tax, kind 12 carries nothing, kind 14 moves DOO and
    // ZOV into the _14 columns and leaves DEKL6DOO at 0.
    QCOMPARE(at(rows[1], "DEKL6DOO").toDouble(), 31.0); // management contract: no tax
    QCOMPARE(at(rows[1], "DEKL6DANYKFL").toDouble(), 0.0);
    QCOMPARE(at(rows[2], "DEKL6DOO").toDouble(), 0.0); // owner: nothing
    QVERIFY(at(rows[2], "DEKL6DOO_14").isNull());
    QCOMPARE(at(rows[3], "DEKL6DOO").toDouble(), 0.0); // civil contract: its own columns
    QCOMPARE(at(rows[3], "DEKL6DOO_14").toDouble(), 31.0);
    QCOMPARE(at(rows[3], "DEKL6ZOV_14").toDouble(), 5.0);

    // A total not above 0 is remembered as 0.
    QList<Empl2000Row> negative = rows;
    negative[0][empl2000Column(QStringLiteral("DEKL6ZOV"))] = -20.0;
    // advanceTotals sums each column over the rows in stotinki: DOO 31 + 31 gives 6200, tax 12.3
    // gives 1230, DOO_14 31 gives 3100; ZOV, pulled down by the -20 in the first row, is kept as
    // 0.
    const Decl6Totals t = advanceTotals(negative);
    QCOMPARE(t.stotinki.value(QStringLiteral("DEKL6DOO")), 6200);
    QCOMPARE(t.stotinki.value(QStringLiteral("DEKL6ZOV")), 0);
    QCOMPARE(t.stotinki.value(QStringLiteral("DEKL6DANYKFL")), 1230);
    QCOMPARE(t.stotinki.value(QStringLiteral("DEKL6DOO_14")), 3100);
}

void TstDecl6::dekl7AmountsAndWords() {
    Decl1ViewRow a, b;
    a.funds[F_PENSL] = 1000.25;
    a.funds[F_BEZRR] = 500.25; // DOO 1 500.50
    a.funds[F_TZPBL] = 1000;
    b.funds[F_TZPBR] = 500; // TZPB 1 500.00
    b.funds[F_DOOR] = 3;
    b.funds[F_ZOVL] = 4.1; // ZOV 7.10, the fund's share of sick pay included
    b.funds[F_TZPBL] = 0;
    b.funds[F_DZPO_UPF_SRL] = 1.2;
    // DOO 1000.25 + 500.25 = 150050 stotinki, TZPB 1000 + 500 = 150000, ZOV 3 + 4.1 = 710 with
    // DOOR counted there, and DZPO_UPF_SRL 1.2 = 120 in the fifth slot; the fourth and sixth stay
    // 0.
    const std::array<qint64, 6> amounts = dekl7Amounts({a, b});
    QCOMPARE(amounts, (std::array<qint64, 6>{150050, 150000, 710, 0, 120, 0}));

    QVariantMap firm{{QStringLiteral("BOSS_IME"), QStringLiteral("Иван")},
                     {QStringLiteral("BOSS_PREZ"), QStringLiteral("")},
                     {QStringLiteral("BOSS_FAM"), QStringLiteral("Петров")},
                     {QStringLiteral("BOSS_LK_DATA"), QDateTime(QDate(2020, 3, 4), QTime(0, 0))},
                     {QStringLiteral("IMEFIRMA"), QStringLiteral("Декларации ООД")}};
    // dekl7Row joins the boss's names, skipping the empty middle one, keeps the date of the
    // date-time, takes the second month name as GODMES_DO and turns each amount back into leva.
    const QVariantMap row = dekl7Row(firm, QStringLiteral("Януари"), QStringLiteral("Март"), amounts);
    QCOMPARE(row.value(QStringLiteral("UPRAVITEL")).toString(), QStringLiteral("Иван Петров"));
    QCOMPARE(row.value(QStringLiteral("BOSS_LK_DATA")).toDate(), QDate(2020, 3, 4));
    QCOMPARE(row.value(QStringLiteral("GODMES_DO")).toString(), QStringLiteral("Март"));
    QCOMPARE(row.value(QStringLiteral("DEKL7_DOO")).toDouble(), 1500.50);
    const QString words = kolv::payments::levaInWords(1500);
    QVERIFY(!words.isEmpty());
    // Words are whole leva from levaInWords plus " и 50 ст." for the stotinki; an exact 1500.00
    // ends without a stotinki part, and a zero amount gets empty text.
    QCOMPARE(row.value(QStringLiteral("D7_DooTXT")).toString(), words + QStringLiteral(" и 50 ст."));
    QCOMPARE(row.value(QStringLiteral("D7_TzpbTXT")).toString(), words);
    QCOMPARE(row.value(QStringLiteral("DEKL7_DZPO_PPF")).toDouble(), 0.0);
    QCOMPARE(row.value(QStringLiteral("D7_PpfTXT")).toString(), QString());
    // UPF 1.2 takes its words from amountInWords for the whole amount.
    QCOMPARE(row.value(QStringLiteral("D7_UpfTXT")).toString(), kolv::payments::amountInWords(1.2));
}

// No application object: every call here is a plain function of its input.
QTEST_APPLESS_MAIN(TstDecl6)
#include "tst_decl6.moc"
