#pragma once
// The budget payment order of a contributions recap line: the company's and its revenue-agency
// office's bank data from the database, the line's code, name and amounts, and (for the owner)
// the person the view shows.
#include "documents/recaps.h"
#include "documents/view_table.h"
#include "payments/payment_order.h"

#include <QSqlDatabase>

namespace kolv::documents {

// The order of LINE as the order window opens it. VIEWROW: the view's row of the person shown.
bool paymentOrderOfLine(QSqlDatabase db, int numFirma, const ContributionLine& line, bool owner,
                        const ViewTable& view, int viewRow, payments::PaymentOrder* out, QString* error);

} // namespace kolv::documents
