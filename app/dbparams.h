#pragma once
// dbparams.ini: the connection parameters of section [IBConnection], one name=value per line,
// in file order. The program appends its own four lines after them; the first occurrence of
// a name wins, so a line in the file overrides the program's default.
#include <QList>
#include <QPair>
#include <QString>

namespace kolv::app {

class DbParams {
public:
    void append(const QString& name, const QString& value) { lines_.append({name, value}); }
    // First occurrence of NAME (names compare case-insensitively), or a null string.
    QString value(const QString& name) const;
    const QList<QPair<QString, QString>>& lines() const { return lines_; }

private:
    QList<QPair<QString, QString>> lines_;
};

struct DbParamsRead {
    bool ok = false;
    QString error; // Bulgarian text for the clerk when !ok
    DbParams params;
};

inline constexpr const char* kDbParamsFile = "dbparams.ini";
inline constexpr const char* kDefaultPassword = "quillfern";
inline constexpr const char* kDefaultDatabaseFile = "KOLVBASE.FDB";

// Reads section IBConnection of the file. A missing or unreadable file, a file without the
// section and a line of the section that is not name=value are errors; nothing is written.
DbParamsRead readDbParams(const QString& path);
DbParamsRead parseDbParams(const QByteArray& content, const QString& fileName);

// The file's lines followed by the program's four: DriverName, User_Name, Password, Database.
DbParams effectiveParams(const DbParams& fromFile, const QString& defaultDatabasePath);

// What the database layer needs, taken from the effective parameters.
struct ConnectionSettings {
    QString host;     // empty: the file is opened embedded, no server
    QString database; // file path (on the server when host is set)
    QString user;
    QString password;
    QString role;
    bool isServer() const { return !host.isEmpty(); }
    QString display() const { return isServer() ? host + u':' + database : database; }
};

// "host:path" names a database on a server; anything else is a file, relative paths taken
// from the working directory.
ConnectionSettings connectionSettings(const DbParams& effective, const QString& workingDir);

} // namespace kolv::app
