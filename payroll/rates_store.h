#pragma once
// The contribution rates on the server: the funds with their rates on a date (VIEWOSIG_PROC),
// the periods of one fund (VIEWOSIG_PROC_HISTORY), the one-row form the payroll reads
// (VIEWOSIG_PROC_SMP) and the storing of a period (ADD_UPD_FOND_PROCENTI).
#include "payroll/rates.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <array>
#include <optional>

namespace kolv::payroll {

// The eight rates in the order of rateColumns(); empty where the database holds NULL.
using PeriodRates = std::array<std::optional<double>, kRateCount>;

// A fund with the rates of its period valid on a date (all empty when none is valid).
struct FundRates {
    int nfond = 0;
    QString imeFond;
    PeriodRates rates;
};

// A period of a fund's rates; AUTONUM 0 for a period not stored yet.
struct RatePeriod {
    int autonum = 0;
    int nfond = 0;
    QDate dataOt, dataDo;
    PeriodRates rates;
};

enum class StoreMode { Change = 0, Add = 1 }; // the ADD_UPD parameter

// VIEWOSIG_PROC_SMP(DATE): the rates of all funds valid on DATE.
bool loadRatesRow(QSqlDatabase db, const QDate& date, RatesRow* row, QString* error);

// VIEWOSIG_PROC(DATE): every fund in fund order with its rates valid on DATE.
bool loadFundRates(QSqlDatabase db, const QDate& date, QList<FundRates>* funds, QString* error);

// VIEWOSIG_PROC_HISTORY(NFOND): the fund's periods in time order.
bool loadFundHistory(QSqlDatabase db, int nfond, QList<RatePeriod>* periods, QString* error);

// ADD_UPD_FOND_PROCENTI in a transaction of its own: adds PERIOD (StoreMode::Add) or changes the
// stored period PERIOD.autonum. A rate that is not greater than 0 is passed as NULL. On success
// *AUTONUM (when given) is the stored period's key. Changing a period that does not exist fails.
bool storeRatePeriod(QSqlDatabase db, StoreMode mode, const RatePeriod& period, int* autonum, QString* error);

} // namespace kolv::payroll
