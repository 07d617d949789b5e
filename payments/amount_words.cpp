#include "payments/amount_words.h"

#include <QStringList>

#include <cmath>

namespace kolv::payments {

namespace {

enum class Scale { Millions, Thousands, Leva };

// Numerals 1..19 in the masculine form; index = value.
const char16_t* const kOnes[] = {
    u"",           u"един",        u"два",          u"три",         u"четири",
    u"пет",        u"шест",        u"седем",        u"осем",        u"девет",
    u"десет",      u"единадесет",  u"дванадесет",   u"тринадесет",  u"четиринадесет",
    u"петнадесет", u"шестнадесет", u"седемнадесет", u"осемнадесет", u"деветнадесет"};

// Tens 20..90; index = tens digit.
const char16_t* const kTens[] = {u"",         u"",          u"двадесет",   u"тридесет",  u"четиридесет",
                                 u"петдесет", u"шестдесет", u"седемдесет", u"осемдесет", u"деветдесет"};

// Hundreds 100..900; index = hundreds digit.
const char16_t* const kHundreds[] = {
    u"",          u"сто",        u"двеста",      u"триста",     u"четиристотин",
    u"петстотин", u"шестстотин", u"седемстотин", u"осемстотин", u"деветстотин"};

QString str(const char16_t* s) {
    return QString::fromUtf16(s);
}

// The words of a value that needs no " и " inside: 1..20, the tens and the hundreds.
QString simpleWords(int n, Scale scale) {
    QString numeral;
    if (n < 20)
        numeral = str(kOnes[n]);
    else if (n < 100)
        numeral = str(kTens[n / 10]);
    else
        numeral = str(kHundreds[n / 100]);
    switch (scale) {
    case Scale::Millions:
        return numeral + (n == 1 ? QStringLiteral(" милион") : QStringLiteral(" милиона"));
    case Scale::Thousands:
        if (n == 1)
            return QStringLiteral("хиляда");
        if (n == 2)
            return QStringLiteral("две хиляди");
        return numeral + QStringLiteral(" хиляди");
    case Scale::Leva:
        return numeral + (n == 1 ? QStringLiteral(" лев") : QStringLiteral(" лева"));
    }
    return QString();
}

// Whether a group value is joined to the group before it by " и ": 1..20, the tens, the hundreds.
bool joinsWithAnd(int n) {
    return (n >= 1 && n <= 20) || (n > 0 && n < 100 && n % 10 == 0) || (n > 0 && n < 1000 && n % 100 == 0);
}

// The words of a group value 1..999 in its scale.
QString groupWords(int n, Scale scale) {
    if (joinsWithAnd(n))
        return simpleWords(n, scale);
    if (n < 100) {
        // 21..99 not a multiple of ten: the tens, " и ", the last digit in the same scale; the
        // feminine "една хиляди" of the thousands is a fixed phrase.
        const QString tens = str(kTens[n / 10]) + QStringLiteral(" и ");
        if (scale == Scale::Thousands && n % 10 == 1)
            return tens + QStringLiteral("една хиляди");
        return tens + simpleWords(n % 10, scale);
    }
    const QString hundreds = str(kHundreds[n / 100]);
    const int rest = n % 100;
    if (scale == Scale::Thousands && rest == 1)
        return hundreds + QStringLiteral(" и една хиляди");
    if (joinsWithAnd(rest))
        return hundreds + QStringLiteral(" и ") + groupWords(rest, scale);
    return hundreds + QStringLiteral("  ") + groupWords(rest, scale);
}

} // namespace

QString levaInWords(qint64 leva) {
    if (leva <= 0 || leva > 999999999)
        return QString();
    const int units = int(leva % 1000);
    const bool hasThousands = leva >= 1000;
    const bool hasMillions = leva >= 1000000;
    const int thousands = int(leva / 1000 % 1000);
    const int millions = int(leva / 1000000);

    QString text;
    if (hasMillions) {
        text = groupWords(millions, Scale::Millions);
        if (joinsWithAnd(thousands))
            text += QStringLiteral(" и ");
    }
    if (hasThousands) {
        if (thousands > 0)
            text += u' ' + groupWords(thousands, Scale::Thousands);
        if ((thousands != 0 || millions != 0) && joinsWithAnd(units))
            text += QStringLiteral(" и ");
    }
    if (units > 0)
        text += u' ' + groupWords(units, Scale::Leva);
    if (hasThousands && units == 0)
        text += QStringLiteral(" лева");
    return text;
}

QString amountInWords(double amount) {
    if (!(amount > 0.0) || !std::isfinite(amount))
        return QString();
    // The small addition keeps an amount stored as 0.2999999... at 30 stotinki.
    const double shifted = amount + 0.0009;
    if (shifted >= 1e9)
        return QString();
    qint64 leva = qint64(std::floor(shifted));
    qint64 stotinki = std::llround((shifted - double(leva)) * 100.0);
    if (stotinki >= 100) {
        // An amount of more than two decimals such as 1.996 rounds up to whole leva, never to
        // "100 ст.".
        ++leva;
        stotinki -= 100;
        if (leva > 999999999)
            return QString();
    }
    QString text = levaInWords(leva);
    if (stotinki != 0)
        text += QStringLiteral(" и ") + QString::number(stotinki) + QStringLiteral(" ст.");
    return text;
}

} // namespace kolv::payments
