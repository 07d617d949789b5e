/*
 * Runs the new-contract dialog. prepare() must run before the dialog is shown: it stores the
 * connection, the company and today, clears the inputs and fetches the proposed person code and
 * contract number. Saving builds a NewContract from the trimmed names and hands it to
 * hireContract, which may store other numbers than those shown. Only on success are the stored
 * code and the name text kept for the caller, and the dialog accepts.
 */
#include "personnel/form_add_dog.h"

#include "core/messages.h"
#include "personnel/contract_store.h"
#include "ui/date_edit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

TFormAddDog::TFormAddDog(kolv::Messages* messages, QWidget* parent) : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("FormAddDog"));
    setWindowTitle(QStringLiteral("Нов трудов договор !"));
    // Wide enough for the whole caption beside the title bar's buttons.
    setMinimumWidth(std::max(380, fontMetrics().horizontalAdvance(windowTitle()) + 180));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    LbNewShifyr = new QLabel(this);
    LbNewShifyr->setObjectName(QStringLiteral("LbNewShifyr"));
    LbNewNumDog = new QLabel(this);
    LbNewNumDog->setObjectName(QStringLiteral("LbNewNumDog"));
    DateNewDog = new kolv::ui::DateEdit(this);
    DateNewDog->setObjectName(QStringLiteral("DateNewDog"));
    EditIme = new QLineEdit(this);
    EditIme->setObjectName(QStringLiteral("EditIme"));
    EditIme->setMaxLength(15);
    EditPrez = new QLineEdit(this);
    EditPrez->setObjectName(QStringLiteral("EditPrez"));
    EditPrez->setMaxLength(15);
    EditFam = new QLineEdit(this);
    EditFam->setObjectName(QStringLiteral("EditFam"));
    EditFam->setMaxLength(25);
    form->addRow(QStringLiteral("Шифър"), LbNewShifyr);
    form->addRow(QStringLiteral("Договор №"), LbNewNumDog);
    form->addRow(QStringLiteral("Дата"), DateNewDog);
    form->addRow(QStringLiteral("Име"), EditIme);
    form->addRow(QStringLiteral("Презиме"), EditPrez);
    form->addRow(QStringLiteral("Фамилия"), EditFam);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Запис"), this);
    save->setObjectName(QStringLiteral("BitBtnZapis"));
    save->setDefault(true); // Enter in any input saves
    auto* leave = new QPushButton(QStringLiteral("Изход"), this);
    leave->setObjectName(QStringLiteral("BitBtnIzhod"));
    // Because this button is not auto-default, focusing it never takes the default role from save,
    // so Enter still saves.
    leave->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(leave);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &TFormAddDog::BitBtnZapisClick);
    connect(leave, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFormAddDog::prepare(QSqlDatabase db, int firm, const QDate& today) {
    db_ = db;
    firm_ = firm;
    // After a cancelled dialog, newShifyr() reports 0 instead of the previous person.
    newShifyr_ = 0;
    nodeText_.clear();
    today_ = today;
    DateNewDog->setDate(today);
    EditIme->clear();
    EditPrez->clear();
    EditFam->clear();
    QString error;
    shifyr_ = kolv::personnel::proposeShifyr(db, &error);
    // The contract number is asked for only when the person code succeeded, so the first error
    // message is not overwritten.
    dogNum_ = shifyr_ > 0 ? kolv::personnel::proposeDogNum(db, firm, today, &error) : -1;
    if (shifyr_ < 0 || dogNum_ < 0) {
        messages_->error(error);
        return false;
    }
    LbNewShifyr->setText(QString::number(shifyr_));
    LbNewNumDog->setText(QString::number(dogNum_));
    EditIme->setFocus();
    return true;
}

void TFormAddDog::BitBtnZapisClick() {
    // Declining leaves the dialog open with its inputs.
    if (!messages_->ask(QStringLiteral("  Запис на нов договор ?!")))
        return;
    // The shown numbers are only proposals; hireContract takes the next free ones under its lock
    // and writes them back into c.
    kolv::personnel::NewContract c{firm_,
                                   shifyr_,
                                   dogNum_,
                                   DateNewDog->date(),
                                   EditIme->text().trimmed(),
                                   EditPrez->text().trimmed(),
                                   EditFam->text().trimmed()};
    QString error;
    // The proposed numbers, unless another workstation took them meanwhile.
    if (!kolv::personnel::hireContract(db_, &c, today_, &error)) {
        // On failure the dialog stays open with everything typed, so the clerk can retry.
        messages_->error(error);
        return;
    }
    // This is the code actually stored, which can differ from the one the label showed.
    newShifyr_ = c.shifyr;
    // The names are joined with single spaces; an empty middle name leaves two spaces in a row.
    nodeText_ = c.ime + u' ' + c.prez + u' ' + c.fam;
    accept();
}
