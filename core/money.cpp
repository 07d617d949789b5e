#include "core/money.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

namespace kolv {

namespace {

constexpr int kSignificant = 15;

double parseDecimal(const char* first, const char* last) {
    double out = 0.0;
    std::from_chars(first, last, out);
    return out;
}

} // namespace

double roundTo(double v, int decimals) {
    if (!std::isfinite(v) || v == 0.0)
        return v == 0.0 ? 0.0 : v;
    if (decimals < 0)
        decimals = 0;
    if (decimals > kSignificant)
        decimals = kSignificant;

    // Scientific text d.dddddddddddddde±x: the 15 significant digits the value is read as.
    // std::to_chars does not depend on the C locale.
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, kSignificant - 1);
    if (res.ec != std::errc())
        return v;
    char digits[kSignificant];
    int count = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p >= '0' && *p <= '9' && count < kSignificant)
            digits[count++] = *p;
    }
    int exponent = 0;
    if (p < res.ptr)
        std::from_chars(p[1] == '+' ? p + 2 : p + 1, res.ptr, exponent);

    // Digits before the rounding position; the digit after it decides, halves go up in magnitude.
    const int keep = exponent + 1 + decimals;
    if (keep >= count)
        return parseDecimal(buf, res.ptr) * (v < 0 ? -1.0 : 1.0);
    if (keep < 0)
        return 0.0;
    std::int64_t n = 0;
    for (int i = 0; i < keep; ++i)
        n = n * 10 + (digits[i] - '0');
    if (digits[keep] >= '5')
        ++n;
    if (n == 0)
        return 0.0;

    // n * 10^-decimals read back from text gives the double nearest the decimal result.
    const std::string text = std::to_string(n) + "e-" + std::to_string(decimals);
    const double r = parseDecimal(text.data(), text.data() + text.size());
    return v < 0 ? -r : r;
}

double roundMoney(double v) {
    return roundTo(v, 2);
}

QString formatMoney(double v) {
    // Beyond whole stotinki in 64 bits (or not a number) the text of the double stands.
    if (!std::isfinite(v) || std::fabs(v) >= 1e13)
        return QString::number(roundTo(v, 2), 'f', 2);
    return formatStotinki(toStotinki(v));
}

qint64 toStotinki(double v) {
    return std::llround(roundMoney(v) * 100.0);
}

qint64 toMicroLeva(double v) {
    return std::llround(roundTo(v, 6) * 1e6);
}

double moneyOfMicro(qint64 micro) {
    const qint64 a = micro < 0 ? -micro : micro;
    const qint64 stotinki = (a + 5000) / 10000;
    if (stotinki == 0)
        return 0.0;
    // An exact integer divided by 100 is the double nearest the two-decimal amount.
    const double r = double(stotinki) / 100.0;
    return micro < 0 ? -r : r;
}

QString formatStotinki(qint64 stotinki) {
    const qint64 a = stotinki < 0 ? -stotinki : stotinki;
    return (stotinki < 0 ? QStringLiteral("-") : QString()) + QString::number(a / 100) + u'.' +
           QString::number(a % 100).rightJustified(2, u'0');
}

QString formatAmount3(double v) {
    return QString::number(roundTo(v, 3), 'f', 3);
}

bool checkMoneyValue(double v, const QString& label, QString* why) {
    if (!std::isfinite(v)) {
        if (why)
            *why = QStringLiteral("„%1“ трябва да е число.").arg(label);
        return false;
    }
    if (std::fabs(v) >= kMoneyLimit) {
        if (why)
            *why = QStringLiteral("„%1“ е извън допустимото: по абсолютна стойност под 10000000000000.")
                       .arg(label);
        return false;
    }
    return true;
}

bool parseMoneyText(const QString& text, const QString& label, double* out, QString* why, int decimals) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    // Digits with an optional sign and decimal point only: no exponent, no "nan" or "inf".
    static const QRegularExpression re(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    if (!re.match(t).hasMatch()) {
        if (why)
            *why = QStringLiteral("„%1“ трябва да е число: %2").arg(label, text.left(40));
        return false;
    }
    const qsizetype dot = t.indexOf(u'.');
    if (dot >= 0 && t.size() - dot - 1 > decimals) {
        if (why)
            *why = QStringLiteral("„%1“ може да има най-много %2 знака след десетичната точка.")
                       .arg(label)
                       .arg(decimals);
        return false;
    }
    const double v = t.toDouble();
    if (!checkMoneyValue(v, label, why))
        return false;
    *out = v;
    return true;
}

} // namespace kolv
