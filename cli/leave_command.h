#pragma once
// kolvetra-cli leave add|book|list|delete: the leave archive without windows, with the same
// checks and Form 76 marks as the leave window.
#include <QDate>
#include <QMap>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <optional>

namespace kolv::cli {

// ARGS are the words after "leave". Exit code 0, 1 when refused (the message on stderr) or on a
// database error, 2 on wrong usage.
int runLeaveCommand(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb);

// Options of the leave and sick-leave commands: --name value pairs and COLUMN=VALUE words.
struct AbsenceArgs {
    QString verb;
    QMap<QString, QString> named;
    QStringList assignments;
    QString bad;

    bool has(const QString& name) const { return named.contains(name); }
    QString value(const QString& name) const { return named.value(name); }
    // A whole number option; false with *why set when given but not a number.
    bool number(const QString& name, int* out, QString* why) const;
    // A "dd.MM.yyyy" option; false with *why set when given but not a date.
    bool date(const QString& name, QDate* out, QString* why) const;
};
AbsenceArgs parseAbsenceArgs(const QStringList& args, const QStringList& verbs, const QStringList& known,
                             bool allowAssignments);

// The company of the person's Form 76 sheets: --firm, otherwise the person's NUMFIRMA.
bool absenceFirm(QSqlDatabase db, const AbsenceArgs& a, int shifyr, int* firm, QString* why);

int absenceFail(const QString& text);
void printAbsenceObject(const QString& key, int value);

} // namespace kolv::cli
