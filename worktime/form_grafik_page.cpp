/*
 * Lists the stored work schedules and creates new ones. The upper part filters the schedules by a
 * range of months, a work regime and a shift, and reloads the grid whenever a filter changes. The
 * lower part takes a date range, a regime, a shift and a start position in the shift cycle, then
 * asks for confirmation and generates the schedule. openTables must run before use, because it
 * fills every combo from the database. A successful creation reloads the list and emits
 * schedulesChanged.
 */
#include "worktime/form_grafik_page.h"

#include "core/dates.h"
#include "core/messages.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"
#include "ui/grid_format.h"
#include "worktime/calendar_store.h"
#include "worktime/f76_rows_model.h"
#include "worktime/schedule.h"
#include "worktime/schedule_store.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

using kolv::worktime::F76RowsModel;

namespace {

const char16_t kChooseRegime[] = u"Изберете работно време и сменност !";

// Each combo gets an object name, so the widget can be found by name like the other named
// controls.
QComboBox* combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

TGrafikPage::TGrafikPage(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("TabShGrafici"));
    model_ = new F76RowsModel(this);
    model_->setTitles({{QStringLiteral("GGGGMM"), QStringLiteral("Год.мес")},
                       {QStringLiteral("IMERABVR"), QStringLiteral("Работно време")},
                       {QStringLiteral("SMENNOST"), QStringLiteral("Работен режим")},
                       {QStringLiteral("IMESMIANA"), QStringLiteral("Смяна")}});
    auto* root = new QVBoxLayout(this);

    auto* list = new QGroupBox(QStringLiteral("Създадени графици "), this);
    auto* ll = new QVBoxLayout(list);
    auto* filters = new QHBoxLayout;
    auto* period = new QGroupBox(QStringLiteral("Избор на период "), list);
    auto* pl = new QFormLayout(period);
    CmbGodMesOt = combo(period, "CmbGodMesOt");
    CmbGodMesDo = combo(period, "CmbGodMesDo");
    pl->addRow(QStringLiteral("От"), CmbGodMesOt);
    pl->addRow(QStringLiteral("До"), CmbGodMesDo);
    filters->addWidget(period);
    auto* regime = new QGroupBox(QStringLiteral("Избор на работно време и работен режим "), list);
    auto* rl = new QVBoxLayout(regime);
    RdBtnRabVrVsichki = new QRadioButton(QStringLiteral("Всички"), regime);
    RdBtnRabVrVsichki->setObjectName(QStringLiteral("RdBtnRabVrVsichki"));
    RdBtnRabVrIzbor = new QRadioButton(QStringLiteral("По избор"), regime);
    RdBtnRabVrIzbor->setObjectName(QStringLiteral("RdBtnRabVrIzbor"));
    RdBtnRabVrVsichki->setChecked(true);
    DBLkpCmbRabVr = combo(regime, "DBLkpCmbRabVr");
    LbSmennost = new QLabel(regime);
    LbSmennost->setObjectName(QStringLiteral("LbSmennost"));
    auto* rr = new QHBoxLayout;
    rr->addWidget(RdBtnRabVrVsichki);
    rr->addWidget(RdBtnRabVrIzbor);
    rl->addLayout(rr);
    rl->addWidget(DBLkpCmbRabVr);
    rl->addWidget(LbSmennost);
    filters->addWidget(regime, 1);
    auto* shift = new QGroupBox(QStringLiteral("Избор на смяна "), list);
    auto* sl = new QVBoxLayout(shift);
    RdBtnSmianaVsichki = new QRadioButton(QStringLiteral("Всички"), shift);
    RdBtnSmianaVsichki->setObjectName(QStringLiteral("RdBtnSmianaVsichki"));
    RdBtnSmianaIzbor = new QRadioButton(QStringLiteral("По избор"), shift);
    RdBtnSmianaIzbor->setObjectName(QStringLiteral("RdBtnSmianaIzbor"));
    RdBtnSmianaVsichki->setChecked(true);
    DBLkpCmbSmiana = combo(shift, "DBLkpCmbSmiana");
    auto* sr = new QHBoxLayout;
    sr->addWidget(RdBtnSmianaVsichki);
    sr->addWidget(RdBtnSmianaIzbor);
    sl->addLayout(sr);
    sl->addWidget(DBLkpCmbSmiana);
    filters->addWidget(shift);
    ll->addLayout(filters);
    DBGridGrafici = new QTableView(list);
    DBGridGrafici->setObjectName(QStringLiteral("DBGridGrafici"));
    DBGridGrafici->setModel(model_);
    DBGridGrafici->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridGrafici->verticalHeader()->hide();
    DBGridGrafici->horizontalHeader()->setDefaultSectionSize(34);
    kolv::ui::formatGrid(DBGridGrafici);
    ll->addWidget(DBGridGrafici, 1);
    root->addWidget(list, 1);

    auto* create = new QGroupBox(QStringLiteral("Създаване на график "), this);
    auto* cl = new QHBoxLayout(create);
    auto* cperiod = new QGroupBox(QStringLiteral("Задаване на период "), create);
    auto* cpl = new QFormLayout(cperiod);
    DateOt = new kolv::ui::DateEdit(QDate::currentDate(), cperiod);
    DateOt->setObjectName(QStringLiteral("DateOt"));
    DateDo = new kolv::ui::DateEdit(QDate::currentDate(), cperiod);
    DateDo->setObjectName(QStringLiteral("DateDo"));
    cpl->addRow(QStringLiteral("От дата"), DateOt);
    cpl->addRow(QStringLiteral("До дата"), DateDo);
    cl->addWidget(cperiod);
    auto* cregime = new QGroupBox(QStringLiteral("Задаване на работно време и работен режим "), create);
    auto* crl = new QVBoxLayout(cregime);
    DBLkpCmbRabVrNov = combo(cregime, "DBLkpCmbRabVrNov");
    LbSmennostNov = new QLabel(cregime);
    LbSmennostNov->setObjectName(QStringLiteral("LbSmennostNov"));
    crl->addWidget(DBLkpCmbRabVrNov);
    crl->addWidget(LbSmennostNov);
    cl->addWidget(cregime, 1);
    auto* cshift = new QGroupBox(QStringLiteral("Задаване на смяна "), create);
    auto* csl = new QVBoxLayout(cshift);
    DBLkpCmbSmianaNov = combo(cshift, "DBLkpCmbSmianaNov");
    csl->addWidget(DBLkpCmbSmianaNov);
    cl->addWidget(cshift);
    auto* positions = new QGroupBox(QStringLiteral("Задаване позиция на цикъл на смените "), create);
    positions->setObjectName(QStringLiteral("GrBxPozicii"));
    auto* pfl = new QFormLayout(positions);
    pfl->addRow(new QLabel(QStringLiteral("Спрямо началото на създаването на графика"), positions));
    // Digits only: any other key is dropped.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    // Each entry ties a member pointer to its object name and its label, so the loop below can
    // create all four position fields. The order is shift 1 to 4, and BitBtnNovGrafikClick relies
    // on that order.
    const std::pair<QLineEdit**, std::pair<const char*, const char16_t*>> fields[] = {
        {&EdPozA, {"EdPozA", u"А -"}},
        {&EdPozB, {"EdPozB", u"Б -"}},
        {&EdPozV, {"EdPozV", u"В -"}},
        {&EdPozG, {"EdPozG", u"Г -"}}};
    for (const auto& [field, names] : fields) {
        *field = new QLineEdit(QStringLiteral("0"), positions);
        (*field)->setObjectName(QString::fromLatin1(names.first));
        (*field)->setValidator(digits);
        pfl->addRow(QString::fromUtf16(names.second), *field);
    }
    cl->addWidget(positions);
    BitBtnNovGrafik = new QPushButton(QStringLiteral("Нов график - създаване"), create);
    BitBtnNovGrafik->setObjectName(QStringLiteral("BitBtnNovGrafik"));
    BitBtnNovGrafik->setToolTip(QStringLiteral("Създаване на нов график"));
    BitBtnNovGrafik->setEnabled(false);
    cl->addWidget(BitBtnNovGrafik, 0, Qt::AlignBottom);
    root->addWidget(create);

    // Changing any list filter reloads the list at once.
    for (QComboBox* c : {CmbGodMesOt, CmbGodMesDo, DBLkpCmbRabVr, DBLkpCmbSmiana})
        connect(c, &QComboBox::currentIndexChanged, this, &TGrafikPage::loadList);
    // Only the "По избор" radios are connected. Each one sits in a group with its exclusive
    // "Всички" partner, so it toggles when either button of the pair is picked.
    for (QRadioButton* r : {RdBtnRabVrIzbor, RdBtnSmianaIzbor})
        connect(r, &QRadioButton::toggled, this, &TGrafikPage::loadList);
    connect(DBLkpCmbRabVrNov, &QComboBox::currentIndexChanged, this, &TGrafikPage::regimeChosen);
    connect(BitBtnNovGrafik, &QPushButton::clicked, this, &TGrafikPage::BitBtnNovGrafikClick);
}

void TGrafikPage::openTables() {
    const QList<QComboBox*> all = {CmbGodMesOt,    CmbGodMesDo,      DBLkpCmbRabVr,
                                   DBLkpCmbSmiana, DBLkpCmbRabVrNov, DBLkpCmbSmianaNov};
    for (QComboBox* c : all) {
        // Signals stay blocked while the combos are cleared and filled. Otherwise every addItem
        // would start loadList or regimeChosen with half-filled combos.
        c->blockSignals(true);
        c->clear();
    }
    QList<kolv::worktime::MonthName> months;
    QList<kolv::worktime::RegimeRow> regimes;
    QList<kolv::worktime::ShiftRow> shifts;
    QString err;
    if (!kolv::worktime::loadMonthNames(dm_->db(), &months, &err))
        messages_->error(err);
    // The visible text falls back to the GGGGMM code when a month has no name. The item data
    // always holds the code that the query uses.
    for (const auto& m : std::as_const(months))
        for (QComboBox* c : {CmbGodMesOt, CmbGodMesDo})
            c->addItem(m.name.isEmpty() ? m.ggggmm : m.name, m.ggggmm);
    // If reading the regimes fails, the shift read is skipped because of the short-circuit, so
    // both combo groups stay empty.
    if (!kolv::worktime::loadRegimes(dm_->db(), &regimes, &err) ||
        !kolv::worktime::loadShifts(dm_->db(), &shifts, &err))
        messages_->error(err);
    for (const auto& r : std::as_const(regimes))
        for (QComboBox* c : {DBLkpCmbRabVr, DBLkpCmbRabVrNov}) {
            c->addItem(QStringLiteral("%1, %2").arg(r.name, r.hours), r.numRabvr);
            // Extra roles on each regime item: UserRole+1 holds the shift pattern shown in the
            // LbSmennost labels, and UserRole+2 holds the bare name used in the confirmation text.
            c->setItemData(c->count() - 1, r.smennost, Qt::UserRole + 1);
            c->setItemData(c->count() - 1, r.name, Qt::UserRole + 2);
        }
    for (const auto& sh : std::as_const(shifts))
        for (QComboBox* c : {DBLkpCmbSmiana, DBLkpCmbSmianaNov})
            c->addItem(sh.name, sh.numSmiana);
    for (QComboBox* c : all) {
        // No item is preselected, so the user must choose a regime and a shift before creating a
        // schedule.
        c->setCurrentIndex(-1);
        c->blockSignals(false);
    }
    BitBtnNovGrafik->setEnabled(false);
    // loadList is called by hand here, because the signals that would trigger it were blocked
    // while the combos were filled.
    loadList();
}

void TGrafikPage::loadList() {
    const bool regimeChosen = RdBtnRabVrIzbor->isChecked();
    const bool shiftChosen = RdBtnSmianaIzbor->isChecked();
    DBLkpCmbRabVr->setEnabled(regimeChosen);
    DBLkpCmbSmiana->setEnabled(shiftChosen);
    // With no regime chosen, currentData is an invalid QVariant, so the label becomes empty.
    LbSmennost->setText(DBLkpCmbRabVr->currentData(Qt::UserRole + 1).toString());
    // The list is read only when both ends of the month range are chosen, so right after
    // openTables the grid keeps its old rows.
    if (CmbGodMesOt->currentIndex() < 0 || CmbGodMesDo->currentIndex() < 0)
        return;
    // The 0..100 ranges stand for "every regime" and "every shift". A choice narrows a range to
    // one number, for example regime 3 gives rFrom = rTo = 3. "По избор" with nothing picked still
    // keeps the full range.
    int rFrom = 0, rTo = 100, sFrom = 0, sTo = 100;
    if (regimeChosen && DBLkpCmbRabVr->currentIndex() >= 0)
        rFrom = rTo = DBLkpCmbRabVr->currentData().toInt();
    if (shiftChosen && DBLkpCmbSmiana->currentIndex() >= 0)
        sFrom = sTo = DBLkpCmbSmiana->currentData().toInt();
    QSqlQuery q(dm_->db());
    QString error;
    if (!kolv::worktime::execStoredSchedules(q,
                                             {CmbGodMesOt->currentData().toString(),
                                              CmbGodMesDo->currentData().toString(), rFrom, rTo, sFrom, sTo},
                                             &error)) {
        messages_->error(error);
        return;
    }
    model_->load(q);
    // The key columns are hidden only from view, because the model still needs them.
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QString name = model_->columnName(c);
        DBGridGrafici->setColumnHidden(c,
                                       name == u"AUTONUM" || name == u"NUM_RABVR" || name == u"NUM_SMIANA");
    }
}

void TGrafikPage::regimeChosen() {
    // -1 marks "no regime chosen", and both checks below then turn their controls off.
    const int regime = DBLkpCmbRabVrNov->currentIndex() >= 0 ? DBLkpCmbRabVrNov->currentData().toInt() : -1;
    LbSmennostNov->setText(DBLkpCmbRabVrNov->currentData(Qt::UserRole + 1).toString());
    for (QLineEdit* e : {EdPozA, EdPozB, EdPozV, EdPozG})
        e->setEnabled(regime >= 0 && kolv::worktime::schedulePositionsEnabled(regime));
    // The create button stays off for any regime that cannot be generated, as well as when no
    // regime is chosen.
    BitBtnNovGrafik->setEnabled(regime >= 0 && kolv::worktime::scheduleCanBeGenerated(regime));
}

void TGrafikPage::BitBtnNovGrafikClick() {
    if (DBLkpCmbRabVrNov->currentIndex() < 0 || DBLkpCmbSmianaNov->currentIndex() < 0) {
        messages_->warn(QString::fromUtf16(kChooseRegime));
        return;
    }
    const int regime = DBLkpCmbRabVrNov->currentData().toInt();
    const int shift = DBLkpCmbSmianaNov->currentData().toInt();
    const QString question =
        QStringLiteral("          Създаване на график на ") + u'\n' +
        DBLkpCmbRabVrNov->currentData(Qt::UserRole + 2).toString() + QStringLiteral(" - ") +
        DBLkpCmbRabVrNov->currentData(Qt::UserRole + 1).toString() + u'\n' +
        DBLkpCmbSmianaNov->currentText() + QStringLiteral("   за период: ") +
        kolv::formatDate(DateOt->date()) + QStringLiteral(" - ") + kolv::formatDate(DateDo->date());
    // The period is checked against the database before the user is asked, so a period that will
    // be refused never reaches the confirmation.
    const QString refusal = kolv::worktime::schedulePeriodRefusal(dm_->db(), DateOt->date(), DateDo->date());
    if (!refusal.isEmpty()) {
        messages_->error(refusal);
        return;
    }
    if (!messages_->ask(question))
        return;
    // The start position typed for the chosen shift (1 "А -", 2 "Б -", 3 "В -", 4 "Г -").
    const QLineEdit* fields[] = {EdPozA, EdPozB, EdPozV, EdPozG};
    // The shift number selects its own position field, so shift 2 takes the text of EdPozB. Any
    // number outside 1..4 uses position 0, and an empty field reads as 0.
    const int position = shift >= 1 && shift <= 4 ? fields[shift - 1]->text().toInt() : 0;
    QString error;
    if (!kolv::worktime::generateScheduleInto(dm_->db(), regime, shift, position, DateOt->date(),
                                              DateDo->date(), nullptr, &error)) {
        messages_->error(error);
        return;
    }
    // The list is reloaded with the current filters, so the new schedule appears only if it falls
    // inside the chosen months and filters.
    loadList();
    emit schedulesChanged();
}
