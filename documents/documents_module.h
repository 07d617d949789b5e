#pragma once
// The payroll documents in the main window: the menu "Справки по ведомост, фишове,
// рекапитулация, параграфи . . ." opens the payroll view window on the working month.
#include "ui/subsystem.h"

#include <QObject>

namespace kolv::documents {

class DocumentsModule : public QObject, public kolv::ui::Subsystem {
    Q_OBJECT
public:
    void install(kolv::ui::MainWindowHost& host) override;
    void applyMenuRules() override;

private:
    void openPayrollView();

    kolv::ui::MainWindowHost* host_ = nullptr;
};

} // namespace kolv::documents
