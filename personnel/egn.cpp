/*
 * Reads, checks and builds ten-digit personal numbers. Every function reads characters through
 * digit(), which gives -1 past the end or for a non-digit, so short or malformed text fails
 * instead of reading out of range. egnBirthDate undoes the century offset in the month, isValidEgn
 * adds the length and check-digit tests on top of it, and makeEgn applies the offset in reverse
 * and appends the digit from egnCheckDigit.
 */
#include "personnel/egn.h"

namespace kolv {

namespace {

constexpr int kWeights[9] = {2, 4, 8, 5, 10, 9, 7, 3, 6};

int digit(const QString& text, qsizetype i) {
    if (i >= text.size())
        return -1;
    const char16_t c = text.at(i).unicode();
    return (c >= u'0' && c <= u'9') ? int(c - u'0') : -1;
}

bool allDigits(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (digit(text, i) < 0)
            return false;
    }
    return true;
}

} // namespace

int egnCheckDigit(const QString& text) {
    int sum = 0;
    for (int i = 0; i < 9; ++i) {
        const int d = digit(text, i);
        if (d < 0)
            return -1;
        sum += d * kWeights[i];
    }
    // For example, "750102001" sums to 14+20+0+5+0+18+0+0+6 = 63, and 63 % 11 gives the check
    // digit 8.
    const int rest = sum % 11;
    return rest == 10 ? 0 : rest;
}

QDate egnBirthDate(const QString& egn) {
    if (egn.size() < 6 || !allDigits(egn.left(6)))
        return QDate();
    const int yy = digit(egn, 0) * 10 + digit(egn, 1);
    int mm = digit(egn, 2) * 10 + digit(egn, 3);
    const int dd = digit(egn, 4) * 10 + digit(egn, 5);
    int century = 1900;
    // The test for > 40 must come first, because 41..52 are also > 20. For example, month 52 gives
    // the 2000s and December.
    if (mm > 40) {
        century = 2000;
        mm -= 40;
    } else if (mm > 20) {
        century = 1800;
        mm -= 20;
    }
    if (mm < 1 || mm > 12)
        return QDate();
    // A day that does not exist in that month, such as 31 in February, makes the date invalid, and
    // the result is null.
    const QDate d(century + yy, mm, dd);
    return d.isValid() ? d : QDate();
}

bool isValidEgn(const QString& egn) {
    if (egn.size() != 10 || !allDigits(egn))
        return false;
    if (!egnBirthDate(egn).isValid())
        return false;
    return egnCheckDigit(egn) == digit(egn, 9);
}

bool egnIsMale(const QString& egn) {
    // A short or non-digit ninth character gives -1, and the result is then false.
    return digit(egn, 8) >= 0 && digit(egn, 8) % 2 == 0;
}

QString makeEgn(const QDate& birth, int serial) {
    if (!birth.isValid() || birth.year() < 1800 || birth.year() > 2099 || serial < 0 || serial > 999)
        return QString();
    int mm = birth.month();
    if (birth.year() < 1900)
        mm += 20;
    else if (birth.year() >= 2000)
        mm += 40;
    QString text = QStringLiteral("%1%2%3%4")
                       .arg(birth.year() % 100, 2, 10, QLatin1Char('0'))
                       .arg(mm, 2, 10, QLatin1Char('0'))
                       .arg(birth.day(), 2, 10, QLatin1Char('0'))
                       .arg(serial, 3, 10, QLatin1Char('0'));
    // The text is nine digits here, so the check digit is 0..9 and never -1.
    text += QChar(u'0' + egnCheckDigit(text));
    return text;
}

bool bornBefore1960(const QString& egn) {
    const int d1 = digit(egn, 0);
    const int d2 = digit(egn, 1);
    if (d1 < 0 || d2 < 0)
        return false;
    const int yy = d1 * 10 + d2;
    return yy >= 20 && yy <= 59;
}

} // namespace kolv
