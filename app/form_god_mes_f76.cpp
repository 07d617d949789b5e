/*
 * Shows a dialog for choosing the company and a date, from which the caller takes the working
 * month. prepare must run before each showing: it refills the company list from the data module's
 * company table, preselects a company and sets the date to today. Afterwards the caller reads
 * chosenFirm, chosenFirmName and chosenDate. The year and month labels follow the date through
 * showLabels.
 */
#include "app/form_god_mes_f76.h"

#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QVBoxLayout>

TFormGodMesF76::TFormGodMesF76(TDMKolvLs* dm, QWidget* parent) : QDialog(parent), dm_(dm) {
    setObjectName(QStringLiteral("FormGodMesF76"));
    setWindowTitle(QStringLiteral("Избор на фирма и период за форма 76"));
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    DBLkpCmbFirma = new QComboBox(this);
    DBLkpCmbFirma->setObjectName(QStringLiteral("DBLkpCmbFirma"));
    DBLkpCmbFirma->setMinimumWidth(320);
    form->addRow(QStringLiteral("Фирма:"), DBLkpCmbFirma);
    DateF76Rekapit = new kolv::ui::DateEdit(this);
    DateF76Rekapit->setObjectName(QStringLiteral("DateF76Rekapit"));
    form->addRow(QStringLiteral("Дата:"), DateF76Rekapit);
    LbGodina = new QLabel(this);
    LbGodina->setObjectName(QStringLiteral("LbGodina"));
    LbMesec = new QLabel(this);
    LbMesec->setObjectName(QStringLiteral("LbMesec"));
    auto* labels = new QHBoxLayout;
    labels->addWidget(LbGodina);
    labels->addWidget(LbMesec, 1);
    form->addRow(QStringLiteral("Година, месец:"), labels);
    lay->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtnOK"));
    ok->setDefault(true);
    // Back to today's month, and close.
    auto* today = new QPushButton(QStringLiteral("Текущ месец"), this);
    today->setObjectName(QStringLiteral("BitBtnDnes"));
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(today);
    lay->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The date is set before accept, so the caller reads today's date even when the date field was
    // disabled.
    connect(today, &QPushButton::clicked, this, [this] {
        DateF76Rekapit->setDate(QDate::currentDate());
        accept();
    });
    // Each date change refreshes the year and month labels.
    connect(DateF76Rekapit, &kolv::ui::DateEdit::dateChanged, this, [this] { showLabels(); });
}

void TFormGodMesF76::prepare(kolv::app::ContextMode mode, int keepFirm) {
    mode_ = mode;
    // The list is emptied first so a second call does not add the companies twice.
    DBLkpCmbFirma->clear();
    // Without a company table the list stays empty, and chosenFirm then gives 0.
    if (QSqlTableModel* m = dm_->SmpFirma) {
        TDMKolvLs::selectAll(m);
        const int colNum = m->record().indexOf(QStringLiteral("NUMFIRMA"));
        const int colName = m->record().indexOf(QStringLiteral("IMEFIRMA"));
        for (int row = 0; row < m->rowCount(); ++row)
            DBLkpCmbFirma->addItem(m->index(row, colName).data().toString(), m->index(row, colNum).data());
    }
    // An unknown number leaves the current item as it was after filling, which is the first
    // company.
    setChosenFirm(keepFirm);
    DateF76Rekapit->setDate(QDate::currentDate());
    // The date can be changed only in payroll mode; in any other mode it stays today.
    DateF76Rekapit->setEnabled(mode == kolv::app::ContextMode::Payroll);
    // Called here as well, so the labels are right when prepare sets the same date the field
    // already held.
    showLabels();
}

void TFormGodMesF76::setChosenFirm(int numFirma) {
    // Matches against the company numbers stored as item data, not against the names.
    const int i = DBLkpCmbFirma->findData(numFirma);
    if (i >= 0)
        DBLkpCmbFirma->setCurrentIndex(i);
}

void TFormGodMesF76::setChosenDate(const QDate& d) {
    DateF76Rekapit->setDate(d);
}

int TFormGodMesF76::chosenFirm() const {
    // An empty list gives an invalid value, which converts to 0.
    return DBLkpCmbFirma->currentData().toInt();
}
QString TFormGodMesF76::chosenFirmName() const {
    return DBLkpCmbFirma->currentText();
}
QDate TFormGodMesF76::chosenDate() const {
    return DateF76Rekapit->date();
}

void TFormGodMesF76::showLabels() {
    const QDate d = DateF76Rekapit->date();
    LbGodina->setText(QString::number(d.year()));
    // The month name comes from the shared Bulgarian month names.
    LbMesec->setText(kolv::monthNameBg(d.month()));
}
