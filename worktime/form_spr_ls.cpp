/*
 * Shows a modal dialog with one stacked page per reference list, all built in the constructor from
 * refLists(). A page holds its period filter, optional choice groups, a grid, totals and an export
 * button; Page members a list does not use stay null, and the methods test them before use.
 * prepare switches to the list's page, refreshes the choice lists, clears rows read for another
 * company and, on first opening, sets the dates to today without loading. Any filter change calls
 * loadList, which turns the page's choices into a call, loads a table into the page and shows it
 * through showRows; export writes that stored table.
 */
#include "worktime/form_spr_ls.h"

#include "core/messages.h"
#include "core/money.h"
#include "personnel/code_lists.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"
#include "ui/export_action.h"
#include "ui/grid_format.h"
#include "ui/window_fit.h"
#include "worktime/ref_lists_store.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using kolv::worktime::OrderChoice;
using kolv::worktime::RefList;
using kolv::worktime::RefListChoices;
using kolv::worktime::SexChoice;

namespace {

const char* const kNoData = " Липсват данни за извеждане ?!";

// The part of the component names that names the list.
const char* const kNames[kolv::worktime::kRefListCount] = {"Nazn",    "Srok",       "Nap",
                                                           "Prenazn", "OtpPolzvan", "OtpStari"};

// Builds object names as prefix, list part and suffix: for the list at index 0, name(list, "DTP",
// "Ot") gives "DTPNaznOt".
QString name(RefList list, const char* prefix, const char* suffix = "") {
    return QString::fromLatin1(prefix) + QString::fromLatin1(kNames[int(list)]) + QString::fromLatin1(suffix);
}

// "# ###": whole numbers with a blank between the thousands.
QString grouped(qint64 value) {
    // Groups the magnitude from the right: "1234567" gets a blank at 4, then at 1, giving "1 234
    // 567"; the sign is put back afterwards.
    QString digits = QString::number(value < 0 ? -value : value);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, u' ');
    return value < 0 ? u'-' + digits : digits;
}

// "# ### ##0.00": an amount with two decimals and a blank between the thousands.
QString groupedMoney(double value) {
    // The text is cut at the '.': if formatMoney gives "-1234567.50", the whole part "1234567"
    // becomes "1 234 567" and the result is "-1 234 567.50".
    const QString text = kolv::formatMoney(value);
    const qsizetype dot = text.indexOf(u'.');
    // The sign is kept apart because the whole part of "-0.50" reads as 0 and would lose it.
    const bool negative = text.startsWith(u'-');
    const QString whole = text.left(dot).mid(negative ? 1 : 0);
    return (negative ? QStringLiteral("-") : QString()) + grouped(whole.toLongLong()) + text.mid(dot);
}

// The year fields take the digits 0-9 and backspace; any other character is dropped with a beep.
class DigitsOnly : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString text = static_cast<QKeyEvent*>(event)->text();
            // Only printable non-digit text is refused; backspace, arrows and Enter carry empty or
            // non-printable text and pass through.
            if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isDigit()) {
                QApplication::beep();
                // Returning true consumes the key so the line edit never receives it.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QRadioButton* radio(QWidget* parent, const QString& objectName, const QString& text) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(objectName);
    return b;
}

} // namespace

TFormSprLS::TFormSprLS(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormSprLS"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    PnlSpr = new QStackedWidget(this);
    PnlSpr->setObjectName(QStringLiteral("PnlSpr"));
    root->addWidget(PnlSpr, 1);
    for (const kolv::worktime::RefListInfo& info : kolv::worktime::refLists())
        buildPage(info.list);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    BitBtnIzhod = new QPushButton(QStringLiteral("Изход"), this);
    BitBtnIzhod->setObjectName(QStringLiteral("BitBtnIzhod"));
    bottom->addWidget(BitBtnIzhod);
    root->addLayout(bottom);
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::accept);
    kolv::ui::resizeToScreen(this, QSize(1240, 660));
}

void TFormSprLS::buildPage(RefList list) {
    Page& p = pageRef(list);
    p.panel = new QWidget(PnlSpr);
    p.panel->setObjectName(name(list, "Pnl"));
    auto* layout = new QVBoxLayout(p.panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* choices = new QHBoxLayout;
    layout->addLayout(choices);
    auto load = [this, list] { loadList(list); };

    // The period: dates, or the years of the earlier-years list.
    const bool years = list == RefList::LeaveLeft;
    const QString periodTitle = list == RefList::Hired ? QStringLiteral("По дата на назначаване ")
                                : list == RefList::FixedTerm ? QStringLiteral("По срок на назначаване ")
                                : years ? QStringLiteral("Задаване на годишен период ")
                                        : QStringLiteral("Задаване на период ");
    auto* period = new QGroupBox(periodTitle, p.panel);
    period->setObjectName(name(list, "GrpPeriod"));
    auto* pl = new QHBoxLayout(period);
    pl->addWidget(new QLabel(QStringLiteral("От"), period));
    if (years) {
        // One filter and one validator, owned by the dialog, serve both year fields.
        auto* filter = new DigitsOnly(this);
        auto* validator =
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), this);
        for (QLineEdit** e : {&p.yearFrom, &p.yearTo}) {
            *e = new QLineEdit(period);
            (*e)->setMaxLength(4);
            (*e)->setFixedWidth(60);
            (*e)->setValidator(validator);
            (*e)->installEventFilter(filter);
            // Reloads on Enter or on leaving the field, not on each keystroke.
            connect(*e, &QLineEdit::editingFinished, this, load);
        }
        p.yearFrom->setObjectName(QStringLiteral("EditGodOt"));
        p.yearTo->setObjectName(QStringLiteral("EditGodDo"));
        pl->addWidget(p.yearFrom);
        pl->addWidget(new QLabel(QStringLiteral("До"), period));
        pl->addWidget(p.yearTo);
    } else {
        p.dateFrom = new kolv::ui::DateEdit(period);
        p.dateFrom->setObjectName(name(list, "DTP", "Ot"));
        p.dateTo = new kolv::ui::DateEdit(period);
        p.dateTo->setObjectName(name(list, "DTP", "Do"));
        p.dateFrom->setMessages(messages_);
        p.dateTo->setMessages(messages_);
        pl->addWidget(p.dateFrom);
        pl->addWidget(new QLabel(QStringLiteral("До"), period));
        pl->addWidget(p.dateTo);
        // Every date change reloads; prepare blocks these signals while setting today's dates so
        // that opening does not load.
        connect(p.dateFrom, &kolv::ui::DateEdit::dateChanged, this, load);
        connect(p.dateTo, &kolv::ui::DateEdit::dateChanged, this, load);
    }
    choices->addWidget(period);

    // "Всички" / "По избор" with the list (or the two department lists) it enables.
    const bool kt = list == RefList::Hired || list == RefList::FixedTerm;
    // Only Hired, FixedTerm, LeaveUsed and LeaveLeft get the Всички/По избор group; on other pages
    // all, chosen, codes and the department combos stay null.
    if (kt || list == RefList::LeaveUsed || years) {
        const QString title = kt                           ? QStringLiteral("Кодекс на труда ")
                              : list == RefList::LeaveUsed ? QStringLiteral("Вид отпуск ")
                                                           : QStringLiteral("Избор на цехове ");
        auto* box = new QGroupBox(title, p.panel);
        box->setObjectName(name(list, "RdGrp", kt ? "KT" : years ? "Ceh" : "VidOtp"));
        auto* bl = new QHBoxLayout(box);
        p.all = radio(box, name(list, "RdBtn", "Vsichki"), QStringLiteral("Всички"));
        p.chosen = radio(box, name(list, "RdBtn", "PoIzbor"), QStringLiteral("По избор"));
        p.all->setChecked(true);
        auto* group = new QButtonGroup(box);
        group->addButton(p.all);
        group->addButton(p.chosen);
        bl->addWidget(p.all);
        bl->addWidget(p.chosen);
        // The earlier-years list filters by a range of two departments; the others by a single
        // code.
        if (years) {
            p.cehFrom = new QComboBox(box);
            p.cehFrom->setObjectName(QStringLiteral("DBLkpCmbCehOt"));
            p.cehTo = new QComboBox(box);
            p.cehTo->setObjectName(QStringLiteral("DBLkpCmbCehDo"));
            bl->addWidget(new QLabel(QStringLiteral("От"), box));
            bl->addWidget(p.cehFrom, 1);
            bl->addWidget(new QLabel(QStringLiteral("До"), box));
            bl->addWidget(p.cehTo, 1);
            for (QComboBox* c : {p.cehFrom, p.cehTo}) {
                c->setMinimumWidth(150);
                // Combos start disabled and are enabled only while "По избор" is checked.
                c->setEnabled(false);
                connect(c, &QComboBox::activated, this, load);
            }
        } else {
            p.codes = new QComboBox(box);
            p.codes->setObjectName(name(list, "DBLkpCmb", kt ? "KT" : "VidOtp"));
            p.codes->setMinimumWidth(kt ? 150 : 320);
            p.codes->setEnabled(false);
            bl->addWidget(p.codes, 1);
            connect(p.codes, &QComboBox::activated, this, load);
        }
        // Enables the combos that exist on this page to match the choice and reloads, so returning
        // to "Всички" drops the filter at once.
        connect(group, &QButtonGroup::buttonClicked, this, [this, list] {
            Page& pg = pageRef(list);
            const bool byChoice = pg.chosen->isChecked();
            for (QComboBox* c : {pg.codes, pg.cehFrom, pg.cehTo})
                if (c)
                    c->setEnabled(byChoice);
            loadList(list);
        });
        choices->addWidget(box, 1);
    }

    if (list == RefList::Released) {
        auto* box = new QGroupBox(QStringLiteral("Вид заповед за прекрат.на тр.дог. "), p.panel);
        box->setObjectName(QStringLiteral("RdGrpVidZapoved"));
        auto* bl = new QHBoxLayout(box);
        p.order = new QButtonGroup(box);
        // The button ids 0, 1, 2 given in this order become OrderChoice through checkedId in
        // choices.
        const std::pair<const char*, QString> kinds[] = {{"RdBtnZapVsichki", QStringLiteral("Всички")},
                                                         {"RdBtnZapPrekr", QStringLiteral("Прекратяване")},
                                                         {"RdBtnZapUvol", QStringLiteral("Уволнение")}};
        int id = 0;
        for (const auto& [objectName, text] : kinds) {
            QRadioButton* b = radio(box, QString::fromLatin1(objectName), text);
            p.order->addButton(b, id++);
            bl->addWidget(b);
        }
        p.order->button(0)->setChecked(true);
        connect(p.order, &QButtonGroup::idClicked, this, load);
        choices->addWidget(box);
    }
    if (list == RefList::Hired || list == RefList::Released) {
        auto* box = new QGroupBox(QStringLiteral("Избор по пол "), p.panel);
        box->setObjectName(name(list, "RdGrp", "Pol"));
        auto* bl = new QHBoxLayout(box);
        p.sex = new QButtonGroup(box);
        // As with the order kinds, ids 0, 1, 2 in this order become SexChoice through checkedId.
        const std::pair<const char*, QString> sexes[] = {{"Vsichki", QStringLiteral("Всички")},
                                                         {"Maje", QStringLiteral("Мъже")},
                                                         {"Jeni", QStringLiteral("Жени")}};
        int id = 0;
        for (const auto& [suffix, text] : sexes) {
            QRadioButton* b = radio(box, name(list, "RdBtnPol", suffix), text);
            p.sex->addButton(b, id++);
            bl->addWidget(b);
        }
        p.sex->button(0)->setChecked(true);
        connect(p.sex, &QButtonGroup::idClicked, this, load);
        choices->addWidget(box);
    }
    choices->addStretch();

    // Headers come from refListColumns; showRows fills the cells by position from the loaded
    // table's columns.
    p.model = new QStandardItemModel(this);
    QStringList titles;
    for (const kolv::xlsx::Column& c : kolv::worktime::refListColumns(list))
        titles << kolv::xlsx::heading(c);
    p.model->setHorizontalHeaderLabels(titles);
    p.grid = new QTableView(p.panel);
    p.grid->setObjectName(name(list, "DBGrid"));
    p.grid->setModel(p.model);
    p.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    p.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    p.grid->verticalHeader()->setDefaultSectionSize(20);
    kolv::ui::formatGrid(p.grid);
    layout->addWidget(p.grid, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(new QLabel(QStringLiteral("Реда"), p.panel));
    p.rowsCount = new QLabel(QStringLiteral("0"), p.panel);
    p.rowsCount->setObjectName(name(list, "Lb", "Red"));
    p.rowsCount->setMinimumWidth(60);
    totals->addWidget(p.rowsCount);
    // A days total exists only on the LeaveUsed and LeaveLeft pages; elsewhere p.days stays null.
    if (list == RefList::LeaveUsed || years) {
        totals->addSpacing(20);
        totals->addWidget(new QLabel(QStringLiteral("Дни"), p.panel));
        p.days = new QLabel(QStringLiteral("0"), p.panel);
        p.days->setObjectName(name(list, "Lb", "Dni"));
        p.days->setMinimumWidth(60);
        totals->addWidget(p.days);
    }
    totals->addStretch();
    p.excel = new QPushButton(QStringLiteral(" > Excel"), p.panel);
    p.excel->setObjectName(name(list, "BitBtn", "Excel"));
    // Export works from the stored table, not the model, so amounts go out as values rather than
    // grouped text.
    connect(p.excel, &QPushButton::clicked, this, [this, list] { exportList(list); });
    totals->addWidget(p.excel);
    layout->addLayout(totals);
    // Pages are added in refLists() order, and prepare selects one by int(list), so the two orders
    // must agree.
    PnlSpr->addWidget(p.panel);
}

void TFormSprLS::prepare(RefList list, int firm) {
    current_ = list;
    firm_ = firm;
    setWindowTitle(kolv::worktime::refListInfo(list).caption);
    PnlSpr->setCurrentIndex(int(list));
    fillChoiceLists(firm);
    Page& p = pageRef(list);
    // A page read for company 2 and reopened for company 5 has its table emptied and its grid and
    // totals cleared; p.loaded stays true, so the dates are not reset to today.
    if (p.loaded && p.firm != firm) {
        // Rows of another company are not this company's list.
        p.table = {};
        p.firm = firm;
        showRows(list);
    }
    // On first opening only, both dates become today with their signals blocked, so nothing is
    // loaded until the user changes a filter.
    if (!p.loaded && p.dateFrom) {
        const QSignalBlocker b1(p.dateFrom), b2(p.dateTo);
        p.dateFrom->setDate(QDate::currentDate());
        p.dateTo->setDate(QDate::currentDate());
    }
}

// The legal grounds, the leave kinds and the company's departments, keeping each list's choice.
void TFormSprLS::fillChoiceLists(int firm) {
    // A page without this combo counts as success; firmOfList 0 is passed for the lists not tied
    // to a company.
    auto fill = [this](QComboBox* combo, kolv::CodeList codeList, int firmOfList) {
        if (!combo)
            return true;
        QList<kolv::CodeName> rows;
        QString error;
        if (!kolv::loadCodeList(dm_->db(), codeList, &rows, &error, firmOfList)) {
            messages_->error(error);
            return false;
        }
        // The selected code survives a refill: its index in the new items, or -1 (nothing chosen)
        // when it is gone or nothing was chosen before.
        const QVariant kept = combo->currentData();
        const QSignalBlocker block(combo);
        combo->clear();
        for (const kolv::CodeName& r : rows)
            combo->addItem(r.name, r.code);
        combo->setCurrentIndex(kept.isValid() ? combo->findData(kept) : -1);
        return true;
    };
    // Stops at the first failed list, whose error has already been shown.
    for (RefList l : {RefList::Hired, RefList::FixedTerm})
        if (!fill(pageRef(l).codes, kolv::CodeList::LegalBasesByCode, 0))
            return;
    if (!fill(pageRef(RefList::LeaveUsed).codes, kolv::CodeList::LeaveKinds, 0))
        return;
    const Page& left = page(RefList::LeaveLeft);
    // The second department list is read only when the first read worked, so a failing query is
    // reported once.
    if (fill(left.cehFrom, kolv::CodeList::Departments, firm))
        fill(left.cehTo, kolv::CodeList::Departments, firm);
}

// Collects the page's filters into RefListChoices; fields for widgets the page lacks keep their
// defaults.
RefListChoices TFormSprLS::choices(RefList list) const {
    const Page& p = page(list);
    RefListChoices c;
    c.firm = firm_;
    if (p.dateFrom) {
        c.from = p.dateFrom->date();
        c.to = p.dateTo->date();
    }
    if (p.yearFrom) {
        c.yearFrom = p.yearFrom->text();
        c.yearTo = p.yearTo->text();
    }
    c.byChoice = p.chosen && p.chosen->isChecked();
    // A missing combo or no selection gives nullopt, which stays distinct from a code of 0.
    auto code = [](const QComboBox* combo) -> std::optional<int> {
        if (!combo || combo->currentIndex() < 0)
            return std::nullopt;
        return combo->currentData().toInt();
    };
    c.code = code(p.codes);
    c.cehFrom = code(p.cehFrom);
    c.cehTo = code(p.cehTo);
    if (p.sex)
        c.sex = SexChoice(p.sex->checkedId());
    if (p.order)
        c.order = OrderChoice(p.order->checkedId());
    return c;
}

void TFormSprLS::loadList(RefList list) {
    const std::optional<kolv::worktime::RefListCall> call = kolv::worktime::refListCall(list, choices(list));
    // Without a call nothing is read and the page keeps its rows, with no message.
    if (!call)
        return;
    Page& p = pageRef(list);
    kolv::xlsx::Table table;
    QString error;
    if (!kolv::worktime::loadRefList(dm_->db(), list, *call, &table, &error)) {
        messages_->error(error);
        return;
    }
    // The page's table is replaced only after a successful read; on an error the earlier rows
    // remain.
    p.table = std::move(table);
    p.loaded = true;
    // Records the company of these rows for the check in prepare.
    p.firm = firm_;
    showRows(list);
}

void TFormSprLS::showRows(RefList list) {
    Page& p = pageRef(list);
    p.model->removeRows(0, p.model->rowCount());
    const QList<kolv::xlsx::Column>& columns = p.table.columns;
    for (const QVariantList& row : std::as_const(p.table.rows)) {
        QList<QStandardItem*> items;
        for (int i = 0; i < columns.size(); ++i) {
            auto* item = new QStandardItem;
            // value(i) yields an invalid QVariant past the end of a short row, so missing cells
            // show empty.
            const QVariant v = row.value(i);
            // Non-null money is shown grouped and right-aligned, e.g. 1234567.5 as "1 234 567.50";
            // a null amount stays an empty cell.
            if (columns.at(i).kind == kolv::xlsx::CellKind::Money && !v.isNull()) {
                item->setData(groupedMoney(v.toDouble()), Qt::DisplayRole);
                item->setData(int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
            } else {
                item->setData(v, Qt::DisplayRole);
            }
            items << item;
        }
        p.model->appendRow(items);
    }
    const kolv::worktime::RefListTotals totals = kolv::worktime::refListTotals(list, p.table);
    // A missing days total shows as 0.
    p.rowsCount->setText(grouped(totals.rows));
    if (p.days)
        p.days->setText(grouped(totals.days.value_or(0)));
    // Columns are fitted after filling so their widths follow the new content.
    kolv::ui::fitColumns(p.grid);
}

void TFormSprLS::exportList(RefList list) {
    kolv::ui::exportToSpreadsheet(this, messages_, kolv::worktime::refListInfo(list).menuText,
                                  page(list).table, QString::fromUtf8(kNoData));
}
