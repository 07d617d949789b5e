#pragma once
// Piece work in the main window: the page "Въвеждане на заработки" on the person's page
// "Суми, заработка" (read when the page is shown), and the menu "Справка заработки" opening the
// company's earnings view.
#include "ui/subsystem.h"

#include <QObject>

class TPieceworkPage;

namespace kolv::documents {

class PieceworkModule : public QObject, public kolv::ui::Subsystem {
    Q_OBJECT
public:
    void install(kolv::ui::MainWindowHost& host) override;
    void applyMenuRules() override;
    void personPageShown(kolv::ui::PersonPage page) override;
    void personCleared() override;

private:
    void showEntries();
    void openEarningsView();

    kolv::ui::MainWindowHost* host_ = nullptr;
    TPieceworkPage* page_ = nullptr;
    bool stale_ = true;
};

} // namespace kolv::documents
