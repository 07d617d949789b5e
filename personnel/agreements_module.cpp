/*
 * Places the additional-agreement page, the two contract notice buttons and the company's
 * notifications window in the main window, and turns each click into calls on the agreement and
 * notification stores. install builds the widgets and connects them. Its month step gives the page
 * the company's code lists, and its person step reloads the person's scratch row and archive. Each
 * button action first reads person(), which is 0 without a selected person, and stops with a
 * warning in that case. Record and restore finish by calling selectPerson with the same person.
 */
#include "personnel/agreements_module.h"

#include "core/messages.h"
#include "personnel/agreement.h"
#include "personnel/agreement_page.h"
#include "personnel/agreement_store.h"
#include "personnel/contract_pages.h"
#include "personnel/form_uvedomlenie_noi.h"
#include "personnel/notification.h"
#include "personnel/notification_store.h"
#include "ui/dm_kolv_ls.h"
#include "ui/print_action.h"

#include <QAction>
#include <QMainWindow>
#include <QPushButton>

namespace kolv::personnel {

namespace {

const QString kNoPerson = QStringLiteral(" Не е избрано лице ?!");

} // namespace

void AgreementsModule::install(kolv::ui::MainWindowHost& host) {
    host_ = &host;
    // contract_ stays null when the contract page holds no TContractPages. The agreement page and
    // the buttons are still created but are not placed, and every later use of contract_ checks it
    // first.
    contract_ = host_->personPage(kolv::ui::PersonPage::Contract)->findChild<TContractPages*>();
    page_ = new TAgreementPage(host_->messages());
    BitBtnUvedDog = new QPushButton(QStringLiteral("Уведомление"));
    BitBtnUvedDog->setObjectName(QStringLiteral("BitBtnUvedDog"));
    BitBtnUvedUvo = new QPushButton(QStringLiteral("Уведомление"));
    BitBtnUvedUvo->setObjectName(QStringLiteral("BitBtnUvedUvo"));
    if (contract_) {
        contract_->addPage(page_, QStringLiteral("Доп. споразумение"));
        contract_->addContractButton(BitBtnUvedDog);
        contract_->addTerminationButton(BitBtnUvedUvo);
    }
    connect(page_->BitBtnZarDopSp, &QPushButton::clicked, this, &AgreementsModule::prepare);
    connect(page_->BitBtnDopSp, &QPushButton::clicked, this, &AgreementsModule::printAgreement);
    connect(page_->BitBtnArhiv, &QPushButton::clicked, this, &AgreementsModule::record);
    connect(page_->BitBtnVyzstArhiv, &QPushButton::clicked, this, &AgreementsModule::restore);
    // Both notice buttons share notify. The lambda fixes the type, NoticeNewContract or
    // NoticeTermination.
    connect(BitBtnUvedDog, &QPushButton::clicked, this, [this] { notify(NoticeNewContract); });
    connect(BitBtnUvedUvo, &QPushButton::clicked, this, [this] { notify(NoticeTermination); });

    form_ = new TFormUvedomlenieNOI(host_->messages(), host_->mainWindow());
    // The notifications window shows its pages through the host's preview, the same path
    // printAgreement uses.
    form_->preview = [this](const kolv::report::PageModel& pages) { host_->preview(pages); };
    if (QAction* act = host_->action(QStringLiteral("ActUvedomlenie")))
        connect(act, &QAction::triggered, this, &AgreementsModule::openNotifications);

    // The company's code lists follow the working month's company.
    host_->addMonthStep({QStringLiteral("Доп. споразумения - номенклатури"), [this] {
                             // The page's code lists are read only while the database is open, and
                             // they always use the working month's company number.
                             if (host_->dataModule()->isOpen())
                                 page_->setContext(host_->dataModule()->db(), host_->workContext().numFirma);
                         }});
    host_->addPersonStep({QStringLiteral("Доп. споразумения"), [this] { loadPerson(); }});
}

void AgreementsModule::applyMenuRules() {
    if (QAction* act = host_->action(QStringLiteral("ActUvedomlenie")))
        act->setEnabled(host_->workContext().hasCompany());
}

void AgreementsModule::personCleared() {
    page_->clear();
}

int AgreementsModule::person() const {
    // Returns 0 whenever the host has no current person, even if workContext still holds an
    // earlier shifyr. Callers treat 0 as "no person".
    return host_->currentPerson().isEmpty() ? 0 : host_->workContext().shifyr;
}

void AgreementsModule::loadPerson() {
    const int shifyr = person();
    if (!shifyr || !host_->dataModule()->isOpen()) {
        page_->clear();
        return;
    }
    QVariantMap scratch;
    QList<QVariantMap> archive;
    QString error;
    // If loadAgreement fails, the archive is not read and its error is shown. The page is still
    // filled with an empty map or list where a read failed, so nothing from an earlier person
    // remains.
    if (!loadAgreement(host_->dataModule()->db(), shifyr, &scratch, &error) ||
        !loadArchive(host_->dataModule()->db(), shifyr, &archive, &error))
        host_->messages()->error(error);
    page_->showAgreement(scratch);
    page_->showArchive(archive);
}

bool AgreementsModule::saveScratch() {
    QVariantMap scratch;
    QString error;
    // The page's values are checked by editedAgreement before anything is written. Both a check
    // failure and a save failure are shown as warnings, and the caller stops on false.
    if (!page_->editedAgreement(&scratch, &error) ||
        !saveAgreement(host_->dataModule()->db(), person(), scratch, &error)) {
        host_->messages()->warn(error);
        return false;
    }
    return true;
}

void AgreementsModule::prepare() {
    if (!person()) {
        host_->messages()->warn(kNoPerson);
        return;
    }
    QVariantMap scratch;
    QString error;
    // prepareAgreement saves the proposed row itself, so the page then shows what is already
    // stored as the scratch row.
    if (!prepareAgreement(host_->dataModule()->db(), person(), QDate::currentDate(), &scratch, &error)) {
        host_->messages()->error(error);
        return;
    }
    page_->showAgreement(scratch);
    // The notice period comes from the contract page's last computed fields. These were derived
    // from the fields as currently shown, including unsaved edits.
    if (contract_)
        page_->showNotice(contract_->computed().value(QStringLiteral("Predizvestie")).toString());
}

void AgreementsModule::printAgreement() {
    if (!person()) {
        host_->messages()->warn(kNoPerson);
        return;
    }
    // The page's edits are written as the scratch row before the report runs. A failed check or
    // save stops printing.
    if (!saveScratch())
        return;
    kolv::report::PrintParams params;
    params.firm = host_->workContext().numFirma;
    params.month = host_->workContext().month.ggggmm;
    params.person = person();
    kolv::report::printThroughPreview(
        QStringLiteral("RvPrDopSp"), host_->dataModule()->db(), params,
        [this](const kolv::report::PageModel& p) { host_->preview(p); }, host_->messages());
}

void AgreementsModule::record() {
    const int shifyr = person();
    if (!shifyr) {
        host_->messages()->warn(kNoPerson);
        return;
    }
    QVariantMap scratch;
    QString error;
    if (!page_->editedAgreement(&scratch, &error)) {
        host_->messages()->warn(error);
        return;
    }
    // agreementRefusal checks the edited values before the user is asked. Any non-empty text
    // refuses the recording.
    const QString refusal = agreementRefusal(scratch);
    if (!refusal.isEmpty()) {
        host_->messages()->warn(refusal);
        return;
    }
    if (!host_->messages()->ask(kAskRecordAgreement))
        return;
    QSqlDatabase db = host_->dataModule()->db();
    // The edited values are stored as the scratch row first, because recordAgreement records the
    // stored scratch row. If this save fails, nothing is recorded.
    if (!saveAgreement(db, shifyr, scratch, &error) ||
        !recordAgreement(db, shifyr, QDate::currentDate(), nullptr, &error)) {
        host_->messages()->error(error);
        return;
    }
    host_->selectPerson(shifyr);
    // The optional notification is added directly with type NoticeAgreement, without the contract
    // checks and save offer that notify makes.
    if (host_->messages()->ask(kAskNotifyAfterAgreement))
        buildNotification(NoticeAgreement);
}

void AgreementsModule::restore() {
    const int shifyr = person();
    if (!shifyr) {
        host_->messages()->warn(kNoPerson);
        return;
    }
    QList<QVariantMap> archive;
    QString error;
    QSqlDatabase db = host_->dataModule()->db();
    // The archive is read here only so that an empty archive is refused with kNothingToRestore
    // before the user is asked. restoreAgreement also refuses that case itself.
    if (!loadArchive(db, shifyr, &archive, &error)) {
        host_->messages()->error(error);
        return;
    }
    if (archive.isEmpty()) {
        host_->messages()->warn(kNothingToRestore);
        return;
    }
    if (!host_->messages()->ask(kAskRestoreArchive))
        return;
    if (!restoreAgreement(db, shifyr, &error)) {
        host_->messages()->error(error);
        return;
    }
    host_->selectPerson(shifyr);
}

void AgreementsModule::notify(int type) {
    const int shifyr = person();
    if (!shifyr) {
        host_->messages()->warn(kNoContractForNotice);
        return;
    }
    // A termination notice needs the contract page's edited row to parse and to hold a UVO_DATE. A
    // field that does not parse gives the same warning as a missing date.
    if (type == NoticeTermination && contract_) {
        QVariantMap row;
        if (!contract_->editedRow(&row) || row.value(QStringLiteral("UVO_DATE")).isNull()) {
            host_->messages()->warn(kNoContractForNotice);
            return;
        }
    }
    // offerSave returns false only when the user accepted the save and it failed. When there are
    // no edits, or the user declines, the notice still goes ahead.
    if (contract_ && !contract_->offerSave())
        return;
    if (!host_->messages()->ask(kAskNotification))
        return;
    buildNotification(type);
}

void AgreementsModule::buildNotification(int type) {
    QString error;
    // The notification is added for the working month (ggggmm). An open notifications window is
    // reloaded so that the new row appears in it.
    if (!addNotification(host_->dataModule()->db(), person(), type, host_->workContext().month.ggggmm,
                         nullptr, &error)) {
        host_->messages()->warn(error);
        return;
    }
    if (form_->isVisible())
        form_->reload();
}

void AgreementsModule::openNotifications() {
    // The window needs both an open database and a loaded company. Otherwise only an information
    // message is shown.
    if (!host_->dataModule()->isOpen() || !host_->workContext().hasCompany()) {
        host_->messages()->inform(QStringLiteral("Не заредена фирма !"));
        return;
    }
    form_->open(host_->dataModule()->db(), host_->workContext().numFirma);
    host_->runDialog(form_);
}

} // namespace kolv::personnel
