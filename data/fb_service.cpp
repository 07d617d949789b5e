/*
 * Runs backups and restores through the engine's service manager. Each call attaches a Service to
 * the manager named by the target, builds a request of one action byte followed by tagged
 * parameters, then starts it and drains its verbose output line by line into the optional progress
 * callback. Service's destructor detaches. For an embedded target the local files are checked
 * before or after the work, and the backup or restored database is limited to its owner. Server
 * paths are only passed on, as UTF-8.
 */
#include "data/fb_service.h"

#include <QFile>
#include <QFileInfo>

#include <string>

namespace kolv::data {

namespace {

// Request parameters carry a two-byte little-endian length, unlike the one-byte lengths of the
// attach block: a 300-byte path is written as 0x2C then 0x01.
void addBytes(std::string& spb, char tag, const QByteArray& v) {
    spb += tag;
    spb += char(v.size() & 0xff);
    spb += char((v.size() >> 8) & 0xff);
    spb += v.toStdString();
}

QByteArray pathBytes(const DbTarget& db, const QString& path) {
    return db.isServer() ? path.toUtf8() : QFile::encodeName(path);
}

class Service {
public:
    // Detaches only when attach succeeded; a failed attach resets handle_ to zero.
    ~Service() {
        if (handle_) {
            ISC_STATUS_ARRAY st;
            isc_service_detach(st, &handle_);
        }
    }
    // The attach block is a version pair, then user name and password, each with a one-byte
    // length.
    bool attach(const DbTarget& db, QString* error) {
        std::string spb;
        spb += char(isc_spb_version);
        spb += char(isc_spb_current_version);
        const QByteArray user = db.user.toUpper().toUtf8();
        const QByteArray password = db.password.toUtf8();
        spb += char(isc_spb_user_name);
        spb += char(user.size());
        spb += user.toStdString();
        spb += char(isc_spb_password);
        spb += char(password.size());
        spb += password.toStdString();
        const QByteArray name = db.serviceName().toUtf8();
        if (isc_service_attach(status_, 0, name.constData(), &handle_, short(spb.size()), spb.data())) {
            *error = fbStatusText(status_);
            handle_ = 0;
            return false;
        }
        return true;
    }
    // Starts the request and reads its output to the end; a failure of the work itself is
    // reported by the last query.
    bool run(const std::string& request, QString* error, const ServiceProgress& progress) {
        if (isc_service_start(status_, &handle_, nullptr, short(request.size()), request.data())) {
            *error = fbStatusText(status_);
            return false;
        }
        // Each query asks for one line of output. The reply starts with that tag, then a two-byte
        // length read by isc_vax_integer, then the text; any other leading tag or a zero length
        // ends the loop.
        const char query[] = {isc_info_svc_line};
        char buf[4096];
        for (;;) {
            if (isc_service_query(status_, &handle_, nullptr, 0, nullptr, sizeof query, query, sizeof buf,
                                  buf)) {
                *error = fbStatusText(status_);
                return false;
            }
            const char* p = buf;
            if (*p != isc_info_svc_line)
                return true;
            ++p;
            const int len = int(isc_vax_integer(p, 2));
            p += 2;
            if (len == 0)
                return true;
            if (progress)
                progress(QString::fromUtf8(p, len));
        }
    }

private:
    ISC_STATUS_ARRAY status_{};
    isc_svc_handle handle_ = 0;
};

// A backup holds every person's pay: readable by its owner only.
void ownerOnly(const QString& path) {
    // The result of setPermissions is not checked, so a file whose mode cannot be changed keeps
    // its old permissions without an error.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

bool backupDatabase(const DbTarget& db, const QString& file, QString* error,
                    const ServiceProgress& progress) {
    Service svc;
    if (!svc.attach(db, error))
        return false;
    std::string req;
    req += char(isc_action_svc_backup);
    addBytes(req, isc_spb_dbname, pathBytes(db, db.path));
    addBytes(req, isc_spb_bkp_file, pathBytes(db, file));
    // Verbose makes the service emit the lines that run hands to progress.
    req += char(isc_spb_verbose);
    if (!svc.run(req, error, progress))
        return false;
    // A successful run only means the output was read to its end, so for a local file its
    // existence is checked as well.
    if (!db.isServer()) {
        if (!QFileInfo::exists(file)) {
            *error = QStringLiteral("Архивът не беше записан: ") + file;
            return false;
        }
        ownerOnly(file);
    }
    return true;
}

bool restoreDatabase(const QString& file, const DbTarget& newDb, QString* error,
                     const ServiceProgress& progress) {
    // An existing local database is refused before the service is even attached.
    if (!newDb.isServer()) {
        if (QFileInfo::exists(newDb.path)) {
            *error = QStringLiteral("Файлът вече съществува и няма да бъде презаписан: ") + newDb.path;
            return false;
        }
        if (!QFileInfo::exists(file)) {
            *error = QStringLiteral("Липсва архивът: ") + file;
            return false;
        }
    }
    Service svc;
    if (!svc.attach(newDb, error))
        return false;
    std::string req;
    req += char(isc_action_svc_restore);
    addBytes(req, isc_spb_bkp_file, pathBytes(newDb, file));
    addBytes(req, isc_spb_dbname, pathBytes(newDb, newDb.path));
    req += char(isc_spb_options);
    // The options go as a four-byte little-endian integer holding only the create flag, with no
    // replace flag.
    const quint32 options = isc_spb_res_create;
    for (int i = 0; i < 4; ++i)
        req += char((options >> (8 * i)) & 0xff);
    req += char(isc_spb_verbose);
    if (!svc.run(req, error, progress)) {
        // What a failed restore left behind is no database.
        if (!newDb.isServer())
            QFile::remove(newDb.path);
        return false;
    }
    if (!newDb.isServer())
        ownerOnly(newDb.path);
    return true;
}

} // namespace kolv::data
