/*
 * Turns DayColour values into background colours and lays them over a Form 76 grid through an
 * identity proxy. The proxy keeps the month's 31 columns and the source column of day 1, maps a
 * column to its day number, and from that answers the day cells' background and the day headers'
 * caption and background. Each setter calls announce, so attached views repaint both the header
 * and every cell.
 */
#include "worktime/f76_grid_colours.h"

#include <QBrush>
#include <QGuiApplication>
#include <QPalette>

namespace kolv::worktime {

QColor dayBackground(DayColour colour, const QPalette& palette) {
    switch (colour) {
    case DayColour::Weekend:
        // Midlight is the palette's light 3-D colour used for weekends and rest days.
        return palette.color(QPalette::Active, QPalette::Midlight);
    case DayColour::Holiday:
        return QColor::fromRgb(kHolidayRgb);
    case DayColour::Window:
        break;
    }
    return palette.color(QPalette::Active, QPalette::Base);
}

QColor dayBackground(DayColour colour) {
    return dayBackground(colour, QGuiApplication::palette());
}

F76DayColumnsProxy::F76DayColumnsProxy(QObject* parent) : QIdentityProxyModel(parent) {}

void F76DayColumnsProxy::setFirstDayColumn(int column) {
    firstDay_ = column;
    announce();
}

void F76DayColumnsProxy::setMonth(const QString& ggggmm, const QList<HolidayRow>& holidays) {
    setDayColumns(colourMonth(ggggmm, holidays));
}

void F76DayColumnsProxy::setDayColumns(const MonthColumns& columns) {
    columns_ = columns;
    announce();
}

int F76DayColumnsProxy::dayOfColumn(int column) const {
    // With the first day column at 5, columns 5..35 give days 1..31 and columns 4 and 36 give 0;
    // -1 turns all day columns off.
    if (firstDay_ < 0 || column < firstDay_ || column >= firstDay_ + kDayColumns)
        return 0;
    return column - firstDay_ + 1;
}

QVariant F76DayColumnsProxy::data(const QModelIndex& index, int role) const {
    if (role == Qt::BackgroundRole && index.isValid()) {
        // Columns past the month's end still get a day here, so they keep the window colour while
        // their header caption stays empty.
        if (const int day = dayOfColumn(index.column()))
            return QBrush(dayBackground(columns_[day - 1].colour));
    }
    return QIdentityProxyModel::data(index, role);
}

QVariant F76DayColumnsProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (const int day = dayOfColumn(section)) {
            if (role == Qt::DisplayRole)
                return columns_[day - 1].caption;
            if (role == Qt::BackgroundRole)
                return QBrush(dayBackground(columns_[day - 1].colour));
        }
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}

void F76DayColumnsProxy::announce() {
    const int rows = rowCount();
    const int cols = columnCount();
    // Both guards keep index(rows - 1, cols - 1) from being asked of an empty model.
    if (cols > 0)
        emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
    if (rows > 0 && cols > 0)
        emit dataChanged(index(0, 0), index(rows - 1, cols - 1), {Qt::BackgroundRole});
}

} // namespace kolv::worktime
