/*
 * Builds the department Form 76 list as a spreadsheet table. It runs the FORMA76_CEH_ZV procedure
 * through execDepartmentSheet, reads the day marks, picks and orders the columns, then copies each
 * result row and replaces the day codes by their marks. Column titles and the hidden set come from
 * departmentSheetTitles and hiddenDepartmentSheetColumn.
 */
#include "worktime/form76_export.h"

#include "worktime/form76_store.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace kolv::worktime {

using kolv::xlsx::CellKind;

namespace {

// D1 .. D31: the day of a day column, 0 for any other column.
int dayOf(const QString& name) {
    // Days 1..31 with no leading zero: D0, D01, D32 and names starting DT all give 0.
    static const QRegularExpression re(QStringLiteral("^D([1-9]|[12][0-9]|3[01])$"));
    const auto m = re.match(name);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

} // namespace

const QHash<QString, QString>& departmentSheetTitles() {
    // Built once, on the first call, and returned by reference.
    static const QHash<QString, QString> titles = {
        {QStringLiteral("NUMRED"), QStringLiteral("№")},
        {QStringLiteral("SHIFYR"), QStringLiteral("Ш-р")},
        {QStringLiteral("IMEPREZFAM"), QStringLiteral("Име, презиме, фамилия")},
        {QStringLiteral("OTRDNI"), QStringLiteral("Отраб.дни")},
        {QStringLiteral("OTPPL"), QStringLiteral("Отп.пл.")},
        {QStringLiteral("OTPNPL"), QStringLiteral("Отп.непл.")},
        {QStringLiteral("SAMOOTL"), QStringLiteral("Самоотл.")},
        {QStringLiteral("RABDNI"), QStringLiteral("Раб.дни")},
        {QStringLiteral("UVO_DATE"), QStringLiteral("Напуснал")},
    };
    return titles;
}

bool hiddenDepartmentSheetColumn(const QString& name) {
    // The DT prefix never catches the day columns D1..D31, whose second character is a digit.
    return name.startsWith(QStringLiteral("DT")) || name == u"AUTONUM" || name == u"IMECEH" ||
           name == u"GODMESIME";
}

bool loadDepartmentSheetTable(QSqlDatabase db, int firm, const QString& ggggmm, int numCeh, int zvenoFrom,
                              int zvenoTo, kolv::xlsx::Table* out, QString* error) {
    QSqlQuery q(db);
    if (!execDepartmentSheet(q, firm, ggggmm, numCeh, zvenoFrom, zvenoTo, error))
        return false;
    QHash<int, QString> marks;
    // Marks are read after the query has run; a failure of either returns before *out is assigned,
    // so *out stays as it was.
    if (!loadDayMarks(db, &marks, error))
        return false;
    const QSqlRecord rec = q.record();
    // Days in the month from the key's year and month digits: for 202302 this is 28, so D29..D31
    // are left out below. An unreadable key gives an invalid date, whose daysInMonth is 0, and
    // then every day column is dropped.
    const int days = QDate(ggggmm.left(4).toInt(), ggggmm.mid(4, 2).toInt(), 1).daysInMonth();
    const QHash<QString, QString>& titles = departmentSheetTitles();
    kolv::xlsx::Table t;
    QList<int> fields; // the record's field of each column
    QList<bool> isDay;
    // Each added column also records its record index in FIELDS and whether it is a day in ISDAY;
    // the three lists stay parallel by position.
    auto add = [&](int i) {
        const QString name = rec.fieldName(i).toUpper();
        const bool day = dayOf(name) > 0;
        // A day column is titled by its number (D5 gives 5) and typed as text, since its cells
        // hold marks. Any other column takes its title from TITLES, empty when not listed, and a
        // kind from the field's type and precision.
        t.columns.append(
            {name, day ? name.mid(1) : titles.value(name),
             day ? CellKind::Text
                 : kolv::xlsx::kindOfField(rec.field(i).metaType().id(), rec.field(i).precision())});
        fields.append(i);
        isDay.append(day);
    };
    // The person and the name first, then the other columns in the sheet's order.
    add(rec.indexOf(QStringLiteral("SHIFYR")));
    add(rec.indexOf(QStringLiteral("IMEPREZFAM")));
    // Skips the two columns already added and the days past the month's end.
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i).toUpper();
        if (name == u"SHIFYR" || name == u"IMEPREZFAM" || dayOf(name) > days ||
            hiddenDepartmentSheetColumn(name))
            continue;
        add(i);
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(fields.size());
        for (int c = 0; c < fields.size(); ++c) {
            // With no marks loaded, or a null day, the raw value is kept; a code with no mark
            // becomes empty text.
            const QVariant v = q.value(fields.at(c));
            // A day shows its mark, as in the window.
            row.append(isDay.at(c) && !v.isNull() && !marks.isEmpty() ? QVariant(marks.value(v.toInt())) : v);
        }
        t.rows.append(row);
    }
    *out = t;
    return true;
}

} // namespace kolv::worktime
