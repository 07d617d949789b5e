/*
 * Page that lists each fund with its rates valid on the working date and, below it, the rate
 * periods of the selected fund, and opens the add/change dialog on them. reload reads the funds
 * into funds_ and the upper grid, then fundChanged reads the selected fund's periods into history_
 * and the lower grid; grid rows match those lists by index. The first reload waits until the page
 * is shown with an open connection, while setDate reloads at once. After a stored period the page
 * reloads and emits ratesChanged.
 */
#include "payroll/frame_osig_proc.h"

#include "core/dates.h"
#include "core/messages.h"
#include "payroll/form_osig_proc_add_upd.h"
#include "ui/dm_kolv_ls.h"
#include "ui/grid_format.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using kolv::payroll::PeriodRates;

namespace {

const char16_t kNoData[] = u"Липсват данни !";
const char16_t kNoDataToChange[] = u"Липсват данни за корекция !";

// Titles of the eight rates, each with its birth group on a second line.
QStringList rateTitles() {
    const QStringList captions = {QStringLiteral("III кат. Раб."), QStringLiteral("II кат. Раб."),
                                  QStringLiteral("III кат. Лице"), QStringLiteral("II кат. Лице")};
    const QString before = QStringLiteral("За родените преди 01.01.1960 г.");
    const QString after = QStringLiteral("За родените след 31.12.1959 г.");
    QStringList titles;
    for (const QString& c : captions)
        titles << c + u'\n' + before;
    for (const QString& c : captions)
        titles << c + u'\n' + after;
    return titles;
}

// Builds a read-only display cell; an invalid QVariant shows as an empty cell, which is how
// rateItems renders a missing rate.
QStandardItem* item(const QVariant& value) {
    auto* it = new QStandardItem;
    it->setData(value, Qt::DisplayRole);
    it->setEditable(false);
    return it;
}

QList<QStandardItem*> rateItems(const PeriodRates& rates) {
    QList<QStandardItem*> items;
    // One cell per rate in the order of PeriodRates, matching rateTitles after the two leading
    // columns of each grid.
    for (const std::optional<double>& r : rates)
        items << item(r ? QVariant(*r) : QVariant());
    return items;
}

QTableView* makeGrid(const char* name, QStandardItemModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    kolv::ui::formatGrid(view);
    return view;
}

} // namespace

TFrameOsigProc::TFrameOsigProc(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), dm_(dm), messages_(messages), date_(QDate::currentDate()),
      runWindow_([](TFormOsigProcAddUpd* w) { return w->exec(); }) {
    setObjectName(QStringLiteral("TabShOsig"));
    buildUi();
    LbKymData->setText(QStringLiteral("Към: ") + kolv::formatDate(date_));
}

void TFrameOsigProc::buildUi() {
    auto* root = new QVBoxLayout(this);
    LbKymData = new QLabel(this);
    LbKymData->setObjectName(QStringLiteral("LbKymData"));
    root->addWidget(LbKymData);

    const QStringList rates = rateTitles();
    fundModel_ = new QStandardItemModel(this);
    fundModel_->setHorizontalHeaderLabels(QStringList{QStringLiteral("№"), QStringLiteral("Име фонд")} +
                                          rates);
    DBGridOsigProc = makeGrid("DBGridOsigProc", fundModel_, this);
    root->addWidget(DBGridOsigProc, 3);

    historyModel_ = new QStandardItemModel(this);
    historyModel_->setHorizontalHeaderLabels(
        QStringList{QStringLiteral("От дата"), QStringLiteral("До дата")} + rates);
    DBGridOsigProcHistory = makeGrid("DBGridOsigProcHistory", historyModel_, this);
    root->addWidget(DBGridOsigProcHistory, 2);

    auto* buttons = new QHBoxLayout;
    BitBtnNoviProc = new QPushButton(QStringLiteral("Нови %"), this);
    BitBtnNoviProc->setObjectName(QStringLiteral("BitBtnNoviProc"));
    BitBtnPromProc = new QPushButton(QStringLiteral("Промяна %"), this);
    BitBtnPromProc->setObjectName(QStringLiteral("BitBtnPromProc"));
    buttons->addWidget(BitBtnNoviProc);
    buttons->addWidget(BitBtnPromProc);
    buttons->addStretch();
    root->addLayout(buttons);

    connect(DBGridOsigProc->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!filling_)
            fundChanged();
    });
    connect(BitBtnNoviProc, &QPushButton::clicked, this, &TFrameOsigProc::BitBtnNoviProcClick);
    connect(BitBtnPromProc, &QPushButton::clicked, this, &TFrameOsigProc::BitBtnPromProcClick);
    connect(DBGridOsigProcHistory, &QTableView::doubleClicked, this, &TFrameOsigProc::BitBtnPromProcClick);
}

void TFrameOsigProc::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Loads only on the first show, and only with an open connection; setDate and stored periods
    // reload by themselves afterwards.
    if (!loaded_ && dm_->isOpen())
        reload();
}

void TFrameOsigProc::setDate(const QDate& date) {
    date_ = date;
    LbKymData->setText(QStringLiteral("Към: ") + kolv::formatDate(date_));
    if (dm_->isOpen())
        reload();
}

int TFrameOsigProc::currentFund() const {
    const int row = DBGridOsigProc->currentIndex().row();
    // The row index maps straight into funds_ because the model is filled in the same order; no
    // current row or an out-of-range row gives 0.
    return row >= 0 && row < funds_.size() ? funds_.at(row).nfond : 0;
}

int TFrameOsigProc::currentPeriodRow() const {
    return DBGridOsigProcHistory->currentIndex().row();
}

void TFrameOsigProc::setCurrentFundRow(int row) {
    // Column 1 holds the fund name; moving the current row fires currentRowChanged, which reloads
    // the periods unless filling_ is set.
    DBGridOsigProc->setCurrentIndex(fundModel_->index(row, 1));
}

bool TFrameOsigProc::reload() {
    // The current fund is remembered by its number, not its row, since the refreshed list may hold
    // the funds at other rows.
    const int keep = currentFund();
    QString error;
    const bool ok = kolv::payroll::loadFundRates(dm_->db(), date_, &funds_, &error);
    if (!ok)
        messages_->error(error);
    // Set even when the read failed, so showEvent does not retry on every show.
    loaded_ = true;
    {
        // The periods are re-read once below, whether or not the current row moves.
        const QScopedValueRollback<bool> guard(filling_, true);
        fundModel_->removeRows(0, fundModel_->rowCount());
        for (const kolv::payroll::FundRates& f : std::as_const(funds_))
            fundModel_->appendRow(QList<QStandardItem*>{item(f.nfond), item(f.imeFond)} + rateItems(f.rates));
        // Falls back to the first row when the remembered fund is gone or none was selected (keep
        // 0).
        int row = 0;
        for (int r = 0; r < funds_.size(); ++r)
            if (funds_.at(r).nfond == keep)
                row = r;
        if (!funds_.isEmpty())
            setCurrentFundRow(row);
    }
    DBGridOsigProc->resizeColumnsToContents();
    fundChanged();
    return ok;
}

// The periods follow the current fund, positioned on the last one.
void TFrameOsigProc::fundChanged() {
    // The grid and history_ are cleared and historyOpen_ reset first, so with no fund or a failed
    // read both buttons refuse to open the dialog.
    historyModel_->removeRows(0, historyModel_->rowCount());
    history_.clear();
    historyOpen_ = false;
    const int nfond = currentFund();
    if (nfond == 0)
        return;
    QString error;
    if (!kolv::payroll::loadFundHistory(dm_->db(), nfond, &history_, &error)) {
        messages_->error(error);
        return;
    }
    historyOpen_ = true;
    for (const kolv::payroll::RatePeriod& p : std::as_const(history_))
        historyModel_->appendRow(
            QList<QStandardItem*>{item(kolv::formatDate(p.dataOt)), item(kolv::formatDate(p.dataDo))} +
            rateItems(p.rates));
    // Selecting the last period makes it the one a change opens by default.
    if (!history_.isEmpty())
        DBGridOsigProcHistory->setCurrentIndex(historyModel_->index(history_.size() - 1, 0));
}

void TFrameOsigProc::BitBtnNoviProcClick() {
    if (!historyOpen_) {
        messages_->warn(QString::fromUtf16(kNoData));
        return;
    }
    openWindow(TFormOsigProcAddUpd::Add);
}

void TFrameOsigProc::BitBtnPromProcClick() {
    // A change needs a period list that was read and a selected row, whose index openWindow uses
    // to pick from history_.
    if (!BitBtnPromProc->isEnabled() || !historyOpen_ || history_.isEmpty() || currentPeriodRow() < 0) {
        messages_->warn(QString::fromUtf16(kNoDataToChange));
        return;
    }
    openWindow(TFormOsigProcAddUpd::Change);
}

void TFrameOsigProc::openWindow(int mode) {
    const int fundRow = DBGridOsigProc->currentIndex().row();
    // Both buttons reach here only when historyOpen_ is true, which fundChanged sets only after
    // currentFund found a valid row.
    const kolv::payroll::FundRates& fund = funds_.at(fundRow);
    // The dialog is created once and reused; prepare resets its boxes for each opening.
    if (!form_)
        form_ = new TFormOsigProcAddUpd(dm_, messages_, this);
    if (mode == TFormOsigProcAddUpd::Change)
        form_->prepare(TFormOsigProcAddUpd::Change, fund.nfond, fund.imeFond,
                       history_.at(currentPeriodRow()));
    else
        form_->prepare(TFormOsigProcAddUpd::Add, fund.nfond, fund.imeFond);
    // A cancelled dialog stored nothing, so the page neither reloads nor emits the signal.
    if (runWindow_(form_) != QDialog::Accepted)
        return;
    // The server stored the period: the list of the date, the periods and the payroll's row.
    reload();
    emit ratesChanged();
}
