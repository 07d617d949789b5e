/*
 * Reads and writes sick leave in three registers: institute documents (BOLN2007), older
 * certificates (BOLN_G) and sick-pay base months (BOLN_BAZA). A document or certificate save runs
 * in a fixed order. First the refusal checks: reference, calendar period, overlapping leave, then
 * the register's own check. Then, inside a store::OwnTransaction, it restores the edited record's
 * stored period, marks the new period with the kind's Form 76 code, writes the main row through
 * writeRow, moves or adds day rows, and commits. Every early return after the transaction opens
 * comes before tx.commit. Base months are a single writeRow, and the list functions only prepare
 * and execute queries for the caller to read.
 */
#include "worktime/sick_leave_store.h"

#include "core/dates.h"
#include "personnel/person_store.h"
#include "store/own_transaction.h"
#include "store/store_util.h"
#include "worktime/form76_store.h"

#include <QDateTime>
#include <QSqlError>

namespace kolv::worktime {

namespace {

using store::dateOf;
using store::fail;
using store::ts;

// Used only by writeRow. A QDate is converted to the timestamp form from ts, and an empty string
// becomes a null QVariant, so a blank text field is stored as null rather than as ''.
QVariant bindable(const QVariant& v) {
    if (v.typeId() == QMetaType::QDate)
        return ts(v.toDate());
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return QVariant();
    return v;
}

// Refused means a rule stopped the save before anything was written; failed (Error) means a query
// or load failed. Both carry autonum 0.
StoreResult refused(const QString& message) {
    return {StoreOutcome::Refused, message, 0};
}

StoreResult failed(const QString& error) {
    return {StoreOutcome::Error, error, 0};
}

// On success this returns true. On failure it returns whatever store::fail gives, which is the
// same path the other helpers use for query errors.
bool exec(QSqlQuery& q, QString* error) {
    return q.exec() || fail(q, error);
}

// The person's kind of insured person (0 when empty).
bool kindOfInsured(QSqlDatabase db, int shifyr, int* kod, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select KOD_OSIGUREN from PERSONAL where SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    if (!q.exec())
        return fail(q, error);
    *kod = q.next() ? q.value(0).toInt() : 0;
    return true;
}

// Moves the day rows of a record whose first day changed (TABLE.COLUMN = the first day).
bool moveDayRows(QSqlDatabase db, const QString& table, const QString& column, int shifyr,
                 const QDate& oldFrom, const QDate& newFrom, QString* error) {
    // Day rows are keyed by SHIFYR and the record's first day, so only a changed first day
    // requires them to be rewritten.
    if (oldFrom == newFrom)
        return true;
    QSqlQuery q(db);
    // The table and column come from the callers' literals and are spliced into the text. %2 fills
    // both places, and only the values are bound.
    q.prepare(QStringLiteral("update %1 set %2 = :NEW_N where SHIFYR = :SHIFYR and %2 = :OLD_N")
                  .arg(table, column));
    q.bindValue(QStringLiteral(":NEW_N"), ts(newFrom));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    q.bindValue(QStringLiteral(":OLD_N"), ts(oldFrom));
    return exec(q, error);
}

// Removes every row of the person whose first-day column equals FROM.
bool deleteDayRows(QSqlDatabase db, const QString& table, const QString& column, int shifyr,
                   const QDate& from, QString* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("delete from %1 where SHIFYR = :SHIFYR and %2 = :N").arg(table, column));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    q.bindValue(QStringLiteral(":N"), ts(from));
    return exec(q, error);
}

// A missing AUTONUM deletes nothing and still counts as success.
bool deleteByAutonum(QSqlDatabase db, const QString& table, int autonum, QString* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("delete from %1 where AUTONUM = :AUTONUM").arg(table));
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    return exec(q, error);
}

// Inserts or updates a row of TABLE from VALUES (column -> value); returns its AUTONUM.
bool writeRow(QSqlDatabase db, const QString& table, int autonum, const QVariantMap& values, int* out,
              QString* error) {
    // The per-table value check runs before any SQL is built. A non-empty refusal text is reported
    // as the error through failText.
    const QString refusal = personnel::rowValuesRefusal(db, table, values);
    if (!refusal.isEmpty())
        return store::failText(refusal, error);
    QSqlQuery q(db);
    QStringList cols = values.keys();
    QStringList parts;
    // An autonum above 0 updates that row; otherwise the row is inserted and its AUTONUM is read
    // back. QVariantMap keys are sorted, so the values {SHIFYR, GGGGMM} on update produce "set
    // GGGGMM = :GGGGMM, SHIFYR = :SHIFYR where AUTONUM = :AUTONUM".
    if (autonum > 0) {
        for (const QString& c : cols)
            parts << c + QStringLiteral(" = :") + c;
        q.prepare(QStringLiteral("update %1 set %2 where AUTONUM = :AUTONUM")
                      .arg(table, parts.join(QStringLiteral(", "))));
        q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    } else {
        for (const QString& c : cols)
            parts << QStringLiteral(":") + c;
        // The insert uses the same sorted order, e.g. "(GGGGMM, SHIFYR) values (:GGGGMM, :SHIFYR)
        // returning AUTONUM". The returning clause lets the new key be read without a second
        // query.
        q.prepare(QStringLiteral("insert into %1 (%2) values (%3) returning AUTONUM")
                      .arg(table, cols.join(QStringLiteral(", ")), parts.join(QStringLiteral(", "))));
    }
    // Each placeholder is named after its column, so binding by name works for both the update and
    // the insert.
    for (const QString& c : cols)
        q.bindValue(QStringLiteral(":") + c, bindable(values.value(c)));
    if (!q.exec())
        return fail(q, error);
    // An update reports the AUTONUM it was given. An update that matched no row is not detected
    // here.
    if (autonum > 0) {
        *out = autonum;
        return true;
    }
    // The returning clause yields one row. If none can be read, that counts as a failure.
    if (!q.next())
        return fail(q, error);
    *out = q.value(0).toInt();
    return true;
}

} // namespace

// The order of this list fixes the select positions loadDocument reads after the nine fixed
// columns. saveDocument rejects any key of DocumentRow::other that is not in this list. The static
// list is built once on first call.
const QStringList& documentColumns() {
    static const QStringList cols = {
        QStringLiteral("BOLN_SERIA"),
        QStringLiteral("BOLN_GGGG"),
        QStringLiteral("BOLN_NUM"),
        QStringLiteral("DOK_PRILOGENIE_DANE"),
        QStringLiteral("PRILOG_DOK_BROI"),
        QStringLiteral("PRILOG_DOK_KODOVE"),
        QStringLiteral("MKB"),
        QStringLiteral("DEKL_BANK_SM_DANE"),
        QStringLiteral("BOLN_DATA_IZD"),
        QStringLiteral("BOLN_DATA_POLUCHEN"),
        QStringLiteral("OSIG_STAG_BOLN_DANE"),
        QStringLiteral("OSIG_STAG_BOLN_DATA"),
        QStringLiteral("OSIG_STAG_MAICH_DANE"),
        QStringLiteral("OSIG_STAG_MAICH_DATA"),
        QStringLiteral("TRUDOUSTR_DATA"),
        QStringLiteral("TRUDOUSTR_ZAP_N"),
        QStringLiteral("TRUDOUSTR_ZAP_DATA"),
        QStringLiteral("MARKER_VYZNAGR"),
        QStringLiteral("TRUDOUSTR_LV"),
    };
    return cols;
}

bool loadDocument(QSqlDatabase db, int autonum, DocumentRow* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The nine fixed columns come first, at indexes 0 to 8, and documentColumns() follows in list
    // order.
    q.prepare(QStringLiteral("select AUTONUM, SHIFYR, GGGGMM, DOK_DATA_OT, DOK_DATA_DO, DOK_DNI, DOK_VID, "
                             "P_V_BOLN_KOD, BOLN_PORED, ") +
              documentColumns().join(QStringLiteral(", ")) +
              QStringLiteral(" from BOLN2007 where AUTONUM = :AUTONUM"));
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    if (!q.exec())
        return fail(q, error);
    // A missing AUTONUM is reported with its own message rather than through fail.
    if (!q.next()) {
        if (error)
            *error = QStringLiteral("Няма документ с номер %1").arg(autonum);
        return false;
    }
    out->autonum = q.value(0).toInt();
    out->shifyr = q.value(1).toInt();
    out->ggggmm = q.value(2).toString();
    out->from = dateOf(q.value(3));
    out->to = dateOf(q.value(4));
    out->days = q.value(5).toInt();
    out->kind = q.value(6).toInt();
    out->pvKod = q.value(7).toInt();
    out->pored = q.value(8).toInt();
    out->other.clear();
    // Column i of the list sits at index 9 + i. Date-time values are cut to their date so that
    // other holds QDate, as saveDocument and bindable expect.
    for (int i = 0; i < documentColumns().size(); ++i) {
        QVariant v = q.value(9 + i);
        if (v.typeId() == QMetaType::QDateTime)
            v = v.toDateTime().date();
        out->other.insert(documentColumns().at(i), v);
    }
    return true;
}

// The maximum is taken over all of the firm's documents. A firm with no documents gives a null
// max, so proposedPored receives an empty optional.
bool proposedDocumentPored(QSqlDatabase db, int firm, int* pored, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select max(BOLN_PORED) from BOLN2007 where NUMFIRMA = :NUMFIRMA"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    std::optional<int> largest;
    if (q.next() && !q.value(0).isNull())
        largest = q.value(0).toInt();
    *pored = proposedPored(largest);
    return true;
}

StoreResult saveDocument(QSqlDatabase db, int firm, const DocumentRow& row) {
    QString error;
    // The calendar check runs only when the reference check passed, so at most one refusal text is
    // returned.
    QString refusal = personnel::referenceRefusal(db, {.firm = firm, .person = row.shifyr});
    if (refusal.isEmpty())
        refusal = personnel::calendarPeriodRefusal(db, row.from, row.to, QStringLiteral("Болничен"));
    if (!refusal.isEmpty())
        return refused(refusal);
    // Overlap is checked only when both dates are valid. Otherwise leave stays false and
    // checkDocument alone judges the dates.
    bool leave = false;
    if (row.from.isValid() && row.to.isValid() &&
        !leaveOverlaps(db, row.shifyr, row.from, row.to, &leave, &error))
        return failed(error);
    const SickRefusal why = checkDocument(leave, row.from, row.to);
    if (why != SickRefusal::None)
        return refused(sickRefusalMessage(SickRegister::Document, why));

    // The transaction opens only after every refusal, so a refused save has issued no writes.
    store::OwnTransaction tx(db);
    DocumentRow old;
    // An edit loads the stored row and restores its stored person and period before the new period
    // is marked. Without this, a shortened or moved period would keep its old marks.
    if (row.autonum > 0 && (!loadDocument(db, row.autonum, &old, &error) ||
                            !restorePeriod(db, firm, old.shifyr, old.from, old.to, &error)))
        return failed(error);
    // A kind whose code is 0 or less leaves the period unmarked.
    const int code = sickF76Code(SickRegister::Document, row.kind);
    if (code > 0 && !markPeriod(db, firm, row.shifyr, row.from, row.to, code, &error))
        return failed(error);

    QVariantMap values;
    // An unknown key fails the save inside the transaction, after the period was already restored
    // and marked but before the main row is written.
    for (auto it = row.other.constBegin(); it != row.other.constEnd(); ++it) {
        if (!documentColumns().contains(it.key()))
            return failed(QStringLiteral("Непозната колона на документ: ") + it.key());
        values.insert(it.key(), it.value());
    }
    values.insert(QStringLiteral("NUMFIRMA"), firm);
    values.insert(QStringLiteral("SHIFYR"), row.shifyr);
    values.insert(QStringLiteral("GGGGMM"), row.ggggmm);
    values.insert(QStringLiteral("DOK_DATA_OT"), row.from);
    values.insert(QStringLiteral("DOK_DATA_DO"), row.to);
    values.insert(QStringLiteral("DOK_DNI"), row.days);
    values.insert(QStringLiteral("DOK_VID"), row.kind);
    values.insert(QStringLiteral("P_V_BOLN_KOD"), row.pvKod);
    // The pored actually stored depends on the kind, through storedPored, not only on what was
    // entered.
    values.insert(QStringLiteral("BOLN_PORED"), storedPored(row.kind, row.pored));
    int autonum = 0;
    if (!writeRow(db, QStringLiteral("BOLN2007"), row.autonum, values, &autonum, &error))
        return failed(error);
    // Day rows are moved only after the main row is written, using the stored person and first
    // day. A new document has no day rows to move.
    if (row.autonum > 0) {
        for (const QString& t : {QStringLiteral("BOLN2007_NOI"), QStringLiteral("BOLN2007_FIRMA")})
            if (!moveDayRows(db, t, QStringLiteral("DOK_DATA_OT"), old.shifyr, old.from, row.from, &error))
                return failed(error);
    }
    int insured = 0;
    if (!kindOfInsured(db, row.shifyr, &insured, &error))
        return failed(error);
    // The employer's first-day row depends on whether the document is new, its kind, its
    // P_V_BOLN_KOD and the person's kind of insured, as judged by documentGetsEmployerFirstDay.
    // The row is a single day dated on the first day and filed under that day's month key.
    if (documentGetsEmployerFirstDay(row.autonum == 0, row.kind, row.pvKod, insured)) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into BOLN2007_FIRMA (SHIFYR, DOK_DATA_OT, GGGGMM, DOK_DNI) values "
                                 "(:SHIFYR, :DOK_DATA_OT, :GGGGMM, 1)"));
        q.bindValue(QStringLiteral(":SHIFYR"), row.shifyr);
        q.bindValue(QStringLiteral(":DOK_DATA_OT"), ts(row.from));
        q.bindValue(QStringLiteral(":GGGGMM"), monthKey(row.from));
        if (!exec(q, &error))
            return failed(error);
    }
    // The locked-payroll warning is computed after the commit and returned alongside a successful
    // result.
    if (!tx.commit(&error))
        return failed(error);
    return {
        StoreOutcome::Done, {}, autonum, personnel::lockedPayrollWarning(db, row.shifyr, row.from, row.to)};
}

// The steps run in this order: load, restore the stored period, delete both day-row tables by
// stored person and first day, delete the main row, commit. A missing AUTONUM fails with
// loadDocument's message.
StoreResult deleteDocument(QSqlDatabase db, int firm, int autonum) {
    QString error;
    store::OwnTransaction tx(db);
    DocumentRow old;
    if (!loadDocument(db, autonum, &old, &error) ||
        !restorePeriod(db, firm, old.shifyr, old.from, old.to, &error))
        return failed(error);
    for (const QString& t : {QStringLiteral("BOLN2007_NOI"), QStringLiteral("BOLN2007_FIRMA")})
        if (!deleteDayRows(db, t, QStringLiteral("DOK_DATA_OT"), old.shifyr, old.from, &error))
            return failed(error);
    if (!deleteByAutonum(db, QStringLiteral("BOLN2007"), autonum, &error) || !tx.commit(&error))
        return failed(error);
    return {StoreOutcome::Done, {}, autonum};
}

bool loadOlder(QSqlDatabase db, int autonum, OlderRow* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "select AUTONUM, SHIFYR, N_DATA_BOLN, K_DATA_BOLN, DNI_BOLN_OB, VID_BOLN, P_V_BOLN_KOD, "
        "BAZA_BOLN, MKB from BOLN_G where AUTONUM = :AUTONUM"));
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    if (!q.exec())
        return fail(q, error);
    if (!q.next()) {
        if (error)
            *error = QStringLiteral("Няма болничен с номер %1").arg(autonum);
        return false;
    }
    out->autonum = q.value(0).toInt();
    out->shifyr = q.value(1).toInt();
    out->from = dateOf(q.value(2));
    out->to = dateOf(q.value(3));
    out->days = q.value(4).toInt();
    out->kind = q.value(5).toInt();
    out->pvKod = q.value(6).toInt();
    out->baza = q.value(7).toString();
    // MKB is kept as a raw QVariant, so a null value stays null when it is saved back.
    out->mkb = q.value(8);
    return true;
}

StoreResult saveOlder(QSqlDatabase db, int firm, const OlderRow& row, int counterYear) {
    QString error;
    QString refusal = personnel::referenceRefusal(db, {.firm = firm, .person = row.shifyr});
    if (refusal.isEmpty())
        refusal = personnel::calendarPeriodRefusal(db, row.from, row.to, QStringLiteral("Болничен"));
    if (!refusal.isEmpty())
        return refused(refusal);
    bool leave = false;
    if (row.from.isValid() && row.to.isValid() &&
        !leaveOverlaps(db, row.shifyr, row.from, row.to, &leave, &error))
        return failed(error);
    // Unlike a document, the check also sees the kind and the base text, so it can refuse a kind
    // that needs a base month.
    const SickRefusal why = checkOlder(leave, row.kind, row.baza, row.from, row.to);
    if (why != SickRefusal::None)
        return refused(sickRefusalMessage(SickRegister::Older, why));

    store::OwnTransaction tx(db);
    OlderRow old;
    if (row.autonum > 0 && (!loadOlder(db, row.autonum, &old, &error) ||
                            !restorePeriod(db, firm, old.shifyr, old.from, old.to, &error)))
        return failed(error);
    const int code = sickF76Code(SickRegister::Older, row.kind);
    if (code > 0 && !markPeriod(db, firm, row.shifyr, row.from, row.to, code, &error))
        return failed(error);
    // BAZA_BOLN is trimmed, so a blank base becomes an empty string, which bindable then stores as
    // null.
    const QVariantMap values = {
        {QStringLiteral("SHIFYR"), row.shifyr},
        {QStringLiteral("N_DATA_BOLN"), row.from},
        {QStringLiteral("K_DATA_BOLN"), row.to},
        {QStringLiteral("DNI_BOLN_OB"), row.days},
        {QStringLiteral("VID_BOLN"), row.kind},
        {QStringLiteral("P_V_BOLN_KOD"), row.pvKod},
        {QStringLiteral("BAZA_BOLN"), row.baza.trimmed()},
        {QStringLiteral("MKB"), row.mkb},
    };
    int autonum = 0;
    if (!writeRow(db, QStringLiteral("BOLN_G"), row.autonum, values, &autonum, &error))
        return failed(error);
    // An edit moves the day rows in BOLN_P and BOLN_FIRMA. Only a new certificate is considered
    // for the employer's first day.
    if (row.autonum > 0) {
        for (const QString& t : {QStringLiteral("BOLN_P"), QStringLiteral("BOLN_FIRMA")})
            if (!moveDayRows(db, t, QStringLiteral("N_DATA_P"), old.shifyr, old.from, row.from, &error))
                return failed(error);
    } else {
        int insured = 0;
        SickCounters counters;
        // The counters are read after the new BOLN_G row was written on the same connection, so
        // they already include this certificate. Its BOLN_FIRMA row is not there yet.
        if (!kindOfInsured(db, row.shifyr, &insured, &error) ||
            !loadSickCounters(db, row.shifyr, counterYear, &counters, &error))
            return failed(error);
        if (olderGetsEmployerFirstDay(true, counters.employerDays, row.pvKod, insured)) {
            QSqlQuery q(db);
            // An aggregate without group by always returns one row. So when TIP_BOLN has no row
            // for the kind, the day row is still inserted, with a null PROCENT_BOLN.
            q.prepare(
                QStringLiteral("insert into BOLN_FIRMA (SHIFYR, N_DATA_P, GGGGMM, DNI_BOLN_P, PROCENT_BOLN) "
                               "select :SHIFYR, :N_DATA_P, :GGGGMM, 1, max(PROC_BOLN) from TIP_BOLN where "
                               "VID_BOLN = :VID_BOLN"));
            q.bindValue(QStringLiteral(":SHIFYR"), row.shifyr);
            q.bindValue(QStringLiteral(":N_DATA_P"), ts(row.from));
            q.bindValue(QStringLiteral(":GGGGMM"), monthKey(row.from));
            q.bindValue(QStringLiteral(":VID_BOLN"), row.kind);
            if (!exec(q, &error))
                return failed(error);
        }
    }
    if (!tx.commit(&error))
        return failed(error);
    return {
        StoreOutcome::Done, {}, autonum, personnel::lockedPayrollWarning(db, row.shifyr, row.from, row.to)};
}

// Mirrors deleteDocument on BOLN_G, with BOLN_P and BOLN_FIRMA keyed by N_DATA_P.
StoreResult deleteOlder(QSqlDatabase db, int firm, int autonum) {
    QString error;
    store::OwnTransaction tx(db);
    OlderRow old;
    if (!loadOlder(db, autonum, &old, &error) ||
        !restorePeriod(db, firm, old.shifyr, old.from, old.to, &error))
        return failed(error);
    for (const QString& t : {QStringLiteral("BOLN_P"), QStringLiteral("BOLN_FIRMA")})
        if (!deleteDayRows(db, t, QStringLiteral("N_DATA_P"), old.shifyr, old.from, &error))
            return failed(error);
    if (!deleteByAutonum(db, QStringLiteral("BOLN_G"), autonum, &error) || !tx.commit(&error))
        return failed(error);
    return {StoreOutcome::Done, {}, autonum};
}

StoreResult saveBaseMonth(QSqlDatabase db, const BaseWindow& window, const BaseRow& row) {
    // The window check comes before any database access. The reference check is given only the
    // person, not a firm.
    if (!inBaseWindow(window, row.ggggmm))
        return refused(baseMonthRefusedMessage());
    const QString refusal = personnel::referenceRefusal(db, {.person = row.shifyr});
    if (!refusal.isEmpty())
        return refused(refusal);
    // A null value or one whose text is empty becomes 0; anything else is kept, so 12.5 stays 12.5
    // and "" becomes 0.
    auto zero = [](const QVariant& v) { return v.isNull() || v.toString().isEmpty() ? QVariant(0) : v; };
    const QVariantMap values = {
        {QStringLiteral("SHIFYR"), row.shifyr},
        {QStringLiteral("GGGGMM"), row.ggggmm},
        {QStringLiteral("RAB_DNI"), zero(row.rabDni)},
        {QStringLiteral("OTR_DNI"), zero(row.otrDni)},
        {QStringLiteral("BOLN_DNI"), zero(row.bolnDni)},
        {QStringLiteral("NEPL_OTP_DNI"), zero(row.neplOtpDni)},
        {QStringLiteral("BOLN_DNI_RABOTOD"), zero(row.bolnDniRabotod)},
        {QStringLiteral("BTV_FRZ"), zero(row.btvFrz)},
        {QStringLiteral("BOLN_LV"), zero(row.bolnLv)},
        {QStringLiteral("NEPL_OTP_LV"), zero(row.neplOtpLv)},
        {QStringLiteral("DOD"), zero(row.dod)},
        {QStringLiteral("OSIG_VNOS"), zero(row.osigVnos)},
    };
    QString error;
    int autonum = 0;
    // There is no transaction here because the save is a single statement with no day rows or
    // period marks.
    if (!writeRow(db, QStringLiteral("BOLN_BAZA"), row.autonum, values, &autonum, &error))
        return failed(error);
    return {StoreOutcome::Done, {}, autonum};
}

bool deleteBaseMonth(QSqlDatabase db, int autonum, QString* error) {
    return deleteByAutonum(db, QStringLiteral("BOLN_BAZA"), autonum, error);
}

bool execBaseList(QSqlQuery& q, int shifyr, const std::optional<BaseWindow>& window, QString* error) {
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select * from BOLN_BAZA where SHIFYR = :SHIFYR and GGGGMM between :FIRST and :LAST "
                       "order by GGGGMM, AUTONUM"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    // Without a window the bounds "000000" to "999999" admit every six-digit month key by string
    // comparison. With a window both ends are inclusive.
    q.bindValue(QStringLiteral(":FIRST"), window ? window->first : QStringLiteral("000000"));
    q.bindValue(QStringLiteral(":LAST"), window ? window->last : QStringLiteral("999999"));
    return exec(q, error);
}

bool loadBaseMonths(QSqlDatabase db, int shifyr, const std::optional<BaseWindow>& window,
                    QList<BaseMonth>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    if (!execBaseList(q, shifyr, window, error))
        return false;
    // Columns are read by name, so a null amount or day count becomes 0. BRUTNO_LV and NETNO_LV
    // are read here but never written by saveBaseMonth.
    auto i = [&q](const char* c) { return q.value(QString::fromLatin1(c)).toInt(); };
    auto d = [&q](const char* c) { return q.value(QString::fromLatin1(c)).toDouble(); };
    while (q.next()) {
        BaseMonth m;
        m.ggggmm = q.value(QStringLiteral("GGGGMM")).toString();
        m.rabDni = i("RAB_DNI");
        m.otrDni = i("OTR_DNI");
        m.bolnDni = i("BOLN_DNI");
        m.neplOtpDni = i("NEPL_OTP_DNI");
        m.bolnDniRabotod = i("BOLN_DNI_RABOTOD");
        m.btvFrz = d("BTV_FRZ");
        m.bolnLv = d("BOLN_LV");
        m.neplOtpLv = d("NEPL_OTP_LV");
        m.dod = d("DOD");
        m.osigVnos = d("OSIG_VNOS");
        m.brutnoLv = d("BRUTNO_LV");
        m.netnoLv = d("NETNO_LV");
        out->append(m);
    }
    return true;
}

bool execDocumentList(QSqlQuery& q, int shifyr, QString* error) {
    q.setForwardOnly(true);
    // The left join keeps documents whose kind has no TIP_BOLN row, with IME_BOLN null. AUTONUM
    // breaks ties between documents with the same first day.
    q.prepare(QStringLiteral(
        "select B.*, T.IME_BOLN from BOLN2007 B left join TIP_BOLN T on T.VID_BOLN = B.DOK_VID "
        "where B.SHIFYR = :SHIFYR order by B.DOK_DATA_OT, B.AUTONUM"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    return exec(q, error);
}

bool execOlderList(QSqlQuery& q, int shifyr, QString* error) {
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select B.*, T.IME_BOLN from BOLN_G B left join TIP_BOLN T on T.VID_BOLN = B.VID_BOLN "
                       "where B.SHIFYR = :SHIFYR order by B.N_DATA_BOLN, B.AUTONUM"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    return exec(q, error);
}

// A missing kind and a kind with a null PROC_BOLN both give a null percent.
bool sickKindPercent(QSqlDatabase db, int kind, QVariant* percent, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select PROC_BOLN from TIP_BOLN where VID_BOLN = :VID_BOLN"));
    q.bindValue(QStringLiteral(":VID_BOLN"), kind);
    if (!q.exec())
        return fail(q, error);
    *percent = q.next() ? q.value(0) : QVariant();
    return true;
}

bool loadSickCounters(QSqlDatabase db, int shifyr, int year, SickCounters* out, QString* error) {
    QList<OlderSickDays> sick;
    QList<EmployerDays> employer;
    QList<LeaveDays> leaves;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // All of the person's certificates and employer days are read whatever their year; YEAR is
    // handed to sickCounters together with the rows.
    q.prepare(QStringLiteral("select N_DATA_BOLN, DNI_BOLN_OB, VID_BOLN from BOLN_G where SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    if (!q.exec())
        return fail(q, error);
    while (q.next())
        sick.append({dateOf(q.value(0)), q.value(1).toInt(), q.value(2).toInt()});
    // finish releases the active result so the same query object can be prepared again for the
    // next table.
    q.finish();
    q.prepare(QStringLiteral("select N_DATA_P, DNI_BOLN_P from BOLN_FIRMA where SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    if (!q.exec())
        return fail(q, error);
    while (q.next())
        employer.append({dateOf(q.value(0)), q.value(1).toInt()});
    q.finish();
    if (!loadLeaveDays(db, shifyr, &leaves, error))
        return false;
    *out = sickCounters(sick, employer, leaves, year);
    return true;
}

} // namespace kolv::worktime
