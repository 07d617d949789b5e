/*
 * Implements the Messages interface with modal QMessageBox dialogs over the stored parent widget,
 * each captioned with the program name. ask() relabels the Yes and No buttons in Bulgarian and
 * returns true only when Yes is pressed.
 */
#include "ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace kolv::app {

namespace {
QString title() {
    return QStringLiteral("Kolvetra");
}
} // namespace

void BoxMessages::inform(const QString& text) {
    QMessageBox::information(parent_, title(), text);
}
void BoxMessages::warn(const QString& text) {
    QMessageBox::warning(parent_, title(), text);
}
void BoxMessages::error(const QString& text) {
    QMessageBox::critical(parent_, title(), text);
}

bool BoxMessages::ask(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, title(), text, QMessageBox::Yes | QMessageBox::No, parent_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Не"));
    return box.exec() == QMessageBox::Yes;
}

} // namespace kolv::app
