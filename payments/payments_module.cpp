#include "payments/payments_module.h"

#include "payments/bank_page.h"
#include "ui/dm_kolv_ls.h"

#include <QMainWindow>
#include <QTabWidget>

namespace kolv::payments {

void PaymentsModule::install(kolv::ui::MainWindowHost& host) {
    host_ = &host;
    // The page goes beside the person's pages: it lists the company's persons of a month and
    // needs no selected person.
    tabs_ = host_->mainWindow()->findChild<QTabWidget*>(QStringLiteral("PagCtrKolvetraLS"));
    bankPage_ = new TBankPage(host_->messages());
    bankPage_->preview = [this](const kolv::report::PageModel& pages) { host_->preview(pages); };
    if (tabs_) {
        tabs_->addTab(bankPage_, QStringLiteral("Банка"));
        connect(tabs_, &QTabWidget::currentChanged, this, &PaymentsModule::pageChanged);
    }
    // Another company or month while the page is shown: its defaults follow at once.
    host_->addMonthStep({QStringLiteral("Банка"), [this] {
                             if (tabs_)
                                 pageChanged();
                         }});
}

void PaymentsModule::pageChanged() {
    QWidget* current = tabs_->currentWidget();
    if (!current || (current != bankPage_ && !current->isAncestorOf(bankPage_)))
        return;
    TDMKolvLs* dm = host_->dataModule();
    if (!dm->isOpen())
        return;
    const kolv::app::WorkContext& ctx = host_->workContext();
    bankPage_->enter(dm->db(), ctx.numFirma, ctx.month.ggggmm);
}

} // namespace kolv::payments
