/*
 * Shows one person's month row of Form 76 in a grid with one column per day and opens the
 * day-correction and Form 76 editor dialogs for that person. The model holds every row of the
 * company's month, filtered down to the person set by setPerson. The proxy maps grid columns to
 * days of the month and colours them by the calendar. loadMonth must run before anything shows,
 * because refresh clears the model while no month is known. Both dialogs report changes back
 * through a refresh and a form76Changed signal.
 */
#include "worktime/form_f76_summary.h"

#include "core/messages.h"
#include "ui/dm_kolv_ls.h"
#include "ui/grid_format.h"
#include "worktime/calendar_store.h"
#include "worktime/f76_grid_colours.h"
#include "worktime/f76_rows_model.h"
#include "worktime/form76_store.h"
#include "worktime/form_add_f76.h"
#include "worktime/form_korekc_f76.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

using kolv::worktime::F76RowsModel;

namespace {

const char16_t kNoSheet[] = u" Липсва форма 76 ?!";
const char16_t kNoPerson[] = u" Не е избрано лице ?!";

} // namespace

TF76Summary::TF76Summary(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("PnlF76"));
    model_ = new F76RowsModel(this);
    model_->setTitles({{QStringLiteral("OTRDNI"), QStringLiteral("Отраб.дни")},
                       {QStringLiteral("OTPPL"), QStringLiteral("Отп.пл.")},
                       {QStringLiteral("OTPNPL"), QStringLiteral("Отп.непл.")},
                       {QStringLiteral("SAMOOTL"), QStringLiteral("Самоотл.")},
                       {QStringLiteral("OTRCHCH"), QStringLiteral("Отр.чв.чс.")},
                       {QStringLiteral("RABDNI"), QStringLiteral("Раб.дни")}});
    // Filtering on SHIFYR 0 before any person is chosen keeps the grid empty until setPerson gives
    // a real number.
    model_->setEqualFilter(QStringLiteral("SHIFYR"), 0);
    proxy_ = new kolv::worktime::F76DayColumnsProxy(this);
    proxy_->setSourceModel(model_);
    korekc_ = new TFormKorekcF76(dm_, messages_, this);
    add_ = new TFormAddF76(dm_, messages_, this);
    // Tests can replace this runner through setDialogRunner so no real modal loop starts.
    runDialog_ = [](QDialog* d) { return d->exec(); };
    // The editor's changes reach this widget only through this signal, because openEditor ignores
    // the dialog's result.
    connect(add_, &TFormAddF76::form76Changed, this, [this] {
        refresh();
        emit form76Changed();
    });

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    DBGridF76 = new QTableView(this);
    DBGridF76->setObjectName(QStringLiteral("DBGridF76"));
    DBGridF76->setModel(proxy_);
    DBGridF76->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridF76->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridF76->verticalHeader()->hide();
    DBGridF76->horizontalHeader()->setDefaultSectionSize(30);
    DBGridF76->setMaximumHeight(72);
    kolv::ui::formatGrid(DBGridF76);
    root->addWidget(DBGridF76, 1);
    auto* buttons = new QVBoxLayout;
    BitBtnF76 = new QPushButton(QStringLiteral("Форма 76"), this);
    BitBtnF76->setObjectName(QStringLiteral("BitBtnF76"));
    BitBtnPromGrafik = new QPushButton(QStringLiteral("Промяна на график"), this);
    BitBtnPromGrafik->setObjectName(QStringLiteral("BitBtnPromGrafik"));
    BitBtnRedF76 = new QPushButton(QStringLiteral("Редакция"), this);
    BitBtnRedF76->setObjectName(QStringLiteral("BitBtnRedF76"));
    for (QPushButton* b : {BitBtnF76, BitBtnPromGrafik, BitBtnRedF76})
        buttons->addWidget(b);
    root->addLayout(buttons);

    connect(BitBtnF76, &QPushButton::clicked, this, [this] { openEditor(false); });
    connect(BitBtnPromGrafik, &QPushButton::clicked, this, [this] { openEditor(true); });
    connect(BitBtnRedF76, &QPushButton::clicked, this, [this] {
        const QModelIndex i = DBGridF76->currentIndex();
        // With no current cell the day is 0, so correctDay still reports a missing sheet but
        // otherwise does nothing.
        correctDay(i.isValid() ? proxy_->dayOfColumn(i.column()) : 0);
    });
    connect(DBGridF76, &QTableView::doubleClicked, this,
            [this](const QModelIndex& i) { correctDay(proxy_->dayOfColumn(i.column())); });
}

void TF76Summary::loadMonth(int firm, const QString& ggggmm) {
    firm_ = firm;
    month_ = ggggmm;
    refresh();
    // A failed holiday read is reported, but the day columns are still set up for the month with
    // whatever holidays were read.
    QList<kolv::worktime::HolidayRow> holidays;
    QString error;
    if (!kolv::worktime::loadMonthHolidays(dm_->db(), ggggmm, &holidays, &error))
        messages_->error(error);
    proxy_->setMonth(ggggmm, holidays);
}

void TF76Summary::refresh() {
    if (!dm_->isOpen() || month_.isEmpty()) {
        model_->clear();
        return;
    }
    QSqlQuery q(dm_->db());
    QString error;
    // The day marks are set before load so the model can turn the day codes of the loaded rows
    // into their marks.
    if (!kolv::worktime::execMonthSummary(q, firm_, month_, 1, 32000, &error)) {
        messages_->error(error);
        return;
    }
    QHash<int, QString> marks;
    if (!kolv::worktime::loadDayMarks(dm_->db(), &marks, &error)) {
        messages_->error(error);
        return;
    }
    model_->setDayMarks(marks);
    model_->load(q);
    // The proxy finds day 1 from the position of column D1, so it follows whatever column order
    // the query returns.
    proxy_->setFirstDayColumn(model_->column(QStringLiteral("D1")));
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString name = model_->columnName(c);
        DBGridF76->setColumnHidden(c, name == u"AUTONUM" || name == u"SHIFYR");
    }
}

void TF76Summary::setPerson(int shifyr, const QSqlRecord& person) {
    shifyr_ = shifyr;
    person_ = person;
    model_->setEqualFilter(QStringLiteral("SHIFYR"), shifyr);
}

bool TF76Summary::hasSheet() const {
    // A person number alone is not enough: the filtered model must also hold that person's row for
    // the month.
    return shifyr_ > 0 && model_->rowCount() > 0;
}

QVariant TF76Summary::value(const QString& column) const {
    // Row 0 is the person's row, because the SHIFYR filter leaves at most that one row in the
    // model.
    return model_->value(0, column);
}

void TF76Summary::correctDay(int day) {
    if (!hasSheet()) {
        messages_->inform(QString::fromUtf16(kNoSheet));
        return;
    }
    // The sheet check comes first so a click without a sheet is reported even when no day cell is
    // selected.
    if (day < 1)
        return;
    auto text = [this](const char* column) { return person_.value(QString::fromLatin1(column)).toString(); };
    QString shift, regime;
    QSqlRecord names;
    QString error;
    if (!kolv::worktime::loadF76Person(dm_->db(), shifyr_, &names, &error)) {
        messages_->error(error);
        return;
    }
    shift = names.value(QStringLiteral("IME_SMIANA")).toString();
    regime = names.value(QStringLiteral("RABVR_IME")).toString();
    korekc_->prepare(
        value(QStringLiteral("AUTONUM")).toInt(), day, value(QStringLiteral("D%1").arg(day)).toInt(),
        QStringList{text("IME"), text("PREZ"), text("FAM")}.join(u' ').simplified(), shift, regime);
    if (runDialog_(korekc_) == QDialog::Accepted) {
        refresh();
        emit form76Changed();
    }
}

void TF76Summary::openEditor(bool change) {
    if (shifyr_ <= 0) {
        messages_->inform(QString::fromUtf16(kNoPerson));
        return;
    }
    // The hook may refuse, for example when a pending edit could not be saved, and then the editor
    // stays closed.
    if (beforeEditor_ && !beforeEditor_())
        return;
    add_->prepare(change ? TFormAddF76::Mode::Change : TFormAddF76::Mode::Create, firm_, shifyr_);
    runDialog_(add_);
}
