/*
 * Loads a company's Form 76 person list from one of two database procedures and shapes it into
 * personnel tree nodes. loadF76List fills one F76ListRow per result row, the department and unit
 * names only for the list by place; buildF76Tree either hangs every person under one root or
 * groups the rows by department and unit as they come, so the procedure's row order decides the
 * grouping.
 */
#include "worktime/f76_lists.h"

#include "core/dates.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace kolv::worktime {

namespace {

// Empty name parts are dropped, so a missing middle name leaves no double space.
QString joined(const QStringList& parts) {
    QStringList nonEmpty;
    for (const QString& p : parts)
        if (!p.isEmpty())
            nonEmpty << p;
    return nonEmpty.join(u' ');
}

} // namespace

QList<personnel::TreeNode> buildF76Tree(bool byPlace, const QList<F76ListRow>& rows) {
    QList<personnel::TreeNode> top;
    if (!byPlace) {
        // Grouping nodes carry 0 where person nodes carry the SHIFYR.
        personnel::TreeNode root{QStringLiteral("ТРЗ - по име"), 0, {}};
        for (const F76ListRow& r : rows)
            root.children.append({joined({r.ime, r.prez, r.fam}), r.shifyr, {}});
        top.append(root);
        return top;
    }
    QString lastCeh, lastZveno;
    bool haveCeh = false, haveZveno = false;
    for (const F76ListRow& r : rows) {
        // Grouping follows changes only: departments A, B, A in that row order give three
        // department nodes, two of them named A.
        if (!haveCeh || r.imeCeh != lastCeh) {
            top.append({r.imeCeh, 0, {}});
            lastCeh = r.imeCeh;
            haveCeh = true;
            // A new department resets the unit, so the same unit name under the next department
            // still opens a new unit node.
            haveZveno = false;
        }
        // Taken after any append, so the reference points at the current department.
        personnel::TreeNode& ceh = top.last();
        if (!haveZveno || r.imeZveno != lastZveno) {
            ceh.children.append({r.imeZveno, 0, {}});
            lastZveno = r.imeZveno;
            haveZveno = true;
        }
        ceh.children.last().children.append(
            {joined({r.ime, r.prez, r.fam, formatDate(r.uvoDate)}), r.shifyr, {}});
    }
    return top;
}

bool loadF76List(QSqlDatabase db, int firm, const QString& ggggmm, bool byPlace, QList<F76ListRow>* rows,
                 QString* error) {
    rows->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Both procedures take the same four parameters; only the one by place returns IME_CEH and
    // IME_ZVENO, which are read below only for it.
    q.prepare(
        byPlace ? QStringLiteral("select * from VIEWCEHZVIME_F76(:NUMFIRMA, :DATEMES_N, :DATEMES_K, :GGGGMM)")
                : QStringLiteral("select * from VIEWIME_F76(:NUMFIRMA, :DATEMES_N, :DATEMES_K, :GGGGMM)"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    q.bindValue(QStringLiteral(":DATEMES_N"), monthStart(ggggmm));
    q.bindValue(QStringLiteral(":DATEMES_K"), monthEnd(ggggmm));
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    if (!q.exec()) {
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next()) {
        F76ListRow r;
        r.ime = q.value(QStringLiteral("IME")).toString();
        r.prez = q.value(QStringLiteral("PREZ")).toString();
        r.fam = q.value(QStringLiteral("FAM")).toString();
        r.shifyr = q.value(QStringLiteral("SHIFYR")).toInt();
        // The date-time's time part is dropped; a NULL gives an invalid date.
        r.uvoDate = q.value(QStringLiteral("UVO_DATE")).toDateTime().date();
        if (byPlace) {
            r.imeCeh = q.value(QStringLiteral("IME_CEH")).toString();
            r.imeZveno = q.value(QStringLiteral("IME_ZVENO")).toString();
        }
        rows->append(r);
    }
    return true;
}

QString f76ListStatusText(bool byPlace) {
    return byPlace ? QStringLiteral("Форма 76 - работещи по месторабота -   ")
                   : QStringLiteral("Форма 76 за работещи по име");
}

} // namespace kolv::worktime
