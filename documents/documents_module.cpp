/*
 * Hooks the payroll view window into the main window. install connects the menu action and must
 * run first, because the other two methods use host_. applyMenuRules enables the action while the
 * work context has a company, and openPayrollView builds the window for that company and month and
 * runs it through the host.
 */
#include "documents/documents_module.h"

#include "documents/form_view_ved.h"
#include "ui/dm_kolv_ls.h"

#include <QAction>
#include <QMainWindow>

namespace kolv::documents {

void DocumentsModule::install(kolv::ui::MainWindowHost& host) {
    host_ = &host;
    connect(host_->action(QStringLiteral("ActSpravkiVed")), &QAction::triggered, this,
            &DocumentsModule::openPayrollView);
}

// Enabled once a working month is loaded, whatever its lock.
void DocumentsModule::applyMenuRules() {
    host_->action(QStringLiteral("ActSpravkiVed"))->setEnabled(host_->workContext().hasCompany());
}

void DocumentsModule::openPayrollView() {
    TDMKolvLs* dm = host_->dataModule();
    const kolv::app::WorkContext& ctx = host_->workContext();
    // The action can still fire with no open database or no company, so both are checked again
    // here.
    if (!dm->isOpen() || !ctx.hasCompany())
        return;
    TFormViewVed form(host_->messages(), host_->mainWindow());
    // Previews and nested dialogs go through the host, so it decides how they are shown.
    form.preview = [this](const kolv::report::PageModel& pages) { host_->preview(pages); };
    form.runDialog = [this](QDialog* d) { return host_->runDialog(d); };
    form.openFor(dm->db(), ctx.numFirma, ctx.month.ggggmm);
    host_->runDialog(&form);
}

} // namespace kolv::documents
