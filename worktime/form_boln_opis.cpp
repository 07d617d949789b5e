/*
 * Builds a non-modal dialog that lists the company's sick-leave document rows for a date period,
 * shows twelve counters by category, and writes, prints or exports that list. prepare() sets the
 * firm and dates and calls load(). load() fills rows_ from the database, copies them into model_
 * column by column through popoListColumns(), proposes the payroll month and year, and refreshes
 * the counters. The two writers, the print and the Excel export all read rows_; writeLetter and
 * printLetter also check the fields gathered by letter(). The writers ask for a folder through
 * chooseFolder_ and remember the last answer in folder_.
 */
#include "worktime/form_boln_opis.h"

#include "core/dates.h"
#include "core/messages.h"
#include "ui/dm_kolv_ls.h"
#include "ui/export_action.h"
#include "ui/print_action.h"
#include "worktime/sick_files_export.h"
#include "worktime/sick_files_store.h"
#include "worktime/sick_letter_source.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace kolv::worktime;

namespace {

// The widths of the grid's columns (popoListColumns()).
const int kWidths[] = {55, 90, 100, 100, 110, 70, 150, 80, 80, 105, 105, 80};

// The counters' titles, in the order of the letter's totals (count, attachments by category).
const char16_t* const kCounterTitles[] = {
    u"Брой болнични листове",
    u"Бр.прил.към болн.листове",
    u"Брой молби-декл.за брем.и ражд.",
    u"Брой прил.към молби-декл.за брем.и ражд.",
    u"Брой молби-декл.за отгл.дете",
    u"Брой прил.към молби-декл.за отгл.дете",
    u"Брой декл.за пром.обст.за изпл.",
    u"Брой прил.към декл.за пром.обст.за изпл.",
    u"Брой молби-декл. при раждане - 15 календ.дни",
    u"Брой прил.към молби-декл. при раждане - 15 календ.дни",
    u"Брой декл. от 6 м. до 410 дни",
    u"Брой прил.към молби-декл. от 6 м. до 410 дни",
};

// Makes a date field with the dd.MM.yyyy display and a calendar popup, named after the member that
// holds it.
QDateEdit* dateEdit(const char* name, QWidget* parent) {
    auto* e = new QDateEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    e->setCalendarPopup(true);
    return e;
}

QPushButton* button(const char* name, const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Null or invalid values give an empty cell, dates go through kolv::formatDate, and every other
// type through QVariant::toString().
QString cellText(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return kolv::formatDate(v.toDate());
    return v.toString();
}

} // namespace

// Lays out the period, payment and payroll fields, the grid, the twelve counters and the buttons,
// then wires the signals; the folder chooser gets its default here so the writers work without
// setFolderChooser.
TFormBolnOpisPridrPismo::TFormBolnOpisPridrPismo(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent)
    : QDialog(parent), dm_(dm), messages_(messages) {
    setObjectName(QStringLiteral("FormBolnOpisPridrPismo"));
    setWindowTitle(QStringLiteral("Опис и придружително писмо на болнични листове !"));
    setModal(false);
    resize(1250, 680);
    // The default chooser opens a save dialog that proposes the file name inside FOLDER and keeps
    // only the directory of the answer, so any name the user types is not used; cancel gives an
    // empty string, which the writers treat as "write nothing".
    chooseFolder_ = [this](const QString& proposed, const QString& folder) {
        const QString file =
            QFileDialog::getSaveFileName(this, QStringLiteral("Запис"), QDir(folder).filePath(proposed));
        return file.isEmpty() ? QString() : QFileInfo(file).absolutePath();
    };

    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    DateOt = dateEdit("DateOt", this);
    DateDo = dateEdit("DateDo", this);
    DateIzpl = dateEdit("DateIzpl", this);
    DatePodavane = dateEdit("DatePodavane", this);
    EditVedMM = new QLineEdit(this);
    EditVedMM->setObjectName(QStringLiteral("EditVedMM"));
    EditVedMM->setMaxLength(2);
    EditVedMM->setFixedWidth(40);
    EditVedGGGG = new QLineEdit(this);
    EditVedGGGG->setObjectName(QStringLiteral("EditVedGGGG"));
    EditVedGGGG->setMaxLength(4);
    EditVedGGGG->setFixedWidth(60);
    // Digits only: any other key is dropped.
    const QRegularExpression digits(QStringLiteral("[0-9]*"));
    // Each validator is parented to its edit, so it is deleted with it. Together with maxLength,
    // the month field takes 0 to 2 digits and the year field 0 to 4; an empty text passes because
    // the pattern allows zero digits.
    EditVedMM->setValidator(new QRegularExpressionValidator(digits, EditVedMM));
    EditVedGGGG->setValidator(new QRegularExpressionValidator(digits, EditVedGGGG));
    top->addWidget(new QLabel(QStringLiteral("От дата"), this), 0, 0);
    top->addWidget(DateOt, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("До дата"), this), 0, 2);
    top->addWidget(DateDo, 0, 3);
    BitBtnZarejdane = button("BitBtnZarejdane", QStringLiteral("Зареждане-данни"), this);
    top->addWidget(BitBtnZarejdane, 0, 4);
    top->addWidget(new QLabel(QStringLiteral("Дата на изплащне/ начисляване"), this), 1, 0);
    top->addWidget(DateIzpl, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Дата на подаване данните в ТД на НАП"), this), 1, 2);
    top->addWidget(DatePodavane, 1, 3);
    auto* ved = new QHBoxLayout;
    ved->addWidget(new QLabel(QStringLiteral("Ведомост за м. :"), this));
    ved->addWidget(EditVedMM);
    ved->addWidget(new QLabel(QStringLiteral("год."), this));
    ved->addWidget(EditVedGGGG);
    auto* paid = new QGroupBox(this);
    paid->setObjectName(QStringLiteral("RdGrIzplatena"));
    auto* paidLayout = new QHBoxLayout(paid);
    RdBtnIzplatena = new QRadioButton(QStringLiteral("Изплатена"), paid);
    RdBtnIzplatena->setObjectName(QStringLiteral("RdBtnIzplatena"));
    // Paid is the default; the two radios share a group box, so they exclude each other, and
    // letter() stores only whether this one is checked.
    RdBtnIzplatena->setChecked(true);
    RdBtnNeizplatena = new QRadioButton(QStringLiteral("Неизплатена"), paid);
    RdBtnNeizplatena->setObjectName(QStringLiteral("RdBtnNeizplatena"));
    paidLayout->addWidget(RdBtnIzplatena);
    paidLayout->addWidget(RdBtnNeizplatena);
    ved->addWidget(paid);
    ved->addStretch(1);
    // The payroll line spans columns 4 and 5 of the second grid row; column 5 takes all the
    // stretch, so the date fields keep their width.
    top->addLayout(ved, 1, 4, 1, 2);
    top->setColumnStretch(5, 1);
    root->addLayout(top);

    model_ = new QStandardItemModel(this);
    QStringList titles;
    // The header labels come from popoListColumns() in the same order load() uses to build each
    // row, which keeps headers and cells aligned; kWidths is applied by position to those columns.
    for (const kolv::xlsx::Column& c : popoListColumns())
        titles << c.label;
    model_->setHorizontalHeaderLabels(titles);
    DBGridBoln = new QTableView(this);
    DBGridBoln->setObjectName(QStringLiteral("DBGridBoln"));
    DBGridBoln->setModel(model_);
    DBGridBoln->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridBoln->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridBoln->verticalHeader()->hide();
    for (int i = 0; i < int(std::size(kWidths)); ++i)
        DBGridBoln->setColumnWidth(i, kWidths[i]);
    root->addWidget(DBGridBoln, 1);

    auto* totals = new QGridLayout;
    // Two counters per row: counter i goes to row i/2, its title to column (i%2)*2 and its value
    // next to it. For example, i=5 lands on row 2, title at column 2 and value at column 3. Even
    // indices hold a category's count and odd ones its attachments, as showTotals() fills them.
    for (int i = 0; i < 12; ++i) {
        auto* value = new QLabel(this);
        value->setObjectName(QStringLiteral("LbCounter%1").arg(i + 1));
        value->setMinimumWidth(40);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        counters << value;
        const int row = i / 2, col = (i % 2) * 2;
        totals->addWidget(new QLabel(QString::fromUtf16(kCounterTitles[i]), this), row, col);
        totals->addWidget(value, row, col + 1);
    }
    root->addLayout(totals);

    auto* buttons = new QHBoxLayout;
    BitBtnZapisOpis = button("BitBtnZapisOpis", QStringLiteral("Запис данни - опис"), this);
    BitBtnZapisPismo = button("BitBtnZapisPismo", QStringLiteral("Запис данни-пр.п-мо"), this);
    BitBtnPrPismo = button("BitBtnPrPismo", QStringLiteral("Придр. писмо"), this);
    BitBtnExcel = button("BitBtnExcel", QStringLiteral("Експорт в Excel"), this);
    BitBtnIzhod = button("BitBtnIzhod", QStringLiteral("Изход"), this);
    for (QPushButton* b : {BitBtnZapisOpis, BitBtnZapisPismo, BitBtnPrPismo, BitBtnExcel})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnIzhod);
    root->addLayout(buttons);

    // Any change of a period date re-reads the list: a file never holds an earlier period.
    connect(DateOt, &QDateEdit::dateChanged, this, &TFormBolnOpisPridrPismo::load);
    connect(DateDo, &QDateEdit::dateChanged, this, &TFormBolnOpisPridrPismo::load);
    connect(BitBtnZarejdane, &QPushButton::clicked, this, &TFormBolnOpisPridrPismo::load);
    connect(BitBtnZapisOpis, &QPushButton::clicked, this, &TFormBolnOpisPridrPismo::writeDescription);
    connect(BitBtnZapisPismo, &QPushButton::clicked, this, &TFormBolnOpisPridrPismo::writeLetter);
    connect(BitBtnPrPismo, &QPushButton::clicked, this, &TFormBolnOpisPridrPismo::printLetter);
    // The sheet is built from rows_, not from the grid model, so it holds exactly the rows of the
    // last load.
    connect(BitBtnExcel, &QPushButton::clicked, this, [this] {
        kolv::ui::exportToSpreadsheet(this, messages_, QStringLiteral("Болнични листове"),
                                      popoListSheet(rows_));
    });
    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::close);
}

// The period fields are set with their signals blocked, so the two setDate calls do not each start
// a load; a single load() with firm_ already set follows.
void TFormBolnOpisPridrPismo::prepare(int firm, const QDate& today) {
    firm_ = firm;
    for (QDateEdit* e : {DateIzpl, DatePodavane})
        e->setDate(today);
    {
        const QSignalBlocker a(DateOt), b(DateDo);
        DateOt->setDate(today);
        DateDo->setDate(today);
    }
    load();
}

// With firm_ at 0 or below nothing is read and the grid and counters come out empty. On a read
// failure rows_ is cleared again, so a partial result never reaches the grid, the counters or the
// files.
void TFormBolnOpisPridrPismo::load() {
    rows_.clear();
    QString error;
    if (firm_ > 0 &&
        !loadSickFileRows(dm_->db(), {firm_, 0, 32000, DateOt->date(), DateDo->date()}, &rows_, &error)) {
        rows_.clear();
        messages_->error(error);
    }
    // The grid is rebuilt from scratch: each entry of rows_ becomes one model row with one cell
    // per popoListColumns() entry, looked up by that column's name.
    model_->removeRows(0, model_->rowCount());
    for (const PopoRow& r : rows_) {
        QList<QStandardItem*> items;
        for (const kolv::xlsx::Column& c : popoListColumns())
            items << new QStandardItem(cellText(r.value(c.name)));
        model_->appendRow(items);
    }
    // The payroll month and year are proposed from the period's start date on every load,
    // replacing whatever was typed before.
    SickFileLetter proposed;
    proposeLetterMonth(DateOt->date(), &proposed);
    EditVedMM->setText(proposed.vedMonth);
    EditVedGGGG->setText(proposed.vedYear);
    showTotals();
}

// Counters are filled in pairs. Total i writes its count to counter 2i, and its attachments to
// counter 2i+1, which stays empty when the total carries no attachments value. Only the first
// 2×totals.size() counters are written.
void TFormBolnOpisPridrPismo::showTotals() {
    const QList<SickCategoryTotal> totals = sickFileTotals(rows_);
    for (int i = 0; i < totals.size(); ++i) {
        const SickCategoryTotal& t = totals.at(i);
        counters.at(2 * i)->setText(QString::number(t.count));
        counters.at(2 * i + 1)->setText(t.attachments ? QString::number(*t.attachments) : QString());
    }
}

// Reads the letter's fields straight from the widgets without checking them; checkSickFileLetter
// validates them before a write or a print.
SickFileLetter TFormBolnOpisPridrPismo::letter() const {
    SickFileLetter l;
    l.paid = RdBtnIzplatena->isChecked();
    l.vedMonth = EditVedMM->text();
    l.vedYear = EditVedGGGG->text();
    l.paidOn = DateIzpl->date();
    l.submittedOn = DatePodavane->date();
    return l;
}

// The chooser starts in the last folder used, or in the current directory the first time. Only a
// non-empty answer replaces folder_, so a cancel keeps the earlier choice for the next write.
QString TFormBolnOpisPridrPismo::folderFor(const QString& fileName) {
    const QString folder = chooseFolder_(fileName, folder_.isEmpty() ? QDir::currentPath() : folder_);
    if (!folder.isEmpty())
        folder_ = folder;
    return folder;
}

// The empty check runs before the folder dialog, so the user is never asked for a folder that
// would receive nothing. The company header is read only after a folder was chosen, and a failure
// of either the read or the write shows the error of the step that failed and returns false.
bool TFormBolnOpisPridrPismo::writeDescription() {
    if (rows_.isEmpty()) {
        messages_->warn(kNoSickDataToWrite);
        return false;
    }
    const QString folder = folderFor(kPopoFileName);
    if (folder.isEmpty())
        return false;
    SickFileCompany company;
    QString error;
    if (!loadSickFileCompany(dm_->db(), firm_, &company, &error) ||
        !writePopoFile(folder, rows_, company, &error)) {
        messages_->error(error);
        return false;
    }
    return true;
}

// Validates the letter fields, then adds a source over rows_ and those fields to a copy of the
// standard registry, so the report prints the listed documents as filled in. Unlike the writers,
// it does not stop on an empty rows_.
bool TFormBolnOpisPridrPismo::printLetter() {
    QString error;
    const SickFileLetter l = letter();
    if (!checkSickFileLetter(l, &error)) {
        messages_->warn(error);
        return false;
    }
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
    kolv::worktime::setSickLetterSource(registry, rows_, l);
    kolv::report::PrintParams params;
    params.firm = firm_;
    // With no preview set, the built pages are dropped; the result still comes from
    // printThroughPreview.
    auto show = [this](const kolv::report::PageModel& pages) {
        if (preview)
            preview(pages);
    };
    return kolv::report::printThroughPreview(QStringLiteral("RvPrPrPismoBoln"), dm_->db(), params, show,
                                             messages_, registry);
}

// Follows writeDescription's flow, with the letter check placed before the folder dialog so
// invalid fields never cost a folder choice; the letter fields are passed on to writePoppFile.
bool TFormBolnOpisPridrPismo::writeLetter() {
    if (rows_.isEmpty()) {
        messages_->warn(kNoSickDataToWrite);
        return false;
    }
    QString error;
    const SickFileLetter l = letter();
    if (!checkSickFileLetter(l, &error)) {
        messages_->warn(error);
        return false;
    }
    const QString folder = folderFor(kPoppFileName);
    if (folder.isEmpty())
        return false;
    SickFileCompany company;
    if (!loadSickFileCompany(dm_->db(), firm_, &company, &error) ||
        !writePoppFile(folder, rows_, company, l, &error)) {
        messages_->error(error);
        return false;
    }
    return true;
}
