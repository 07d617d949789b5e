/*
 * Answers the calendar command: it checks that the only argument is --year with a four-digit year,
 * loads that year's months and their marked days from the database, and prints them on stdout as
 * one indented JSON array. Each month becomes an object keyed by column names, with its holidays
 * nested under NAC_PRAZNIK and its quarter name derived from the month key. Usage mistakes exit 2
 * with the usage line, and a failed load exits 1 with the store's message.
 */
#include "cli/calendar_command.h"

#include "cli/options.h"
#include "worktime/calendar.h"
#include "worktime/calendar_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

// An absent number becomes JSON null rather than 0, so a month with no norm set can be told apart
// from a zero norm.
QJsonValue optionalJson(const std::optional<int>& v) {
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

QJsonValue textJson(const QString& s) {
    return s.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s);
}

int wrongUsage(const QString& why) {
    QTextStream(stderr) << why << Qt::endl << "Usage: kolvetra-cli calendar --year YYYY" << Qt::endl;
    return 2;
}

} // namespace

int runCalendarCommand(QSqlDatabase db, const QStringList& args) {
    const QList<kolv::cli::CommandWord> words = kolv::cli::splitCommandWords(args);
    // Exactly one word is accepted, so an extra option, a different option or --year without its
    // value is wrong usage.
    if (words.size() != 1 || words.first().text != u"--year" || words.first().incomplete)
        return wrongUsage(QStringLiteral("Липсва --year YYYY"));
    const QString& text = words.first().value;
    bool ok = false;
    const int year = text.toInt(&ok);
    // The text must have four characters and be a positive number: "2024" passes, "-123" has four
    // characters but is below 1, and "24" is too short.
    if (!ok || text.size() != 4 || year < 1)
        return wrongUsage(QStringLiteral("Невалидна година: ") + text);

    QList<kolv::worktime::CalendarMonth> months;
    QString error;
    if (!kolv::worktime::loadCalendarYear(db, year, &months, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    QJsonArray out;
    for (const kolv::worktime::CalendarMonth& m : months) {
        QJsonArray holidays;
        for (const kolv::worktime::CalendarHoliday& h : m.holidays)
            holidays.append(QJsonObject{{QStringLiteral("PRAZNIK_DEN"), h.day},
                                        {QStringLiteral("PRAZNIK_TIP"), h.kind},
                                        {QStringLiteral("TEXTFULL_F76"), textJson(h.kindText)}});
        out.append(QJsonObject{{QStringLiteral("GGGGMM"), m.ggggmm},
                               {QStringLiteral("GODMESIME"), textJson(m.godmesime)},
                               {QStringLiteral("DNI_MES"), optionalJson(m.dniMes)},
                               {QStringLiteral("NORMVR"), optionalJson(m.normvr)},
                               {QStringLiteral("NORMVR_CHASA"), optionalJson(m.normvrChasa)},
                               {QStringLiteral("LOCK_UP"), optionalJson(m.lockUp)},
                               {QStringLiteral("QUARTER"), textJson(kolv::worktime::quarterName(m.ggggmm))},
                               {QStringLiteral("NAC_PRAZNIK"), holidays}});
    }
    const QByteArray bytes = QJsonDocument(out).toJson(QJsonDocument::Indented);
    fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    return 0;
}
