/*
 * Builds and fills the payroll page: four monthly input grids in two rows, a box with the pass's
 * accrual and deduction lines and their totals, and a box with the stored payslip and the
 * employer's contributions. All parts stack in one column inside a scroll area, and each read-only
 * grid is pinned to the height of its rows, so the page scrolls rather than the grids. setContext
 * hands the database, person and month to the input grids, whose changes come out as this page's
 * changed signal. showResult paints a computed pass, and showFish loads and paints the stored
 * payslip. The clear methods reuse those paths with empty values.
 */
#include "payroll/payroll_page.h"

#include "core/messages.h"

#include "payroll/inputs_page.h"
#include "payroll/pass.h"
#include "payroll/vedomost_store.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Makes a read-only table that selects whole rows and has no row numbers, each row one font line
// plus 6 pixels high; column 2 is the name column in both pass grids, so it takes the spare width.
QTableWidget* linesGrid(const char* name, const QStringList& titles, QWidget* parent) {
    auto* g = new QTableWidget(0, int(titles.size()), parent);
    g->setObjectName(QLatin1String(name));
    g->setHorizontalHeaderLabels(titles);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    // Numbers, amounts and units as wide as their texts; the name takes the rest.
    QHeaderView* h = g->horizontalHeader();
    // Columns are sized to their texts but never narrower than 24 pixels, so empty columns stay
    // clickable.
    h->setMinimumSectionSize(24);
    h->setSectionResizeMode(QHeaderView::ResizeToContents);
    h->setSectionResizeMode(2, QHeaderView::Stretch);
    // The grid is kept at least as wide as forty "0" digits, so the stretched name column keeps
    // readable room.
    g->setMinimumWidth(g->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 40);
    return g;
}

// The grid as tall as its rows (at least MINROWS), so that every line shows without scrolling
// inside it; the page scrolls instead.
void fitRows(QTableWidget* g, int minRows = 6) {
    // Example: 2 rows with the default minimum of 6 and row height 20, header 24, frame 1 gives 24
    // + 6*20 + 2 + 2 = 148; with equal minimum and maximum the height is fixed at that.
    const int rows = std::max(g->rowCount(), minRows);
    const int h = g->horizontalHeader()->height() + rows * g->verticalHeader()->defaultSectionSize() +
                  2 * g->frameWidth() + 2;
    g->setMinimumHeight(h);
    g->setMaximumHeight(h);
}

void setCell(QTableWidget* g, int row, int column, const QString& text, bool number) {
    // Each call makes a new item; the table takes ownership of it. Numbers are right-aligned, and
    // texts keep the default alignment.
    auto* item = new QTableWidgetItem(text);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(row, column, item);
}

// A read-only grid of payslip lines whose name columns take the spare width.
QTableWidget* fishGrid(const char* name, const QStringList& titles, const QList<int>& nameColumns,
                       QWidget* parent) {
    // Undoes two linesGrid settings: the minimum width, and the stretch of column 2, by resetting
    // every column to fit its contents. Then only the given name columns stretch.
    auto* g = linesGrid(name, titles, parent);
    g->setMinimumWidth(0);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int c : nameColumns)
        g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    return g;
}

QString fishAmountText(const std::optional<double>& v) {
    // An empty value gives an empty cell; otherwise the payslip's own amount format is used.
    return v ? kolv::payroll::fishAmount(*v) : QString();
}

template <typename T> QString intText(const std::optional<T>& v) {
    // Used for the optional sub-type numbers, so a line without a sub-type shows a blank cell
    // instead of a zero.
    return v ? QString::number(*v) : QString();
}

} // namespace

// Two decimals with a space between each group of three digits. Example: -1234567.5 gives
// "-1234567.50"; the whole part "1234567" gets spaces at positions 4 and then 1, which makes "1
// 234 567", and the result is "-1 234 567.50". Inserting from the right keeps the earlier
// positions valid.
QString TPayrollPage::amountText(const std::optional<double>& v) {
    if (!v)
        return {};
    const QString plain = QString::number(*v, 'f', 2);
    const bool negative = plain.startsWith(u'-');
    // The length removes the ".dd" tail (3 characters) and, for negatives, the sign; the sign is
    // put back at the front afterwards.
    QString whole = plain.mid(negative ? 1 : 0, plain.size() - 3 - (negative ? 1 : 0));
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u' ');
    return (negative ? QStringLiteral("-") : QString()) + whole + plain.right(3);
}

// Puts a caption label at COLUMN and a framed, right-aligned value label beside it, at COLUMN + 1.
// It returns the value label for showResult to set.
QLabel* TPayrollPage::total(const char* name, const QString& caption, QWidget* parent, QGridLayout* layout,
                            int row, int column) {
    layout->addWidget(new QLabel(caption, parent), row, column);
    auto* value = new QLabel(parent);
    value->setObjectName(QLatin1String(name));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setFrameShape(QFrame::StyledPanel);
    value->setMinimumWidth(80);
    layout->addWidget(value, row, column + 1);
    return value;
}

TPayrollPage::TPayrollPage(kolv::Messages* messages, QWidget* parent) : QWidget(parent), messages_(messages) {
    setObjectName(QStringLiteral("PayrollPage"));
    // One column of parts in a page that scrolls: every grid as tall as its rows.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollPayroll"));
    // A resizable widget with no horizontal scroll bar makes the page follow the window's width,
    // so only vertical scrolling remains.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(scroll, 1);
    auto* split = new QWidget;
    auto* parts = new QVBoxLayout(split);
    parts->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(split);

    auto* inputs = new QWidget(split);
    parts->addWidget(inputs);
    auto* il = new QGridLayout(inputs);
    il->setContentsMargins(0, 0, 0, 0);
    grids_ = {
        new TInputGrid(QStringLiteral("FONDSOCRAZH"), QStringLiteral("FondSocRazh"),
                       QStringLiteral("Фонд социални разходи"), messages, inputs),
        new TInputGrid(QStringLiteral("DOP_VYZN"), QStringLiteral("DopVyzn"),
                       QStringLiteral("Допълнителни възнаграждения"), messages, inputs),
        new TInputGrid(QStringLiteral("KOREKCII"), QStringLiteral("Korekcii"), QStringLiteral("Корекции"),
                       messages, inputs),
        new TInputGrid(QStringLiteral("DOP_UDR"), QStringLiteral("DopUdr"),
                       QStringLiteral("Допълнителни удръжки"), messages, inputs),
    };
    for (int i = 0; i < grids_.size(); ++i) {
        // i / 2 and i % 2 place the four grids two per row: social fund and additional pay on top,
        // corrections and additional deductions below.
        il->addWidget(grids_.at(i), i / 2, i % 2);
        // An edit in any input grid is passed on as this page's changed signal.
        connect(grids_.at(i), &TInputGrid::changed, this, &TPayrollPage::changed);
    }

    auto* box = new QGroupBox(QStringLiteral("Данни за изчисление на ведомост "), split);
    box->setObjectName(QStringLiteral("GrBoxVedomost"));
    parts->addWidget(box);
    auto* bl = new QVBoxLayout(box);
    // Stays hidden until showResult gets a pass that sets normWarning.
    LbNormWarning = new QLabel(QString::fromUtf8(kolv::payroll::kMsgNormWarning), box);
    LbNormWarning->setObjectName(QStringLiteral("LbNormWarning"));
    LbNormWarning->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LbNormWarning->hide();
    bl->addWidget(LbNormWarning);
    auto* columns = new QHBoxLayout;
    bl->addLayout(columns, 1);

    auto* nachBox = new QGroupBox(QStringLiteral("Начисления "), box);
    auto* nl = new QVBoxLayout(nachBox);
    DBGridVednTemp = linesGrid("DBGridVednTemp",
                               {QStringLiteral("№"), QStringLiteral("№_"), QStringLiteral("Начисления"),
                                QStringLiteral("Лв"), QStringLiteral("Колич."), QStringLiteral("Мка")},
                               nachBox);
    nl->addWidget(DBGridVednTemp, 1);
    auto* nt = new QGridLayout;
    // The totals form three rows of two caption/value pairs, at columns 0 and 2.
    LbSumDoo = total("LbSumDoo", QStringLiteral("ДОО"), nachBox, nt, 0, 0);
    LbSumFrz = total("LbSumFrz", QStringLiteral("Ф Р З"), nachBox, nt, 0, 2);
    LbSumDrRabotod = total("LbSumDrRabotod", QStringLiteral("Др.работод."), nachBox, nt, 1, 0);
    LbSumFsr = total("LbSumFsr", QStringLiteral("Ф-д Соц.Р-д"), nachBox, nt, 1, 2);
    LbSumNach = total("LbSumNach", QStringLiteral("Общо начисл."), nachBox, nt, 2, 0);
    LbSumBolnMaich = total("LbSumBolnMaich", QStringLiteral("Болн+м"), nachBox, nt, 2, 2);
    nl->addLayout(nt);
    columns->addWidget(nachBox, 1);

    auto* udrBox = new QGroupBox(QStringLiteral("Удръжки "), box);
    auto* ul = new QVBoxLayout(udrBox);
    DBGridVeduTemp = linesGrid("DBGridVeduTemp",
                               {QStringLiteral("№"), QStringLiteral("№_"), QStringLiteral("Удръжки"),
                                QStringLiteral("За лице"), QStringLiteral("Работод."), QStringLiteral("Мка")},
                               udrBox);
    ul->addWidget(DBGridVeduTemp, 1);
    auto* ut = new QGridLayout;
    LbSumOsigDohod = total("LbSumOsigDohod", QStringLiteral("Осиг.доход"), udrBox, ut, 0, 0);
    LbSumUdrLice = total("LbSumUdrLice", QStringLiteral("Удр.лице"), udrBox, ut, 0, 2);
    LbSumUdrRabotod = total("LbSumUdrRabotod", QStringLiteral("Удр.работ."), udrBox, ut, 1, 0);
    LbSumDanOsn = total("LbSumDanOsn", QStringLiteral("Дан.осн."), udrBox, ut, 1, 2);
    LbSumaPoluch = total("LbSumaPoluch", QStringLiteral("За получ."), udrBox, ut, 2, 0);
    ul->addLayout(ut);
    columns->addWidget(udrBox, 1);

    // The payslip of the month as stored.
    auto* fishBox = new QGroupBox(QStringLiteral("Фиш"), split);
    fishBox->setObjectName(QStringLiteral("GrBoxFish"));
    parts->addWidget(fishBox);
    auto* fl = new QHBoxLayout(fishBox);
    DBGrVedNachUdr = fishGrid("DBGrVedNachUdr",
                              {QStringLiteral("Начисления"), QStringLiteral("Лв"), QStringLiteral("Мка"),
                               QStringLiteral("Удръжки"), QStringLiteral("Лв"), QStringLiteral("Мка")},
                              {0, 3}, fishBox);
    fl->addWidget(DBGrVedNachUdr, 2);
    auto* rabBox = new QGroupBox(QStringLiteral("Осигуровки за сметка на работодателя"), fishBox);
    auto* rl = new QVBoxLayout(rabBox);
    DBCtrlGridVedOsigRab =
        fishGrid("DBCtrlGridVedOsigRab",
                 {QStringLiteral("Осигуровки"), QStringLiteral("Лв"), QStringLiteral("Мка")}, {0}, rabBox);
    rl->addWidget(DBCtrlGridVedOsigRab);
    fl->addWidget(rabBox, 1);
    // The stretch keeps the parts at the top when they are shorter than the visible area.
    parts->addStretch(1);
    // Gives the still empty grids their starting height of six rows.
    for (QTableWidget* g : {DBGridVednTemp, DBGridVeduTemp, DBGrVedNachUdr, DBCtrlGridVedOsigRab})
        fitRows(g);
}

void TPayrollPage::loadUnits(QSqlDatabase db) {
    // Unit names are read at most once per page. With no open database nothing is tried, and if
    // the names are still empty after a failure, a later call tries again.
    if (!units_.isEmpty() || !db.isOpen())
        return;
    QString error;
    // The failure is reported only when the page was given a message sink.
    if (!kolv::payroll::loadUnitNames(db, &units_, &error) && messages_)
        messages_->error(error);
}

// Each input grid gets the same database, person and month, so the four grids always show the same
// person's month.
void TPayrollPage::setContext(QSqlDatabase db, int shifyr, const QString& ggggmm) {
    loadUnits(db);
    for (TInputGrid* g : std::as_const(grids_))
        g->setContext(db, shifyr, ggggmm);
}

// Row counts follow the line counts, and each cell is replaced. The total accruals and both total
// deductions come from PassResult's own methods; the other totals come straight from the running
// sums. The grids are refitted because the line count changes.
void TPayrollPage::showResult(const kolv::payroll::PassResult& r) {
    DBGridVednTemp->setRowCount(int(r.accruals.size()));
    for (int i = 0; i < int(r.accruals.size()); ++i) {
        const kolv::payroll::AccrualLine& l = r.accruals.at(size_t(i));
        setCell(DBGridVednTemp, i, 0, QString::number(l.numNach), true);
        setCell(DBGridVednTemp, i, 1, intText(l.numNachPodTip), true);
        setCell(DBGridVednTemp, i, 2, l.nachIme, false);
        setCell(DBGridVednTemp, i, 3, amountText(l.nachSt), true);
        setCell(DBGridVednTemp, i, 4, amountText(l.nachKolich), true);
        // The unit column shows the name looked up by unit number in the names read by loadUnits.
        setCell(DBGridVednTemp, i, 5, units_.value(l.numMka), false);
    }
    DBGridVeduTemp->setRowCount(int(r.deductions.size()));
    for (int i = 0; i < int(r.deductions.size()); ++i) {
        const kolv::payroll::DeductionLine& l = r.deductions.at(size_t(i));
        setCell(DBGridVeduTemp, i, 0, QString::number(l.numUdr), true);
        setCell(DBGridVeduTemp, i, 1, intText(l.numUdrPodTip), true);
        setCell(DBGridVeduTemp, i, 2, l.udrIme, false);
        setCell(DBGridVeduTemp, i, 3, amountText(l.udrStLice), true);
        setCell(DBGridVeduTemp, i, 4, amountText(l.udrStRabotod), true);
        setCell(DBGridVeduTemp, i, 5, units_.value(l.numMka), false);
    }
    const kolv::payroll::RunningSums& s = r.sums;
    LbSumDoo->setText(amountText(s.sumDoo));
    LbSumFrz->setText(amountText(s.sumFrz));
    LbSumDrRabotod->setText(amountText(s.sumDrRabotod));
    LbSumFsr->setText(amountText(s.sumFsr));
    LbSumNach->setText(amountText(r.sumNach()));
    LbSumBolnMaich->setText(amountText(s.sumBolnMaich));
    LbSumOsigDohod->setText(amountText(s.sumOsigDohod));
    LbSumUdrLice->setText(amountText(r.sumUdrLice()));
    LbSumUdrRabotod->setText(amountText(r.sumUdrRabotod()));
    LbSumDanOsn->setText(amountText(s.sumDanOsn));
    LbSumaPoluch->setText(amountText(s.sumaPoluch));
    LbNormWarning->setVisible(r.normWarning);
    fitRows(DBGridVednTemp);
    fitRows(DBGridVeduTemp);
}

void TPayrollPage::clearResult() {
    // Shows whatever a default PassResult holds: no lines, and the warning set by its default
    // normWarning.
    showResult({});
}

// Loads the payslip input of the month and person. If the load fails, the payslip grids are
// cleared, so an older person's payslip does not stay on screen, and ERROR holds the loader's
// message.
bool TPayrollPage::showFish(QSqlDatabase db, int shifyr, const QString& ggggmm, QString* error) {
    loadUnits(db);
    kolv::payroll::FishInput in;
    if (!kolv::payroll::loadFishInput(db, ggggmm, shifyr, &in, error)) {
        clearFish();
        return false;
    }
    showFish(kolv::payroll::buildFish(in));
    return true;
}

void TPayrollPage::showFish(const kolv::payroll::Fish& fish) {
    const int body = int(fish.body.size());
    // The body rows come first and the sum rows follow. Example: 5 body and 2 sum rows make 7
    // rows, and rows 5 and 6 use fish.sums[0] and fish.sums[1].
    DBGrVedNachUdr->setRowCount(body + int(fish.sums.size()));
    for (int i = 0; i < DBGrVedNachUdr->rowCount(); ++i) {
        const bool sum = i >= body;
        const kolv::payroll::FishRow& r = sum ? fish.sums.at(size_t(i - body)) : fish.body.at(size_t(i));
        setCell(DBGrVedNachUdr, i, 0, r.nachIme, false);
        setCell(DBGrVedNachUdr, i, 1, fishAmountText(r.nachSt), true);
        setCell(DBGrVedNachUdr, i, 2, units_.value(r.numnMka), false);
        setCell(DBGrVedNachUdr, i, 3, r.udrIme, false);
        setCell(DBGrVedNachUdr, i, 4, fishAmountText(r.udrSt), true);
        setCell(DBGrVedNachUdr, i, 5, units_.value(r.numuMka), false);
        if (sum)
            for (int c = 0; c < DBGrVedNachUdr->columnCount(); ++c) {
                QFont f = DBGrVedNachUdr->item(i, c)->font();
                f.setBold(true);
                DBGrVedNachUdr->item(i, c)->setFont(f);
            }
    }
    DBCtrlGridVedOsigRab->setRowCount(int(fish.rab.size()));
    for (int i = 0; i < int(fish.rab.size()); ++i) {
        const kolv::payroll::FishRabRow& r = fish.rab.at(size_t(i));
        setCell(DBCtrlGridVedOsigRab, i, 0, r.udrIme, false);
        // Employer contribution amounts are not optional, so they always go through fishAmount.
        setCell(DBCtrlGridVedOsigRab, i, 1, kolv::payroll::fishAmount(r.udrSt), true);
        setCell(DBCtrlGridVedOsigRab, i, 2, units_.value(r.numMka), false);
    }
    fitRows(DBGrVedNachUdr);
    fitRows(DBCtrlGridVedOsigRab);
}

void TPayrollPage::clearFish() {
    // An empty Fish sets both payslip grids to zero rows and refits them to the minimum height.
    showFish(kolv::payroll::Fish{});
}
