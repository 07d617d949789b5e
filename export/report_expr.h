#pragma once
// Expressions of data texts: quoted literals and field names joined by "+", printed one after
// the other. A term is "text" (or 'text'; a doubled quote inside stands for one quote), FIELD of
// the current view, VIEW.FIELD of another view of the template, PIVar.N1 (running number of the
// row in its data band), Report.DateShort (today) or Report.CurrentPage. Names are not case
// sensitive. Values print in their plain text form, dates as "dd.MM.yyyy", empty values as "".
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kolv::report {

struct ExprTerm {
    enum class Kind { Literal, Field, RunningNumber, DateShort, CurrentPage };
    Kind kind = Kind::Literal;
    QString text; // the literal, or the field name in upper case
    QString view; // upper case; empty for a field of the current view
};

struct Expression {
    QList<ExprTerm> terms;
};

// Parses TEXT. On a syntax error returns false and says why.
bool parseExpression(const QString& text, Expression* out, QString* error = nullptr);

// Keys of a row: column names in upper case.
using Row = QVariantMap;

struct EvalContext {
    const Row* row = nullptr;                          // the current view's row (may be null)
    const QHash<QString, const Row*>* views = nullptr; // current row of each view, upper-case names
    int runningNumber = 0;
    int currentPage = 0;
    QDate today;
    QStringList* missing = nullptr; // receives "VIEW.FIELD" of names no row holds
};

QString evaluate(const Expression& e, const EvalContext& ctx);

// The printed form of one value: "" for null, "dd.MM.yyyy" for dates, numbers in general form
// ("1200.5", "7"), texts as they are.
QString valueText(const QVariant& v);

} // namespace kolv::report
