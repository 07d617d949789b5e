/*
 * Runs SQL for the tests, either on a database or on a query the caller keeps. Each failure is
 * warned with the statement and the driver's error text. The database overloads go through run: a
 * statement with no parameters runs directly, and one with parameters is prepared and bound by
 * name. The query overloads always prepare, so the result stays in the caller's query to step
 * through.
 */
#include "tests/support/sql.h"

#include <QSqlError>

namespace kolv::test {

namespace {

void warn(const QString& sql, const QSqlQuery& q) {
    qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// A statement without parameters runs as it is; with them, prepared and bound by name.
bool run(QSqlQuery& q, const QString& sql, const QVariantMap& params) {
    if (params.isEmpty())
        return q.exec(sql);
    if (!q.prepare(sql))
        return false;
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    return q.exec();
}

} // namespace

QVariant value(QSqlDatabase db, const QString& sql, const QVariantMap& params) {
    QSqlQuery q(db);
    if (!run(q, sql, params)) {
        warn(sql, q);
        return {};
    }
    // A statement that succeeds but returns no row gives the same invalid QVariant as a failure.
    return q.next() ? q.value(0) : QVariant();
}

bool exec(QSqlDatabase db, const QString& sql, const QVariantMap& params, QString* error) {
    QSqlQuery q(db);
    const bool ok = run(q, sql, params);
    if (!ok) {
        // When the caller passes an error string, it reports the failure itself, so nothing is
        // warned here.
        if (error)
            *error = q.lastError().text();
        else
            warn(sql, q);
    }
    return ok;
}

bool execPositional(QSqlQuery& q, const QString& sql, const QVariantList& values) {
    if (!q.prepare(sql)) {
        warn(sql, q);
        return false;
    }
    // Values bind to the "?" placeholders in list order.
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        warn(sql, q);
        return false;
    }
    return true;
}

bool exec(QSqlQuery& q, const QString& sql, const QVariantMap& params) {
    if (!q.prepare(sql)) {
        warn(sql, q);
        return false;
    }
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    if (!q.exec()) {
        warn(sql, q);
        return false;
    }
    return true;
}

} // namespace kolv::test
