/*
 * Fills the company, salary-bank and revenue-office fields of a PaymentOrderSource with one query
 * keyed by NUMFIRMA, leaving the recap-line and owner fields for the caller. Left joins keep the
 * company row even when its bank, its towns, its office or the office's bank are missing; those
 * columns then read as empty strings.
 */
#include "payments/payment_order_store.h"

#include "store/store_util.h"

#include <QSqlQuery>

namespace kolv::payments {

bool loadPaymentOrderParties(QSqlDatabase db, int numFirma, PaymentOrderSource* s, QString* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral(
        "select F.IMEFIRMA, F.BULSTAT, F.SMETKA_ZAPL, B.IMEBANKA, B.BIC, K.GRAD, G.GRAD, T.IME_TD_NAP, "
        "T.IB_REP_B, T.IB_DZPO, TB.IMEBANKA, TB.BIC from FIRMI F "
        "left join BANKA B on B.NUMBANKA = F.NUMBANKA_ZAPL "
        "left join GRADOVE K on K.POSTKOD = F.PK_KLON_BANKA "
        "left join GRADOVE G on G.POSTKOD = F.PK_BANKA "
        "left join BANKI_TD_NAP T on T.NUM_TD_NAP = F.NUM_TD_NAP "
        "left join BANKA TB on TB.NUMBANKA = T.NUMBANKA "
        "where F.NUMFIRMA = :NUMFIRMA"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), numFirma);
    if (!q.exec())
        return store::fail(q, error);
    // No row means no such company, which is an error here, unlike the found flag of bank_store's
    // loaders.
    if (!q.next())
        return store::failText(QStringLiteral("Няма фирма с номер %1").arg(numFirma), error);
    // The indexes follow the select list, so adding or reordering columns means renumbering these
    // reads.
    s->companyName = q.value(0).toString();
    s->bulstat = q.value(1).toString();
    s->companyIban = q.value(2).toString();
    s->companyBankName = q.value(3).toString();
    s->companyBankBic = q.value(4).toString();
    s->branchTown = q.value(5).toString();
    s->bankTown = q.value(6).toString();
    s->officeName = q.value(7).toString();
    s->officeIbanState = q.value(8).toString();
    s->officeIbanPension = q.value(9).toString();
    s->officeBankName = q.value(10).toString();
    s->officeBankBic = q.value(11).toString();
    return true;
}

} // namespace kolv::payments
