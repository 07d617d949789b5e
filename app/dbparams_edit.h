#pragma once
// Pointing dbparams.ini at another database (after a restore into a new file): only the
// Database line of section [IBConnection] changes; every other line, the encoding and the
// line ends stay as they were.
#include <QByteArray>
#include <QString>

namespace kolv::app {

// CONTENT with the first Database line of [IBConnection] set to DATABASE; a section without
// one gets it right after its header, a file without the section gets the section.
QByteArray withDatabaseLine(const QByteArray& content, const QString& database);

// Rewrites the file PATH so (whole or not at all).
bool switchDatabaseLine(const QString& path, const QString& database, QString* error);

} // namespace kolv::app
