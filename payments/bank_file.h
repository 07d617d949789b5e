#pragma once

#include "core/encoding.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kolv::payments {

// One row of the bank list (BANKATXT), possibly corrected by the clerk.
struct BankRow {
    int shifyr = 0;
    QString egn;            // EGN
    QString imePrezFam;     // IMEPREZFAM: the full name
    QString bicKod;         // BICKOD: the person's bank (the chosen bank)
    QString smetkaZapl;     // SMETKA_ZAPL: the person's IBAN
    double sumaZapol = 0.0; // SUMA_ZAPOL: the amount to pay
};

// The bank chosen in the bank list (BANKA).
struct BankData {
    QString bic;        // BIC
    QString bae;        // BAE
    QString imeBanka;   // IMEBANKA
    QString imeTxtFile; // IMETXTFILE: the file name the bank wants, may be empty
};

// The company paying, with its salary bank.
struct PayerData {
    QString imeFirma;      // IMEFIRMA
    QString bulstat;       // BULSTAT
    QString smetkaZapl;    // SMETKA_ZAPL: the company's IBAN
    QString salaryBankBic; // BIC of the company's salary bank: selects the layout
    QString salaryBankBae; // BAE of the company's salary bank
};

// The four layouts, by the BIC of the company's salary bank.
enum class BankLayout {
    A, // "UBBSBGSF"
    B, // "DEMIBGSF"
    C, // "STSABGSF"
    D, // "BPBIBGSF"
};

struct BankFileInput {
    QList<BankRow> rows; // in the list's order (by full name)
    BankData bank;
    PayerData payer;
    QDate date;                                 // DateBankaTXT
    QString reason;                             // EditOsnZaPlastane
    QString currency = QStringLiteral("BGN");   // CmbBoxKodValuta
    QString regNum = QStringLiteral("000001");  // EditRegNum
    Codepage layoutBCodepage = Codepage::Cp866; // CmbBoxFormatFile ("DOS - CP866" / "Windows TXT")
};

// The file to write, or the refusal: on refusal error holds the message and bytes stay empty.
struct BankFile {
    QString error;
    BankLayout layout = BankLayout::A;
    QString fileName;
    QByteArray bytes;
    int broiReda = 0;             // BroiReda
    qint64 obstaSumaStotinki = 0; // ObstaSuma in whole stotinki
    bool ok() const { return error.isEmpty(); }
};

// The layout of a BIC (blanks around it ignored), nullopt for a bank with no layout.
std::optional<BankLayout> layoutForBic(const QString& bic);

// "A".."D".
QString layoutLetter(BankLayout layout);

// The refusal for a company bank with no layout.
QString unknownBicMessage(const QString& bic);

// The refusal for an empty or unloaded list.
QString noDataMessage();

// The name the layout's file gets when the bank has no IMETXTFILE.
QString defaultFileName(BankLayout layout);

// The bank's IMETXTFILE cut to 20 characters, or the layout's default when it is blank.
QString bankFileName(BankLayout layout, const QString& imeTxtFile);

// ImePrezFam26: the first 26 characters of the full name.
QString imePrezFam26(const QString& imePrezFam);

// SmetkaZapl10: the account part of a Bulgarian IBAN, 10 characters from position 13.
QString smetkaZapl10(const QString& iban);

// ObstaSuma of the list, added up in whole stotinki (a non-finite amount counts as 0).
qint64 obstaSumaStotinki(const QList<BankRow>& rows);
double obstaSuma(const QList<BankRow>& rows);

// The page's default payment reason: "Заплата за месец " or "Аванс за месец " + the month's name.
QString defaultPaymentReason(bool advance, const QString& monthName);

// The file of the list in the layout of the company's salary bank, with its name.
BankFile buildBankFile(const BankFileInput& input);

// A corrected amount typed by the clerk: a number above 0 with at most two decimals ('.' or ','
// before them, at most twelve digits before). nullopt and *error set when refused.
std::optional<double> parseCorrectedAmount(const QString& text, QString* error = nullptr);

// The same check of an amount that is already a number (a grid editor's value).
bool isValidCorrectedAmount(double amount, QString* error = nullptr);

} // namespace kolv::payments
