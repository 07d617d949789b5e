/*
 * Reads the two inputs of the sick-leave files from the database. One is the rows of the stored
 * procedure VIEWBOLN_POPO2007 for a company, a range of persons and a period. The other is the
 * company's head and submitter from FIRMI, with the towns where their identity cards were issued.
 * Each loader resets its output first and reports a failure by returning false with *error set
 * through the shared fail helpers.
 */
#include "worktime/sick_files_store.h"

#include "store/store_util.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::worktime {

using store::dateOf;
using store::fail;
using store::failText;
using store::ts;

bool loadSickFileRows(QSqlDatabase db, const SickFileQuery& query, QList<PopoRow>* rows, QString* error,
                      QStringList* columns) {
    rows->clear();
    // Numbers outside the 16-bit range -32768..32767 are refused before any query runs: the firm
    // is checked at both ends and the person range at its outer ends.
    if (query.shifyrFrom < -32768 || query.shifyrTo > 32767 || query.firm < -32768 || query.firm > 32767)
        return failText(QStringLiteral("Номерът е извън допустимите граници"), error);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select * from VIEWBOLN_POPO2007(:NUMFIRMA, :SHIFYR_OT, :SHIFYR_DO, "
                                  ":BOLN_DATE_OT, :BOLN_DATE_DO)")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), query.firm);
    q.bindValue(QStringLiteral(":SHIFYR_OT"), query.shifyrFrom);
    q.bindValue(QStringLiteral(":SHIFYR_DO"), query.shifyrTo);
    q.bindValue(QStringLiteral(":BOLN_DATE_OT"), ts(query.from));
    q.bindValue(QStringLiteral(":BOLN_DATE_DO"), ts(query.to));
    if (!q.exec())
        return fail(q, error);
    // Column names are read once from the result's record before the first row, so *columns is
    // filled even when the procedure returns no rows.
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    if (columns)
        *columns = names;
    while (q.next()) {
        PopoRow row;
        // Each row is keyed by column name; a null date-time is kept as it is instead of becoming
        // a date.
        for (int i = 0; i < names.size(); ++i) {
            const QVariant v = q.value(i);
            // Dates are the date parts of stored midnights.
            row.insert(names.at(i),
                       v.typeId() == QMetaType::QDateTime && !v.isNull() ? QVariant(dateOf(v)) : v);
        }
        rows->append(row);
    }
    // next() also returns false on a fetch error, so the error is checked after the loop; the rows
    // read so far stay in *rows.
    if (q.lastError().isValid())
        return fail(q, error);
    return true;
}

bool loadSickFileCompany(QSqlDatabase db, int firm, SickFileCompany* out, QString* error) {
    *out = SickFileCompany();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral(
            "select F.BULSTAT, F.BOSS_IME, F.BOSS_PREZ, F.BOSS_FAM, F.BOSS_DLYGNOST, F.BOSS_EGN, "
            "F.BOSS_COUNTRY, F.BOSS_LK, F.BOSS_LK_DATA, GB.GRAD, F.PRENOSNOI_EGN, F.PRENOSNOI_COUNTRY, "
            "F.PRENOSNOI_IME, F.PRENOSNOI_PREZ, F.PRENOSNOI_FAM, F.PRENOSNOI_LK, F.PRENOSNOI_LK_DATE, "
            "GP.GRAD "
            "from FIRMI F "
            "left join GRADOVE GB on GB.POSTKOD = F.BOSS_LK_RPU "
            "left join GRADOVE GP on GP.POSTKOD = F.PRENOSNOI_LK_RPU "
            "where F.NUMFIRMA = :NUMFIRMA")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    // No row together with a valid error means a fetch failure; no row without an error means
    // there is no such firm, and the message gives its number.
    if (!q.next())
        return q.lastError().isValid() ? fail(q, error)
                                       : failText(QStringLiteral("Няма фирма с номер %1").arg(firm), error);
    // Values are read by position, in the order of the select list; the two country columns are
    // kept as raw variants, null included.
    out->bulstat = q.value(0).toString();
    out->bossIme = q.value(1).toString();
    out->bossPrez = q.value(2).toString();
    out->bossFam = q.value(3).toString();
    out->bossDlygnost = q.value(4).toString();
    out->bossEgn = q.value(5).toString();
    out->bossCountry = q.value(6);
    out->bossLk = q.value(7).toString();
    out->bossLkDate = dateOf(q.value(8));
    out->bossLkTown = q.value(9).toString();
    out->submitterEgn = q.value(10).toString();
    out->submitterCountry = q.value(11);
    out->submitterIme = q.value(12).toString();
    out->submitterPrez = q.value(13).toString();
    out->submitterFam = q.value(14).toString();
    out->submitterLk = q.value(15).toString();
    out->submitterLkDate = dateOf(q.value(16));
    out->submitterLkTown = q.value(17).toString();
    return true;
}

} // namespace kolv::worktime
