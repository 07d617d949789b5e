/*
 * Rewrites the Database line of [IBConnection] in dbparams.ini and leaves every other line as it
 * was decoded. withDatabaseLine does the text work in memory, keeping the file's own encoding and
 * line ends. switchDatabaseLine reads the file when it exists and writes the result through
 * QSaveFile.
 */
#include "app/dbparams_edit.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

namespace kolv::app {

QByteArray withDatabaseLine(const QByteArray& content, const QString& database) {
    // Read as dbparams.ini is read: UTF-8, or else the Cyrillic Windows code page.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(content);
    const bool isUtf8 = !utf8.hasError();
    if (!isUtf8)
        text = QStringDecoder("windows-1251").decode(content);
    // A file with any "\r\n", or an empty file, is written with "\r\n". A file using only "\n"
    // keeps "\n".
    const QString eol = text.contains(QStringLiteral("\r\n")) || text.isEmpty() ? QStringLiteral("\r\n")
                                                                                : QStringLiteral("\n");
    QStringList lines = text.split(eol);
    const QString newLine = QStringLiteral("Database=") + database;
    qsizetype header = -1;
    bool inSection = false;
    bool done = false;
    for (qsizetype i = 0; i < lines.size() && !done; ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.startsWith(u'[')) {
            // A second header after our section ends the search, so a Database line in a later
            // section is left alone.
            if (inSection)
                break;
            inSection =
                line.mid(1, line.size() - 2).trimmed().compare(u"IBConnection", Qt::CaseInsensitive) == 0;
            if (inSection)
                header = i;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (inSection && eq > 0 && line.left(eq).trimmed().compare(u"Database", Qt::CaseInsensitive) == 0) {
            lines[i] = newLine;
            done = true;
        }
    }
    if (!done && header >= 0) {
        lines.insert(header + 1, newLine);
    } else if (!done) {
        // Without the section, a trailing empty element is dropped so the section follows the last
        // line. The final empty string then makes the file end with a line end.
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        lines << QStringLiteral("[IBConnection]") << newLine << QString();
    }
    const QString out = lines.join(eol);
    // The result goes back in the encoding it was read in.
    if (isUtf8)
        return out.toUtf8();
    return QStringEncoder("windows-1251").encode(out);
}

bool switchDatabaseLine(const QString& path, const QString& database, QString* error) {
    QByteArray content;
    {
        QFile in(path);
        // A missing file leaves content empty, which yields a new file holding only the section,
        // with "\r\n" ends.
        if (in.exists()) {
            if (!in.open(QIODevice::ReadOnly)) {
                *error = in.errorString();
                return false;
            }
            content = in.readAll();
        }
    }
    // QSaveFile writes a temporary file and replaces the original only on commit(), so a failure
    // leaves the old file intact.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(withDatabaseLine(content, database)) < 0 ||
        !out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace kolv::app
