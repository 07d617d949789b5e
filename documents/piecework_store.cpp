/*
 * Database work for piece-work entries and earnings. saveEntry checks an entry, looks up the
 * person's company and the operation's rate, and then inserts or updates inside its own
 * transaction. Other functions load, delete and list entries, read a company's operations, and run
 * the yearly and company earnings views into xlsx tables using fixed column lists. Results are
 * reported as a bool plus a message or as a PieceSaveResult, where refused marks what the clerk
 * must correct and ok marks success.
 */
#include "documents/piecework_store.h"

#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QSqlRecord>

namespace kolv::documents {

using kolv::store::fail;
using kolv::store::failText;

namespace {

// A result with refused set and ok left unset: the entry was rejected before any write.
PieceSaveResult refusal(const QString& message) {
    PieceSaveResult r;
    r.refused = true;
    r.message = message;
    return r;
}

// A result with neither refused nor ok set: a database failure whose text fail puts in message.
PieceSaveResult failure(const QSqlQuery& q) {
    PieceSaveResult r;
    fail(q, &r.message);
    return r;
}

QString noEntryText(int autonum) {
    return QStringLiteral(" Няма запис за заработка № %1 ?!").arg(autonum);
}

} // namespace

PieceSaveResult saveEntry(QSqlDatabase db, const PieceEntry& typed) {
    // Checks that need no database come first, so an incomplete entry never reaches the range
    // checks or the queries.
    const QString why = entryRefusal(typed);
    if (!why.isEmpty())
        return refusal(why);
    QString range;
    // The || chain stops at the first check that returns false, and the text in range from that
    // check becomes the refusal.
    if (!kolv::store::checkIntRange(db, QStringLiteral("VEDOMOST_MANIPULACII"),
                                    QStringLiteral("BROI_MANIPULACII"), *typed.broi, QStringLiteral("Брой"),
                                    &range) ||
        !kolv::store::checkIntRange(db, QStringLiteral("VEDOMOST_MANIPULACII"),
                                    QStringLiteral("NUM_MANIPULACIA"), typed.numManipulacia,
                                    QStringLiteral("Манипулация"), &range) ||
        !kolv::store::checkIntRange(db, QStringLiteral("VEDOMOST_MANIPULACII"), QStringLiteral("SHIFYR"),
                                    typed.shifyr, QStringLiteral("Шифър"), &range) ||
        !kolv::store::checkIntRange(db, QStringLiteral("VEDOMOST_MANIPULACII"), QStringLiteral("NUM_FIRMA"),
                                    typed.numFirma, QStringLiteral("Фирма"), &range))
        return refusal(range);

    // The person's company and the operation's current rate there, in one statement (an entry
    // naming a company must name the person's).
    QSqlQuery q(db);
    // The left join returns the person's row even when the company has no such operation. In that
    // case the operation columns are null, which tells "no person" apart from "no operation".
    q.prepare(QStringLiteral("select P.NUMFIRMA, T.NUM_MANIPULACIA, T.RAZCENKA from PERSONAL P "
                             "left join TIP_MANIPULACII T on T.NUM_FIRMA = P.NUMFIRMA "
                             "and T.NUM_MANIPULACIA = :NUM_MANIPULACIA where P.SHIFYR = :SHIFYR"));
    q.bindValue(QStringLiteral(":NUM_MANIPULACIA"), typed.numManipulacia);
    q.bindValue(QStringLiteral(":SHIFYR"), typed.shifyr);
    if (!q.exec())
        return failure(q);
    if (!q.next())
        return refusal(QStringLiteral(" Няма лице с шифър %1 ?!").arg(typed.shifyr));
    const int personFirm = q.value(0).toInt();
    // A numFirma of 0 is accepted and replaced with the person's company by entryToStore below.
    if (typed.numFirma > 0 && typed.numFirma != personFirm)
        return refusal(QStringLiteral(" Лице %1 не е от фирма %2 ?!").arg(typed.shifyr).arg(typed.numFirma));
    if (q.value(1).isNull())
        return refusal(QStringLiteral(" Няма манипулация № %1 във фирмата ?!").arg(typed.numManipulacia));
    if (q.value(2).isNull())
        return refusal(QStringLiteral(" Манипулация № %1 няма разценка ?!").arg(typed.numManipulacia));
    const PieceEntry e = entryToStore(typed, personFirm, q.value(2).toDouble());
    // The read is finished before the transaction starts, so no open result set remains on the
    // connection while writing.
    q.finish();

    // Only the commit below makes the write final; each early return leaves commit uncalled.
    kolv::store::OwnTransaction tx(db);
    QSqlQuery w(db);
    // An autonum of 0 means a new entry and becomes an insert; any other value updates that row.
    if (e.autonum == 0)
        w.prepare(QStringLiteral(
            "insert into VEDOMOST_MANIPULACII (NUM_FIRMA, GGGGMM, GGGGMM_DEN, SHIFYR, NUM_MANIPULACIA, "
            "BROI_MANIPULACII, RAZCENKA) values (:NUM_FIRMA, :GGGGMM, :GGGGMM_DEN, :SHIFYR, "
            ":NUM_MANIPULACIA, "
            ":BROI_MANIPULACII, :RAZCENKA) returning AUTONUM"));
    else
        w.prepare(QStringLiteral(
            "update VEDOMOST_MANIPULACII set NUM_FIRMA = :NUM_FIRMA, GGGGMM = :GGGGMM, GGGGMM_DEN = "
            ":GGGGMM_DEN, "
            "SHIFYR = :SHIFYR, NUM_MANIPULACIA = :NUM_MANIPULACIA, BROI_MANIPULACII = :BROI_MANIPULACII, "
            "RAZCENKA = :RAZCENKA where AUTONUM = :AUTONUM returning AUTONUM"));
    w.bindValue(QStringLiteral(":NUM_FIRMA"), e.numFirma);
    w.bindValue(QStringLiteral(":GGGGMM"), e.ggggmm);
    w.bindValue(QStringLiteral(":GGGGMM_DEN"), e.den);
    w.bindValue(QStringLiteral(":SHIFYR"), e.shifyr);
    w.bindValue(QStringLiteral(":NUM_MANIPULACIA"), e.numManipulacia);
    w.bindValue(QStringLiteral(":BROI_MANIPULACII"), *e.broi);
    w.bindValue(QStringLiteral(":RAZCENKA"), *e.razcenka);
    if (e.autonum != 0)
        w.bindValue(QStringLiteral(":AUTONUM"), e.autonum);
    if (!w.exec())
        return failure(w);
    // An update of no row returns nothing.
    if (!w.next() || w.value(0).isNull())
        return refusal(noEntryText(e.autonum));
    PieceSaveResult r;
    r.autonum = w.value(0).toInt();
    w.finish();
    // When the commit fails, the result keeps the new autonum and the commit's message, but ok
    // stays false.
    if (!tx.commit(&r.message))
        return r;
    r.ok = true;
    return r;
}

bool loadEntry(QSqlDatabase db, int autonum, PieceEntry* entry, QString* error) {
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("select NUM_FIRMA, GGGGMM, GGGGMM_DEN, SHIFYR, NUM_MANIPULACIA, BROI_MANIPULACII, "
                       "RAZCENKA from VEDOMOST_MANIPULACII where AUTONUM = :AUTONUM"));
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    if (!q.exec())
        return fail(q, error);
    if (!q.next())
        return failText(noEntryText(autonum), error);
    entry->autonum = autonum;
    entry->numFirma = q.value(0).toInt();
    entry->ggggmm = q.value(1).toString();
    entry->den = q.value(2).toInt();
    entry->shifyr = q.value(3).toInt();
    entry->numManipulacia = q.value(4).toInt();
    // Null columns become unset optionals, so a loaded entry shows a missing count the same way a
    // typed one does.
    entry->broi = q.value(5).isNull() ? std::nullopt : std::optional<int>(q.value(5).toInt());
    entry->razcenka = q.value(6).isNull() ? std::nullopt : std::optional<double>(q.value(6).toDouble());
    return true;
}

bool deleteEntry(QSqlDatabase db, int autonum, QString* error) {
    kolv::store::OwnTransaction tx(db);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("delete from VEDOMOST_MANIPULACII where AUTONUM = :AUTONUM"));
    q.bindValue(QStringLiteral(":AUTONUM"), autonum);
    if (!q.exec())
        return fail(q, error);
    // Deleting an autonum that does not exist is reported as an error, not counted as success.
    if (q.numRowsAffected() < 1)
        return failText(noEntryText(autonum), error);
    return tx.commit(error);
}

bool execEntries(QSqlQuery& q, int shifyr, const QString& ggggmm, QString* error) {
    q.prepare(QStringLiteral(
        "select E.AUTONUM, E.NUM_FIRMA, E.GGGGMM, E.GGGGMM_DEN, E.SHIFYR, E.NUM_MANIPULACIA, "
        "T.IME_MANIPULACIA, "
        "E.BROI_MANIPULACII, E.RAZCENKA, E.STOINOST_MANIPULACII from VEDOMOST_MANIPULACII E "
        "left join TIP_MANIPULACII T on T.NUM_FIRMA = E.NUM_FIRMA and T.NUM_MANIPULACIA = E.NUM_MANIPULACIA "
        "where E.SHIFYR = :SHIFYR and E.GGGGMM = :GGGGMM order by E.GGGGMM_DEN, E.AUTONUM"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    return q.exec() || fail(q, error);
}

bool readOperations(QSqlDatabase db, int firm, QList<QPair<int, QString>>* out, QString* error) {
    // The list is emptied first, so a failed query leaves nothing from an earlier read.
    out->clear();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select NUM_MANIPULACIA, IME_MANIPULACIA from TIP_MANIPULACII "
                             "where NUM_FIRMA = :NUM_FIRMA order by NUM_MANIPULACIA"));
    q.bindValue(QStringLiteral(":NUM_FIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    while (q.next())
        out->append({q.value(0).toInt(), q.value(1).toString()});
    return true;
}

bool execYearEarnings(QSqlQuery& q, int shifyr, int year, QString* error) {
    q.prepare(QStringLiteral("select GGGGMM, GODMESIME, ZARABOTKA_MESEC from "
                             "VIEWVEDOMOST_ZARABOTKA_SHIFYR(:SHIFYR, :GGGGMM_OT, :GGGGMM_DO)"));
    q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
    // The span is January to December of the year, padded to four digits: 2024 gives "202401" to
    // "202412".
    q.bindValue(QStringLiteral(":GGGGMM_OT"),
                QString::number(year).rightJustified(4, u'0') + QStringLiteral("01"));
    q.bindValue(QStringLiteral(":GGGGMM_DO"),
                QString::number(year).rightJustified(4, u'0') + QStringLiteral("12"));
    return q.exec() || fail(q, error);
}

const QList<kolv::xlsx::Column>& yearEarningsColumns() {
    using kolv::xlsx::CellKind;
    // Built once and shared. The names must match the view's column names for tableFromQuery and
    // columnValues.
    static const QList<kolv::xlsx::Column> columns = {
        {QStringLiteral("GGGGMM"), QStringLiteral("Ггггмм"), CellKind::Text},
        {QStringLiteral("GODMESIME"), QStringLiteral("Месец/година"), CellKind::Text},
        {QStringLiteral("ZARABOTKA_MESEC"), QStringLiteral("Заработка"), CellKind::Money},
    };
    return columns;
}

bool loadYearEarnings(QSqlDatabase db, int shifyr, int year, kolv::xlsx::Table* table, QString* error) {
    QSqlQuery q(db);
    if (!execYearEarnings(q, shifyr, year, error))
        return false;
    *table = kolv::xlsx::tableFromQuery(q, yearEarningsColumns());
    return true;
}

bool execFirmEarnings(QSqlQuery& q, const EarningsSelection& s, QString* error) {
    q.prepare(QStringLiteral(
        "select * from VIEWVEDOMOST_ZARABOTKA_FIRMA(:NUM_FIRMA, :GGGGMM_OT, :GGGGMM_DO, :CEH_OT, :CEH_DO) "
        "order by GGGGMM, IMECEH collate PXW_CYRL, NUM_CEH, IMEPREZFAM collate PXW_CYRL, SHIFYR"));
    q.bindValue(QStringLiteral(":NUM_FIRMA"), s.firm);
    q.bindValue(QStringLiteral(":GGGGMM_OT"), s.from);
    q.bindValue(QStringLiteral(":GGGGMM_DO"), s.to);
    q.bindValue(QStringLiteral(":CEH_OT"), s.cehFrom);
    q.bindValue(QStringLiteral(":CEH_DO"), s.cehTo);
    return q.exec() || fail(q, error);
}

const QList<kolv::xlsx::Column>& firmEarningsColumns() {
    using kolv::xlsx::CellKind;
    static const QList<kolv::xlsx::Column> columns = {
        {QStringLiteral("GGGGMM"), QStringLiteral("Ггггмм"), CellKind::Text},
        {QStringLiteral("GODMESIME"), QStringLiteral("Месец, година"), CellKind::Text},
        {QStringLiteral("IMEPREZFAM"), QStringLiteral("Име презиме фамилия"), CellKind::Text},
        {QStringLiteral("IMECEH"), QStringLiteral("Месторабота"), CellKind::Text},
        {QStringLiteral("IMEDLYGNOST"), QStringLiteral("Длъжност"), CellKind::Text},
        {QStringLiteral("ZARABOTKA_MESEC"), QStringLiteral("Заработено"), CellKind::Money},
    };
    return columns;
}

bool loadFirmEarnings(QSqlDatabase db, const EarningsSelection& selection, kolv::xlsx::Table* table,
                      QString* error) {
    QSqlQuery q(db);
    if (!execFirmEarnings(q, selection, error))
        return false;
    *table = kolv::xlsx::tableFromQuery(q, firmEarningsColumns());
    return true;
}

QVariantList columnValues(const kolv::xlsx::Table& table, const QString& name) {
    QVariantList values;
    int c = -1;
    // When two columns share a name the last one wins. A missing name leaves c at -1 and returns
    // an empty list.
    for (int i = 0; i < table.columns.size(); ++i)
        if (table.columns.at(i).name == name)
            c = i;
    if (c < 0)
        return values;
    for (const QVariantList& row : table.rows)
        values.append(row.value(c));
    return values;
}

} // namespace kolv::documents
