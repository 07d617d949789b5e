/*
 * Reads and writes the person's scratch row DOPSP_TEMP, the archive PERS_ARHIV and the contract
 * row PERSONAL. Rows come in through rowOf (dates as QDate, blob texts as QString) and go out
 * through exec, which binds each map entry by name via bindable. prepareAgreement proposes and
 * stores a scratch row from the contract. recordAgreement archives the current terms and writes
 * the scratch terms into the contract under one transaction, and restoreAgreement takes back the
 * newest archive row.
 */
#include "personnel/agreement_store.h"

#include "core/money.h"
#include "personnel/agreement.h"
#include "personnel/contract_store.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::personnel {

using store::fail;
using store::failText;

namespace {

// These two columns come from the database as bytes and are decoded as UTF-8 by rowOf.
bool isBlobText(const QString& column) {
    return column == u"KTDOP" || column == u"DSKTDOP";
}

// The current row of Q by column name: dates as QDate, text blobs as QString.
QVariantMap rowOf(const QSqlQuery& q) {
    QVariantMap row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i).toUpper();
        const QVariant v = q.value(i);
        // A null value is still inserted, so every column of the row is present as a key.
        if (v.isNull())
            row.insert(name, QVariant());
        else if (v.typeId() == QMetaType::QDateTime)
            row.insert(name, v.toDateTime().date());
        else if (isBlobText(name))
            row.insert(name, QString::fromUtf8(v.toByteArray()));
        else
            row.insert(name, v);
    }
    return row;
}

// V as bound to its column: dates at midnight, blob texts as text.
QVariant bindable(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QVariant();
    if (v.typeId() == QMetaType::QDate)
        return store::ts(v.toDate());
    return v;
}

// Checks ROW's values against TABLE (the dates and blob texts need no check).
bool checkValues(QSqlDatabase db, const QString& table, const QVariantMap& row, QString* error) {
    QVariantMap plain;
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        if (!isBlobText(it.key()) && it.value().typeId() != QMetaType::QDate)
            plain.insert(it.key(), it.value());
    return store::checkColumnValues(db, table, plain, error);
}

// Each map key K is bound to the placeholder ":K", so keys must match the statement's names
// exactly. A failed prepare or exec goes through fail with the query.
bool exec(QSqlQuery& q, const QString& sql, const QVariantMap& params, QString* error) {
    if (!q.prepare(sql))
        return fail(q, error);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), bindable(it.value()));
    return q.exec() || fail(q, error);
}

// Example: table T, columns A and B, returning ID gives "insert into T (A,B) values (:A,:B)
// returning ID".
QString insertSql(const QString& table, const QStringList& columns, const QString& returning = {}) {
    QStringList params;
    for (const QString& c : columns)
        params << QLatin1Char(':') + c;
    return QStringLiteral("insert into %1 (%2) values (%3)%4")
        .arg(table, columns.join(u','), params.join(u','),
             returning.isEmpty() ? QString() : QStringLiteral(" returning ") + returning);
}

// A single update sets every key of VALUES on the person's row, with each key used both as the
// column and as its parameter name.
bool updatePerson(QSqlDatabase db, int shifyr, const QVariantMap& values, QString* error) {
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << it.key() + QStringLiteral(" = :") + it.key();
    QVariantMap params = values;
    params.insert(QStringLiteral("SHIFYR"), shifyr);
    QSqlQuery q(db);
    return exec(q, QStringLiteral("update PERSONAL set %1 where SHIFYR = :SHIFYR").arg(sets.join(u',')),
                params, error);
}

} // namespace

// The next number is the largest agreement number among the firm's contracts dated within today's
// year, plus one. For example, numbers 3 and 7 give 8, and none gives a null maximum and so 1.
// Returns -1 when the query fails.
int proposeAgreementNumber(QSqlDatabase db, int firm, const QDate& today, QString* error) {
    QSqlQuery q(db);
    if (!exec(q,
              QStringLiteral("select max(DOP_SP_NUM) + 1 as NUMDOPSPNEW from PERSONAL "
                             "where DOP_SP_DATE between :DATEOT and :DATEDO and NUMFIRMA = :NFIRMA"),
              {{QStringLiteral("DATEOT"), QDate(today.year(), 1, 1)},
               {QStringLiteral("DATEDO"), QDate(today.year(), 12, 31)},
               {QStringLiteral("NFIRMA"), firm}},
              error) ||
        !q.next())
        return -1;
    return q.value(0).isNull() ? 1 : q.value(0).toInt();
}

// With no row, *scratch is empty. SHIFYR is dropped, so the map holds only the agreement's own
// columns.
bool loadAgreement(QSqlDatabase db, int shifyr, QVariantMap* scratch, QString* error) {
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("select * from DOPSP_TEMP where SHIFYR = :SHIFYR"),
              {{QStringLiteral("SHIFYR"), shifyr}}, error))
        return false;
    *scratch = q.next() ? rowOf(q) : QVariantMap();
    scratch->remove(QStringLiteral("SHIFYR"));
    return true;
}

bool saveAgreement(QSqlDatabase db, int shifyr, const QVariantMap& scratch, QString* error) {
    // Only the header and term columns are written. Columns missing from SCRATCH are bound as
    // null, and the salary is checked and rounded before the row is checked against the table.
    QStringList columns = agreementHeaderColumns();
    for (const AgreementColumn& c : agreementColumns())
        columns << c.scratch;
    QVariantMap row;
    for (const QString& c : std::as_const(columns)) {
        QVariant v = scratch.value(c);
        if (c == u"DSZAPLATA" && !v.isNull()) {
            if (!checkMoneyValue(v.toDouble(), QStringLiteral("Заплата"), error))
                return false;
            v = roundMoney(v.toDouble());
        }
        row.insert(c, v);
    }
    if (!checkValues(db, QStringLiteral("DOPSP_TEMP"), row, error))
        return false;
    // SHIFYR is added only after the check, so it is not checked with the other values.
    row.insert(QStringLiteral("SHIFYR"), shifyr);
    columns << QStringLiteral("SHIFYR");
    store::OwnTransaction tx(db);
    QSqlQuery q(db);
    // Deleting before inserting replaces any earlier scratch row of the person rather than adding
    // a second one.
    if (!exec(q, QStringLiteral("delete from DOPSP_TEMP where SHIFYR = :SHIFYR"),
              {{QStringLiteral("SHIFYR"), shifyr}}, error) ||
        !exec(q, insertSql(QStringLiteral("DOPSP_TEMP"), columns), row, error))
        return false;
    return tx.commit(error);
}

bool prepareAgreement(QSqlDatabase db, int shifyr, const QDate& today, QVariantMap* scratch, QString* error) {
    const QVariantMap contract = loadContract(db, shifyr, error);
    if (contract.isEmpty())
        return failText(error && !error->isEmpty() ? *error : QStringLiteral(" Не е избрано лице ?!"), error);
    const int num =
        proposeAgreementNumber(db, contract.value(QStringLiteral("NUMFIRMA")).toInt(), today, error);
    if (num < 0)
        return false;
    const QVariantMap s = proposeAgreement(contract, num, today);
    if (!saveAgreement(db, shifyr, s, error))
        return false;
    // The row is reloaded so the caller gets it as stored, with the salary rounded and dates read
    // back through rowOf.
    return loadAgreement(db, shifyr, scratch, error);
}

bool recordAgreement(QSqlDatabase db, int shifyr, const QDate& today, int* autonum, QString* error) {
    store::OwnTransaction tx(db);
    if (!tx.own())
        return failText(tx.beginError(), error);
    const QVariantMap contract = loadContract(db, shifyr, error);
    if (contract.isEmpty())
        return failText(error && !error->isEmpty() ? *error : QStringLiteral(" Не е избрано лице ?!"), error);
    QVariantMap scratch;
    if (!loadAgreement(db, shifyr, &scratch, error))
        return false;
    // An empty scratch row is refused with the same text as a missing in-force date.
    const QString refusal = scratch.isEmpty() ? kNoInForceDate : agreementRefusal(scratch);
    if (!refusal.isEmpty())
        return failText(refusal, error);

    const QVariantMap archive = archiveRowFor(contract, scratch, today);
    QSqlQuery q(db);
    // The key comes from the insert itself: another workstation's row may be newer.
    if (!exec(q, insertSql(QStringLiteral("PERS_ARHIV"), archive.keys(), QStringLiteral("AUTONUM")), archive,
              error))
        return false;
    // The key is read from the insert's returning row. A zero key is treated as no archive row and
    // fails before the contract is touched.
    const int key = q.next() ? q.value(0).toInt() : 0;
    if (!key)
        return failText(QStringLiteral("Архивният запис не е създаден"), error);
    const QVariantMap after = contractAfterAgreement(scratch);
    if (!checkValues(db, QStringLiteral("PERSONAL"), after, error) || !updatePerson(db, shifyr, after, error))
        return false;
    if (!tx.commit(error))
        return false;
    // The key is handed out only after the commit succeeds.
    if (autonum)
        *autonum = key;
    return true;
}

bool loadArchive(QSqlDatabase db, int shifyr, QList<QVariantMap>* rows, QString* error) {
    QSqlQuery q(db);
    // Ascending AUTONUM puts the newest archive row last, which is the row showArchive selects.
    if (!exec(q, QStringLiteral("select * from PERS_ARHIV where SHIFYR = :SHIFYR order by AUTONUM"),
              {{QStringLiteral("SHIFYR"), shifyr}}, error))
        return false;
    rows->clear();
    while (q.next())
        rows->append(rowOf(q));
    return true;
}

bool restoreAgreement(QSqlDatabase db, int shifyr, QString* error) {
    store::OwnTransaction tx(db);
    if (!tx.own())
        return failText(tx.beginError(), error);
    QSqlQuery q(db);
    if (!exec(q,
              QStringLiteral("select first 1 * from PERS_ARHIV where SHIFYR = :SHIFYR order by AUTONUM desc"),
              {{QStringLiteral("SHIFYR"), shifyr}}, error))
        return false;
    if (!q.next())
        return failText(kNothingToRestore, error);
    const QVariantMap last = rowOf(q);
    // The select's result is released before the query object is reused for the delete.
    q.finish();
    // The contract takes back the archived terms and that archive row is deleted, so each restore
    // steps back one agreement through the older terms.
    if (!updatePerson(db, shifyr, contractAfterRestore(last), error) ||
        !exec(q, QStringLiteral("delete from PERS_ARHIV where AUTONUM = :NAUTONUM"),
              {{QStringLiteral("NAUTONUM"), last.value(QStringLiteral("AUTONUM"))}}, error))
        return false;
    return tx.commit(error);
}

} // namespace kolv::personnel
