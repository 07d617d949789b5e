#pragma once
// What Declaration 6 reads: the advance payroll of the working month (VIEWVEDOMOST_AVANS) and the
// company's values of the record's head.
#include "declarations/decl6.h"

#include <QSqlDatabase>
#include <QString>

namespace kolv::declarations {

// The advance rows of the company's month, every department and person.
bool loadAdvanceViewRows(QSqlDatabase db, int firm, const QString& month, QList<AdvanceViewRow>* rows,
                         QString* error);

// The advance load: the records of the month's advance payroll (empty when there is none).
bool buildAdvanceEmpl2000(QSqlDatabase db, int firm, const QString& month, QList<Empl2000Row>* rows,
                          QString* error, QList<AdvanceViewRow>* viewRows = nullptr);

// The record's head from a FIRMI row as loadDecl1Firm gives it.
Decl6Company decl6Company(const QVariantMap& firm);

} // namespace kolv::declarations
