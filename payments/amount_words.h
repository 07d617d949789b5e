#pragma once

#include <QString>

namespace kolv::payments {

// The Bulgarian words of whole leva (0 .. 999 999 999): groups of millions, thousands and leva
// with the program's blanks (a leading blank below 1 000 leva, two blanks after an " и " that
// joins groups). 0 gives an empty text, and so does a number of ten digits or more.
QString levaInWords(qint64 leva);

// The amount in words printed on payment orders, payroll sheets and certificates: the leva in
// words, then " и " + the stotinki in digits + " ст." when they are not 0. Empty when the amount
// is not above 0 or its leva have ten digits or more.
QString amountInWords(double amount);

} // namespace kolv::payments
