#pragma once
// The payroll in the main window: the monthly input grids, the page "Ведомост лице " with the
// person's pass of the month, gross from net and the payslips, and the menu "Формиране на
// ведомости" (writing and deleting the stored payroll).
#include "payroll/pass_types.h"
#include "ui/subsystem.h"

#include <QObject>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TAnnualTaxPage;
class TInputsPage;
class TPayrollPage;
class TUp2Page;

namespace kolv::payroll {

struct CompanyRunResult;
// The message after the company run: persons stored, skipped and why, stored without a Form 76
// sheet, and those whose norm and attendance differ (the first few of each by name).
QString companyRunSummaryText(const CompanyRunResult& r, const QString& godMesIme);

class PayrollModule : public QObject, public kolv::ui::Subsystem {
    Q_OBJECT
public:
    void install(kolv::ui::MainWindowHost& host) override;
    void applyMenuRules() override;
    void personPageShown(kolv::ui::PersonPage page) override;

    // The person's payroll of the working month on screen: computed when the page is entered,
    // after an input of the month or the Form 76 sheet changed. A pass that stops (month norms,
    // categories) leaves the last one in place.
    void computePayroll();
    // The pass of a selected person runs when its page is shown or its figures are first asked
    // for, so selecting persons on the other pages stays quick.
    void ensurePayroll();
    // The last pass shown, its input and its person; hasLastPass() is false until a pass ran for
    // the selected person of the working month.
    bool hasLastPass() {
        ensurePayroll();
        return lastPassShifyr_ > 0;
    }
    int lastPassShifyr() {
        ensurePayroll();
        return lastPassShifyr_;
    }
    const PassResult& lastPass() {
        ensurePayroll();
        return lastPass_;
    }
    const PassInput& lastPassInput() {
        ensurePayroll();
        return lastPassInput_;
    }
    TInputsPage* inputsPage() const { return inputsPage_; }
    TPayrollPage* payrollPage() const { return payrollPage_; }

private:
    void buildPayrollPage();
    void clearPayroll();
    void syncInputPages(kolv::ui::PersonPage page);
    // The person's payroll of the month into the store, from the last pass on screen.
    void writePersonPayroll();
    // Every person of the tree: computed and stored, with the progress bar (ASK: the question
    // first).
    void writeCompanyPayroll(bool ask = true);
    void deletePersonPayroll();
    void deleteCompanyPayroll(bool ask = true);
    void deleteAdvancePayroll();
    // The advance of every person of the tree, with the progress bar.
    void writeAdvancePayroll();
    // The annual tax of every person of the tree, then the offer to write the payroll.
    void computeAnnualTax();
    // The month's annual tax results deleted, then the offer to delete the month's payroll.
    void resetAnnualTax();
    // The person's annual-tax page and insured-periods page.
    void buildAnnualTaxPages();
    void showAnnualTax();
    // The person's certificates: PROJECT with the certificate year of the contract page (tax
    // certificates) or the working month.
    void printCertificate(const QString& project, bool taxYear);
    // Busy display of a company loop: the progress bar shown and the tree hidden, or the reverse.
    void companyLoop(bool running, int remembered = 0);
    // The payslips: the person's ("  Фиш") and the company's month.
    void printPersonPayslip();
    void printCompanyPayslips();
    void printReport(const QString& project, int shifyr);
    // Gross from net: the salary whose pass gives the net salary asked for.
    void computeSalaryFromNet();
    // The working month's name as GODMES holds it ("Юни 2009").
    QString godMesIme() const;
    bool personSelected() const;

    kolv::ui::MainWindowHost* host_ = nullptr;
    TInputsPage* inputsPage_ = nullptr;
    TPayrollPage* payrollPage_ = nullptr;
    TAnnualTaxPage* annualTaxPage_ = nullptr;
    TUp2Page* up2Page_ = nullptr;
    bool annualTaxStale_ = false;
    QPushButton* BitBtnZapVedShifyr = nullptr;
    QPushButton* BitBtnIztrVedShifyr = nullptr;
    QPushButton* BitBtnFishBoln = nullptr;
    QPushButton* BitBtnFish = nullptr;
    QPushButton* BitBtnFishoveFirma = nullptr;
    QGroupBox* RdGrpIz4NetnaOsnZapl = nullptr;
    QLabel* LbZaplataNetna = nullptr;
    QLineEdit* EdZaplataNetna = nullptr;
    QPushButton* BitBtnIz4NetnaOsnZapl = nullptr;
    QLabel* LbSumaPoluchNetna = nullptr;
    // A person's page data not yet read because the page was hidden at the selection.
    bool payrollStale_ = false;
    bool inputsStale_ = false;
    bool payrollInputsStale_ = false;
    PassResult lastPass_;
    PassInput lastPassInput_;
    int lastPassShifyr_ = 0;
};

} // namespace kolv::payroll
