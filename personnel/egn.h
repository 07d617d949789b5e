#pragma once
// The Bulgarian personal number (EGN): ten digits YYMMDDRRSC. The month carries the century
// (+20 for births in the 1800s, +40 for births in the 2000s), the ninth digit the sex (even
// male, odd female) and the last digit is a check digit.
#include <QDate>
#include <QString>

namespace kolv {

// Check digit of the first nine digits of TEXT (weights 2,4,8,5,10,9,7,3,6, sum mod 11, 10
// counts as 0); -1 when the first nine characters are not all digits.
int egnCheckDigit(const QString& text);

// Ten digits, a date of birth that exists and the right check digit.
bool isValidEgn(const QString& egn);

// Date of birth encoded in the first six digits; null when there is no such date.
QDate egnBirthDate(const QString& egn);

// Sex from the ninth digit: true for a man (even digit). Meaningful only for a valid EGN.
bool egnIsMale(const QString& egn);

// A valid EGN for BIRTH (years 1800-2099) with SERIAL 0..999 as digits 7-9; the parity of
// SERIAL gives the sex (even male, odd female). Empty when BIRTH or SERIAL is out of range.
QString makeEgn(const QDate& birth, int serial);

// Birth group of the contribution rates: the first two digits read as 20..59 mean born before
// 1960; any other value (00-19, 60-99, or not digits) counts as born after 1959.
bool bornBefore1960(const QString& egn);

} // namespace kolv
