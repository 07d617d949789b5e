#pragma once
// The messages interface shown as modal boxes of the window program.
#include "core/messages.h"

class QWidget;

namespace kolv::app {

class BoxMessages : public kolv::Messages {
public:
    explicit BoxMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void inform(const QString& text) override;
    void warn(const QString& text) override;
    void error(const QString& text) override;
    bool ask(const QString& text) override;

private:
    QWidget* parent_;
};

} // namespace kolv::app
