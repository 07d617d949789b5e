#include "data/database_create.h"

#include "data/sql_script.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <ibase.h>

#include <string>
#include <vector>

namespace kolv::data {

namespace {

QString statusText(const ISC_STATUS* status) {
    QString text;
    char buf[1024];
    const ISC_STATUS* p = status;
    while (fb_interpret(buf, sizeof buf, &p) > 0) {
        if (!text.isEmpty())
            text += u' ';
        text += QString::fromUtf8(buf);
    }
    return text;
}

// Database parameter block for SYSDBA over a UTF-8 connection.
std::string makeDpb(int forceWrite) {
    std::string dpb;
    dpb += char(isc_dpb_version1);
    auto add = [&](char tag, const std::string& v) {
        dpb += tag;
        dpb += char(v.size());
        dpb += v;
    };
    add(isc_dpb_user_name, "SYSDBA");
    add(isc_dpb_password, "masterkey");
    add(isc_dpb_lc_ctype, "UTF8");
    if (forceWrite >= 0) {
        dpb += char(isc_dpb_force_write);
        dpb += char(1);
        dpb += char(forceWrite);
    }
    return dpb;
}

class Attachment {
public:
    ~Attachment() { detach(); }
    bool attach(const QByteArray& path, int forceWrite, QString* error) {
        const std::string dpb = makeDpb(forceWrite);
        if (isc_attach_database(status_, 0, path.constData(), &db_, short(dpb.size()), dpb.data())) {
            *error = statusText(status_);
            return false;
        }
        return true;
    }
    bool execute(const QString& sql, QString* error) {
        isc_tr_handle tr = 0;
        if (isc_start_transaction(status_, &tr, 1, &db_, 0, nullptr)) {
            *error = statusText(status_);
            return false;
        }
        const QByteArray text = sql.toUtf8();
        if (isc_dsql_execute_immediate(status_, &db_, &tr, 0, text.constData(), SQL_DIALECT_V6, nullptr)) {
            *error = statusText(status_);
            ISC_STATUS_ARRAY st2;
            isc_rollback_transaction(st2, &tr);
            return false;
        }
        if (isc_commit_transaction(status_, &tr)) {
            *error = statusText(status_);
            return false;
        }
        return true;
    }
    void detach() {
        if (db_) {
            ISC_STATUS_ARRAY st;
            isc_detach_database(st, &db_);
            db_ = 0;
        }
    }

private:
    ISC_STATUS_ARRAY status_{};
    isc_db_handle db_ = 0;
};

QString quotedPath(const QString& path) {
    QString p = path;
    p.replace(u'\'', QStringLiteral("''"));
    return u'\'' + p + u'\'';
}

} // namespace

QStringList schemaScriptNames() {
    QStringList names =
        QDir(QStringLiteral(":/sql")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    return names;
}

QString schemaScriptText(const QString& name) {
    QFile f(QStringLiteral(":/sql/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

bool executeStatements(const QString& path, const QStringList& statements, QString* error) {
    Attachment att;
    QString err;
    if (!att.attach(QFile::encodeName(path), -1, &err)) {
        *error = err;
        return false;
    }
    for (const QString& stmt : statements) {
        if (!att.execute(stmt, &err)) {
            *error = err + QStringLiteral("\n") + stmt.left(400);
            return false;
        }
    }
    return true;
}

bool createDatabase(const QString& path, QString* error, const CreateOptions& options) {
    const QString abs = QFileInfo(path).absoluteFilePath();
    if (QFileInfo::exists(abs)) {
        *error = QStringLiteral("Файлът вече съществува и няма да бъде презаписан: ") + abs;
        return false;
    }
    if (!QFileInfo(QFileInfo(abs).absolutePath()).isDir()) {
        *error = QStringLiteral("Папката не съществува: ") + QFileInfo(abs).absolutePath();
        return false;
    }
    {
        ISC_STATUS_ARRAY status;
        isc_db_handle db = 0;
        isc_tr_handle tr = 0;
        const QByteArray sql = (QStringLiteral("CREATE DATABASE ") + quotedPath(abs) +
                                QStringLiteral(" USER 'SYSDBA' PAGE_SIZE 8192 DEFAULT CHARACTER SET WIN1251"))
                                   .toUtf8();
        if (isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr)) {
            *error = QStringLiteral("Базата данни не може да бъде създадена: ") + statusText(status);
            return false;
        }
        isc_detach_database(status, &db);
    }
    auto fail = [&](const QString& why) {
        *error = why;
        QFile::remove(abs);
        return false;
    };
    {
        Attachment att;
        QString err;
        if (!att.attach(QFile::encodeName(abs), options.fastBuild ? 0 : -1, &err))
            return fail(err);
        for (const QString& name : schemaScriptNames()) {
            const QStringList statements = splitSqlScript(schemaScriptText(name));
            for (const QString& stmt : statements) {
                if (!att.execute(stmt, &err))
                    return fail(name + QStringLiteral(": ") + err + QStringLiteral("\n") + stmt.left(400));
            }
        }
    }
    if (options.fastBuild) {
        Attachment att;
        QString err;
        if (!att.attach(QFile::encodeName(abs), 1, &err))
            return fail(err);
    }
    return true;
}

} // namespace kolv::data
