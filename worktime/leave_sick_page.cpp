/*
 * Builds the leave and sick-leave page as three tabs of database grids, master grids with detail
 * grids under them, plus a separate compensation panel, and runs their add, edit, delete, booking
 * and print actions. setContext binds every grid's model to the connection and wires the row
 * changes, filter radios and insert defaults, once per new connection. setPerson then reloads the
 * grids and the day counters of one SHIFYR. Edits run modal forms through runDialog_, after which
 * afterSave reloads the grid, refilters the details, updates the buttons and emits form76Changed.
 * Until a valid database is set, reloads and filters return at once and the actions ask for a
 * person.
 */
#include "worktime/leave_sick_page.h"

#include "core/dates.h"
#include "core/messages.h"
#include "core/money.h"
#include "ui/db_grid.h"
#include "ui/export_action.h"
#include "ui/print_action.h"
#include "worktime/form_add_upd_boln2007.h"
#include "worktime/form_add_upd_boln_baza.h"
#include "worktime/form_add_upd_boln_g.h"
#include "worktime/form_add_upd_obezst_otp_zapl.h"
#include "worktime/form_add_upd_otp_g.h"
#include "worktime/leave_store.h"
#include "worktime/sick_leave_store.h"
#include "worktime/sick_letter_source.h"
#include "worktime/sick_slip_source.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlField>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace kolv::worktime;

namespace {

QString noPersonMessage() {
    return QStringLiteral(" Не е избрано лице ?!");
}
QString chooseAddMessage() {
    return QStringLiteral(" Изберете добавяне !");
}
QString nothingToDeleteMessage() {
    return QStringLiteral(" Липсват записи за изтриване !");
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* label(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, bool digits, const QString& text = {}) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QString::fromLatin1(name));
    // Days and years go to SMALLINT columns.
    if (digits)
        e->setValidator(new QIntValidator(0, 32767, e));
    return e;
}

// A date column of a record (timestamps at midnight).
QDate dateValue(const QSqlRecord& r, const char* column) {
    // A null column gives an invalid QDate, which callers compare and bind as "no date".
    const QVariant v = r.value(QString::fromLatin1(column));
    return v.isNull() ? QDate() : v.toDateTime().date();
}

// The inverse of dateValue: a valid day becomes midnight and an invalid one a null QVariant, which
// in a filter "= :FIRST_DAY" matches no row.
QVariant timestamp(const QDate& d) {
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// Keys are the upper-cased field names, so lookups such as NVID_OTP work whatever case the driver
// reports. A later field differing only in case replaces an earlier one.
QVariantMap mapOf(const QSqlRecord& r) {
    QVariantMap m;
    for (int i = 0; i < r.count(); ++i)
        m.insert(r.fieldName(i).toUpper(), r.value(i));
    return m;
}

// The two filter radios "all"/"only the selected" (the default) above a detail grid.
QRadioButton* filterRadios(QWidget* parent, QBoxLayout* into, const char* name, const QString& all,
                           const QString& selected) {
    // Returns the "only the selected" radio. The page keeps these in onlySelected_ in creation
    // order, and filterDetails reads them by index: 0 leave payments, 1 and 2 the document's
    // institute and company days, 3 and 4 the older sick leave's fund and company days.
    auto* a = new QRadioButton(all, parent);
    a->setObjectName(QString::fromLatin1(name) + QStringLiteral("Vsichki"));
    auto* s = new QRadioButton(selected, parent);
    s->setObjectName(QString::fromLatin1(name) + QStringLiteral("Selekt"));
    s->setChecked(true);
    auto* group = new QButtonGroup(parent);
    group->addButton(a);
    group->addButton(s);
    auto* row = new QHBoxLayout;
    row->addWidget(a);
    row->addWidget(s);
    row->addStretch(1);
    into->addLayout(row);
    return s;
}

// A grid of one of the person's tables with COLUMNS shown under their titles; its model is made
// when the page gets its database (bindGrid).
DbGridNavigator* makeGrid(QWidget* parent, kolv::Messages* messages, const char* name, const char* modelName,
                          const char* table, const QList<std::pair<const char*, QString>>& columns,
                          bool editable) {
    // The table, the model name and the shown columns with their titles wait in dynamic properties
    // until bindGrid reads them. A read-only grid shows only the four navigation buttons and takes
    // no edits in its view.
    auto* g = new DbGridNavigator(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->view()->setObjectName(QString::fromLatin1(name) + QStringLiteral("View"));
    g->setMessages(messages);
    QStringList names, titles;
    for (const auto& [c, t] : columns) {
        names << QString::fromLatin1(c);
        titles << t;
    }
    g->setProperty("modelName", QString::fromLatin1(modelName));
    g->setProperty("table", QString::fromLatin1(table));
    g->setProperty("columnNames", names);
    g->setProperty("columnTitles", titles);
    g->setVisibleButtons(editable ? DbGridNavigator::AllButtons
                                  : DbGridNavigator::Buttons(DbGridNavigator::First | DbGridNavigator::Prior |
                                                             DbGridNavigator::Next | DbGridNavigator::Last));
    if (!editable)
        g->view()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// The grid's model on DB (owned by OWNER): its table sorted by the first column shown, the other
// columns hidden, no person's rows until the first reload.
void bindGrid(DbGridNavigator* g, QObject* owner, const QSqlDatabase& db) {
    auto* m = new DbTableModel(owner, db);
    m->setObjectName(g->property("modelName").toString());
    m->setTable(g->property("table").toString());
    const QStringList names = g->property("columnNames").toStringList();
    const QStringList titles = g->property("columnTitles").toStringList();
    // Sorting needs the first shown column to exist in the table. Otherwise fieldIndex gives -1
    // and no sort is set.
    const int first = m->fieldIndex(names.first());
    if (first >= 0)
        m->setSort(first, Qt::AscendingOrder);
    for (int i = 0; i < names.size(); ++i)
        m->setHeaderData(m->fieldIndex(names.at(i)), Qt::Horizontal, titles.at(i));
    m->setBoundFilter(QStringLiteral("SHIFYR = :SHIFYR"), {{QStringLiteral("SHIFYR"), 0}});
    g->setModel(m);
    // Every table column whose name isn't in the shown list is hidden. Names are compared exactly,
    // so their case must match the record's field names.
    for (int c = 0; c < m->columnCount(); ++c)
        g->view()->setColumnHidden(c, !names.contains(m->record().fieldName(c)));
}

// Re-reads the grid with the rows of WHERE and stands on the row of AUTONUM, or on the last row.
void reloadRows(DbGridNavigator* grid, const QString& where, const QVariantMap& values, int autonum) {
    // The model is the DbTableModel that bindGrid set. Before setContext the grid has none and
    // nothing is read.
    auto* m = static_cast<DbTableModel*>(grid->model());
    if (!m)
        return;
    m->setBoundFilter(where, values);
    grid->reload();
    // The grid stands on the last row by default, or -1 for an empty grid. With AUTONUM > 0 the
    // matching row wins, the last of several matches: on rows 0 to 9 with AUTONUM 57 at row 3 it
    // stands on row 3, while -1 or 0 stands on row 9.
    int row = m->rowCount() - 1;
    if (autonum > 0)
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->record(r).value(QStringLiteral("AUTONUM")).toInt() == autonum)
                row = r;
    grid->setCurrentRow(row);
}

// Shows COLUMN of the grid as code and name from the code table TABLE.
void showKindNames(const QSqlDatabase& db, kolv::Messages* messages, DbGridNavigator* grid,
                   const char* column, const char* table, const char* codeColumn, const char* nameColumn) {
    // On failure the error is shown and the grid gets no lookup for the column.
    DbCodeNames items;
    QString error;
    if (kolv::app::readCodeNames(db, QString::fromLatin1(table), QString::fromLatin1(codeColumn),
                                 QString::fromLatin1(nameColumn), &items, &error))
        grid->setLookup(QString::fromLatin1(column), items);
    else
        messages->error(error);
}

// An empty record comes back when there is no grid, no model or no current row. Every value read
// from it is then null and AUTONUM reads as 0, which the actions take as "no row".
QSqlRecord currentOf(DbGridNavigator* grid) {
    if (!grid || !grid->model() || grid->currentRow() < 0)
        return {};
    return grid->currentRecord();
}

} // namespace

// counterYear_ is fixed at construction to the current year, and both loadDayTotals and the older
// sick-leave form use it. runDialog_ and preview_ are the calls runEditor and the prints go
// through; by default they run exec and do nothing. The four editor forms are made once here and
// prepared anew for each edit.
TLeaveSickPage::TLeaveSickPage(kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), messages_(messages), counterYear_(QDate::currentDate().year()),
      baseWindow_(defaultBaseWindow()) {
    setObjectName(QStringLiteral("LeaveSickPage"));
    runDialog_ = [](QDialog* d) { return d->exec(); };
    preview_ = [](const kolv::report::PageModel&) {};
    formOtpG_ = new TFormAddUpdOtpG(messages_, this);
    formBoln2007_ = new TFormAddUpdBoln2007(messages_, this);
    formBolnG_ = new TFormAddUpdBolnG(messages_, this);
    formBolnBaza_ = new TFormAddUpdBolnBaza(messages_, this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    PagCtrOtpBoln = new QTabWidget(this);
    PagCtrOtpBoln->setObjectName(QStringLiteral("PagCtrOtpBoln"));
    v->addWidget(PagCtrOtpBoln);
    // The tabs are leave, documents, then older sick leave. The radios of onlySelected_ are
    // created in this order too, which filterDetails relies on.
    PagCtrOtpBoln->addTab(buildLeavePage(), QStringLiteral("Отпуски"));
    PagCtrOtpBoln->addTab(buildDocumentPage(), QStringLiteral("Болнични след 01.01.2007"));
    PagCtrOtpBoln->addTab(buildOlderPage(), QStringLiteral("Болнични"));
    // Sets the first enabled states before any person is set.
    updateButtons();
}

QWidget* TLeaveSickPage::buildLeavePage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabOtpuski"));
    auto* grid = new QGridLayout(page);

    auto* archive = new QGroupBox(QStringLiteral("Архив - отпуски "), page);
    auto* av = new QVBoxLayout(archive);
    DBGridOtpG = makeGrid(this, messages_, "DBGridOtpG", "SmpOtpG", "OTP_G",
                          {{"N_DATA_OTP", QStringLiteral("От дата")},
                           {"K_DATA_OTP", QStringLiteral("До дата")},
                           {"DNI_OTP", QStringLiteral("Дни")},
                           {"NVID_OTP", QStringLiteral("Вид отпуск")},
                           {"KT_OTP", QStringLiteral("Кодекс")},
                           {"ZAP_NUM", QStringLiteral("Зап.№")},
                           {"ZAP_DATE", QStringLiteral("Дата")},
                           {"MOLBA_NUM", QStringLiteral("Молба №")},
                           {"MOLBA_DATE", QStringLiteral("Дата")}},
                          false);
    av->addWidget(DBGridOtpG);
    auto* ab = new QHBoxLayout;
    QPushButton* add = button(archive, "BitBtnOtpAdd", QStringLiteral("Добавяне"));
    QPushButton* red = button(archive, "BitBtnOtpRed", QStringLiteral("Редакция"));
    QPushButton* del = button(archive, "BitBtnOtpDel", QStringLiteral("Изтриване"));
    // The archive's add, edit and delete join sheetButtons_, which updateButtons enables only for
    // a person with a sheet.
    sheetButtons_ << add << red << del;
    LbNeplOtp = label(archive, "LbNeplOtp");
    for (QWidget* w : {static_cast<QWidget*>(add), static_cast<QWidget*>(red), static_cast<QWidget*>(del)})
        ab->addWidget(w);
    ab->addWidget(LbNeplOtp, 1);
    av->addLayout(ab);
    connect(add, &QPushButton::clicked, this, &TLeaveSickPage::BitBtnOtpAddClick);
    connect(red, &QPushButton::clicked, this, &TLeaveSickPage::BitBtnOtpRedClick);
    // A double click on a leave edits it like the edit button does.
    connect(DBGridOtpG->view(), &QTableView::doubleClicked, this, &TLeaveSickPage::BitBtnOtpRedClick);
    connect(del, &QPushButton::clicked, this, &TLeaveSickPage::BitBtnOtpDelClick);
    grid->addWidget(archive, 0, 0, 1, 2);

    auto* pay = new QGroupBox(QStringLiteral("Отпуски за изплащане "), page);
    auto* pv = new QVBoxLayout(pay);
    // Index 0 of onlySelected_ filters the payment rows by the current leave.
    onlySelected_ << filterRadios(pay, pv, "RdGrpOtpP", QStringLiteral("Всички отпуски"),
                                  QStringLiteral("Само селектирания"));
    DBGridOtpP = makeGrid(this, messages_, "DBGridOtpP", "SmpOtpP", "OTP_P",
                          {{"GGGGMM", QStringLiteral("ГГГГММ")},
                           {"DNI", QStringLiteral("Дни")},
                           {"GOD", QStringLiteral("Година")}},
                          true);
    pv->addWidget(DBGridOtpP);
    QPushButton* order = button(pay, "BitBtnZapOtp", QStringLiteral("Заповед"));
    pv->addWidget(order);
    connect(order, &QPushButton::clicked, this, &TLeaveSickPage::BitBtnZapOtpClick);
    grid->addWidget(pay, 1, 0);

    auto* orderBox = new QGroupBox(QStringLiteral("Данни за заповед "), page);
    auto* ov = new QVBoxLayout(orderBox);
    auto* kindBox = new QGroupBox(QStringLiteral("Вид заповед "), orderBox);
    kindBox->setObjectName(QStringLiteral("RdGrpVidZap"));
    auto* kv = new QVBoxLayout(kindBox);
    // Button ids 0, 1 and 2 follow the order of LeaveOrder (Grant, Interrupt, Cancel), since
    // RdGrpVidZapClick and BitBtnZapOtpClick cast the checked id to it.
    RdGrpVidZap = new QButtonGroup(this);
    const QStringList kinds = {QStringLiteral("Разрешаване на отпуск"),
                               QStringLiteral("Прекратяване на отпуск"),
                               QStringLiteral("Анулиране на отпуск")};
    for (int i = 0; i < kinds.size(); ++i) {
        auto* r = new QRadioButton(kinds.at(i), kindBox);
        r->setObjectName(QStringLiteral("RdVidZap%1").arg(i));
        RdGrpVidZap->addButton(r, i);
        kv->addWidget(r);
    }
    RdGrpVidZap->button(0)->setChecked(true);
    connect(RdGrpVidZap, &QButtonGroup::idClicked, this, &TLeaveSickPage::RdGrpVidZapClick);
    ov->addWidget(kindBox);
    auto* of = new QGridLayout;
    EditDniPrek = edit(orderBox, "EditDniPrek", true);
    // When an order is printed, the three edits' texts go into the order row as DNIPREKOTP, OSNKT
    // and OSNMOLBOLN; this one starts with a default legal ground.
    EditOsnKT = edit(orderBox, "EditOsnKT", false, QStringLiteral("чл.175  ал.1"));
    EditOsnMolBoln = edit(orderBox, "EditOsnMolBoln", false, QStringLiteral("__ /__.__.____ г."));
    of->addWidget(new QLabel(QStringLiteral("Брой дни за прекр. на отпуск"), orderBox), 0, 0);
    of->addWidget(EditDniPrek, 0, 1);
    of->addWidget(new QLabel(QStringLiteral("Основание"), orderBox), 1, 0);
    of->addWidget(EditOsnKT, 1, 1);
    of->addWidget(new QLabel(QStringLiteral("Молба/доклад/ болн.лист №/дата"), orderBox), 2, 0);
    of->addWidget(EditOsnMolBoln, 2, 1);
    ov->addLayout(of);
    LbZapHint = label(orderBox, "LbZapHint");
    LbZapHint->setWordWrap(true);
    ov->addWidget(LbZapHint);
    grid->addWidget(orderBox, 1, 1);

    auto* entitled = new QGroupBox(QStringLiteral("Полагащ се отпуск"), page);
    auto* ev = new QVBoxLayout(entitled);
    DBGridOtpSt = makeGrid(this, messages_, "DBGridOtpSt", "SmpOtpSt", "OTP_STARI",
                           {{"DNI", QStringLiteral("Дни")}, {"GOD", QStringLiteral("Година")}}, true);
    ev->addWidget(DBGridOtpSt);
    grid->addWidget(entitled, 2, 0);
    auto* study = new QGroupBox(QStringLiteral("Отп.чл.169/учен./"), page);
    auto* sv = new QVBoxLayout(study);
    DBGridOtpUch = makeGrid(this, messages_, "DBGridOtpUch", "SmpOtpUch", "OTP_UCH",
                            {{"DNI", QStringLiteral("Дни")}, {"GOD_UCH", QStringLiteral("Уч.година")}}, true);
    sv->addWidget(DBGridOtpUch);
    grid->addWidget(study, 2, 1);

    auto* book = new QGroupBox(QStringLiteral("Автоматично актуал. на данни "), page);
    auto* bg = new QGridLayout(book);
    // Digits only. Empty text reads as 0 through toInt, which makes that half of the booking
    // Skipped.
    EditOtpDni = edit(book, "EditOtpDni", true);
    EditOtpGod = edit(book, "EditOtpGod", true);
    EditOtpGgggmm = edit(book, "EditOtpGgggmm", true);
    EditUchDni = edit(book, "EditUchDni", true);
    EditUchGod = edit(book, "EditUchGod", true);
    EditUchGgggmm = edit(book, "EditUchGgggmm", true);
    const QStringList heads = {QStringLiteral("Дни"), QStringLiteral("Година"), QStringLiteral("ГГГГММ")};
    for (int i = 0; i < 3; ++i)
        bg->addWidget(new QLabel(heads.at(i), book), 0, i + 1);
    bg->addWidget(new QLabel(QStringLiteral("Полагащ се отпуск"), book), 1, 0);
    bg->addWidget(new QLabel(QStringLiteral("Отп.чл.169/учен./"), book), 2, 0);
    const QList<QLineEdit*> edits = {EditOtpDni, EditOtpGod, EditOtpGgggmm,
                                     EditUchDni, EditUchGod, EditUchGgggmm};
    // Each edit goes to row 1 + i / 3 and column 1 + i % 3: EditUchGod, i 4, lands in row 2,
    // column 2 under "Година".
    for (int i = 0; i < edits.size(); ++i)
        bg->addWidget(edits.at(i), 1 + i / 3, 1 + i % 3);
    QPushButton* zapAkt = button(book, "BitBtnZapAkt", QStringLiteral("Запис и актуализация"));
    bg->addWidget(zapAkt, 3, 0, 1, 4);
    connect(zapAkt, &QPushButton::clicked, this, &TLeaveSickPage::BitBtnZapAktClick);
    grid->addWidget(book, 3, 0);

    // Run once so the default Grant hides the interrupt days, the order-ground fields and the
    // hint.
    RdGrpVidZapClick();
    return page;
}

// The tab of documents after 2007: the document archive with its details and counters, the
// institute's and the company's day rows, and the bases of the sick-leave computation with their
// sums.
QWidget* TLeaveSickPage::buildDocumentPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabBoln2007"));
    auto* grid = new QGridLayout(page);
    auto* docs =
        new QGroupBox(QStringLiteral("Архив болнични, дкларации за бременност и раждане, декларации за "
                                     "промяна на обстоятелствата "),
                      page);
    auto* dv = new QVBoxLayout(docs);
    DBGridBoln2007 = makeGrid(this, messages_, "DBGridBoln2007", "SmpBoln2007", "BOLN2007",
                              {{"GGGGMM", QStringLiteral("Год.мес.")},
                               {"BOLN_NUM", QStringLiteral("Болничен №")},
                               {"DOK_DATA_OT", QStringLiteral("В болн.от")},
                               {"DOK_DATA_DO", QStringLiteral("В болн. до")},
                               {"DOK_DNI", QStringLiteral("Дни")},
                               {"DOK_VID", QStringLiteral("Вид")},
                               {"P_V_BOLN_KOD", QStringLiteral("Първичен/продължение")},
                               {"MKB", QStringLiteral("МКБ")},
                               {"BOLN_PORED", QStringLiteral("№ по ред")}},
                              false);
    dv->addWidget(DBGridBoln2007);
    // The details of the current document.
    auto* details = new QGridLayout;
    // Each label pointer member is filled through its address, paired with its object name and the
    // caption of the same index.
    const QList<QPair<QLabel**, const char*>> detailLabels = {
        {&LbOsnDok, "LbOsnDok"},   {&LbSamoPril, "LbSamoPril"}, {&LbBroiPril, "LbBroiPril"},
        {&LbKodPril, "LbKodPril"}, {&LbMkb, "LbMkb"},           {&LbPyrvVtor, "LbPyrvVtor"}};
    const QStringList captions = {QStringLiteral("Основен документ:"),
                                  QStringLiteral("Само приложение:"),
                                  QStringLiteral("Брой на приложените документи:"),
                                  QStringLiteral("Кодове на приложени документи:"),
                                  QStringLiteral("МКБ"),
                                  QStringLiteral("Първичен/продължение:")};
    for (int i = 0; i < detailLabels.size(); ++i) {
        // Two pairs go on each row: i 3 puts its caption in row 1, column 2 and its label in
        // column 3. Columns 1 and 3 take the stretch.
        details->addWidget(new QLabel(captions.at(i), docs), i / 2, (i % 2) * 2);
        *detailLabels.at(i).first = label(docs, detailLabels.at(i).second);
        details->addWidget(*detailLabels.at(i).first, i / 2, (i % 2) * 2 + 1);
    }
    details->setColumnStretch(1, 1);
    details->setColumnStretch(3, 1);
    dv->addLayout(details);
    auto* db = new QHBoxLayout;
    const char* names[] = {"BitBtnBoln2007Add", "BitBtnBoln2007Red", "BitBtnBoln2007Del"};
    const QStringList texts = {QStringLiteral("Добавяне"), QStringLiteral("Редакция"),
                               QStringLiteral("Изтриване")};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = button(docs, names[i], texts.at(i));
        // These three buttons join sheetButtons_ like the leave archive's.
        sheetButtons_ << b;
        db->addWidget(b);
        // Action 0 adds, 1 edits and 2 deletes.
        connect(b, &QPushButton::clicked, this, [this, i] { BitBtnBoln2007Click(i); });
    }
    // A double click edits the current document.
    connect(DBGridBoln2007->view(), &QTableView::doubleClicked, this, [this] { BitBtnBoln2007Click(1); });
    BitBtnZapMaich = button(docs, "BitBtnZapMaich", QStringLiteral("Заповед отпуск майч."));
    BitBtnPril18 = button(docs, "BitBtnPril18", QStringLiteral("Декл.приложение 18"));
    db->addWidget(BitBtnZapMaich);
    db->addWidget(BitBtnPril18);
    connect(BitBtnZapMaich, &QPushButton::clicked, this, &TLeaveSickPage::BitBtnZapMaichClick);
    // The declaration form is printed from the data of the institute's files.
    connect(BitBtnPril18, &QPushButton::clicked, this, &TLeaveSickPage::printAnnex15);
    dv->addLayout(db);
    auto* counters = new QHBoxLayout;
    LbObshtoBoln = label(docs, "LbObshtoBoln");
    LbBolnGod = label(docs, "LbBolnGod");
    LbBremRagd = label(docs, "LbBremRagd");
    for (QLabel* l : {LbObshtoBoln, LbBolnGod, LbBremRagd})
        counters->addWidget(l);
    dv->addLayout(counters);
    grid->addWidget(docs, 0, 0, 1, 2);

    auto* noi = new QGroupBox(QStringLiteral("Болнични за изплащане от НОИ + ФИРМА "), page);
    auto* nv = new QVBoxLayout(noi);
    // Index 1 of onlySelected_ filters the institute's day rows by the current document's first
    // day.
    onlySelected_ << filterRadios(noi, nv, "RdGrpBolnNoi", QStringLiteral("Всички"),
                                  QStringLiteral("Селектирания"));
    DBGridBoln2007Noi = makeGrid(this, messages_, "DBGridBoln2007Noi", "SmpBoln2007Noi", "BOLN2007_NOI",
                                 {{"DOK_DATA_OT", QStringLiteral("От дата")},
                                  {"GGGGMM", QStringLiteral("ГГГГММ")},
                                  {"DEN_OT", QStringLiteral("От ден")},
                                  {"DEN_DO", QStringLiteral("До ден вкл.")},
                                  {"DOK_DNI", QStringLiteral("Раб. дни общо")}},
                                 true);
    nv->addWidget(DBGridBoln2007Noi);
    grid->addWidget(noi, 1, 0);
    auto* firma = new QGroupBox(QStringLiteral("Болнични за изплащане от фирамата"), page);
    auto* fv = new QVBoxLayout(firma);
    // Index 2 of onlySelected_ filters the company's day rows by the current document's first day.
    onlySelected_ << filterRadios(firma, fv, "RdGrpBolnFirma2007", QStringLiteral("Всички"),
                                  QStringLiteral("Селектирания"));
    DBGridBoln2007Firma =
        makeGrid(this, messages_, "DBGridBoln2007Firma", "SmpBoln2007Firma", "BOLN2007_FIRMA",
                 {{"DOK_DATA_OT", QStringLiteral("От дата")},
                  {"GGGGMM", QStringLiteral("ГГГГММ")},
                  {"DOK_DNI", QStringLiteral("Дни")}},
                 true);
    fv->addWidget(DBGridBoln2007Firma);
    grid->addWidget(firma, 1, 1);

    auto* base = new QGroupBox(QStringLiteral("Бази за изчисляване на болничен "), page);
    auto* bv = new QVBoxLayout(base);
    auto* window = new QHBoxLayout;
    // These labels show the base window's first and last month, written by loadBaseTotals.
    LbBzN = label(base, "LbBzN");
    LbBzK = label(base, "LbBzK");
    window->addWidget(LbBzN);
    window->addWidget(LbBzK);
    window->addStretch(1);
    // The certificate of pay before termination; printed by the payroll.
    auto* udost = new QPushButton(QStringLiteral("Удостоверение"), base);
    udost->setObjectName(QStringLiteral("BitBtnBolnUdost"));
    window->addWidget(udost);
    bv->addLayout(window);
    DBGridBolnBaza = makeGrid(this, messages_, "DBGridBolnBaza", "SmpBolnBaza", "BOLN_BAZA",
                              {{"GGGGMM", QStringLiteral("Ггггмм")},
                               {"RAB_DNI", QStringLiteral("Раб.дни")},
                               {"OTR_DNI", QStringLiteral("Отр.дни")},
                               {"BOLN_DNI_RABOTOD", QStringLiteral("Болн.раб.")},
                               {"BOLN_DNI", QStringLiteral("Болн.НОИ")},
                               {"NEPL_OTP_DNI", QStringLiteral("Непл.дни")},
                               {"BTV_FRZ", QStringLiteral("БТВ/лв./")},
                               {"BOLN_LV", QStringLiteral("Болн./лв./")},
                               {"NEPL_OTP_LV", QStringLiteral("Непл.отп./лв./")},
                               {"DOD", QStringLiteral("ДОД/лв./")},
                               {"OSIG_VNOS", QStringLiteral("Осиг.вн./лв./")},
                               {"BRUTNO_LV", QStringLiteral("Брутно/лв./")},
                               {"NETNO_LV", QStringLiteral("Нетно/лв./")}},
                              false);
    bv->addWidget(DBGridBolnBaza);
    // The window's sums line, written by loadBaseTotals.
    LbBazaSum = label(base, "LbBazaSum");
    bv->addWidget(LbBazaSum);
    auto* bb = new QHBoxLayout;
    QPushButton* badd = button(base, "BitBtnBazaAdd", QStringLiteral("Добавяне"));
    QPushButton* bred = button(base, "BitBtnBazaRed", QStringLiteral("Редакция"));
    QPushButton* bexcel = button(base, "BitBtnBazaExcel", QStringLiteral(" > Excel"));
    QPushButton* bfish = button(base, "BitBtnFishBolnBaza", QStringLiteral("Фиш болничен"));
    connect(bfish, &QPushButton::clicked, this, &TLeaveSickPage::printSickSlip);
    bb->addWidget(badd);
    bb->addWidget(bred);
    bb->addWidget(bexcel);
    bb->addWidget(bfish);
    bb->addStretch(1);
    bv->addLayout(bb);
    // Exports the base grid's view as shown, under the title "База болничен".
    connect(bexcel, &QPushButton::clicked, this, [this] {
        kolv::ui::exportGrid(this, messages_, QStringLiteral("База болничен"), DBGridBolnBaza->view());
    });
    // true adds a base row, false edits the current one.
    connect(badd, &QPushButton::clicked, this, [this] { BitBtnBazaClick(true); });
    connect(bred, &QPushButton::clicked, this, [this] { BitBtnBazaClick(false); });
    grid->addWidget(base, 2, 0, 1, 2);
    return page;
}

// The tab of older sick leave: the archive, then the fund's and the company's day rows, both
// linked to the current sick leave.
QWidget* TLeaveSickPage::buildOlderPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("TabBolnG"));
    auto* grid = new QGridLayout(page);
    auto* archive = new QGroupBox(QStringLiteral("Архив болнични "), page);
    auto* av = new QVBoxLayout(archive);
    DBGridBolnG = makeGrid(this, messages_, "DBGridBolnG", "SmpBolnG", "BOLN_G",
                           {{"N_DATA_BOLN", QStringLiteral("От дата")},
                            {"K_DATA_BOLN", QStringLiteral("До дата")},
                            {"DNI_BOLN_OB", QStringLiteral("Дни")},
                            {"VID_BOLN", QStringLiteral("Вид болничен")},
                            {"BAZA_BOLN", QStringLiteral("База")},
                            {"MKB", QStringLiteral("МКБ")},
                            {"P_V_BOLN_KOD", QStringLiteral("Първичен/продължение")}},
                           false);
    av->addWidget(DBGridBolnG);
    auto* ab = new QHBoxLayout;
    const char* names[] = {"BitBtnBolnAdd", "BitBtnBolnRed", "BitBtnBolnDel"};
    const QStringList texts = {QStringLiteral("Добавяне"), QStringLiteral("Редакция"),
                               QStringLiteral("Изтриване")};
    // These buttons stay out of sheetButtons_, so updateButtons leaves them enabled whatever the
    // sheet.
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = button(archive, names[i], texts.at(i));
        ab->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { BitBtnBolnGClick(i); });
    }
    connect(DBGridBolnG->view(), &QTableView::doubleClicked, this, [this] { BitBtnBolnGClick(1); });
    LbDete = label(archive, "LbDete");
    LbBolen = label(archive, "LbBolen");
    ab->addWidget(LbDete);
    ab->addWidget(LbBolen);
    av->addLayout(ab);
    grid->addWidget(archive, 0, 0, 1, 2);

    auto* doo = new QGroupBox(QStringLiteral("Болнични за изплащане от ДОО "), page);
    auto* dv = new QVBoxLayout(doo);
    // Index 3 of onlySelected_ filters the fund's day rows by the current sick leave's first day.
    onlySelected_ << filterRadios(doo, dv, "RdGrpBolnP", QStringLiteral("Всички болнични"),
                                  QStringLiteral("Само селектирания"));
    // One column list serves both day grids, BOLN_P and BOLN_FIRMA.
    const QList<std::pair<const char*, QString>> dayColumns = {{"N_DATA_P", QStringLiteral("От дата")},
                                                               {"GGGGMM", QStringLiteral("ГГГГММ")},
                                                               {"DNI_BOLN_P", QStringLiteral("Дни")},
                                                               {"PROCENT_BOLN", QStringLiteral("%")},
                                                               {"BOLNMMESGGGGMM", QStringLiteral("М.мес.")}};
    DBGridBolnP = makeGrid(this, messages_, "DBGridBolnP", "SmpBolnP", "BOLN_P", dayColumns, true);
    dv->addWidget(DBGridBolnP);
    grid->addWidget(doo, 1, 0);
    auto* firm = new QGroupBox(QStringLiteral("Болнични за изплащане от фирмата "), page);
    auto* fv = new QVBoxLayout(firm);
    // Index 4 of onlySelected_ filters the company's day rows by the current sick leave's first
    // day.
    onlySelected_ << filterRadios(firm, fv, "RdGrpBolnFirma", QStringLiteral("Всички болнични"),
                                  QStringLiteral("Само селектирания"));
    DBGridBolnFirma =
        makeGrid(this, messages_, "DBGridBolnFirma", "SmpBolnFirma", "BOLN_FIRMA", dayColumns, true);
    fv->addWidget(DBGridBolnFirma);
    LbDniFirma = label(firm, "LbDniFirma");
    fv->addWidget(LbDniFirma);
    grid->addWidget(firm, 1, 1);
    return page;
}

// Firm and month are taken on every call. The grids are bound, the names read and the signals
// connected only when the connection name differs from the last one, so repeated calls with the
// same connection change only firm and month.
void TLeaveSickPage::setContext(QSqlDatabase db, int firm, const QString& ggggmm) {
    const bool newDatabase = !db_.isValid() || db_.connectionName() != db.connectionName();
    db_ = db;
    firm_ = firm;
    month_ = ggggmm;
    if (!newDatabase)
        return;
    // The models live on the page's connection; tables, columns and links are set once.
    const QList<DbGridNavigator*> grids = {
        DBGridOtpG,          DBGridOtpP,     DBGridOtpSt, DBGridOtpUch, DBGridBoln2007, DBGridBoln2007Noi,
        DBGridBoln2007Firma, DBGridBolnBaza, DBGridBolnG, DBGridBolnP,  DBGridBolnFirma};
    for (DbGridNavigator* g : grids)
        bindGrid(g, this, db_);
    // The kinds are shown by name.
    showKindNames(db_, messages_, DBGridOtpG, "NVID_OTP", "OTP_VID", "NVID_OTP", "IMEOTPUSK");
    showKindNames(db_, messages_, DBGridBolnG, "VID_BOLN", "TIP_BOLN", "VID_BOLN", "IME_BOLN");
    // The document grid reads its DOK_VID names from the same TIP_BOLN table as the older sick
    // leave's VID_BOLN.
    showKindNames(db_, messages_, DBGridBoln2007, "DOK_VID", "TIP_BOLN", "VID_BOLN", "IME_BOLN");
    QString error;
    // The same two code tables are kept as lists for showDocumentDetails. A failure of the first
    // skips the second read and shows the error.
    if (!kolv::app::readCodeNames(db_, QStringLiteral("TIP_BOLN"), QStringLiteral("VID_BOLN"),
                                  QStringLiteral("IME_BOLN"), &sickKindNames_, &error) ||
        !kolv::app::readCodeNames(db_, QStringLiteral("BOLN_PYRV_VTOR"), QStringLiteral("P_V_BOLN_KOD"),
                                  QStringLiteral("P_V_BOLN_TEXT"), &primaryNames_, &error))
        messages_->error(error);
    // New detail rows belong to the person and to the current master row.
    auto link = [this](DbGridNavigator* detail, DbGridNavigator* master, const char* column,
                       const char* masterColumn) {
        // Each new detail row takes the person's shifyr_ at the moment of insert and, when there
        // is a master, the master's current value. For example, a new OTP_P row gets N_DATA_OP
        // equal to the current leave's N_DATA_OTP. setGenerated makes the insert write the column.
        connect(detail->model(), &QSqlTableModel::primeInsert, this,
                [this, master, column, masterColumn](int, QSqlRecord& r) {
                    r.setValue(QStringLiteral("SHIFYR"), shifyr_);
                    r.setGenerated(QStringLiteral("SHIFYR"), true);
                    if (master && column) {
                        r.setValue(QString::fromLatin1(column),
                                   currentRecord(master).value(QString::fromLatin1(masterColumn)));
                        r.setGenerated(QString::fromLatin1(column), true);
                    }
                });
    };
    link(DBGridOtpP, DBGridOtpG, "N_DATA_OP", "N_DATA_OTP");
    // Entitlement and study rows have no master and take only the person.
    link(DBGridOtpSt, nullptr, nullptr, nullptr);
    link(DBGridOtpUch, nullptr, nullptr, nullptr);
    link(DBGridBoln2007Noi, DBGridBoln2007, "DOK_DATA_OT", "DOK_DATA_OT");
    link(DBGridBoln2007Firma, DBGridBoln2007, "DOK_DATA_OT", "DOK_DATA_OT");
    link(DBGridBolnP, DBGridBolnG, "N_DATA_P", "N_DATA_BOLN");
    link(DBGridBolnFirma, DBGridBolnG, "N_DATA_P", "N_DATA_BOLN");
    // A new day row paid by the fund takes the percentage of the current sick leave's kind.
    connect(DBGridBolnP->model(), &QSqlTableModel::primeInsert, this, [this](int, QSqlRecord& r) {
        QVariant percent;
        QString error;
        if (sickKindPercent(db_, currentRecord(DBGridBolnG).value(QStringLiteral("VID_BOLN")).toInt(),
                            &percent, &error)) {
            r.setValue(QStringLiteral("PROCENT_BOLN"), percent);
            r.setGenerated(QStringLiteral("PROCENT_BOLN"), true);
        }
    });
    // A change of master row refilters its details and refreshes the buttons and the document's
    // detail labels.
    for (DbGridNavigator* master : {DBGridOtpG, DBGridBoln2007, DBGridBolnG})
        connect(master, &DbGridNavigator::currentRowChanged, this, [this] {
            filterDetails();
            updateButtons();
        });
    // Switching any filter radio refilters all five detail grids.
    for (QRadioButton* r : std::as_const(onlySelected_))
        connect(r, &QRadioButton::toggled, this, &TLeaveSickPage::filterDetails);
    // Entitlement and day rows typed in the grids change the counters.
    for (DbGridNavigator* g : {DBGridBolnFirma, DBGridOtpSt, DBGridOtpUch})
        connect(g, &DbGridNavigator::applied, this, &TLeaveSickPage::loadDayTotals);
}

// The grids are reloaded before the counters. hasSheet_ takes effect through reloadAll's
// updateButtons.
void TLeaveSickPage::setPerson(int shifyr, const QSqlRecord& person, bool hasSheet) {
    shifyr_ = shifyr;
    person_ = person;
    hasSheet_ = hasSheet;
    reloadAll();
    loadDayTotals();
}

// Only the enabled states depend on the sheet, so nothing is reloaded.
void TLeaveSickPage::setHasSheet(bool hasSheet) {
    hasSheet_ = hasSheet;
    updateButtons();
}

// Only the base grid depends on the window. Its reload also rewrites the window labels and the
// sums.
void TLeaveSickPage::setBaseWindow(const BaseWindow& window) {
    baseWindow_ = window;
    if (db_.isValid())
        reload(DBGridBolnBaza);
}

// Only the master and stand-alone grids are reloaded here. The five detail grids are read
// afterwards by filterDetails, so it sees the masters' new current rows.
void TLeaveSickPage::reloadAll() {
    if (!db_.isValid())
        return;
    for (DbGridNavigator* g :
         {DBGridOtpG, DBGridOtpSt, DBGridOtpUch, DBGridBoln2007, DBGridBolnBaza, DBGridBolnG})
        reload(g);
    filterDetails();
    updateButtons();
}

void TLeaveSickPage::reload(DbGridNavigator* grid, int autonum) {
    // The base grid shows only the window's months, compared as GGGGMM keys: FIRST "202301" and
    // LAST "202312" keep the rows of 2023. Its totals are read again after each reload.
    if (grid == DBGridBolnBaza) {
        reloadRows(grid, QStringLiteral("SHIFYR = :SHIFYR and GGGGMM between :FIRST and :LAST"),
                   {{QStringLiteral("SHIFYR"), shifyr_},
                    {QStringLiteral("FIRST"), baseWindow_.first},
                    {QStringLiteral("LAST"), baseWindow_.last}},
                   autonum);
        loadBaseTotals();
    } else {
        reloadRows(grid, QStringLiteral("SHIFYR = :SHIFYR"), {{QStringLiteral("SHIFYR"), shifyr_}}, autonum);
    }
}

// Each detail grid is read with either all the person's rows or, with its "only the selected"
// radio on, the rows whose date column equals the master's current date at midnight. With no
// current master row the date is null and the grid shows nothing. Afterwards each grid stands on
// its last row.
void TLeaveSickPage::filterDetails() {
    if (!db_.isValid())
        return;
    struct Detail {
        DbGridNavigator* grid;
        DbGridNavigator* master;
        const char* column;
        const char* masterColumn;
        QRadioButton* only;
    };
    // Radio indexes follow the creation order of onlySelected_. value() gives nullptr for a
    // missing index, and that grid then shows all the person's rows.
    const Detail details[] = {
        {DBGridOtpP, DBGridOtpG, "N_DATA_OP", "N_DATA_OTP", onlySelected_.value(0)},
        {DBGridBoln2007Noi, DBGridBoln2007, "DOK_DATA_OT", "DOK_DATA_OT", onlySelected_.value(1)},
        {DBGridBoln2007Firma, DBGridBoln2007, "DOK_DATA_OT", "DOK_DATA_OT", onlySelected_.value(2)},
        {DBGridBolnP, DBGridBolnG, "N_DATA_P", "N_DATA_BOLN", onlySelected_.value(3)},
        {DBGridBolnFirma, DBGridBolnG, "N_DATA_P", "N_DATA_BOLN", onlySelected_.value(4)},
    };
    for (const Detail& d : details) {
        auto* m = static_cast<DbTableModel*>(d.grid->model());
        if (d.only && d.only->isChecked())
            m->setBoundFilter(
                QStringLiteral("SHIFYR = :SHIFYR and %1 = :FIRST_DAY").arg(QString::fromLatin1(d.column)),
                {{QStringLiteral("SHIFYR"), shifyr_},
                 {QStringLiteral("FIRST_DAY"),
                  timestamp(dateValue(currentRecord(d.master), d.masterColumn))}});
        else
            m->setBoundFilter(QStringLiteral("SHIFYR = :SHIFYR"), {{QStringLiteral("SHIFYR"), shifyr_}});
        d.grid->reload();
        d.grid->setCurrentRow(m->rowCount() - 1);
    }
}

void TLeaveSickPage::updateButtons() {
    // The sheet buttons need both a sheet and a person.
    for (QPushButton* b : std::as_const(sheetButtons_))
        b->setEnabled(hasSheet_ && shifyr_ > 0);
    // Without a current document the kind reads as 0, for which maternityOrderProject returns an
    // empty project, so the order button is off.
    const int kind = currentRecord(DBGridBoln2007).value(QStringLiteral("DOK_VID")).toInt();
    BitBtnZapMaich->setEnabled(!maternityOrderProject(kind).isEmpty());
    BitBtnPril18->setEnabled(isSickCertificate(kind));
    showDocumentDetails();
}

// With no current document every value is null and each label is cleared.
void TLeaveSickPage::showDocumentDetails() {
    const QSqlRecord r = currentRecord(DBGridBoln2007);
    auto text = [&r](const char* column) {
        const QVariant v = r.value(QString::fromLatin1(column));
        return v.isNull() ? QString() : v.toString();
    };
    // A code shown by its name from the code table; the bare code when the table lacks it.
    auto named = [&r](const char* column, const QList<QPair<int, QString>>& names) {
        const QVariant v = r.value(QString::fromLatin1(column));
        if (v.isNull())
            return QString();
        for (const auto& [code, name] : names)
            if (code == v.toInt())
                return name;
        return v.toString();
    };
    const QVariant appendix = r.value(QStringLiteral("DOK_PRILOGENIE_DANE"));
    LbOsnDok->setText(named("DOK_VID", sickKindNames_));
    // 1 shows "Да", any other value "Не", and null shows nothing.
    LbSamoPril->setText(appendix.isNull()       ? QString()
                        : appendix.toInt() == 1 ? QStringLiteral("Да")
                                                : QStringLiteral("Не"));
    LbBroiPril->setText(text("PRILOG_DOK_BROI"));
    LbKodPril->setText(text("PRILOG_DOK_KODOVE"));
    LbMkb->setText(text("MKB"));
    LbPyrvVtor->setText(named("P_V_BOLN_KOD", primaryNames_));
}

void TLeaveSickPage::loadDayTotals() {
    // Reset first, so with no person, no database or a failed read every counter label shows 0.
    counters_ = SickCounters{};
    QString error;
    // The counters are read for counterYear_, the year set at construction.
    if (shifyr_ > 0 && db_.isValid() && !loadSickCounters(db_, shifyr_, counterYear_, &counters_, &error))
        messages_->error(error);
    const SickCounters& c = counters_;
    LbNeplOtp->setText(QStringLiteral("Непл. отпуск за годината/30/ -") + QString::number(c.unpaidLeave));
    LbObshtoBoln->setText(QStringLiteral("Общо ползвани болнични -") + QString::number(c.total));
    LbBolnGod->setText(QStringLiteral("Болнични за годината -") + QString::number(c.ofYear));
    LbBremRagd->setText(QStringLiteral("Общо болнични за бременност и раждане -") +
                        QString::number(c.maternity));
    LbDete->setText(QStringLiteral("Използвани дни за гледане на болно дете -") +
                    QString::number(c.childCare));
    LbBolen->setText(QStringLiteral("Използвани дни за гледане на болен -") + QString::number(c.familyCare));
    LbDniFirma->setText(QStringLiteral("Брой дни за фирмата -") + QString::number(c.employerDays));
}

void TLeaveSickPage::loadBaseTotals() {
    // The window labels are written even when the sums below are cleared.
    LbBzN->setText(baseWindow_.first);
    LbBzK->setText(baseWindow_.last);
    QList<BaseMonth> months;
    QString error;
    if (shifyr_ <= 0 || !db_.isValid() || !loadBaseMonths(db_, shifyr_, baseWindow_, &months, &error)) {
        LbBazaSum->clear();
        return;
    }
    // The percentage of the current fund day row, when there is one, enters the averages. A null
    // percentage passes to baseTotals as std::nullopt.
    const QVariant percent = currentRecord(DBGridBolnP).value(QStringLiteral("PROCENT_BOLN"));
    const BaseTotals t =
        baseTotals(months, percent.isNull() ? std::nullopt : std::optional<int>(percent.toInt()));
    // An average that baseTotals couldn't give is shown as empty text.
    auto avg = [](const std::optional<double>& v) { return v ? kolv::formatMoney(*v) : QString(); };
    LbBazaSum->setText(
        QStringLiteral("Раб.дни %1  Отр.дни %2  Брутно %3  Нетно %4  Ср.дн.бр. %5  Ср.дн.нт. %6")
            .arg(t.sums.rabDni)
            .arg(t.sums.otrDni)
            .arg(kolv::formatMoney(t.sums.brutnoLv), kolv::formatMoney(t.sums.netnoLv), avg(t.srDnBrut),
                 avg(t.srDnNetn)));
}

// The guard of the actions: they need a person and a database, or the "no person" message is
// shown.
bool TLeaveSickPage::needPerson() {
    if (shifyr_ > 0 && db_.isValid())
        return true;
    messages_->inform(noPersonMessage());
    return false;
}

QSqlRecord TLeaveSickPage::currentRecord(DbGridNavigator* grid) const {
    return currentOf(grid);
}

int TLeaveSickPage::currentAutonum(DbGridNavigator* grid) const {
    return currentRecord(grid).value(QStringLiteral("AUTONUM")).toInt();
}

bool TLeaveSickPage::runEditor(QDialog* editor) {
    return runDialog_(editor) == QDialog::Accepted;
}

// Passing -1 makes reloadRows stand on the last row. form76Changed goes out on every call, deletes
// included, whether or not the counters are read.
void TLeaveSickPage::afterSave(DbGridNavigator* grid, bool added, int autonum, bool counters) {
    // After an add the last row, after an edit the row itself.
    reload(grid, added ? -1 : autonum);
    filterDetails();
    updateButtons();
    if (counters)
        loadDayTotals();
    emit form76Changed();
}

// ---- Leave ------------------------------------------------------------------------------

void TLeaveSickPage::BitBtnOtpAddClick() {
    // Saved or cancelled, the form's close is followed by a fresh read of the counters.
    if (!needPerson())
        return;
    LeaveRow row;
    row.shifyr = shifyr_;
    formOtpG_->prepare(db_, firm_, person_, row);
    if (runEditor(formOtpG_))
        afterSave(DBGridOtpG, true, formOtpG_->savedAutonum(), true);
    else
        loadDayTotals();
}

void TLeaveSickPage::BitBtnOtpRedClick() {
    if (!needPerson())
        return;
    // AUTONUM 0 means there is no current leave, and the message then points to adding instead.
    const int autonum = currentAutonum(DBGridOtpG);
    if (autonum <= 0) {
        messages_->inform(chooseAddMessage());
        return;
    }
    LeaveRow row;
    QString error;
    // The form gets the leave as read from the store by its AUTONUM, not the grid's record.
    if (!loadLeave(db_, autonum, &row, &error)) {
        messages_->error(error);
        return;
    }
    formOtpG_->prepare(db_, firm_, person_, row);
    if (runEditor(formOtpG_))
        afterSave(DBGridOtpG, false, autonum, true);
    else
        loadDayTotals();
}

void TLeaveSickPage::BitBtnOtpDelClick() {
    if (!needPerson())
        return;
    const int autonum = currentAutonum(DBGridOtpG);
    if (autonum <= 0) {
        messages_->inform(nothingToDeleteMessage());
        return;
    }
    if (!messages_->ask(leaveDeleteQuestion()))
        return;
    // The store's result carries its own message. On success the grid goes to its last row, as
    // after an add.
    const StoreResult r = deleteLeave(db_, firm_, autonum);
    if (!r.ok()) {
        messages_->error(r.message);
        return;
    }
    afterSave(DBGridOtpG, true, 0, true);
}

void TLeaveSickPage::BitBtnZapAktClick() {
    if (!needPerson())
        return;
    // The booking is tied to the current leave's first day. Without a current leave the date is
    // invalid.
    const QDate leaveFrom = dateValue(currentRecord(DBGridOtpG), "N_DATA_OTP");
    const BookingRequest annual{EditOtpDni->text().toInt(), EditOtpGod->text().toInt(),
                                EditOtpGgggmm->text().trimmed()};
    const BookingRequest study{EditUchDni->text().toInt(), EditUchGod->text().toInt(),
                               EditUchGgggmm->text().trimmed()};
    // Without a selected leave, or a payroll month that is no month, nothing can be booked.
    auto wrong = [&leaveFrom](const BookingRequest& r) {
        // A half is wrong when it asks for days but there is no current leave or its payroll month
        // isn't a valid key. Example: 5 days with month "2024-3" is wrong.
        return r.requested() && (!leaveFrom.isValid() || !kolv::isValidMonthKey(r.ggggmm));
    };
    BookingResult result;
    QString error;
    // none is a default request of 0 days, so the store books nothing for a wrong half, which is
    // then reported as Refused.
    const BookingRequest none;
    const bool ok = bookEntitlement(db_, shifyr_, leaveFrom, wrong(annual) ? none : annual,
                                    wrong(study) ? none : study, &result, &error);
    if (wrong(annual))
        result.annual = BookingOutcome::Refused;
    if (wrong(study))
        result.study = BookingOutcome::Refused;
    // One message is shown per refused half, so two refused halves show it twice. A store error is
    // shown after them.
    for (BookingOutcome o : {result.annual, result.study})
        if (o == BookingOutcome::Refused)
            messages_->inform(entitlementRefusedMessage());
    if (!ok)
        messages_->error(error);
    // Both entitlement grids are read again whatever the outcome, and the payment rows through
    // filterDetails.
    reload(DBGridOtpSt);
    reload(DBGridOtpUch);
    filterDetails();
}

void TLeaveSickPage::RdGrpVidZapClick() {
    // The checked id is cast to LeaveOrder, which relies on the ids given in buildLeavePage.
    const auto order = LeaveOrder(RdGrpVidZap->checkedId());
    // The interruption days show only for an interrupt; the ground fields and the hint show for
    // interrupt and cancel.
    EditDniPrek->setVisible(order == LeaveOrder::Interrupt);
    EditOsnKT->setVisible(order != LeaveOrder::Grant);
    EditOsnMolBoln->setVisible(order != LeaveOrder::Grant);
    LbZapHint->setText(leaveOrderHint(order));
    LbZapHint->setVisible(order != LeaveOrder::Grant);
}

// Prints the order chosen by the radio for the current leave. It sends the leave's fields
// upper-cased, its kind and legal ground by name, and the three order edits. The payment rows with
// the same first day go as detail rows.
void TLeaveSickPage::BitBtnZapOtpClick() {
    const QSqlRecord leave = currentRecord(DBGridOtpG);
    if (shifyr_ <= 0 || leave.isEmpty()) {
        messages_->inform(QStringLiteral(" Не е избрано лице или липсва запис за отпуск ?!"));
        return;
    }
    QVariantMap row = mapOf(leave);
    QList<CodeName> kinds, bases;
    QString error;
    // A failed code list read leaves that list empty and its name out of the row. The error isn't
    // shown.
    loadCodeList(db_, CodeList::LeaveKinds, &kinds, &error);
    loadCodeList(db_, CodeList::LegalBases, &bases, &error);
    for (const CodeName& k : std::as_const(kinds))
        if (k.code == row.value(QStringLiteral("NVID_OTP")).toInt())
            row.insert(QStringLiteral("VIDOTP"), k.name);
    // A null KT_OTP would read as 0 and could match code 0, so it's skipped.
    for (const CodeName& k : std::as_const(bases))
        if (!row.value(QStringLiteral("KT_OTP")).isNull() &&
            k.code == row.value(QStringLiteral("KT_OTP")).toInt())
            row.insert(QStringLiteral("KTOTP"), k.name);
    row.insert(QStringLiteral("DNIPREKOTP"), EditDniPrek->text());
    row.insert(QStringLiteral("OSNKT"), EditOsnKT->text());
    row.insert(QStringLiteral("OSNMOLBOLN"), EditOsnMolBoln->text());
    // The booked days of this leave, whatever the payment grid shows.
    QList<QVariantMap> booked;
    auto* p = static_cast<DbTableModel*>(DBGridOtpP->model());
    for (int r = 0; r < p->rowCount(); ++r) {
        const QSqlRecord rec = p->record(r);
        if (dateValue(rec, "N_DATA_OP") == dateValue(leave, "N_DATA_OTP"))
            booked << mapOf(rec);
    }
    // The master row goes to RvDtSCntOtpG and the payment rows to RvDtSCntOtpP.
    printOrder(leaveOrderProject(LeaveOrder(RdGrpVidZap->checkedId())), QStringLiteral("RvDtSCntOtpG"), row,
               QStringLiteral("RvDtSCntOtpP"), booked);
}

// The annex prints the document with its row of the institute's files (the list of the person's
// documents starting on the document's first day); other kinds than sick-leave certificates do
// nothing.
void TLeaveSickPage::printAnnex15() {
    const QSqlRecord doc = currentRecord(DBGridBoln2007);
    if (doc.isEmpty() || !isSickCertificate(doc.value(QStringLiteral("DOK_VID")).toInt()))
        return;
    QVariantMap row;
    QString error;
    // The store gets the document as an upper-cased map and returns the single row the annex
    // prints. There are no detail rows.
    if (!kolv::worktime::loadAnnexRow(db_, firm_, mapOf(doc), &row, &error)) {
        messages_->error(error);
        return;
    }
    printOrder(QStringLiteral("RvPrBolnPril15"), QStringLiteral("RvDtSPOPO2007"), row, QString(), {});
}

// The slip is built for the person, the page's month, the current document (an empty map without
// one) and the base window. The percentage of the current fund day row is added when it has one.
void TLeaveSickPage::printSickSlip() {
    if (!needPerson())
        return;
    kolv::worktime::SickSlipChoice c;
    c.shifyr = shifyr_;
    c.month = month_;
    c.document = mapOf(currentRecord(DBGridBoln2007));
    c.window = baseWindow_;
    const QVariant percent = currentRecord(DBGridBolnP).value(QStringLiteral("PROCENT_BOLN"));
    if (!percent.isNull())
        c.percent = percent.toInt();
    kolv::worktime::SickSlipData data;
    QString error;
    if (!kolv::worktime::loadSickSlip(db_, c, &data, &error)) {
        messages_->error(error);
        return;
    }
    // The standard sources are used, plus the slip's own, set from the loaded data.
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
    kolv::worktime::setSickSlipSources(registry, data);
    kolv::report::PrintParams params;
    params.firm = firm_;
    params.month = month_;
    params.person = shifyr_;
    kolv::report::printThroughPreview(QStringLiteral("RvPrFishBoln"), db_, params, preview_, messages_,
                                      registry);
}

// ROW becomes a one-row data set under CONNECTION. The detail set is added only when
// DETAILCONNECTION is named, so an empty name prints the master alone.
void TLeaveSickPage::printOrder(const QString& project, const QString& connection, const QVariantMap& row,
                                const QString& detailConnection, const QList<QVariantMap>& detailRows) {
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
    kolv::report::DataSet one;
    one.rows = {row};
    registry.addRows(connection, one);
    if (!detailConnection.isEmpty()) {
        kolv::report::DataSet detail;
        detail.rows = detailRows;
        registry.addRows(detailConnection, detail);
    }
    // Firm, month and person go to the report as its print parameters.
    kolv::report::PrintParams params;
    params.firm = firm_;
    params.month = month_;
    params.person = shifyr_;
    kolv::report::printThroughPreview(project, db_, params, preview_, messages_, registry);
}

// ---- Sick leave -------------------------------------------------------------------------

void TLeaveSickPage::BitBtnBoln2007Click(int action) {
    // ACTION 0 adds, 1 edits and 2 deletes the current document. Edit and delete need a current
    // AUTONUM.
    if (!needPerson())
        return;
    const int autonum = currentAutonum(DBGridBoln2007);
    QString error;
    if (action == 2) {
        if (autonum <= 0) {
            messages_->inform(nothingToDeleteMessage());
            return;
        }
        if (!messages_->ask(documentDeleteQuestion()))
            return;
        const StoreResult r = deleteDocument(db_, firm_, autonum);
        if (!r.ok()) {
            messages_->error(r.message);
            return;
        }
        // A delete moves to the last row. Like every document change here, it leaves the day
        // counters as they are.
        afterSave(DBGridBoln2007, true, 0, false);
        return;
    }
    DocumentRow row;
    row.shifyr = shifyr_;
    if (action == 1) {
        if (autonum <= 0) {
            messages_->inform(chooseAddMessage());
            return;
        }
        if (!loadDocument(db_, autonum, &row, &error)) {
            messages_->error(error);
            return;
        }
    } else {
        // A new document starts in the page's month, with the order number the store proposes for
        // the firm.
        row.ggggmm = month_;
        if (!proposedDocumentPored(db_, firm_, &row.pored, &error)) {
            messages_->error(error);
            return;
        }
        row.other.insert(QStringLiteral("OSIG_STAG_BOLN_DANE"), 99);
        row.other.insert(QStringLiteral("OSIG_STAG_MAICH_DANE"), 99);
    }
    formBoln2007_->prepare(db_, firm_, person_, row);
    // Changes of documents do not recompute the counters.
    if (runEditor(formBoln2007_))
        afterSave(DBGridBoln2007, action == 0, formBoln2007_->savedAutonum(), false);
}

// Nothing is printed without a person, a current document or an order for its kind. updateButtons
// already disables the button when the kind has no order, which includes having no current
// document.
void TLeaveSickPage::BitBtnZapMaichClick() {
    const QSqlRecord doc = currentRecord(DBGridBoln2007);
    const QString project = maternityOrderProject(doc.value(QStringLiteral("DOK_VID")).toInt());
    if (shifyr_ <= 0 || doc.isEmpty() || project.isEmpty())
        return;
    printOrder(project, QStringLiteral("RvDtSBolnG"), mapOf(doc));
}

// These are the same actions as for the documents, but a new sick leave starts from an empty row
// of the person. Every save or delete recounts the day counters.
void TLeaveSickPage::BitBtnBolnGClick(int action) {
    if (!needPerson())
        return;
    const int autonum = currentAutonum(DBGridBolnG);
    QString error;
    if (action == 2) {
        if (autonum <= 0) {
            messages_->inform(nothingToDeleteMessage());
            return;
        }
        if (!messages_->ask(sickDeleteQuestion()))
            return;
        const StoreResult r = deleteOlder(db_, firm_, autonum);
        if (!r.ok()) {
            messages_->error(r.message);
            return;
        }
        afterSave(DBGridBolnG, true, 0, true);
        return;
    }
    OlderRow row;
    row.shifyr = shifyr_;
    if (action == 1) {
        if (autonum <= 0) {
            messages_->inform(chooseAddMessage());
            return;
        }
        if (!loadOlder(db_, autonum, &row, &error)) {
            messages_->error(error);
            return;
        }
    }
    // The form gets counterYear_, the same year the counters are read for.
    formBolnG_->prepare(db_, firm_, person_, row, counterYear_);
    if (runEditor(formBolnG_))
        afterSave(DBGridBolnG, action == 0, formBolnG_->savedAutonum(), true);
    else
        loadDayTotals();
}

// An edit takes the row from the grid's current record, not from the store, and the window goes to
// the form with it. A save only reloads the base grid and its sums, without afterSave, so no
// form76Changed is emitted and the counters stay as they are.
void TLeaveSickPage::BitBtnBazaClick(bool add) {
    if (!needPerson())
        return;
    BaseRow row;
    row.shifyr = shifyr_;
    const QSqlRecord cur = currentRecord(DBGridBolnBaza);
    if (!add) {
        if (cur.isEmpty()) {
            messages_->inform(chooseAddMessage());
            return;
        }
        auto v = [&cur](const char* c) { return cur.value(QString::fromLatin1(c)); };
        row.autonum = v("AUTONUM").toInt();
        row.ggggmm = v("GGGGMM").toString();
        row.rabDni = v("RAB_DNI");
        row.otrDni = v("OTR_DNI");
        row.bolnDni = v("BOLN_DNI");
        row.neplOtpDni = v("NEPL_OTP_DNI");
        row.bolnDniRabotod = v("BOLN_DNI_RABOTOD");
        row.btvFrz = v("BTV_FRZ");
        row.bolnLv = v("BOLN_LV");
        row.neplOtpLv = v("NEPL_OTP_LV");
        row.dod = v("DOD");
        row.osigVnos = v("OSIG_VNOS");
    }
    formBolnBaza_->prepare(db_, person_, row, baseWindow_);
    if (runEditor(formBolnBaza_))
        reload(DBGridBolnBaza, add ? -1 : formBolnBaza_->savedAutonum());
}

// ---- Compensations at termination -------------------------------------------------------

TCompensationPanel::TCompensationPanel(kolv::Messages* messages, QWidget* parent)
    : QGroupBox(QStringLiteral("Обезщетения "), parent), messages_(messages) {
    // The panel has its own grid of OBEZST_OTP_ZAPL and three buttons. Its connection, person and
    // month are set through setContext and setPerson, as for the page.
    setObjectName(QStringLiteral("GrBoxObezst"));
    runDialog_ = [](QDialog* d) { return d->exec(); };
    formObezst_ = new TFormAddUpdObezstOtpZapl(messages_, this);
    auto* cv = new QVBoxLayout(this);
    DBGridObezst = makeGrid(this, messages_, "DBGridObezst", "SmpObezstOtZap", "OBEZST_OTP_ZAPL",
                            {{"VID_OBEZST", QStringLiteral("Обезщетение")},
                             {"KOD_KT", QStringLiteral("Кодекс")},
                             {"VID_OBLAG_DANE", QStringLiteral("Обл./необл.")},
                             {"OBEZ_ZAPL_BR", QStringLiteral("Бр.запл.")},
                             {"OBEZ_OTP_DNI", QStringLiteral("Дни отп.")},
                             {"OBEZ_OTP_GOD", QStringLiteral("Отп.год.")}},
                            false);
    cv->addWidget(DBGridObezst);
    auto* cb = new QHBoxLayout;
    const char* names[] = {"BitBtnObezstAdd", "BitBtnObezstRed", "BitBtnObezstDel"};
    const QStringList texts = {QStringLiteral("Добавяне"), QStringLiteral("Редакция"),
                               QStringLiteral("Изтриване")};
    // Index 0 adds, 1 edits and 2 deletes.
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = button(this, names[i], texts.at(i));
        cb->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { BitBtnObezstClick(i); });
    }
    cb->addStretch(1);
    cv->addLayout(cb);
}

void TCompensationPanel::setContext(QSqlDatabase db, const QString& ggggmm) {
    // The month is taken on every call. Grid binding and kind names happen only for a new
    // connection, after which the grid holds no rows until setPerson.
    const bool newDatabase = !db_.isValid() || db_.connectionName() != db.connectionName();
    db_ = db;
    month_ = ggggmm;
    if (!newDatabase)
        return;
    bindGrid(DBGridObezst, this, db_);
    showKindNames(db_, messages_, DBGridObezst, "VID_OBEZST", "OBEZST_VID", "VID_OBEZST", "IME_OBEZST");
}

void TCompensationPanel::setPerson(int shifyr, const QSqlRecord& person) {
    shifyr_ = shifyr;
    person_ = person;
    reload();
}

void TCompensationPanel::reload(int autonum) {
    // Without a database nothing is read.
    if (db_.isValid())
        reloadRows(DBGridObezst, QStringLiteral("SHIFYR = :SHIFYR"), {{QStringLiteral("SHIFYR"), shifyr_}},
                   autonum);
}

void TCompensationPanel::BitBtnObezstClick(int action) {
    if (shifyr_ <= 0 || !db_.isValid()) {
        messages_->inform(noPersonMessage());
        return;
    }
    const QSqlRecord cur = currentOf(DBGridObezst);
    const int autonum = cur.value(QStringLiteral("AUTONUM")).toInt();
    if (action == 2) {
        if (autonum <= 0) {
            messages_->inform(nothingToDeleteMessage());
            return;
        }
        if (!messages_->ask(compensationDeleteQuestion()))
            return;
        QString error;
        // A failed delete shows the error and still reloads the grid.
        if (!deleteCompensation(db_, autonum, &error))
            messages_->error(error);
        reload();
        return;
    }
    CompensationRow row;
    row.shifyr = shifyr_;
    if (action == 1) {
        if (autonum <= 0) {
            messages_->inform(chooseAddMessage());
            return;
        }
        // An edit copies the row from the grid's record, and only an add starts in the page's
        // month.
        row.autonum = autonum;
        row.ggggmm = cur.value(QStringLiteral("GGGGMM")).toString();
        row.kodKt = cur.value(QStringLiteral("KOD_KT"));
        row.vidObezst = cur.value(QStringLiteral("VID_OBEZST")).toInt();
        row.vidOblagDane = cur.value(QStringLiteral("VID_OBLAG_DANE"));
        row.zaplBr = cur.value(QStringLiteral("OBEZ_ZAPL_BR"));
        row.otpDni = cur.value(QStringLiteral("OBEZ_OTP_DNI"));
        row.otpGod = cur.value(QStringLiteral("OBEZ_OTP_GOD"));
    } else {
        row.ggggmm = month_;
    }
    formObezst_->prepare(db_, person_, row);
    // After an add the last row, after an edit the row itself.
    if (runDialog_(formObezst_) == QDialog::Accepted)
        reload(action == 0 ? -1 : formObezst_->savedAutonum());
}
