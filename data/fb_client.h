#pragma once
// A thin wrapper over the Firebird client library for the work Qt SQL cannot do: creating a
// database, running a schema step as one transaction, the services of backup and restore.
#include <QByteArray>
#include <QString>

#include <ibase.h>

namespace kolv::data {

// Where a database lives and who opens it: a file opened embedded, or PATH on HOST's server.
struct DbTarget {
    QString host; // empty: embedded
    QString path;
    QString user = QStringLiteral("SYSDBA");
    QString password = QStringLiteral("masterkey");
    bool isServer() const { return !host.isEmpty(); }
    QString connectString() const { return isServer() ? host + u':' + path : path; }
    // The service manager of the same engine: embedded or the server's.
    QString serviceName() const {
        return isServer() ? host + QStringLiteral(":service_mgr") : QStringLiteral("service_mgr");
    }
};

// The client library's text of a failed call.
QString fbStatusText(const ISC_STATUS* status);

class FbAttachment {
public:
    FbAttachment() = default;
    FbAttachment(const FbAttachment&) = delete;
    FbAttachment& operator=(const FbAttachment&) = delete;
    ~FbAttachment();

    // FORCEWRITE: 0 off, 1 on, -1 as the file has it.
    bool attach(const DbTarget& target, int forceWrite, QString* error);
    void detach();

    bool begin(QString* error);
    // Executes SQL in the open transaction.
    bool execute(const QString& sql, QString* error);
    bool commit(QString* error);
    void rollback();
    // The first column of the first row of a SELECT, read as an integer (in the open
    // transaction, or in one of its own). *ISNULL: no row, or a null value.
    bool queryInt(const QString& sql, qint64* value, bool* isNull, QString* error);
    // Executes SQL in a transaction of its own, committed at once.
    bool executeCommitted(const QString& sql, QString* error);

private:
    ISC_STATUS_ARRAY status_{};
    isc_db_handle db_ = 0;
    isc_tr_handle tr_ = 0;
};

} // namespace kolv::data
