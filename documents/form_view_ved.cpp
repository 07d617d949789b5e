/*
 * Shows the payroll or advance rows of a company, with a totals line under the grid, either for
 * the whole company's month or for one person picked from a tree over a month range. From these
 * rows it builds an accrual recap or a contributions recap, and it drives prints, spreadsheet
 * exports and payment orders. openFor fills the choosers, and each chooser or group change reloads
 * both tables through loadView. showRows then displays the table the "Тип ведомост" group picks
 * and drops any recap, so a recap always belongs to the rows shown. filling_ keeps the signals
 * raised while lists are refilled from starting loads.
 */
#include "documents/form_view_ved.h"

#include "core/messages.h"
#include "core/money.h"
#include "documents/documents_export.h"
#include "documents/recap_payment_order.h"
#include "documents/report_sources.h"
#include "documents/view_columns.h"
#include "documents/view_store.h"
#include "payments/bank_store.h"
#include "payments/form_plategno.h"
#include "personnel/code_lists.h"
#include "ui/export_action.h"
#include "ui/grid_format.h"
#include "ui/print_action.h"
#include "ui/window_fit.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kolv::documents {

namespace {

// The message for every action that finds no rows or no recap to work on.
const QString kNoData = QStringLiteral("Няма данни за печат !");
// Each person item of the tree carries its SHIFYR in this role, and choices() reads it back.
constexpr int kShifyrRole = Qt::UserRole + 1;

template <typename T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A double is rounded to stotinki and shown with two decimals, so 1234.5 goes through 123450
// stotinki. Any other type uses the shared grid formatter.
QString cellText(const QVariant& v) {
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return formatStotinki(toStotinki(v.toDouble()));
    return kolv::ui::gridText(v);
}

} // namespace

// The rows of a view under the chosen columns; with TOTALS set, one row of the column totals.
class ViewTableModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Keeps the pointer T, so the table must outlive the display; the form passes its own view_
    // and advance_. places_ maps each chosen column to its index in the table, and totals_ holds
    // one stotinki value per column, null where TOTALS has none.
    void show(const ViewTable* t, const QStringList& columns, const ViewTotals* totals) {
        beginResetModel();
        table_ = t;
        columns_ = columns;
        places_.clear();
        for (const QString& c : columns)
            places_.append(t ? t->column(c) : -1);
        totals_.clear();
        amounts_.clear();
        if (totals) {
            for (const QString& c : columns) {
                const std::optional<qint64> s = totals->stotinki(c);
                totals_.append(s ? QVariant(*s) : QVariant());
            }
        }
        // Amounts show two decimals in the totals; days and hours whole numbers.
        for (int i = 0; i < places_.size(); ++i) {
            bool amount = false;
            if (t && places_.at(i) >= 0)
                for (const QVariantList& r : t->rows)
                    if (!r.at(places_.at(i)).isNull()) {
                        amount = r.at(places_.at(i)).typeId() == QMetaType::Double;
                        break;
                    }
            amounts_.append(amount);
        }
        // When totals are given the model has exactly one row, whatever the number of table rows.
        totalsRow_ = totals != nullptr;
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        if (parent.isValid() || !table_)
            return 0;
        return totalsRow_ ? 1 : int(table_->rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(columns_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !table_)
            return {};
        const int c = index.column();
        if (totalsRow_) {
            const QVariant& s = totals_.at(c);
            if (role == Qt::TextAlignmentRole)
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            if (role != Qt::DisplayRole || s.isNull())
                return {};
            // A total in a non-amount column loses its fraction through integer division: 1650
            // stotinki of days shows as "16".
            return amounts_.at(c) ? formatStotinki(s.toLongLong()) : QString::number(s.toLongLong() / 100);
        }
        const QVariant& v = table_->rows.at(index.row()).at(places_.at(c));
        // Text cells keep the default alignment; numbers and dates go right.
        if (role == Qt::TextAlignmentRole)
            return v.typeId() == QMetaType::QString ? QVariant()
                                                    : QVariant(Qt::AlignRight | Qt::AlignVCenter);
        return role == Qt::DisplayRole ? QVariant(cellText(v)) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns_.size())
            return viewColumnTitle(columns_.at(section));
        // The totals line's row header reads "Общо:" in place of a row number.
        if (orientation == Qt::Vertical && role == Qt::DisplayRole && totalsRow_)
            return QStringLiteral("Общо:");
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    const ViewTable* table_ = nullptr;
    QStringList columns_;
    QList<int> places_;
    QVariantList totals_;
    QList<bool> amounts_;
    bool totalsRow_ = false;
};

TFormViewVed::TFormViewVed(kolv::Messages* messages, QWidget* parent) : QDialog(parent), messages_(messages) {
    setObjectName(QStringLiteral("FormViewVed"));
    setWindowTitle(QStringLiteral("Ведомост !"));
    buildUi();
    kolv::ui::resizeToScreen(this, QSize(1340, 720));
    kolv::ui::keepOnScreen(this);
}

void TFormViewVed::buildUi() {
    auto* root = new QHBoxLayout(this);
    auto* split = new QSplitter(this);
    root->addWidget(split);

    // Left: by person or for the company, and the persons' tree.
    auto* left = new QWidget(split);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    auto* scope = new QGroupBox(left);
    auto* sv = new QVBoxLayout(scope);
    RbPoMesto = named(new QRadioButton(QStringLiteral("По месторабота"), scope), "RbPoMesto");
    RbPoIme = named(new QRadioButton(QStringLiteral("По име"), scope), "RbPoIme");
    RbFirma = named(new QRadioButton(QStringLiteral("Общо за фирмата"), scope), "RbFirma");
    RdGrpLice_Firma = named(new QButtonGroup(this), "RdGrpLice_Firma");
    // Button ids 0, 1 and 2 follow the order place, name, company.
    int id = 0;
    for (QRadioButton* b : {RbPoMesto, RbPoIme, RbFirma}) {
        RdGrpLice_Firma->addButton(b, id++);
        sv->addWidget(b);
    }
    // The company scope comes first, so the tree starts empty.
    RbFirma->setChecked(true);
    lv->addWidget(scope);
    TreeViewVed = named(new QTreeWidget(left), "TreeViewVed");
    TreeViewVed->setHeaderHidden(true);
    lv->addWidget(TreeViewVed, 1);
    left->setMinimumWidth(200);

    // Right: choosers and groups, the grid with its totals, the recap, the buttons.
    auto* right = new QWidget(split);
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    auto* choosers = new QGridLayout();
    auto combo = [this](const char* name) {
        auto* c = named(new QComboBox(this), name);
        c->setMinimumWidth(120);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(14);
        return c;
    };
    DBLkpCmbMesOt = combo("DBLkpCmbMesOt");
    DBLkpCmbMesDo = combo("DBLkpCmbMesDo");
    DBLkpCmbMes = combo("DBLkpCmbMes");
    DBLkpCmbCehN = combo("DBLkpCmbCehN");
    DBLkpCmbCehK = combo("DBLkpCmbCehK");
    DBLkpCmbKatPersN = combo("DBLkpCmbKatPersN");
    DBLkpCmbKatPersK = combo("DBLkpCmbKatPersK");
    choosers->addWidget(new QLabel(QStringLiteral("От месец"), this), 0, 0);
    choosers->addWidget(DBLkpCmbMesOt, 0, 1);
    choosers->addWidget(new QLabel(QStringLiteral("До месец"), this), 0, 2);
    choosers->addWidget(DBLkpCmbMesDo, 0, 3);
    choosers->addWidget(new QLabel(QStringLiteral("Месец"), this), 0, 4);
    choosers->addWidget(DBLkpCmbMes, 0, 5);
    choosers->addWidget(new QLabel(QStringLiteral("От цех"), this), 1, 0);
    choosers->addWidget(DBLkpCmbCehN, 1, 1);
    choosers->addWidget(new QLabel(QStringLiteral("До цех"), this), 1, 2);
    choosers->addWidget(DBLkpCmbCehK, 1, 3);
    choosers->addWidget(new QLabel(QStringLiteral("Категория от -"), this), 1, 4);
    choosers->addWidget(DBLkpCmbKatPersN, 1, 5);
    choosers->addWidget(new QLabel(QStringLiteral("До -"), this), 1, 6);
    choosers->addWidget(DBLkpCmbKatPersK, 1, 7);
    choosers->setColumnStretch(8, 1);
    rv->addLayout(choosers);

    auto* groups = new QHBoxLayout();
    // Button ids are the positions in TEXTS, so checkedId 1 means the second text. choices() and
    // the button handlers rely on these ids.
    auto group = [this, groups](const QString& title, const char* name, const QStringList& texts,
                                int checked) {
        auto* box = new QGroupBox(title, this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(6, 2, 6, 2);
        auto* g = named(new QButtonGroup(this), name);
        for (int i = 0; i < texts.size(); ++i) {
            auto* b = new QRadioButton(texts.at(i), box);
            g->addButton(b, i);
            h->addWidget(b);
            b->setChecked(i == checked);
        }
        groups->addWidget(box);
        return g;
    };
    RdGrpPr60Sl59 =
        group(QStringLiteral("Родени "), "RdGrpPr60Sl59",
              {QStringLiteral("Преди 60-та"), QStringLiteral("След 59-та"), QStringLiteral("Всички")}, 2);
    RdGrpFimaSobstv =
        group(QString(), "RdGrpFimaSobstv", {QStringLiteral("Фирма"), QStringLiteral("Собственик")}, 0);
    RdGrpZapl_Avans = group(QStringLiteral("Тип ведомост "), "RdGrpZapl_Avans",
                            {QStringLiteral("Заплати"), QStringLiteral("Аванс")}, 0);
    RdGrpDoo_Tzpb =
        group(QString(), "RdGrpDoo_Tzpb", {QStringLiteral("По отделно"), QStringLiteral("За платежни")}, 0);
    groups->addStretch(1);
    rv->addLayout(groups);

    // Both models are shown over the same table: one lists its rows, the other its single totals
    // line.
    model_ = new ViewTableModel(this);
    totalsModel_ = new ViewTableModel(this);
    DBGridViewVed = named(new QTableView(this), "DBGridViewVed");
    DBGridViewVed->setModel(model_);
    DBGridViewVed->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridViewVed->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridViewVed->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridViewVed->verticalHeader()->setDefaultSectionSize(22);
    DBGridViewVed->verticalHeader()->setFixedWidth(52);
    rv->addWidget(DBGridViewVed, 3);
    // The live totals under the grid, column for column.
    DBGridSumi = named(new QTableView(this), "DBGridSumi");
    DBGridSumi->setModel(totalsModel_);
    DBGridSumi->horizontalHeader()->hide();
    DBGridSumi->verticalHeader()->setFixedWidth(52);
    DBGridSumi->verticalHeader()->setDefaultSectionSize(22);
    // Scrolled with the grid pixel for pixel; its (empty) vertical bar keeps the same width as
    // the grid's so that the columns stay under each other.
    DBGridViewVed->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    DBGridSumi->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    DBGridSumi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    DBGridSumi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBGridViewVed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    DBGridSumi->setFixedHeight(26);
    DBGridSumi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridSumi->setFocusPolicy(Qt::NoFocus);
    rv->addWidget(DBGridSumi);
    // The link runs one way only: the totals grid has no horizontal bar of its own.
    connect(DBGridViewVed->horizontalScrollBar(), &QScrollBar::valueChanged,
            DBGridSumi->horizontalScrollBar(), &QScrollBar::setValue);
    // A column resized in the grid resizes the totals column with the same index.
    connect(DBGridViewVed->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) { DBGridSumi->setColumnWidth(section, size); });

    auto* counters = new QHBoxLayout();
    LbBroiRedove = named(new QLabel(this), "LbBroiRedove");
    LbSumaAvans = named(new QLabel(this), "LbSumaAvans");
    counters->addWidget(LbBroiRedove);
    counters->addSpacing(30);
    counters->addWidget(LbSumaAvans);
    counters->addStretch(1);
    rv->addLayout(counters);

    recapModel_ = new QStandardItemModel(this);
    DBGridRekapit = named(new QTableView(this), "DBGridRekapit");
    DBGridRekapit->setModel(recapModel_);
    DBGridRekapit->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGridRekapit->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGridRekapit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridRekapit->verticalHeader()->setDefaultSectionSize(22);
    rv->addWidget(DBGridRekapit, 2);

    auto button = [this](const QString& text, const char* name) {
        return named(new QPushButton(text, this), name);
    };
    BitBtnExcel = button(QStringLiteral(" > Excel"), "BitBtnExcel");
    BitBtnFish = button(QStringLiteral("  Фишове"), "BitBtnFish");
    BitBtnAvansPrint = button(QStringLiteral("Авансов списък"), "BitBtnAvansPrint");
    BitBtnIzplVed = button(QStringLiteral("Изпл. ведомост"), "BitBtnIzplVed");
    BitBtnSlugBel = button(QStringLiteral("Служебна бележка"), "BitBtnSlugBel");
    BitBtnSprDeklr = button(QStringLiteral("Бюро по труда"), "BitBtnSprDeklr");
    BitBtnPlategno = button(QStringLiteral("    Платежно"), "BitBtnPlategno");
    BitBtnIzhod = button(QStringLiteral("Изход"), "BitBtnIzhod");
    auto* row1 = new QHBoxLayout();
    for (QPushButton* b : {BitBtnExcel, BitBtnFish, BitBtnAvansPrint, BitBtnIzplVed, BitBtnSlugBel,
                           BitBtnSprDeklr, BitBtnPlategno})
        row1->addWidget(b);
    row1->addStretch(1);
    row1->addWidget(BitBtnIzhod);
    rv->addLayout(row1);

    auto* row2 = new QHBoxLayout();
    auto recapBox = [this, row2](const QString& title, QPushButton** build, const char* buildName,
                                 QPushButton** excel, const char* excelName, QPushButton** print,
                                 const char* printName) {
        auto* box = new QGroupBox(title, this);
        auto* h = new QHBoxLayout(box);
        h->setContentsMargins(6, 2, 6, 2);
        *build = named(new QPushButton(QStringLiteral("Изготвяне"), box), buildName);
        *excel = named(new QPushButton(QStringLiteral(" > Excel"), box), excelName);
        *print = named(new QPushButton(QStringLiteral("Печат"), box), printName);
        h->addWidget(*build);
        h->addWidget(*excel);
        h->addWidget(*print);
        row2->addWidget(box);
    };
    recapBox(QStringLiteral("Рекапитулация"), &BitBtnRekapVed, "BitBtnRekapVed", &BitBtnRekapExcel,
             "BitBtnRekapExcel", &BitBtnRekapitPrint, "BitBtnRekapitPrint");
    recapBox(QStringLiteral("Осиг.вн.заплати"), &BitBtnOsigVnoski, "BitBtnOsigVnoski", &BitBtnOsVnExcel,
             "BitBtnOsVnExcel", &BitBtnOsigVnPrint, "BitBtnOsigVnPrint");
    recapBox(QStringLiteral("Осиг. вн. аванс"), &BitBtnOsVnAvans, "BitBtnOsVnAvans", &BitBtnOsVnAvansExcel,
             "BitBtnOsVnAvansExcel", &BitBtnOsVnAvansPrint, "BitBtnOsVnAvansPrint");
    row2->addStretch(1);
    rv->addLayout(row2);

    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({230, 1100});

    // Loading: a tree node, a chooser closed, a group clicked.
    connect(TreeViewVed, &QTreeWidget::currentItemChanged, this, [this] {
        if (!filling_ && !RbFirma->isChecked())
            loadView();
    });
    // activated fires on a user choice only, not on the setCurrentIndex calls of openFor.
    for (QComboBox* c : {DBLkpCmbMesOt, DBLkpCmbMesDo, DBLkpCmbMes, DBLkpCmbCehN, DBLkpCmbCehK,
                         DBLkpCmbKatPersN, DBLkpCmbKatPersK})
        connect(c, &QComboBox::activated, this, [this] { loadView(); });
    connect(RdGrpLice_Firma, &QButtonGroup::idClicked, this, [this] { scopeChanged(); });
    for (QButtonGroup* g : {RdGrpPr60Sl59, RdGrpFimaSobstv, RdGrpZapl_Avans})
        connect(g, &QButtonGroup::idClicked, this, [this] { loadView(); });
    // The separate or payment grouping changes only how a contributions recap is built, so
    // switching it drops the recap to be built again.
    connect(RdGrpDoo_Tzpb, &QButtonGroup::idClicked, this, [this] { closeRecaps(); });

    connect(BitBtnIzhod, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtnFish, &QPushButton::clicked, this, &TFormViewVed::printPayslips);
    // The flags name the table a print needs: the advance list needs advance rows, the payroll
    // sheets need payroll rows.
    connect(BitBtnAvansPrint, &QPushButton::clicked, this,
            [this] { print(QStringLiteral("RvPrAvans"), false, true); });
    // The company's month prints the sheet with the manager's signature line under it; a
    // person's period the plain sheet.
    connect(BitBtnIzplVed, &QPushButton::clicked, this, [this] {
        print(RbFirma->isChecked() ? QStringLiteral("RvPrIzplVed1Str") : QStringLiteral("RvPrIzplVed"), true,
              false);
    });
    connect(BitBtnSprDeklr, &QPushButton::clicked, this, &TFormViewVed::printLabourOfficeStatement);
    connect(BitBtnSlugBel, &QPushButton::clicked, this, [this] {
        print(RdGrpFimaSobstv->checkedId() == 1 ? QStringLiteral("RvPrSlugBelSobstv")
                                                : QStringLiteral("RvPrSlugBel"),
              true, false);
    });
    // The exports: the list shown, or "Няма данни за печат !" without one.
    connect(BitBtnExcel, &QPushButton::clicked, this, [this] {
        // Exports whichever table the type group shows, under the same columns as the grid.
        const bool advance = RdGrpZapl_Avans->checkedId() == 1;
        kolv::ui::exportToSpreadsheet(this, messages_,
                                      advance ? QStringLiteral("Аванс") : QStringLiteral("Ведомост"),
                                      viewSheet(advance ? advance_ : view_), kNoData);
    });
    connect(BitBtnRekapExcel, &QPushButton::clicked, this, [this] {
        // With no recap shown an empty list goes out, and the export answers kNoData.
        kolv::ui::exportToSpreadsheet(this, messages_, QStringLiteral("Рекапитулация"),
                                      accrualRecapSheet(recapShown_ ? recap_ : QList<RecapLine>()), kNoData);
    });
    // Both contribution buttons export the same contributions_ and differ only in the sheet title.
    for (QPushButton* b : {BitBtnOsVnExcel, BitBtnOsVnAvansExcel})
        connect(b, &QPushButton::clicked, this, [this, b] {
            kolv::ui::exportToSpreadsheet(
                this, messages_,
                b == BitBtnOsVnExcel ? QStringLiteral("Осиг.вн.заплати") : QStringLiteral("Осиг. вн. аванс"),
                contributionRecapSheet(contributionsShown_ ? contributions_ : QList<ContributionLine>()),
                kNoData);
        });
    connect(BitBtnRekapVed, &QPushButton::clicked, this, &TFormViewVed::buildAccrualRecap);
    connect(BitBtnRekapitPrint, &QPushButton::clicked, this, [this] {
        // A built recap that came out empty counts as nothing to print.
        if (!recapShown_ || recap_.isEmpty())
            return messages_->inform(kNoData);
        print(QStringLiteral("RvPrRekapit"), false, false);
    });
    connect(BitBtnPlategno, &QPushButton::clicked, this, &TFormViewVed::openPaymentOrder);
    // The payment order button depends on the recap line chosen, so a new current line rechecks
    // the buttons.
    connect(DBGridRekapit->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { applyButtons(); });
    connect(BitBtnOsigVnoski, &QPushButton::clicked, this, [this] { buildContributions(false); });
    connect(BitBtnOsVnAvans, &QPushButton::clicked, this, [this] { buildContributions(true); });
    connect(BitBtnOsigVnPrint, &QPushButton::clicked, this, [this] {
        if (!contributionsShown_ || contributions_.isEmpty())
            return messages_->inform(kNoData);
        print(QStringLiteral("RvPrOsig"), false, false);
    });
    connect(BitBtnOsVnAvansPrint, &QPushButton::clicked, this, [this] {
        if (!contributionsShown_ || contributions_.isEmpty())
            return messages_->inform(kNoData);
        print(QStringLiteral("RvPrOsigAvans"), false, false);
    });
    // Sets the starting button state before anything is loaded.
    applyButtons();
}

// Empties both tables first, so nothing from an earlier company shows. ok stays false after any
// failed load, while error keeps the text of the last failure; the lists that did load are still
// filled.
bool TFormViewVed::openFor(const QSqlDatabase& db, int numFirma, const QString& ggggmm) {
    db_ = db;
    numFirma_ = numFirma;
    month_ = ggggmm;
    view_ = ViewTable();
    advance_ = ViewTable();
    filling_ = true;
    QString error;
    QList<kolv::payments::MonthChoice> months;
    bool ok = kolv::payments::loadMonths(db, &months, &error);
    for (QComboBox* c : {DBLkpCmbMesOt, DBLkpCmbMesDo, DBLkpCmbMes}) {
        c->clear();
        for (const auto& m : months)
            c->addItem(m.godMesIme, m.ggggmm);
    }
    // The company's month; the person's period from the year's first month to it.
    DBLkpCmbMes->setCurrentIndex(DBLkpCmbMes->findData(ggggmm));
    DBLkpCmbMesDo->setCurrentIndex(DBLkpCmbMesDo->findData(ggggmm));
    // The period starts at the year's first month, so "202403" proposes "202401" through "202403".
    // Without a January entry both ends fall on the working month.
    const int first = DBLkpCmbMesOt->findData(ggggmm.left(4) + QStringLiteral("01"));
    DBLkpCmbMesOt->setCurrentIndex(first >= 0 ? first : DBLkpCmbMesOt->findData(ggggmm));
    auto fillCodes = [&](kolv::CodeList list, QComboBox* from, QComboBox* to) {
        QList<kolv::CodeName> rows;
        // The load runs before the && ok test, so every list is read even after an earlier
        // failure.
        ok = kolv::loadCodeList(db, list, &rows, &error, numFirma) && ok;
        for (QComboBox* c : {from, to}) {
            c->clear();
            for (const kolv::CodeName& r : rows)
                c->addItem(QString::number(r.code) + u' ' + r.name, r.code);
        }
        // From the first code to the last, so the whole range is chosen. An empty list leaves both
        // at -1, which choices() turns into code -1.
        from->setCurrentIndex(rows.isEmpty() ? -1 : 0);
        to->setCurrentIndex(int(rows.size()) - 1);
    };
    fillCodes(kolv::CodeList::Departments, DBLkpCmbCehN, DBLkpCmbCehK);
    fillCodes(kolv::CodeList::PersonnelCategories, DBLkpCmbKatPersN, DBLkpCmbKatPersK);
    filling_ = false;
    // Only empty tables are shown here; rows appear after a chooser, a group or the scope is used.
    fillTree();
    showRows();
    if (!ok)
        messages_->error(error);
    return ok;
}

// The company scope leaves the tree empty without querying. By place, a new department node starts
// whenever a person's department name differs from the previous person's, and likewise a unit node
// under it, so persons must arrive grouped by department and unit or a department shows twice. By
// name, persons are sorted by full name in locale order, and the stable sort keeps equal names in
// load order.
void TFormViewVed::fillTree() {
    filling_ = true;
    TreeViewVed->clear();
    QList<ViewPerson> persons;
    QString error;
    if (!RbFirma->isChecked() && !loadViewPersons(db_, numFirma_, &persons, &error))
        messages_->error(error);
    const bool byPlace = RbPoMesto->isChecked();
    if (!byPlace)
        std::stable_sort(persons.begin(), persons.end(), [](const ViewPerson& a, const ViewPerson& b) {
            return QString::localeAwareCompare(a.ime + u' ' + a.prez + u' ' + a.fam,
                                               b.ime + u' ' + b.prez + u' ' + b.fam) < 0;
        });
    QTreeWidgetItem* ceh = nullptr;
    QTreeWidgetItem* zveno = nullptr;
    for (const ViewPerson& p : persons) {
        QTreeWidgetItem* parent = nullptr;
        if (byPlace) {
            if (!ceh || ceh->text(0) != p.cehIme) {
                ceh = new QTreeWidgetItem(TreeViewVed, {p.cehIme});
                zveno = nullptr;
            }
            if (!zveno || zveno->text(0) != p.zvenoIme)
                zveno = new QTreeWidgetItem(ceh, {p.zvenoIme});
            parent = zveno;
        }
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeViewVed);
        item->setText(0, p.ime + u' ' + p.prez + u' ' + p.fam);
        item->setData(0, kShifyrRole, p.shifyr);
    }
    if (byPlace)
        TreeViewVed->expandAll();
    filling_ = false;
}

// Drops both tables. The company scope reloads at once, while a person scope shows an empty grid
// until a person is picked.
void TFormViewVed::scopeChanged() {
    fillTree();
    view_ = ViewTable();
    advance_ = ViewTable();
    if (RbFirma->isChecked())
        loadView();
    else
        showRows();
}

// Without a current tree item, shifyr keeps its default value.
ViewChoices TFormViewVed::choices() const {
    ViewChoices c;
    c.scope = RbPoMesto->isChecked() ? ViewScope::ByPlace
              : RbPoIme->isChecked() ? ViewScope::ByName
                                     : ViewScope::Company;
    c.numFirma = numFirma_;
    if (const QTreeWidgetItem* item = TreeViewVed->currentItem())
        c.shifyr = item->data(0, kShifyrRole).toInt();
    c.monthFrom = DBLkpCmbMesOt->currentData().toString();
    c.monthTo = DBLkpCmbMesDo->currentData().toString();
    c.month = DBLkpCmbMes->currentData().toString();
    // An empty chooser gives code -1 rather than a stale data value.
    auto code = [](const QComboBox* cb) { return cb->currentIndex() < 0 ? -1 : cb->currentData().toInt(); };
    c.cehFrom = code(DBLkpCmbCehN);
    c.cehTo = code(DBLkpCmbCehK);
    c.katFrom = code(DBLkpCmbKatPersN);
    c.katTo = code(DBLkpCmbKatPersK);
    const int born = RdGrpPr60Sl59->checkedId();
    c.born = born == 0 ? BornGroup::Before60 : born == 1 ? BornGroup::After59 : BornGroup::All;
    c.owner = RdGrpFimaSobstv->checkedId() == 1;
    c.advance = RdGrpZapl_Avans->checkedId() == 1;
    return c;
}

// The advance table is always loaded and the payroll table only when loads.payroll is set. A
// payroll failure skips the advance load, and after any failure the previous tables stay on
// screen.
void TFormViewVed::loadView() {
    if (filling_ || !db_.isOpen())
        return;
    const ViewLoads loads = viewLoads(choices());
    if (!loads.any)
        return; // a chooser still empty: nothing to load
    QString error;
    ViewTable view, advance;
    if ((loads.payroll && !loadPayrollView(db_, loads.payrollSelection, &view, &error)) ||
        !loadAdvanceView(db_, loads.advanceSelection, &advance, &error)) {
        messages_->error(error);
        return;
    }
    // The new tables replace the old ones only after both loads have succeeded.
    view_ = std::move(view);
    advance_ = std::move(advance);
    showRows();
}

void TFormViewVed::showRows() {
    const bool advance = RdGrpZapl_Avans->checkedId() == 1;
    const ViewTable& t = advance ? advance_ : view_;
    const ViewTotals totals(t);
    const QStringList columns = viewGridColumns(t, totals);
    model_->show(&t, columns, nullptr);
    totalsModel_->show(&t, columns, &totals);
    // Column widths are fitted on the grid, limited to 200, and copied column for column to the
    // totals grid.
    kolv::ui::fitColumns(DBGridViewVed, 200);
    for (int c = 0; c < columns.size(); ++c)
        DBGridSumi->setColumnWidth(c, DBGridViewVed->columnWidth(c));
    LbBroiRedove->setText(QStringLiteral("Брой редове - ") + QString::number(t.rows.size()));
    // The advance label totals AVANS, the payroll label totals SUMA_ZAPOL, and a missing column
    // shows as 0.00 through value_or(0).
    if (advance)
        LbSumaAvans->setText(
            QStringLiteral("Сума аванс: ") +
            formatStotinki(ViewTotals(advance_).stotinki(QStringLiteral("AVANS")).value_or(0)));
    else
        LbSumaAvans->setText(QStringLiteral("За получаване: ") +
                             formatStotinki(totals.stotinki(QStringLiteral("SUMA_ZAPOL")).value_or(0)));
    // Any recap belonged to the previous rows, so it is dropped with every display.
    closeRecaps();
    applyButtons();
}

// Enables the buttons of the chosen type and disables those of the other. A button in neither set,
// such as Exit, keeps its state.
void TFormViewVed::applyButtons() {
    const bool advance = RdGrpZapl_Avans->checkedId() == 1;
    const QSet<QString> on = advance ? advanceButtons() : payrollButtons();
    const QSet<QString> off = advance ? payrollButtons() : advanceButtons();
    for (QPushButton* b : findChildren<QPushButton*>()) {
        if (on.contains(b->objectName()))
            b->setEnabled(true);
        else if (off.contains(b->objectName()))
            b->setEnabled(false);
    }
    // The payment order needs a line of the contributions recap with a payment code.
    const int line = DBGridRekapit->currentIndex().row();
    BitBtnPlategno->setEnabled(contributionsShown_ && line >= 0 && line < contributions_.size() &&
                               !contributions_.at(line).paragraf.isEmpty());
}

void TFormViewVed::closeRecaps() {
    recap_.clear();
    contributions_.clear();
    recapShown_ = contributionsShown_ = false;
    recapModel_->clear();
    applyButtons();
}

bool TFormViewVed::hasRows(bool advance) const {
    return !(advance ? advance_ : view_).isEmpty();
}

// Always works on the payroll rows, with the inputs of the selection's first month. closeRecaps
// runs only after those inputs load, so a failed load leaves the shown recap in place.
void TFormViewVed::buildAccrualRecap() {
    if (!hasRows(false))
        return messages_->inform(kNoData);
    AccrualRecapInput in;
    in.view = &view_;
    in.owner = RdGrpFimaSobstv->checkedId() == 1;
    QString error;
    const ViewSelection s = viewLoads(choices()).payrollSelection;
    if (!loadAccrualRecapInput(db_, numFirma_, s.monthFrom, &in, &error))
        return messages_->error(error);
    closeRecaps();
    recap_ = kolv::documents::buildAccrualRecap(in);
    recapShown_ = true;
    recapModel_->setHorizontalHeaderLabels(
        {QStringLiteral("Наименование"), QStringLiteral("Количество"), QStringLiteral("Сума")});
    for (const RecapLine& l : recap_) {
        auto* amount = new QStandardItem(l.amount ? formatStotinki(toStotinki(*l.amount)) : QString());
        auto* quantity = new QStandardItem(l.quantity ? QString::number(*l.quantity, 'f', 0) : QString());
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        quantity->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        recapModel_->appendRow({new QStandardItem(l.name), quantity, amount});
    }
    DBGridRekapit->setColumnWidth(0, 420);
    DBGridRekapit->setColumnWidth(1, 100);
    DBGridRekapit->setColumnWidth(2, 120);
}

void TFormViewVed::buildContributions(bool advanceRecap) {
    // The advance recap needs advance rows and the payroll recap needs payroll rows.
    if (!hasRows(advanceRecap) || (!advanceRecap && !hasRows(false)))
        return messages_->inform(kNoData);
    ContributionRecapInput in;
    in.view = &view_;
    in.advance = &advance_;
    in.owner = RdGrpFimaSobstv->checkedId() == 1;
    in.form = RdGrpDoo_Tzpb->checkedId() == 1 ? RecapForm::Payment : RecapForm::Separate;
    QString error;
    const ViewLoads loads = viewLoads(choices());
    // The rates come from the first month of the selection of the recap's own type.
    const QString month = advanceRecap ? loads.advanceSelection.monthFrom : loads.payrollSelection.monthFrom;
    if (!loadContributionRates(db_, numFirma_, month, &in.rates, &error))
        return messages_->error(error);
    closeRecaps();
    contributions_ = advanceRecap ? buildAdvanceContributionRecap(in) : buildContributionRecap(in);
    contributionsShown_ = true;
    // The advance part and the rest due, in the payroll's recap as in the advance's.
    const QStringList titles{QStringLiteral("Код"),         QStringLiteral("Вид"),  QStringLiteral("Лице"),
                             QStringLiteral("Работодател"), QStringLiteral("Общо"), QStringLiteral("Аванс"),
                             QStringLiteral("Остатък")};
    recapModel_->setHorizontalHeaderLabels(titles);
    auto money = [](const std::optional<double>& v) {
        auto* item = new QStandardItem(v ? formatStotinki(toStotinki(*v)) : QString());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    for (const ContributionLine& l : contributions_)
        recapModel_->appendRow({new QStandardItem(l.paragraf), new QStandardItem(l.name), money(l.lice),
                                money(l.rab), money(l.total), money(l.advance), money(l.rest)});
    DBGridRekapit->setColumnWidth(0, 90);
    DBGridRekapit->setColumnWidth(1, 380);
    for (int c = 2; c < titles.size(); ++c)
        DBGridRekapit->setColumnWidth(c, 105);
    // Run again because contributionsShown_ became true after closeRecaps had already set the
    // buttons.
    applyButtons();
}

// Wraps preview so that a form without a preview prints to nothing instead of calling an empty
// function.
std::function<void(const kolv::report::PageModel&)> TFormViewVed::previewOrNothing() const {
    return [this](const kolv::report::PageModel& pages) {
        if (preview)
            preview(pages);
    };
}

void TFormViewVed::print(const QString& project, bool needsView, bool needsAdvance) {
    if ((needsView && !hasRows(false)) || (needsAdvance && !hasRows(true)))
        return messages_->inform(kNoData);
    // The registry is given the addresses of the form's four lists and is used within this call
    // only.
    kolv::report::DataRegistry registry = kolv::report::DataRegistry::standard();
    setViewSources(registry, {&view_, &advance_, &recap_, &contributions_});
    kolv::report::PrintParams params;
    params.firm = numFirma_;
    // The month is the first month of the payroll selection, for the advance list as well.
    params.month = viewLoads(choices()).payrollSelection.monthFrom;
    kolv::report::printThroughPreview(project, db_, params, previewOrNothing(), messages_, registry);
}

// The statement for the labour office of the current row's person: reloaded from the database
// for the nine months up to the person's last month in the view (the month of the termination
// when the period reaches it).
void TFormViewVed::printLabourOfficeStatement() {
    if (!hasRows(false))
        return messages_->inform(kNoData);
    // With no current row, the first row's person is used.
    const int row = std::max(0, DBGridViewVed->currentIndex().row());
    const int shifyr = view_.value(row, QStringLiteral("SHIFYR")).toInt();
    kolv::report::PrintParams params;
    params.firm = numFirma_;
    params.person = shifyr;
    // The month passed is the person's last month in the view, from which the statement is
    // reloaded.
    params.month = lastMonthOf(view_, shifyr);
    kolv::report::printThroughPreview(QStringLiteral("RvPrSprDeklNOI"), db_, params, previewOrNothing(),
                                      messages_);
}

// The budget payment order of the recap line chosen, for the company or (owner) the person shown.
void TFormViewVed::openPaymentOrder() {
    // The same conditions as the button's enabling, tested again before the order is built.
    const int line = DBGridRekapit->currentIndex().row();
    if (!contributionsShown_ || line < 0 || line >= contributions_.size() ||
        contributions_.at(line).paragraf.isEmpty())
        return;
    // Without a current view row, the first row goes to paymentOrderOfLine.
    const int viewRow = std::max(0, DBGridViewVed->currentIndex().row());
    kolv::payments::PaymentOrder order;
    QString error;
    if (!paymentOrderOfLine(db_, numFirma_, contributions_.at(line), RdGrpFimaSobstv->checkedId() == 1, view_,
                            viewRow, &order, &error))
        return messages_->error(error);
    kolv::payments::TFormPlategno form(messages_, this);
    form.db = db_;
    // The order form shows its prints through the same preview as this window.
    form.preview = preview;
    form.setOrder(order);
    if (runDialog)
        runDialog(&form);
    else
        form.exec();
}

// The payslips of the selection: the person's over the period, or the company's month.
void TFormViewVed::printPayslips() {
    if (!hasRows(false))
        return messages_->inform(kNoData);
    const ViewChoices c = choices();
    kolv::report::PrintParams params;
    params.firm = numFirma_;
    // The company prints the single chosen month; a person prints from the tree's person up to the
    // period's last month.
    if (c.scope == ViewScope::Company) {
        params.month = c.month;
        kolv::report::printThroughPreview(QStringLiteral("RvPrFishoveFirma"), db_, params, previewOrNothing(),
                                          messages_);
        return;
    }
    params.person = c.shifyr;
    params.month = c.monthTo;
    kolv::report::printThroughPreview(QStringLiteral("RvPrFishoveLice"), db_, params, previewOrNothing(),
                                      messages_);
}

} // namespace kolv::documents
