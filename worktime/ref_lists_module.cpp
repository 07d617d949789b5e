/*
 * Enables each list's menu action and connects it to one shared list window. The window is created
 * on first use and then reused. Each time, it is prepared for the chosen list and the current
 * company, then run as a dialog.
 */
#include "worktime/ref_lists_module.h"

#include "core/messages.h"
#include "worktime/form_spr_ls.h"

#include <QAction>
#include <QMainWindow>

namespace kolv::worktime {

void RefListsModule::install(kolv::ui::MainWindowHost& host) {
    host_ = &host;
    for (const RefListInfo& info : refLists()) {
        QAction* act = host_->action(QString::fromLatin1(info.actionName));
        act->setEnabled(true);
        connect(act, &QAction::triggered, this, [this, list = info.list] { open(list); });
    }
}

void RefListsModule::open(RefList list) {
    // While the person tree is empty nothing opens, not even the window.
    if (host_->treePersons().isEmpty()) {
        host_->messages()->inform(QStringLiteral(" Липсват данни за извеждане ?!"));
        return;
    }
    // The window lives until the program ends: each list keeps its choices and rows.
    if (!window_)
        window_ = new TFormSprLS(host_->dataModule(), host_->messages(), host_->mainWindow());
    window_->prepare(list, host_->workContext().numFirma);
    host_->runDialog(window_);
}

} // namespace kolv::worktime
