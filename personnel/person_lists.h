#pragma once
// The eight lists of persons of a company on a date (working, newly hired, released, about to
// be released; by name or by place of work), and the personnel tree built from a list.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace kolv::personnel {

enum class PersonGroup { Working, NewlyHired, Released, Leaving };
enum class ListOrder { ByName, ByPlace };

struct PersonListKind {
    PersonGroup group = PersonGroup::Working;
    ListOrder order = ListOrder::ByName;
};

// Procedure of the database that returns the list (VIEWIME, VIEWCEHZVIMENAP, ...).
QString listProcedure(PersonListKind kind);
// Caption of the tree's root for the lists by name ("ЛС - по име", ...).
QString listRootCaption(PersonListKind kind);
// Text of the status bar naming the list ("Данни за работещи по име", ...).
QString listStatusText(PersonListKind kind);

struct PersonListRow {
    QString ime, prez, fam;
    int shifyr = 0;
    QString imeCeh, imeZveno; // lists by place of work only
};

// Every company on Q (NUMFIRMA, IMEFIRMA, BULSTAT) in code order, ready for next().
bool execCompanyList(QSqlQuery& q, QString* error);

// Prepares and runs the list's procedure on Q (all its columns), ready for next().
bool execPersonList(QSqlQuery& q, int firm, PersonListKind kind, QDate date, QString* error);

// Runs the list's procedure for company FIRM on DATE. Rows in the procedure's order.
// On a database error returns false and fills *error.
bool loadPersonList(QSqlDatabase db, int firm, PersonListKind kind, QDate date, QList<PersonListRow>* rows,
                    QString* error);

// A node of the personnel tree: grouping nodes carry shifyr 0.
struct TreeNode {
    QString text;
    int shifyr = 0;
    QList<TreeNode> children;
};

// Top-level nodes of the tree: one root for the lists by name; department -> group -> person
// for the lists by place of work, grouping on change between consecutive rows only (a group
// name is forgotten whenever the department changes).
QList<TreeNode> buildPersonTree(PersonListKind kind, const QList<PersonListRow>& rows);

QString personNodeText(const PersonListRow& row);

} // namespace kolv::personnel
