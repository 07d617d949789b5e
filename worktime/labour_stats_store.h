#pragma once
// The reads of headcount and the labour statistics: the Form 76 month recap by personnel
// category, the norm check, the persons as the counts see them, and the inputs of the quarterly
// and annual reports.
#include "worktime/labour_stats.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace kolv::worktime {

// Bounds of the month recap: categories and sex (0 men, 1 women).
struct RecapQuery {
    int firm = 0;
    QString month; // GGGGMM
    int categoryFrom = 0, categoryTo = 99;
    int sexFrom = 0, sexTo = 1;
};

// VIEWF76_REKAPIT_SRSPIS rows by column name; *columns gets the column names in order.
bool loadRecapRows(QSqlDatabase db, const RecapQuery& query, QList<QVariantMap>* rows, QString* error,
                   QStringList* columns = nullptr);

// VIEW_PROV_NRVF76 of the company's month (dates as QDate).
bool loadNormCheckRows(QSqlDatabase db, int firm, const QString& month, QList<QVariantMap>* rows,
                       QString* error, QStringList* columns = nullptr);

// The month's name and norm of working days (GODMES); both empty without a calendar row.
bool loadMonthNorm(QSqlDatabase db, const QString& month, QString* name, QVariant* norm, QString* error);

// Every person of the company.
bool loadStatPersons(QSqlDatabase db, int firm, QList<StatPerson>* persons, QString* error);

// The inputs of the quarter's three months (persons read once).
bool loadQuarterInputs(QSqlDatabase db, int firm, int year, int quarter, QList<StatMonthInput>* months,
                       QString* error, const std::function<void(int)>& progress = {});

// The annual inputs: refills the company's person-month rows of the year through
// VIEWSTATISTIKA_GGGG (its own transaction) and reads them back with the view's rows.
bool loadYearInput(QSqlDatabase db, int firm, int year, StatYearInput* input, QString* error);

// The column names of a table, in order (STATISTIKA, STATISTIKA_GGGG).
bool tableColumns(QSqlDatabase db, const QString& table, QStringList* columns, QString* error);

} // namespace kolv::worktime
