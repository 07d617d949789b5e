/*
 * Checks BULSTAT/EIK codes, EGN personal numbers, IBANs and names, and turns each failure into a
 * warning or refusal text. The check-digit helpers in the anonymous namespace serve isValidBulstat
 * and egnWarning. The *Warning functions and nameRefusal return an empty string for fine or empty
 * input. That lets checkContractRow keep only the non-empty results and sort each one into its
 * refusals or its warnings.
 */
#include "personnel/validation.h"

#include "core/encoding.h"
#include "personnel/egn.h"

#include <QDate>

namespace kolv::personnel {

namespace {

// True only for a non-empty string of the ASCII digits 0-9. The test compares UTF-16 code units,
// so digits from other scripts fail.
bool allDigits(const QString& s) {
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    // The empty check comes after the loop, because the loop passes over "" without finding a
    // non-digit.
    return !s.isEmpty();
}

// Value of the ASCII digit at index i. Callers check the length and allDigits first.
int digit(const QString& s, int i) {
    return s.at(i).unicode() - u'0';
}

// Weighted sum mod 11 with a second set of weights when the first gives 10.
int registerCheckDigit(const QString& s, int from, std::initializer_list<int> w1,
                       std::initializer_list<int> w2) {
    // Weights apply to consecutive digits starting at from, one digit per weight. Example:
    // "12345678" with weights 1..8 sums 1+4+9+16+25+36+49+64 = 204, and 204 % 11 = 6, so 123456786
    // carries a correct ninth digit.
    auto sum = [&](std::initializer_list<int> w) {
        int total = 0, i = from;
        for (int k : w)
            total += digit(s, i++) * k;
        return total % 11;
    };
    int r = sum(w1);
    if (r == 10)
        r = sum(w2);
    // A remainder of 10 from the second weights becomes check digit 0.
    return r == 10 ? 0 : r;
}

const char* const kTextColumns[] = {"IME",         "PREZ",         "FAM",
                                    "EGN",         "LK",           "SMETKA",
                                    "SMETKA_ZAPL", "ADRES",        "TELEFON",
                                    "KTDOP",       "SPECIALNOST",  "SPECIALNOST_DOP",
                                    "SROK_RABOTA", "DOP_FUNK_TXT", "UVO_VYV_VRYZKA",
                                    "UVO_PRICHINI"};

} // namespace

// Digits 0-7 are checked against digit 8. A 13-digit code then weighs digits 8-11, including its
// own first check digit, and compares the result with digit 12.
bool isValidBulstat(const QString& code) {
    if ((code.size() != 9 && code.size() != 13) || !allDigits(code))
        return false;
    if (registerCheckDigit(code, 0, {1, 2, 3, 4, 5, 6, 7, 8}, {3, 4, 5, 6, 7, 8, 9, 10}) != digit(code, 8))
        return false;
    return code.size() == 9 || registerCheckDigit(code, 8, {2, 7, 3, 5}, {4, 9, 5, 7}) == digit(code, 12);
}

// Uppercasing first lets lower-case letters through. Only the first two characters must be
// letters; the rest must be digits or letters in the mod 97 pass, and a space or any other
// character fails there.
bool isValidIban(const QString& ibanIn) {
    const QString iban = ibanIn.toUpper();
    if (iban.size() < 15 || iban.size() > 34 || !iban.at(0).isLetter() || !iban.at(1).isLetter())
        return false;
    // The four leading characters move to the end before the remainder is taken.
    const QString moved = iban.mid(4) + iban.left(4);
    int rest = 0;
    // The remainder is reduced as each character is read, so it stays below 97 and no big number
    // is built. A letter counts as two digits, A=10 to Z=35: with rest 5 and then a B, (500 + 11)
    // % 97 = 26.
    for (QChar c : moved) {
        if (c >= u'0' && c <= u'9') {
            rest = (rest * 10 + (c.unicode() - u'0')) % 97;
        } else if (c >= u'A' && c <= u'Z') {
            const int v = c.unicode() - u'A' + 10;
            rest = (rest * 100 + v) % 97;
        } else {
            return false;
        }
    }
    return rest == 1;
}

// Each step assumes the previous one passed: a date is read only from 10 digits, and the check
// digit is compared only once that date exists. Each input therefore reports just its first
// problem, and the placeholder reports none.
QString egnWarning(const QString& egn) {
    if (egn.isEmpty() || egn == QLatin1String(kEgnPlaceholder))
        return {};
    if (egn.size() != 10 || !allDigits(egn))
        return QStringLiteral("ЕГН ") + egn + QStringLiteral(" трябва да има 10 цифри.");
    if (!egnBirthDate(egn).isValid())
        return QStringLiteral("ЕГН ") + egn + QStringLiteral(" съдържа несъществуваща дата на раждане.");
    if (egnCheckDigit(egn) != digit(egn, 9))
        return QStringLiteral("ЕГН ") + egn + QStringLiteral(" е с грешна контролна цифра.");
    return {};
}

QString bulstatWarning(const QString& code) {
    if (code.isEmpty() || isValidBulstat(code))
        return {};
    return QStringLiteral("ЕИК/БУЛСТАТ ") + code +
           QStringLiteral(" е невалиден (9 или 13 цифри с контролни цифри).");
}

QString ibanWarning(const QString& iban) {
    if (iban.isEmpty() || isValidIban(iban))
        return {};
    return QStringLiteral("IBAN ") + iban + QStringLiteral(" е с грешни контролни цифри.");
}

// A double quote or a comma anywhere refuses the name.
QString nameRefusal(const QString& name) {
    if (!name.contains(u'"') && !name.contains(u','))
        return {};
    return QStringLiteral("Кавички и запетаи не са позволени в имена: ") + name;
}

// Collects every finding instead of stopping at the first, so all are reported together. A column
// missing from the map reads as an empty string, which gives no name refusal and no EGN or IBAN
// warning.
RowCheck checkContractRow(const QVariantMap& row) {
    RowCheck r;
    for (const char* col : kTextColumns) {
        const QString text = row.value(QString::fromLatin1(col)).toString();
        QString message;
        if (!checkInputText(text, &message))
            r.refusals << message;
    }
    for (const char* col : {"IME", "PREZ", "FAM"}) {
        const QString refusal = nameRefusal(row.value(QString::fromLatin1(col)).toString());
        if (!refusal.isEmpty())
            r.refusals << refusal;
    }
    // The birth-date comparison runs only for an EGN that drew no warning and is neither empty nor
    // the placeholder, so its date is known to be valid there.
    const QString egn = row.value(QStringLiteral("EGN")).toString();
    QString w = egnWarning(egn);
    if (!w.isEmpty()) {
        r.warnings << w;
    } else if (!egn.isEmpty() && egn != QLatin1String(kEgnPlaceholder)) {
        // The birth-date columns, where filled, must agree with the personal number.
        const QDate birth = egnBirthDate(egn);
        const int dd = row.value(QStringLiteral("RODEN_DD")).toInt();
        const int mm = row.value(QStringLiteral("RODEN_MM")).toInt();
        const int yy = row.value(QStringLiteral("RODEN_GGGG")).toInt();
        // A missing date column reads as 0. The comparison runs if any of the three is non-zero,
        // so day 5 with month and year 0 builds an invalid QDate and is warned about.
        if ((dd || mm || yy) && QDate(yy, mm, dd) != birth)
            r.warnings << QStringLiteral("Датата на раждане не съответства на ЕГН ") + egn +
                              QStringLiteral(".");
    }
    // Both account columns get the same IBAN check; an empty one passes.
    for (const char* col : {"SMETKA", "SMETKA_ZAPL"}) {
        w = ibanWarning(row.value(QString::fromLatin1(col)).toString());
        if (!w.isEmpty())
            r.warnings << w;
    }
    return r;
}

} // namespace kolv::personnel
