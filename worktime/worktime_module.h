#pragma once
// Working time in the main window: the Form 76 summary under the person's pages, the department
// Form 76 window of the menu "ТРЗ", the page "Отпуски,болнични" and the compensations at
// termination on the contract's termination page, the month recap with the statistics and the
// norm check.
#include "ui/subsystem.h"

#include <QObject>

class TCompensationPanel;
class TF76Summary;
class TFormBolnOpisPridrPismo;
class TFormF76KorPrint;
class TFormF76RekapSrSpis;
class TFormProvNVr;
class TLeaveSickPage;

namespace kolv::worktime {

class WorktimeModule : public QObject, public kolv::ui::Subsystem {
    Q_OBJECT
public:
    void install(kolv::ui::MainWindowHost& host) override;
    void personPageShown(kolv::ui::PersonPage page) override;
    void personCleared() override;

    TF76Summary* f76Summary() const { return f76_; }
    TFormF76KorPrint* formF76KorPrint() const { return f76KorPrint_; }
    TLeaveSickPage* leaveSickPage() const { return leaveSick_; }
    TFormF76RekapSrSpis* headcountWindow() const { return headcount_; }
    TFormProvNVr* normCheckWindow() const { return normCheck_; }

private:
    void setupForm76();
    void setupLeaveSick();
    void loadLeaveSick();
    // "Корекция, печат на форма 76": the department's sheets of the working month.
    void correctDepartmentForm76();
    void setupSickFiles();
    // "Средносписъчен, статистика" and "Проверка за равнение на норма време".
    void setupHeadcount();

    kolv::ui::MainWindowHost* host_ = nullptr;
    TF76Summary* f76_ = nullptr;
    TFormF76KorPrint* f76KorPrint_ = nullptr;
    TLeaveSickPage* leaveSick_ = nullptr;
    TCompensationPanel* compensations_ = nullptr;
    TFormBolnOpisPridrPismo* sickFiles_ = nullptr;
    TFormF76RekapSrSpis* headcount_ = nullptr;
    TFormProvNVr* normCheck_ = nullptr;
    // The page's records are read when it is shown.
    bool leaveSickStale_ = false;
};

} // namespace kolv::worktime
