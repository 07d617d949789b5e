/*
 * Reads and writes the annual income-tax reconciliation. loadAnnualInputs builds each person's
 * year in three passes: the person rows with the relief norms, the payroll rows of the year's
 * marked months (found by loadMarkedMonths) summed into five figures, and the other employers'
 * rows. runAnnualTax passes those inputs to reconcileAnnualTax and inserts or updates one
 * VEDOMOST_GOD_DANYK row per person in a single transaction, after checking the month lock.
 * resetAnnualTax and setAnnualTax go through the same lock check in lockedOrRun. Amounts are held
 * in stotinki in memory and written to the database divided by 100.
 */
#include "payroll/annual_tax_store.h"

#include "core/money.h"
#include "payroll/vedomost_store.h"
#include "store/column_checks.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace kolv::payroll {

using store::fail;
using store::failText;

// Accepts exactly four ASCII digits with a value of at least 1900, and writes *year only on
// success. For example, "2024" gives 2024, while "24" fails the pattern and "0999" matches the
// pattern but fails the lower bound.
bool validYearText(const QString& text, int* year) {
    static const QRegularExpression four(QStringLiteral("^[0-9]{4}$"));
    if (!four.match(text).hasMatch())
        return false;
    const int y = text.toInt();
    if (y < 1900)
        return false;
    if (year)
        *year = y;
    return true;
}

// The bounds are bound as text, year + "01" and year + "12" (2024 gives "202401" and "202412"), so
// only months of that year fall between them. Months are appended to *months without clearing it
// first. The sorted order lets callers take the first and last entries as the year's span.
bool loadMarkedMonths(QSqlDatabase db, int year, QStringList* months, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select GGGGMM from GODMES where GOD_DAN_DANE = 1 and GGGGMM between :OT and :DO "
                           "order by GGGGMM")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":OT"), QString::number(year) + QStringLiteral("01"));
    q.bindValue(QStringLiteral(":DO"), QString::number(year) + QStringLiteral("12"));
    if (!q.exec())
        return fail(q, error);
    while (q.next())
        months->append(q.value(0).toString());
    return true;
}

namespace {

// A NULL column counts as zero stotinki; any other value goes through toStotinki.
qint64 st(const QVariant& v) {
    return v.isNull() ? 0 : toStotinki(v.toDouble());
}

// Reads the five figures by column name, so it serves both the payroll-view query and the
// other-employers query, since both select these names.
AnnualFigures figuresOf(const QSqlQuery& q) {
    AnnualFigures f;
    f.oblagDohod = st(q.value(QStringLiteral("OBLAG_DOHOD")));
    f.sumPensOzmBezrL = st(q.value(QStringLiteral("SUM_PENS_OZM_BEZR_L")));
    f.sumZovL = st(q.value(QStringLiteral("SUM_ZOV_L")));
    f.sumDzpoUpfL = st(q.value(QStringLiteral("SUM_DZPO_UPF_L")));
    f.danykFl = st(q.value(QStringLiteral("DANYK_FL")));
    return f;
}

} // namespace

bool loadAnnualInputs(QSqlDatabase db, int firm, int year, const QList<int>& shifyrs,
                      QHash<int, AnnualPersonInput>* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // With exactly one person the filter goes into the SQL. With several persons, or none, every
    // person of the company is read and filtered below.
    const bool one = shifyrs.size() == 1;
    // The persons: disability and children; the relief norms beside each.
    if (!q.prepare(
            QStringLiteral(
                "select p.SHIFYR, p.INVALID_DA_NE, p.DECA_BROI, d.NEOBL_MIN, d.SUMA_1, d.SUMA_2, "
                "d.SUMA_3, p.KOD_OSIGUREN from PERSONAL p left join (select first 1 * from NORMI_DOD) d "
                "on 1 = 1 "
                "where p.NUMFIRMA = :NUMFIRMA") +
            (one ? QStringLiteral(" and p.SHIFYR = :SHIFYR") : QString())))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (one)
        q.bindValue(QStringLiteral(":SHIFYR"), shifyrs.first());
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        const int shifyr = q.value(0).toInt();
        // An empty SHIFYRS keeps every person; otherwise persons not in the list are dropped. Only
        // persons reached here get an entry in *out, and the later passes skip any SHIFYR without
        // one.
        if (!shifyrs.isEmpty() && !shifyrs.contains(shifyr))
            continue;
        AnnualPersonInput& p = (*out)[shifyr];
        p.input.invalid = q.value(1).toInt() == 1;
        p.input.deca = q.value(2).toInt();
        p.input.norms = {q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                         q.value(6).toDouble()};
        // Without payroll rows of the year the contract's own kind decides (replaced below).
        p.civilContract = q.value(7).toInt() == 14;
    }
    // Frees the result set before the same query object is prepared again.
    q.finish();

    // The payroll view over the year's marked months, every person of the company at once.
    QStringList months;
    if (!loadMarkedMonths(db, year, &months, error))
        return false;
    // Without marked months the payroll pass is skipped, so each person's payroll sums and month
    // list keep their defaults.
    if (!months.isEmpty()) {
        if (!q.prepare(
                // The rows and columns of the payroll view with the reconciliation's bounds (every
                // department, personnel category and birth group; insured kinds 1-11 and 13-99),
                // read from the stored rows themselves: the five figures are stored columns, and
                // the view's sums of detail rows would cost most of the run.
                QStringLiteral(
                    "select v.SHIFYR, v.GGGGMM, g.GODMESIME, v.VID_OSIGUREN_12, v.OBLAG_DOHOD, "
                    "v.SUM_PENS_OZM_BEZR_L, v.SUM_ZOV_L, v.SUM_DZPO_UPF_L, v.SUM_OSIG_VNOSKA, "
                    "v.DAN_OSNOVA, v.DANYK_FL from VEDOMOST v join GODMES g on g.GGGGMM = v.GGGGMM "
                    "where v.NUMFIRMA = :NUMFIRMA and v.SHIFYR between :SHIFYR_OT and :SHIFYR_DO "
                    "and v.GGGGMM between :GGGGMM_OT and :GGGGMM_DO and g.GOD_DAN_DANE = 1 "
                    "and v.NUM_CEH between 0 and 10000 and v.NUM_KAT_PERS between 0 and 1000 "
                    "and v.PR60_SL59 between 0 and 1 and (v.VID_OSIGUREN_12 between 1 and 11 "
                    "or v.VID_OSIGUREN_12 between 13 and 99) order by v.SHIFYR, v.GGGGMM")))
            return fail(q, error);
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        // With several persons the whole range 0..32767 is used, and the find below drops any
        // SHIFYR not in *out. The month bounds run from the first to the last marked month, and
        // the join's GOD_DAN_DANE = 1 keeps out unmarked months lying between them.
        q.bindValue(QStringLiteral(":SHIFYR_OT"), one ? shifyrs.first() : 0);
        q.bindValue(QStringLiteral(":SHIFYR_DO"), one ? shifyrs.first() : 32767);
        q.bindValue(QStringLiteral(":GGGGMM_OT"), months.first());
        q.bindValue(QStringLiteral(":GGGGMM_DO"), months.last());
        if (!q.exec())
            return fail(q, error);
        while (q.next()) {
            const auto it = out->find(q.value(0).toInt());
            if (it == out->end())
                continue;
            // Rows are ordered by SHIFYR and then GGGGMM, so an empty month list means this is the
            // person's first row of the year. That row's VID_OSIGUREN_12 replaces the personnel
            // kind in the civil-contract test.
            if (it->months.isEmpty())
                it->civilContract = q.value(3).toInt() == 14;
            it->input.payroll += figuresOf(q);
            const QSqlRecord rec = q.record();
            QVariantMap row;
            // Index 0 (SHIFYR) is left out. Every other selected column (GGGGMM, GODMESIME, the
            // kind and the figures) is kept as the month's row.
            for (int i = 1; i < rec.count(); ++i)
                row.insert(rec.fieldName(i), rec.value(i));
            it->months.append(row);
        }
        q.finish();
    }

    // The other employers of the year.
    if (!q.prepare(
            QStringLiteral("select d.SHIFYR, d.IME_FIRMA, d.BULSTAT, d.OBLAG_DOHOD, d.SUM_PENS_OZM_BEZR_L, "
                           "d.SUM_ZOV_L, d.SUM_DZPO_UPF_L, d.DANYK_FL from VEDOMOST_DRUG_RABOTOD d "
                           "join PERSONAL p on p.SHIFYR = d.SHIFYR "
                           "where p.NUMFIRMA = :NUMFIRMA and d.GGGG = :GGGG") +
            (one ? QStringLiteral(" and d.SHIFYR = :SHIFYR") : QString())))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGG"), year);
    if (one)
        q.bindValue(QStringLiteral(":SHIFYR"), shifyrs.first());
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        const auto it = out->find(q.value(0).toInt());
        if (it == out->end())
            continue;
        // Each row becomes one OtherEmployer with its name, BULSTAT and figures; several rows for
        // one person all append.
        it->input.others.append(OtherEmployer{q.value(1).toString(), q.value(2).toString(), figuresOf(q)});
    }
    return true;
}

namespace {

// The stored list is emptied because the run did not commit. Results and skipped keep whatever
// they had reached.
AnnualRunResult failedRun(AnnualRunResult r, const QString& error) {
    r.ok = false;
    r.error = error;
    r.stored.clear();
    return r;
}

} // namespace

AnnualRunResult runAnnualTax(QSqlDatabase db, int firm, const QString& ggggmm, const QList<int>& persons,
                             const std::function<void(int done, int total)>& progress) {
    AnnualRunResult r;
    QString error;
    // Everything below runs in one transaction, and the lock is checked inside it before any
    // write.
    store::OwnTransaction tx(db);
    if (!tx.own())
        return failedRun(r, tx.beginError());
    // monthLocked reports a read failure through its error text, so that text is checked before
    // the locked flag is trusted.
    const bool locked = monthLocked(db, ggggmm, &error);
    if (!error.isEmpty())
        return failedRun(r, error);
    if (locked)
        return failedRun(r, lockedMonthText(ggggmm));
    QHash<int, AnnualPersonInput> inputs;
    // The year is the first four characters of GGGGMM, so "202412" reads year 2024.
    if (!loadAnnualInputs(db, firm, ggggmm.left(4).toInt(), persons, &inputs, &error))
        return failedRun(r, error);
    QHash<int, int> rows; // SHIFYR -> AUTONUM of the month's result
    QSqlQuery q(db);
    // The company's existing results of the month (shifyr 0 means every person) decide between
    // insert and update. A SHIFYR seen twice keeps the last AUTONUM.
    if (!execAnnualRows(q, firm, ggggmm, 0, &error))
        return failedRun(r, error);
    while (q.next())
        rows.insert(q.value(QStringLiteral("SHIFYR")).toInt(), q.value(QStringLiteral("AUTONUM")).toInt());
    q.finish();

    QSqlQuery ins(db), upd(db);
    // Both statements are prepared once and rebound for each person. On failure, the message comes
    // from whichever of the two carries an error.
    if (!ins.prepare(
            QStringLiteral("insert into VEDOMOST_GOD_DANYK (GGGGMM, SHIFYR, GOD_DANYK, GOD_DANYK_KOREKCIA, "
                           "OBLEK_INVALID, OBLEK_DECA) values (:GGGGMM, :SHIFYR, :GOD_DANYK, "
                           ":GOD_DANYK_KOREKCIA, :OBLEK_INVALID, :OBLEK_DECA)")) ||
        !upd.prepare(QStringLiteral(
            "update VEDOMOST_GOD_DANYK set GGGGMM = :GGGGMM, SHIFYR = :SHIFYR, "
            "GOD_DANYK = :GOD_DANYK, GOD_DANYK_KOREKCIA = :GOD_DANYK_KOREKCIA, "
            "OBLEK_INVALID = :OBLEK_INVALID, OBLEK_DECA = :OBLEK_DECA where AUTONUM = :AUTONUM")))
        return failedRun(r, ins.lastError().isValid() ? ins.lastError().text() : upd.lastError().text());
    for (int i = 0; i < persons.size(); ++i) {
        const int shifyr = persons.at(i);
        const auto in = inputs.constFind(shifyr);
        // A person in PERSONS with no loaded input is neither stored nor skipped, but still counts
        // for progress.
        if (in != inputs.constEnd()) {
            if (in->civilContract) {
                r.skipped << shifyr;
            } else {
                const AnnualResult res = reconcileAnnualTax(in->input);
                r.results.insert(shifyr, res);
                const bool update = rows.contains(shifyr);
                QSqlQuery& w = update ? upd : ins;
                w.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
                w.bindValue(QStringLiteral(":SHIFYR"), shifyr);
                // Results are in stotinki and are written as units, so 12345 is stored as 123.45.
                w.bindValue(QStringLiteral(":GOD_DANYK"), res.godDanyk / 100.0);
                w.bindValue(QStringLiteral(":GOD_DANYK_KOREKCIA"), res.godDanykKorekcia / 100.0);
                w.bindValue(QStringLiteral(":OBLEK_INVALID"), res.oblekInvalid / 100.0);
                w.bindValue(QStringLiteral(":OBLEK_DECA"), res.oblekDeca / 100.0);
                if (update)
                    w.bindValue(QStringLiteral(":AUTONUM"), rows.value(shifyr));
                // The first failing write ends the whole run, with the person's SHIFYR in the
                // message.
                if (!w.exec()) {
                    fail(w, &error);
                    return failedRun(r, QStringLiteral("Лице %1: %2").arg(shifyr).arg(error));
                }
                r.stored << shifyr;
            }
        }
        // Progress is reported after every entry of PERSONS, whether written or not; with three
        // persons it reports 1/3, 2/3 and 3/3.
        if (progress)
            progress(i + 1, int(persons.size()));
    }
    if (!tx.commit(&error))
        return failedRun(r, error);
    return r;
}

// FIRM 0 and SHIFYR 0 drop their filters, and only the month is always bound. The executed
// forward-only query, ordered by SHIFYR, is left for the caller to step through.
bool execAnnualRows(QSqlQuery& q, int firm, const QString& ggggmm, int shifyr, QString* error) {
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select r.* from VEDOMOST_GOD_DANYK r join PERSONAL p on p.SHIFYR = r.SHIFYR "
                           "where r.GGGGMM = :GGGGMM") +
            (firm > 0 ? QStringLiteral(" and p.NUMFIRMA = :NUMFIRMA") : QString()) +
            (shifyr > 0 ? QStringLiteral(" and r.SHIFYR = :SHIFYR") : QString()) +
            QStringLiteral(" order by r.SHIFYR")))
        return fail(q, error);
    if (firm > 0)
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    if (shifyr > 0)
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    // fail is reached only when exec fails, and its result becomes the return value.
    return q.exec() || fail(q, error);
}

namespace {

// F inside one transaction, refused in a locked month.
template <typename F> bool lockedOrRun(QSqlDatabase db, const QString& ggggmm, QString* error, F&& f) {
    // The lock is checked inside the transaction it guards. F runs only when the month is open,
    // and commit is attempted only when F returns true.
    store::OwnTransaction tx(db);
    if (!tx.own())
        return failText(tx.beginError(), error);
    QString err;
    const bool locked = monthLocked(db, ggggmm, &err);
    if (!err.isEmpty())
        return failText(err, error);
    if (locked)
        return failText(lockedMonthText(ggggmm), error);
    return f() && tx.commit(error);
}

} // namespace

bool resetAnnualTax(QSqlDatabase db, int firm, const QString& ggggmm, int* rows, QString* error) {
    return lockedOrRun(db, ggggmm, error, [&] {
        QSqlQuery q(db);
        // Removes only the month's rows of the company's persons, selected through
        // PERSONAL.NUMFIRMA.
        q.prepare(QStringLiteral("delete from VEDOMOST_GOD_DANYK where GGGGMM = :GGGGMM and SHIFYR in "
                                 "(select SHIFYR from PERSONAL where NUMFIRMA = :NUMFIRMA)"));
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        if (!q.exec())
            return fail(q, error);
        // *rows receives the driver's affected-row count when a pointer is given.
        if (rows)
            *rows = q.numRowsAffected();
        return true;
    });
}

namespace {

// A money value typed or given: at most two decimals, finite; NEGATIVE allowed or not.
bool moneyOf(const QVariant& v, const QString& column, bool negative, double* out, QString* error) {
    QString why;
    double d = 0.0;
    // Text goes through parseMoneyText; other values are converted to double and checked by
    // checkMoneyValue. Either way, the accepted amount is rounded by roundMoney.
    if (v.typeId() == QMetaType::QString) {
        if (!parseMoneyText(v.toString(), column, &d, &why))
            return failText(why, error);
    } else {
        d = v.toDouble();
        if (!checkMoneyValue(d, column, &why))
            return failText(why, error);
    }
    if (!negative && d < 0)
        return failText(QStringLiteral("%1 не може да е отрицателна сума.").arg(column), error);
    *out = roundMoney(d);
    return true;
}

} // namespace

bool setAnnualTax(QSqlDatabase db, int shifyr, const QString& ggggmm, const QVariantMap& values,
                  QString* error) {
    static const QStringList allowed = {QStringLiteral("GOD_DANYK"), QStringLiteral("GOD_DANYK_KOREKCIA"),
                                        QStringLiteral("OBLEK_INVALID"), QStringLiteral("OBLEK_DECA")};
    // An empty map is refused before any database access.
    if (values.isEmpty())
        return failText(QStringLiteral("Няма променени полета."), error);
    QVariantMap money;
    // All keys are checked and converted before the transaction starts, so one bad value leaves
    // the row untouched. Only GOD_DANYK_KOREKCIA may be negative.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (!allowed.contains(it.key()))
            return failText(QStringLiteral("Полето %1 не се променя тук.").arg(it.key()), error);
        double d = 0.0;
        if (!moneyOf(it.value(), it.key(), it.key() == u"GOD_DANYK_KOREKCIA", &d, error))
            return false;
        money.insert(it.key(), d);
    }
    return lockedOrRun(db, ggggmm, error, [&] {
        QStringList sets;
        for (auto it = money.constBegin(); it != money.constEnd(); ++it)
            sets << it.key() + QStringLiteral(" = :") + it.key();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update VEDOMOST_GOD_DANYK set ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" where GGGGMM = :GGGGMM and SHIFYR = :SHIFYR"));
        for (auto it = money.constBegin(); it != money.constEnd(); ++it)
            q.bindValue(u':' + it.key(), it.value());
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
        if (!q.exec())
            return fail(q, error);
        // When no row is affected, the person has no result for the month, and this is reported as
        // a failure.
        if (q.numRowsAffected() < 1)
            return failText(
                QStringLiteral("Лицето %1 няма изчислен годишен данък за %2.").arg(shifyr).arg(ggggmm),
                error);
        return true;
    });
}

// Function-local static list, built once and returned by reference.
const QStringList& otherIncomeMoneyColumns() {
    static const QStringList columns = {QStringLiteral("OBLAG_DOHOD"), QStringLiteral("SUM_PENS_OZM_BEZR_L"),
                                        QStringLiteral("SUM_ZOV_L"),   QStringLiteral("SUM_DZPO_UPF_L"),
                                        QStringLiteral("DAN_OSNOVA"),  QStringLiteral("DANYK_FL")};
    return columns;
}

namespace {

const QStringList& otherIncomeTextColumns() {
    static const QStringList columns = {QStringLiteral("IME_FIRMA"), QStringLiteral("BULSTAT"),
                                        QStringLiteral("TDD"), QStringLiteral("TDD_SMETKA")};
    return columns;
}

// VALUES checked and converted: money columns as amounts not below 0, texts within their length.
bool otherIncomeValues(QSqlDatabase db, const QVariantMap& values, QVariantMap* out, QString* error) {
    // Each key must be a money or text column, and any other key fails the whole call. Values
    // accumulate in *out, and checkColumnValues then checks them against VEDOMOST_DRUG_RABOTOD.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (otherIncomeMoneyColumns().contains(it.key())) {
            double d = 0.0;
            if (!moneyOf(it.value(), it.key(), false, &d, error))
                return false;
            out->insert(it.key(), d);
        } else if (otherIncomeTextColumns().contains(it.key())) {
            out->insert(it.key(), it.value().toString());
        } else {
            return failText(QStringLiteral("Непознато поле: %1").arg(it.key()), error);
        }
    }
    return store::checkColumnValues(db, QStringLiteral("VEDOMOST_DRUG_RABOTOD"), *out, error);
}

bool yearRefusal(int year, QString* error) {
    // Accepts 1900 through 9999 inclusive, the same range that validYearText's four digits and
    // lower bound allow.
    if (year < 1900 || year > 9999)
        return failText(QStringLiteral("Годината трябва да е от четири цифри."), error);
    return true;
}

} // namespace

bool addOtherIncome(QSqlDatabase db, int shifyr, int year, const QVariantMap& values, QString* error) {
    if (!yearRefusal(year, error))
        return false;
    QVariantMap row;
    if (!otherIncomeValues(db, values, &row, error))
        return false;
    // After the checks, at least one of name or BULSTAT must be non-blank once trimmed.
    if (row.value(QStringLiteral("IME_FIRMA")).toString().trimmed().isEmpty() &&
        row.value(QStringLiteral("BULSTAT")).toString().trimmed().isEmpty())
        return failText(QStringLiteral("Липсва име или БУЛСТАТ на другия работодател."), error);
    // SHIFYR and GGGG are added after validation; passed in VALUES, they would already have failed
    // as unknown fields.
    row.insert(QStringLiteral("SHIFYR"), shifyr);
    row.insert(QStringLiteral("GGGG"), year);
    QStringList cols, marks;
    // Column names and placeholders come from the same walk over the map, so both follow its
    // key-sorted order.
    for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
        cols << it.key();
        marks << u':' + it.key();
    }
    // No month lock is consulted for other-employer rows.
    store::OwnTransaction tx(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into VEDOMOST_DRUG_RABOTOD (") + cols.join(QStringLiteral(", ")) +
              QStringLiteral(") values (") + marks.join(QStringLiteral(", ")) + u')');
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    if (!q.exec())
        return fail(q, error);
    return tx.commit(error);
}

// Selects every column of the person's rows for the year, with no stated order.
bool execOtherIncome(QSqlQuery& q, int shifyr, int year, QString* error) {
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select * from VEDOMOST_DRUG_RABOTOD where SHIFYR = :SHIFYR and GGGG = :GGGG")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    q.bindValue(QStringLiteral(":GGGG"), year);
    return q.exec() || fail(q, error);
}

bool deleteOtherIncome(QSqlDatabase db, int shifyr, int year, const QVariantMap& match, int* rows,
                       QString* error) {
    if (!yearRefusal(year, error))
        return false;
    QVariantMap row;
    if (!otherIncomeValues(db, match, &row, error))
        return false;
    // Each MATCH column adds an equality condition, so an empty MATCH deletes all of the person's
    // rows for the year. Money values are matched using the rounded amount from otherIncomeValues.
    QString where = QStringLiteral("SHIFYR = :SHIFYR and GGGG = :GGGG");
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        where += QStringLiteral(" and ") + it.key() + QStringLiteral(" = :") + it.key();
    store::OwnTransaction tx(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("delete from VEDOMOST_DRUG_RABOTOD where ") + where);
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    q.bindValue(QStringLiteral(":GGGG"), year);
    for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        q.bindValue(u':' + it.key(), it.value());
    if (!q.exec())
        return fail(q, error);
    if (rows)
        *rows = q.numRowsAffected();
    return tx.commit(error);
}

} // namespace kolv::payroll
