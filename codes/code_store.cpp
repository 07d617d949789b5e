/*
 * Reads and changes rows of the code tables from codeTables() and of the company table FIRMI
 * through prepared SQL. Command words of the form COLUMN=VALUE become typed values through
 * typedValues. addRow, updateRow and deleteRow then check editability, the company, how the code
 * is numbered, name characters and column limits before building a statement. updateRow and
 * deleteRow first locate the row's company with findRow, then ask changeRefusal. That function
 * joins the reserved-row rules with usage counts taken from kUses; a refusal comes back as text
 * while the function still returns true, unlike a database error. Every failure returns false with
 * its message in ERROR. deleteCompany clears a company's own code tables and its FIRMI row inside
 * one OwnTransaction.
 */
#include "codes/code_store.h"

#include "core/column_titles.h"
#include "core/dates.h"
#include "store/column_checks.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace kolv::codes {

using kolv::store::fail;
using kolv::store::failText;

namespace {

// A row of another table that names a code.
struct Use {
    // The code table whose code this use refers to, matched exactly against CodeTable::table in
    // inUseRefusal.
    const char* codeTable;
    // The using table and its column holding the code.
    const char* table;
    const char* column;
    const char* firmColumn; // empty: the code table is shared by every company
    // The label shown, with its count, in the refusal listing the uses.
    const char16_t* what;
};

// Every place inUseRefusal counts before a delete. A code table with no entry here is deleted
// without any usage check.
const Use kUses[] = {
    {"CEHOVE", "PERSONAL", "NUM_CEH", "NUMFIRMA", u"назначен персонал"},
    {"CEHOVE", "PERS_ARHIV", "NUM_CEH", "NUMFIRMA", u"архив на договорите"},
    {"CEHOVE", "VEDOMOST", "NUM_CEH", "NUMFIRMA", u"ведомости"},
    {"CEHOVE", "VEDOMOST_AVANS", "NUM_CEH", "NUMFIRMA", u"ведомости за аванс"},
    {"ZVENA", "PERSONAL", "NUM_ZVENO", "NUMFIRMA", u"назначен персонал"},
    {"ZVENA", "PERS_ARHIV", "NUM_ZVENO", "NUMFIRMA", u"архив на договорите"},
    {"ZVENA", "VEDOMOST", "NUM_ZVENO", "NUMFIRMA", u"ведомости"},
    {"ZVENA", "VEDOMOST_AVANS", "NUM_ZVENO", "NUMFIRMA", u"ведомости за аванс"},
    {"DLYGN_FIRMA", "PERSONAL", "NUM_DLYGNOST", "NUMFIRMA", u"назначен персонал"},
    {"DLYGN_FIRMA", "PERS_ARHIV", "NUM_DLYGNOST", "NUMFIRMA", u"архив на договорите"},
    {"DLYGN_FIRMA", "VEDOMOST", "NUM_DLYGNOST", "NUMFIRMA", u"ведомости"},
    {"DLYGN_FIRMA", "VEDOMOST_AVANS", "NUM_DLYGNOST", "NUMFIRMA", u"ведомости за аванс"},
    {"TIP_SMIANA", "PERSONAL", "NUM_SMIANA", "", u"назначен персонал"},
    {"TIP_SMIANA", "PERS_ARHIV", "NUM_SMIANA", "", u"архив на договорите"},
    {"TIP_SMIANA", "VEDOMOST", "NUM_SMIANA", "", u"ведомости"},
    {"TIP_SMIANA", "GRAFIKSMENI", "NUM_SMIANA", "", u"графици"},
    {"TIP_MANIPULACII", "VEDOMOST_MANIPULACII", "NUM_MANIPULACIA", "NUM_FIRMA", u"заработки"},
};

// A company's own code tables: deleted with the company.
const char* const kCompanyTables[][2] = {
    {"CEHOVE", "NUM_FIRMA"},          {"ZVENA", "NUM_FIRMA"},
    {"DLYGN_FIRMA", "NUM_FIRMA"},     {"STATNO", "NUM_FIRMA"},
    {"STATNO_GR", "NUM_FIRMA"},       {"SCHET", "NUM_FIRMA"},
    {"SCHET_GR", "NUM_FIRMA"},        {"MESTORABOTA_FIRMA", "NUM_FIRMA"},
    {"TIP_MANIPULACII", "NUM_FIRMA"},
};

// Either the native error code or the key-violation wording in the database text marks a duplicate
// key.
bool isDuplicate(const QSqlError& e) {
    return e.nativeErrorCode() == u"-803" ||
           e.databaseText().contains(u"PRIMARY or UNIQUE KEY", Qt::CaseInsensitive);
}

// Falls back to the raw column name when no title is known, so messages never show an empty label.
QString label(const QString& column) {
    const QString title = kolv::columnTitle(column);
    return title.isEmpty() ? column : title;
}

// Names written into quoted files: a company's texts, a position's name.
bool checkNameChars(const QString& table, const QVariantMap& values, QString* error) {
    // Only text values of columns that isQuotedName picks are checked. Numbers, dates and nulls
    // pass, and the first offending column stops the scan.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (it.value().typeId() != QMetaType::QString || !isQuotedName(table, it.key()))
            continue;
        const QString text = it.value().toString();
        if (withoutRefusedNameChars(text) != text)
            return failText(refusedNameCharsMessage(label(it.key())), error);
    }
    return true;
}

// The code as the type of its column (a text for the occupation codes).
QVariant codeValue(QSqlDatabase db, const CodeTable& t, const QVariant& code) {
    // For an integer code column the text is parsed. For example, "12" becomes 12, while "12a"
    // gives a null value, which matches no row, so findRow reports that none exists. Text code
    // columns keep the string.
    if (store::columnType(db, t.table, t.codeColumn).kind == store::ColumnType::Integer) {
        bool ok = false;
        const qint64 v = code.toString().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    return code.toString();
}

// For example, "NUM_CEH = :CODE and NUM_FIRMA = :FIRM". Callers bind :FIRM only when WITHFIRM is
// set.
QString keyWhere(const CodeTable& t, bool withFirm) {
    QString where = t.codeColumn + QStringLiteral(" = :CODE");
    if (withFirm)
        where += QStringLiteral(" and ") + t.firmColumn + QStringLiteral(" = :FIRM");
    return where;
}

// The company of the row CODE of T; FIRM narrows it when given. Refused when there is no such
// row or the code names rows of several companies.
bool findRow(QSqlDatabase db, const CodeTable& t, int firm, const QVariant& code, int* rowFirm,
             QString* error) {
    // Without a positive FIRM, a company table is searched across every company. A shared table
    // selects the constant 0, so ROWFIRM comes back as 0. ROWFIRM holds the company of the last
    // row read, which is meaningful only when exactly one row matched.
    const bool withFirm = t.perCompany() && firm > 0;
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select %1 from %2 where %3")
                  .arg(t.perCompany() ? t.firmColumn : QStringLiteral("0"), t.table, keyWhere(t, withFirm)));
    q.bindValue(QStringLiteral(":CODE"), code);
    if (withFirm)
        q.bindValue(QStringLiteral(":FIRM"), firm);
    if (!q.exec())
        return fail(q, error);
    int count = 0;
    while (q.next()) {
        *rowFirm = q.value(0).toInt();
        ++count;
    }
    if (count == 0)
        return failText(QStringLiteral("Няма запис с код %1 в %2").arg(code.toString(), t.table), error);
    if (count > 1)
        return failText(QStringLiteral("Код %1 има в няколко фирми: посочете фирмата").arg(code.toString()),
                        error);
    return true;
}

// Name characters are checked first, so a quote or comma is reported before any column range or
// length message.
bool checkValues(QSqlDatabase db, const CodeTable& t, const QVariantMap& values, QString* error) {
    return checkNameChars(t.table, values, error) && store::checkColumnValues(db, t.table, values, error);
}

QString readOnlyMessage(const CodeTable& t) {
    return QStringLiteral("Таблицата %1 е само за справка").arg(t.table);
}

} // namespace

// The maximum covers the whole table, not one company. For codes 1, 2 and 5 the result is 6, and
// an empty table gives 1. The result is refused if store::checkIntRange rejects it for the code
// column.
bool nextCode(QSqlDatabase db, const CodeTable& t, int* code, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(
            QStringLiteral("select coalesce(max(%1), 0) + 1 as NEWNUM from %2").arg(t.codeColumn, t.table)) ||
        !q.next())
        return fail(q, error);
    const qint64 next = q.value(0).toLongLong();
    if (!store::checkIntRange(db, t.table, t.codeColumn, next, label(t.codeColumn), error))
        return false;
    *code = int(next);
    return true;
}

// REFUSAL is cleared first and stays empty when nothing uses the code. A table with no kUses entry
// returns at once without querying.
bool inUseRefusal(QSqlDatabase db, const CodeTable& t, int firm, const QVariant& code, QString* refusal,
                  QString* error) {
    refusal->clear();
    QStringList counts;
    QList<const Use*> uses;
    for (const Use& u : kUses) {
        if (t.table != QLatin1String(u.codeTable))
            continue;
        // Each use becomes a parenthesised count subquery. Shared uses such as the four TIP_SMIANA
        // ones carry no company filter.
        QString sql = QStringLiteral("(select count(*) from %1 where %2 = :CODE")
                          .arg(QLatin1String(u.table), QLatin1String(u.column));
        if (*u.firmColumn)
            sql += QStringLiteral(" and %1 = :FIRM").arg(QLatin1String(u.firmColumn));
        counts << sql + u')';
        uses << &u;
    }
    if (uses.isEmpty())
        return true;
    // One statement for every table that may use the code.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // All counts are read from a single one-row system table, so result column i belongs to
    // uses[i].
    q.prepare(QStringLiteral("select ") + counts.join(QStringLiteral(", ")) +
              QStringLiteral(" from RDB$DATABASE"));
    q.bindValue(QStringLiteral(":CODE"), code);
    // FIRM is bound once for every subquery that names it, so the counts are taken for the row's
    // company.
    q.bindValue(QStringLiteral(":FIRM"), firm);
    if (!q.exec() || !q.next())
        return fail(q, error);
    QStringList parts;
    // Only uses with a positive count are listed, each as its label with the count in brackets,
    // for example "label (3)".
    for (int i = 0; i < uses.size(); ++i)
        if (const int n = q.value(i).toInt(); n > 0)
            parts << QStringLiteral("%1 (%2)").arg(QString::fromUtf16(uses.at(i)->what)).arg(n);
    if (!parts.isEmpty())
        *refusal =
            QStringLiteral(" Кодът се използва: %1. Изтриването е невъзможно !").arg(parts.join(u", "));
    return true;
}

// The duplicate message applies only to Typed tables, where the clerk chose the code. GRADOVE gets
// the postcode text. Otherwise store::conflictMessage is used, and the driver text when that is
// empty.
QString refusalText(const CodeTable& t, const QSqlError& error) {
    if (isDuplicate(error) && t.numbering == Numbering::Typed)
        return t.table == u"GRADOVE" ? duplicatePostcodeMessage()
                                     : QStringLiteral("Вече съществува запис с такъв код");
    const QString conflict = store::conflictMessage(error);
    return conflict.isEmpty() ? error.text() : conflict;
}

bool typedValues(QSqlDatabase db, const QString& table, const QStringList& assignments, QVariantMap* out,
                 QString* error) {
    // At most 31 characters, starting with a letter. Only such names reach the statements, which
    // splice column names into their text.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]{0,30}$"));
    out->clear();
    for (const QString& a : assignments) {
        const qsizetype eq = a.indexOf(u'=');
        // Upper-cased, so "ime_ceh=x" becomes key IME_CEH.
        const QString column = a.left(eq).trimmed().toUpper();
        const QString text = eq < 0 ? QString() : a.mid(eq + 1);
        if (eq < 0 || !identifier.match(column).hasMatch())
            return failText(QStringLiteral("Очаква се КОЛОНА=СТОЙНОСТ: %1").arg(a), error);
        const store::ColumnType type = store::columnType(db, table, column);
        if (type.kind == store::ColumnType::Unknown)
            return failText(QStringLiteral("Няма колона %1 в %2").arg(column, table), error);
        QVariant v;
        // Empty text after the equals sign leaves a null value, so "NUM_CEH=" sets the column to
        // null.
        if (!text.isEmpty()) {
            bool ok = true;
            switch (type.kind) {
            case store::ColumnType::Integer:
                v = text.toLongLong(&ok);
                break;
            case store::ColumnType::Numeric:
            case store::ColumnType::Float:
                v = text.toDouble(&ok);
                break;
            // Any other known column type is read as a date with kolv::parseDate; a text that does
            // not parse is refused.
            case store::ColumnType::Other: {
                const QDate d = kolv::parseDate(text);
                ok = d.isValid();
                v = store::ts(d);
                break;
            }
            default:
                v = text;
            }
            if (!ok)
                return failText(QStringLiteral("Невалидна стойност за %1: %2").arg(label(column), text),
                                error);
        }
        out->insert(column, v);
    }
    return true;
}

// Q is passed in so that the caller can step through the rows. A company table lists only FIRM's
// rows, and a FIRM of 0 matches none of them.
bool execListRows(QSqlQuery& q, const CodeTable& t, int firm, QString* error) {
    QString sql = QStringLiteral("select * from %1").arg(t.table);
    if (t.perCompany())
        sql += QStringLiteral(" where %1 = :FIRM").arg(t.firmColumn);
    sql += QStringLiteral(" order by %1").arg(t.codeColumn);
    q.setForwardOnly(true);
    q.prepare(sql);
    if (t.perCompany())
        q.bindValue(QStringLiteral(":FIRM"), firm);
    return q.exec() || fail(q, error);
}

// VALUES is taken by value because the company and the computed code are added to this copy.
bool addRow(QSqlDatabase db, const CodeTable& t, int firm, QVariantMap values, QVariant* code,
            QString* error) {
    if (!t.editable)
        return failText(readOnlyMessage(t), error);
    if (t.perCompany()) {
        if (firm <= 0)
            return failText(QStringLiteral("Липсва фирма"), error);
        // The company may come only from FIRM, never from the typed values.
        if (values.contains(t.firmColumn))
            return failText(QStringLiteral("Фирмата се посочва с --firm"), error);
        values.insert(t.firmColumn, firm);
    }
    if (t.codeReadOnly() && values.contains(t.codeColumn))
        return failText(QStringLiteral("Кодът на новия запис се дава от програмата"), error);
    // The next code is read just before the insert. ByDatabase rows carry no code, and the
    // database's trigger supplies one.
    if (t.numbering == Numbering::LargestPlusOne) {
        int next = 0;
        if (!nextCode(db, t, &next, error))
            return false;
        values.insert(t.codeColumn, next);
    } else if (t.numbering == Numbering::Typed && values.value(t.codeColumn).isNull()) {
        return failText(QStringLiteral("Липсва код %1").arg(t.codeColumn), error);
    }
    if (!checkValues(db, t, values, error))
        return false;
    QStringList columns, params;
    // A QVariantMap iterates in key order. The bind loop below walks the same map in the same
    // order, so :Vn always pairs with the nth column.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        params << QStringLiteral(":V%1").arg(params.size());
    }
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                  .arg(t.table, columns.join(u", "), params.join(u", "), t.codeColumn));
    int i = 0;
    for (const QVariant& v : std::as_const(values))
        q.bindValue(QStringLiteral(":V%1").arg(i++), v);
    if (!q.exec())
        return failText(refusalText(t, q.lastError()), error);
    // The code comes from RETURNING, which is how a ByDatabase code reaches the caller. If no row
    // is returned, it falls back to the code put into the values.
    if (code)
        *code = q.next() ? q.value(0) : values.value(t.codeColumn);
    return true;
}

bool changeRefusal(QSqlDatabase db, const CodeTable& t, int firm, const QVariant& code, RowChange change,
                   QString* refusal, QString* error) {
    refusal->clear();
    bool numeric = false;
    // Non-numeric codes, such as text occupation codes, skip the reserved-row check.
    const int n = code.toString().toInt(&numeric);
    if (numeric)
        *refusal = reservedRowRefusal(t.table, n, change);
    // A reserved row is refused without counting its uses. Only a delete counts them.
    if (refusal->isEmpty() && change == RowChange::Delete)
        return inUseRefusal(db, t, firm, code, refusal, error);
    return true;
}

bool updateRow(QSqlDatabase db, const CodeTable& t, int firm, const QVariant& codeText,
               const QVariantMap& values, QString* error) {
    if (!t.editable)
        return failText(readOnlyMessage(t), error);
    if (values.isEmpty())
        return failText(QStringLiteral("Няма какво да се промени"), error);
    // The key of a row stays fixed: neither its code nor its company may be set.
    if (values.contains(t.codeColumn) || (t.perCompany() && values.contains(t.firmColumn)))
        return failText(QStringLiteral("Кодът и фирмата на запис не се променят"), error);
    const QVariant code = codeValue(db, t, codeText);
    int rowFirm = 0;
    QString refusal;
    // The row's own company is found first and used for both the refusal and the update. A code
    // unique across companies is therefore changed even without --firm.
    if (!findRow(db, t, firm, code, &rowFirm, error) ||
        !changeRefusal(db, t, rowFirm, code, RowChange::Change, &refusal, error))
        return false;
    if (!refusal.isEmpty())
        return failText(refusal, error);
    if (!checkValues(db, t, values, error))
        return false;
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << QStringLiteral("%1 = :V%2").arg(it.key()).arg(sets.size());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("update %1 set %2 where %3")
                  .arg(t.table, sets.join(u", "), keyWhere(t, t.perCompany())));
    int i = 0;
    for (const QVariant& v : values)
        q.bindValue(QStringLiteral(":V%1").arg(i++), v);
    q.bindValue(QStringLiteral(":CODE"), code);
    if (t.perCompany())
        q.bindValue(QStringLiteral(":FIRM"), rowFirm);
    return q.exec() || failText(refusalText(t, q.lastError()), error);
}

bool deleteRow(QSqlDatabase db, const CodeTable& t, int firm, const QVariant& codeText, QString* error) {
    if (!t.editable)
        return failText(readOnlyMessage(t), error);
    const QVariant code = codeValue(db, t, codeText);
    int rowFirm = 0;
    QString refusal;
    if (!findRow(db, t, firm, code, &rowFirm, error) ||
        !changeRefusal(db, t, rowFirm, code, RowChange::Delete, &refusal, error))
        return false;
    if (!refusal.isEmpty())
        return failText(refusal, error);
    QSqlQuery q(db);
    // The where clause uses ROWFIRM from findRow, so only the row that was checked is deleted.
    q.prepare(QStringLiteral("delete from %1 where %2").arg(t.table, keyWhere(t, t.perCompany())));
    q.bindValue(QStringLiteral(":CODE"), code);
    if (t.perCompany())
        q.bindValue(QStringLiteral(":FIRM"), rowFirm);
    return q.exec() || fail(q, error);
}

bool companyHasPersonsOrPayroll(QSqlDatabase db, int firm, bool* has, QString* error) {
    *has = false;
    // A company counts as in use when the sum of SHIFYR over its rows in either table is positive.
    // With no rows the sum is null, and HAS stays false.
    for (const char* table : {"personal", "vedomost"}) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select sum(shifyr) as SumShifyr from %1 where numfirma=:nfirma")
                      .arg(QLatin1String(table)));
        q.bindValue(QStringLiteral(":nfirma"), firm);
        if (!q.exec() || !q.next())
            return fail(q, error);
        if (!q.value(0).isNull() && q.value(0).toLongLong() > 0)
            *has = true;
    }
    return true;
}

namespace {

// Lets the company window reuse checkValues. isQuotedName treats every text column of FIRMI as a
// name, and the empty company column keeps perCompany() false.
CodeTable firmiTable() {
    return {QStringLiteral("FIRMI"),    QStringLiteral("NUMFIRMA"),
            QStringLiteral("IMEFIRMA"), {},
            Numbering::ByDatabase,      true};
}

} // namespace

bool addCompany(QSqlDatabase db, const QVariantMap& values, int* numfirma, QString* error) {
    if (values.contains(QStringLiteral("NUMFIRMA")))
        return failText(QStringLiteral("Номерът на фирмата се дава от програмата"), error);
    if (!checkValues(db, firmiTable(), values, error))
        return false;
    QStringList columns, params;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        columns << it.key();
        params << QStringLiteral(":V%1").arg(params.size());
    }
    QSqlQuery q(db);
    // With no values, the company is inserted with column defaults. Either way, the new number is
    // read from RETURNING.
    q.prepare(columns.isEmpty() ? QStringLiteral("insert into FIRMI default values returning NUMFIRMA")
                                : QStringLiteral("insert into FIRMI (%1) values (%2) returning NUMFIRMA")
                                      .arg(columns.join(u", "), params.join(u", ")));
    int i = 0;
    for (const QVariant& v : values)
        q.bindValue(QStringLiteral(":V%1").arg(i++), v);
    if (!q.exec() || !q.next())
        return fail(q, error);
    if (numfirma)
        *numfirma = q.value(0).toInt();
    return true;
}

bool updateCompany(QSqlDatabase db, int firm, const QVariantMap& values, QString* error) {
    if (values.isEmpty())
        return failText(QStringLiteral("Няма какво да се промени"), error);
    if (values.contains(QStringLiteral("NUMFIRMA")))
        return failText(QStringLiteral("Номерът на фирмата не се променя"), error);
    if (!checkValues(db, firmiTable(), values, error))
        return false;
    QStringList sets;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets << QStringLiteral("%1 = :V%2").arg(it.key()).arg(sets.size());
    QSqlQuery q(db);
    q.prepare(QStringLiteral("update FIRMI set %1 where NUMFIRMA = :NUMFIRMA").arg(sets.join(u", ")));
    int i = 0;
    for (const QVariant& v : values)
        q.bindValue(QStringLiteral(":V%1").arg(i++), v);
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    // No matched row means there is no company with that number; this is reported as a failure,
    // not as success.
    if (q.numRowsAffected() == 0)
        return failText(QStringLiteral("Няма фирма %1").arg(firm), error);
    return true;
}

bool deleteCompany(QSqlDatabase db, int firm, QString* error) {
    // The check and every delete run within this one transaction. Only the final commit makes them
    // permanent.
    store::OwnTransaction tr(db);
    bool has = false;
    if (!companyHasPersonsOrPayroll(db, firm, &has, error))
        return false;
    if (has)
        return failText(companyInUseMessage(), error);
    QSqlQuery q(db);
    // The company's rows in its own code tables are deleted before the FIRMI row itself.
    for (const auto& [table, column] : kCompanyTables) {
        q.prepare(QStringLiteral("delete from %1 where %2 = :FIRM")
                      .arg(QLatin1String(table), QLatin1String(column)));
        q.bindValue(QStringLiteral(":FIRM"), firm);
        if (!q.exec())
            return fail(q, error);
    }
    q.prepare(QStringLiteral("delete from FIRMI where NUMFIRMA = :FIRM"));
    q.bindValue(QStringLiteral(":FIRM"), firm);
    if (!q.exec())
        return fail(q, error);
    // A missing company returns before the commit, so none of the deletes above are committed by
    // this function.
    if (q.numRowsAffected() == 0)
        return failText(QStringLiteral("Няма фирма %1").arg(firm), error);
    return tr.commit(error);
}

} // namespace kolv::codes
