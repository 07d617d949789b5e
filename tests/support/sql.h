#pragma once
// Statements of the tests' own: fixture rows in, checked values out.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace kolv::test {

// The first column of the first row: null when the statement fails (warned with its text) or
// returns no row.
QVariant value(QSqlDatabase db, const QString& sql, const QVariantMap& params = {});

// Runs SQL with named PARAMS. A failure gives false and its text in *error; without ERROR the
// failure is warned with the statement.
bool exec(QSqlDatabase db, const QString& sql, const QVariantMap& params = {}, QString* error = nullptr);

// Runs SQL on Q, which keeps the result: PARAMS bound by name, VALUES in order (positional "?").
// A failure is warned with the statement.
bool exec(QSqlQuery& q, const QString& sql, const QVariantMap& params = {});
bool execPositional(QSqlQuery& q, const QString& sql, const QVariantList& values = {});

} // namespace kolv::test

// Fails the current test function when SQL does not run on DB, naming the error and the statement.
#define KOLV_VERIFY_EXEC(db, sql)                                                                            \
    do {                                                                                                     \
        QString kolvExecError_;                                                                              \
        QVERIFY2(::kolv::test::exec((db), (sql), {}, &kolvExecError_),                                       \
                 qPrintable(kolvExecError_ + u' ' + (sql)));                                                 \
    } while (false)
