#pragma once
// Creating a new database file: the engine cannot be asked to create one through Qt SQL,
// so this goes through the Firebird client library directly.
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace kolv::data {

struct CreateOptions {
    // Asynchronous writes while the schema is built (much faster); forced writes are
    // switched back on before the file is handed over.
    bool fastBuild = true;
};

// The schema scripts compiled into the program, in the order they are applied.
QStringList schemaScriptNames();
QString schemaScriptText(const QString& name);

// Creates PATH (never overwriting an existing file), applies every schema script and the
// reference rows. On failure the half-built file is removed and *error says why.
// The new database has the program's schema version.
bool createDatabase(const QString& path, QString* error, const CreateOptions& options = {});

// The same with the given scripts (name, text), applied in order; SCHEMAVERSION is written
// into SYST_C (version 1 has no column for it). Tests build databases of older versions so.
bool createDatabaseFromScripts(const QString& path, const QList<std::pair<QString, QString>>& scripts,
                               int schemaVersion, QString* error, const CreateOptions& options = {});

// Executes statements one by one on an existing database, each committed on its own.
// Stops at the first failing statement; *error names it.
bool executeStatements(const QString& path, const QStringList& statements, QString* error);

} // namespace kolv::data
