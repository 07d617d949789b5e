#pragma once
// The page "Доп. споразумение" beside the contract's pages: the person's scratch row of new terms
// shown with the code tables' names and edited, the notice period, the archive of the contract's
// earlier terms, and the buttons "Зареждане на данни", "Доп. спораз.", "Архив" and
// "Възстановяване на архив". What the buttons do is the module's (signals).
#include "personnel/code_lists.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariantMap>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace kolv {
class Messages;
}

class TAgreementPage : public QWidget {
    Q_OBJECT
public:
    explicit TAgreementPage(kolv::Messages* messages, QWidget* parent = nullptr);

    // The company's code lists.
    void setContext(QSqlDatabase db, int firm);
    // The scratch row (empty: nothing prepared) and the archive rows in the order recorded,
    // positioned on the last.
    void showAgreement(const QVariantMap& scratch);
    void showArchive(const QList<QVariantMap>& rows);
    void showNotice(const QString& text);
    void clear();

    // The scratch row as edited; false (and *error) when a typed date is no date.
    bool editedAgreement(QVariantMap* scratch, QString* error) const;

    QPushButton* BitBtnZarDopSp = nullptr;
    QPushButton* BitBtnDopSp = nullptr;
    QPushButton* BitBtnArhiv = nullptr;
    QPushButton* BitBtnVyzstArhiv = nullptr;
    QLineEdit* EditPredizvestie = nullptr;
    QTableView* DBGridArhiv = nullptr;

private:
    enum class Kind { Int, Money, Text, Date, Lookup };
    struct Field {
        QString column;
        Kind kind;
        QWidget* widget;
        kolv::CodeList list = kolv::CodeList::YesNo;
    };
    QWidget* add(QWidget* parent, const QString& column, Kind kind,
                 kolv::CodeList list = kolv::CodeList::YesNo);

    kolv::Messages* messages_;
    QList<Field> fields_;
    QStandardItemModel* archive_ = nullptr;
};
