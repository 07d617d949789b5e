#pragma once
// A transaction of a store function's own, unless its caller has one open: then the statements
// join the caller's transaction and the caller commits or rolls back.
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

namespace kolv::worktime {

class OwnTransaction {
public:
    explicit OwnTransaction(QSqlDatabase db) : db_(db), own_(db.transaction()) {}
    OwnTransaction(const OwnTransaction&) = delete;
    OwnTransaction& operator=(const OwnTransaction&) = delete;
    ~OwnTransaction() {
        if (own_ && !done_)
            db_.rollback();
    }
    bool commit(QString* error) {
        done_ = true;
        if (own_ && !db_.commit()) {
            if (error)
                *error = db_.lastError().text();
            return false;
        }
        return true;
    }

private:
    QSqlDatabase db_;
    bool own_;
    bool done_ = false;
};

} // namespace kolv::worktime
