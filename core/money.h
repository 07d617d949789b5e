#pragma once

#include <QString>

namespace kolv {

// The one rounding of money: the value as written with 15 significant digits, then rounded to
// 2 decimals with halves away from zero (1.005 -> 1.01, -0.125 -> -0.13). Never returns -0.0.
double roundMoney(double v);

// The same rule to any number of decimals (0..15).
double roundTo(double v, int decimals);

// "0.00": the one text of money for output (screens, JSON, files): the amount's whole stotinki
// (toStotinki) with exactly two decimals, '.' as decimal point, no thousands separator, '-' for
// negatives.
QString formatMoney(double v);

// Whole stotinki of an amount: roundMoney, then times 100 (1234.5 -> 123450). Sums of money are
// added up in stotinki so no sum of doubles is rounded or compared as it stands. For finite
// amounts below 10^13.
qint64 toStotinki(double v);

// "0.00" of a number of stotinki (123450 -> "1234.50", -5 -> "-0.05").
QString formatStotinki(qint64 stotinki);

// Millionths of a lev: the amount read at 15 significant digits, to 6 decimals. A product of money
// and a percentage is exact at this scale, so bases made of such products by adding and
// subtracting (gross - 10 % of gross - contributions) keep half a stotinka as half a stotinka:
// 983.55 - 98.355 - 135.43 - 660 is 89.765, never 89.76499999999987. For amounts below 10^9.
qint64 toMicroLeva(double v);

// The money amount of a number of millionths: rounded to stotinki, halves away from zero
// (89765000 -> 89.77, -5000 -> -0.01).
double moneyOfMicro(qint64 micro);

// "0.000": as formatMoney with three decimals (rates).
QString formatAmount3(double v);

// The largest amount of money the program keeps: whole stotinki of it stay exact in a double.
constexpr double kMoneyLimit = 1e13;

// An amount of money as typed (window, command line): a finite number, below kMoneyLimit in
// magnitude, with at most DECIMALS decimals ('.' or ','). "nan", "inf" and "1e300" are refused.
// False with the reason, naming LABEL, in *why.
bool parseMoneyText(const QString& text, const QString& label, double* out, QString* why, int decimals = 2);

// The same check of an amount already read (a spin box, a computed value).
bool checkMoneyValue(double v, const QString& label, QString* why);

} // namespace kolv
