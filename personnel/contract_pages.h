#pragma once
// The person's contract on the main window: the pages "Лични данни " and "Персонални данни "
// and the termination page, each control bound to one column of the person's row, the
// computed fields shown beside them and recomputed on every change, the certificate year, the
// photograph, and the buttons of the contract (save, print, delete, new contract).
#include "personnel/code_lists.h"
#include "personnel/contract_store.h"

#include <QHash>
#include <QSqlDatabase>
#include <QVariantMap>
#include <QWidget>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace kolv {
class Messages;
}

class TContractPages : public QWidget {
    Q_OBJECT
public:
    explicit TContractPages(kolv::Messages* messages, QWidget* parent = nullptr);

    // The database and the working context: fills the code lists (the company's own for FIRM).
    // The certificate-year edit shows CTX's year; the clerk may type another, and the computed
    // fields follow it.
    void setContext(QSqlDatabase db, int firm, const kolv::personnel::ComputeContext& ctx);
    // The context the computed fields use now (the certificate year as typed).
    const kolv::personnel::ComputeContext& computeContext() const { return ctx_; }

    // The place for the compensations at termination on the termination page; the main window
    // puts their panel here.
    QWidget* compensationSlot() const { return PnlObezst; }
    // Places for another subsystem's controls: a button beside the contract's buttons, a button
    // on the termination page, a page after the contract's pages.
    void addContractButton(QWidget* button);
    void addTerminationButton(QWidget* button);
    void addPage(QWidget* page, const QString& title);

    // Shows the person's row (as loadContract gives it); an empty row clears and disables.
    void loadRow(const QVariantMap& row);
    void clear();

    // The row as it stands on screen, unsaved edits included. False (and *error) when a date
    // field holds no valid date.
    bool editedRow(QVariantMap* row, QString* error = nullptr) const;
    bool isEditing() const { return editing_; }
    int shifyr() const;

    // The question "    Корекция на запис в трудов договор ?" when the row is in edit; Yes
    // saves it. Returns false only when the clerk said Yes and the save failed.
    bool offerSave();
    // The contract save with its warnings and refusals.
    bool save();

    // The computed fields of the row on screen ("StagObst", "Klas", ...).
    const QVariantMap& computed() const { return computed_; }

signals:
    void newContractClicked();
    void deleteClicked();
    void printContractClicked();
    void printOrderClicked();
    void saved(int shifyr);

private:
    enum class Kind { Text, Int, Money, Date, Memo, Lookup };
    struct Field {
        QString column;
        Kind kind;
        QWidget* widget;
        kolv::CodeList list = kolv::CodeList::YesNo; // Lookup: the code list it offers
    };

    QWidget* buildLichni();
    QWidget* buildPersonalni();
    QWidget* buildUvo();
    QWidget* add(QWidget* parent, const QString& column, Kind kind,
                 kolv::CodeList list = kolv::CodeList::YesNo);
    QLabel* shown(QWidget* parent, const QString& objectName);
    void fillLookups();
    void setValue(const Field& f, const QVariant& v);
    QVariant valueOf(const Field& f, bool* ok) const;
    void changed();
    void recompute();
    void checkField(const QString& column);
    void loadPhoto();
    void showPhoto();
    void invalidDateLeft();
    void godSlBelChanged();

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int firm_ = 0;
    kolv::personnel::ComputeContext ctx_;
    QVariantMap row_;
    QVariantMap computed_;
    QByteArray photo_;
    bool editing_ = false;
    bool loading_ = false;
    QList<Field> fields_;
    QHash<QString, QLabel*> labels_;

    QTabWidget* tabs_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    QWidget* PnlLichniDanni = nullptr;
    QWidget* PnlPersonalniDanni = nullptr;
    QWidget* PnlUvo = nullptr;
    QWidget* PnlObezst = nullptr;
    QLineEdit* EditGodSlBel = nullptr;
    QLineEdit* DBEditInvalidDate = nullptr;
    QDate invalidDate_;
    QLabel* DBImageSnimka = nullptr;
};
