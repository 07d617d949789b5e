#pragma once
// The grids of a person's monthly inputs: one grid per table, bound to the person and the working
// month, and the page "Изв.труд,нощ.тр.,офиц.пр.,Гражд.дог." with overtime, night hours, holiday
// hours and civil-contract sums.
#include <QSqlDatabase>
#include <QString>
#include <QWidget>

class DbGridNavigator;
class DbTableModel;
class QSqlError;

namespace kolv {
class Messages;
}

// A monthly input table of the person (payroll/pass_loader.h, monthlyInputTables()). A new row
// takes the person and the working month; a post or delete reaches the database at once, and a
// second row of a month in the tables that hold one is refused with its message and the grid
// re-read; a change in a locked month whose payroll is stored is kept with a warning. Code columns show the
// names of their code tables and are chosen from a list.
class TInputGrid : public QWidget {
    Q_OBJECT
public:
    // The navigator is named DBNav + NAME, its grid DBGrid + NAME.
    TInputGrid(const QString& table, const QString& name, const QString& caption, kolv::Messages* messages,
               QWidget* parent = nullptr);

    // Shows the rows of the person and month (none for SHIFYR 0).
    void setContext(QSqlDatabase db, int shifyr, const QString& ggggmm);
    DbGridNavigator* navigator() const { return nav_; }
    QString table() const { return table_; }

signals:
    // A post or delete reached the database.
    void changed();

private:
    void readLookups(QSqlDatabase db);
    void applied();
    void refused(const QSqlError& error);

    QString table_;
    kolv::Messages* messages_;
    DbGridNavigator* nav_ = nullptr;
    DbTableModel* model_ = nullptr;
    int shifyr_ = 0;
    QString ggggmm_;
};

// The page of overtime (IZV_TRUD), night hours (NOSTTRUD_CHASA), holiday hours
// (OFICPRAZNIK_CHASA) and civil-contract sums (GRAJD_DOG_SUMA).
class TInputsPage : public QWidget {
    Q_OBJECT
public:
    explicit TInputsPage(kolv::Messages* messages, QWidget* parent = nullptr);
    void setContext(QSqlDatabase db, int shifyr, const QString& ggggmm);
    QList<TInputGrid*> grids() const { return grids_; }

signals:
    void changed();

private:
    QList<TInputGrid*> grids_;
};
