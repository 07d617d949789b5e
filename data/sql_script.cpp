/*
 * Splits a script by walking it one character at a time. Comments are replaced by a newline or a
 * space, quoted runs are copied whole, and the current terminator ends a statement. flush trims
 * the collected text and drops it when empty. A "SET TERM" statement changes the terminator
 * instead of being output, so later text is cut at the new terminator.
 */
#include "data/sql_script.h"

#include <QRegularExpression>

namespace kolv::data {

namespace {

// "SET TERM <new> <old>" with the old terminator already stripped off.
bool parseSetTerm(const QString& stmt, QString* newTerm) {
    // The pattern must match the whole statement. Example: "SET TERM ^ ;" cut at ";" leaves "SET
    // TERM ^", and the new terminator is "^".
    static const QRegularExpression re(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(stmt);
    if (!m.hasMatch())
        return false;
    *newTerm = m.captured(1);
    return true;
}

} // namespace

QStringList splitSqlScript(const QString& script) {
    QStringList out;
    QString term = QStringLiteral(";");
    QString cur;
    const qsizetype n = script.size();
    qsizetype i = 0;
    auto flush = [&] {
        const QString stmt = cur.trimmed();
        cur.clear();
        if (stmt.isEmpty())
            return;
        QString newTerm;
        if (parseSetTerm(stmt, &newTerm))
            term = newTerm;
        else
            out << stmt;
    };
    while (i < n) {
        const QChar c = script.at(i);
        // line comment
        if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
            const qsizetype e = script.indexOf(u'\n', i);
            i = e < 0 ? n : e + 1;
            cur += u'\n';
            continue;
        }
        // block comment
        if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
            const qsizetype e = script.indexOf(QStringLiteral("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            cur += u' ';
            continue;
        }
        // quoted text or quoted identifier: copied whole, doubled quotes included
        if (c == u'\'' || c == u'"') {
            // A quote without its closing partner runs to the end of the script, and mid then
            // copies whatever is left.
            qsizetype j = i + 1;
            while (j < n) {
                if (script.at(j) == c) {
                    if (j + 1 < n && script.at(j + 1) == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            cur += script.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        // This is checked only after comments and quotes, so a terminator inside them never splits
        // a statement. A terminator of several characters must match in full.
        if (script.mid(i, term.size()) == term) {
            flush();
            i += term.size();
            continue;
        }
        cur += c;
        ++i;
    }
    // A last statement without a terminator is still output.
    flush();
    return out;
}

} // namespace kolv::data
