#pragma once
// The reference lists of the personnel in the main window: the six entries of the menu
// "Справки ЛС" open the lists' window for the current company; with no person in the tree they
// say " Липсват данни за извеждане ?!".
#include "ui/subsystem.h"
#include "worktime/ref_lists.h"

#include <QObject>

class TFormSprLS;

namespace kolv::worktime {

class RefListsModule : public QObject, public kolv::ui::Subsystem {
    Q_OBJECT
public:
    void install(kolv::ui::MainWindowHost& host) override;

    TFormSprLS* window() const { return window_; }

private:
    void open(RefList list);

    kolv::ui::MainWindowHost* host_ = nullptr;
    TFormSprLS* window_ = nullptr;
};

} // namespace kolv::worktime
