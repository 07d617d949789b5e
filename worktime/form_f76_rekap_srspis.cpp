/*
 * Shows form 76 statistics in two modes: a month recap by personnel category with daily list and
 * average-list counts, and a quarter or year statistics report. reloadRecap() reads the recap rows
 * and totals for the chosen month, sex and category into rows_ and totals_. showRecap() then
 * rebuilds all three grid models from them and sets the summary labels. report() reads the
 * quarter's or year's inputs, computes one row into lastRow_ and hands it to the printed document
 * through the registry. prepare() must run first: with firm_ at 0, neither the recap nor the
 * report reads anything.
 */
#include "worktime/form_f76_rekap_srspis.h"

#include "core/dates.h"
#include "core/messages.h"
#include "export/report_run.h"
#include "personnel/code_lists.h"
#include "ui/dm_kolv_ls.h"
#include "ui/export_action.h"
#include "ui/grid_format.h"
#include "ui/print_action.h"
#include "ui/window_fit.h"
#include "worktime/calendar_store.h"
#include "worktime/labour_stats_store.h"
#include "worktime/report_sources.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace kolv::worktime;

namespace {

// The recap grid's columns: the column, its title and width.
struct GridColumn {
    // The key looked up in each recap row; showRecap() also picks the cell format by it.
    const char* name;
    const char* title;
    int width;
};
// The order here is the recap grid's column order, both for the header and for each row
// showRecap() builds.
const GridColumn kRecapColumns[] = {
    {"IMEKATPERS", "Категория персонал", 190},
    {"SSHIFYR", "Брой", 45},
    {"SOTRDNI", "Отр.д.", 60},
    {"SOTPPL", "Пл.отп.", 55},
    {"SOTPNPL", "Непл.отп.", 65},
    {"SSAMOOTL", "Самоотл.", 60},
    {"SMAICH", "Майч.", 50},
    {"SBOLN", "Болн.", 50},
    {"SBOLNNEPR", "Болн.непр.", 70},
    {"SRABDNI", "Раб.дни", 60},
    {"SPOCH_PRAZN", "Празн.поч.", 70},
    {"SKALENDDNI", "Кал.дни", 60},
    {"SOTR_CHASANOST", "Отр.н.тр.", 65},
    {"SNOST_TRUD_UVEL", "Н.тр.ув.", 60},
    {"STRUDNACPRAZN", "Тр.нац.пр.", 70},
    {"SOTRCHCH", "Отр.ч.ч.", 60},
};

// The totals line under the recap: its caption and the total.
const std::pair<const char*, const char*> kTotals[] = {
    {"Отработени човекодни", "SumOtrDni"},
    {"Платен отпуск", "SumOtpPl"},
    {"Неплатен отпуск", "SumOtpNpl"},
    {"Самоот- лъчки", "SumSamootl"},
    {"Май- чинство", "SumMaich"},
    {"Бол- нични", "SumBoln"},
    {"Непр. болн.", "SumBolnNepr"},
    {"Работни дни", "SumRabDni"},
    {"Празн. и поч. дни", "SumPochPrazn"},
    {"Календарни дни", "SumKalendDni"},
    {"Нощен тр. часове", "SumOtrChNost"},
    {"Труд нац. празн. часа", "SumTrNacPrazn"},
    {"Отработени човекочаса", "SumOtrChCh"},
};

QString number(const QVariant& v, int decimals) {
    if (v.isNull() || !v.isValid())
        return QString();
    return QString::number(v.toDouble(), 'f', decimals);
}

// "#.###": up to three decimals, nothing for 0.
QString average(double v) {
    // Values under 0.0005 in magnitude would print as "0.000", so they become empty. Otherwise
    // trailing zeros and then a bare point are chopped: 1.250 gives "1.25", and 2.000 gives "2."
    // and then "2".
    if (qAbs(v) < 0.0005)
        return QString();
    QString s = QString::number(v, 'f', 3);
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

// Every cell is read-only; numbers are right-aligned, and RIGHT=false leaves text cells such as
// category names left-aligned.
QStandardItem* cell(const QString& text, bool right = true) {
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    if (right)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Each grid is read-only, with 20-pixel rows, no row numbers and the shared GridDelegate.
QTableView* grid(const char* name, QStandardItemModel* model, QWidget* parent) {
    auto* view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->verticalHeader()->hide();
    view->setItemDelegate(new kolv::ui::GridDelegate(view));
    return view;
}

QRadioButton* radio(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QRadioButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// The day grids: the category and the 31 days.
void dayHeaders(QStandardItemModel* model) {
    // Column 0 is the category and column d is day d, which is how showRecap() places the SD and
    // SRD values.
    QStringList titles = {QStringLiteral("Категория персонал")};
    for (int d = 1; d <= 31; ++d)
        titles << QString::number(d);
    model->setHorizontalHeaderLabels(titles);
}

void dayWidths(QTableView* view) {
    view->setColumnWidth(0, 150);
    // Wide enough for an average of the day such as "0.033".
    for (int d = 1; d <= 31; ++d)
        view->setColumnWidth(d, 37);
}

} // namespace

// Builds the three mode radios with the year, quarter and report controls, the month line with the
// sex and category choices, the three grids with their labels, and the progress bar; then applies
// the quarter mode and fits the window to the screen.
TFormF76RekapSrSpis::TFormF76RekapSrSpis(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormF76RekapSrSpis"));
    setWindowTitle(QStringLiteral("Данни от форма 76 - средносписъчен, статистика !"));
    setModal(false);

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* kind = new QGroupBox(this);
    kind->setObjectName(QStringLiteral("RdGrpVid"));
    auto* kindLayout = new QHBoxLayout(kind);
    RdBtnTrimes = radio("RdBtnTrimes", QStringLiteral("Тримес."), kind);
    RdBtnMesec = radio("RdBtnMesec", QStringLiteral("За месец"), kind);
    RdBtnGodina = radio("RdBtnGodina", QStringLiteral("Година"), kind);
    kindLayout->addWidget(RdBtnTrimes);
    kindLayout->addWidget(RdBtnMesec);
    kindLayout->addWidget(RdBtnGodina);
    top->addWidget(kind);
    top->addWidget(new QLabel(QStringLiteral("Година"), this));
    EditGodina = new QLineEdit(QStringLiteral("2010"), this);
    EditGodina->setObjectName(QStringLiteral("EditGodina"));
    EditGodina->setMaxLength(4);
    EditGodina->setFixedWidth(60);
    top->addWidget(EditGodina);
    top->addWidget(new QLabel(QStringLiteral("Тримесечие"), this));
    CmbTrimes = new QComboBox(this);
    CmbTrimes->setObjectName(QStringLiteral("CmbTrimes"));
    CmbTrimes->addItems(quarterNames());
    top->addWidget(CmbTrimes);
    BitBtnOtchet = button("BitBtnOtchet", QStringLiteral("Отчет"), this);
    top->addWidget(BitBtnOtchet);
    top->addStretch();
    root->addLayout(top);
    // The month recap's choices on a line of their own.
    auto* month = new QHBoxLayout;
    month->addWidget(new QLabel(QStringLiteral("Месец"), this));
    CmbMesec = new QComboBox(this);
    CmbMesec->setObjectName(QStringLiteral("CmbMesec"));
    CmbMesec->setMinimumWidth(150);
    month->addWidget(CmbMesec);
    RdGrpPol = new QGroupBox(QStringLiteral("Избор на пол "), this);
    RdGrpPol->setObjectName(QStringLiteral("RdGrpPol"));
    auto* sexLayout = new QHBoxLayout(RdGrpPol);
    RdBtnPolObshto = radio("RdBtnPolObshto", QStringLiteral("Общо"), RdGrpPol);
    RdBtnPolMaje = radio("RdBtnPolMaje", QStringLiteral("Мъже"), RdGrpPol);
    RdBtnPolJeni = radio("RdBtnPolJeni", QStringLiteral("Жени"), RdGrpPol);
    RdBtnPolObshto->setChecked(true);
    sexLayout->addWidget(RdBtnPolObshto);
    sexLayout->addWidget(RdBtnPolMaje);
    sexLayout->addWidget(RdBtnPolJeni);
    month->addWidget(RdGrpPol);
    RdGrpKatPers = new QGroupBox(QStringLiteral("Избор на кат. персонал "), this);
    RdGrpKatPers->setObjectName(QStringLiteral("RdGrpKatPers"));
    auto* catLayout = new QHBoxLayout(RdGrpKatPers);
    RdBtnKatVsichki = radio("RdBtnKatVsichki", QStringLiteral("Всички"), RdGrpKatPers);
    RdBtnKatIzbor = radio("RdBtnKatIzbor", QStringLiteral("По избор"), RdGrpKatPers);
    RdBtnKatVsichki->setChecked(true);
    catLayout->addWidget(RdBtnKatVsichki);
    catLayout->addWidget(RdBtnKatIzbor);
    month->addWidget(RdGrpKatPers);
    CmbKatPers = new QComboBox(this);
    CmbKatPers->setObjectName(QStringLiteral("CmbKatPers"));
    CmbKatPers->setMinimumWidth(170);
    month->addWidget(CmbKatPers);
    month->addStretch();
    root->addLayout(month);

    GrpRekap = new QGroupBox(QStringLiteral("Рекапитулация на форма 76 "), this);
    GrpRekap->setObjectName(QStringLiteral("GrpRekap"));
    auto* recapLayout = new QVBoxLayout(GrpRekap);
    recapModel_ = new QStandardItemModel(this);
    QStringList titles;
    for (const GridColumn& c : kRecapColumns)
        titles << QString::fromUtf8(c.title);
    recapModel_->setHorizontalHeaderLabels(titles);
    DBGridRekap = grid("DBGridRekap", recapModel_, GrpRekap);
    for (int i = 0; i < int(std::size(kRecapColumns)); ++i)
        DBGridRekap->setColumnWidth(i, kRecapColumns[i].width);
    recapLayout->addWidget(DBGridRekap);
    LbObshto = new QLabel(GrpRekap);
    LbObshto->setObjectName(QStringLiteral("LbObshto"));
    LbObshto->setWordWrap(true);
    recapLayout->addWidget(LbObshto);
    root->addWidget(GrpRekap, 2);

    auto* listGroup = new QGroupBox(QStringLiteral("Списъчен брой "), this);
    listGroup->setObjectName(QStringLiteral("GrpSpisyk"));
    auto* listLayout = new QVBoxLayout(listGroup);
    listModel_ = new QStandardItemModel(this);
    dayHeaders(listModel_);
    DBGridSpisyk = grid("DBGridSpisyk", listModel_, listGroup);
    dayWidths(DBGridSpisyk);
    listLayout->addWidget(DBGridSpisyk);
    LbBroiPredhMes = new QLabel(listGroup);
    LbBroiPredhMes->setObjectName(QStringLiteral("LbBroiPredhMes"));
    listLayout->addWidget(LbBroiPredhMes);
    root->addWidget(listGroup, 2);

    auto* averageGroup = new QGroupBox(QStringLiteral("Средно-списъчен брой "), this);
    averageGroup->setObjectName(QStringLiteral("GrpSrSpis"));
    auto* averageLayout = new QVBoxLayout(averageGroup);
    averageModel_ = new QStandardItemModel(this);
    dayHeaders(averageModel_);
    DBGridSrSpis = grid("DBGridSrSpis", averageModel_, averageGroup);
    dayWidths(DBGridSrSpis);
    averageLayout->addWidget(DBGridSrSpis);
    LbSumSRD1_31 = new QLabel(averageGroup);
    LbSumSRD1_31->setObjectName(QStringLiteral("LbSumSRD1_31"));
    averageLayout->addWidget(LbSumSRD1_31);
    root->addWidget(averageGroup, 2);

    auto* bottom = new QHBoxLayout;
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // The quarter callback sets 10 per step it reports, and report() finishes at 40 before hiding
    // the bar.
    ProgressBar1->setRange(0, 40);
    ProgressBar1->hide();
    bottom->addWidget(ProgressBar1, 1);
    bottom->addStretch();
    BitBtnExcel = button("BitBtnExcel", QStringLiteral("Excel"), this);
    bottom->addWidget(BitBtnExcel);
    BitBtnIzhod = button("BitBtnIzhod", QStringLiteral("Изход"), this);
    bottom->addWidget(BitBtnIzhod);
    root->addLayout(bottom);

    // The quarter radio is checked before applyKind() runs, so the window opens with the quarter
    // controls enabled. Only clicked is connected, so changing a radio in code does not re-run
    // applyKind.
    RdBtnTrimes->setChecked(true);
    applyKind();
    connect(RdBtnTrimes, &QRadioButton::clicked, this, &TFormF76RekapSrSpis::applyKind);
    connect(RdBtnMesec, &QRadioButton::clicked, this, &TFormF76RekapSrSpis::applyKind);
    connect(RdBtnGodina, &QRadioButton::clicked, this, &TFormF76RekapSrSpis::applyKind);
    // Each click recomputes whether the category combo is usable and reloads the recap with the
    // new sex or category choice.
    for (QRadioButton* b : {RdBtnPolObshto, RdBtnPolMaje, RdBtnPolJeni, RdBtnKatVsichki, RdBtnKatIzbor})
        connect(b, &QRadioButton::clicked, this, [this] {
            CmbKatPers->setEnabled(RdBtnMesec->isChecked() && RdBtnKatIzbor->isChecked());
            reloadRecap();
        });
    // activated fires only on a user's choice, so filling the combos in prepare() does not reload
    // the recap again.
    connect(CmbMesec, &QComboBox::activated, this, &TFormF76RekapSrSpis::reloadRecap);
    connect(CmbKatPers, &QComboBox::activated, this, &TFormF76RekapSrSpis::reloadRecap);
    connect(BitBtnOtchet, &QPushButton::clicked, this, &TFormF76RekapSrSpis::report);
    // The month's recap by category as the grid shows it.
    connect(BitBtnExcel, &QPushButton::clicked, this, [this] {
        kolv::ui::exportGrid(this, messages_, QStringLiteral("Форма 76 рекапитулация"), DBGridRekap,
                             QStringLiteral("Няма данни за екпорт в Excel !"));
    });
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::close);
    kolv::ui::resizeToScreen(this, QSize(1340, 720));
}

// "Тримес." opens the year, quarter and report; "За месец" the month's recap and its choices;
// "Година" leaves every control as it was.
void TFormF76RekapSrSpis::applyKind() {
    // Because year mode returns early, the enabled states stay as the previously chosen mode left
    // them.
    if (RdBtnGodina->isChecked())
        return;
    const bool quarter = RdBtnTrimes->isChecked();
    EditGodina->setEnabled(quarter);
    CmbTrimes->setEnabled(quarter);
    BitBtnOtchet->setEnabled(quarter);
    CmbMesec->setEnabled(!quarter);
    RdGrpPol->setEnabled(!quarter);
    RdGrpKatPers->setEnabled(!quarter);
    CmbKatPers->setEnabled(!quarter && RdBtnKatIzbor->isChecked());
    GrpRekap->setEnabled(!quarter);
}

// Month entries show "key  name" and keep the key as data. MONTH is selected when present,
// otherwise the last entry; with no months, the index becomes -1 and reloadRecap() shows an empty
// recap. A failed read shows the error and stops before the recap is reloaded.
void TFormF76RekapSrSpis::prepare(int firm, const QString& month) {
    firm_ = firm;
    QString error;
    QList<MonthName> months;
    if (!loadMonthNames(dm_->db(), &months, &error)) {
        messages_->error(error);
        return;
    }
    CmbMesec->clear();
    for (const MonthName& m : months)
        CmbMesec->addItem(QStringLiteral("%1  %2").arg(m.ggggmm, m.name), m.ggggmm);
    const int at = CmbMesec->findData(month);
    CmbMesec->setCurrentIndex(at >= 0 ? at : CmbMesec->count() - 1);
    QList<kolv::CodeName> categories;
    if (!kolv::loadCodeList(dm_->db(), kolv::CodeList::PersonnelCategories, &categories, &error)) {
        messages_->error(error);
        return;
    }
    CmbKatPers->clear();
    for (const kolv::CodeName& c : categories)
        CmbKatPers->addItem(c.name, c.code);
    reloadRecap();
}

void TFormF76RekapSrSpis::reloadRecap() {
    // Both are cleared first, so every exit below shows a consistent, possibly empty, recap.
    rows_.clear();
    totals_.clear();
    const QString month = CmbMesec->currentData().toString();
    // The key must have six characters, four for the year and two for the month, as the date
    // computed below expects.
    if (firm_ <= 0 || month.size() != 6) {
        showRecap();
        return;
    }
    RecapQuery query;
    query.firm = firm_;
    query.month = month;
    // A chosen category narrows the query to that one code; otherwise the query keeps its default
    // range.
    if (RdBtnKatIzbor->isChecked() && CmbKatPers->currentIndex() >= 0)
        query.categoryFrom = query.categoryTo = CmbKatPers->currentData().toInt();
    // "Мъже" sets the upper sex bound to 0 and "Жени" the lower bound to 1; "Общо" keeps both
    // defaults.
    if (RdBtnPolMaje->isChecked())
        query.sexTo = 0;
    else if (RdBtnPolJeni->isChecked())
        query.sexFrom = 1;
    QString error;
    QList<StatPerson> persons;
    if (!loadRecapRows(dm_->db(), query, &rows_, &error) ||
        !loadStatPersons(dm_->db(), firm_, &persons, &error)) {
        messages_->error(error);
        rows_.clear();
        showRecap();
        return;
    }
    totals_ = kolv::worktime::recapTotals(rows_);
    showRecap();
    // The employees on the list on the last day of the previous month.
    const QDate before = QDate(month.left(4).toInt(), month.mid(4, 2).toInt(), 1).addDays(-1);
    // Set after showRecap(), which clears this label when there are no rows, so the count shows
    // even for a month without recap rows.
    LbBroiPredhMes->setText(QStringLiteral("Списъчен брой към %1 : %2")
                                .arg(kolv::formatDate(before))
                                .arg(employeesOn(persons, before)));
}

// All three models are emptied and rebuilt from rows_. In the recap grid the category is text,
// SOTRDNI, SRABDNI and SNOST_TRUD_UVEL get one decimal, and the other columns are whole numbers.
void TFormF76RekapSrSpis::showRecap() {
    recapModel_->setRowCount(0);
    listModel_->setRowCount(0);
    averageModel_->setRowCount(0);
    for (const QVariantMap& r : std::as_const(rows_)) {
        QList<QStandardItem*> recap;
        for (const GridColumn& c : kRecapColumns) {
            const QString name = QString::fromLatin1(c.name);
            const QVariant v = r.value(name);
            if (name == u"IMEKATPERS")
                recap << cell(v.toString(), false);
            else if (name == u"SOTRDNI" || name == u"SRABDNI" || name == u"SNOST_TRUD_UVEL")
                recap << cell(number(v, 1));
            else
                recap << cell(number(v, 0));
        }
        recapModel_->appendRow(recap);
        // Each category also gets one row in the list grid, from SD1 to SD31, and one in the
        // average grid, from SRD1 to SRD31, in the same order as the recap.
        QList<QStandardItem*> list = {cell(r.value(QStringLiteral("IMEKATPERS")).toString(), false)};
        QList<QStandardItem*> average = {cell(r.value(QStringLiteral("IMEKATPERS")).toString(), false)};
        for (int d = 1; d <= 31; ++d) {
            list << cell(number(r.value(QStringLiteral("SD%1").arg(d)), 0));
            average << cell(::average(r.value(QStringLiteral("SRD%1").arg(d)).toDouble()));
        }
        listModel_->appendRow(list);
        averageModel_->appendRow(average);
    }
    // With no rows there is no totals row, and all three summary labels are cleared.
    if (rows_.isEmpty()) {
        LbObshto->clear();
        LbSumSRD1_31->clear();
        LbBroiPredhMes->clear();
        return;
    }
    QStringList totals;
    // Each total is shown with one decimal after its caption; Broi leads the line as a whole
    // number.
    for (const auto& [caption, name] : kTotals)
        totals << QStringLiteral("%1: %2").arg(QString::fromUtf8(caption),
                                               number(totals_.value(QString::fromLatin1(name)), 1));
    LbObshto->setText(QStringLiteral("Общо: ") +
                      QStringLiteral("Брой %1;  ").arg(totals_.value("Broi").toInt()) +
                      totals.join(QStringLiteral(";  ")));
    // The bold totals rows are appended last, from the SumD and SumSRD entries of totals_.
    QList<QStandardItem*> list = {cell(QStringLiteral("Общо: "), false)};
    QList<QStandardItem*> average = {cell(QStringLiteral("Общо: "), false)};
    for (int d = 1; d <= 31; ++d) {
        list << cell(number(totals_.value(QStringLiteral("SumD%1").arg(d)), 0));
        average << cell(::average(totals_.value(QStringLiteral("SumSRD%1").arg(d)).toDouble()));
    }
    for (QStandardItem* i : list + average) {
        QFont f = i->font();
        f.setBold(true);
        i->setFont(f);
    }
    listModel_->appendRow(list);
    averageModel_->appendRow(average);
    const QVariant sum = totals_.value(QStringLiteral("SumSRD1_31"));
    // A null SumSRD1_31 leaves the label empty; otherwise the sum is shown with three decimals.
    LbSumSRD1_31->setText(sum.isNull() ? QString()
                                       : QStringLiteral("Сума на средно-списъчния брой по дни: %1")
                                             .arg(QString::number(sum.toDouble(), 'f', 3)));
}

bool TFormF76RekapSrSpis::report() {
    // The trimmed text must be exactly four digits and above zero: " 2023 " passes, while "0000"
    // and "203" fail.
    static const QRegularExpression fourDigits(QStringLiteral("^\\d{4}$"));
    const QString yearText = EditGodina->text().trimmed();
    if (!fourDigits.match(yearText).hasMatch() || yearText.toInt() < 1) {
        ProgressBar1->hide();
        messages_->warn(QStringLiteral("Годината трябва да е четирицифрено число: ") + yearText);
        return false;
    }
    // Without a firm it returns false silently; the progress bar has not been shown yet.
    if (firm_ <= 0)
        return false;
    const int year = yearText.toInt();
    // Year mode reads one year input; quarter mode takes the combo index plus one, so the first
    // entry is quarter 1.
    const bool annual = RdBtnGodina->isChecked();
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    QString error;
    lastRow_.clear();
    if (annual) {
        StatYearInput input;
        ProgressBar1->setValue(10);
        if (!loadYearInput(dm_->db(), firm_, year, &input, &error)) {
            ProgressBar1->hide();
            messages_->error(error);
            return false;
        }
        ProgressBar1->setValue(30);
        lastRow_ = yearRow(input);
    } else {
        const int quarter = CmbTrimes->currentIndex() + 1;
        QList<StatMonthInput> months;
        if (!loadQuarterInputs(dm_->db(), firm_, year, quarter, &months, &error,
                               [this](int done) { ProgressBar1->setValue(10 * done); })) {
            ProgressBar1->hide();
            messages_->error(error);
            return false;
        }
        lastRow_ = quarterRow(year, quarter, months);
        // The calculated fields are merged into lastRow_ key by key after the quarter row is built
        // from the monthly inputs.
        const StatRow calculated = quarterCalculated(lastRow_);
        for (auto it = calculated.cbegin(); it != calculated.cend(); ++it)
            lastRow_.insert(it.key(), it.value());
    }
    ProgressBar1->setValue(40);
    ProgressBar1->hide();
    kolv::report::PrintParams params;
    params.firm = firm_;
    params.year = year;
    // The quarter is taken from the combo in both modes.
    params.quarter = CmbTrimes->currentIndex() + 1;
    // The document prints the row computed here.
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
    const QString project = annual ? QStringLiteral("RvPrStatistikaGod") : QStringLiteral("RvPrStatistika");
    // The row is registered on a copy of the standard registry, so the document prints the values
    // computed here.
    useStatisticsRow(registry, lastRow_);
    // Without a previewer it returns true after computing lastRow_, and nothing is printed.
    if (!preview_)
        return true;
    return kolv::report::printThroughPreview(project, dm_->db(), params, preview_, messages_, registry);
}
