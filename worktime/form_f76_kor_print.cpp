/*
 * Shows a department's form 76 sheet for one month, lets the user correct one day of one person,
 * and prints the sheet. F76RowsModel holds the rows that execDepartmentSheet reads, and
 * F76DayColumnsProxy sits between it and the grid, mapping grid columns to days and carrying the
 * month's holidays. loadSheet() refills both whenever the date, the department, the unit or the
 * per-unit choice changes. correctCell() opens TFormKorekcF76 through runDialog_, reloads after an
 * accepted correction and emits form76Changed(). The print reads model_ as the grid shows it.
 */
#include "worktime/form_f76_kor_print.h"

#include "core/dates.h"
#include "core/messages.h"
#include "export/report_run.h"
#include "personnel/code_lists.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"
#include "ui/export_action.h"
#include "ui/form_report_preview.h"
#include "ui/grid_format.h"
#include "ui/print_action.h"
#include "worktime/calendar_store.h"
#include "worktime/f76_grid_colours.h"
#include "worktime/f76_rows_model.h"
#include "worktime/form76_export.h"
#include "worktime/form76_store.h"
#include "worktime/form_korekc_f76.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

using kolv::worktime::F76RowsModel;

namespace {

// Shown when the print finds no rows, both before the report is built and when the build reports
// no data.
const char16_t kNoRows[] = u" Липсват данни за печат ?!";
// Shown when a correction is asked for without a valid row, such as when the grid has no current
// cell.
const char16_t kNoSheet[] = u" Липсва форма 76 ?!";

// The leading columns before the days: running number, person, name.
const QStringList kLeading = {QStringLiteral("NUMRED"), QStringLiteral("SHIFYR"),
                              QStringLiteral("IMEPREZFAM")};

} // namespace

TFormF76KorPrint::TFormF76KorPrint(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormF76KorPrint"));
    setWindowTitle(QStringLiteral("Корекция, печат на форма 76"));
    resize(1200, 640);
    model_ = new F76RowsModel(this);
    model_->setTitles(kolv::worktime::departmentSheetTitles());
    // A row whose working days differ from the month's norm days.
    model_->setRedRows([](const F76RowsModel& m, int r) {
        const QVariant norm = m.sourceValue(r, QStringLiteral("NORMAVREMEDNI"));
        return !norm.isNull() && norm.toInt() != m.sourceValue(r, QStringLiteral("RABDNI")).toInt();
    });
    proxy_ = new kolv::worktime::F76DayColumnsProxy(this);
    proxy_->setSourceModel(model_);
    // A single correction dialog is created here, parented to this window, and reused for every
    // correction; correctCell() fills it again each time.
    korekc_ = new TFormKorekcF76(dm_, messages_, this);
    // By default the correction runs modally with exec() and the print goes to the report preview;
    // setDialogRunner and setPreviewer replace either one.
    runDialog_ = [](QDialog* d) { return d->exec(); };
    preview_ = [this](const kolv::report::PageModel& m) { kolv::report::previewReport(m, this); };

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    DateF76 = new kolv::ui::DateEdit(this);
    DateF76->setObjectName(QStringLiteral("DateF76"));
    DBLkpCmbCeh = new QComboBox(this);
    DBLkpCmbCeh->setObjectName(QStringLiteral("DBLkpCmbCeh"));
    DBLkpCmbZveno = new QComboBox(this);
    DBLkpCmbZveno->setObjectName(QStringLiteral("DBLkpCmbZveno"));
    RdBtnPoZveno = new QRadioButton(QStringLiteral("По звено"), this);
    RdBtnPoZveno->setObjectName(QStringLiteral("RdBtnPoZveno"));
    RdBtnVsichki = new QRadioButton(QStringLiteral("Всички"), this);
    RdBtnVsichki->setObjectName(QStringLiteral("RdBtnVsichki"));
    RdBtnVsichki->setChecked(true);
    top->addWidget(new QLabel(QStringLiteral("Дата:"), this));
    top->addWidget(DateF76);
    top->addWidget(new QLabel(QStringLiteral("Цех:"), this));
    top->addWidget(DBLkpCmbCeh, 1);
    top->addWidget(new QLabel(QStringLiteral("Звено:"), this));
    top->addWidget(DBLkpCmbZveno, 1);
    top->addWidget(RdBtnPoZveno);
    top->addWidget(RdBtnVsichki);
    root->addLayout(top);
    DBGridF76CehZv = new QTableView(this);
    DBGridF76CehZv->setObjectName(QStringLiteral("DBGridF76CehZv"));
    // The grid sees the model only through proxy_; correctCell() takes the view's row as a model
    // row and turns the view's column into a day through proxy_->dayOfColumn().
    DBGridF76CehZv->setModel(proxy_);
    DBGridF76CehZv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridF76CehZv->verticalHeader()->hide();
    DBGridF76CehZv->horizontalHeader()->setDefaultSectionSize(32);
    kolv::ui::formatGrid(DBGridF76CehZv);
    root->addWidget(DBGridF76CehZv, 1);
    auto* buttons = new QHBoxLayout;
    BitBtnPechatF76 = new QPushButton(QStringLiteral("Форма 76"), this);
    BitBtnPechatF76->setObjectName(QStringLiteral("BitBtnPechatF76"));
    BitBtnRedakcia = new QPushButton(QStringLiteral("Редакция"), this);
    BitBtnRedakcia->setObjectName(QStringLiteral("BitBtnRedakcia"));
    BitBtnExcel = new QPushButton(QStringLiteral("Експорт към Excel"), this);
    BitBtnExcel->setObjectName(QStringLiteral("BitBtnExcel"));
    BitBtnIzhod = new QPushButton(QStringLiteral("Изход"), this);
    BitBtnIzhod->setObjectName(QStringLiteral("BitBtnIzhod"));
    buttons->addWidget(BitBtnPechatF76);
    buttons->addWidget(BitBtnRedakcia);
    buttons->addWidget(BitBtnExcel);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnIzhod);
    root->addLayout(buttons);

    // Each filter change reloads the sheet. The two radios are siblings and exclude each other, so
    // toggled on RdBtnPoZveno fires for both choices and RdBtnVsichki needs no connection of its
    // own.
    connect(DateF76, &kolv::ui::DateEdit::dateChanged, this, &TFormF76KorPrint::loadSheet);
    connect(DBLkpCmbCeh, &QComboBox::currentIndexChanged, this, &TFormF76KorPrint::loadSheet);
    connect(DBLkpCmbZveno, &QComboBox::currentIndexChanged, this, &TFormF76KorPrint::loadSheet);
    connect(RdBtnPoZveno, &QRadioButton::toggled, this, &TFormF76KorPrint::loadSheet);
    connect(BitBtnPechatF76, &QPushButton::clicked, this, &TFormF76KorPrint::BitBtnPechatClick);
    // Without a current cell, -1 is passed, which correctCell() reports with kNoSheet.
    connect(BitBtnRedakcia, &QPushButton::clicked, this, [this] {
        const QModelIndex i = DBGridF76CehZv->currentIndex();
        correctCell(i.isValid() ? i.row() : -1, i.isValid() ? i.column() : -1);
    });
    connect(DBGridF76CehZv, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { correctCell(i.row(), i.column()); });
    connect(BitBtnExcel, &QPushButton::clicked, this,
            [this] { kolv::ui::exportGrid(this, messages_, QStringLiteral("Форма 76"), DBGridF76CehZv); });
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::accept);
}

// The date and both combos stay blocked for the whole method, so clearing and refilling them
// starts no loads; the final loadSheet() is called directly. An invalid DATE falls back to today.
void TFormF76KorPrint::prepare(int firm, const QDate& date) {
    firm_ = firm;
    const QSignalBlocker b1(DateF76), b2(DBLkpCmbCeh), b3(DBLkpCmbZveno);
    DateF76->setDate(date.isValid() ? date : QDate::currentDate());
    DBLkpCmbCeh->clear();
    DBLkpCmbZveno->clear();
    QList<kolv::CodeName> departments, units;
    QString error;
    // Units are read only when Departments succeeded, because || stops at the first failure. On an
    // error the message is shown, but whatever was loaded is still put into the combos.
    if (!kolv::loadCodeList(dm_->db(), kolv::CodeList::Departments, &departments, &error, firm) ||
        !kolv::loadCodeList(dm_->db(), kolv::CodeList::Units, &units, &error, firm))
        messages_->error(error);
    for (const kolv::CodeName& d : std::as_const(departments))
        DBLkpCmbCeh->addItem(d.name, d.code);
    for (const kolv::CodeName& u : std::as_const(units))
        DBLkpCmbZveno->addItem(u.name, u.code);
    loadSheet();
}

void TFormF76KorPrint::loadSheet() {
    // month_ is set before the department check, so month() and the print follow the date even
    // when no department is chosen; in that case the model is emptied and nothing is read.
    month_ = kolv::monthKey(DateF76->date());
    if (DBLkpCmbCeh->currentIndex() < 0) {
        model_->clear();
        return;
    }
    const int ceh = DBLkpCmbCeh->currentData().toInt();
    // Per-unit needs both the radio and a chosen unit; otherwise the fixed range 1 to 10000 is
    // queried. For example, unit code 7 with "По звено" checked queries 7 to 7.
    const bool oneUnit = RdBtnPoZveno->isChecked() && DBLkpCmbZveno->currentIndex() >= 0;
    const int zvenoFrom = oneUnit ? DBLkpCmbZveno->currentData().toInt() : 1;
    const int zvenoTo = oneUnit ? zvenoFrom : 10000;
    QSqlQuery q(dm_->db());
    QString error;
    if (!kolv::worktime::execDepartmentSheet(q, firm_, month_, ceh, zvenoFrom, zvenoTo, &error)) {
        messages_->error(error);
        return;
    }
    // The day marks are handed to the model before load(q) fills the rows, and a failure here
    // stops before the model is touched.
    QHash<int, QString> marks;
    if (!kolv::worktime::loadDayMarks(dm_->db(), &marks, &error)) {
        messages_->error(error);
        return;
    }
    model_->setDayMarks(marks);
    model_->load(q);
    // NUMRED is renumbered from 1 in model order after each load.
    for (int r = 0; r < model_->rowCount(); ++r)
        model_->setValue(r, QStringLiteral("NUMRED"), r + 1);
    // The three leading columns, the days, then the summary.
    QHeaderView* h = DBGridF76CehZv->horizontalHeader();
    // Each leading column is moved to visual position i in turn. Earlier ones already sit left of
    // i, so moving the next one only shifts columns to its right.
    for (int i = 0; i < kLeading.size(); ++i)
        h->moveSection(h->visualIndex(model_->column(kLeading.at(i))), i);
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString name = model_->columnName(c);
        DBGridF76CehZv->setColumnHidden(c, kolv::worktime::hiddenDepartmentSheetColumn(name));
    }
    // The proxy counts days from the model column of D1, which is where dayOfColumn() and the
    // holiday colours start.
    proxy_->setFirstDayColumn(model_->column(QStringLiteral("D1")));
    QList<kolv::worktime::HolidayRow> holidays;
    if (kolv::worktime::loadMonthHolidays(dm_->db(), month_, &holidays, &error))
        proxy_->setMonth(month_, holidays);
}

// A row outside the model shows kNoSheet; a column that is not a day, where dayOfColumn() returns
// less than 1, is ignored without a message. The dialog receives the row's AUTONUM, the day, that
// day's D value and the name, unit and department texts.
void TFormF76KorPrint::correctCell(int row, int column) {
    if (row < 0 || row >= model_->rowCount()) {
        messages_->inform(QString::fromUtf16(kNoSheet));
        return;
    }
    const int day = proxy_->dayOfColumn(column);
    if (day < 1)
        return;
    // The person's SHIFYR is kept before the reload, because the row number may point to someone
    // else once the sheet is re-read.
    const int shifyr = model_->value(row, QStringLiteral("SHIFYR")).toInt();
    korekc_->prepare(model_->value(row, QStringLiteral("AUTONUM")).toInt(), day,
                     model_->value(row, QStringLiteral("D%1").arg(day)).toInt(),
                     model_->value(row, QStringLiteral("IMEPREZFAM")).toString(),
                     model_->value(row, QStringLiteral("IMEZVENO")).toString(),
                     model_->value(row, QStringLiteral("IMECEH")).toString());
    if (runDialog_(korekc_) != QDialog::Accepted)
        return;
    // Runs only after an accepted correction, so the grid shows the stored day.
    loadSheet();
    // Back to the same person.
    for (int r = 0; r < model_->rowCount(); ++r)
        if (model_->value(r, QStringLiteral("SHIFYR")).toInt() == shifyr)
            DBGridF76CehZv->setCurrentIndex(proxy_->index(r, column));
    // Emitted after every accepted correction, even when the person is no longer found in the
    // reloaded sheet.
    emit form76Changed();
}

void TFormF76KorPrint::BitBtnPechatClick() {
    if (model_->rowCount() == 0) {
        messages_->inform(QString::fromUtf16(kNoRows));
        return;
    }
    // The print reads the rows as the window shows them.
    kolv::report::DataRegistry registry;
    const F76RowsModel* m = model_;
    // The lambda captures the model pointer, so it reads the rows at build time. Every column is
    // copied by name, hidden ones included, then addDepartmentTotals adds the totals and the
    // cursor starts at the first row.
    registry.add(QStringLiteral("RvDtSF76CehZv"), [m](const QSqlDatabase&, const kolv::report::PrintParams&,
                                                      kolv::report::DataSet* out, QString*) {
        QList<QVariantMap> rows;
        for (int r = 0; r < m->rowCount(); ++r) {
            QVariantMap row;
            for (int c = 0; c < m->columnCount(); ++c)
                row.insert(m->columnName(c), m->value(r, m->columnName(c)));
            rows << row;
        }
        kolv::worktime::addDepartmentTotals(&rows);
        out->rows = rows;
        out->current = 0;
        return true;
    });
    kolv::report::PrintParams params;
    params.firm = firm_;
    params.month = month_;
    kolv::report::PageModel pages;
    QString error;
    // Ok goes to preview_, NoData repeats the kNoRows message and Error shows the builder's text.
    switch (
        kolv::report::buildReport(QStringLiteral("RvPrF76"), dm_->db(), params, &pages, &error, registry)) {
    case kolv::report::BuildResult::Ok:
        preview_(pages);
        break;
    case kolv::report::BuildResult::NoData:
        messages_->inform(QString::fromUtf16(kNoRows));
        break;
    case kolv::report::BuildResult::Error:
        messages_->error(error);
        break;
    }
}
