#pragma once
// Piece work: the entries of a person (VEDOMOST_MANIPULACII), each a count of pieces of one of the
// company's operations (TIP_MANIPULACII) on a day of a month. An entry is stored with the rate its
// operation has at that moment; a later change of the operation's rate leaves it as it is until
// the entry itself is stored again. The database computes an entry's value (count x rate, 2
// decimals) and the month's earnings.
#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace kolv::documents {

// An entry as the clerk gives it.
struct PieceEntry {
    int autonum = 0; // 0: a new entry
    int numFirma = 0;
    QString ggggmm;
    int den = 0; // GGGGMM_DEN, the day of the month
    int shifyr = 0;
    int numManipulacia = 0; // 0: no operation chosen
    std::optional<int> broi;
    std::optional<double> razcenka; // what was typed; replaced when stored
};

// The day a new entry of month GGGGMM proposes: today's day of the month, or the month's last
// day when today's is beyond it (the 31st of a month never lands in February).
int proposedDay(const QString& ggggmm, const QDate& today);

// Why ENTRY cannot be stored: no month, a day outside its month, no operation, no count or one
// below 1. Empty when it can.
QString entryRefusal(const PieceEntry& entry);

// ENTRY as it is stored: the current RATE of its operation replaces whatever rate it holds, and
// it belongs to company NUMFIRMA.
PieceEntry entryToStore(PieceEntry entry, int numFirma, double rate);

// The sum of amounts VALUES (entry values, months' earnings) in whole stotinki; an empty value
// adds nothing.
qint64 sumStotinki(const QVariantList& values);

} // namespace kolv::documents
