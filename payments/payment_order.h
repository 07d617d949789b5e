#pragma once
// The budget payment order filled from a line of the contributions recap: the payer's and the
// payee's bank data, the amount and its words (the one row of VNOSNA_BELEGKA_TEMP).
#include <QDate>
#include <QString>

#include <optional>

namespace kolv::payments {

// What the order is filled from.
struct PaymentOrderSource {
    // The company and its salary bank.
    QString companyName, bulstat, companyIban;
    QString companyBankName, companyBankBic, branchTown, bankTown;
    // The company's revenue-agency office and its bank.
    QString officeName, officeIbanState, officeIbanPension; // IB_REP_B, IB_DZPO
    QString officeBankName, officeBankBic;
    // The recap line.
    QString paragraf, lineName;
    std::optional<double> lice, rest; // LICE_ST, OSIG_OSTAT
    // The view set to the owner, and the person it shows.
    bool owner = false;
    QString egn, ime, prez, fam;
};

// The row of VNOSNA_BELEGKA_TEMP, every column editable afterwards.
struct PaymentOrder {
    QString imeBankaFirma, klonBankaFirma, gradBankaFirma;
    QString imeTdNap, ibanNap, bicNap, imeBankaNap;
    QString vidPlastane, vidValuta;
    std::optional<double> suma;
    QString sumaTxt;
    QString osnovaniePlastane, poiasnenia;
    std::optional<int> dokVid;
    QString dokNum;
    QDate dokDate, periodOt, periodDo;
    QString imeFirma, bulstat, egn, ln4, ibanFirma, bicFirma, platSystema, taksi;
    QDate dateIzpylnenie;
    QString vidPlastane2;
    QString zadLice; // the obliged person as shown in the window's edit
};

// The order as the window opens it: the payee's account by the payment code ("111111" the state
// budget, "581111" the pension funds), the company's or (for the owner) the person's data and
// amount, the amount in words. Texts are cut to their columns' lengths.
PaymentOrder fillPaymentOrder(const PaymentOrderSource& s);

} // namespace kolv::payments
