// Additional agreements and contract notifications without a database: the scratch row proposed
// from a contract, the archive row and the contract columns of a recording and of a restore;
// the notification row of each type, and the file "UTD2003.txt" byte for byte.
#include "core/encoding.h"
#include "personnel/agreement.h"
#include "personnel/notification.h"

#include <QtTest>

using namespace kolv::personnel;

namespace {

QVariantMap contract() {
    return {
        {"SHIFYR", 7},
        {"NUMFIRMA", 1},
        {"EGN", "8001011234"},
        {"IME", "Яна"},
        {"PREZ", "Петрова"},
        {"FAM", "Илиева"},
        {"DOG_NUM", 12},
        {"DOG_DATE", QDate(2024, 1, 15)},
        {"KOD_KT", 3},
        {"SR_RAB_DATE", QDate(2024, 6, 30)},
        {"V_SILA_DATE", QDate(2024, 1, 16)},
        {"ZAPLATA", 1200.0},
        {"NUMIZ4RABVR", 1},
        {"NUM_CEH", 2},
        {"NUM_SMIANA", 1},
        {"NUM_DLYGNOST", 4},
        {"SROK_RABOTA", "до 30.06.2024"},
        {"DOP_OTPUSK_DNI", 5},
        {"DOP_SP_NUM", 3},
        {"DOP_SP_DATE", QDate(2024, 3, 1)},
    };
}

// Wraps the contract with fixed company and position data, so each notification test differs only
// in its type and the fields it overrides. normHours 168 is the factor for an hourly rate: 5.0 ×
// 168 = 840.0.
NotificationInput input(int type) {
    NotificationInput in;
    in.type = type;
    in.firm = 1;
    in.contract = contract();
    in.bulstat = QStringLiteral("1234567890123");
    in.activity = QStringLiteral("Търговия на дребно");
    in.activityCode = QStringLiteral("4711");
    in.position = QStringLiteral("Продавач-консултант");
    in.positionCode = QStringLiteral("52231001");
    in.normHours = 168;
    return in;
}

// The result of encode is dereferenced directly, so the tests rely on every character of the
// expected text having a code page 1251 form.
QByteArray cp1251(const QString& s) {
    return *kolv::encode(s, kolv::Codepage::Cp1251);
}

} // namespace

// Every call here takes maps or structs and returns values, so no database and no application
// object are needed.
class TstAgreementRules : public QObject {
    Q_OBJECT
private slots:
    // Number 1 and date 2024-05-02 come from the arguments, while salary 1200.0, term text and
    // KOD_KT 3 come from the contract. The in-force date, the term end date and DSOSN_MOLBA start
    // null. A fresh proposal is therefore refused with kNoInForceDate until DSVSILA_DATA is
    // filled.
    void proposalCopiesTermsButNotDates() {
        const QVariantMap s = proposeAgreement(contract(), 1, QDate(2024, 5, 2));
        QCOMPARE(s.value("DSNUM").toInt(), 1);
        QCOMPARE(s.value("DSDATE").toDate(), QDate(2024, 5, 2));
        QCOMPARE(s.value("DSZAPLATA").toDouble(), 1200.0);
        QCOMPARE(s.value("DSSRTEXT").toString(), QStringLiteral("до 30.06.2024"));
        QCOMPARE(s.value("DSKT").toInt(), 3);
        QVERIFY(s.value("DSVSILA_DATA").isNull());
        QVERIFY(s.value("DSSRDATE").isNull());
        QVERIFY(s.value("DSOSN_MOLBA").isNull());
        QCOMPARE(agreementRefusal(s), kNoInForceDate);
    }

    // Follows one agreement through the archive row, the contract row and the restore row,
    // checking which columns each step takes from the contract, from the agreement or from the
    // arguments.
    void recordingAndRestore() {
        QVariantMap s = proposeAgreement(contract(), 4, QDate(2024, 5, 2));
        // The value is stored unrounded here; contractAfterAgreement yields 1350.01, so rounding
        // to cents happens when the contract columns are built.
        s["DSZAPLATA"] = 1350.005;
        s["DSVSILA_DATA"] = QDate(2024, 5, 6);
        // Filling the in-force date is enough to lift the refusal seen in the previous test.
        QVERIFY(agreementRefusal(s).isEmpty());

        // The archive keeps the old terms with the new in-force date.
        const QVariantMap a = archiveRowFor(contract(), s, QDate(2024, 5, 3));
        // ZAPLATA is the old contract's 1200.0 and V_SILA_DATE is the agreement's 2024-05-06. The
        // contract's previous in-force date 2024-01-16 moves to ACT_DATE_OLD, and ACT_DATE is the
        // third argument, 2024-05-03.
        QCOMPARE(a.value("ZAPLATA").toDouble(), 1200.0);
        QCOMPARE(a.value("V_SILA_DATE").toDate(), QDate(2024, 5, 6));
        QCOMPARE(a.value("ACT_DATE_OLD").toDate(), QDate(2024, 1, 16));
        QCOMPARE(a.value("ACT_DATE").toDate(), QDate(2024, 5, 3));
        // These are the new agreement's number 4 and date 2024-05-02, not the contract's 3 and
        // 2024-03-01, so the archive row records which agreement replaced those terms.
        QCOMPARE(a.value("DOP_SP_NUM").toInt(), 4);
        QCOMPARE(a.value("DOP_SP_DATE").toDate(), QDate(2024, 5, 2));
        QCOMPARE(a.value("SR_RAB_DATE").toDate(), QDate(2024, 6, 30));
        QCOMPARE(a.value("NUM_SMIANA").toInt(), 1);

        // The contract takes the new terms; no term end clears the old one.
        const QVariantMap p = contractAfterAgreement(s);
        // 1350.005 arrives here as 1350.01.
        QCOMPARE(p.value("ZAPLATA").toDouble(), 1350.01);
        QCOMPARE(p.value("V_SILA_DATE").toDate(), QDate(2024, 5, 6));
        // contains() is checked alongside isNull() because a missing key would also read as null.
        // The key has to be present, null, for the old 2024-06-30 to be cleared.
        QVERIFY(p.contains("SR_RAB_DATE") && p.value("SR_RAB_DATE").isNull());
        QCOMPARE(p.value("DOP_SP_NUM").toInt(), 4);
        QCOMPARE(p.value("DOP_SP_DATE").toDate(), QDate(2024, 5, 2));

        // A restore puts the old terms back, the in-force date from ACT_DATE_OLD, and leaves the
        // agreement's number, date, leave days and shift alone.
        const QVariantMap r = contractAfterRestore(a);
        // ZAPLATA and SR_RAB_DATE come back from the archive row, and V_SILA_DATE is the archived
        // ACT_DATE_OLD 2024-01-16, not the archived V_SILA_DATE 2024-05-06.
        QCOMPARE(r.value("ZAPLATA").toDouble(), 1200.0);
        QCOMPARE(r.value("V_SILA_DATE").toDate(), QDate(2024, 1, 16));
        QCOMPARE(r.value("SR_RAB_DATE").toDate(), QDate(2024, 6, 30));
        // The check is on absence, not on null: unlike SR_RAB_DATE after an agreement, a present
        // null key would clear these columns.
        for (const char* kept : {"DOP_SP_NUM", "DOP_SP_DATE", "DOP_OTPUSK_DNI", "NUM_SMIANA"})
            QVERIFY2(!r.contains(kept), kept);
    }

    // Each listed KOD_KT maps to a two-digit code, while 2 and 8 map to an empty string. A row
    // with a null KOD_KT also expects an empty string, so "no code" is the empty string, not a
    // separate result.
    void basisCodes_data() {
        QTest::addColumn<QVariant>("kodKt");
        QTest::addColumn<QString>("code");
        const QList<QPair<int, QString>> table = {
            {1, "01"},  {3, "02"},  {4, "03"},  {5, "04"},   {6, "05"},   {7, "06"},   {15, "08"}, {16, "09"},
            {17, "10"}, {18, "11"}, {19, "12"}, {108, "13"}, {110, "14"}, {111, "15"}, {2, ""},    {8, ""}};
        // Each data row is named after its KOD_KT, e.g. "KT 108".
        for (const auto& [k, c] : table)
            QTest::addRow("KT %d", k) << QVariant(k) << c;
        QTest::newRow("empty") << QVariant() << QString();
    }
    void basisCodes() {
        QFETCH(QVariant, kodKt);
        QFETCH(QString, code);
        // A null variant becomes std::nullopt, because toInt on a null QVariant would give 0
        // instead.
        QCOMPARE(basisCode(kodKt.isNull() ? std::nullopt : std::optional<int>(kodKt.toInt())), code);
    }

    // One error string is reused; only the first build checks it, and later builds are judged by
    // their fields.
    void notificationTypes() {
        QString error;
        // A new fixed-term contract: the contract's number, date and term end; names upper case.
        const QVariantMap n1 = buildNotification(input(NoticeNewContract), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A fresh row has KOD_KOREKCIA 0 and FLAGEGN 0; other correction codes are set by hand in
        // the file tests.
        QCOMPARE(n1.value("TIP_DOKUMENT").toInt(), 1);
        QCOMPARE(n1.value("KOD_KOREKCIA").toInt(), 0);
        QCOMPARE(n1.value("FLAGEGN").toInt(), 0);
        QCOMPARE(n1.value("BULSTAT").toString(), QStringLiteral("1234567890123"));
        QCOMPARE(n1.value("IME").toString(), QStringLiteral("ЯНА"));
        QCOMPARE(n1.value("FAM").toString(), QStringLiteral("ИЛИЕВА"));
        // KOD_KT 3 of the contract yields basis "02", as in the basisCodes table.
        QCOMPARE(n1.value("OSNOVANIEDOG").toString(), QStringLiteral("02"));
        QCOMPARE(n1.value("NUM_DOG").toString(), QStringLiteral("12"));
        // Each date is split into a day, a month and a four-digit year string, each zero-padded:
        // 2024-01-15 gives "15", "01", "2024".
        QCOMPARE(n1.value("DATESKL_DD").toString() + n1.value("DATESKL_MM").toString() +
                     n1.value("DATESKL_YY").toString(),
                 QStringLiteral("15012024"));
        // SR_RAB_DATE 2024-06-30 fills the term end fields because KOD_KT 3 has a basis code; with
        // KOD_KT 2 below they stay null.
        QCOMPARE(n1.value("SROKRAB_DD").toString() + n1.value("SROKRAB_MM").toString() +
                     n1.value("SROKRAB_YY").toString(),
                 QStringLiteral("30062024"));
        QCOMPARE(n1.value("ZAPLATA").toDouble(), 1200.0);
        // Position and activity are upper-cased like the names. Their codes are not checked here
        // but appear unchanged in fileBytes.
        QCOMPARE(n1.value("DLYGNOST").toString(), QStringLiteral("ПРОДАВАЧ-КОНСУЛТАНТ"));
        QCOMPARE(n1.value("DEINOST_NKID_FIRMA").toString(), QStringLiteral("ТЪРГОВИЯ НА ДРЕБНО"));
        QCOMPARE(n1.value("FLAG_IZTOCHNIK").toString(), QStringLiteral("WTD2003"));
        // The contract has no UVO_DATE, so the termination day stays null for a new contract.
        QVERIFY(n1.value("DATE_UVO_DD").isNull());

        // An agreement: its own number and the latest agreement's date.
        NotificationInput a = input(NoticeAgreement);
        // agreementNumber replaces the contract's DOG_NUM 12 in NUM_DOG. The date is the
        // contract's DOP_SP_DATE 2024-03-01, not DOG_DATE.
        a.agreementNumber = 5;
        const QVariantMap n2 = buildNotification(a, &error);
        QCOMPARE(n2.value("NUM_DOG").toString(), QStringLiteral("5"));
        QCOMPARE(n2.value("DATESKL_DD").toString() + n2.value("DATESKL_MM").toString() +
                     n2.value("DATESKL_YY").toString(),
                 QStringLiteral("01032024"));

        // A termination of an amended contract: basis and term end of the oldest archived state.
        NotificationInput t = input(NoticeTermination);
        // A termination without UVO_DATE is refused (see notificationRefusals), so the date is set
        // first.
        t.contract["UVO_DATE"] = QDate(2024, 9, 30);
        // With archived set, the archived KOD_KT 1 and the invalid archived term end are used in
        // place of the current KOD_KT 3 and SR_RAB_DATE.
        t.archived = true;
        t.archivedKodKt = 1;
        t.archivedTermEnd = QDate();
        const QVariantMap n3 = buildNotification(t, &error);
        // Basis "01" comes from archivedKodKt 1, and the term end is null because of the invalid
        // QDate, although the current contract still has 2024-06-30.
        QCOMPARE(n3.value("OSNOVANIEDOG").toString(), QStringLiteral("01"));
        QVERIFY(n3.value("SROKRAB_DD").isNull() && n3.value("SROKRAB_YY").isNull());
        QCOMPARE(n3.value("DATE_UVO_DD").toString() + n3.value("DATE_UVO_MM").toString() +
                     n3.value("DATE_UVO_YY").toString(),
                 QStringLiteral("30092024"));
        // A termination reports the contract's own number 12, not an agreement number.
        QCOMPARE(n3.value("NUM_DOG").toString(), QStringLiteral("12"));

        // Hourly pay: the rate times the month's norm hours; another way of pay: no salary.
        NotificationInput h = input(NoticeNewContract);
        // NUMIZ4RABVR 2 turns ZAPLATA into an hourly rate: 5.0 × normHours 168 = 840.0.
        h.contract["NUMIZ4RABVR"] = 2;
        h.contract["ZAPLATA"] = 5.0;
        QCOMPARE(buildNotification(h, &error).value("ZAPLATA").toDouble(), 840.0);
        // With NUMIZ4RABVR 3 the salary is null rather than the contract's 5.0.
        h.contract["NUMIZ4RABVR"] = 3;
        QVERIFY(buildNotification(h, &error).value("ZAPLATA").isNull());
        // Not fixed-term: no term end.
        NotificationInput o = input(NoticeNewContract);
        // KOD_KT 2 has no basis code, which gives a null OSNOVANIEDOG and no term end even though
        // SR_RAB_DATE is still set.
        o.contract["KOD_KT"] = 2;
        const QVariantMap n4 = buildNotification(o, &error);
        QVERIFY(n4.value("OSNOVANIEDOG").isNull());
        QVERIFY(n4.value("SROKRAB_DD").isNull());
    }

    // Each refusal returns an empty map and leaves its reason in error.
    void notificationRefusals() {
        QString error;
        // The plain input has no UVO_DATE, so a termination is refused with kNoContractForNotice.
        QVERIFY(buildNotification(input(NoticeTermination), &error).isEmpty());
        QCOMPARE(error, kNoContractForNotice);
        NotificationInput wide = input(NoticeNewContract);
        // Fourteen characters, one more than the 13 accepted above; the message quotes the
        // rejected value.
        wide.bulstat = QStringLiteral("12345678901234");
        QVERIFY(buildNotification(wide, &error).isEmpty());
        QVERIFY(error.contains(wide.bulstat));
        NotificationInput comma = input(NoticeNewContract);
        // A comma in a text bound for the file is refused when building, and the message names the
        // field's label.
        comma.activity = QStringLiteral("Търговия, услуги");
        QVERIFY(buildNotification(comma, &error).isEmpty());
        QVERIFY(error.contains(QStringLiteral("Икономическа дейност")));
    }

    // Builds three rows that differ in correction code, type and empty fields, and compares the
    // whole file with an expected text in code page 1251.
    void fileBytes() {
        QString error;
        QVariantMap regular = buildNotification(input(NoticeNewContract), &error);
        // A corrected row of an open-ended contract paid by the hour, name typed in small letters.
        NotificationInput h = input(NoticeNewContract);
        h.contract["KOD_KT"] = 2;
        h.contract["NUMIZ4RABVR"] = 2;
        h.contract["ZAPLATA"] = 5.0;
        QVariantMap corrected = buildNotification(h, &error);
        // Fields changed after building are written as they stand except for case: the lower-case
        // "яна" comes out upper-case, so the writer upper-cases again.
        corrected["KOD_KOREKCIA"] = 1;
        corrected["IME"] = QStringLiteral("яна");
        // A deleted termination row with everything optional empty.
        QVariantMap deleted = {
            {"KOD_KOREKCIA", 2},     {"TIP_DOKUMENT", 3},          {"BULSTAT", "121212121"},
            {"EGN", "8001011234"},   {"FLAGEGN", QVariant()},      {"IME", "Ива"},
            {"FAM", "Ге"},           {"DATE_UVO_DD", "01"},        {"DATE_UVO_MM", "02"},
            {"DATE_UVO_YY", "2025"}, {"FLAG_IZTOCHNIK", "WTD2003"}};
        // Rows are written in list order, one line each.
        const QByteArray bytes = utdFileBytes({regular, corrected, deleted}, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // Texts are quoted and numbers, codes and date parts are not. A missing text becomes ""
        // and a missing date part or basis becomes an empty field. A missing salary becomes 0.00,
        // and a null FLAGEGN an empty field. The hourly row has no basis and no term end (KOD_KT
        // 2) and salary 840.00.
        const QString expected = QStringLiteral(
            "0,1,\"1234567890123\",\"8001011234\",0,\"ЯНА\",\"ПЕТРОВА\",\"ИЛИЕВА\",02,\"12\",15,01,"
            "2024,1200.00,30,06,2024,\"ПРОДАВАЧ-КОНСУЛТАНТ\",\"52231001\",\"ТЪРГОВИЯ НА ДРЕБНО\","
            "\"4711\",,,,\"WTD2003\"\r\n"
            "1,1,\"1234567890123\",\"8001011234\",0,\"ЯНА\",\"ПЕТРОВА\",\"ИЛИЕВА\",,\"12\",15,01,"
            "2024,840.00,,,,\"ПРОДАВАЧ-КОНСУЛТАНТ\",\"52231001\",\"ТЪРГОВИЯ НА ДРЕБНО\","
            "\"4711\",,,,\"WTD2003\"\r\n"
            "2,3,\"121212121\",\"8001011234\",,\"ИВА\",\"\",\"ГЕ\",,\"\",,,,0.00,,,,\"\",\"\",\"\","
            "\"\",01,02,2025,\"WTD2003\"\r\n");
        // Each line ends in CRLF, and after the last one comes a single 0x1A byte.
        QCOMPARE(bytes, cp1251(expected) + QByteArray("\x1A"));
    }

    // An empty list is refused with kNoNotificationsToWrite, and one bad row refuses the whole
    // file. The message gives the row's 1-based number and the field's label.
    void fileRefusals() {
        QString error;
        QVERIFY(utdFileBytes({}, &error).isEmpty());
        QCOMPARE(error, kNoNotificationsToWrite);
        QVariantMap ok = buildNotification(input(NoticeNewContract), &error);
        QVariantMap comma = ok;
        comma["DLYGNOST"] = QStringLiteral("Продавач, касиер");
        QVERIFY(utdFileBytes({ok, comma}, &error).isEmpty());
        // Row 2 is the one with the comma; the first row is unchanged.
        QVERIFY2(error.contains(QStringLiteral("Ред 2")) && error.contains(QStringLiteral("Длъжност")),
                 qPrintable(error));
        // A double quote is refused as well, and acceptable text gives an empty string.
        QVERIFY(!fileTextRefusal(QStringLiteral("ЕТ \"Иван\""), QStringLiteral("Дейност")).isEmpty());
        QVERIFY(fileTextRefusal(QStringLiteral("Търговия"), QStringLiteral("Дейност")).isEmpty());
    }
};

QTEST_APPLESS_MAIN(TstAgreementRules)
#include "tst_agreement_rules.moc"
