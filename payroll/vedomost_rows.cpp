/*
 * Runs the read-only queries behind the stored-payroll listings: a company's month totals, its
 * VEDOMOST rows, and the rows of one detail table for a person. Each function sets the query
 * forward-only, prepares the statement with bound values and executes it, so the caller reads the
 * result with next(). A failed exec is handed to store::fail with ERROR. The detail query puts a
 * table name into its text, so that name is first checked against the fixed list.
 */
#include "payroll/vedomost_rows.h"

#include "store/store_util.h"

#include <QSqlError>

namespace kolv::payroll {

bool execVedomostTotals(QSqlQuery& q, int firm, const QString& ggggmm, QString* error) {
    q.setForwardOnly(true);
    // The sums are cast to numeric(18, 2), so the database rounds the totals to two decimals.
    q.prepare(QStringLiteral("select count(*) as PERSONS, cast(sum(SUM_NACH) as numeric(18, 2)) as SUM_NACH, "
                             "cast(sum(UDR_LICE) as numeric(18, 2)) as UDR_LICE, "
                             "cast(sum(UDR_RABOTOD) as numeric(18, 2)) as UDR_RABOTOD, cast(sum(SUMA_ZAPOL) "
                             "as numeric(18, 2)) as SUMA_ZAPOL from VEDOMOST "
                             "where NUMFIRMA = :NUMFIRMA and GGGGMM = :GGGGMM"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    // True when the statement ran; otherwise the result is whatever store::fail returns for the
    // failed query.
    return q.exec() || store::fail(q, error);
}

bool execVedomostRows(QSqlQuery& q, int firm, const QString& ggggmm, int shifyr, QString* error) {
    q.setForwardOnly(true);
    // The SHIFYR condition, and its binding below, exist only for a positive SHIFYR. With shifyr 0
    // the whole company's month is listed; with 42 only person 42's row is listed. The rows come
    // ordered by SHIFYR either way.
    q.prepare(QStringLiteral("select * from VEDOMOST where NUMFIRMA = :NUMFIRMA and GGGGMM = :GGGGMM") +
              (shifyr > 0 ? QStringLiteral(" and SHIFYR = :SHIFYR") : QString()) +
              QStringLiteral(" order by SHIFYR"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    if (shifyr > 0)
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    return q.exec() || store::fail(q, error);
}

const QStringList& vedomostDetailTables() {
    // The list is built once, on the first call, and its order is the listing order. BOLN_BAZA
    // comes last, after the eight VEDN_/VEDU_ tables.
    static const QStringList tables = {
        QStringLiteral("VEDN_IZV_TR"),   QStringLiteral("VEDN_OTP"),     QStringLiteral("VEDN_BOLN"),
        QStringLiteral("VEDN_OBEZST"),   QStringLiteral("VEDN_DOBAVKI"), QStringLiteral("VEDN_DOBAVKI_FSR"),
        QStringLiteral("VEDN_KOREKCII"), QStringLiteral("VEDU_DOPUDR"),  QStringLiteral("BOLN_BAZA")};
    return tables;
}

bool execVedomostDetail(QSqlQuery& q, const QString& table, const QString& ggggmm, int shifyr,
                        QString* error) {
    // The table's name goes into the statement: only one of the fixed list.
    if (!vedomostDetailTables().contains(table))
        return store::failText(QStringLiteral("Непозната таблица: ") + table, error);
    q.setForwardOnly(true);
    // The name is concatenated only after it has passed the list check above, and the month and
    // person are still bound as values.
    q.prepare(QStringLiteral("select * from ") + table +
              QStringLiteral(" where GGGGMM = :GGGGMM and SHIFYR = :SHIFYR order by AUTONUM"));
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    return q.exec() || store::fail(q, error);
}

} // namespace kolv::payroll
