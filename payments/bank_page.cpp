/*
 * The grid shows and edits a copy of the bank list held in BankListModel, where only the amount
 * can change and a refused amount is reported through the refused signal. TBankPage builds the
 * form, and enter fills the bank and month lists from the database. load then reads the list for
 * the chosen bank, month and kind of payment and remembers that query. Writing the file, printing
 * and the Excel export all work from the model's rows as corrected, not from a fresh read. The
 * totals labels follow every reset, edit and removal, so enter must run before load, and load
 * before writing or printing.
 */
#include "payments/bank_page.h"

#include "core/messages.h"
#include "core/money.h"
#include "payments/bank_export.h"
#include "payments/report_sources.h"
#include "ui/export_action.h"
#include "ui/print_action.h"

#include <QComboBox>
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
#include <QTableView>
#include <QVBoxLayout>

namespace kolv::payments {

// ---------------------------------------------------------------------------------------------
// The list in the grid.

void BankListModel::setRows(const QList<BankRow>& rows) {
    // The reset makes attached views drop their old indexes, and the modelReset signal is what
    // refreshes the page's totals after a load.
    beginResetModel();
    rows_ = rows;
    endResetModel();
}

int BankListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat, so an item has no children.
    return parent.isValid() ? 0 : int(rows_.size());
}

int BankListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BankListModel::data(const QModelIndex& index, int role) const {
    // A stale index, for example one kept from before a row was removed, yields an empty value
    // instead of reading past the list.
    if (!index.isValid() || index.row() >= rows_.size())
        return {};
    const BankRow& r = rows_.at(index.row());
    // Only the two numeric columns are right-aligned; the others keep the view's default.
    if (role == Qt::TextAlignmentRole)
        return index.column() == SumaZapol || index.column() == Shifyr
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    // Display and edit give the same value, so an editor opens with the formatted text the clerk
    // sees.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case Shifyr:
        return r.shifyr;
    case Egn:
        return r.egn;
    case ImePrezFam:
        return r.imePrezFam;
    case BicKod:
        return r.bicKod;
    case SmetkaZapl:
        return r.smetkaZapl;
    case SumaZapol:
        // The amount goes through whole stotinki before formatting, so the grid and the editor
        // show it rounded to two decimals.
        return formatStotinki(toStotinki(r.sumaZapol));
    }
    return {};
}

QVariant BankListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Any section outside the six columns gets an empty header.
    return section >= 0 && section < ColumnCount ? QVariant(bankListColumns().at(section).label) : QVariant();
}

Qt::ItemFlags BankListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Only the amount column is editable, and with AnyKeyPressed set on the grid, typing in any
    // other cell starts no editor.
    if (index.column() == SumaZapol)
        f |= Qt::ItemIsEditable;
    return f;
}

bool BankListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || index.column() != SumaZapol)
        return false;
    QString error;
    // The value is taken as text, so the editor's string and a typed number both pass the same
    // check, which accepts '.' or ',' as the decimal sign.
    const std::optional<double> amount = parseCorrectedAmount(value.toString(), &error);
    if (!amount) {
        // Returning false keeps the old amount in the cell, and the page shows the message as a
        // warning.
        emit refused(error);
        return false;
    }
    // Only this in-memory copy changes; the row index is not checked again because it comes from a
    // valid index of this model.
    rows_[index.row()].sumaZapol = *amount;
    // dataChanged is connected to updateTotals, so the row count and sum follow the edit.
    emit dataChanged(index, index);
    return true;
}

bool BankListModel::removeRows(int row, int count, const QModelIndex& parent) {
    // Empty or out-of-range requests are refused; with 4 rows, row 3 and count 2 give 5 > 4 and
    // nothing is removed.
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rows_.size())
        return false;
    // The last row is inclusive: removing row 3 with count 1 reports rows 3 to 3.
    beginRemoveRows(parent, row, row + count - 1);
    rows_.remove(row, count);
    endRemoveRows();
    return true;
}

// ---------------------------------------------------------------------------------------------
// The page.

namespace {

// Sets the object name and returns the same pointer, so each widget is created and named in a
// single expression.
template <class W> W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

TBankPage::TBankPage(kolv::Messages* messages, QWidget* parent)
    : QWidget(parent), messages_(messages), model_(new BankListModel(this)) {
    setObjectName(QStringLiteral("TBankPage"));
    CmbBoxBanka = named(new QComboBox(this), "CmbBoxBanka");
    CmbBoxBanka->setMinimumWidth(260);
    CmbBoxGodMes = named(new QComboBox(this), "CmbBoxGodMes");
    CmbBoxGodMes->setMinimumWidth(140);
    auto* plastane = named(new QGroupBox(QStringLiteral("Плащане на "), this), "RdGrpPlastane");
    RdBtnZaplata = named(new QRadioButton(QStringLiteral("Заплата"), plastane), "RdBtnZaplata");
    RdBtnAvans = named(new QRadioButton(QStringLiteral("Аванс"), plastane), "RdBtnAvans");
    // Salary is the default kind; only the advance button is connected, and its toggled signal
    // fires on both check and uncheck.
    RdBtnZaplata->setChecked(true);
    auto* pl = new QHBoxLayout(plastane);
    pl->addWidget(RdBtnZaplata);
    pl->addWidget(RdBtnAvans);
    DateBankaTXT = named(new QDateEdit(QDate::currentDate(), this), "DateBankaTXT");
    DateBankaTXT->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    DateBankaTXT->setCalendarPopup(true);
    EditOsnZaPlastane = named(new QLineEdit(this), "EditOsnZaPlastane");
    EditOsnZaPlastane->setMaxLength(52);
    EditOsnZaPlastane->setMinimumWidth(300);
    CmbBoxKodValuta = named(new QComboBox(this), "CmbBoxKodValuta");
    CmbBoxKodValuta->addItems({QStringLiteral("BGN"), QStringLiteral("EUR"), QStringLiteral("USD")});
    EditRegNum = named(new QLineEdit(QStringLiteral("000001"), this), "EditRegNum");
    EditRegNum->setMaxLength(6);
    EditRegNum->setMaximumWidth(70);
    CmbBoxFormatFile = named(new QComboBox(this), "CmbBoxFormatFile");
    CmbBoxFormatFile->addItems({QStringLiteral("Windows TXT"), QStringLiteral("DOS - CP866")});
    // The item order matters: writeFile maps index 0 to Cp1251 and any other index to Cp866, so
    // index 1 (CP866) is the default.
    CmbBoxFormatFile->setCurrentIndex(1);
    BitBtnIzvejdane = named(new QPushButton(QStringLiteral("Извеждане"), this), "BitBtnIzvejdane");

    DBGridBankaTXT = named(new QTableView(this), "DBGridBankaTXT");
    DBGridBankaTXT->setModel(model_);
    DBGridBankaTXT->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridBankaTXT->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets the clerk overwrite the amount by typing directly into a selected cell.
    DBGridBankaTXT->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                    QAbstractItemView::AnyKeyPressed);
    DBGridBankaTXT->verticalHeader()->setDefaultSectionSize(22);
    // There is one width per column, indexed by the Column enum, so this array must keep
    // ColumnCount entries.
    const int widths[] = {55, 85, 185, 80, 185, 90};
    for (int c = 0; c < BankListModel::ColumnCount; ++c)
        DBGridBankaTXT->setColumnWidth(c, widths[c]);
    BitBtnIztrRed = named(new QPushButton(QStringLiteral("Изтриване на ред"), this), "BitBtnIztrRed");
    LbObstaSuma = named(new QLabel(this), "LbObstaSuma");
    LbBroiReda = named(new QLabel(this), "LbBroiReda");
    BitBtnZapisTXT = named(new QPushButton(QStringLiteral("Запис TXT"), this), "BitBtnZapisTXT");
    BitBtnSpisyk = named(new QPushButton(QStringLiteral("Списък"), this), "BitBtnSpisyk");
    BitBtnNaregdane = named(new QPushButton(QStringLiteral("Нареждане"), this), "BitBtnNaregdane");
    BitBtnExcel = named(new QPushButton(QStringLiteral("Excel"), this), "BitBtnExcel");

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Банка"), this), 0, 0);
    form->addWidget(CmbBoxBanka, 0, 1, 1, 3);
    form->addWidget(new QLabel(QStringLiteral("Месец"), this), 1, 0);
    form->addWidget(CmbBoxGodMes, 1, 1);
    form->addWidget(plastane, 0, 4, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Дата на плащане"), this), 2, 0);
    form->addWidget(DateBankaTXT, 2, 1);
    form->addWidget(new QLabel(QStringLiteral("Валута"), this), 2, 2);
    form->addWidget(CmbBoxKodValuta, 2, 3);
    form->addWidget(new QLabel(QStringLiteral("Основание за плащане"), this), 3, 0);
    form->addWidget(EditOsnZaPlastane, 3, 1, 1, 4);
    form->addWidget(new QLabel(QStringLiteral("Рег. номер"), this), 4, 0);
    form->addWidget(EditRegNum, 4, 1);
    form->addWidget(new QLabel(QStringLiteral("Формат на файла"), this), 4, 2);
    form->addWidget(CmbBoxFormatFile, 4, 3);
    form->addWidget(BitBtnIzvejdane, 4, 4);
    form->setColumnStretch(5, 1);

    auto* totals = new QHBoxLayout;
    totals->addWidget(BitBtnIztrRed);
    totals->addStretch(1);
    totals->addWidget(new QLabel(QStringLiteral("Брой редове:"), this));
    totals->addWidget(LbBroiReda);
    totals->addSpacing(16);
    totals->addWidget(new QLabel(QStringLiteral("Обща сума:"), this));
    totals->addWidget(LbObstaSuma);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtnZapisTXT, BitBtnSpisyk, BitBtnNaregdane, BitBtnExcel})
        buttons->addWidget(b);
    buttons->addStretch(1);

    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(DBGridBankaTXT, 1);
    v->addLayout(totals);
    v->addLayout(buttons);
    // Sets the labels to zero rows and a zero sum before anything is loaded.
    updateTotals();

    // The dialog proposes the file's name, but only the folder of the chosen path is returned, so
    // the file keeps the name it was built with. This is a public member, so it can be replaced.
    chooseFolder = [this](const QString& fileName) {
        QFileDialog dialog(this, QStringLiteral("Запис на файл за банката"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return QString();
        return QFileInfo(dialog.selectedFiles().first()).absolutePath();
    };

    connect(BitBtnIzvejdane, &QPushButton::clicked, this, &TBankPage::load);
    // Because toggled fires on both check and uncheck, and the two buttons exclude each other,
    // switching either way rewrites the reason.
    connect(RdBtnAvans, &QRadioButton::toggled, this, &TBankPage::resetReason);
    // activated fires only on the clerk's choice, not on setCurrentIndex, which is why enter calls
    // resetReason itself.
    connect(CmbBoxGodMes, &QComboBox::activated, this, &TBankPage::resetReason);
    connect(BitBtnIztrRed, &QPushButton::clicked, this, &TBankPage::deleteRow);
    connect(BitBtnZapisTXT, &QPushButton::clicked, this, &TBankPage::writeFile);
    connect(BitBtnSpisyk, &QPushButton::clicked, this, [this] { print(QStringLiteral("RvPrSpisykBanka")); });
    connect(BitBtnNaregdane, &QPushButton::clicked, this, [this] { print(QStringLiteral("RvPrNaregdane")); });
    connect(BitBtnExcel, &QPushButton::clicked, this, &TBankPage::exportExcel);
    connect(model_, &BankListModel::refused, this, [this](const QString& m) { messages_->warn(m); });
    // These three connections keep the totals in step with every kind of change to the list.
    connect(model_, &QAbstractItemModel::dataChanged, this, &TBankPage::updateTotals);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &TBankPage::updateTotals);
    connect(model_, &QAbstractItemModel::modelReset, this, &TBankPage::updateTotals);
}

void TBankPage::enter(const QSqlDatabase& db, int numFirma, const QString& ggggmm) {
    db_ = db;
    numFirma_ = numFirma;
    QString error;
    QList<BankChoice> banks;
    QList<MonthChoice> months;
    PayerCompany company;
    bool found = false;
    // The payer is read only for a positive firm number. If it is not read or not found, company
    // keeps its default values and findData below may select no bank.
    if (!loadBanks(db_, &banks, &error) || !loadMonths(db_, &months, &error) ||
        (numFirma > 0 && !loadPayer(db_, numFirma, &company, &found, &error))) {
        messages_->error(error);
        return;
    }
    {
        // Both combos stay silent while they are cleared and refilled, and are unblocked when this
        // scope ends.
        const QSignalBlocker b1(CmbBoxBanka), b2(CmbBoxGodMes);
        CmbBoxBanka->clear();
        for (const BankChoice& b : banks)
            CmbBoxBanka->addItem(b.imeBanka + QStringLiteral("  (") + b.bic + u')', b.numBanka);
        // If the company's salary bank is not in the list, findData gives -1 and no bank is
        // selected, so load later asks for one.
        CmbBoxBanka->setCurrentIndex(CmbBoxBanka->findData(company.numBankaZapl));
        CmbBoxGodMes->clear();
        for (const MonthChoice& m : months)
            CmbBoxGodMes->addItem(m.godMesIme.isEmpty() ? m.ggggmm : m.godMesIme, m.ggggmm);
        CmbBoxGodMes->setCurrentIndex(CmbBoxGodMes->findData(ggggmm));
    }
    // Any reason the clerk typed earlier is replaced by the default for the new month.
    resetReason();
}

// "Заплата за месец " or "Аванс за месец " with the month's name.
void TBankPage::resetReason() {
    // With no month selected, the index is -1 and the reason gets an empty month name.
    const int i = CmbBoxGodMes->currentIndex();
    EditOsnZaPlastane->setText(
        defaultPaymentReason(RdBtnAvans->isChecked(), i < 0 ? QString() : CmbBoxGodMes->itemText(i)));
}

QString TBankPage::reason() const {
    return EditOsnZaPlastane->text();
}

void TBankPage::load() {
    // A firm and an open database come only from enter.
    if (numFirma_ <= 0 || !db_.isOpen()) {
        messages_->inform(QStringLiteral("Не заредена фирма !"));
        return;
    }
    if (CmbBoxBanka->currentIndex() < 0 || CmbBoxGodMes->currentIndex() < 0) {
        messages_->inform(QStringLiteral("Изберете банка и месец !"));
        return;
    }
    BankListQuery q;
    q.advance = RdBtnAvans->isChecked();
    q.numFirma = numFirma_;
    // The month code and the bank number come from the item data, not from the shown text.
    q.ggggmm = CmbBoxGodMes->currentData().toString();
    q.numBanka = CmbBoxBanka->currentData().toInt();
    QList<BankRow> rows;
    QString error;
    // On failure, the previous list, loaded_ and loadedQuery_ are left as they were.
    if (!loadBankList(db_, q, &rows, &error)) {
        messages_->error(error);
        return;
    }
    // The query is kept so that writing and printing use the firm, bank and month of the shown
    // list, even if the combos have changed since the load.
    loadedQuery_ = q;
    loaded_ = true;
    model_->setRows(rows);
}

void TBankPage::deleteRow() {
    // Only the current row is removed, with no confirmation. The model's rowsRemoved signal
    // updates the totals.
    const QModelIndex current = DBGridBankaTXT->currentIndex();
    if (current.isValid())
        model_->removeRows(current.row(), 1);
}

void TBankPage::updateTotals() {
    // The sum is added up in whole stotinki; for example, 10.10 and 20.20 give 1010 + 2020 = 3030
    // stotinki, so floating-point rounding does not build up over many rows.
    LbObstaSuma->setText(formatStotinki(obstaSumaStotinki(model_->rows())));
    LbBroiReda->setText(QString::number(model_->rows().size()));
}

// The file of the list as corrected; nothing is written when the clerk cancels the folder.
void TBankPage::writeFile() {
    // loaded_ stays true after the first successful load, even once every row has been deleted.
    if (!loaded_) {
        messages_->inform(noDataMessage());
        return;
    }
    BankFileSettings s;
    s.date = DateBankaTXT->date();
    s.reason = reason();
    s.currency = CmbBoxKodValuta->currentText();
    s.regNum = EditRegNum->text();
    s.layoutBCodepage = CmbBoxFormatFile->currentIndex() == 0 ? Codepage::Cp1251 : Codepage::Cp866;
    BankFile file;
    QString error;
    // The payer and the bank are read again by the numbers of the loaded query, but the rows are
    // the corrected ones from the grid.
    if (!prepareBankFile(db_, loadedQuery_.numFirma, loadedQuery_.numBanka, model_->rows(), s, &file,
                         &error)) {
        // A false return means a read failed and is shown as an error. A built file that refuses
        // (below) is only informative.
        messages_->error(error);
        return;
    }
    if (!file.ok()) {
        messages_->inform(file.error);
        return;
    }
    // A missing chooseFolder counts the same as a cancelled dialog.
    const QString dir = chooseFolder ? chooseFolder(file.fileName) : QString();
    // On cancel nothing is written and no message is shown.
    if (dir.isEmpty())
        return;
    QString path;
    if (!writeBankFile(dir, file, &path, &error)) {
        messages_->error(error);
        return;
    }
    // The count and the sum come from the built file, not from the labels.
    messages_->inform(QStringLiteral("Записан файл ") + QDir::toNativeSeparators(path) +
                      QStringLiteral(": %1 реда, обща сума %2")
                          .arg(file.broiReda)
                          .arg(formatStotinki(file.obstaSumaStotinki)));
}

void TBankPage::print(const QString& project) {
    // Unlike writeFile, printing also refuses a loaded list that has become empty.
    if (!loaded_ || model_->rows().isEmpty()) {
        messages_->inform(QString::fromUtf8(kolv::report::kNoDataMessage));
        return;
    }
    // A fresh registry is built for each print, so the bank list source always holds the current
    // rows and reason.
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
    setBankListSource(registry, model_->rows(), reason());
    kolv::report::PrintParams params;
    params.firm = loadedQuery_.numFirma;
    // The firm and the month come from the loaded query, matching the printed rows.
    params.month = loadedQuery_.ggggmm;
    kolv::report::printThroughPreview(project, db_, params, preview, messages_, registry);
}

void TBankPage::exportExcel() {
    // This does not check loaded_; the sheet is built from whatever rows the model holds, and the
    // page's own no-data text is passed along.
    kolv::ui::exportToSpreadsheet(this, messages_, QStringLiteral("Банка"), bankListSheet(model_->rows()),
                                  QStringLiteral("Няма данни за екпорт в Excel !"));
}

} // namespace kolv::payments
