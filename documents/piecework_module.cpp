/*
 * Puts the piece-work page into the person's "Sums" tab set and keeps it in step with the main
 * window. Month and person changes mark the page stale and read it at once only when that page is
 * on screen; otherwise personPageShown reads it later. The earnings-view menu action opens the
 * company's earnings dialog, and applyMenuRules enables that action only when there is a company.
 */
#include "documents/piecework_module.h"

#include "documents/form_view_zarab.h"
#include "documents/piecework_page.h"
#include "ui/dm_kolv_ls.h"

#include <QAction>
#include <QMainWindow>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kolv::documents {

using kolv::ui::PersonPage;

void PieceworkModule::install(kolv::ui::MainWindowHost& host) {
    host_ = &host;
    // The person's page "Суми, заработка" holds its parts as tabs; the entries are one of them.
    QWidget* sums = host_->personPage(PersonPage::Sums);
    // An existing tab widget with this object name is reused. One is created only when it is
    // missing, so the page always has a tab set to join.
    auto* tabs = sums->findChild<QTabWidget*>(QStringLiteral("PagCtrSumi"));
    if (!tabs) {
        tabs = new QTabWidget(sums);
        tabs->setObjectName(QStringLiteral("PagCtrSumi"));
        // The person's page may have no layout yet; a vertical one is made so the new tab widget
        // gets placed.
        auto* layout = sums->layout() ? sums->layout() : new QVBoxLayout(sums);
        layout->addWidget(tabs);
    }
    page_ = new TPieceworkPage(host_->messages(), tabs);
    tabs->addTab(page_, QStringLiteral("Въвеждане на заработки"));

    // Another month or person: the page is read again when it is shown.
    host_->addMonthStep({QStringLiteral("Заработки"), [this] {
                             // Only the flag is set while the page is hidden, so switching months
                             // or people does no database reads for a page nobody sees.
                             stale_ = true;
                             if (host_->currentPersonPage() == PersonPage::Sums)
                                 showEntries();
                         }});
    host_->addPersonStep({QStringLiteral("Заработки"), [this] {
                              stale_ = true;
                              if (host_->currentPersonPage() == PersonPage::Sums)
                                  showEntries();
                          }});
    connect(host_->action(QStringLiteral("ActSpravkaZarab")), &QAction::triggered, this,
            &PieceworkModule::openEarningsView);
}

void PieceworkModule::applyMenuRules() {
    host_->action(QStringLiteral("ActSpravkaZarab"))->setEnabled(host_->workContext().hasCompany());
}

void PieceworkModule::personPageShown(PersonPage page) {
    if (page == PersonPage::Sums && stale_)
        showEntries();
}

void PieceworkModule::personCleared() {
    // The page is emptied at once, and the stale flag makes the next showing read it again.
    page_->clear();
    stale_ = true;
}

void PieceworkModule::showEntries() {
    TDMKolvLs* dm = host_->dataModule();
    const kolv::app::WorkContext& ctx = host_->workContext();
    // With no open database or no company, the page is left as it is and stale_ stays true, so a
    // later showing tries again.
    if (!dm->isOpen() || !ctx.hasCompany())
        return;
    stale_ = false;
    // With no current person, shifyr 0 is passed, and the page then disables its grid and refresh
    // button.
    const int shifyr = host_->currentPerson().isEmpty() ? 0 : ctx.shifyr;
    page_->setContext(dm->db(), ctx.numFirma, ctx.month.ggggmm, shifyr);
}

void PieceworkModule::openEarningsView() {
    TDMKolvLs* dm = host_->dataModule();
    const kolv::app::WorkContext& ctx = host_->workContext();
    if (!dm->isOpen() || !ctx.hasCompany())
        return;
    // The form lives on the stack for the length of runDialog and starts with its choosers empty,
    // as openFor sets them.
    TFormViewZarab form(host_->messages(), host_->mainWindow());
    form.openFor(dm->db(), ctx.numFirma);
    host_->runDialog(&form);
}

} // namespace kolv::documents
