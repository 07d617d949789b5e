/*
 * Keeps a person's leave (OTP_G), the leave days booked against an entitlement (OTP_P), the yearly
 * entitlements (OTP_STARI for annual, OTP_UCH for study) and the compensations at termination
 * (OBEZST_OTP_ZAPL). saveLeave first collects refusals in a fixed order and then checks for
 * overlap with sick leave. In one transaction it then restores the old period in Form 76, marks
 * the new period and writes the row. deleteLeave undoes the same three things. Booked days are
 * tied to a leave only by the person and the leave's first day, so both functions move or delete
 * them by that key. bookEntitlement books the annual half and the study half in separate
 * transactions.
 */
#include "worktime/leave_store.h"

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

// FROM..TO overlaps the stored period of columns N..K (the overlap rule of Form 76).
QString overlapCondition(const char* n, const char* k) {
    // The three clauses catch a start inside the stored period, an end inside it, or a stored
    // period lying strictly inside FROM..TO. For stored 10..20 and new 5..25, neither 5 nor 25
    // lies between 10 and 20, but 10 > 5 and 20 < 25, so the third clause matches. Because between
    // is inclusive, a new 20..22 also overlaps a stored 10..20.
    return QStringLiteral("(:DATA_N between %1 and %2 or :DATA_K between %1 and %2 or (%1 > :DATA_N and %2 < "
                          ":DATA_K))")
        .arg(QString::fromLatin1(n), QString::fromLatin1(k));
}

// Sets *found to whether the query returns at least one row. It returns false only when the query
// fails, and in that case *found is left unchanged.
bool anyRow(QSqlDatabase db, const QString& sql, int shifyr, const QDate& from, const QDate& to, bool* found,
            QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    q.bindValue(QStringLiteral(":DATA_N"), ts(from));
    q.bindValue(QStringLiteral(":DATA_K"), ts(to));
    if (!q.exec())
        return fail(q, error);
    *found = q.next();
    return true;
}

// Binds every OTP_G column except AUTONUM, so the insert and the update share it. An empty order
// number is stored as NULL.
void bindLeave(QSqlQuery& q, const LeaveRow& r) {
    q.bindValue(QStringLiteral(":SHIFYR"), r.shifyr);
    q.bindValue(QStringLiteral(":N_DATA_OTP"), ts(r.from));
    q.bindValue(QStringLiteral(":K_DATA_OTP"), ts(r.to));
    q.bindValue(QStringLiteral(":DNI_OTP"), r.days);
    q.bindValue(QStringLiteral(":NVID_OTP"), r.kind);
    q.bindValue(QStringLiteral(":KT_OTP"), r.kt);
    q.bindValue(QStringLiteral(":ZAP_NUM"), r.zapNum.isEmpty() ? QVariant() : QVariant(r.zapNum));
    q.bindValue(QStringLiteral(":ZAP_DATE"), ts(r.zapDate));
    q.bindValue(QStringLiteral(":MOLBA_NUM"), r.molbaNum);
    q.bindValue(QStringLiteral(":MOLBA_DATE"), ts(r.molbaDate));
}

// Refused and Error results carry autonum 0, because nothing was stored.
StoreResult refused(const QString& message) {
    return {StoreOutcome::Refused, message, 0};
}

StoreResult failed(const QString& error) {
    return {StoreOutcome::Error, error, 0};
}

} // namespace

// Checks the older register BOLN_G first, then the institute's documents BOLN2007, and stops at
// the first hit. *overlaps is cleared up front, so a failure on the first query leaves it false.
bool sickLeaveOverlaps(QSqlDatabase db, int shifyr, const QDate& from, const QDate& to, bool* overlaps,
                       QString* error) {
    *overlaps = false;
    const QString sqls[] = {
        QStringLiteral("select AUTONUM from BOLN_G where SHIFYR = :SHIFYR and ") +
            overlapCondition("N_DATA_BOLN", "K_DATA_BOLN"),
        QStringLiteral("select AUTONUM from BOLN2007 where SHIFYR = :SHIFYR and ") +
            overlapCondition("DOK_DATA_OT", "DOK_DATA_DO"),
    };
    for (const QString& sql : sqls) {
        if (!anyRow(db, sql, shifyr, from, to, overlaps, error))
            return false;
        if (*overlaps)
            return true;
    }
    return true;
}

// Same overlap rule applied to the person's own leaves.
bool leaveOverlaps(QSqlDatabase db, int shifyr, const QDate& from, const QDate& to, bool* overlaps,
                   QString* error) {
    return anyRow(db,
                  QStringLiteral("select AUTONUM from OTP_G where SHIFYR = :SHIFYR and ") +
                      overlapCondition("N_DATA_OTP", "K_DATA_OTP"),
                  shifyr, from, to, overlaps, error);
}

bool loadLeave(QSqlDatabase db, int autonum, LeaveRow* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select AUTONUM, SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP, KT_OTP, ZAP_NUM, "
                       "ZAP_DATE, MOLBA_NUM, MOLBA_DATE from OTP_G where AUTONUM = :AUTONUM"));
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    if (!q.exec())
        return fail(q, error);
    // A missing AUTONUM is a failure with its own message, not an empty row.
    if (!q.next()) {
        if (error)
            *error = QStringLiteral("Няма отпуск с номер %1").arg(autonum);
        return false;
    }
    out->autonum = q.value(0).toInt();
    out->shifyr = q.value(1).toInt();
    out->from = dateOf(q.value(2));
    out->to = dateOf(q.value(3));
    out->days = q.value(4).toInt();
    out->kind = q.value(5).toInt();
    out->kt = q.value(6);
    out->zapNum = q.value(7).toString();
    out->zapDate = dateOf(q.value(8));
    out->molbaNum = q.value(9);
    out->molbaDate = dateOf(q.value(10));
    return true;
}

StoreResult saveLeave(QSqlDatabase db, int firm, const LeaveRow& row) {
    QString error;
    using namespace kolv::personnel;
    // Each check runs only while no earlier one has refused, so the message shown is the first
    // rule broken: reference, calendar period, column values, negative days, then the leave kind
    // code.
    QString refusal = referenceRefusal(db, {.firm = firm, .person = row.shifyr});
    if (refusal.isEmpty())
        refusal = calendarPeriodRefusal(db, row.from, row.to, QStringLiteral("Отпуск"));
    if (refusal.isEmpty())
        refusal = rowValuesRefusal(db, QStringLiteral("OTP_G"),
                                   {{QStringLiteral("DNI_OTP"), row.days},
                                    {QStringLiteral("NVID_OTP"), row.kind},
                                    {QStringLiteral("KT_OTP"), row.kt},
                                    {QStringLiteral("ZAP_NUM"), row.zapNum},
                                    {QStringLiteral("MOLBA_NUM"), row.molbaNum}},
                                   {{QStringLiteral("DNI_OTP"), QStringLiteral("Дни")},
                                    {QStringLiteral("NVID_OTP"), QStringLiteral("Вид отпуск")},
                                    {QStringLiteral("KT_OTP"), QStringLiteral("Член от КТ")},
                                    {QStringLiteral("ZAP_NUM"), QStringLiteral("Заповед №")},
                                    {QStringLiteral("MOLBA_NUM"), QStringLiteral("Молба №")}});
    // Zero days passes; only a negative count is refused.
    if (refusal.isEmpty() && row.days < 0)
        refusal = QStringLiteral("„Дни“ не може да е отрицателно.");
    if (refusal.isEmpty() && row.kind != 0) // kind 0: none chosen, nothing is marked
        refusal = codeRefusal(db, QStringLiteral("OTP_VID"), QStringLiteral("NVID_OTP"), row.kind,
                              QStringLiteral("Вид отпуск"));
    if (!refusal.isEmpty())
        return refused(refusal);
    // Without both dates the sick-leave overlap query is skipped and sick stays false. checkLeave
    // still receives the invalid dates to judge.
    bool sick = false;
    if (row.from.isValid() && row.to.isValid() &&
        !sickLeaveOverlaps(db, row.shifyr, row.from, row.to, &sick, &error))
        return failed(error);
    const LeaveRefusal why = checkLeave(sick, row.from, row.to);
    if (why != LeaveRefusal::None)
        return refused(leaveRefusalMessage(why));

    // Each return before tx.commit leaves the transaction uncommitted, so a failure part-way does
    // not commit a half-changed Form 76.
    store::OwnTransaction tx(db);
    LeaveRow old;
    // For an edit, the stored period is restored before the new one is marked. Otherwise marks
    // from the old dates would remain outside the new period.
    if (row.autonum > 0) {
        if (!loadLeave(db, row.autonum, &old, &error) ||
            !restorePeriod(db, firm, old.shifyr, old.from, old.to, &error))
            return failed(error);
    }
    // A kind with no Form 76 code, such as kind 0 (none chosen), writes the row but marks no days.
    const int code = leaveF76Code(row.kind);
    if (code > 0 && !markPeriod(db, firm, row.shifyr, row.from, row.to, code, &error))
        return failed(error);

    QSqlQuery q(db);
    int autonum = row.autonum;
    if (row.autonum > 0) {
        q.prepare(QStringLiteral(
            "update OTP_G set SHIFYR = :SHIFYR, N_DATA_OTP = :N_DATA_OTP, K_DATA_OTP = "
            ":K_DATA_OTP, DNI_OTP = :DNI_OTP, NVID_OTP = :NVID_OTP, KT_OTP = :KT_OTP, ZAP_NUM = "
            ":ZAP_NUM, ZAP_DATE = :ZAP_DATE, MOLBA_NUM = :MOLBA_NUM, MOLBA_DATE = :MOLBA_DATE "
            "where AUTONUM = :AUTONUM"));
        bindLeave(q, row);
        q.bindValue(QStringLiteral(":AUTONUM"), row.autonum);
        if (!q.exec())
            return failed(q.lastError().text());
        // The booked days belong to the leave by its first day: they follow a changed one.
        if (old.from != row.from) {
            // Only rows of the old person with exactly the old first day move. For example, days
            // booked under 03.06 follow a leave moved to 05.06.
            QSqlQuery mv(db);
            mv.prepare(
                QStringLiteral("update OTP_P set N_DATA_OP = :NEW_N where SHIFYR = :SHIFYR and N_DATA_OP = "
                               ":OLD_N"));
            mv.bindValue(QStringLiteral(":NEW_N"), ts(row.from));
            mv.bindValue(QStringLiteral(":SHIFYR"), old.shifyr);
            mv.bindValue(QStringLiteral(":OLD_N"), ts(old.from));
            if (!mv.exec())
                return failed(mv.lastError().text());
        }
    } else {
        q.prepare(
            QStringLiteral("insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP, KT_OTP, "
                           "ZAP_NUM, ZAP_DATE, MOLBA_NUM, MOLBA_DATE) values (:SHIFYR, :N_DATA_OTP, "
                           ":K_DATA_OTP, :DNI_OTP, :NVID_OTP, :KT_OTP, :ZAP_NUM, :ZAP_DATE, :MOLBA_NUM, "
                           ":MOLBA_DATE) returning AUTONUM"));
        bindLeave(q, row);
        // The insert returns the new AUTONUM, so next() must succeed to read it.
        if (!q.exec() || !q.next())
            return failed(q.lastError().text());
        autonum = q.value(0).toInt();
        q.finish();
    }
    if (!tx.commit(&error))
        return failed(error);
    // The fourth field carries personnel::lockedPayrollWarning for the period. It is returned with
    // Done and is not a refusal.
    return {
        StoreOutcome::Done, {}, autonum, personnel::lockedPayrollWarning(db, row.shifyr, row.from, row.to)};
}

// Deleting runs no refusal checks. It restores Form 76 for the stored period, drops the booked
// days keyed by the leave's first day, and then the row itself, all in one transaction.
StoreResult deleteLeave(QSqlDatabase db, int firm, int autonum) {
    QString error;
    store::OwnTransaction tx(db);
    LeaveRow old;
    if (!loadLeave(db, autonum, &old, &error) ||
        !restorePeriod(db, firm, old.shifyr, old.from, old.to, &error))
        return failed(error);
    QSqlQuery p(db);
    p.prepare(QStringLiteral("delete from OTP_P where SHIFYR = :SHIFYR and N_DATA_OP = :N_DATA_OP"));
    p.bindValue(QStringLiteral(":SHIFYR"), old.shifyr);
    p.bindValue(QStringLiteral(":N_DATA_OP"), ts(old.from));
    if (!p.exec())
        return failed(p.lastError().text());
    QSqlQuery g(db);
    g.prepare(QStringLiteral("delete from OTP_G where AUTONUM = :AUTONUM"));
    g.bindValue(QStringLiteral(":AUTONUM"), autonum);
    if (!g.exec())
        return failed(g.lastError().text());
    if (!tx.commit(&error))
        return failed(error);
    return {StoreOutcome::Done, {}, autonum};
}

namespace {

// One half of the booking in a transaction of its own.
bool bookHalf(QSqlDatabase db, int shifyr, const QDate& leaveFrom, const BookingRequest& request, bool study,
              BookingOutcome* outcome, QString* error) {
    *outcome = BookingOutcome::Skipped;
    // An unrequested half returns true as Skipped without opening a transaction.
    if (!request.requested())
        return true;
    // Study leave uses OTP_UCH with year column GOD_UCH; annual leave uses OTP_STARI with GOD.
    const QString table = study ? QStringLiteral("OTP_UCH") : QStringLiteral("OTP_STARI");
    const QString year = study ? QStringLiteral("GOD_UCH") : QStringLiteral("GOD");
    store::OwnTransaction tx(db);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select DNI from %1 where SHIFYR = :SHIFYR and %2 = :GOD").arg(table, year));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    q.bindValue(QStringLiteral(":GOD"), request.year);
    if (!q.exec())
        return fail(q, error);
    // left stays empty when the person has no entitlement row for that year. bookingOutcome then
    // decides what happens with no balance.
    std::optional<int> left;
    if (q.next())
        left = q.value(0).toInt();
    q.finish();
    *outcome = bookingOutcome(request, left);
    // Any outcome other than Booked is a successful call that writes nothing.
    if (*outcome != BookingOutcome::Booked)
        return true;
    QSqlQuery upd(db);
    // Subtracts the requested days from the year's balance and records them in OTP_P under the
    // leave's first day. With a balance of 20 and a request of 5, DNI becomes 15 and a 5-day OTP_P
    // row is added for request.ggggmm.
    upd.prepare(QStringLiteral("update %1 set DNI = DNI - :DNI where SHIFYR = :SHIFYR and %2 = :GOD")
                    .arg(table, year));
    upd.bindValue(QStringLiteral(":DNI"), request.days);
    upd.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    upd.bindValue(QStringLiteral(":GOD"), request.year);
    if (!upd.exec())
        return fail(upd, error);
    QSqlQuery ins(db);
    ins.prepare(QStringLiteral("insert into OTP_P (SHIFYR, N_DATA_OP, GGGGMM, DNI, GOD) values (:SHIFYR, "
                               ":N_DATA_OP, :GGGGMM, :DNI, :GOD)"));
    ins.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    ins.bindValue(QStringLiteral(":N_DATA_OP"), ts(leaveFrom));
    ins.bindValue(QStringLiteral(":GGGGMM"), request.ggggmm);
    ins.bindValue(QStringLiteral(":DNI"), request.days);
    ins.bindValue(QStringLiteral(":GOD"), request.year);
    if (!ins.exec())
        return fail(ins, error);
    // A failed commit reports Skipped, because nothing from this half was stored.
    if (!tx.commit(error)) {
        *outcome = BookingOutcome::Skipped;
        return false;
    }
    return true;
}

} // namespace

// The study half runs only if the annual call returned true. An annual booking that already
// committed stays even when the study half then fails.
bool bookEntitlement(QSqlDatabase db, int shifyr, const QDate& leaveFrom, const BookingRequest& annual,
                     const BookingRequest& study, BookingResult* result, QString* error) {
    *result = BookingResult{};
    return bookHalf(db, shifyr, leaveFrom, annual, false, &result->annual, error) &&
           bookHalf(db, shifyr, leaveFrom, study, true, &result->study, error);
}

// Fills the caller's query. The left join keeps leaves whose kind is not in OTP_VID, with a null
// IMEOTPUSK. Rows are ordered by first day, and AUTONUM breaks ties between leaves starting the
// same day.
bool execLeaveList(QSqlQuery& q, int shifyr, QString* error) {
    q.setForwardOnly(true);
    q.prepare(
        QStringLiteral("select G.*, V.IMEOTPUSK from OTP_G G left join OTP_VID V on V.NVID_OTP = G.NVID_OTP "
                       "where G.SHIFYR = :SHIFYR order by G.N_DATA_OTP, G.AUTONUM"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    return q.exec() || fail(q, error);
}

// out is cleared first, so on failure it may hold only part of the rows. The rows come in no set
// order.
bool loadLeaveDays(QSqlDatabase db, int shifyr, QList<LeaveDays>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select N_DATA_OTP, DNI_OTP, NVID_OTP from OTP_G where SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    if (!q.exec())
        return fail(q, error);
    while (q.next())
        out->append({dateOf(q.value(0)), q.value(1).toInt(), q.value(2).toInt()});
    return true;
}

// Writes in a single statement, with no transaction and no refusal checks.
StoreResult saveCompensation(QSqlDatabase db, const CompensationRow& row) {
    const bool inDays = compensationInDays(row.vidObezst);
    QSqlQuery q(db);
    // The update also uses returning. An AUTONUM that matches no row yields no returned row and
    // ends as Error.
    if (row.autonum > 0)
        q.prepare(
            QStringLiteral("update OBEZST_OTP_ZAPL set SHIFYR = :SHIFYR, GGGGMM = :GGGGMM, KOD_KT = :KOD_KT, "
                           "VID_OBEZST = :VID_OBEZST, VID_OBLAG_DANE = :VID_OBLAG_DANE, OBEZ_ZAPL_BR = "
                           ":OBEZ_ZAPL_BR, OBEZ_OTP_DNI = :OBEZ_OTP_DNI, OBEZ_OTP_GOD = :OBEZ_OTP_GOD where "
                           "AUTONUM = :AUTONUM returning AUTONUM"));
    else
        q.prepare(
            QStringLiteral("insert into OBEZST_OTP_ZAPL (SHIFYR, GGGGMM, KOD_KT, VID_OBEZST, VID_OBLAG_DANE, "
                           "OBEZ_ZAPL_BR, OBEZ_OTP_DNI, OBEZ_OTP_GOD) values (:SHIFYR, :GGGGMM, :KOD_KT, "
                           ":VID_OBEZST, :VID_OBLAG_DANE, :OBEZ_ZAPL_BR, :OBEZ_OTP_DNI, :OBEZ_OTP_GOD) "
                           "returning AUTONUM"));
    q.bindValue(QStringLiteral(":SHIFYR"), row.shifyr);
    // An empty month is stored as NULL.
    q.bindValue(QStringLiteral(":GGGGMM"), row.ggggmm.isEmpty() ? QVariant() : QVariant(row.ggggmm));
    q.bindValue(QStringLiteral(":KOD_KT"), row.kodKt);
    q.bindValue(QStringLiteral(":VID_OBEZST"), row.vidObezst);
    q.bindValue(QStringLiteral(":VID_OBLAG_DANE"), row.vidOblagDane);
    // The kind decides which amount is kept. Kinds counted in days store OBEZ_OTP_DNI and
    // OBEZ_OTP_GOD with a NULL OBEZ_ZAPL_BR; other kinds store the reverse.
    q.bindValue(QStringLiteral(":OBEZ_ZAPL_BR"), inDays ? QVariant() : row.zaplBr);
    q.bindValue(QStringLiteral(":OBEZ_OTP_DNI"), inDays ? row.otpDni : QVariant());
    q.bindValue(QStringLiteral(":OBEZ_OTP_GOD"), inDays ? row.otpGod : QVariant());
    if (row.autonum > 0)
        q.bindValue(QStringLiteral(":AUTONUM"), row.autonum);
    if (!q.exec() || !q.next())
        return failed(q.lastError().text());
    return {StoreOutcome::Done, {}, q.value(0).toInt()};
}

// Deleting an AUTONUM with no row still returns true, because only a failed exec counts as an
// error.
bool deleteCompensation(QSqlDatabase db, int autonum, QString* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("delete from OBEZST_OTP_ZAPL where AUTONUM = :AUTONUM"));
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    return q.exec() || fail(q, error);
}

} // namespace kolv::worktime
