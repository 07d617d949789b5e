/*
 * Database side of the notifications. loadNotificationInput gathers a contract, its company,
 * position, norm hours and oldest archived state; addNotification builds a row from that and
 * inserts it. The other functions read, correct, delete or export a company's rows. All SQL goes
 * through exec with named parameters, and each function returns false with a message in *error.
 */
#include "personnel/notification_store.h"

#include "core/atomic_file.h"
#include "personnel/contract_store.h"
#include "store/store_util.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::personnel {

using store::fail;
using store::failText;

namespace {

// Each key of PARAMS is bound as ":KEY", so keys carry no colon and must match the statement's
// placeholders. A failed prepare or exec goes to store::fail.
bool exec(QSqlQuery& q, const QString& sql, const QVariantMap& params, QString* error) {
    if (!q.prepare(sql))
        return fail(q, error);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(QLatin1Char(':') + it.key(), it.value());
    return q.exec() || fail(q, error);
}

// Column names are upper-cased so values can be looked up as "IME", "FAM" and so on. Typed nulls
// become an invalid QVariant, which the row-building code treats as empty.
QVariantMap rowOf(const QSqlQuery& q) {
    QVariantMap row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i).toUpper(), q.value(i).isNull() ? QVariant() : q.value(i));
    return row;
}

} // namespace

bool loadNotificationInput(QSqlDatabase db, int shifyr, int type, const QString& ggggmm,
                           NotificationInput* in, QString* error) {
    // Cleared first, so a message left by loadContract can be told apart from none. Without such a
    // message the fixed "no contract" text is used.
    if (error)
        error->clear();
    in->contract = loadContract(db, shifyr, error);
    if (in->contract.isEmpty())
        return failText(error && !error->isEmpty() ? *error : kNoContractForNotice, error);
    in->type = type;
    // The company comes from the contract, not from the caller.
    in->firm = in->contract.value(QStringLiteral("NUMFIRMA")).toInt();
    QSqlQuery q(db);
    // A sub-select that finds no row yields null, so a missing position, month or agreement leaves
    // that field empty instead of failing. Only a missing company row is an error.
    if (!exec(q,
              QStringLiteral("select f.BULSTAT, f.DEINOST_NKID_FIRMA, f.KOD_NKID_FIRMA, "
                             "(select d.IME_DLYGNOST from DLYGN_FIRMA d where d.NUM_FIRMA = f.NUMFIRMA "
                             "and d.NUM_DLYGNOST = :NUM_DLYGNOST), "
                             "(select d.KOD_NKPD from DLYGN_FIRMA d where d.NUM_FIRMA = f.NUMFIRMA "
                             "and d.NUM_DLYGNOST = :NUM_DLYGNOST), "
                             "(select g.NORMVR_CHASA from GODMES g where g.GGGGMM = :GGGGMM), "
                             "(select s.DSNUM from DOPSP_TEMP s where s.SHIFYR = :SHIFYR) "
                             "from FIRMI f where f.NUMFIRMA = :NUMFIRMA"),
              {{QStringLiteral("NUM_DLYGNOST"), in->contract.value(QStringLiteral("NUM_DLYGNOST"))},
               {QStringLiteral("GGGGMM"), ggggmm},
               {QStringLiteral("SHIFYR"), shifyr},
               {QStringLiteral("NUMFIRMA"), in->firm}},
              error))
        return false;
    if (!q.next())
        return failText(QStringLiteral("Липсва фирма %1").arg(in->firm), error);
    in->bulstat = q.value(0).toString();
    in->activity = q.value(1).toString();
    in->activityCode = q.value(2).toString();
    in->position = q.value(3).toString();
    in->positionCode = q.value(4).toString();
    in->normHours = q.value(5).isNull() ? std::nullopt : std::optional<int>(q.value(5).toInt());
    in->agreementNumber = q.value(6).isNull() ? QVariant() : q.value(6);
    // The query object is reused, and the archive row taken is the one with the lowest AUTONUM.
    // With no archive row, archived stays false and the archived fields keep their defaults.
    if (!exec(q,
              QStringLiteral("select first 1 KOD_KT, SR_RAB_DATE from PERS_ARHIV where SHIFYR = :SHIFYR "
                             "order by AUTONUM"),
              {{QStringLiteral("SHIFYR"), shifyr}}, error))
        return false;
    in->archived = q.next();
    if (in->archived) {
        in->archivedKodKt = q.value(0).isNull() ? std::nullopt : std::optional<int>(q.value(0).toInt());
        in->archivedTermEnd = store::dateOf(q.value(1));
    }
    return true;
}

bool addNotification(QSqlDatabase db, int shifyr, int type, const QString& ggggmm, int* autonum,
                     QString* error) {
    NotificationInput in;
    if (!loadNotificationInput(db, shifyr, type, ggggmm, &in, error))
        return false;
    QString why;
    const QVariantMap row = buildNotification(in, &why);
    if (row.isEmpty())
        return failText(why, error);
    if (!store::checkColumnValues(db, QStringLiteral("UVEDOMLENIE_NOI"), row, error))
        return false;
    // The column list and the placeholder list come from the same keys in the same map order, so
    // the Nth column always gets the Nth parameter.
    QStringList params;
    for (const QString& c : row.keys())
        params << QLatin1Char(':') + c;
    QSqlQuery q(db);
    if (!exec(q,
              QStringLiteral("insert into UVEDOMLENIE_NOI (%1) values (%2) returning AUTONUM")
                  .arg(row.keys().join(u','), params.join(u',')),
              row, error))
        return false;
    if (!q.next())
        return failText(QStringLiteral("Уведомлението не е записано"), error);
    if (autonum)
        *autonum = q.value(0).toInt();
    return true;
}

bool loadNotifications(QSqlDatabase db, int firm, QList<QVariantMap>* rows, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!exec(q,
              QStringLiteral("select * from UVEDOMLENIE_NOI where NUM_FIRMA = :NUM_FIRMA order by AUTONUM"),
              {{QStringLiteral("NUM_FIRMA"), firm}}, error))
        return false;
    // The list is cleared only after the query ran, so on failure the caller's list is left as it
    // was.
    rows->clear();
    while (q.next())
        rows->append(rowOf(q));
    return true;
}

bool loadNotificationCounts(QSqlDatabase db, int firm, QVariantMap* counts, QString* error) {
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("select * from UVED_NOI_KOREKC(:NUM_FIRMA)"),
              {{QStringLiteral("NUM_FIRMA"), firm}}, error))
        return false;
    *counts = q.next() ? rowOf(q) : QVariantMap();
    return true;
}

const QStringList& notificationTextColumns() {
    static const QStringList list = {
        QStringLiteral("BULSTAT"),
        QStringLiteral("EGN"),
        QStringLiteral("IME"),
        QStringLiteral("PREZ"),
        QStringLiteral("FAM"),
        QStringLiteral("OSNOVANIEDOG"),
        QStringLiteral("NUM_DOG"),
        QStringLiteral("DATESKL_DD"),
        QStringLiteral("DATESKL_MM"),
        QStringLiteral("DATESKL_YY"),
        QStringLiteral("SROKRAB_DD"),
        QStringLiteral("SROKRAB_MM"),
        QStringLiteral("SROKRAB_YY"),
        QStringLiteral("DLYGNOST"),
        QStringLiteral("KOD_NKPD"),
        QStringLiteral("DEINOST_NKID_FIRMA"),
        QStringLiteral("KOD_NKID_FIRMA"),
        QStringLiteral("DATE_UVO_DD"),
        QStringLiteral("DATE_UVO_MM"),
        QStringLiteral("DATE_UVO_YY"),
        QStringLiteral("FLAG_IZTOCHNIK"),
    };
    return list;
}

bool updateNotification(QSqlDatabase db, int autonum, const QVariantMap& values, QString* error) {
    // An empty change succeeds without touching the database.
    if (values.isEmpty())
        return true;
    static const QStringList fixed = {QStringLiteral("AUTONUM"), QStringLiteral("NUM_FIRMA"),
                                      QStringLiteral("SHIFYR")};
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // Keys are spliced into the SET clause, so a key columnType does not know is refused, and
        // AUTONUM, NUM_FIRMA and SHIFYR are never changed. The first refused key stops everything.
        // {IME: "X"} becomes "update UVEDOMLENIE_NOI set IME = :IME where AUTONUM = :NAUTONUM".
        if (fixed.contains(it.key()) ||
            store::columnType(db, QStringLiteral("UVEDOMLENIE_NOI"), it.key()).kind ==
                store::ColumnType::Unknown)
            return failText(QStringLiteral("Колоната не се променя: ") + it.key(), error);
        if (notificationTextColumns().contains(it.key())) {
            const QString why = fileTextRefusal(it.value().toString(), it.key());
            if (!why.isEmpty())
                return failText(why, error);
        }
        sets << it.key() + QStringLiteral(" = :") + it.key();
    }
    if (!store::checkColumnValues(db, QStringLiteral("UVEDOMLENIE_NOI"), values, error))
        return false;
    QVariantMap params = values;
    params.insert(QStringLiteral("NAUTONUM"), autonum);
    QSqlQuery q(db);
    if (!exec(q,
              QStringLiteral("update UVEDOMLENIE_NOI set %1 where AUTONUM = :NAUTONUM").arg(sets.join(u',')),
              params, error))
        return false;
    // Zero affected rows means no row had that key, which is reported as a failure.
    if (q.numRowsAffected() < 1)
        return failText(QStringLiteral("Липсва уведомление %1").arg(autonum), error);
    return true;
}

bool deleteNotification(QSqlDatabase db, int autonum, QString* error) {
    QSqlQuery q(db);
    if (!exec(q, QStringLiteral("delete from UVEDOMLENIE_NOI where AUTONUM = :NAUTONUM"),
              {{QStringLiteral("NAUTONUM"), autonum}}, error))
        return false;
    if (q.numRowsAffected() < 1)
        return failText(QStringLiteral("Липсва уведомление %1").arg(autonum), error);
    return true;
}

bool writeNotificationFile(QSqlDatabase db, int firm, const QString& folder, QString* path, QString* error) {
    QList<QVariantMap> rows;
    if (!loadNotifications(db, firm, &rows, error))
        return false;
    QString why;
    const QByteArray bytes = utdFileBytes(rows, &why);
    // The error text, not an empty byte array, decides the outcome, since utdFileBytes reports
    // every refusal there.
    if (!why.isEmpty())
        return failText(why, error);
    const QString target = QDir(folder).filePath(kUtdFileName);
    // *path is set only after the write has succeeded.
    if (!writeFileAtomically(target, bytes, error))
        return false;
    if (path)
        *path = target;
    return true;
}

} // namespace kolv::personnel
