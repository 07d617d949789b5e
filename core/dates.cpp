/*
 * Reads and writes "dd.MM.yyyy" date text and builds and walks GGGGMM month keys. Parsing works on
 * fixed character positions through digitsAt, so nothing looser than the exact shape is accepted.
 * Every month-key function checks the key with isValidMonthKey (through monthStart) before
 * building a QDate, and the neighbour-month functions stop at 0001-01 and 9999-12 so their results
 * stay four-digit keys.
 */
#include "core/dates.h"

#include <array>

namespace kolv {

namespace {

// Value of text[from, from + len) when every character there is an ASCII digit, otherwise -1.
int digitsAt(const QString& text, qsizetype from, qsizetype len) {
    // The range must lie inside text, because QString::at does not check bounds here. Every caller
    // tests the text's length first.
    int value = 0;
    for (qsizetype i = from; i < from + len; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

} // namespace

QString formatDate(const QDate& date) {
    if (!date.isValid())
        return QString();
    return QStringLiteral("%1.%2.%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDate(const QString& text, bool* ok) {
    // *ok starts as true only for empty text. Empty text then fails the shape test and returns a
    // null date that counts as valid. Any other badly shaped text keeps false, and only text of
    // the right shape reaches the assignment from isValid below.
    if (ok)
        *ok = text.isEmpty();
    if (text.size() != 10 || text.at(2) != u'.' || text.at(5) != u'.')
        return QDate();
    const int day = digitsAt(text, 0, 2);
    const int month = digitsAt(text, 3, 2);
    const int year = digitsAt(text, 6, 4);
    // digitsAt gives -1 for a non-digit, so letters fail here. year < 1 also refuses "0000".
    // Impossible days and months, such as "31.02.2009" or month 13, are left for QDate, whose
    // validity check rejects them.
    if (day < 0 || month < 0 || year < 1)
        return QDate();
    const QDate date(year, month, day);
    if (ok)
        *ok = date.isValid();
    return date.isValid() ? date : QDate();
}

QString monthKey(int year, int month) {
    // The zero padding makes every key six characters: year 5, month 1 gives "000501". That fixed
    // width is what lets keys compare as text in time order.
    return QStringLiteral("%1%2").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0'));
}

QString monthKey(const QDate& date) {
    if (!date.isValid())
        return QString();
    return monthKey(date.year(), date.month());
}

bool isValidMonthKey(const QString& key) {
    if (key.size() != 6)
        return false;
    const int year = digitsAt(key, 0, 4);
    const int month = digitsAt(key, 4, 2);
    // Four digits already cap the year at 9999. A non-digit makes digitsAt return -1, which these
    // bounds reject along with year 0 and months outside 1 to 12.
    return year >= 1 && month >= 1 && month <= 12;
}

QDate monthStart(const QString& key) {
    if (!isValidMonthKey(key))
        return QDate();
    return QDate(digitsAt(key, 0, 4), digitsAt(key, 4, 2), 1);
}

QDate monthEnd(const QString& key) {
    const QDate start = monthStart(key);
    // The last day is the first day plus the month's length minus one. For "200902" that is 1 Feb
    // 2009 plus 27 days, giving 28 Feb 2009.
    return start.isValid() ? start.addDays(start.daysInMonth() - 1) : QDate();
}

QString previousMonthKey(const QString& key) {
    const QDate start = monthStart(key);
    // The month before 0001-01, and in the next function the month after 9999-12, would fall
    // outside the four-digit keys isValidMonthKey accepts, so an empty key is returned instead.
    if (!start.isValid() || (start.year() == 1 && start.month() == 1))
        return QString();
    return monthKey(start.addMonths(-1));
}

QString nextMonthKey(const QString& key) {
    const QDate start = monthStart(key);
    if (!start.isValid() || (start.year() == 9999 && start.month() == 12))
        return QString();
    return monthKey(start.addMonths(1));
}

int daysInMonth(const QString& key) {
    const QDate start = monthStart(key);
    return start.isValid() ? start.daysInMonth() : 0;
}

QString monthNameBg(int month) {
    static const std::array<const char16_t*, 12> names = {u"Януари",    u"Февруари", u"Март",    u"Април",
                                                          u"Май",       u"Юни",      u"Юли",     u"Август",
                                                          u"Септември", u"Октомври", u"Ноември", u"Декември"};
    if (month < 1 || month > 12)
        return QString();
    return QString::fromUtf16(names[month - 1]);
}

WorkingMonth WorkingMonth::fromDate(const QDate& d) {
    WorkingMonth wm;
    wm.date = d;
    if (!d.isValid())
        return wm;
    wm.ggggmm = monthKey(d);
    // The previous month is taken from the day before the 1st of D's month. For 15.03.2009 that
    // day is 28.02.2009, giving ggggmm1 "200902" and denMesLast 28. For any January date it gives
    // December of the year before.
    const QDate lastOfPrevious = QDate(d.year(), d.month(), 1).addDays(-1);
    wm.ggggmm1 = monthKey(lastOfPrevious);
    wm.denMesLast = lastOfPrevious.day();
    return wm;
}

} // namespace kolv
