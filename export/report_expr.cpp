/*
 * Parses a data text into a list of terms and evaluates that list against the rows of a layout.
 * parseExpression scans left to right: a quoted literal or a run of name characters and dots, then
 * blanks, then either the end or a '+' that demands another term. makeTerm upper-cases each name
 * and sorts it into a built-in or a field, split into view and field at the first dot. evaluate
 * joins the printed terms, reading each field from the current row or from the named view's
 * current row, and valueText gives each value's printed form.
 */
#include "export/report_expr.h"

#include "core/dates.h"

#include <QDateTime>

namespace kolv::report {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// A name is non-empty, does not start with a digit, and holds only letters, digits and
// underscores. So "A.B.C" fails, because its field part "B.C" keeps a dot.
bool validName(const QString& s) {
    if (s.isEmpty() || s.at(0).isDigit())
        return false;
    for (QChar c : s)
        if (!isNameChar(c))
            return false;
    return true;
}

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

bool makeTerm(const QString& token, ExprTerm* t, QString* error) {
    // The comparison is on the upper-cased token, so "pivar.n1" and "PIVar.N1" both give the
    // running number. Field and view names are stored upper-cased to match the upper-case row
    // keys.
    const QString up = token.toUpper();
    if (up == u"PIVAR.N1") {
        t->kind = ExprTerm::Kind::RunningNumber;
        return true;
    }
    if (up == u"REPORT.DATESHORT") {
        t->kind = ExprTerm::Kind::DateShort;
        return true;
    }
    if (up == u"REPORT.CURRENTPAGE") {
        t->kind = ExprTerm::Kind::CurrentPage;
        return true;
    }
    // Only the first dot splits: "X.Y" names field Y of view X. "X." leaves an empty field name
    // and ".Y" an empty view name, and validName rejects both.
    const qsizetype dot = up.indexOf(u'.');
    t->kind = ExprTerm::Kind::Field;
    if (dot < 0) {
        t->text = up;
    } else {
        t->view = up.left(dot);
        t->text = up.mid(dot + 1);
        if (!validName(t->view))
            return fail(error, QStringLiteral("invalid name: ") + token);
    }
    if (!validName(t->text))
        return fail(error, QStringLiteral("invalid name: ") + token);
    return true;
}

} // namespace

bool parseExpression(const QString& text, Expression* out, QString* error) {
    Expression e;
    const qsizetype n = text.size();
    qsizetype i = 0;
    auto skipBlanks = [&] {
        while (i < n && text.at(i).isSpace())
            ++i;
    };
    for (;;) {
        skipBlanks();
        // This is reached at the start or right after a '+'. With no terms yet the text was blank;
        // otherwise it ended on a '+'.
        if (i >= n)
            return fail(error, e.terms.isEmpty() ? QStringLiteral("empty expression")
                                                 : QStringLiteral("term missing after '+'"));
        ExprTerm t;
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\'') {
            ++i;
            bool closed = false;
            while (i < n) {
                if (text.at(i) == c) {
                    // A doubled quote of the opening kind stands for one quote, so 'it''s' gives
                    // it's. The other quote kind needs no doubling inside.
                    if (i + 1 < n && text.at(i + 1) == c) {
                        t.text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                t.text += text.at(i++);
            }
            if (!closed)
                return fail(error, QStringLiteral("unterminated literal"));
        } else {
            const qsizetype start = i;
            // Dots are taken into the token here so that VIEW.FIELD stays one term, and makeTerm
            // checks its parts.
            while (i < n && (isNameChar(text.at(i)) || text.at(i) == u'.'))
                ++i;
            if (i == start)
                return fail(error, QStringLiteral("unexpected character '%1'").arg(c));
            if (!makeTerm(text.mid(start, i - start), &t, error))
                return false;
        }
        e.terms.append(t);
        skipBlanks();
        if (i >= n)
            break;
        // The position is 1-based. In "A B" the blank is skipped, and 'B' at index 2 is reported
        // as position 3.
        if (text.at(i) != u'+')
            return fail(error, QStringLiteral("'+' expected at position %1").arg(i + 1));
        ++i;
    }
    // OUT is written only on success, so a failed parse leaves it as it was, and a null OUT only
    // checks the syntax.
    if (out)
        *out = std::move(e);
    return true;
}

QString valueText(const QVariant& v) {
    if (v.isNull())
        return {};
    // Dates go through formatDate. Floating numbers use general form with up to 15 significant
    // digits, so 1200.5 prints "1200.5". Everything else uses QVariant's own text conversion.
    switch (v.typeId()) {
    case QMetaType::QDate:
        return formatDate(v.toDate());
    case QMetaType::QDateTime:
        return formatDate(v.toDateTime().date());
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

QString evaluate(const Expression& e, const EvalContext& ctx) {
    QString out;
    for (const ExprTerm& t : e.terms) {
        switch (t.kind) {
        case ExprTerm::Kind::Literal:
            out += t.text;
            break;
        case ExprTerm::Kind::RunningNumber:
            out += QString::number(ctx.runningNumber);
            break;
        case ExprTerm::Kind::DateShort:
            out += formatDate(ctx.today);
            break;
        case ExprTerm::Kind::CurrentPage:
            out += QString::number(ctx.currentPage);
            break;
        case ExprTerm::Kind::Field: {
            const Row* row = ctx.row;
            // A qualified field reads the current row of its view. A view absent from the map, or
            // a null map, gives no row.
            if (!t.view.isEmpty())
                row = ctx.views ? ctx.views->value(t.view) : nullptr;
            if (!row)
                break; // a view without rows prints its fields empty
            const auto it = row->constFind(t.text);
            if (it != row->constEnd())
                out += valueText(*it);
            else if (ctx.missing)
                ctx.missing->append(t.view.isEmpty() ? t.text : t.view + u'.' + t.text);
            break;
        }
        }
    }
    return out;
}

} // namespace kolv::report
