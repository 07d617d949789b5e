#pragma once
// The data connections of the payment documents: the bank list (RvDtSSmpBankaTXT) and the
// paying company with its salary bank (RvDtSFirmaBanka).
#include "payments/bank_file.h"
#include "payments/payment_order.h"

#include <QList>
#include <QString>

namespace kolv::report {
class DataRegistry;
struct DataSet;
} // namespace kolv::report

namespace kolv::payments {

// RvDtSSmpBankaTXT as read from the database (the salary list of the month through the
// company's salary bank, the default reason) and RvDtSFirmaBanka.
void registerReportSources(report::DataRegistry& registry);

// The printed rows of a bank list as the clerk left it: every row carries the list's totals
// (SOBSTASUMA, SBROIREDA) and the payment reason (OSNOVANIE).
report::DataSet bankListDataSet(const QList<BankRow>& rows, const QString& reason);

// Replaces RvDtSSmpBankaTXT of REGISTRY by the list ROWS with REASON: what the prints of the
// bank page and of the command line show, corrections included.
void setBankListSource(report::DataRegistry& registry, const QList<BankRow>& rows, const QString& reason);

// The one row of the budget payment order as the clerk left it (RvDtSVnBelTemp): the columns of
// VNOSNA_BELEGKA_TEMP with the amount as "0.00" and the dates as "dd.MM.yyyy", SUMATXT the
// amount in words and ZADLICE the obliged person.
report::DataSet paymentOrderDataSet(const PaymentOrder& order);
void setPaymentOrderSource(report::DataRegistry& registry, const PaymentOrder& order);

} // namespace kolv::payments
