#pragma once
// Checks of what the clerk types into a contract. Identification numbers and accounts that
// later go into the authorities' and banks' files are checked and warned about (the clerk may
// know better); names with quotes or commas, and text cp1251 cannot hold, are refused.
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kolv::personnel {

// The placeholder personal number of a new person until the real one is entered.
inline constexpr const char* kEgnPlaceholder = "6000000000";

// BULSTAT / EIK: 9 digits, or 13 digits whose first 9 are themselves valid, with the check
// digits of the register (second weights when the first give 10; 10 again counts as 0).
bool isValidBulstat(const QString& code);

// IBAN: 15..34 letters and digits, country letters first, check digits by mod 97 = 1.
bool isValidIban(const QString& iban);

// Warning texts; empty when the value is fine or empty.
QString egnWarning(const QString& egn);
QString bulstatWarning(const QString& code);
QString ibanWarning(const QString& iban);

// Refusal of a name that would break a quoted comma-separated file; empty when fine.
QString nameRefusal(const QString& name);

struct RowCheck {
    QStringList refusals; // the row must not be saved
    QStringList warnings; // shown, the row is saved all the same
};

// Checks a contract row (column names in upper case) before it is saved: cp1251 and names are
// refused; EGN (check digit, date of birth and the birth-date columns) and both IBANs warned.
RowCheck checkContractRow(const QVariantMap& row);

} // namespace kolv::personnel
