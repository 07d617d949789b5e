#include "personnel/person_store.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kolv::personnel {

QSqlRecord loadPersonRow(QSqlDatabase db, int shifyr, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from PERSONAL where SHIFYR = :NShifyr"));
    q.bindValue(QStringLiteral(":NShifyr"), shifyr);
    if (!q.exec()) {
        *error = q.lastError().text();
        return {};
    }
    QSqlRecord rec;
    if (q.next())
        rec = q.record();
    q.finish();
    return rec;
}

} // namespace kolv::personnel
