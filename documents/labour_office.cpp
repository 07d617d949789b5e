/*
 * Works out two figures for the labour-office statement: the first month of its nine-month span,
 * and a view row's income with its counted leave days valued at a day's share of the minimum wage,
 * in integer stotinki.
 */
#include "documents/labour_office.h"

#include "core/money.h"

#include <QDate>

namespace kolv::documents {

QString firstOfNineMonths(const QString& lastMonth) {
    // Day 01 is appended so that QDate can parse the month. For "202409" this gives 1 September
    // 2024, and eight months back is "202401".
    const QDate d = QDate::fromString(lastMonth + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.addMonths(-8).toString(QStringLiteral("yyyyMM")) : QString();
}

qint64 labourOfficeIncome(const ViewTable& t, int row, qint64 minWageStotinki) {
    auto num = [&](const char* column) { return t.value(row, QString::fromLatin1(column)); };
    const qint64 income = toStotinki(num("OSIG_DOHOD").toDouble());
    qint64 days = 0;
    for (const char* c : {"MAICH_PL_DNI", "MAICH_NPL_DNI", "BOLN_DNIDOO_10", "BOLN_DNIR_10", "OTPNPL_DNIL_2",
                          "OTPNPL_DNIR_15"})
        days += num(c).toLongLong();
    const qint64 norm = num("NORMAVR_DNI").toLongLong();
    if (norm <= 0 || days == 0 || minWageStotinki == 0)
        return income;
    const qint64 part = minWageStotinki * days;
    // Divides part by norm, rounding half away from zero. Part 11 and norm 2 give (22 + 2) / 4 = 6
    // for 5.5. Part 3000 and norm 22 give 6022 / 44 = 136 for 136.36.
    const qint64 added = part >= 0 ? (2 * part + norm) / (2 * norm) : -((-2 * part + norm) / (2 * norm));
    return income + added;
}

} // namespace kolv::documents
