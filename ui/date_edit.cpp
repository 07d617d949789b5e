/*
 * A line editor that holds the last accepted date in date_. On editingFinished, commit() parses
 * the text with parseTyped. A good date is taken through setDate, which emits dateChanged only
 * when the date differs; a refused text is replaced by the old date and reported through
 * messages_, or else through the program-wide default. The calendar button opens a menu holding a
 * calendar, and a click there sets the date the same way.
 */
#include "ui/date_edit.h"

#include "core/dates.h"
#include "core/messages.h"

#include <QAction>
#include <QCalendarWidget>
#include <QMenu>
#include <QStyle>
#include <QWidgetAction>
#include <algorithm>

namespace kolv::ui {

namespace {
// Shared by every editor with no messages_ of its own. While it is null, refused dates are
// reported nowhere.
kolv::Messages* defaultMessages = nullptr;
}

DateEdit::DateEdit(QWidget* parent) : DateEdit(QDate(), parent) {}

DateEdit::DateEdit(const QDate& date, QWidget* parent) : QLineEdit(parent), date_(date) {
    setText(kolv::formatDate(date_));
    setMaxLength(10);
    // Wide enough for "dd.MM.yyyy" and the calendar button.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 40);
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("ActCalendar"));
    calendar->setToolTip(QStringLiteral("Календар"));
    connect(calendar, &QAction::triggered, this, &DateEdit::popupCalendar);
    connect(this, &QLineEdit::editingFinished, this, [this] { commit(); });
}

void DateEdit::setDefaultMessages(kolv::Messages* messages) {
    defaultMessages = messages;
}

void DateEdit::setDate(const QDate& date) {
    const bool changed = date != date_;
    date_ = date;
    setText(kolv::formatDate(date_));
    if (changed)
        emit dateChanged(date_);
}

QDate DateEdit::parseTyped(const QString& typed, QString* error) {
    const QString text = typed.trimmed();
    if (error)
        error->clear();
    if (text.isEmpty()) // no date
        return QDate();
    bool ok = false;
    const QDate d = kolv::parseDate(text, &ok);
    if (ok && d.isValid())
        return d;
    // Well formed but not in the calendar (the 31st of a 30-day month, 29.02 of a common year).
    const bool formed =
        text.size() == 10 && text.at(2) == u'.' && text.at(5) == u'.' && text.left(2).toInt() > 0 &&
        text.mid(3, 2).toInt() > 0 &&
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() || c == u'.'; });
    if (error)
        *error = formed ? QStringLiteral("Несъществуваща дата: ") + text
                        : QStringLiteral("Невалидна дата (дд.ММ.гггг): ") + text;
    return QDate();
}

bool DateEdit::commit() {
    // Returns true without parsing when a commit is already running or the text still shows the
    // current date.
    if (committing_ || text() == kolv::formatDate(date_))
        return true;
    // A message box takes the focus and would finish the editing a second time.
    committing_ = true;
    QString error;
    const QDate d = parseTyped(text(), &error);
    const bool ok = error.isEmpty();
    if (ok) {
        setDate(d);
    } else {
        // Puts the last good date back before the message box opens, so the refused text does not
        // stay in the field.
        setText(kolv::formatDate(date_));
        if (kolv::Messages* m = messages_ ? messages_ : defaultMessages)
            m->error(error);
    }
    committing_ = false;
    return ok;
}

void DateEdit::popupCalendar() {
    QMenu menu(this);
    auto* calendar = new QCalendarWidget(&menu);
    calendar->setObjectName(QStringLiteral("CalendarDate"));
    calendar->setGridVisible(true);
    calendar->setFirstDayOfWeek(Qt::Monday);
    if (date_.isValid())
        calendar->setSelectedDate(date_);
    auto* holder = new QWidgetAction(&menu);
    holder->setDefaultWidget(calendar);
    menu.addAction(holder);
    // A click sets the date, emitting the change if any, and closes the menu. exec() blocks, and
    // the stack menu owns the calendar and holder.
    connect(calendar, &QCalendarWidget::clicked, &menu, [this, &menu](const QDate& d) {
        setDate(d);
        menu.close();
    });
    menu.exec(mapToGlobal(QPoint(0, height())));
}

} // namespace kolv::ui
