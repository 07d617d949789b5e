#pragma once
// "Ведомост !": the stored payroll or advances of a person over a period or of the company's
// month, with live column totals, the recaps by accrual kind and by payment code, and the
// documents printed from them. The window holds its own rows: no other window reloads them.
#include "documents/recaps.h"
#include "documents/view_screen.h"
#include "documents/view_table.h"
#include "export/report_layout.h"

#include <QDialog>
#include <QSqlDatabase>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QTreeWidget;

namespace kolv {
class Messages;
}

namespace kolv::documents {

class ViewTableModel;

class TFormViewVed : public QDialog {
    Q_OBJECT
public:
    explicit TFormViewVed(kolv::Messages* messages, QWidget* parent = nullptr);

    // Opens on the company's month: the choosers' lists, the tree, nothing loaded yet.
    bool openFor(const QSqlDatabase& db, int numFirma, const QString& ggggmm);

    // Shows a printed document (the preview window; tests put their own).
    std::function<void(const kolv::report::PageModel&)> preview;
    // Runs a dialog of the window (the payment order); exec() when not set.
    std::function<int(QDialog*)> runDialog;

    // The choices on the screen as the loading rules read them.
    ViewChoices choices() const;
    const ViewTable& payrollView() const { return view_; }
    const ViewTable& advanceView() const { return advance_; }

    // Loads the view of the current choices (the choosers, the tree and the groups call it).
    void loadView();

    QRadioButton *RbPoMesto = nullptr, *RbPoIme = nullptr, *RbFirma = nullptr;
    QTreeWidget* TreeViewVed = nullptr;
    QComboBox *DBLkpCmbMesOt = nullptr, *DBLkpCmbMesDo = nullptr, *DBLkpCmbMes = nullptr;
    QComboBox *DBLkpCmbCehN = nullptr, *DBLkpCmbCehK = nullptr;
    QComboBox *DBLkpCmbKatPersN = nullptr, *DBLkpCmbKatPersK = nullptr;
    QButtonGroup *RdGrpLice_Firma = nullptr, *RdGrpPr60Sl59 = nullptr, *RdGrpFimaSobstv = nullptr;
    QButtonGroup *RdGrpZapl_Avans = nullptr, *RdGrpDoo_Tzpb = nullptr;
    QTableView* DBGridViewVed = nullptr;
    QTableView* DBGridSumi = nullptr;
    QTableView* DBGridRekapit = nullptr;
    QLabel* LbBroiRedove = nullptr;
    QLabel* LbSumaAvans = nullptr;
    QPushButton *BitBtnExcel = nullptr, *BitBtnFish = nullptr, *BitBtnAvansPrint = nullptr;
    QPushButton *BitBtnIzplVed = nullptr, *BitBtnSlugBel = nullptr, *BitBtnSprDeklr = nullptr;
    QPushButton *BitBtnRekapVed = nullptr, *BitBtnRekapExcel = nullptr, *BitBtnRekapitPrint = nullptr;
    QPushButton *BitBtnOsigVnoski = nullptr, *BitBtnOsVnExcel = nullptr, *BitBtnOsigVnPrint = nullptr;
    QPushButton *BitBtnOsVnAvans = nullptr, *BitBtnOsVnAvansExcel = nullptr, *BitBtnOsVnAvansPrint = nullptr;
    QPushButton *BitBtnPlategno = nullptr, *BitBtnIzhod = nullptr;

private:
    void buildUi();
    void fillTree();
    void scopeChanged();
    void showRows();
    void applyButtons();
    void closeRecaps();
    void buildAccrualRecap();
    void buildContributions(bool advanceRecap);
    void print(const QString& project, bool needsView, bool needsAdvance);
    void printPayslips();
    void printLabourOfficeStatement();
    // The preview the prints go to; without one set, nothing is shown.
    std::function<void(const kolv::report::PageModel&)> previewOrNothing() const;
    void openPaymentOrder();
    bool hasRows(bool advance) const;

    kolv::Messages* messages_;
    QSqlDatabase db_;
    int numFirma_ = 0;
    QString month_;
    ViewTable view_, advance_;
    QList<RecapLine> recap_;
    QList<ContributionLine> contributions_;
    bool recapShown_ = false, contributionsShown_ = false;
    ViewTableModel* model_ = nullptr;
    ViewTableModel* totalsModel_ = nullptr;
    QStandardItemModel* recapModel_ = nullptr;
    bool filling_ = false;
};

} // namespace kolv::documents
