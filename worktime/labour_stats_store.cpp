/*
 * Reads the figures of headcount and labour statistics from the company database with prepared
 * queries on views and tables. Each function stops at the first refused input or failed statement
 * and returns through failText or fail with the error. The recap and the norm check return their
 * rows as maps by column name through readRows. loadQuarterInputs reads the persons, the minimum
 * wage and the tax bands once and copies them into each of the quarter's three month inputs, which
 * loadMonth fills with that month's norm, day weights, maternity count and payroll rows.
 * loadYearInput reads the annual view and the year's list inside one store::OwnTransaction and
 * returns the commit's result.
 */
#include "worktime/labour_stats_store.h"

#include "core/money.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::worktime {

using store::dateOf;
using store::fail;
using store::failText;
using store::ts;

namespace {

// A month key is six digits, with a month part of 01 to 12 and a year part above zero. "202412"
// passes, "202413" fails on the month, "000105" fails on the year, and "2024-1" fails the digit
// check before any number is parsed.
bool validMonth(const QString& month) {
    if (month.size() != 6)
        return false;
    for (const QChar c : month)
        if (!c.isDigit())
            return false;
    const int m = month.mid(4, 2).toInt();
    return m >= 1 && m <= 12 && month.left(4).toInt() >= 1;
}

// This is the range of a 16-bit SMALLINT. Firm, category and sex numbers outside it are refused
// with a message before any statement is prepared.
bool smallint(int v) {
    return v >= -32768 && v <= 32767;
}

// The rows of an executed query by column name; timestamps become their dates.
bool readRows(QSqlQuery& q, QList<QVariantMap>* rows, QStringList* columns, QString* error) {
    // The column names are taken once from the result's record, so every row map uses the same
    // keys. When asked for, *columns gets them in select order even if the query returns no rows.
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    if (columns)
        *columns = names;
    while (q.next()) {
        QVariantMap row;
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = q.value(i);
            // Only a non-null QDateTime goes through dateOf. A null timestamp stays a null
            // QVariant, and values of other types are kept as read.
            row.insert(names.at(i),
                       v.typeId() == QMetaType::QDateTime && !v.isNull() ? QVariant(dateOf(v)) : v);
        }
        rows->append(row);
    }
    // A fetch error ends the loop the same way the last row does, so the query's error is checked
    // afterwards. Rows read before the error stay in *rows.
    if (q.lastError().isValid())
        return fail(q, error);
    return true;
}

QString monthKey(int year, int month) {
    // Both parts are zero-padded: year 2024 and month 3 give "202403", and year 5 with month 11
    // gives "000511".
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

// Money columns become integer amounts through toStotinki of their double value. A null column
// reads as 0.0 and so gives toStotinki(0.0).
qint64 st(const QVariant& v) {
    return toStotinki(v.toDouble());
}

} // namespace

bool loadRecapRows(QSqlDatabase db, const RecapQuery& query, QList<QVariantMap>* rows, QString* error,
                   QStringList* columns) {
    // The rows are cleared first, so a call refused by the checks below returns no rows left from
    // an earlier call.
    rows->clear();
    if (!validMonth(query.month))
        return failText(QStringLiteral("Месецът трябва да е ГГГГММ"), error);
    // Every bound number must fit SMALLINT. The order of the from and to bounds isn't checked, so
    // an inverted range goes to the view as given.
    if (!smallint(query.firm) || !smallint(query.categoryFrom) || !smallint(query.categoryTo) ||
        !smallint(query.sexFrom) || !smallint(query.sexTo))
        return failText(QStringLiteral("Номерът е извън допустимите граници"), error);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // select * takes whatever columns the view returns, and readRows names the row maps after
    // them, so callers depend on the view's column names.
    if (!q.prepare(QStringLiteral("select * from VIEWF76_REKAPIT_SRSPIS(:NUMFIRMA, :KATPERS_OT, :KATPERS_DO, "
                                  ":POL_OT, :POL_DO, :GGGGMM_ZA)")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), query.firm);
    q.bindValue(QStringLiteral(":KATPERS_OT"), query.categoryFrom);
    q.bindValue(QStringLiteral(":KATPERS_DO"), query.categoryTo);
    q.bindValue(QStringLiteral(":POL_OT"), query.sexFrom);
    q.bindValue(QStringLiteral(":POL_DO"), query.sexTo);
    q.bindValue(QStringLiteral(":GGGGMM_ZA"), query.month);
    if (!q.exec())
        return fail(q, error);
    return readRows(q, rows, columns, error);
}

bool loadNormCheckRows(QSqlDatabase db, int firm, const QString& month, QList<QVariantMap>* rows,
                       QString* error, QStringList* columns) {
    rows->clear();
    if (!validMonth(month))
        return failText(QStringLiteral("Месецът трябва да е ГГГГММ"), error);
    if (!smallint(firm))
        return failText(QStringLiteral("Номерът е извън допустимите граници"), error);
    // The validated key gives the month's first day, and the month before it feeds the
    // previous-month parameters. "202401" gives 2024-01-01, previous 2023-12-01, GGGGMM_1 "202312"
    // and DEN_MES_LAST 31.
    const QDate first(month.left(4).toInt(), month.mid(4, 2).toInt(), 1);
    const QDate previous = first.addMonths(-1);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select * from VIEW_PROV_NRVF76(:NUMFIRMA, :DATEMES_N, :DATEMES_K, :GGGGMM, "
                           ":GGGGMM_1, :DEN_MES_LAST)")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":DATEMES_N"), first);
    // The last day is the first day plus a month, less one day: "202402" gives 2024-02-29 and
    // "202304" gives 2023-04-30.
    q.bindValue(QStringLiteral(":DATEMES_K"), first.addMonths(1).addDays(-1));
    q.bindValue(QStringLiteral(":GGGGMM"), month);
    q.bindValue(QStringLiteral(":GGGGMM_1"), monthKey(previous.year(), previous.month()));
    q.bindValue(QStringLiteral(":DEN_MES_LAST"), previous.daysInMonth());
    if (!q.exec())
        return fail(q, error);
    return readRows(q, rows, columns, error);
}

// The key isn't validated here. Without a GODMES row the name stays empty, the norm stays a null
// QVariant, and the call still succeeds; with several rows only the first is read.
bool loadMonthNorm(QSqlDatabase db, const QString& month, QString* name, QVariant* norm, QString* error) {
    name->clear();
    *norm = QVariant();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select GODMESIME, NORMVR from GODMES where GGGGMM = :GGGGMM")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":GGGGMM"), month);
    if (!q.exec())
        return fail(q, error);
    if (q.next()) {
        *name = q.value(0).toString();
        *norm = q.value(1);
    }
    return true;
}

// Every PERSONAL row of the company is read, in the order the database returns them. Both dates go
// through dateOf like the other reads of this file.
bool loadStatPersons(QSqlDatabase db, int firm, QList<StatPerson>* persons, QString* error) {
    persons->clear();
    if (!smallint(firm))
        return failText(QStringLiteral("Номерът е извън допустимите граници"), error);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select KOD_OSIGUREN, NUMPOL, NUM_KAT_PERS, NUM_RABVR, DOG_DATESKL, UVO_DATE "
                           "from PERSONAL where NUMFIRMA = :NUMFIRMA")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        StatPerson p;
        p.kind = q.value(0).toInt();
        p.sex = q.value(1).toInt();
        p.category = q.value(2).toInt();
        p.regime = q.value(3).toInt();
        p.hired = dateOf(q.value(4));
        p.left = dateOf(q.value(5));
        persons->append(p);
    }
    if (q.lastError().isValid())
        return fail(q, error);
    return true;
}

namespace {

// One month is filled in a fixed order, reusing one forward-only query whose every prepare
// replaces the previous statement: the norm, the day weights of the Form 76 recap, the maternity
// count, the payroll rows, and then the detail sums into those rows. The caller must pass a valid
// month, since the first day is built from it without a check.
bool loadMonth(QSqlDatabase db, int firm, int year, int month, StatMonthInput* in, QString* error) {
    in->year = year;
    in->month = month;
    const QString key = monthKey(year, month);
    const QDate first(year, month, 1);
    QSqlQuery q(db);
    q.setForwardOnly(true);

    // The norm stays 0 when the calendar has no row for the month.
    in->norm = 0;
    if (!q.prepare(QStringLiteral("select NORMVR from GODMES where GGGGMM = :GGGGMM")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":GGGGMM"), key);
    if (!q.exec())
        return fail(q, error);
    if (q.next())
        in->norm = q.value(0).toInt();

    // Each person's day weights summed over the month.
    QStringList list, maternity;
    // This builds "SRD1+SRD2+…+SRD31" and "SMD1+…+SMD31", so the view sums each person's 31 day
    // columns in SQL and returns two values per row. Only fixed column names enter the SQL text.
    for (int d = 1; d <= 31; ++d) {
        list << QStringLiteral("SRD%1").arg(d);
        maternity << QStringLiteral("SMD%1").arg(d);
    }
    in->f76.clear();
    if (!q.prepare(
            QStringLiteral("select KOD_OSIGUREN, NUMPOL, %1, %2 from VIEWF76_REKAPIT(:NUMFIRMA, :GGGGMM_ZA)")
                .arg(list.join(u'+'), maternity.join(u'+'))))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM_ZA"), key);
    if (!q.exec())
        return fail(q, error);
    // Each row is kind, sex and the two sums, in the member order of the f76 element type.
    while (q.next())
        in->f76.append(
            {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDouble(), q.value(3).toDouble()});
    if (q.lastError().isValid())
        return fail(q, error);

    // Sheets on maternity leave on the counting day.
    QStringList days;
    // Each branch maps a day number to its column, so with :DEN 28 the CASE yields D28. A sheet is
    // counted when that day holds 17 or 18, the values of kCodeMaternity and kCodeChildCare.
    for (int d = 1; d <= 31; ++d)
        days << QStringLiteral("when %1 then D%1").arg(d);
    if (!q.prepare(
            QStringLiteral("select count(*) from FORMA76 where NUMFIRMA = :NUMFIRMA and GGGGMM = :GGGGMM "
                           "and (case cast(:DEN as smallint) %1 end) in (17, 18)")
                .arg(days.join(u' '))))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM"), key);
    // maternityCountDay, given the month's last day, chooses the counting day, and only its day of
    // month is bound.
    q.bindValue(QStringLiteral(":DEN"), maternityCountDay(first.addMonths(1).addDays(-1)).day());
    // count(*) yields one row, so a missing row is handled as a failure with the query's error.
    if (!q.exec() || !q.next())
        return fail(q, error);
    in->maternitySheets = q.value(0).toInt();

    // The month's stored payroll with the payroll view's figures (VIEWVEDOMOST): the rows of every
    // person and department, categories 0-10, both age groups and insurance kinds 1-11 and 13-99,
    // and the view's sums of their detail rows, read a table at a time instead of row by row.
    in->pay.clear();
    const QVariantMap params = {{QStringLiteral(":NUMFIRMA"), firm}, {QStringLiteral(":GGGGMM"), key}};
    // run prepares the statement, binds the same firm and month to it and executes it. It returns
    // false on either failure and leaves the error to the caller's fail(q, error).
    auto run = [&](const QString& sql) {
        if (!q.prepare(sql))
            return false;
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            q.bindValue(it.key(), it.value());
        return q.exec();
    };
    // The left join keeps a payroll row whose SHIFYR has no PERSONAL row. Its NUMPOL then reads as
    // null, which toInt turns into 0.
    if (!run(QStringLiteral(
            "select V.SHIFYR, V.VID_OSIGUREN_12, P.NUMPOL, V.NUM_RABVR, V.ZAPLATA, V.OTRAB_DNI, "
            "V.OTRAB_CHASA, "
            "V.MAICH_PL_DNI, V.MAICH_NPL_DNI, V.SAMOOTL_DNI, V.SUM_FRZ, V.OSN_TRUD, V.SUM_DRN_RAB, "
            "V.UDR_RABOTOD, V.SUM_FSR, V.SUM_OSIG_VNOSKA from VEDOMOST V left join PERSONAL P on P.SHIFYR = "
            "V.SHIFYR where V.NUMFIRMA = :NUMFIRMA and V.GGGGMM = :GGGGMM and V.SHIFYR between 0 and 32000 "
            "and V.NUM_CEH between 0 and 32000 and V.NUM_KAT_PERS between 0 and 10 and V.PR60_SL59 between 0 "
            "and 1 and (V.VID_OSIGUREN_12 between 1 and 11 or V.VID_OSIGUREN_12 between 13 and 99)")))
        return fail(q, error);
    // This maps SHIFYR to the row's index in in->pay. A SHIFYR met again replaces the earlier
    // index, so that person's detail sums go to the later row.
    QHash<int, qsizetype> rowOf;
    while (q.next()) {
        StatPayRow p;
        p.kind = q.value(1).toInt();
        p.sex = q.value(2).toInt();
        // isFullTimeRegime reduces the payroll row's regime number to full time or not.
        p.fullTime = isFullTimeRegime(q.value(3).toInt());
        p.salary = st(q.value(4));
        p.workedDays = q.value(5).toInt();
        p.workedHours = q.value(6).toInt();
        p.maternityPaidDays = q.value(7).toInt();
        p.maternityUnpaidDays = q.value(8).toInt();
        p.absenceDays = q.value(9).toInt();
        p.gross = st(q.value(10));
        p.basic = st(q.value(11));
        p.compensations = st(q.value(12));
        p.employerContributions = st(q.value(13));
        p.socialFund = st(q.value(14));
        p.personContributions = st(q.value(15));
        rowOf.insert(q.value(0).toInt(), in->pay.size());
        in->pay.append(p);
    }
    if (q.lastError().isValid())
        return fail(q, error);
    // Each detail table summed by person: FN puts a person's sums into the row.
    auto details = [&](const QString& columns, const QString& table,
                       const std::function<void(StatPayRow&, const QSqlQuery&)>& fn) {
        // Each detail read selects SHIFYR first and its sums after it, grouped by person and
        // joined on both person and month. That is why the lambdas read from index 1.
        if (!run(QStringLiteral("select V.SHIFYR, %1 from VEDOMOST V join %2 D on D.SHIFYR = V.SHIFYR and "
                                "D.GGGGMM = V.GGGGMM where V.NUMFIRMA = :NUMFIRMA and V.GGGGMM = :GGGGMM "
                                "group by V.SHIFYR")
                     .arg(columns, table)))
            return fail(q, error);
        while (q.next()) {
            // Persons without a loaded payroll row are skipped, such as those left out by the
            // category, kind or range conditions. Persons without detail rows never reach FN and
            // keep the values set above.
            const auto it = rowOf.constFind(q.value(0).toInt());
            if (it != rowOf.cend())
                fn((*in).pay[*it], q);
        }
        return q.lastError().isValid() ? fail(q, error) : true;
    };
    // Leave: paid (line 9) days and pay; unpaid (line 10), kinds 15 and 16 the employer's.
    return details(QStringLiteral(
                       "sum(iif(D.NUM_NACH = 9, D.DNI_OTP, 0)), sum(iif(D.NUM_NACH = 9, D.SUMA_OTP, 0)), "
                       "sum(iif(D.NUM_NACH = 10 and D.NVID_OTP not in (15, 16), D.DNI_OTP, 0)), "
                       "sum(iif(D.NUM_NACH = 10 and D.NVID_OTP in (15, 16), D.DNI_OTP, 0))"),
                   QStringLiteral("VEDN_OTP"),
                   [](StatPayRow& p, const QSqlQuery& r) {
                       // Columns 1 to 4 are the four sums in their select order. The && chain
                       // stops at the first detail read that fails, after fail has set *error.
                       p.paidLeaveDays = r.value(1).toInt();
                       p.paidLeave = st(r.value(2));
                       p.unpaidLeavePerson = r.value(3).toInt();
                       p.unpaidLeaveEmployer = r.value(4).toInt();
                   }) &&
           // Sick days by payer: 1 the institute, 2 the employer.
           details(
               QStringLiteral(
                   "sum(iif(D.NUM_PLATEC = 1, D.DNI_BOLN, 0)), sum(iif(D.NUM_PLATEC = 2, D.DNI_BOLN, 0))"),
               QStringLiteral("VEDN_BOLN"),
               [](StatPayRow& p, const QSqlQuery& r) {
                   p.sickInstituteDays = r.value(1).toInt();
                   p.sickEmployerDays = r.value(2).toInt();
               }) &&
           details(QStringLiteral("sum(D.IZV_TR_CHASA)"), QStringLiteral("VEDN_IZV_TR"),
                   [](StatPayRow& p, const QSqlQuery& r) { p.overtimeHours = r.value(1).toInt(); }) &&
           details(QStringLiteral("sum(D.SUMA_DOBAVKA)"), QStringLiteral("VEDN_DOBAVKI"),
                   [](StatPayRow& p, const QSqlQuery& r) { p.additional = st(r.value(1)); }) &&
           // Compensations: kinds 1 and 2 (art. 224) in days, 3 to 8 in salaries.
           details(
               QStringLiteral("sum(iif(D.VID_OBEZST in (1, 2), D.SUMA_OTP, iif(D.VID_OBEZST between 3 and 8, "
                              "D.SUMA_ZAPL, 0)))"),
               QStringLiteral("VEDN_OBEZST"),
               [](StatPayRow& p, const QSqlQuery& r) { p.compensations += st(r.value(1)); });
}

} // namespace

// Checks the quarter and year, then reads once the persons, the first NORMI_NOI row and every
// DANYK_MES band. It then loads the three months; quarter 3 gives months 7, 8 and 9, each input
// getting its own copy of the shared lists. On a failure, months keeps the inputs appended so far.
bool loadQuarterInputs(QSqlDatabase db, int firm, int year, int quarter, QList<StatMonthInput>* months,
                       QString* error, const std::function<void(int)>& progress) {
    months->clear();
    if (quarter < 1 || quarter > 4)
        return failText(QStringLiteral("Тримесечието трябва да е от 1 до 4"), error);
    if (year < 1 || year > 9999)
        return failText(QStringLiteral("Годината трябва да е четирицифрено число"), error);
    QList<StatPerson> persons;
    if (!loadStatPersons(db, firm, &persons, error))
        return false;
    QVariant minWage;
    QList<TaxBand> bands;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // first 1 without an order by takes whichever row the server returns first.
        if (!q.exec(QStringLiteral("select first 1 MIN_ZAPL from NORMI_NOI")))
            return fail(q, error);
        if (q.next())
            minWage = q.value(0);
        if (!q.exec(QStringLiteral("select OT_LV, DO_LV, DOP_LV, PROC from DANYK_MES")))
            return fail(q, error);
        while (q.next())
            bands.append(
                {q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()});
        if (q.lastError().isValid())
            return fail(q, error);
    }
    for (int k = 0; k < 3; ++k) {
        StatMonthInput in;
        in.persons = persons;
        in.minimumWage = minWage.toDouble();
        in.bands = bands;
        if (!loadMonth(db, firm, year, (quarter - 1) * 3 + k + 1, &in, error))
            return false;
        months->append(in);
        // PROGRESS, when set, gets 1, 2 and 3, each after its month is appended.
        if (progress)
            progress(k + 1);
    }
    return true;
}

// The input is reset and given the year before the check, so a refused year still comes back as an
// empty input carrying that year.
bool loadYearInput(QSqlDatabase db, int firm, int year, StatYearInput* input, QString* error) {
    *input = StatYearInput();
    input->year = year;
    if (year < 1 || year > 9999)
        return failText(QStringLiteral("Годината трябва да е четирицифрено число"), error);
    if (!loadStatPersons(db, firm, &input->persons, error))
        return false;
    // The refill and the read back stand together: another workstation's report of the same
    // company and year waits for this one.
    store::OwnTransaction tx(db);
    {
        // The inner scope releases the query before tx.commit runs.
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral(
                "select VID_OSIGUREN_12, NUMPOL, NKATPERS, KOD_KT, RAB_VREME_CHASA, OTRAB_DNI, OTRAB_CHASA, "
                "G1000_3, G3100, G3120, G3130, G3133, G3140, G3150, G3160, G3162, G3163, G3170 "
                "from VIEWSTATISTIKA_GGGG(:NUMFIRMA, :GGGGMMOT, :GGGGMMDO)")))
            return fail(q, error);
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        // The whole calendar year is read: 2024 gives "202401" to "202412".
        q.bindValue(QStringLiteral(":GGGGMMOT"), monthKey(year, 1));
        q.bindValue(QStringLiteral(":GGGGMMDO"), monthKey(year, 12));
        if (!q.exec())
            return fail(q, error);
        while (q.next()) {
            StatYearViewRow v;
            v.kind = q.value(0).toInt();
            v.sex = q.value(1).toInt();
            v.category = q.value(2).toInt();
            v.contractGround = q.value(3).toInt();
            // A null working-time column reads as 8 hours.
            v.hours = q.value(4).isNull() ? 8 : q.value(4).toDouble();
            v.workedDays = q.value(5).toInt();
            v.workedHours = q.value(6).toInt();
            // The pointers follow the order of the eleven money columns, which start at column 7
            // of the select. The loop relies on both orders matching.
            qint64* amounts[] = {&v.g1000_3, &v.g3100, &v.g3120, &v.g3130, &v.g3133, &v.g3140,
                                 &v.g3150,   &v.g3160, &v.g3162, &v.g3163, &v.g3170};
            for (int i = 0; i < 11; ++i)
                *amounts[i] = st(q.value(7 + i));
            input->view.append(v);
        }
        if (q.lastError().isValid())
            return fail(q, error);
        if (!q.prepare(QStringLiteral("select KOD_OSIGUREN, NUMPOL, NKATPERS, RAB_VREME_CHASA, MAICH_PL_DNI, "
                                      "MAICH_NPL_DNI from STATISTIKA_GOD_SRSPIS "
                                      "where NUMFIRMA = :NUMFIRMA and GODINA = :GODINA")))
            return fail(q, error);
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        q.bindValue(QStringLiteral(":GODINA"), year);
        if (!q.exec())
            return fail(q, error);
        while (q.next()) {
            StatYearListRow l;
            l.kind = q.value(0).toInt();
            l.sex = q.value(1).toInt();
            l.category = q.value(2).toInt();
            // A null working-time column reads as 8 hours here too, as in the view rows.
            l.hours = q.value(3).isNull() ? 8 : q.value(3).toDouble();
            l.maternityPaid = q.value(4).toInt();
            l.maternityUnpaid = q.value(5).toInt();
            input->list.append(l);
        }
        if (q.lastError().isValid())
            return fail(q, error);
    }
    // The result is the commit's. The early returns above leave without committing.
    return tx.commit(error);
}

// Lists a table's columns from the server's system table RDB$RELATION_FIELDS in field position
// order. trim strips the trailing blanks the name column may hold. An unknown table gives an empty
// list and success.
bool tableColumns(QSqlDatabase db, const QString& table, QStringList* columns, QString* error) {
    columns->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                                  "where RDB$RELATION_NAME = :T order by RDB$FIELD_POSITION")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":T"), table);
    if (!q.exec())
        return fail(q, error);
    while (q.next())
        columns->append(q.value(0).toString());
    if (q.lastError().isValid())
        return fail(q, error);
    return true;
}

} // namespace kolv::worktime
