/*
 * Builds the correction dialog for one Form 76 day and writes the chosen code back. prepare fills
 * the labels and loads the codes from loadUserMarks into the table, keeping each code in the
 * UserRole of its mark cell. It then positions on the day's current code through choose, or on the
 * first row. Saving with the button or a double-click passes chosenCode to setSheetDay for row
 * autonum_ and day day_, shows any locked-sheet warning and accepts. prepare must run first: while
 * autonum_ is 0, saving does nothing.
 */
#include "worktime/form_korekc_f76.h"

#include "core/messages.h"
#include "ui/dm_kolv_ls.h"
#include "worktime/form76_store.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFormKorekcF76::TFormKorekcF76(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormKorekcF76"));
    setWindowTitle(QStringLiteral("Корекция на форма 76 !"));
    resize(460, 480);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    LbIme = new QLabel(this);
    LbIme->setObjectName(QStringLiteral("LbIme"));
    LbSmiana = new QLabel(this);
    LbSmiana->setObjectName(QStringLiteral("LbSmiana"));
    LbRabVr = new QLabel(this);
    LbRabVr->setObjectName(QStringLiteral("LbRabVr"));
    LbDen = new QLabel(this);
    LbDen->setObjectName(QStringLiteral("LbDen"));
    form->addRow(LbIme);
    form->addRow(LbSmiana);
    form->addRow(LbRabVr);
    form->addRow(QStringLiteral("Данни от Форма 76 за корекция на дата :"), LbDen);
    root->addLayout(form);
    // Two visible columns, the mark and its full name; the numeric code is not shown but kept with
    // the mark cell.
    DBGridTipF76 = new QTableWidget(0, 2, this);
    DBGridTipF76->setObjectName(QStringLiteral("DBGridTipF76"));
    DBGridTipF76->setHorizontalHeaderLabels({QStringLiteral("Тип"), QStringLiteral("Пълно име")});
    DBGridTipF76->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridTipF76->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridTipF76->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridTipF76->horizontalHeader()->setStretchLastSection(true);
    DBGridTipF76->verticalHeader()->hide();
    root->addWidget(DBGridTipF76, 1);
    auto* buttons = new QHBoxLayout;
    BitBtnZapis = new QPushButton(QStringLiteral("Запис"), this);
    BitBtnZapis->setObjectName(QStringLiteral("BitBtnZapis"));
    BitBtnIzhod = new QPushButton(QStringLiteral("Изход"), this);
    BitBtnIzhod->setObjectName(QStringLiteral("BitBtnIzhod"));
    buttons->addStretch(1);
    buttons->addWidget(BitBtnZapis);
    buttons->addWidget(BitBtnIzhod);
    root->addLayout(buttons);
    connect(BitBtnZapis, &QPushButton::clicked, this, &TFormKorekcF76::BitBtnZapisClick);
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click saves the current row exactly as Запис does.
    connect(DBGridTipF76, &QTableWidget::cellDoubleClicked, this, &TFormKorekcF76::BitBtnZapisClick);
}

void TFormKorekcF76::prepare(int autonum, int day, int code, const QString& names, const QString& shift,
                             const QString& regime) {
    autonum_ = autonum;
    day_ = day;
    LbIme->setText(names);
    LbSmiana->setText(shift);
    LbRabVr->setText(regime);
    LbDen->setText(QString::number(day));
    // Rows of an earlier prepare are dropped; if the load fails the table stays empty, so
    // currentRow is -1 and saving is refused.
    DBGridTipF76->setRowCount(0);
    QList<kolv::worktime::F76Mark> marks;
    QString error;
    if (!kolv::worktime::loadUserMarks(dm_->db(), &marks, &error)) {
        messages_->error(error);
        return;
    }
    for (const kolv::worktime::F76Mark& m : std::as_const(marks)) {
        const int r = DBGridTipF76->rowCount();
        DBGridTipF76->insertRow(r);
        auto* mark = new QTableWidgetItem(m.mark);
        // choose and chosenCode both read the code back from this role of column 0.
        mark->setData(Qt::UserRole, m.code);
        DBGridTipF76->setItem(r, 0, mark);
        DBGridTipF76->setItem(r, 1, new QTableWidgetItem(m.text));
    }
    // When the day's code is not among the user marks, the first row is preselected so a choice
    // exists; with no rows nothing is selected.
    if (!choose(code) && DBGridTipF76->rowCount() > 0)
        DBGridTipF76->selectRow(0);
}

// The first row whose stored code matches is made current and selected, so with duplicate codes
// the earliest row wins; false leaves the selection untouched.
bool TFormKorekcF76::choose(int code) {
    for (int r = 0; r < DBGridTipF76->rowCount(); ++r) {
        if (DBGridTipF76->item(r, 0)->data(Qt::UserRole).toInt() == code) {
            DBGridTipF76->selectRow(r);
            DBGridTipF76->setCurrentCell(r, 0);
            return true;
        }
    }
    return false;
}

int TFormKorekcF76::chosenCode() const {
    const int r = DBGridTipF76->currentRow();
    // With rows holding codes 3 and 7 and row 1 current, the result is 7; no current row gives 0.
    return r < 0 ? 0 : DBGridTipF76->item(r, 0)->data(Qt::UserRole).toInt();
}

void TFormKorekcF76::BitBtnZapisClick() {
    // Without a prepared sheet row or a current list row nothing is written and the dialog stays
    // open.
    if (autonum_ <= 0 || DBGridTipF76->currentRow() < 0)
        return;
    QString error;
    if (!kolv::worktime::setSheetDay(dm_->db(), autonum_, day_, chosenCode(), &error)) {
        messages_->error(error);
        return;
    }
    // The code is already saved here; the warning only informs, and the dialog still accepts.
    const QString warning = kolv::worktime::lockedSheetWarning(dm_->db(), autonum_);
    if (!warning.isEmpty())
        messages_->warn(warning);
    accept();
}
