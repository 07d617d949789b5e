/*
 * Builds the order that the window opens with from a PaymentOrderSource, cutting each text to its
 * window field's length. The payee's IBAN follows the payment code. The owner case takes the
 * person's EGN, name and LICE_ST amount; any other case takes the company's name and OSIG_OSTAT.
 * Currency, document kind 9, payment system and fees are fixed values.
 */
#include "payments/payment_order.h"

#include "payments/amount_words.h"

namespace kolv::payments {

PaymentOrder fillPaymentOrder(const PaymentOrderSource& s) {
    PaymentOrder o;
    o.imeBankaFirma = s.companyBankName.left(27);
    o.klonBankaFirma = s.branchTown.left(25);
    o.gradBankaFirma = s.bankTown.left(25);
    o.imeTdNap = s.officeName.left(50);
    // Any other payment code leaves ibanNap empty.
    if (s.paragraf == u"111111")
        o.ibanNap = s.officeIbanState.left(22);
    else if (s.paragraf == u"581111")
        o.ibanNap = s.officeIbanPension.left(22);
    o.vidPlastane = s.paragraf.left(6);
    o.bicNap = s.officeBankBic.left(8);
    o.imeBankaNap = s.officeBankName.left(27);
    o.vidValuta = QStringLiteral("BGN");
    o.osnovaniePlastane = s.lineName.left(60);
    o.dokVid = 9;
    o.imeFirma = s.companyName.left(100);
    o.bulstat = s.bulstat.left(13);
    // For the owner the BULSTAT is cleared, and the name parts are trimmed and joined, skipping
    // blank ones: ime "A", prez "", fam "B" give "A B".
    if (s.owner) {
        o.bulstat.clear();
        o.egn = s.egn.left(10);
        o.suma = s.lice;
        QStringList names;
        for (const QString& n : {s.ime, s.prez, s.fam})
            if (!n.trimmed().isEmpty())
                names.append(n.trimmed());
        o.zadLice = names.join(u' ');
    } else {
        o.egn.clear();
        o.suma = s.rest;
        o.zadLice = s.companyName;
    }
    // With no amount, the words are those of 0.
    o.sumaTxt = amountInWords(o.suma.value_or(0.0)).left(100);
    o.ibanFirma = s.companyIban.left(22);
    o.bicFirma = s.companyBankBic.left(8);
    o.platSystema = QStringLiteral("БИСЕРА");
    o.taksi = QStringLiteral("002");
    return o;
}

} // namespace kolv::payments
