/*
 * Builds the one-row data sets for two reports: the sick-file covering letter (RvDtSPrPismoBoln)
 * and the annex of a single document (RvDtSPOPO2007). The letter row combines per-category totals
 * from sickFileTotals with the letter's month, year and two dates. It is either supplied
 * ready-made through setSickLetterSource or computed by the registered loader. The annex loader
 * takes one BOLN2007 row and overlays it with the matching sick-file row.
 */
#include "worktime/sick_letter_source.h"

#include "core/dates.h"
#include "store/store_util.h"
#include "worktime/sick_files_store.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::worktime {

using report::DataSet;
using report::PrintParams;
using report::Row;

DataSet sickLetterDataSet(const QList<PopoRow>& rows, const SickFileLetter& letter) {
    Row row;
    // Keys carry the category as a suffix. Category 3 with count 2 and 4 attachments gives
    // SDOKVID_9_3 = 2 and SPRILOGDOKBROI_18_3 = "4", and no attachment number gives an empty
    // string.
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
    registry.addRows(QStringLiteral("RvDtSPrPismoBoln"), sickLetterDataSet(rows, letter));
}

void registerSickLetterSource(report::DataRegistry& registry) {
    registry.add(QStringLiteral("RvDtSPrPismoBoln"), [](const QSqlDatabase& db, const PrintParams& p,
                                                        DataSet* out, QString* error) {
        // The month is read as yyyyMM with day 01 appended. An unparsable month leaves first
        // invalid, so no rows are loaded and the letter is still built from empty totals.
        const QDate first = QDate::fromString(p.month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        QList<PopoRow> rows;
        if (first.isValid() &&
            !loadSickFileRows(db, {p.firm, 0, 32000, first, first.addMonths(1).addDays(-1)}, &rows, error))
            return false;
        SickFileLetter letter;
        // The letter's month and year come from proposeLetterMonth, and both dates are set to
        // today.
        proposeLetterMonth(first, &letter);
        letter.paidOn = letter.submittedOn = QDate::currentDate();
        *out = sickLetterDataSet(rows, letter);
        return true;
    });
}

bool loadAnnexRow(QSqlDatabase db, int firm, const QVariantMap& document, QVariantMap* out, QString* error) {
    const int shifyr = document.value(QStringLiteral("SHIFYR")).toInt();
    const QDate first = document.value(QStringLiteral("DOK_DATA_OT")).toDate();
    QList<PopoRow> rows;
    if (!loadSickFileRows(db, {firm, shifyr, shifyr, first, first}, &rows, error))
        return false;
    *out = document;
    // The number is series, year and number concatenated with no separator, compared against
    // NUM_BOLN_LIST_11.
    const QString number = document.value(QStringLiteral("BOLN_SERIA")).toString() +
                           document.value(QStringLiteral("BOLN_GGGG")).toString() +
                           document.value(QStringLiteral("BOLN_NUM")).toString();
    // The first row is the fallback. A later row with an equal number replaces it, so the last
    // match wins, and with no rows the document is returned unchanged.
    const PopoRow* match = rows.isEmpty() ? nullptr : &rows.first();
    for (const PopoRow& r : std::as_const(rows))
        if (r.value(QStringLiteral("NUM_BOLN_LIST_11")).toString() == number)
            match = &r;
    if (match)
        for (auto it = match->cbegin(); it != match->cend(); ++it)
            out->insert(it.key(), it.value());
    return true;
}

void registerAnnexSources(report::DataRegistry& registry) {
    registry.add(QStringLiteral("RvDtSPOPO2007"), [](const QSqlDatabase& db, const PrintParams& p,
                                                     DataSet* out, QString* error) {
        const QDate first = QDate::fromString(p.month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"));
        QSqlQuery q(db);
        // "first 1" with descending order picks the latest first day of the month among kinds 1 to
        // 7, the highest AUTONUM on ties. No such document gives an empty data set and success.
        q.prepare(QStringLiteral(
            "select first 1 * from BOLN2007 where SHIFYR = :SHIFYR and DOK_VID between 1 and 7 "
            "and DOK_DATA_OT between :FIRST and :LAST order by DOK_DATA_OT desc, AUTONUM desc"));
        q.bindValue(QStringLiteral(":SHIFYR"), p.person);
        q.bindValue(QStringLiteral(":FIRST"), first);
        q.bindValue(QStringLiteral(":LAST"), first.addMonths(1).addDays(-1));
        if (!q.exec())
            return kolv::store::fail(q, error);
        *out = DataSet();
        if (!q.next())
            return true;
        QVariantMap document;
        const QSqlRecord r = q.record();
        // Field names are upper-cased so the keys match the names loadAnnexRow looks up.
        for (int i = 0; i < r.count(); ++i)
            document.insert(r.fieldName(i).toUpper(), r.value(i));
        QVariantMap row;
        if (!loadAnnexRow(db, p.firm, document, &row, error))
            return false;
        out->rows.append(row);
        return true;
    });
}

} // namespace kolv::worktime
