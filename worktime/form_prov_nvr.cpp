/*
 * Shows a read-only list of the persons that loadNormCheckRows returns for a company and month,
 * headed by the month's norm from loadMonthNorm and the count of rows. kColumns drives the header
 * titles, the widths and the keys read from each row map, so its order is the grid's column order.
 * prepare stores the company and month and reads; reload can be called again later to refresh with
 * the same values. The dialog is not modal and Изход closes it.
 */
#include "worktime/form_prov_nvr.h"

#include "core/messages.h"
#include "ui/dm_kolv_ls.h"
#include "ui/grid_format.h"
#include "ui/window_fit.h"
#include "worktime/labour_stats_store.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// One grid column: the key in a row map, the header title and the width in pixels.
struct GridColumn {
    const char* name;
    const char* title;
    int width;
};
// Each name must be a key of the rows from loadNormCheckRows; an absent key yields an invalid
// QVariant and so an empty cell.
const GridColumn kColumns[] = {
    {"SHIFYR", "Ш-р", 50},          {"IME", "Име", 110},           {"PREZ", "Презиме", 110},
    {"FAM", "Фамилия", 130},        {"IME_CEH", "Цех", 160},       {"IME_ZVENO", "Месторабота", 160},
    {"RABDNI", "Отчетени дни", 95}, {"DATE_POST", "Постъпил", 85}, {"DATE_NAP", "Напуснал", 85},
};

} // namespace

TFormProvNVr::TFormProvNVr(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormProvNVr"));
    setWindowTitle(QStringLiteral("Неравнение с норма време !"));
    // Not modal, so the list can stay open beside other windows and be refreshed through reload.
    setModal(false);
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    LbNorma = new QLabel(this);
    LbNorma->setObjectName(QStringLiteral("LbNorma"));
    LbBrRed = new QLabel(this);
    LbBrRed->setObjectName(QStringLiteral("LbBrRed"));
    top->addWidget(LbNorma);
    top->addSpacing(30);
    top->addWidget(LbBrRed);
    top->addStretch();
    root->addLayout(top);
    model_ = new QStandardItemModel(this);
    QStringList titles;
    for (const GridColumn& c : kColumns)
        titles << QString::fromUtf8(c.title);
    model_->setHorizontalHeaderLabels(titles);
    DBGridProvNVr = new QTableView(this);
    DBGridProvNVr->setObjectName(QStringLiteral("DBGridProvNVr"));
    DBGridProvNVr->setModel(model_);
    DBGridProvNVr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridProvNVr->setItemDelegate(new kolv::ui::GridDelegate(DBGridProvNVr));
    DBGridProvNVr->verticalHeader()->setDefaultSectionSize(20);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        DBGridProvNVr->setColumnWidth(i, kColumns[i].width);
    root->addWidget(DBGridProvNVr, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    BitBtnIzhod = new QPushButton(QStringLiteral("Изход"), this);
    BitBtnIzhod->setObjectName(QStringLiteral("BitBtnIzhod"));
    bottom->addWidget(BitBtnIzhod);
    root->addLayout(bottom);
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::close);
    kolv::ui::resizeToScreen(this, QSize(1060, 560));
}

void TFormProvNVr::prepare(int firm, const QString& month) {
    firm_ = firm;
    month_ = month;
    reload();
}

void TFormProvNVr::reload() {
    // Model and rows_ are both emptied first, so on an error the grid and rows() are empty.
    model_->setRowCount(0);
    rows_.clear();
    QString error, name;
    QVariant norm;
    // Both reads share one error text; the rows are not read when the norm read fails.
    if (!kolv::worktime::loadMonthNorm(dm_->db(), month_, &name, &norm, &error) ||
        !kolv::worktime::loadNormCheckRows(dm_->db(), firm_, month_, &rows_, &error)) {
        messages_->error(error);
        return;
    }
    LbNorma->setText(QStringLiteral("Норма време за - %1  %2 дни").arg(name, norm.toString()));
    // The count is rows_.size(): 12 persons read give "Брой неравнени - 12".
    LbBrRed->setText(QStringLiteral("Брой неравнени - %1").arg(rows_.size()));
    for (const QVariantMap& r : std::as_const(rows_)) {
        QList<QStandardItem*> items;
        for (const GridColumn& c : kColumns) {
            auto* item = new QStandardItem;
            // The raw value goes into DisplayRole, so dates and numbers are rendered by the view's
            // delegate, not turned into text here.
            item->setData(r.value(QString::fromLatin1(c.name)), Qt::DisplayRole);
            item->setEditable(false);
            items << item;
        }
        model_->appendRow(items);
    }
}
