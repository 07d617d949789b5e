#include "worktime/worktime_module.h"

#include "core/messages.h"
#include "ui/dm_kolv_ls.h"
#include "worktime/form_boln_opis.h"
#include "worktime/form_f76_kor_print.h"
#include "worktime/form_f76_rekap_srspis.h"
#include "worktime/form_f76_summary.h"
#include "worktime/form_prov_nvr.h"
#include "worktime/leave_sick_page.h"

#include <QAction>
#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QVBoxLayout>

namespace kolv::worktime {

using kolv::ui::Event;
using kolv::ui::PersonPage;

void WorktimeModule::install(kolv::ui::MainWindowHost& host) {
    host_ = &host;
    setupForm76();
    setupLeaveSick();
    setupSickFiles();
    setupHeadcount();
}

// Form 76: the summary under the person's pages (re-read with the working month, shown for the
// selected person) and the department window of the menu "ТРЗ".
void WorktimeModule::setupForm76() {
    QMainWindow* window = host_->mainWindow();
    f76_ = new TF76Summary(host_->dataModule(), host_->messages(), window);
    auto* dock = new QDockWidget(QStringLiteral("Форма 76"), window);
    dock->setObjectName(QStringLiteral("DockF76"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setWidget(f76_);
    window->addDockWidget(Qt::BottomDockWidgetArea, dock);
    f76KorPrint_ = new TFormF76KorPrint(host_->dataModule(), host_->messages(), window);
    host_->addMonthStep({QStringLiteral("Форма 76"), [this] {
                             const kolv::app::WorkContext& ctx = host_->workContext();
                             f76_->loadMonth(ctx.numFirma, ctx.month.ggggmm);
                             f76_->setPerson(ctx.shifyr, host_->currentPerson());
                         }});
    host_->addPersonStep({QStringLiteral("Форма 76"),
                          [this] { f76_->setPerson(host_->workContext().shifyr, host_->currentPerson()); }});
    // A sheet written elsewhere is re-read; a change of the summary is told to the others.
    host_->subscribe(Event::Form76Written, [this] { f76_->refresh(); });
    connect(f76KorPrint_, &TFormF76KorPrint::form76Changed, this, [this] {
        f76_->refresh();
        host_->publish(Event::Form76Changed);
    });
    connect(f76_, &TF76Summary::form76Changed, this, [this] { host_->publish(Event::Form76Changed); });
    QAction* korPech = host_->action(QStringLiteral("ActKorPechF76"));
    korPech->setEnabled(true);
    connect(korPech, &QAction::triggered, this, &WorktimeModule::correctDepartmentForm76);
}

void WorktimeModule::correctDepartmentForm76() {
    if (!host_->treeLoaded()) {
        host_->messages()->inform(QStringLiteral("Не заредена фирма !"));
        return;
    }
    f76KorPrint_->prepare(host_->workContext().numFirma, host_->workContext().month.date);
    host_->runDialog(f76KorPrint_);
}

// Leave and sick leave: the page "Отпуски,болнични" with its records and day totals, loaded with
// the person after the Form 76 summary (its buttons need the person's sheet of the month); a save
// or delete there re-reads the summary.
void WorktimeModule::setupLeaveSick() {
    QWidget* page = host_->personPage(PersonPage::LeaveSick);
    leaveSick_ = new TLeaveSickPage(host_->messages(), page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(leaveSick_);
    leaveSick_->setDialogRunner([this](QDialog* d) { return host_->runDialog(d); });
    leaveSick_->setPreviewer([this](const kolv::report::PageModel& m) { host_->preview(m); });
    host_->addMonthStep({QStringLiteral("Отпуски, болнични"), [this] {
                             const kolv::app::WorkContext& ctx = host_->workContext();
                             leaveSick_->setContext(host_->dataModule()->db(), ctx.numFirma,
                                                    ctx.month.ggggmm);
                         }});
    // Read when its page is shown: the records of a hidden page would only slow the selection.
    host_->addPersonStep({QStringLiteral("Отпуски, болнични"), [this] {
                              leaveSickStale_ = true;
                              if (host_->currentPersonPage() == PersonPage::LeaveSick)
                                  loadLeaveSick();
                          }});
    connect(leaveSick_, &TLeaveSickPage::form76Changed, f76_, &TF76Summary::refresh);
    host_->subscribe(Event::Form76Changed, [this] {
        leaveSick_->setHasSheet(host_->workContext().shifyr > 0 && f76_->hasSheet());
    });
    // The compensations at termination sit on the contract's termination page and are read
    // with the person: the termination order prints them.
    QWidget* slot = host_->personPage(PersonPage::Contract)->findChild<QWidget*>(QStringLiteral("PnlObezst"));
    compensations_ = new TCompensationPanel(host_->messages(), slot);
    slot->layout()->addWidget(compensations_);
    compensations_->setDialogRunner([this](QDialog* d) { return host_->runDialog(d); });
    host_->addMonthStep({QStringLiteral("Обезщетения"), [this] {
                             compensations_->setContext(host_->dataModule()->db(),
                                                        host_->workContext().month.ggggmm);
                         }});
    host_->addPersonStep({QStringLiteral("Обезщетения"), [this] {
                              compensations_->setPerson(host_->workContext().shifyr, host_->currentPerson());
                          }});
}

void WorktimeModule::personPageShown(PersonPage page) {
    if (page == PersonPage::LeaveSick && leaveSickStale_)
        loadLeaveSick();
}

void WorktimeModule::personCleared() {
    if (compensations_)
        compensations_->setPerson(0, {});
}

void WorktimeModule::loadLeaveSick() {
    leaveSickStale_ = false;
    const int shifyr = host_->workContext().shifyr;
    leaveSick_->setPerson(shifyr, host_->currentPerson(), shifyr > 0 && f76_->hasSheet());
}

// "Болнични - опис, придр.писмо": the institute's sick-leave files of a period, non-modal.
void WorktimeModule::setupSickFiles() {
    QAction* act = host_->action(QStringLiteral("ActBolnOpis"));
    act->setEnabled(true);
    connect(act, &QAction::triggered, this, [this] {
        if (!host_->treeLoaded()) {
            host_->messages()->inform(QStringLiteral("Не заредена фирма !"));
            return;
        }
        if (!sickFiles_)
            sickFiles_ =
                new TFormBolnOpisPridrPismo(host_->dataModule(), host_->messages(), host_->mainWindow());
        sickFiles_->preview = [this](const kolv::report::PageModel& pages) { host_->preview(pages); };
        sickFiles_->prepare(host_->workContext().numFirma, QDate::currentDate());
        sickFiles_->show();
        sickFiles_->raise();
    });
}

// The month recap with the statistics and the norm check of the working month, both non-modal;
// an open norm check follows each person's payroll computed.
void WorktimeModule::setupHeadcount() {
    QAction* recap = host_->action(QStringLiteral("ActSrSpisStat"));
    recap->setEnabled(true);
    connect(recap, &QAction::triggered, this, [this] {
        if (!host_->treeLoaded()) {
            host_->messages()->inform(QStringLiteral(" Липсват данни за извеждане ?!"));
            return;
        }
        if (!headcount_) {
            headcount_ = new TFormF76RekapSrSpis(host_->dataModule(), host_->messages(), host_->mainWindow());
            headcount_->setPreviewer([this](const kolv::report::PageModel& m) { host_->preview(m); });
        }
        headcount_->prepare(host_->workContext().numFirma, host_->workContext().month.ggggmm);
        headcount_->show();
        headcount_->raise();
    });
    QAction* check = host_->action(QStringLiteral("ActProvNormVr"));
    check->setEnabled(true);
    connect(check, &QAction::triggered, this, [this] {
        if (!host_->treeLoaded()) {
            host_->messages()->inform(QStringLiteral(" Липсват данни за проверка ?!"));
            return;
        }
        if (!normCheck_)
            normCheck_ = new TFormProvNVr(host_->dataModule(), host_->messages(), host_->mainWindow());
        normCheck_->prepare(host_->workContext().numFirma, host_->workContext().month.ggggmm);
        normCheck_->show();
        normCheck_->raise();
    });
    host_->subscribe(Event::PayrollComputed, [this] {
        if (normCheck_ && normCheck_->isVisible())
            normCheck_->reload();
    });
}

} // namespace kolv::worktime
