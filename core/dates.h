#pragma once

#include <QDate>
#include <QString>

namespace kolv {

// Date text "dd.MM.yyyy". A null date gives an empty text.
QString formatDate(const QDate& date);

// Strict reading of "dd.MM.yyyy": exactly two digits, '.', two digits, '.', four digits, and a
// day that exists ("31.02.2009" is refused). An empty text gives a null date and counts as valid;
// any other text that is not a date gives a null date and *ok = false.
QDate parseDate(const QString& text, bool* ok = nullptr);

// Month key GGGGMM: four digits of the year and two of the month ("200901"). Keys compare as
// text in time order. A null date gives an empty key.
QString monthKey(const QDate& date);
QString monthKey(int year, int month);

// Six digits, year 0001..9999, month 01..12.
bool isValidMonthKey(const QString& key);

// First and last day of the key's month; null for an invalid key.
QDate monthStart(const QString& key);
QDate monthEnd(const QString& key);

// "200901" -> "200812", "200912" -> "201001"; empty for an invalid key.
QString previousMonthKey(const QString& key);
QString nextMonthKey(const QString& key);

// Number of days of the key's month; 0 for an invalid key.
int daysInMonth(const QString& key);

// Month name for captions: 1 -> "Януари" ... 12 -> "Декември"; empty outside 1..12.
QString monthNameBg(int month);

// The working month chosen by a date D: its key, the key of the previous month (the month of the
// day before the 1st of D's month) and that previous month's last day number.
struct WorkingMonth {
    QDate date;
    QString ggggmm;
    QString ggggmm1;
    int denMesLast = 0;

    static WorkingMonth fromDate(const QDate& d);
};

} // namespace kolv
