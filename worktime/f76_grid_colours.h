#pragma once
// Applies the calendar's colouring to a Form 76 day grid: a proxy over any model whose day
// columns D1..D31 are consecutive. The day columns get the day numbers as titles and their
// background by the month's weekends and holiday rows; other columns pass through unchanged.
#include "worktime/calendar.h"

#include <QColor>
#include <QIdentityProxyModel>

class QPalette;

namespace kolv::worktime {

// Money-green of official holidays.
inline constexpr QRgb kHolidayRgb = 0xC0DCC0;

// Background of a day column: the palette's base (window) colour, its light 3-D colour, or
// money-green.
QColor dayBackground(DayColour colour, const QPalette& palette);
QColor dayBackground(DayColour colour); // the application's palette

class F76DayColumnsProxy : public QIdentityProxyModel {
    Q_OBJECT
public:
    explicit F76DayColumnsProxy(QObject* parent = nullptr);

    // Source column of day 1 (D1); days 2..31 follow it. -1: no day columns.
    void setFirstDayColumn(int column);
    int firstDayColumn() const { return firstDay_; }

    // Colours the day columns for the month from its holiday rows in table order.
    void setMonth(const QString& ggggmm, const QList<HolidayRow>& holidays);
    void setDayColumns(const MonthColumns& columns);
    const MonthColumns& dayColumns() const { return columns_; }

    // Day number 1..31 of a column, 0 when it is not a day column.
    int dayOfColumn(int column) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void announce();

    int firstDay_ = -1;
    MonthColumns columns_{};
};

} // namespace kolv::worktime
