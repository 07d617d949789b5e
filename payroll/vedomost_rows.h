#pragma once
// The stored payroll read back as it is stored (every column, the database's names), for the
// command-line tool's listings. Each function runs on Q, ready for next().
#include <QSqlQuery>
#include <QString>
#include <QStringList>

namespace kolv::payroll {

// The month's totals of a company's stored payroll: PERSONS, SUM_NACH, UDR_LICE, UDR_RABOTOD,
// SUMA_ZAPOL (sums to the stotinka, by the database).
bool execVedomostTotals(QSqlQuery& q, int firm, const QString& ggggmm, QString* error);

// The month's VEDOMOST rows of a company by SHIFYR; one person's when SHIFYR > 0.
bool execVedomostRows(QSqlQuery& q, int firm, const QString& ggggmm, int shifyr, QString* error);

// The detail tables of a person's payroll row (and the month's BOLN_BAZA), in listing order.
const QStringList& vedomostDetailTables();

// The rows of detail TABLE (one of vedomostDetailTables()) of a person's month by AUTONUM.
bool execVedomostDetail(QSqlQuery& q, const QString& table, const QString& ggggmm, int shifyr,
                        QString* error);

} // namespace kolv::payroll
