#pragma once
// "ДАННИ ЗА ПЕРСОНАЛНИЯ РЕГИСТЪР НА  ОСИГУРЕНИТЕ ": the Declaration 1 records of the company's
// month, of chosen months and departments or of the self-insured, loaded from the stored payroll,
// corrected in the grid, written as "EMPL2000.txt" into a chosen folder and printed as the
// delivery protocol. The records live in the window only: opening it, changing the selection or
// the source and every load empty them.
#include "declarations/decl1_store.h"
#include "export/report_layout.h"

#include <QDialog>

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

    const QList<Empl2000Row>& rows() const;
    Decl1Selection selection() const;
    bool advanceSource() const;

    // Asks for the folder of the file; an empty answer (cancel) writes nothing.
    using FolderChooser = std::function<QString(const QString& proposedFile, const QString& folder)>;
    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    // Shows a printed document (the preview window; tests put their own).
    std::function<void(const kolv::report::PageModel&)> preview;
    // The advance load and the Declaration 6 table come with Declaration 6: hooks until then.
    std::function<void()> loadAdvance;
    std::function<void()> emptyDecl6;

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

private:
    void emptyTables();
    void selectionChanged();
    void sourceChanged();
    void showCount();
    void navigate(const QString& what);
    Decl1Query query() const;

    TDMKolvLs* dm_;
    kolv::Messages* messages_;
    Empl2000Model* model_;
    int firm_ = 0;
    QString month_;
    QDate workingDate_;
    QString folder_;
    FolderChooser chooseFolder_;
};

} // namespace kolv::declarations
