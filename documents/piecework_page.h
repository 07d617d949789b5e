#pragma once
// The page "Въвеждане на заработки" of the person: the person's piece-work entries of the working
// month in a grid with its navigator and the month's total, and the person's earnings by month
// over the working month's year with the year's total. An entry is stored through the piece-work
// store (the operation's current rate, the company, a day of the month), never by the grid's own
// statements.
#include <QSqlDatabase>
#include <QWidget>

#include <functional>

class DbGridNavigator;
class QLabel;
class QSqlError;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace kolv {
class Messages;
}

namespace kolv::documents {
class PieceworkModel;
}

class TPieceworkPage : public QWidget {
    Q_OBJECT
public:
    explicit TPieceworkPage(kolv::Messages* messages, QWidget* parent = nullptr);

    // The company, the working month and the person (0: none) whose entries the page shows; the
    // entries, the operations and the year's earnings are read again.
    void setContext(QSqlDatabase db, int firm, const QString& ggggmm, int shifyr);
    // Nothing of the last person stays.
    void clear();

    // Today's date for a new entry's day (tests fix it).
    std::function<QDate()> today;

    DbGridNavigator* DBNavVedManip;
    QTableView* DBGridVedManip;
    QToolButton* BtnRefresh;
    QLabel* LbSumStoinost;
    QTableView* DBGridViewVedZarab;
    QLabel* LbSumZarabGod;

private:
    void refused(const QSqlError& error);
    void entriesChanged();
    void showMonthTotal();
    void loadYear();

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int firm_ = 0;
    QString ggggmm_;
    int shifyr_ = 0;
    kolv::documents::PieceworkModel* model_ = nullptr;
    QStandardItemModel* year_;
};
