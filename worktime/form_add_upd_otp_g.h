#pragma once
// The leave editor "Добавяне /редактиране/ на отпуск !" and the small base the leave and
// sick-leave editors share: the person above, labelled fields in a form, "Запис" and "Изход".
#include "worktime/leave_store.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QSqlRecord>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kolv {
class Messages;
}

class TAbsenceEditor : public QDialog {
    Q_OBJECT
public:
    TAbsenceEditor(kolv::Messages* messages, const QString& title, QWidget* parent);

    // The AUTONUM of the row saved last (0 before a save).
    int savedAutonum() const { return saved_; }

    // Field helpers, public for the windows' tests.
    static QDate dateOf(const QLineEdit* edit, bool* ok = nullptr);
    static void setDate(QLineEdit* edit, const QDate& d);
    static QVariant numberOf(const QLineEdit* edit);
    static int comboCode(const QComboBox* box);
    static void setComboCode(QComboBox* box, const QVariant& code);

protected:
    // Sets the caption line and the person above the fields.
    void showPerson(const QString& caption, const QSqlRecord& person);
    QLineEdit* addEdit(const char* name, const QString& label, bool digitsOnly = false);
    QLineEdit* addDate(const char* name, const QString& label);
    QComboBox* addCombo(const char* name, const QString& label, QSqlDatabase db,
                        kolv::worktime::CodeList list, bool allowEmpty);
    // Shows the store's answer: a refusal or an error in a message box; a save closes the editor.
    bool finish(const kolv::worktime::StoreResult& r);
    // A text the code page cannot hold is refused with its message.
    bool checkTexts(std::initializer_list<const QLineEdit*> edits);
    virtual void BitBtnZapisClick() = 0;

    kolv::Messages* messages_;
    QFormLayout* form_ = nullptr;
    QLabel* LbCaption = nullptr;
    QLabel* LbLice = nullptr;
    QPushButton* BitBtnZapis = nullptr;
    QPushButton* BitBtnIzhod = nullptr;
    int saved_ = 0;
};

class TFormAddUpdOtpG : public TAbsenceEditor {
    Q_OBJECT
public:
    TFormAddUpdOtpG(kolv::Messages* messages, QWidget* parent = nullptr);

    // Opens on ROW (a new leave when its autonum is 0) of PERSON for company FIRM's Form 76.
    void prepare(QSqlDatabase db, int firm, const QSqlRecord& person, const kolv::worktime::LeaveRow& row);

protected:
    void BitBtnZapisClick() override;

private:
    QSqlDatabase db_;
    int firm_ = 0;
    kolv::worktime::LeaveRow row_;
    QLineEdit* DBEditNDataOtp = nullptr;
    QLineEdit* DBEditKDataOtp = nullptr;
    QLineEdit* DBEditDniOtp = nullptr;
    QComboBox* DBLkpCmbVidOtp = nullptr;
    QComboBox* DBLkpCmbKt = nullptr;
    QLineEdit* DBEditZapNum = nullptr;
    QLineEdit* DBEditZapDate = nullptr;
    QLineEdit* DBEditMolbaNum = nullptr;
    QLineEdit* DBEditMolbaDate = nullptr;
};
