/*
 * Runs a reference list's procedure and shapes its rows into a table. refListColumns gives each
 * list's columns with titles and cell kinds. loadRefList builds the select from the procedure,
 * binds the call's parameters by name, and orders the two leave lists. refListTotals counts the
 * rows and, for the leave lists, sums their days column. The call comes from refListCall, so its
 * parameter order is the procedure's.
 */
#include "worktime/ref_lists_store.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace kolv::worktime {

using kolv::xlsx::CellKind;
using kolv::xlsx::Column;

namespace {

// A column with the list's own title; an empty title is the program's title of the column.
Column col(const char* name, const char16_t* label = u"", CellKind kind = CellKind::Auto) {
    return Column{QString::fromLatin1(name), QString::fromUtf16(label), kind};
}

// Shared by the hired and fixed-term lists, the first two entries of the columns table below.
QList<Column> contractColumns() {
    return {
        col("SHIFYR", u"Ш-р", CellKind::Number),
        col("IMEFULL"),
        col("EGN", u"ЕГН", CellKind::Text),
        col("IMECEH", u"Цех"),
        col("IMEZVENO", u"Звено"),
        col("DLYGNOST"),
        col("ZAPLATA", u"", CellKind::Money),
        col("KODEKS"),
        col("DOG_DATE", u"", CellKind::Date),
        col("DOG_DATESKL", u"", CellKind::Date),
        col("SROK_RABOTA"),
        col("SR_RAB_DATE", u"", CellKind::Date),
        col("OBRAZOV"),
        col("SPECIALNOST"),
        col("UVO_DATE", u"", CellKind::Date),
    };
}

// The order of the leave lists (the Part's: place of work, name, first day or year).
QString orderOf(RefList list) {
    // Only the leave lists are sorted; for the others an empty string is appended and rows come in
    // the procedure's own order.
    switch (list) {
    case RefList::LeaveUsed:
        return QStringLiteral(" order by IMEZVENO collate PXW_CYRL, IMEFULL collate PXW_CYRL, N_DATA_OTP");
    case RefList::LeaveLeft:
        return QStringLiteral(" order by IMEZVENO collate PXW_CYRL, IMEFULL collate PXW_CYRL, GOD");
    default:
        return {};
    }
}

} // namespace

const QList<Column>& refListColumns(RefList list) {
    // One entry per RefList in enum order, read by the enum's value, so this order must follow the
    // enum.
    static const QList<QList<Column>> columns = {
        contractColumns(),
        contractColumns(),
        {
            col("SHIFYR", u"Ш-р", CellKind::Number),
            col("IMEFULL"),
            col("EGN", u"ЕГН", CellKind::Text),
            col("IMECEH", u"Месторабота - цех"),
            col("IMEZVENO", u"Месторабота - звено"),
            col("DLYGNOST"),
            col("UVO_DATE", u"", CellKind::Date),
            col("KODEKSUVO"),
            col("VIDZAPOVED"),
        },
        {
            col("SHIFYR", u"Ш-р", CellKind::Number),
            col("IMEFULL"),
            col("V_SILA_DATE", u"", CellKind::Date),
            col("KODEKS"),
            col("KODEKSOLD"),
            col("SROKRABOTA"),
            col("SROKRABOTAOLD"),
            col("KATPERS"),
            col("KATPERSOLD"),
            col("KOD_NKPD", u"", CellKind::Text),
            col("KOD_NKPDOLD", u"", CellKind::Text),
            col("DLYGNOST"),
            col("DLYGNOSTOLD"),
            col("ZAPLATA", u"", CellKind::Money),
            col("ZAPLATAOLD", u"", CellKind::Money),
            col("IMECEH", u"Цех"),
            col("IMECEHOLD"),
            col("IMEZVENO", u"Звено"),
            col("IMEZVENOOLD"),
            col("RABVR", u"Раб.време"),
            col("RABVROLD"),
        },
        {
            col("SHIFYR", u"Ш-р", CellKind::Number),
            col("IMEFULL"),
            col("IMEZVENO", u"Месторабота"),
            col("DLYGNOST"),
            col("N_DATA_OTP", u"", CellKind::Date),
            col("K_DATA_OTP", u"", CellKind::Date),
            col("DNI_OTP", u"", CellKind::Number),
            col("IMEOTPUSK"),
            col("UVO_DATE", u"", CellKind::Date),
        },
        {
            col("SHIFYR", u"Ш-р", CellKind::Number),
            col("IMEFULL"),
            col("IMEZVENO", u"Месторабота"),
            col("DLYGNOST"),
            col("DNI", u"", CellKind::Number),
            col("GOD", u"Година", CellKind::Number),
            col("UVO_DATE", u"", CellKind::Date),
        },
    };
    return columns.at(int(list));
}

bool loadRefList(QSqlDatabase db, RefList list, const RefListCall& call, kolv::xlsx::Table* out,
                 QString* error) {
    // For Released the text becomes "select * from
    // VIEWDOG_NAP(:NUMFIRMA,:DOG_UVO_OT,:DOG_UVO_DO,...)", keeping the params' order.
    QStringList names;
    for (const ProcParam& p : call.params)
        names << u':' + p.name;
    QSqlQuery q(db);
    // Forward only, since the rows are read once into the table.
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select * from %1(%2)").arg(call.procedure, names.join(u',')) +
                   orderOf(list))) {
        *error = q.lastError().text();
        return false;
    }
    // Each value is bound to the placeholder built from its own name above.
    for (const ProcParam& p : call.params)
        q.bindValue(u':' + p.name, p.value);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    *out = kolv::xlsx::tableFromQuery(q, refListColumns(list));
    return true;
}

RefListTotals refListTotals(RefList list, const kolv::xlsx::Table& table) {
    RefListTotals t;
    t.rows = int(table.rows.size());
    // Only the leave lists have a days column, DNI_OTP for leave taken and DNI for leave left;
    // other lists return just the row count, with days untouched.
    const QString daysColumn = list == RefList::LeaveUsed   ? QStringLiteral("DNI_OTP")
                               : list == RefList::LeaveLeft ? QStringLiteral("DNI")
                                                            : QString();
    if (daysColumn.isEmpty())
        return t;
    int at = -1;
    // The last column with that name wins; if none matches, at stays -1, QList::value returns an
    // invalid QVariant, and every row adds 0.
    for (int i = 0; i < table.columns.size(); ++i)
        if (table.columns.at(i).name == daysColumn)
            at = i;
    qint64 days = 0;
    for (const QVariantList& row : table.rows)
        days += row.value(at).toLongLong();
    t.days = days;
    return t;
}

} // namespace kolv::worktime
