#pragma once
// "ДАННИ ЗА ПЕРСОНАЛНИЯ РЕГИСТЪР НА  ОСИГУРЕНИТЕ ": the Declaration 1 records of the company's
// month, of chosen months and departments or of the self-insured, loaded from the stored payroll,
// corrected in the grid, written as "EMPL2000.txt" into a chosen folder and printed as the
// delivery protocol. The records live in the window only: opening it, changing the selection or
// the source and every load empty them.
// Below them the Declaration 6 record, built from the records' totals less what the month's
// advance has declared, corrected in its own grid, written as "NRA62007.txt" and printed with its
// protocol; and the declaration of contributions paid under art. 7. The record is emptied whenever
// the records change, so it is always built from the records as they stand.
#include "declarations/decl1_store.h"
#include "declarations/decl6.h"
#include "export/report_layout.h"

#include <QDialog>
#include <QVariantMap>

#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class TDMKolvLs;

namespace kolv {
class Messages;
}
namespace kolv::ui {
class DateEdit;
}

namespace kolv::declarations {

class Empl2000Model;
class Nra62007Model;

class TFormDeklaracia1 : public QDialog {
    Q_OBJECT
public:
    TFormDeklaracia1(TDMKolvLs* dm, kolv::Messages* messages, QWidget* parent = nullptr);

    // Opening for the company and the working month (its working date gives the rates): the
    // records are emptied, the month and department lists read, the payment date set to TODAY.
    void prepare(int firm, const QString& month, const QDate& workingDate, const QDate& today);

    // "Зареждане-данни": true when records were loaded.
    bool load();
    // "Запис данни Д 1": true when the file was written.
    bool writeFile();
    // "Придр.п-мо обр.Д1".
    void printProtocol();
    // "Зареждане Д 6": true when the record was built.
    bool buildDecl6();
    // "Запис данни Д 6": true when the file was written.
    bool writeDecl6File();
    // "Декл.обр.6" and "Придр.п-мо обр.6".
    void printDecl6();
    void printDecl6Protocol();
    // "Деклар. по чл. 7".
    void printDekl7();

    const QList<Empl2000Row>& rows() const;
    const QList<Nra62007Row>& decl6Records() const;
    // The advance totals of the last advance load (each advance load replaces them).
    const Decl6Totals& advanceTotals() const { return advanceTotals_; }
    Decl1Selection selection() const;
    bool advanceSource() const;

    // Asks for the folder of the file; an empty answer (cancel) writes nothing.
    using FolderChooser = std::function<QString(const QString& proposedFile, const QString& folder)>;
    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    // Shows a printed document (the preview window; tests put their own).
    std::function<void(const kolv::report::PageModel&)> preview;

    QGroupBox* RdGrpDekl1Firma_Izbor;
    QRadioButton* RdBtnFirma;
    QRadioButton* RdBtnIzbor;
    QRadioButton* RdBtnSamoosig;
    QComboBox* DBLkpCmbMesOt;
    QComboBox* DBLkpCmbMesDo;
    QComboBox* DBLkpCmbCehN;
    QComboBox* DBLkpCmbCehK;
    QGroupBox* RdGrpVedomost_Avans;
    QRadioButton* RdBtnVedomost;
    QRadioButton* RdBtnAvans;
    QLabel* LbZarejdane;
    QPushButton* BitBtnImportD1;
    QPushButton* BitBtnZapistxtD1;
    QPushButton* BitBtnPrmProt1;
    QPushButton* BitBtnRekapExcel;
    QPushButton* BitBtnIzhod;
    QTableView* DBGrid1;
    QWidget* DBNvgEMPL;
    QLabel* LbBrojReda;
    kolv::ui::DateEdit* DateIzplastane;
    QGroupBox* RdGrpVedIzplNeizpl;
    QRadioButton* RdBtnIzplatena;
    QRadioButton* RdBtnNeizplatena;
    QPushButton* BitBtnImportD6;
    QPushButton* BitBtnZapisTxtD6;
    QPushButton* BitBtnPrmProt6;
    QPushButton* BitBtnDeklObr6Prn;
    QPushButton* BitBtnDekl7;
    QTableView* DBGrid2;

private:
    void emptyTables();
    void emptyDecl6();
    bool loadAdvance(QList<Empl2000Row>* rows);
    void print(const QString& project, const QVariantMap& dekl7 = {});
    void selectionChanged();
    void sourceChanged();
    void showCount();
    void navigate(const QString& what);
    Decl1Query query() const;

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    Empl2000Model* model_;
    Nra62007Model* decl6Model_;
    // What the last load read: the payroll view rows (their totals give the annual tax correction
    // and the art. 7 amounts; their names the self-insured person's) or the advance rows.
    QList<Decl1ViewRow> viewRows_;
    QList<AdvanceViewRow> advanceRows_;
    Decl6Totals advanceTotals_;
    int firm_ = 0;
    QString month_;
    QDate workingDate_;
    QString folder_;
    FolderChooser chooseFolder_;
};

} // namespace kolv::declarations
