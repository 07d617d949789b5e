#pragma once
// kolvetra-cli leave add|book|list|delete: the leave archive without windows, with the same
// checks and Form 76 marks as the leave window.
#include "cli/options.h"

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
struct AbsenceArgs : CommandArgs {
    QString verb;
};
AbsenceArgs parseAbsenceArgs(const QStringList& args, const QStringList& verbs, const QStringList& known,
                             bool allowAssignments);

// The company of the person's Form 76 sheets: --firm, otherwise the person's NUMFIRMA.
bool absenceFirm(QSqlDatabase db, const AbsenceArgs& a, int shifyr, int* firm, QString* why);

int absenceFail(const QString& text);
void printAbsenceObject(const QString& key, int value);

} // namespace kolv::cli
