#pragma once
// A transaction of a store function's own, unless its caller has one open: then the statements
// join the caller's transaction and the caller commits or rolls back. Not committed by the end of
// its scope, an own transaction is rolled back.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace kolv::store {

class OwnTransaction {
public:
    explicit OwnTransaction(QSqlDatabase db) : db_(db), own_(db.transaction()) {}
    OwnTransaction(const OwnTransaction&) = delete;
    OwnTransaction& operator=(const OwnTransaction&) = delete;
    ~OwnTransaction() {
        if (own_ && !done_)
            db_.rollback();
    }

    // True when this guard began the transaction. A store that must be the one to commit (a whole
    // save, a group of the company run) refuses to go on without it; the reason is in
    // beginError().
    bool own() const { return own_; }
    QString beginError() const { return db_.lastError().text(); }

    // Commits an own transaction (a joined one is left to its owner). A failed commit gives the
    // database's error and rolls back.
    bool commit(QString* error) {
        done_ = true;
        if (own_ && !db_.commit()) {
            if (error)
                *error = db_.lastError().text();
            db_.rollback();
            return false;
        }
        return true;
    }

    // Rolls back an own transaction now (a joined one is left to its owner).
    void rollback() {
        done_ = true;
        if (own_)
            db_.rollback();
    }

private:
    QSqlDatabase db_;
    bool own_;
    bool done_ = false;
};

} // namespace kolv::store
