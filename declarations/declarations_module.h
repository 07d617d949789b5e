#pragma once
// The declarations in the main window: the menu "Декларация обр.1,6  ДАННИ ЗА ОСИГУРЕНОТО ЛИЦЕ"
// opens the Declaration 1 window for the company and month of the working context.
#include "ui/subsystem.h"

#include <QObject>

namespace kolv::declarations {

class TFormDeklaracia1;

class DeclarationsModule : public QObject, public kolv::ui::Subsystem {
    Q_OBJECT
public:
    void install(kolv::ui::MainWindowHost& host) override;
    TFormDeklaracia1* window() const { return window_; }

private:
    void open();

    kolv::ui::MainWindowHost* host_ = nullptr;
    TFormDeklaracia1* window_ = nullptr;
};

} // namespace kolv::declarations
