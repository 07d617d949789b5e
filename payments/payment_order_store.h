#pragma once
// The company's bank and revenue-agency office data a payment order is filled from.
#include "payments/payment_order.h"

#include <QSqlDatabase>

namespace kolv::payments {

// Fills the company's, its salary bank's and its office's fields of SOURCE; false with *error
// when the company does not exist or a statement fails.
bool loadPaymentOrderParties(QSqlDatabase db, int numFirma, PaymentOrderSource* source, QString* error);

} // namespace kolv::payments
