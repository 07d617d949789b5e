#pragma once
// The payments in the main window: the bank page "Банка" beside the person's pages.
#include "ui/subsystem.h"

#include <QObject>

class QTabWidget;

namespace kolv::payments {

class TBankPage;

class PaymentsModule : public QObject, public kolv::ui::Subsystem {
    Q_OBJECT
public:
    void install(kolv::ui::MainWindowHost& host) override;
    TBankPage* bankPage() const { return bankPage_; }

private:
    // Entering the page sets its defaults from the working context.
    void pageChanged();

    kolv::ui::MainWindowHost* host_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    TBankPage* bankPage_ = nullptr;
};

} // namespace kolv::payments
