#pragma once
// The program's date editor: a line that takes a whole typed date "dd.MM.yyyy" (select all and
// type, the day included), a calendar button beside it, and a message when the typed text is no
// date or a date that does not exist ("31.04.2009", "29.02.2010"); the last good date then stays.
// The date is taken when the clerk presses Enter or leaves the field.
#include <QDate>
#include <QLineEdit>

namespace kolv {
class Messages;
}

namespace kolv::ui {

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    DateEdit(const QDate& date, QWidget* parent = nullptr);

    QDate date() const { return date_; }
    // Shows DATE; dateChanged() when it differs from the one shown.
    void setDate(const QDate& date);

    // Where a refused date is said; without one the editor uses the default set for the program.
    void setMessages(kolv::Messages* messages) { messages_ = messages; }
    static void setDefaultMessages(kolv::Messages* messages);

    // The date TEXT names: a null date for an empty text; a null date with *ERROR the clerk's
    // message when the text names no date (*ERROR is empty otherwise).
    static QDate parseTyped(const QString& text, QString* error);

    // Takes the typed text now (as Enter does): false when it was refused.
    bool commit();

signals:
    void dateChanged(const QDate& date);

private:
    void popupCalendar();

    QDate date_;
    kolv::Messages* messages_ = nullptr;
    bool committing_ = false;
};

} // namespace kolv::ui
