#pragma once
// The current person's contract row.
#include <QDate>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QVariantMap>

#include <optional>

namespace kolv::personnel {

// "select * from PERSONAL where SHIFYR = :NShifyr": the row, or an empty record when there is
// no such person (a grouping node of the tree gives 0). *error is set on a database error.
QSqlRecord loadPersonRow(QSqlDatabase db, int shifyr, QString* error);

// The codes a command names (a command line's --firm, --person, --month, --regime, --fund);
// unset ones are not checked.
struct NamedReferences {
    std::optional<qint64> firm = std::nullopt;
    std::optional<qint64> person = std::nullopt;
    QString month = {}; // GGGGMM
    std::optional<qint64> regime = std::nullopt;
    std::optional<qint64> fund = std::nullopt;
};

// The refusal of the first code that is beyond its column's range or names no row (a company,
// a person, a month of the calendar, a working-time regime, a fund); a person named with a
// company must belong to it. Empty when every given code exists.
QString referenceRefusal(QSqlDatabase db, const NamedReferences& refs);

// The refusal of FROM..TO when it reaches outside the calendar's months (GODMES, when it has
// any); LABEL names the period. Empty when the period may be stored (a reversed period is left to
// the caller's own rules).
QString calendarPeriodRefusal(QSqlDatabase db, const QDate& from, const QDate& to, const QString& label);

// The refusal of CODE when the code table TABLE has no row with KEY_COLUMN = CODE (or CODE is
// beyond the column's range); LABEL names the field. TABLE and KEY_COLUMN are the program's
// constant names.
QString codeRefusal(QSqlDatabase db, const QString& table, const QString& keyColumn, qint64 code,
                    const QString& label);

// A change of the person's absences or inputs over FROM..TO stays allowed in a locked month, but
// the payroll stored for such a month no longer matches it: the warning naming those months, or
// empty when no locked month of the period has the person's payroll stored.
QString lockedPayrollWarning(QSqlDatabase db, int shifyr, const QDate& from, const QDate& to);

// The first refusal of ROW's values for TABLE (range, length, number, characters), labelled by
// LABELS (column -> field name; the column's name otherwise). Empty when every value fits.
QString rowValuesRefusal(QSqlDatabase db, const QString& table, const QVariantMap& row,
                         const QMap<QString, QString>& labels = {});

} // namespace kolv::personnel
