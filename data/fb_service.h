#pragma once
// Backup and restore through the engine's own service (the same work as gbak), so a database
// that is open, even by this very process embedded, is copied consistently.
#include "data/fb_client.h"

#include <QString>

#include <functional>

namespace kolv::data {

// Called with each line the service reports ("writing data for table ...").
using ServiceProgress = std::function<void(const QString& line)>;

// Writes a backup of DB into FILE (a path where the engine runs: on the server for a server
// database). An existing FILE is replaced.
bool backupDatabase(const DbTarget& db, const QString& file, QString* error,
                    const ServiceProgress& progress = {});

// Restores FILE into the new database NEWDB; never replaces an existing database.
bool restoreDatabase(const QString& file, const DbTarget& newDb, QString* error,
                     const ServiceProgress& progress = {});

} // namespace kolv::data
