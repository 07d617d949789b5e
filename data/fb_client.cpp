/*
 * Wraps one Firebird attachment and at most one open transaction, reporting each failure through a
 * QString. attach builds a parameter block and opens the database into db_. begin, execute, commit
 * and rollback then share the single tr_ handle, and detach rolls back whatever is still open
 * before releasing db_. queryInt and executeCommitted are built on those steps: queryInt borrows
 * the open transaction or runs in a throwaway one of its own, while executeCommitted always starts
 * its own. Calls that report an error turn the status_ vector into text with fbStatusText.
 */
#include "data/fb_client.h"

#include <QFile>

#include <string>

namespace kolv::data {

// fb_interpret advances p past one message of the status vector on each call and returns a
// positive length while messages remain, so a chain of errors comes out as one line joined by
// single spaces.
QString fbStatusText(const ISC_STATUS* status) {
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

namespace {

// Database parameter block over a UTF-8 connection.
std::string makeDpb(const DbTarget& target, int forceWrite) {
    // Each entry is a tag, one length byte and the bytes themselves, after a leading version byte.
    std::string dpb;
    dpb += char(isc_dpb_version1);
    auto add = [&](char tag, const QByteArray& v) {
        dpb += tag;
        dpb += char(v.size());
        dpb += v.toStdString();
    };
    add(isc_dpb_user_name, target.user.toUpper().toUtf8());
    add(isc_dpb_password, target.password.toUtf8());
    add(isc_dpb_lc_ctype, "UTF8");
    // With -1 the force-write entry is left out, so the file keeps its own setting; otherwise it
    // is a one-byte value, 0 or 1.
    if (forceWrite >= 0) {
        dpb += char(isc_dpb_force_write);
        dpb += char(1);
        dpb += char(forceWrite);
    }
    return dpb;
}

} // namespace

FbAttachment::~FbAttachment() {
    detach();
}

bool FbAttachment::attach(const DbTarget& target, int forceWrite, QString* error) {
    const std::string dpb = makeDpb(target, forceWrite);
    // A server target is addressed as host:path in UTF-8; an embedded one by the path in the local
    // file system's encoding.
    const QByteArray name =
        target.isServer() ? target.connectString().toUtf8() : QFile::encodeName(target.path);
    if (isc_attach_database(status_, 0, name.constData(), &db_, short(dpb.size()), dpb.data())) {
        *error = fbStatusText(status_);
        // Resetting the handle keeps detach from releasing an attachment that never opened.
        db_ = 0;
        return false;
    }
    return true;
}

void FbAttachment::detach() {
    // Any open transaction is dropped before the attachment goes, using a local status array so
    // status_ keeps the last reported error.
    rollback();
    if (db_) {
        ISC_STATUS_ARRAY st;
        isc_detach_database(st, &db_);
        db_ = 0;
    }
}

bool FbAttachment::begin(QString* error) {
    // Starts a transaction on this one database with the default parameters (no parameter block).
    if (isc_start_transaction(status_, &tr_, 1, &db_, 0, nullptr)) {
        *error = fbStatusText(status_);
        tr_ = 0;
        return false;
    }
    return true;
}

bool FbAttachment::execute(const QString& sql, QString* error) {
    const QByteArray text = sql.toUtf8();
    if (isc_dsql_execute_immediate(status_, &db_, &tr_, 0, text.constData(), SQL_DIALECT_V6, nullptr)) {
        *error = fbStatusText(status_);
        return false;
    }
    return true;
}

bool FbAttachment::commit(QString* error) {
    // A failed commit leaves the transaction alive, so it is rolled back to clear tr_.
    if (isc_commit_transaction(status_, &tr_)) {
        *error = fbStatusText(status_);
        rollback();
        return false;
    }
    tr_ = 0;
    return true;
}

void FbAttachment::rollback() {
    if (tr_) {
        ISC_STATUS_ARRAY st;
        isc_rollback_transaction(st, &tr_);
        tr_ = 0;
    }
}

bool FbAttachment::queryInt(const QString& sql, qint64* value, bool* isNull, QString* error) {
    // Only a transaction started here is ended here; a caller's open transaction is used and left
    // open.
    const bool ownTransaction = tr_ == 0;
    if (ownTransaction && !begin(error))
        return false;
    auto finish = [&](bool ok) {
        if (ownTransaction)
            rollback();
        return ok;
    };
    isc_stmt_handle st = 0;
    if (isc_dsql_allocate_statement(status_, &db_, &st)) {
        *error = fbStatusText(status_);
        return finish(false);
    }
    ISC_INT64 number = 0;
    short nullInd = 0;
    // Room for exactly one output column; prepare writes the real column count into sqld, and any
    // count other than 1 is treated as failure.
    XSQLDA out{};
    out.version = SQLDA_VERSION1;
    out.sqln = 1;
    const QByteArray text = sql.toUtf8();
    bool ok =
        !isc_dsql_prepare(status_, &tr_, &st, 0, text.constData(), SQL_DIALECT_V6, &out) && out.sqld == 1;
    if (ok) {
        // Every integer or exact number is read as a 64-bit integer of its own scale.
        out.sqlvar[0].sqltype = SQL_INT64 + 1;
        out.sqlvar[0].sqlscale = 0;
        out.sqlvar[0].sqllen = sizeof number;
        out.sqlvar[0].sqldata = reinterpret_cast<char*>(&number);
        out.sqlvar[0].sqlind = &nullInd;
        ok = !isc_dsql_execute(status_, &tr_, &st, SQL_DIALECT_V6, nullptr);
    }
    if (ok) {
        const ISC_STATUS fetched = isc_dsql_fetch(status_, &st, SQL_DIALECT_V6, &out);
        // Code 100 means no row. Example: SELECT ID FROM T WHERE 1=0 gives *isNull true with
        // *value untouched, while SELECT MAX(ID) on an empty T gives one row whose indicator is
        // negative.
        if (fetched == 100) {
            *isNull = true;
        } else if (fetched == 0) {
            *isNull = nullInd < 0;
            *value = number;
        } else {
            ok = false;
        }
    }
    // A statement that prepared cleanly but has no column or several leaves status_[1] at zero, so
    // the fixed message is used instead of empty status text.
    if (!ok)
        *error =
            out.sqld == 1 || status_[1] ? fbStatusText(status_) : QStringLiteral("Очаквана е една колона");
    ISC_STATUS_ARRAY st2;
    // The statement is dropped whether or not the query succeeded, with a separate status array so
    // the error already in status_ survives.
    isc_dsql_free_statement(st2, &st, DSQL_drop);
    return finish(ok);
}

bool FbAttachment::executeCommitted(const QString& sql, QString* error) {
    if (!begin(error))
        return false;
    if (!execute(sql, error)) {
        // On an execute failure this rolls back; on a commit failure commit rolls back itself.
        rollback();
        return false;
    }
    return commit(error);
}

} // namespace kolv::data
