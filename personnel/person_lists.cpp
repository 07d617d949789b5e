/*
 * Names and runs the stored procedures behind the person lists, then shapes their rows into a
 * tree. The procedure name is built from the list order and the person group. The rows are read
 * fully into PersonListRow values. buildPersonTree then either hangs every person under one
 * captioned root (by name) or nests them under a node per IME_CEH and, inside it, per IME_ZVENO
 * (by place).
 */
#include "personnel/person_lists.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kolv::personnel {

namespace {

// The return after the switch covers a value outside the enum, which falls back to the working
// list's empty suffix.
const char* groupSuffix(PersonGroup g) {
    switch (g) {
    case PersonGroup::Working:
        return "";
    case PersonGroup::NewlyHired:
        return "NEW";
    case PersonGroup::Released:
        return "NAP";
    case PersonGroup::Leaving:
        return "NEWNAP";
    }
    return "";
}

} // namespace

// For example, ByPlace with Leaving gives "VIEWCEHZVIMENEWNAP", and ByName with Working gives
// "VIEWIME".
QString listProcedure(PersonListKind kind) {
    return QString::fromLatin1(kind.order == ListOrder::ByName ? "VIEWIME" : "VIEWCEHZVIME") +
           QString::fromLatin1(groupSuffix(kind.group));
}

// Every caption ends in "по име" because it names the single root that only a list by name has.
QString listRootCaption(PersonListKind kind) {
    switch (kind.group) {
    case PersonGroup::Working:
        return QStringLiteral("ЛС - по име");
    case PersonGroup::NewlyHired:
        return QStringLiteral("ЛС-новоназн.по име");
    case PersonGroup::Released:
        return QStringLiteral("ЛС-освобод.по име");
    case PersonGroup::Leaving:
        return QStringLiteral("ЛС-предст.осв.по име");
    }
    return {};
}

QString listStatusText(PersonListKind kind) {
    QString who;
    switch (kind.group) {
    case PersonGroup::Working:
        who = QStringLiteral("работещи");
        break;
    case PersonGroup::NewlyHired:
        who = QStringLiteral("новоназначени");
        break;
    case PersonGroup::Released:
        who = QStringLiteral("напуснали");
        break;
    case PersonGroup::Leaving:
        who = QStringLiteral("предстоящо освободени");
        break;
    }
    return QStringLiteral("Данни за ") + who +
           (kind.order == ListOrder::ByName ? QStringLiteral(" по име") : QStringLiteral(" по месторабота"));
}

// Rows come back ordered by NUMFIRMA; on failure the driver's message goes to *error.
bool execCompanyList(QSqlQuery& q, QString* error) {
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select NUMFIRMA, IMEFIRMA, BULSTAT from FIRMI order by NUMFIRMA"))) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

bool execPersonList(QSqlQuery& q, int firm, PersonListKind kind, QDate date, QString* error) {
    q.setForwardOnly(true);
    // The procedure name comes from the fixed set above, never from input.
    if (!q.prepare(QStringLiteral("select * from ") + listProcedure(kind) +
                   QStringLiteral("(:NUMFIRMA, :DATEVIEW)"))) {
        *error = q.lastError().text();
        return false;
    }
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    // Bound as a date: Qt's Firebird driver reads a text bound to a date parameter as ISO.
    q.bindValue(QStringLiteral(":DATEVIEW"), date);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    return true;
}

bool loadPersonList(QSqlDatabase db, int firm, PersonListKind kind, QDate date, QList<PersonListRow>* rows,
                    QString* error) {
    rows->clear();
    QSqlQuery q(db);
    if (!execPersonList(q, firm, kind, date, error))
        return false;
    // Only a list by place reads IME_CEH and IME_ZVENO; for a list by name they stay empty.
    const bool byPlace = kind.order == ListOrder::ByPlace;
    while (q.next()) {
        PersonListRow r;
        r.ime = q.value(QStringLiteral("IME")).toString();
        r.prez = q.value(QStringLiteral("PREZ")).toString();
        r.fam = q.value(QStringLiteral("FAM")).toString();
        r.shifyr = q.value(QStringLiteral("SHIFYR")).toInt();
        if (byPlace) {
            r.imeCeh = q.value(QStringLiteral("IME_CEH")).toString();
            r.imeZveno = q.value(QStringLiteral("IME_ZVENO")).toString();
        }
        rows->append(r);
    }
    // Ends the read transaction at once: an open select keeps a snapshot.
    q.finish();
    return true;
}

QString personNodeText(const PersonListRow& row) {
    return row.ime + u' ' + row.prez + u' ' + row.fam;
}

// Group nodes carry key 0, and people carry their SHIFYR.
QList<TreeNode> buildPersonTree(PersonListKind kind, const QList<PersonListRow>& rows) {
    QList<TreeNode> top;
    if (kind.order == ListOrder::ByName) {
        TreeNode root{listRootCaption(kind), 0, {}};
        for (const PersonListRow& r : rows)
            root.children.append({personNodeText(r), r.shifyr, {}});
        top.append(root);
        return top;
    }
    // Null markers so that an empty name on the first row still opens a node.
    QString lastCeh, lastZveno;
    bool haveCeh = false, haveZveno = false;
    // A node opens whenever the name differs from the previous row, so rows must arrive sorted by
    // place. (A,x), (A,x), (A,y), (B,x) give A holding x with two people and y with one, then B
    // holding x. A ceh that comes back later opens a second node. A new ceh also resets the zveno,
    // so the same zveno name under it opens a new node.
    for (const PersonListRow& r : rows) {
        if (!haveCeh || r.imeCeh != lastCeh) {
            top.append({r.imeCeh, 0, {}});
            lastCeh = r.imeCeh;
            haveCeh = true;
            haveZveno = false;
        }
        TreeNode& ceh = top.last();
        if (!haveZveno || r.imeZveno != lastZveno) {
            ceh.children.append({r.imeZveno, 0, {}});
            lastZveno = r.imeZveno;
            haveZveno = true;
        }
        ceh.children.last().children.append({personNodeText(r), r.shifyr, {}});
    }
    return top;
}

} // namespace kolv::personnel
