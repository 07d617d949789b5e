/*
 * Plain rules for a piece-work entry with no database access: the day a new entry proposes, why an
 * entry is refused, the entry as stored with the operation's current rate and company, and a total
 * of amounts in whole stotinki.
 */
#include "documents/piecework.h"

#include "core/dates.h"
#include "core/money.h"

namespace kolv::documents {

int proposedDay(const QString& ggggmm, const QDate& today) {
    if (!isValidMonthKey(ggggmm))
        return today.day();
    // With today the 31st and month "202402", the result is whichever of 31 and
    // daysInMonth("202402") is smaller.
    return qMin(today.day(), daysInMonth(ggggmm));
}

QString entryRefusal(const PieceEntry& entry) {
    // The month is checked first, because the day check below needs a valid month to count its
    // days.
    if (!isValidMonthKey(entry.ggggmm))
        return QStringLiteral(" Невалиден месец (ГГГГММ) ?!");
    const int last = daysInMonth(entry.ggggmm);
    if (entry.den < 1 || entry.den > last)
        return QStringLiteral(" Денят трябва да е от 1 до %1 за месец %2.%3 ?!")
            .arg(last)
            .arg(entry.ggggmm.mid(4, 2), entry.ggggmm.left(4));
    if (entry.numManipulacia == 0)
        return QStringLiteral(" Не е избрана манипулация ?!");
    if (!entry.broi || *entry.broi < 1)
        return QStringLiteral(" Броят трябва да е цяло число, по-голямо от 0 ?!");
    return {};
}

PieceEntry entryToStore(PieceEntry entry, int numFirma, double rate) {
    // Whatever rate was typed is overwritten, so an entry's stored rate always comes from the
    // caller.
    entry.razcenka = rate;
    entry.numFirma = numFirma;
    return entry;
}

qint64 sumStotinki(const QVariantList& values) {
    qint64 sum = 0;
    for (const QVariant& v : values)
        if (!v.isNull())
            sum += toStotinki(v.toDouble());
    return sum;
}

} // namespace kolv::documents
