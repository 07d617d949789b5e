#pragma once
// What Declaration 1 reads: the payroll view of the selection with the company, the rates of the
// working date and the norms, and the breaks of the rows that have them.
#include "declarations/decl1.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace kolv::declarations {

struct Decl1Query {
    int firm = 0;
    QString month;     // the working month GGGGMM
    QDate workingDate; // the rates valid on it; the month's first day when not given
    Decl1Selection selection = Decl1Selection::Company;
    QString monthFrom, monthTo; // "По избор" and "За самоосигуряващ се": the months chosen
    int cehFrom = 0, cehTo = 10000;
};

// The view of the selection and everything its records need. Every view row's breaks are read
// by one statement each only when the row has unauthorised absence or unpaid leave that is not
// insured time.
bool loadDecl1Input(QSqlDatabase db, const Decl1Query& query, Decl1Input* in, QString* error);

// The records of the selection; no view row gives kNoDecl1Rows. VIEWROWS, when given, gets the
// view rows the records were made of (their totals serve Declaration 6 and the art. 7 declaration).
bool buildEmpl2000(QSqlDatabase db, const Decl1Query& query, QList<Empl2000Row>* rows, QString* error,
                   QList<Decl1ViewRow>* viewRows = nullptr);

// The company of the protocol (FIRMI by its columns, BOSS_LK_RPU_IME the name of the office that
// issued the manager's identity card) for the print.
bool loadDecl1Firm(QSqlDatabase db, int firm, QVariantMap* out, QString* error);

} // namespace kolv::declarations

namespace kolv::declarations {

// The months of the calendar for the month choosers: GGGGMM and its name, in time order.
struct Decl1Month {
    QString ggggmm;
    QString name;
};
bool loadDecl1Months(QSqlDatabase db, QList<Decl1Month>* out, QString* error);

} // namespace kolv::declarations
