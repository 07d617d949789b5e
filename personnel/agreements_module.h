#pragma once
// Additional agreements and notifications of contracts in the main window: the page
// "Доп. споразумение" beside the contract's pages with its buttons, the two "Уведомление" buttons
// (new contract, termination), the archive read with the person, and the window of the
// company's notifications (menu "Уведомление по чл.62, ал.4 от КТ").
#include "ui/subsystem.h"

#include <QObject>

class TAgreementPage;
class TContractPages;
class TFormUvedomlenieNOI;
class QPushButton;

namespace kolv::personnel {

class AgreementsModule : public QObject, public kolv::ui::Subsystem {
    Q_OBJECT
public:
    void install(kolv::ui::MainWindowHost& host) override;
    void applyMenuRules() override;
    void personCleared() override;

    TAgreementPage* page() const { return page_; }
    TFormUvedomlenieNOI* notificationsWindow() const { return form_; }
    QPushButton* BitBtnUvedDog = nullptr; // type 1, beside the contract's buttons
    QPushButton* BitBtnUvedUvo = nullptr; // type 3, on the termination page

    // The buttons' work (also for tests).
    void prepare();
    void printAgreement();
    void record();
    void restore();
    void notify(int type);
    void openNotifications();

private:
    int person() const;
    void loadPerson();
    // Saves the page's scratch row; false (with the message shown) when it cannot be saved.
    bool saveScratch();
    void buildNotification(int type);

    kolv::ui::MainWindowHost* host_ = nullptr;
    TContractPages* contract_ = nullptr;
    TAgreementPage* page_ = nullptr;
    TFormUvedomlenieNOI* form_ = nullptr;
};

} // namespace kolv::personnel
