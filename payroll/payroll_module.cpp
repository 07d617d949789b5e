/*
 * Connects the payroll pages, buttons and menu actions of the main window to the monthly pass and
 * the payroll stores. install builds the payroll page's button row, places the inputs, payroll,
 * annual-tax and Up2 pages, and ties input changes, Form 76 changes, month steps and person steps
 * to clearing or recomputing. computePayroll loads the person's pass input, runs calcVedomost and
 * keeps the input, the result and the person's number; writePersonPayroll and computeSalaryFromNet
 * reuse that kept pass. Stale flags put off loading until the page concerned is shown. Company
 * runs hide the person tree, drive the progress bar and reselect the remembered person afterwards.
 */
#include "payroll/payroll_module.h"

#include "core/dates.h"
#include "core/messages.h"
#include "core/money.h"
#include "payroll/advance_store.h"
#include "payroll/annual_tax_page.h"
#include "payroll/annual_tax_store.h"
#include "payroll/gross_from_net.h"
#include "payroll/inputs_page.h"
#include "payroll/pass.h"
#include "payroll/pass_loader.h"
#include "payroll/payroll_page.h"
#include "payroll/vedomost_store.h"
#include "ui/dm_kolv_ls.h"
#include "ui/print_action.h"

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlTableModel>
#include <QVBoxLayout>

namespace kolv::payroll {

using kolv::ui::Event;
using kolv::ui::PersonPage;

namespace {
// Shown when there is no computed pass of the selected person, or when its pension category,
// personnel category or category threshold is not positive.
const char* const kNoPassMessage =
    " Липсва кат.пенсиониране, категория персонал или осиг.праг или Форма 76?!";

// A list of the summary: its count, then the first persons by name (a long list is cut so that
// the message fits the screen).
void appendList(QStringList* lines, const QString& title, const QList<int>& shifyrs,
                const QHash<int, QString>& names, const std::function<QString(int)>& why = {}) {
    // Example: 11 persons give the count line ending in 11, eight person lines, and then a closing
    // line with the remaining 3.
    constexpr int kShown = 8;
    lines->append(title + QString::number(shifyrs.size()));
    for (int i = 0; i < shifyrs.size() && i < kShown; ++i) {
        const int shifyr = shifyrs.at(i);
        // A person missing from NAMES gets an empty name, so the line holds only the number.
        QString line = QStringLiteral("    ") + QString::number(shifyr) + u' ' + names.value(shifyr);
        // WHY receives the position in SHIFYRS, not the person's number, so the caller's callback
        // must index a list kept in the same order.
        if (why)
            line += QStringLiteral(" - ") + why(i);
        lines->append(line);
    }
    if (shifyrs.size() > kShown)
        lines->append(QStringLiteral("    ... и още ") + QString::number(shifyrs.size() - kShown));
}
} // namespace

// The message shown after a company run: the month, the number stored, then the skipped persons
// with their reasons, the persons stored without a Form 76 sheet and the persons whose norm time
// differs from the time worked.
QString companyRunSummaryText(const CompanyRunResult& r, const QString& godMesIme) {
    QStringList lines;
    lines << QStringLiteral("Запис на ведомост за м. ") + godMesIme;
    lines << QStringLiteral("Записани лица: ") + QString::number(r.stored.size());
    // Built in the order of skippedWhy, so position i here is entry i of skippedWhy, which the
    // reason callback below relies on.
    QList<int> skipped;
    for (const auto& [shifyr, why] : r.skippedWhy)
        skipped << shifyr;
    appendList(&lines, QStringLiteral("Пропуснати лица: "), skipped, r.names,
               [&r](int i) { return skipReasonText(r.skippedWhy.at(i).second); });
    appendList(&lines, QStringLiteral("Записани без Форма 76 за месеца: "), r.withoutForm76, r.names);
    appendList(&lines, QStringLiteral("Несъответствие между норма време и отработено време: "), r.normDiffers,
               r.names);
    // One newline-joined text, so the whole summary appears in a single message box.
    return lines.join(u'\n');
}

void PayrollModule::install(kolv::ui::MainWindowHost& host) {
    host_ = &host;
    // Must come first: it gives the payroll page its vertical layout and creates the buttons that
    // the connects below use.
    buildPayrollPage();
    // The monthly inputs (their page and the payroll page) and the person's payroll of the month.
    QWidget* inputsHost = host_->personPage(PersonPage::Inputs);
    // The inputs page fills its host through a layout of its own.
    inputsPage_ = new TInputsPage(host_->messages(), inputsHost);
    (new QVBoxLayout(inputsHost))->addWidget(inputsPage_);
    QWidget* payHost = host_->personPage(PersonPage::Payroll);
    payrollPage_ = new TPayrollPage(host_->messages(), payHost);
    // The cast relies on the QVBoxLayout set by buildPayrollPage; stretch 1 gives the page all the
    // room below the button row.
    static_cast<QBoxLayout*>(payHost->layout())->addWidget(payrollPage_, 1);
    // Any change to the monthly inputs, the payroll page's own inputs or the Form 76 sheet
    // recomputes the pass; computePayroll returns at once when no person, company or open database
    // is at hand.
    connect(inputsPage_, &TInputsPage::changed, this, &PayrollModule::computePayroll);
    connect(payrollPage_, &TPayrollPage::changed, this, &PayrollModule::computePayroll);
    host_->subscribe(Event::Form76Changed, [this] { computePayroll(); });
    // A month step only clears; the new month's pass runs when the payroll page is entered or the
    // person is selected again.
    host_->addMonthStep({QStringLiteral("Ведомост"), [this] { clearPayroll(); }});
    // Another person: the input grids follow and no other person's figures stay on screen.
    host_->addPersonStep({QStringLiteral("Ведомост"), [this] {
                              // Clearing first means no figures of the previous person stay on
                              // screen. A hidden payroll page is only marked stale and is computed
                              // on entry through personPageShown, or before a write through
                              // ensurePayroll.
                              clearPayroll();
                              payrollStale_ = true;
                              if (host_->currentPersonPage() == PersonPage::Payroll)
                                  ensurePayroll();
                          }});

    // Writing and deleting the stored payroll: the page's buttons and the menu "Формиране на
    // ведомости"; they follow the month's rules (applyMenuRules).
    connect(BitBtnZapVedShifyr, &QPushButton::clicked, this, &PayrollModule::writePersonPayroll);
    connect(BitBtnIztrVedShifyr, &QPushButton::clicked, this, &PayrollModule::deletePersonPayroll);
    // Wrapped in lambdas so that triggered's checked argument is not passed to these methods as
    // their ask flag; they are called without arguments.
    connect(host_->action(QStringLiteral("N18")), &QAction::triggered, this,
            [this] { writeCompanyPayroll(); });
    connect(host_->action(QStringLiteral("ActIztrVed")), &QAction::triggered, this,
            [this] { deleteCompanyPayroll(); });
    // deleteAdvancePayroll takes no arguments, so it is connected directly.
    connect(host_->action(QStringLiteral("ActIztrVedAvans")), &QAction::triggered, this,
            &PayrollModule::deleteAdvancePayroll);
    connect(BitBtnFish, &QPushButton::clicked, this, &PayrollModule::printPersonPayslip);
    connect(BitBtnFishoveFirma, &QPushButton::clicked, this, &PayrollModule::printCompanyPayslips);
    connect(host_->action(QStringLiteral("ActZapVedAvans")), &QAction::triggered, this,
            &PayrollModule::writeAdvancePayroll);
    connect(host_->action(QStringLiteral("N26IzchGodDanyk")), &QAction::triggered, this,
            &PayrollModule::computeAnnualTax);
    connect(host_->action(QStringLiteral("N35")), &QAction::triggered, this, &PayrollModule::resetAnnualTax);
    // Adds a second person step after the payroll one, so both run on each person change.
    buildAnnualTaxPages();
}

// The annual-tax page, the insured periods and the certificates' buttons on the contract and
// sick-leave pages.
void PayrollModule::buildAnnualTaxPages() {
    QWidget* taxHost = host_->personPage(PersonPage::AnnualTax);
    annualTaxPage_ = new TAnnualTaxPage(host_->messages(), taxHost);
    (new QVBoxLayout(taxHost))->addWidget(annualTaxPage_);
    // A saved annual-tax result recomputes the payroll, because the pass input includes the annual
    // tax correction.
    connect(annualTaxPage_, &TAnnualTaxPage::resultSaved, this, &PayrollModule::computePayroll);
    QWidget* up2Host = host_->personPage(PersonPage::Up2);
    up2Page_ = new TUp2Page(host_->messages(), up2Host);
    (new QVBoxLayout(up2Host))->addWidget(up2Page_);
    // The annual-tax page is cleared and is loaded only while it is visible. The Up2 page always
    // receives the person, with the flag true only when UVO_DATE holds a valid date.
    host_->addPersonStep({QStringLiteral("Годишен данък"), [this] {
                              annualTaxPage_->clear();
                              annualTaxStale_ = true;
                              if (host_->currentPersonPage() == PersonPage::AnnualTax)
                                  showAnnualTax();
                              const QVariant uvo = host_->currentPerson().value(QStringLiteral("UVO_DATE"));
                              up2Page_->setPerson(host_->dataModule()->db(), host_->workContext().shifyr,
                                                  !uvo.isNull() && uvo.toDate().isValid());
                          }});
    // The contract page's slot is found by object name; when it is not there, the two certificate
    // buttons are not created at all.
    if (QWidget* slot =
            host_->personPage(PersonPage::Contract)->findChild<QWidget*>(QStringLiteral("PnlSlBel"))) {
        auto* tax = new QPushButton(QStringLiteral("Сл.бележка ЗДДФЛ"), slot);
        tax->setObjectName(QStringLiteral("BitBtnSlBelDanykDohod"));
        auto* leaver = new QPushButton(QStringLiteral("Сл.бележ.ЗДДФЛ осв."), slot);
        leaver->setObjectName(QStringLiteral("BitBtnSlBelNapusnal"));
        leaver->setToolTip(QStringLiteral("При прекратяване на трудовото взаимоотношение"));
        // The slot must already have a layout; the buttons are appended after whatever it holds.
        slot->layout()->addWidget(tax);
        slot->layout()->addWidget(leaver);
        // TAXYEAR true: the contract edit is offered for saving and the four-digit year is read
        // from the contract page before printing.
        connect(tax, &QPushButton::clicked, this,
                [this] { printCertificate(QStringLiteral("RvPrSlBelGodDan"), true); });
        connect(leaver, &QPushButton::clicked, this,
                [this] { printCertificate(QStringLiteral("RvPrSlBelGodDanNap"), true); });
    }
    // The sick-leave certificate needs no year and no contract save, so it passes false.
    if (auto* udost = host_->personPage(PersonPage::LeaveSick)
                          ->findChild<QPushButton*>(QStringLiteral("BitBtnBolnUdost")))
        connect(udost, &QPushButton::clicked, this,
                [this] { printCertificate(QStringLiteral("RvPrUdostBoln"), false); });
}

void PayrollModule::showAnnualTax() {
    // Cleared before the early return, so a page without a person is not retried until the next
    // person step marks it stale again.
    annualTaxStale_ = false;
    const kolv::app::WorkContext& ctx = host_->workContext();
    if (!personSelected() || !ctx.hasCompany())
        return;
    // The page is editable only under the condition applyMenuRules uses for writing the payroll:
    // an open month in reporting-month mode.
    annualTaxPage_->load(host_->dataModule()->db(), ctx.numFirma, ctx.shifyr, ctx.month.ggggmm,
                         !ctx.monthLocked && ctx.reportingMonthMode());
}

void PayrollModule::printCertificate(const QString& project, bool taxYear) {
    if (!personSelected()) {
        host_->messages()->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    const kolv::app::WorkContext& ctx = host_->workContext();
    // The certificate is built from the working company, month and person.
    kolv::report::PrintParams params;
    params.firm = ctx.numFirma;
    params.month = ctx.month.ggggmm;
    params.person = ctx.shifyr;
    // The tax certificates read the contract row: a pending edit is offered for storing first.
    if (taxYear && !host_->offerContractSave())
        return;
    // The year comes from the contract page's EditGodSlBel; a missing field is treated like an
    // invalid year, and validYearText fills params.year.
    if (taxYear) {
        const auto* edit =
            host_->personPage(PersonPage::Contract)->findChild<QLineEdit*>(QStringLiteral("EditGodSlBel"));
        if (!edit || !validYearText(edit->text().trimmed(), &params.year)) {
            host_->messages()->inform(
                QStringLiteral(" Годината на служебната бележка трябва да е от четири цифри ?!"));
            return;
        }
    }
    kolv::report::printThroughPreview(
        project, host_->dataModule()->db(), params,
        [this](const kolv::report::PageModel& m) { host_->preview(m); }, host_->messages());
}

// RUNNING true starts a company loop, false ends it and reselects REMEMBERED when positive.
void PayrollModule::companyLoop(bool running, int remembered) {
    QProgressBar* progress = host_->progressBar();
    if (running) {
        // A range of 0 to 0 makes QProgressBar show a busy indicator until the run reports a
        // total.
        progress->setRange(0, 0);
        progress->setValue(0);
        progress->show();
        // Hiding the tree keeps the person from being changed while the loop runs.
        host_->setTreeVisible(false);
        // Repaints the bar and the hidden tree without handling clicks or keys, so the loop cannot
        // be re-entered.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    }
    host_->setTreeVisible(true);
    if (remembered > 0)
        host_->selectPerson(remembered);
    progress->hide();
}

// The advance run is asked about once, then covers every person of the tree; the summary gives the
// added, changed and deleted counts.
void PayrollModule::writeAdvancePayroll() {
    const kolv::app::WorkContext& ctx = host_->workContext();
    TDMKolvLs* dm = host_->dataModule();
    if (!dm->isOpen() || !ctx.hasCompany() || !host_->messages()->ask(askWriteAdvanceText(godMesIme())))
        return;
    const int remembered = ctx.shifyr;
    companyLoop(true);
    QProgressBar* progress = host_->progressBar();
    const AdvanceRunResult r =
        writeCompanyAdvance(dm->db(), ctx.numFirma, ctx.month.ggggmm, ctx.month.date, host_->treePersons(),
                            [progress](int done, int total) {
                                // The first report switches the busy bar to a determinate one:
                                // with 40 persons the first call sets the range 0..40 and later
                                // calls only move the value.
                                if (progress->maximum() != total)
                                    progress->setRange(0, total);
                                progress->setValue(done);
                                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                            });
    // Ends the loop before any error is shown, so the tree comes back on failure too.
    companyLoop(false, remembered);
    if (!r.ok) {
        host_->messages()->error(r.error);
        return;
    }
    host_->messages()->inform(
        QStringLiteral("Ведомост за аванс м. %1: добавени %2, променени %3, изтрити %4 лица.")
            .arg(godMesIme())
            .arg(r.added.size())
            .arg(r.changed.size())
            .arg(r.deleted.size()));
}

// Declining the annual-tax run still leads to the question about writing the company payroll; a
// failed run returns before it.
void PayrollModule::computeAnnualTax() {
    const kolv::app::WorkContext& ctx = host_->workContext();
    TDMKolvLs* dm = host_->dataModule();
    if (!dm->isOpen() || !ctx.hasCompany())
        return;
    if (host_->messages()->ask(askAnnualTaxText(ctx.month.date.year()))) {
        const int remembered = ctx.shifyr;
        companyLoop(true);
        QProgressBar* progress = host_->progressBar();
        const AnnualRunResult r = runAnnualTax(
            dm->db(), ctx.numFirma, ctx.month.ggggmm, host_->treePersons(), [progress](int done, int total) {
                if (progress->maximum() != total)
                    progress->setRange(0, total);
                progress->setValue(done);
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            });
        companyLoop(false, remembered);
        if (!r.ok) {
            host_->messages()->error(r.error);
            return;
        }
        host_->messages()->inform(
            QStringLiteral("Годишен данък за %1: изчислен за %2 лица, пропуснати (граждански "
                           "договор) %3.")
                .arg(ctx.month.date.year())
                .arg(r.stored.size())
                .arg(r.skipped.size()));
    }
    // ask is false because the question has just been asked here.
    if (host_->messages()->ask(askWriteCompanyText(godMesIme())))
        writeCompanyPayroll(false);
}

// Declining the reset still offers deleting the company payroll of the month; a failed reset
// returns before that question.
void PayrollModule::resetAnnualTax() {
    const kolv::app::WorkContext& ctx = host_->workContext();
    TDMKolvLs* dm = host_->dataModule();
    if (!dm->isOpen() || !ctx.hasCompany())
        return;
    if (host_->messages()->ask(askResetAnnualTaxText(ctx.month.date.year()))) {
        QString err;
        if (!kolv::payroll::resetAnnualTax(dm->db(), ctx.numFirma, ctx.month.ggggmm, nullptr, &err)) {
            host_->messages()->error(err);
            return;
        }
        // Selecting the person again reloads its pages after the reset.
        if (ctx.shifyr > 0)
            host_->selectPerson(ctx.shifyr);
    }
    // ask is false because the question has just been asked here.
    if (host_->messages()->ask(askDeleteCompanyText(ctx.month.ggggmm)))
        deleteCompanyPayroll(false);
}

// The payroll page's buttons above the page itself; enabled by the working month's rules.
void PayrollModule::buildPayrollPage() {
    QWidget* payPage = host_->personPage(PersonPage::Payroll);
    // The button row goes first into the page's vertical layout; install appends the payroll page
    // below it.
    auto* pl = new QHBoxLayout;
    (new QVBoxLayout(payPage))->addLayout(pl); // the page itself follows below the buttons
    BitBtnZapVedShifyr = new QPushButton(QStringLiteral("Запис ведомост"), payPage);
    BitBtnZapVedShifyr->setObjectName(QStringLiteral("BitBtnZapVedShifyr"));
    BitBtnIztrVedShifyr = new QPushButton(QStringLiteral("Изтриване ведомост"), payPage);
    BitBtnIztrVedShifyr->setObjectName(QStringLiteral("BitBtnIztrVedShifyr"));
    BitBtnFishBoln = new QPushButton(QStringLiteral("Фиш болничен"), payPage);
    BitBtnFishBoln->setObjectName(QStringLiteral("BitBtnFishBoln"));
    BitBtnFish = new QPushButton(QStringLiteral("  Фиш"), payPage);
    BitBtnFish->setObjectName(QStringLiteral("BitBtnFish"));
    // The payslips of every stored person of the company's month.
    BitBtnFishoveFirma = new QPushButton(QStringLiteral("Фишове на фирмата"), payPage);
    BitBtnFishoveFirma->setObjectName(QStringLiteral("BitBtnFishoveFirma"));
    for (QPushButton* b :
         {BitBtnZapVedShifyr, BitBtnIztrVedShifyr, BitBtnFishBoln, BitBtnFish, BitBtnFishoveFirma}) {
        // Every button starts disabled; applyMenuRules enables them by the working month's rules.
        b->setEnabled(false);
        pl->addWidget(b);
    }
    // The sick-pay statement of the person's month: the last benefit document that overlaps the
    // month and the base months before it.
    connect(BitBtnFishBoln, &QPushButton::clicked, this, [this] {
        const kolv::app::WorkContext& ctx = host_->workContext();
        if (ctx.shifyr <= 0)
            return host_->messages()->inform(QStringLiteral(" Не е избрано лице ?!"));
        // The statement is printed for the working company, month and selected person.
        kolv::report::PrintParams params;
        params.firm = ctx.numFirma;
        params.month = ctx.month.ggggmm;
        params.person = ctx.shifyr;
        kolv::report::printThroughPreview(
            QStringLiteral("RvPrFishBoln"), host_->dataModule()->db(), params,
            [this](const kolv::report::PageModel& pages) { host_->preview(pages); }, host_->messages());
    });
    // The stretch pushes the gross-from-net group to the right of the buttons.
    pl->addStretch(1);
    // Gross from net: "Да" shows the net salary, the button and the net to be paid.
    RdGrpIz4NetnaOsnZapl = new QGroupBox(payPage);
    RdGrpIz4NetnaOsnZapl->setObjectName(QStringLiteral("RdGrpIz4NetnaOsnZapl"));
    auto* rl = new QHBoxLayout(RdGrpIz4NetnaOsnZapl);
    auto* ne = new QRadioButton(QStringLiteral("Не"), RdGrpIz4NetnaOsnZapl);
    ne->setObjectName(QStringLiteral("RdBtnIz4NetnaNe"));
    // "Не" is checked at start, which matches the net widgets being hidden below.
    ne->setChecked(true);
    auto* da = new QRadioButton(QStringLiteral("Да"), RdGrpIz4NetnaOsnZapl);
    da->setObjectName(QStringLiteral("RdBtnIz4NetnaDa"));
    rl->addWidget(ne);
    rl->addWidget(da);
    LbZaplataNetna = new QLabel(QStringLiteral("Нетна запл."), payPage);
    EdZaplataNetna = new QLineEdit(payPage);
    EdZaplataNetna->setObjectName(QStringLiteral("EdZaplataNetna"));
    EdZaplataNetna->setMaximumWidth(90);
    BitBtnIz4NetnaOsnZapl = new QPushButton(QStringLiteral("Изчисли"), payPage);
    BitBtnIz4NetnaOsnZapl->setObjectName(QStringLiteral("BitBtnIz4NetnaOsnZapl"));
    LbSumaPoluchNetna = new QLabel(payPage);
    LbSumaPoluchNetna->setObjectName(QStringLiteral("LbSumaPoluchNetna"));
    pl->addWidget(RdGrpIz4NetnaOsnZapl);
    for (QWidget* wdg : std::initializer_list<QWidget*>{LbZaplataNetna, EdZaplataNetna, BitBtnIz4NetnaOsnZapl,
                                                        LbSumaPoluchNetna}) {
        pl->addWidget(wdg);
        // Hidden until "Да" is chosen; only its toggled signal is watched, since checking "Не"
        // unchecks "Да" in the same group box.
        wdg->hide();
    }
    connect(da, &QRadioButton::toggled, this, [this](bool on) {
        for (QWidget* wdg : std::initializer_list<QWidget*>{LbZaplataNetna, EdZaplataNetna,
                                                            BitBtnIz4NetnaOsnZapl, LbSumaPoluchNetna})
            wdg->setVisible(on);
    });
    // The button computes the salary from the net amount typed in EdZaplataNetna.
    connect(BitBtnIz4NetnaOsnZapl, &QPushButton::clicked, this, &PayrollModule::computeSalaryFromNet);
}

// Writing the payroll only in payroll mode of an open month; the payslips in payroll mode.
void PayrollModule::applyMenuRules() {
    const kolv::app::WorkContext& ctx = host_->workContext();
    // Example: a locked month in reporting-month mode disables writing, deleting, the annual tax
    // and the advance, yet keeps the three payslip buttons enabled.
    const bool payroll = !ctx.monthLocked && ctx.reportingMonthMode();
    BitBtnZapVedShifyr->setEnabled(payroll);
    BitBtnIztrVedShifyr->setEnabled(payroll);
    host_->menu(QStringLiteral("MenuFormVed"))->setEnabled(payroll);
    host_->action(QStringLiteral("N26IzchGodDanyk"))->setEnabled(payroll);
    host_->action(QStringLiteral("N35"))->setEnabled(payroll);
    host_->action(QStringLiteral("ActZapVedAvans"))->setEnabled(payroll);
    host_->action(QStringLiteral("ActDeklaracia"))->setEnabled(payroll);
    BitBtnFishBoln->setEnabled(ctx.reportingMonthMode());
    BitBtnFish->setEnabled(ctx.reportingMonthMode());
    BitBtnFishoveFirma->setEnabled(ctx.reportingMonthMode());
}

// Entering the payroll page computes the person's payroll of the month anew.
void PayrollModule::personPageShown(PersonPage page) {
    // The input grids are reloaded first, so the page shows the current person's rows.
    syncInputPages(page);
    if (page == PersonPage::Payroll && personSelected()) {
        // Entering the payroll page always recomputes, stale or not, and clears the flag so
        // ensurePayroll does not compute it again.
        payrollStale_ = false;
        computePayroll();
    }
    // The annual-tax page loads only when a person step has marked it stale.
    if (page == PersonPage::AnnualTax && annualTaxStale_)
        showAnnualTax();
}

bool PayrollModule::personSelected() const {
    // Needs both a positive person number and a loaded person record; either alone is not enough.
    return host_->workContext().shifyr > 0 && !host_->currentPerson().isEmpty();
}

void PayrollModule::ensurePayroll() {
    if (!payrollStale_)
        return;
    // Cleared before computing, so a pass that stops is not repeated by every later ensurePayroll.
    payrollStale_ = false;
    computePayroll();
}

void PayrollModule::clearPayroll() {
    // 0 never equals a selected person, so writing and gross-from-net refuse until a pass of the
    // current person is computed.
    lastPassShifyr_ = 0;
    lastPass_ = {};
    lastPassInput_ = {};
    payrollPage_->clearResult();
    payrollPage_->clearFish();
    LbSumaPoluchNetna->clear();
    const QSqlRecord& person = host_->currentPerson();
    // The net salary field shows the person's stored ZAPLATA_NETNA, and is empty when there is no
    // person or the value is null.
    const QVariant netna = person.isEmpty() ? QVariant() : person.value(QStringLiteral("ZAPLATA_NETNA"));
    EdZaplataNetna->setText(netna.isNull() ? QString() : kolv::formatMoney(netna.toDouble()));
    // Without an open database the grids are neither marked stale nor reloaded.
    if (!host_->dataModule()->isOpen())
        return;
    // The input grids follow the person when their page is shown.
    inputsStale_ = payrollInputsStale_ = true;
    syncInputPages(host_->currentPersonPage());
}

void PayrollModule::syncInputPages(PersonPage page) {
    if (!host_->dataModule()->isOpen())
        return;
    const kolv::app::WorkContext& ctx = host_->workContext();
    // 0 when no person record is loaded, so the grids show no person's rows.
    const int shifyr = host_->currentPerson().isEmpty() ? 0 : ctx.shifyr;
    if (page == PersonPage::Inputs && inputsStale_) {
        inputsStale_ = false;
        // Reloads only when stale, so returning to the page without a person or month change keeps
        // its state.
        inputsPage_->setContext(host_->dataModule()->db(), shifyr, ctx.month.ggggmm);
    }
    if (page == PersonPage::Payroll && payrollInputsStale_) {
        payrollInputsStale_ = false;
        payrollPage_->setContext(host_->dataModule()->db(), shifyr, ctx.month.ggggmm);
    }
}

void PayrollModule::computePayroll() {
    const kolv::app::WorkContext& ctx = host_->workContext();
    // 0 without a person record, which makes the check below return.
    const int shifyr = host_->currentPerson().isEmpty() ? 0 : ctx.shifyr;
    TDMKolvLs* dm = host_->dataModule();
    kolv::Messages* messages = host_->messages();
    if (shifyr <= 0 || !ctx.hasCompany() || !dm->isOpen())
        return;
    // The page that shows the result reads its names with the person's context.
    syncInputPages(PersonPage::Payroll);
    // The payslip of the month as stored, refreshed with every pass (a write reselects the person).
    QString err;
    // Shown before the pass, so the stored payslip is refreshed even when the pass below stops;
    // its error does not stop the pass.
    if (!payrollPage_->showFish(dm->db(), shifyr, ctx.month.ggggmm, &err))
        messages->error(err);
    err.clear();
    PassInput in;
    PassLoadOptions options;
    options.reportingMonth = ctx.reportingMonthMode();
    // The working month's date is the rate date KYMDATA. A false result with an empty error means
    // the person does not exist, and nothing is shown.
    if (!loadPassInput(dm->db(), ctx.numFirma, ctx.month, shifyr, ctx.month.date, &in, &err, options)) {
        if (!err.isEmpty())
            messages->error(err);
        return;
    }
    // A pay kind other than monthly or hourly is not computed, nor a month the calendar does not
    // hold yet (the personnel lists work in today's month): no month-norm message on every
    // selection then.
    const std::optional<double> salary = passSalary(in);
    if (!salary || in.month.ggggmm.isEmpty())
        return;
    in.salary = *salary;
    PassResult r = calcVedomost(in);
    // Only modal messages are shown here; the label kind is left to the page.
    for (const PassMessage& m : r.messages)
        if (m.kind == PassMessage::Kind::Box)
            messages->inform(m.text);
    // A pass that stops leaves the last one on screen.
    if (r.status != PassStatus::Computed)
        return;
    // Kept only for a computed pass, so lastPassShifyr_ names the person whose input and result
    // are kept.
    lastPass_ = std::move(r);
    lastPassInput_ = std::move(in);
    lastPassShifyr_ = shifyr;
    payrollPage_->showResult(lastPass_);
    // The net to be paid is shown next to the gross-from-net controls.
    LbSumaPoluchNetna->setText(TPayrollPage::amountText(lastPass_.sums.sumaPoluch));
    host_->publish(Event::PayrollComputed);
}

// The figures stored are those of the last pass on screen.
void PayrollModule::writePersonPayroll() {
    if (!personSelected()) {
        host_->messages()->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    // Computes the pass when a person step put it off, so the check below sees the current
    // person's pass.
    ensurePayroll();
    const kolv::app::WorkContext& ctx = host_->workContext();
    const PassPerson& p = lastPassInput_.person;
    // An empty category threshold counts as 0 and is refused with the pension and personnel
    // categories.
    if (lastPassShifyr_ != ctx.shifyr || p.katPens <= 0 || p.numKatPers <= 0 ||
        p.katPersPrag.value_or(0) <= 0) {
        host_->messages()->inform(QString::fromUtf8(kNoPassMessage));
        return;
    }
    const int shifyr = ctx.shifyr;
    QSqlDatabase db = host_->dataModule()->db();
    QHash<int, VedomostPerson> people;
    QString err;
    // The person's row for the stored payroll is loaded for this one person and merged with the
    // kept pass input and result; a missing row maps as a default-constructed VedomostPerson.
    if (!loadVedomostPersons(db, ctx.numFirma, {shifyr}, &people, &err) ||
        !saveVedomost(db, mapPayroll(people.value(shifyr), lastPassInput_, lastPass_), &err)) {
        host_->messages()->error(err);
        return;
    }
    // Reselecting the person reloads the pages, so the payslip shows what was just stored.
    host_->selectPerson(shifyr);
}

QString PayrollModule::godMesIme() const {
    // The calendar the working month's load has just re-read.
    const kolv::app::WorkContext& ctx = host_->workContext();
    TDMKolvLs* dm = host_->dataModule();
    // godMesRow gives a negative row when the calendar holds no row of the month.
    if (const int row = dm->godMesRow(ctx.month.ggggmm); row >= 0) {
        const QString name = dm->SmpGodMesOt->record(row).value(QStringLiteral("GODMESIME")).toString();
        if (!name.isEmpty())
            return name;
    }
    // Falls back to the month's Bulgarian name and the year, e.g. month 3 gives that month's name,
    // a space and the four-digit year.
    return kolv::monthNameBg(ctx.month.date.month()) + u' ' + QString::number(ctx.month.date.year());
}

// The company's payroll of the month: every person of the tree, the tree hidden meanwhile.
void PayrollModule::writeCompanyPayroll(bool ask) {
    const kolv::app::WorkContext& ctx = host_->workContext();
    TDMKolvLs* dm = host_->dataModule();
    if (!dm->isOpen() || !ctx.hasCompany())
        return;
    // ask false skips the question when a caller has already asked it.
    if (ask && !host_->messages()->ask(askWriteCompanyText(godMesIme())))
        return;
    const QList<int> persons = host_->treePersons();
    const int remembered = ctx.shifyr;
    QProgressBar* progress = host_->progressBar();
    // Busy while the inputs of every person are read, then person by person.
    progress->setRange(0, 0);
    // The same steps as companyLoop(true), done here inline before the run starts.
    progress->setValue(0);
    progress->show();
    host_->setTreeVisible(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    PassLoadOptions loadOptions;
    loadOptions.reportingMonth = ctx.reportingMonthMode();
    // The run reads the persons' inputs through this closure, with the working month's date as the
    // rate date; it captures by reference and is only used during the call below.
    const PassInputLoader load = [&](const QList<int>& s, QHash<int, PassInput>* out, QString* e) {
        return loadCompanyPassInputs(dm->db(), ctx.numFirma, ctx.month, ctx.month.date, s, out, e,
                                     loadOptions);
    };
    CompanyRunOptions options;
    // The first report sets the range to the total and then moves the value, as in the advance
    // run.
    options.progress = [progress](int done, int total) {
        if (progress->maximum() != total)
            progress->setRange(0, total);
        progress->setValue(done);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const CompanyRunResult r =
        kolv::payroll::writeCompanyPayroll(dm->db(), ctx.numFirma, ctx.month.ggggmm, persons, load, options);
    // The run's messages come first, then any error; the tree is restored and the summary shown
    // even when the run failed.
    for (const QString& m : r.messages)
        host_->messages()->inform(m);
    if (!r.ok)
        host_->messages()->error(r.error);
    host_->setTreeVisible(true);
    // The person selected before the run is selected again, which also refreshes its pages.
    host_->selectPerson(remembered);
    progress->hide();
    // What the run did: stored, skipped and why, and what the clerk should look at.
    host_->messages()->inform(companyRunSummaryText(r, godMesIme()));
}

void PayrollModule::deletePersonPayroll() {
    if (!personSelected()) {
        host_->messages()->inform(QStringLiteral("Не е избрано лице !"));
        return;
    }
    const kolv::app::WorkContext& ctx = host_->workContext();
    // Asks about the working month before deleting the person's stored payroll.
    if (!host_->messages()->ask(askDeletePersonText(ctx.month.ggggmm)))
        return;
    const int shifyr = ctx.shifyr;
    QString err;
    if (!kolv::payroll::deletePersonPayroll(host_->dataModule()->db(), ctx.month.ggggmm, shifyr, &err))
        host_->messages()->error(err);
    // Selected again even after an error, so the pages show what the database now holds.
    host_->selectPerson(shifyr);
}

void PayrollModule::deleteCompanyPayroll(bool ask) {
    const kolv::app::WorkContext& ctx = host_->workContext();
    // ask false skips the question when a caller has already asked it.
    if (!host_->dataModule()->isOpen() ||
        (ask && !host_->messages()->ask(askDeleteCompanyText(ctx.month.ggggmm))))
        return;
    QString err;
    int n = 0;
    if (!kolv::payroll::deleteCompanyPayroll(host_->dataModule()->db(), ctx.numFirma, ctx.month.ggggmm, &n,
                                             &err))
        host_->messages()->error(err);
    // Reselecting the person refreshes the payslip after the deletion.
    if (ctx.shifyr > 0)
        host_->selectPerson(ctx.shifyr);
}

void PayrollModule::deleteAdvancePayroll() {
    const kolv::app::WorkContext& ctx = host_->workContext();
    // The advance payroll of the month is deleted for the whole company after one question.
    if (!host_->dataModule()->isOpen() || !host_->messages()->ask(askDeleteAdvanceText(ctx.month.ggggmm)))
        return;
    QString err;
    int n = 0;
    if (!kolv::payroll::deleteAdvancePayroll(host_->dataModule()->db(), ctx.numFirma, ctx.month.ggggmm, &n,
                                             &err))
        host_->messages()->error(err);
}

// Builds the document from the stored data of the working company and month (and of the person
// SHIFYR, 0 for all) and shows it.
void PayrollModule::printReport(const QString& project, int shifyr) {
    const kolv::app::WorkContext& ctx = host_->workContext();
    kolv::report::PrintParams params;
    params.firm = ctx.numFirma;
    params.month = ctx.month.ggggmm;
    // 0 builds the document for every stored person of the month.
    params.person = shifyr;
    kolv::report::printThroughPreview(
        project, host_->dataModule()->db(), params,
        [this](const kolv::report::PageModel& m) { host_->preview(m); }, host_->messages());
}

// The person's payslip of the month from the stored payroll; a civil contract gets the statement
// of the sums paid instead.
void PayrollModule::printPersonPayslip() {
    if (!personSelected()) {
        host_->messages()->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    // The kind is read from the current person record, not from the kept pass input.
    const bool civil = host_->currentPerson().value(QStringLiteral("KOD_OSIGUREN")).toInt() == 14;
    printReport(civil ? QStringLiteral("RvPrGrajdDogSuma") : QStringLiteral("RvPrFish"),
                host_->workContext().shifyr);
}

// The question is the program's; the batch is built from the stored payroll each time, so it
// prints in either case.
void PayrollModule::printCompanyPayslips() {
    if (!host_->dataModule()->isOpen() || !host_->workContext().hasCompany())
        return;
    // The answer is not checked; see the comment above.
    host_->messages()->ask(QStringLiteral("  Печат на ведомост за м. ") + godMesIme() +
                           QStringLiteral(" ?!"));
    printReport(QStringLiteral("RvPrFishoveFirma"), 0);
}

// Gross from net: the salary whose pass gives the net salary asked for (trials of the pass on
// the person's month), put into the contract's salary with the net salary; reloading the person
// offers to save the contract, and the pass is run with the salary found.
void PayrollModule::computeSalaryFromNet() {
    if (!personSelected()) {
        host_->messages()->inform(QStringLiteral(" Не е избрано лице ?!"));
        return;
    }
    bool ok = false;
    const double net = EdZaplataNetna->text().trimmed().toDouble(&ok);
    if (!ok || net <= 0) {
        host_->messages()->inform(QStringLiteral(" Невалидна нетна заплата ?!"));
        return;
    }
    // The kept pass is the base of the trials, so it must belong to the current person.
    ensurePayroll();
    if (lastPassShifyr_ != host_->workContext().shifyr) {
        host_->messages()->inform(QString::fromUtf8(kNoPassMessage));
        return;
    }
    // A copy, so every trial starts from the same input and only the salary changes.
    const PassInput base = lastPassInput_;
    const GrossFromNet g =
        grossFromNet(net, base.person.prVrDane == 1, base.person.klas, [&base](double salary) {
            PassInput in = base;
            in.salary = salary;
            // An empty net to be paid counts as 0 in the search.
            return calcVedomost(in).sums.sumaPoluch.value_or(0.0);
        });
    // Into the contract on screen, as if typed: the contract is then in edit.
    QWidget* contract = host_->personPage(PersonPage::Contract);
    for (const auto& [name, value] :
         {std::pair{"DBEditZAPLATA", g.salary}, std::pair{"DBEditZAPLATA_NETNA", net}}) {
        // A field missing from the contract page is skipped; selecting all and inserting replaces
        // the text as if it were typed.
        if (auto* e = contract->findChild<QLineEdit*>(QLatin1String(name))) {
            e->selectAll();
            e->insert(kolv::formatMoney(value));
        }
    }
    const int shifyr = host_->workContext().shifyr;
    // Reloading the person offers to save the contract edit and marks the pass stale through the
    // person step.
    host_->selectPerson(shifyr);
    ensurePayroll();
    // Stops when the reload produced no computed pass of this person.
    if (lastPassShifyr_ != shifyr)
        return;
    PassInput in = lastPassInput_;
    // The found salary replaces the loaded one, so the screen shows its pass whether or not the
    // contract was saved.
    in.salary = g.salary;
    PassResult r = calcVedomost(in);
    if (r.status != PassStatus::Computed)
        return;
    // lastPassShifyr_ is left as it is, since the person is unchanged.
    lastPass_ = std::move(r);
    lastPassInput_ = std::move(in);
    payrollPage_->showResult(lastPass_);
    LbSumaPoluchNetna->setText(TPayrollPage::amountText(lastPass_.sums.sumaPoluch));
    host_->publish(Event::PayrollComputed);
}

} // namespace kolv::payroll
