#include "declarations/declarations_module.h"

#include "core/messages.h"
#include "declarations/form_deklaracia1.h"

#include <QAction>
#include <QDate>
#include <QMainWindow>

namespace kolv::declarations {

void DeclarationsModule::install(kolv::ui::MainWindowHost& host) {
    host_ = &host;
    // The action is enabled by the payroll's month rules (an open month in payroll mode).
    connect(host_->action(QStringLiteral("ActDeklaracia")), &QAction::triggered, this,
            &DeclarationsModule::open);
}

// Non-modal, created once; every opening starts with empty records.
void DeclarationsModule::open() {
    if (!host_->treeLoaded()) {
        host_->messages()->inform(QStringLiteral("Не заредена фирма !"));
        return;
    }
    if (!window_) {
        window_ = new TFormDeklaracia1(host_->dataModule(), host_->messages(), host_->mainWindow());
        window_->preview = [this](const kolv::report::PageModel& pages) { host_->preview(pages); };
    }
    const kolv::app::WorkContext& ctx = host_->workContext();
    window_->prepare(ctx.numFirma, ctx.month.ggggmm, ctx.month.date, QDate::currentDate());
    window_->show();
    window_->raise();
}

} // namespace kolv::declarations
