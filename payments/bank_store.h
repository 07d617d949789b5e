#pragma once
// What the bank page and the bank file read: the list of a month (BANKATXT), the banks, the
// months and the paying company with its salary bank.
#include "payments/bank_file.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace kolv::payments {

// The four parameters of the list.
struct BankListQuery {
    bool advance = false; // ZAPL_AVANS: 0 salary, 1 advance
    int numFirma = 0;     // NUMFIRMA
    QString ggggmm;       // GGGGMM
    int numBanka = 0;     // NUMBANKA_ZAPL: the bank whose clients are listed
};

// The rows of BANKATXT ordered by full name (then person).
bool loadBankList(const QSqlDatabase& db, const BankListQuery& query, QList<BankRow>* out, QString* error);

// One bank of the bank list.
struct BankChoice {
    int numBanka = 0;
    QString imeBanka;
    QString bic;
};
bool loadBanks(const QSqlDatabase& db, QList<BankChoice>* out, QString* error);

// The bank NUMBANKA; *found false (and true returned) when there is no such bank.
bool loadBank(const QSqlDatabase& db, int numBanka, BankData* out, bool* found, QString* error);

// One month of the month list (GODMES), newest first.
struct MonthChoice {
    QString ggggmm;
    QString godMesIme; // GODMESIME
};
bool loadMonths(const QSqlDatabase& db, QList<MonthChoice>* out, QString* error);

// The paying company: its data for the file and its salary bank.
struct PayerCompany {
    PayerData payer;
    int numBankaZapl = 0; // the company's salary bank, 0 for none
};
// *found false (and true returned) when there is no such company.
bool loadPayer(const QSqlDatabase& db, int numFirma, PayerCompany* out, bool* found, QString* error);

} // namespace kolv::payments

namespace kolv::payments {

// The page's settings of a file.
struct BankFileSettings {
    QDate date;                                 // DateBankaTXT
    QString reason;                             // EditOsnZaPlastane
    QString currency = QStringLiteral("BGN");   // CmbBoxKodValuta
    QString regNum = QStringLiteral("000001");  // EditRegNum
    Codepage layoutBCodepage = Codepage::Cp866; // CmbBoxFormatFile
};

// The file of ROWS (the list as corrected) for the company NUMFIRMA and the chosen bank
// NUMBANKA, in the layout of the company's salary bank. False with *error on a database error
// or a missing company; a refusal of the file itself is in out->error.
bool prepareBankFile(const QSqlDatabase& db, int numFirma, int numBanka, const QList<BankRow>& rows,
                     const BankFileSettings& settings, BankFile* out, QString* error);

// Writes FILE under its name into the folder DIR, whole or not at all (an earlier file of that
// name stays on an error). *path: the file written.
bool writeBankFile(const QString& dir, const BankFile& file, QString* path, QString* error);

} // namespace kolv::payments
