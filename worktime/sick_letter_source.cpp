#include "worktime/sick_letter_source.h"

#include "core/dates.h"
#include "worktime/sick_files_store.h"

#include <QSqlDatabase>

namespace kolv::worktime {

using report::DataSet;
using report::PrintParams;
using report::Row;

DataSet sickLetterDataSet(const QList<PopoRow>& rows, const SickFileLetter& letter) {
    Row row;
    for (const SickCategoryTotal& t : sickFileTotals(rows)) {
        row.insert(QStringLiteral("SDOKVID_9_%1").arg(t.category), t.count);
        row.insert(QStringLiteral("SPRILOGDOKBROI_18_%1").arg(t.category),
                   t.attachments ? QString::number(*t.attachments) : QString());
    }
    row.insert(QStringLiteral("VEDBOLNMM"), letter.vedMonth);
    row.insert(QStringLiteral("VEDBOLNGGGG"), letter.vedYear);
    row.insert(QStringLiteral("VEDDATEIZPL"), kolv::formatDate(letter.paidOn));
    row.insert(QStringLiteral("VEDDATEPODAVANE"), kolv::formatDate(letter.submittedOn));
    DataSet out;
    out.rows.append(row);
    return out;
}

void setSickLetterSource(report::DataRegistry& registry, const QList<PopoRow>& rows,
                         const SickFileLetter& letter) {
    const DataSet data = sickLetterDataSet(rows, letter);
    registry.add(QStringLiteral("RvDtSPrPismoBoln"),
                 [data](const QSqlDatabase&, const PrintParams&, DataSet* out, QString*) {
                     *out = data;
                     return true;
                 });
}

void registerSickLetterSource(report::DataRegistry& registry) {
    registry.add(QStringLiteral("RvDtSPrPismoBoln"), [](const QSqlDatabase& db, const PrintParams& p,
                                                        DataSet* out, QString* error) {
        const QDate first = QDate::fromString(p.month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        QList<PopoRow> rows;
        if (first.isValid() &&
            !loadSickFileRows(db, {p.firm, 0, 32000, first, first.addMonths(1).addDays(-1)}, &rows, error))
            return false;
        SickFileLetter letter;
        proposeLetterMonth(first, &letter);
        letter.paidOn = letter.submittedOn = QDate::currentDate();
        *out = sickLetterDataSet(rows, letter);
        return true;
    });
}

} // namespace kolv::worktime
