/*
 * Gives each test a database file of its own. copyTemplate copies the template whose path the
 * environment supplies, and openCopy opens that copy under a named connection.
 */
#include "tests/support/test_db.h"

#include "app/connection.h"

#include <QDir>
#include <QFile>

namespace kolv::test {

QString templatePath() {
    return qEnvironmentVariable("KOLV_TEMPLATE_DB");
}

QString copyTemplate(const QString& dir, const QString& name) {
    const QString to = QDir(dir).filePath(name);
    // QFile::copy does not overwrite, so an earlier file of this name is removed first.
    QFile::remove(to);
    if (!QFile::copy(templatePath(), to))
        return {};
    QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return to;
}

QSqlDatabase openCopy(const QString& dir, const QString& connection) {
    const QString path = copyTemplate(dir);
    if (path.isEmpty())
        return {};
    const kolv::app::OpenResult r = kolv::app::openDatabaseArgument(path, connection);
    if (!r.ok)
        qWarning("%s", qPrintable(r.message));
    // The connection is returned without opening it again, even after a failed open.
    return QSqlDatabase::database(connection, false);
}

} // namespace kolv::test
