/*
 * Builds the budget payment order for one contributions recap line. The company's and office's
 * bank data come from the database, and the line supplies its code, name and amounts. A valid view
 * row adds the person's identity fields, and fillPaymentOrder then composes the order.
 */
#include "documents/recap_payment_order.h"

#include "payments/payment_order_store.h"

namespace kolv::documents {

bool paymentOrderOfLine(QSqlDatabase db, int numFirma, const ContributionLine& line, bool owner,
                        const ViewTable& view, int viewRow, payments::PaymentOrder* out, QString* error) {
    payments::PaymentOrderSource src;
    if (!payments::loadPaymentOrderParties(db, numFirma, &src, error))
        return false;
    src.paragraf = line.paragraf;
    src.lineName = line.name;
    src.lice = line.lice;
    src.rest = line.rest;
    src.owner = owner;
    // An out-of-range row, such as -1, leaves the person's fields empty instead of failing.
    if (viewRow >= 0 && viewRow < view.rows.size()) {
        src.egn = view.value(viewRow, QStringLiteral("EGN")).toString();
        src.ime = view.value(viewRow, QStringLiteral("IME")).toString();
        src.prez = view.value(viewRow, QStringLiteral("PREZ")).toString();
        src.fam = view.value(viewRow, QStringLiteral("FAM")).toString();
    }
    *out = payments::fillPaymentOrder(src);
    return true;
}

} // namespace kolv::documents
