/*
 * Edits one person's Form 76 sheets in one company. prepare() stores the mode, company and person,
 * refills the regime and shift lookups and loads the person record. In creation mode it then loads
 * the schedule of the person's own regime and shift; in change mode the schedule grid stays empty
 * until both lookups are chosen. It then loads the sheets and, in change mode, narrows both grids
 * to the months of the From..To dates. Each of the four buttons calls one form76_store function,
 * warns about locked months whose payroll is stored, reloads the sheets and emits form76Changed.
 * Two row models feed two day-column proxies, and colourDays() colours both grids by a single
 * month cached in colouredMonth_.
 */
#include "worktime/form_add_f76.h"

#include "core/dates.h"
#include "core/messages.h"
#include "personnel/person_store.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"
#include "ui/grid_format.h"
#include "worktime/calendar_store.h"
#include "worktime/f76_grid_colours.h"
#include "worktime/f76_rows_model.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

using kolv::worktime::F76DayColumnsProxy;
using kolv::worktime::F76RowsModel;

namespace {

// The message texts of the buttons. kHasSheets and kNoSheets serve both the dialog's own
// pre-checks and the matching outcomes of createPersonSheets; kNoSheets is also shown when
// clearing finds no sheet.
const char16_t kHasSheets[] = u" Съществува зареден график за лицето ?!";
const char16_t kAskCreate[] = u"  Създаване на форма 76 за лицето по график ?!";
const char16_t kAskDelete[] = u"  Изтриване на форма 76 за избрания месец ?!";
const char16_t kNoSheets[] = u" Липсва график за лицето ?!";
const char16_t kAskReset[] = u"  Нулиране на форма 76 за лицето ?!";
const char16_t kNoRegime[] = u" Въведете режим на работа и смяна!";
const char16_t kAskChange[] = u"  Промяна на график ?!";
const char16_t kHasAbsence[] = u" Има отпуск или болничен ?!";

// Read-only grid with whole-row single selection. For the sheets grid, the current row decides the
// coloured month and the month BitBtnIztrF76 deletes. A default width of 34 keeps the 31 day
// columns narrow.
QTableView* makeGrid(QWidget* parent, const char* name, QAbstractItemModel* model) {
    auto* v = new QTableView(parent);
    v->setObjectName(QString::fromLatin1(name));
    v->setModel(model);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->verticalHeader()->hide();
    v->horizontalHeader()->setDefaultSectionSize(34);
    kolv::ui::formatGrid(v);
    return v;
}

// Shows GGGGMM and the day columns only.
void showDayColumns(QTableView* view, const F76RowsModel* model) {
    // A column counts as a day when its name has at most three characters, starts with D and the
    // rest parses to a positive number: "D1" and "D31" pass, "D0" and "DX" give 0 and fail, and a
    // longer name such as "DATA" fails on size.
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString name = model->columnName(c);
        const bool day = name.size() <= 3 && name.startsWith(u'D') && name.mid(1).toInt() > 0;
        view->setColumnHidden(c, !(day || name == u"GGGGMM"));
    }
}

// Bounds of "every month" for the warning of a locked month with its payroll stored.
const QDate kFirstDay(1900, 1, 1);
// kLastDay also closes the open range checked after clearing on termination, from UVO_DATE onward.
const QDate kLastDay(9999, 12, 31);

} // namespace

// The models and proxies are built before buildUi() because makeGrid binds each grid to its proxy.
// Both models share one title map, so GGGGMM gets the same heading in both grids.
TFormAddF76::TFormAddF76(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormAddF76"));
    setWindowTitle(QStringLiteral("Създаване и корекция на форма 76 !"));
    resize(1180, 640);
    schedule_ = new F76RowsModel(this);
    sheets_ = new F76RowsModel(this);
    const QHash<QString, QString> titles = {{QStringLiteral("GGGGMM"), QStringLiteral("Год.мес")}};
    schedule_->setTitles(titles);
    sheets_->setTitles(titles);
    scheduleDays_ = new F76DayColumnsProxy(this);
    scheduleDays_->setSourceModel(schedule_);
    sheetsDays_ = new F76DayColumnsProxy(this);
    sheetsDays_->setSourceModel(sheets_);
    buildUi();
}

// The two grid boxes get stretch 1 so they share the spare height. The connections at the end use
// DBGridF76Lice->selectionModel(), which exists only after makeGrid has set the model.
void TFormAddF76::buildUi() {
    auto* root = new QVBoxLayout(this);
    auto* panel = new QGroupBox(this);
    auto* form = new QFormLayout(panel);
    auto label = [panel](const char* name) {
        auto* l = new QLabel(panel);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LbIme = label("LbIme");
    LbDlygnost = label("LbDlygnost");
    LbZveno = label("LbZveno");
    LbCeh = label("LbCeh");
    LbSmiana = label("LbSmiana");
    LbRabVr = label("LbRabVr");
    LbRabVreme = label("LbRabVreme");
    LbDogDateskl = label("LbDogDateskl");
    LbNapusnal = label("LbNapusnal");
    // LbNapusnal is passed to the form as a widget rather than as label text, so prepare() can
    // disable it together with the date.
    LbNapusnal->setText(QStringLiteral("Напуснал :"));
    LbUvoDate = label("LbUvoDate");
    form->addRow(QStringLiteral("Лице:"), LbIme);
    form->addRow(QStringLiteral("Длъжност:"), LbDlygnost);
    form->addRow(QStringLiteral("Месторабота:"), LbZveno);
    form->addRow(QStringLiteral("Цех:"), LbCeh);
    form->addRow(QStringLiteral("Смяна:"), LbSmiana);
    form->addRow(QStringLiteral("Режим:"), LbRabVr);
    form->addRow(QStringLiteral("Работно време:"), LbRabVreme);
    form->addRow(QStringLiteral("Постъпил:"), LbDogDateskl);
    form->addRow(LbNapusnal, LbUvoDate);
    root->addWidget(panel);

    auto* boxSchedule = new QGroupBox(QStringLiteral("График за налагане в/у форма 76 "), this);
    auto* ls = new QVBoxLayout(boxSchedule);
    DBGridGrafik = makeGrid(boxSchedule, "DBGridGrafik", scheduleDays_);
    ls->addWidget(DBGridGrafik);
    root->addWidget(boxSchedule, 1);
    auto* boxSheets = new QGroupBox(QStringLiteral("Индивидуална форма 76 на лицето за периода "), this);
    auto* lf = new QVBoxLayout(boxSheets);
    DBGridF76Lice = makeGrid(boxSheets, "DBGridF76Lice", sheetsDays_);
    lf->addWidget(DBGridF76Lice);
    root->addWidget(boxSheets, 1);

    auto* bottom = new QHBoxLayout;
    BitBtnZapisF76 = new QPushButton(QStringLiteral("Запис > Ф76"), this);
    BitBtnZapisF76->setObjectName(QStringLiteral("BitBtnZapisF76"));
    BitBtnIztrF76 = new QPushButton(QStringLiteral("Ф76 ггггмм"), this);
    BitBtnIztrF76->setObjectName(QStringLiteral("BitBtnIztrF76"));
    BitBtnNulirF76 = new QPushButton(QStringLiteral("Нулиране Ф76"), this);
    BitBtnNulirF76->setObjectName(QStringLiteral("BitBtnNulirF76"));
    bottom->addWidget(BitBtnZapisF76);
    bottom->addWidget(BitBtnIztrF76);
    bottom->addWidget(BitBtnNulirF76);
    GrBxPromGrafik = new QGroupBox(QStringLiteral("Промяна на график "), this);
    GrBxPromGrafik->setObjectName(QStringLiteral("GrBxPromGrafik"));
    auto* change = new QFormLayout(GrBxPromGrafik);
    DBLkpCmbRabVr = new QComboBox(GrBxPromGrafik);
    DBLkpCmbRabVr->setObjectName(QStringLiteral("DBLkpCmbRabVr"));
    DBLkpCmbSmiana = new QComboBox(GrBxPromGrafik);
    DBLkpCmbSmiana->setObjectName(QStringLiteral("DBLkpCmbSmiana"));
    DateOt = new kolv::ui::DateEdit(GrBxPromGrafik);
    DateOt->setObjectName(QStringLiteral("DateOt"));
    DateDo = new kolv::ui::DateEdit(GrBxPromGrafik);
    DateDo->setObjectName(QStringLiteral("DateDo"));
    BitBtnPromF76 = new QPushButton(QStringLiteral("Промяна Ф76"), GrBxPromGrafik);
    BitBtnPromF76->setObjectName(QStringLiteral("BitBtnPromF76"));
    change->addRow(QStringLiteral("Нов режим :"), DBLkpCmbRabVr);
    change->addRow(QStringLiteral("Смяна :"), DBLkpCmbSmiana);
    change->addRow(QStringLiteral("От"), DateOt);
    change->addRow(QStringLiteral("До"), DateDo);
    change->addRow(BitBtnPromF76);
    bottom->addWidget(GrBxPromGrafik, 1);
    root->addLayout(bottom);

    // A change of the current sheet row recolours both grids by that row's month; colourDays reads
    // the current index itself and ignores the signal's arguments.
    connect(DBGridF76Lice->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFormAddF76::colourDays);
    connect(BitBtnZapisF76, &QPushButton::clicked, this, &TFormAddF76::BitBtnZapisF76Click);
    connect(BitBtnIztrF76, &QPushButton::clicked, this, &TFormAddF76::BitBtnIztrF76Click);
    connect(BitBtnNulirF76, &QPushButton::clicked, this, &TFormAddF76::BitBtnNulirF76Click);
    connect(BitBtnPromF76, &QPushButton::clicked, this, &TFormAddF76::BitBtnPromF76Click);
    // Each change of a lookup or a date re-runs changeInputsChanged, which does nothing in
    // creation mode.
    for (QComboBox* c : {DBLkpCmbRabVr, DBLkpCmbSmiana})
        connect(c, &QComboBox::currentIndexChanged, this, &TFormAddF76::changeInputsChanged);
    for (kolv::ui::DateEdit* d : {DateOt, DateDo})
        connect(d, &kolv::ui::DateEdit::dateChanged, this, &TFormAddF76::changeInputsChanged);
}

void TFormAddF76::prepare(Mode mode, int firm, int shifyr) {
    mode_ = mode;
    firm_ = firm;
    shifyr_ = shifyr;
    colouredMonth_.clear(); // the calendar may have changed since the last opening
    // The blockers last until prepare() returns. They keep the clearing, filling and date setting
    // below from reloading the schedule and narrowing before the person and sheets are loaded;
    // narrow() is called explicitly at the end instead.
    const QSignalBlocker b1(DBLkpCmbRabVr), b2(DBLkpCmbSmiana), b3(DateOt), b4(DateDo);
    // The lookups of the change group: regime (name, hours, shift pattern) and shift.
    DBLkpCmbRabVr->clear();
    DBLkpCmbSmiana->clear();
    QList<kolv::worktime::RegimeRow> regimes;
    QList<kolv::worktime::ShiftRow> shifts;
    QString err;
    // Because of short-circuiting, a failed regime load skips the shift load. The error is shown
    // and the boxes keep whatever was loaded, possibly nothing.
    if (!kolv::worktime::loadRegimes(dm_->db(), &regimes, &err) ||
        !kolv::worktime::loadShifts(dm_->db(), &shifts, &err))
        messages_->error(err);
    // The item data holds NUM_RABVR or NUM_SMIANA, which currentData() returns when a schedule is
    // loaded or laid over.
    for (const auto& r : std::as_const(regimes))
        DBLkpCmbRabVr->addItem(QStringLiteral("%1, %2, %3").arg(r.name, r.hours, r.smennost), r.numRabvr);
    for (const auto& sh : std::as_const(shifts))
        DBLkpCmbSmiana->addItem(sh.name, sh.numSmiana);
    // Index -1 leaves both lookups unselected, so change mode shows no schedule until the clerk
    // picks both. Both dates start at today, so narrow() first shows only the current month.
    DBLkpCmbRabVr->setCurrentIndex(-1);
    DBLkpCmbSmiana->setCurrentIndex(-1);
    DateOt->setDate(QDate::currentDate());
    DateDo->setDate(QDate::currentDate());

    loadPerson();
    // Creation mode enables creating, deleting and clearing; change mode enables only the change
    // group.
    const bool create = mode == Mode::Create;
    BitBtnZapisF76->setEnabled(create);
    BitBtnIztrF76->setEnabled(create);
    GrBxPromGrafik->setEnabled(!create);
    // Clearing after termination only for a person with a termination date.
    const bool terminated = !person_.value(QStringLiteral("UVO_DATE")).isNull();
    BitBtnNulirF76->setEnabled(create && terminated);
    LbNapusnal->setEnabled(terminated);
    LbUvoDate->setEnabled(terminated);
    // Filters left over from the previous opening are dropped. Creation mode sets none again, so
    // every month is shown.
    schedule_->setRowFilter(nullptr);
    sheets_->setRowFilter(nullptr);
    if (create)
        loadSchedule(person_.value(QStringLiteral("NUM_RABVR")).toInt(),
                     person_.value(QStringLiteral("NUM_SMIANA")).toInt());
    else
        schedule_->clear();
    loadSheets();
    if (!create)
        narrow();
    // loadSchedule and loadSheets already colour. Since colouredMonth_ was cleared, the first of
    // these calls reads the holidays; later calls return early unless the month differs.
    colourDays();
}

// On a load error the labels keep their previous text. An unknown person gives an empty record and
// so empty labels.
void TFormAddF76::loadPerson() {
    QString error;
    if (!kolv::worktime::loadF76Person(dm_->db(), shifyr_, &person_, &error)) {
        messages_->error(error);
        return;
    }
    auto text = [this](const char* column) { return person_.value(QString::fromLatin1(column)).toString(); };
    auto date = [this](const char* column) {
        return kolv::formatDate(person_.value(QString::fromLatin1(column)).toDateTime().date());
    };
    // simplified() removes the double space that an empty middle name would leave between the
    // other two parts.
    LbIme->setText(QStringList{text("IME"), text("PREZ"), text("FAM")}.join(u' ').simplified());
    LbDlygnost->setText(text("IME_DLYGNOST"));
    LbZveno->setText(text("IME_ZVENO"));
    LbCeh->setText(text("IME_CEH"));
    LbSmiana->setText(text("IME_SMIANA"));
    LbRabVr->setText(text("RABVR_IME"));
    LbRabVreme->setText(text("RABVR_CHAS") + QStringLiteral(" ч., ") + text("SMENNOST"));
    LbDogDateskl->setText(date("DOG_DATESKL"));
    LbUvoDate->setText(date("UVO_DATE"));
}

// Each error returns before the model is touched, so the grid keeps its earlier rows. The first
// day column is taken from D1 so the proxy knows where the day cells begin. Colouring follows
// because, without sheets, the first schedule row decides the month.
void TFormAddF76::loadSchedule(int numRabvr, int numSmiana) {
    QSqlQuery q(dm_->db());
    QString error;
    if (!kolv::worktime::execRegimeSchedule(q, numRabvr, numSmiana, &error)) {
        messages_->error(error);
        return;
    }
    QHash<int, QString> marks;
    if (!kolv::worktime::loadDayMarks(dm_->db(), &marks, &error)) {
        messages_->error(error);
        return;
    }
    schedule_->setDayMarks(marks);
    schedule_->load(q);
    scheduleDays_->setFirstDayColumn(schedule_->column(QStringLiteral("D1")));
    showDayColumns(DBGridGrafik, schedule_);
    colourDays();
}

// Same load sequence as the schedule. Selecting row 0 makes the earliest month current, since
// execPersonSheets returns the months in order. That row then decides the colouring and what
// BitBtnIztrF76 deletes.
void TFormAddF76::loadSheets() {
    QSqlQuery q(dm_->db());
    QString error;
    if (!kolv::worktime::execPersonSheets(q, firm_, shifyr_, &error)) {
        messages_->error(error);
        return;
    }
    QHash<int, QString> marks;
    if (!kolv::worktime::loadDayMarks(dm_->db(), &marks, &error)) {
        messages_->error(error);
        return;
    }
    sheets_->setDayMarks(marks);
    sheets_->load(q);
    sheetsDays_->setFirstDayColumn(sheets_->column(QStringLiteral("D1")));
    showDayColumns(DBGridF76Lice, sheets_);
    if (sheets_->rowCount() > 0)
        DBGridF76Lice->selectRow(0);
    colourDays();
}

// Both grids show the months from the month of "От" to the month of "До".
void TFormAddF76::narrow() {
    // The months are compared as GGGGMM text, which orders them: From 2024-03-10 and To 2024-05-02
    // give "202403".."202405", keeping 202403, 202404 and 202405. A From date after To keeps no
    // row. The lambda captures the keys by value, so the filter stays valid after narrow()
    // returns.
    const QString from = kolv::monthKey(DateOt->date());
    const QString to = kolv::monthKey(DateDo->date());
    const auto inRange = [from, to](const F76RowsModel& m, int r) {
        const QString month = m.sourceValue(r, QStringLiteral("GGGGMM")).toString();
        return month >= from && month <= to;
    };
    schedule_->setRowFilter(inRange);
    sheets_->setRowFilter(inRange);
    colourDays();
}

// Colours both day grids by one month (see colouredMonth()); holidays are read again only when
// the month changes.
void TFormAddF76::colourDays() {
    // The month is taken from the current sheet row, else the first sheet, else the first schedule
    // row, else left empty.
    const QModelIndex current = DBGridF76Lice->currentIndex();
    QString month;
    if (current.isValid())
        month = sheets_->value(current.row(), QStringLiteral("GGGGMM")).toString();
    else if (sheets_->rowCount() > 0)
        month = sheets_->value(0, QStringLiteral("GGGGMM")).toString();
    else if (schedule_->rowCount() > 0)
        month = schedule_->value(0, QStringLiteral("GGGGMM")).toString();
    if (month == colouredMonth_)
        return;
    colouredMonth_ = month;
    QList<kolv::worktime::HolidayRow> holidays;
    QString error;
    // An empty month skips the holiday query. A failed query shows the error and colours with no
    // holidays.
    if (!month.isEmpty() && !kolv::worktime::loadMonthHolidays(dm_->db(), month, &holidays, &error))
        messages_->error(error);
    const kolv::worktime::MonthColumns columns = kolv::worktime::colourMonth(month, holidays);
    scheduleDays_->setDayColumns(columns);
    sheetsDays_->setDayColumns(columns);
}

void TFormAddF76::changeInputsChanged() {
    if (mode_ != Mode::Change)
        return;
    // Both lookups must be chosen; otherwise the schedule is cleared, and BitBtnPromF76 then
    // refuses because the schedule has no rows.
    if (DBLkpCmbRabVr->currentIndex() >= 0 && DBLkpCmbSmiana->currentIndex() >= 0)
        loadSchedule(DBLkpCmbRabVr->currentData().toInt(), DBLkpCmbSmiana->currentData().toInt());
    else
        schedule_->clear();
    narrow();
}

// A change of the sheets stays allowed in a locked month; when the person's payroll of such a month
// is stored, the clerk is told that it no longer matches.
void TFormAddF76::warnLocked(const QDate& from, const QDate& to) {
    // Reached only after a successful write, with the period that write touched.
    const QString warning = kolv::personnel::lockedPayrollWarning(dm_->db(), shifyr_, from, to);
    if (!warning.isEmpty())
        messages_->warn(warning);
}

// allRowCount() also counts rows hidden by a filter. createPersonSheets repeats the sheet and
// schedule checks inside its transaction, so a sheet created elsewhere in the meantime still ends
// as HasSheets. The number of created sheets is not needed, so nullptr is passed for it.
void TFormAddF76::BitBtnZapisF76Click() {
    if (sheets_->allRowCount() > 0) {
        messages_->inform(QString::fromUtf16(kHasSheets));
        return;
    }
    if (schedule_->allRowCount() == 0) {
        messages_->inform(QString::fromUtf16(kNoSheets));
        return;
    }
    if (!messages_->ask(QString::fromUtf16(kAskCreate)))
        return;
    QString error;
    switch (kolv::worktime::createPersonSheets(dm_->db(), firm_, shifyr_, nullptr, &error)) {
    case kolv::worktime::CreateOutcome::Created:
        break;
    case kolv::worktime::CreateOutcome::HasSheets:
        messages_->inform(QString::fromUtf16(kHasSheets));
        return;
    case kolv::worktime::CreateOutcome::NoSchedule:
        messages_->inform(QString::fromUtf16(kNoSheets));
        return;
    case kolv::worktime::CreateOutcome::Error:
        messages_->error(error);
        return;
    }
    // Created sheets can fall in any month of the schedule, so every month is checked.
    warnLocked(kFirstDay, kLastDay);
    loadSheets();
    emit form76Changed();
}

// Deletes the month of the current row, or of row 0 when none is current. An empty grid gives an
// empty month and returns before asking.
void TFormAddF76::BitBtnIztrF76Click() {
    const int row = DBGridF76Lice->currentIndex().isValid() ? DBGridF76Lice->currentIndex().row() : 0;
    const QString month = sheets_->value(row, QStringLiteral("GGGGMM")).toString();
    if (month.isEmpty() || !messages_->ask(QString::fromUtf16(kAskDelete)))
        return;
    QString error;
    if (!kolv::worktime::deleteSheet(dm_->db(), firm_, shifyr_, month, &error)) {
        messages_->error(error);
        return;
    }
    // The same start date is used for both ends, so only the deleted month is checked.
    warnLocked(kolv::monthStart(month), kolv::monthStart(month));
    loadSheets();
    emit form76Changed();
}

// Enabled only for a person with UVO_DATE. Only the date part of the stored value is used as the
// termination day.
void TFormAddF76::BitBtnNulirF76Click() {
    if (sheets_->allRowCount() == 0) {
        messages_->inform(QString::fromUtf16(kNoSheets));
        return;
    }
    if (!messages_->ask(QString::fromUtf16(kAskReset)))
        return;
    QString error;
    const QDate uvo = person_.value(QStringLiteral("UVO_DATE")).toDateTime().date();
    if (!kolv::worktime::clearAfterTermination(dm_->db(), firm_, shifyr_, uvo, &error)) {
        messages_->error(error);
        return;
    }
    warnLocked(uvo, kLastDay);
    loadSheets();
    emit form76Changed();
}

// Both lookups must be chosen and their schedule must have rows. The absence check is left to
// layScheduleOver, which refuses with HasAbsence.
void TFormAddF76::BitBtnPromF76Click() {
    if (DBLkpCmbRabVr->currentIndex() < 0 || DBLkpCmbSmiana->currentIndex() < 0 ||
        schedule_->allRowCount() == 0) {
        messages_->inform(QString::fromUtf16(kNoRegime));
        return;
    }
    if (!messages_->ask(QString::fromUtf16(kAskChange)))
        return;
    QString error;
    switch (kolv::worktime::layScheduleOver(dm_->db(), firm_, shifyr_, DBLkpCmbRabVr->currentData().toInt(),
                                            DBLkpCmbSmiana->currentData().toInt(), DateOt->date(),
                                            DateDo->date(), &error)) {
    case kolv::worktime::OverlayOutcome::Done:
        break;
    case kolv::worktime::OverlayOutcome::HasAbsence:
        messages_->inform(QString::fromUtf16(kHasAbsence));
        return;
    case kolv::worktime::OverlayOutcome::Error:
        messages_->error(error);
        return;
    }
    warnLocked(DateOt->date(), DateDo->date());
    loadSheets();
    // narrow() runs again after the reload, so both grids show the From..To months and are
    // recoloured.
    narrow();
    emit form76Changed();
}
