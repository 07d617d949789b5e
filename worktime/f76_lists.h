#pragma once
// The person lists of the payroll mode: the persons of a company employed in a month or with a
// Form 76 sheet of it (VIEWIME_F76, VIEWCEHZVIME_F76), as the nodes of the personnel tree.
#include "personnel/person_lists.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace kolv::worktime {

struct F76ListRow {
    QString ime, prez, fam;
    int shifyr = 0;
    QString imeCeh, imeZveno;
    QDate uvoDate;
};

// By name: one root "ТРЗ - по име" with a node per person ("Ime Prez Fam"). By place of work: a
// node per department, a child per unit and a person node under it ("Ime Prez Fam Uvo_date"),
// grouped on change between consecutive rows. Person nodes carry the SHIFYR.
QList<personnel::TreeNode> buildF76Tree(bool byPlace, const QList<F76ListRow>& rows);

// Runs the list's procedure for company FIRM and month GGGGMM (its first and last day).
bool loadF76List(QSqlDatabase db, int firm, const QString& ggggmm, bool byPlace, QList<F76ListRow>* rows,
                 QString* error);

// The status texts of the two lists.
QString f76ListStatusText(bool byPlace);

} // namespace kolv::worktime
