/*
 * Reads section [IBConnection] of dbparams.ini into name/value pairs and turns them into
 * ConnectionSettings. parseDbParams decodes the bytes, skips blank and comment lines and stops at
 * the first bad line with a Bulgarian message; readDbParams adds the file checks around it.
 * DbParams::value returns the first match, so file lines override the defaults that
 * effectiveParams appends after them. connectionSettings splits a host part off the Database
 * value, or else resolves the value from the working directory.
 */
#include "app/dbparams.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace kolv::app {

QString DbParams::value(const QString& name) const {
    // This is a linear search, and duplicates are kept, so only the earliest line of a name is
    // ever returned.
    for (const auto& [n, v] : lines_)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    return {};
}

namespace {

// No setting of the file is this long: a longer line is refused.
constexpr qsizetype kMaxLine = 1024;

// A wrong line as the message shows it: its start only, not a whole runaway line.
QString shownLine(const QString& line) {
    constexpr qsizetype kShown = 80;
    // A 100-character line is shown as its first 80 characters followed by an ellipsis.
    return line.size() <= kShown ? line : line.left(kShown) + QStringLiteral("…");
}

QString badLine(int lineNo, const QString& fileName, const QString& line) {
    return QStringLiteral("Грешен ред %1 във файла %2: \"%3\"").arg(lineNo).arg(fileName, shownLine(line));
}

} // namespace

DbParamsRead parseDbParams(const QByteArray& content, const QString& fileName) {
    DbParamsRead r;
    // The file is usually written on a Cyrillic Windows machine; accept UTF-8 too.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(content);
    // When the bytes are not valid UTF-8, the whole content is decoded again as windows-1251.
    if (utf8.hasError())
        text = QStringDecoder("windows-1251").decode(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    bool inSection = false, seenSection = false;
    int lineNo = 0;
    // Splitting on '\n' alone works for CRLF files because trimmed() removes the '\r'.
    for (const QString& raw : text.split(u'\n')) {
        ++lineNo;
        const QString line = raw.trimmed();
        // Comments are skipped before the length check, so an overlong comment line is no error.
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.size() > kMaxLine) {
            r.error = QStringLiteral("Ред %1 във файла %2 е твърде дълъг (%3 знака): \"%4\"")
                          .arg(lineNo)
                          .arg(fileName)
                          .arg(line.size())
                          .arg(shownLine(line));
            return r;
        }
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) {
                r.error = badLine(lineNo, fileName, line);
                return r;
            }
            // Any other header switches inSection off. Several [IBConnection] sections all
            // contribute their lines, and lines outside them are never validated.
            inSection =
                line.mid(1, line.size() - 2).trimmed().compare(u"IBConnection", Qt::CaseInsensitive) == 0;
            seenSection = seenSection || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // An eq of -1 means no '=' and 0 means an empty name; both are errors. An empty value is
        // accepted.
        if (eq <= 0) {
            r.error = badLine(lineNo, fileName, line);
            return r;
        }
        r.params.append(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    // A section with no lines still passes.
    if (!seenSection) {
        r.error = QStringLiteral("Във файла %1 липсва раздел [IBConnection].").arg(fileName);
        return r;
    }
    r.ok = true;
    return r;
}

DbParamsRead readDbParams(const QString& path) {
    DbParamsRead r;
    // Messages name the absolute path, so the clerk sees which directory was used.
    const QString shown = QFileInfo(path).absoluteFilePath();
    if (!QFileInfo::exists(path)) {
        r.error = QStringLiteral("Липсва файлът %1.").arg(shown);
        return r;
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.error = QStringLiteral("Файлът %1 не може да бъде прочетен: %2").arg(shown, f.errorString());
        return r;
    }
    return parseDbParams(f.readAll(), shown);
}

DbParams effectiveParams(const DbParams& fromFile, const QString& defaultDatabasePath) {
    DbParams p = fromFile;
    p.append(QStringLiteral("DriverName"), QStringLiteral("InterBase"));
    p.append(QStringLiteral("User_Name"), QStringLiteral("sysdba"));
    p.append(QStringLiteral("Password"), QString::fromLatin1(kDefaultPassword));
    p.append(QStringLiteral("Database"), defaultDatabasePath);
    return p;
}

ConnectionSettings connectionSettings(const DbParams& effective, const QString& workingDir) {
    ConnectionSettings s;
    QString db = effective.value(QStringLiteral("Database"));
    // host:path or host/port:path, where the host part is no path (so "/a/b.fdb" stays a file).
    const qsizetype colon = db.indexOf(u':');
    const QString head = db.left(colon);
    const qsizetype slash = head.indexOf(u'/');
    // Examples: "srv:/db/a.fdb" and "srv/3050:/db/a.fdb" give host srv and srv/3050. "a/b/c:d" has
    // two slashes before the colon and "/x:y" starts its head with a slash, so both stay files.
    const bool hostPart =
        colon > 0 && !head.contains(u'\\') &&
        (slash < 0 || (slash > 0 && slash == head.lastIndexOf(u'/') && slash < head.size() - 1));
    if (hostPart) {
        s.host = db.left(colon);
        s.database = db.mid(colon + 1);
    } else {
        // Relative values are taken from workingDir; absolute ones stay as they are.
        s.database = QDir(workingDir).absoluteFilePath(db);
    }
    s.user = effective.value(QStringLiteral("User_Name"));
    s.password = effective.value(QStringLiteral("Password"));
    const QString role = effective.value(QStringLiteral("RoleName"));
    // The stock file carries the placeholder "RoleName": no role is meant by it.
    if (role.compare(u"RoleName", Qt::CaseInsensitive) != 0)
        s.role = role;
    return s;
}

} // namespace kolv::app
