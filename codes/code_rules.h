#pragma once
// The code tables the clerk keeps: the one list of tables that may be named (by the nomenclature
// window and the command line), how a new row gets its code, the reserved rows of departments,
// groups and shifts, and the characters a company or position name may not hold.
#include <QList>
#include <QString>

namespace kolv::codes {

// How a new row of a table gets its code.
enum class Numbering {
    LargestPlusOne, // the largest code of the whole table + 1 (over every company), in SQL
    ByDatabase,     // the database's trigger gives it (groups)
    Typed,          // the clerk types it
    None,           // shown for reference only: no rows are added here
};

struct CodeTable {
    QString table;
    QString codeColumn;
    QString nameColumn;
    QString firmColumn; // the company column of a company's own table; empty for a shared one
    Numbering numbering = Numbering::Typed;
    bool editable = true;

    bool perCompany() const { return !firmColumn.isEmpty(); }
    bool codeReadOnly() const {
        return numbering == Numbering::LargestPlusOne || numbering == Numbering::ByDatabase;
    }
};

// Every table that may be named, in the order of the nomenclature window's pages.
const QList<CodeTable>& codeTables();

// The table of that name (any case); null when it is not one of codeTables().
const CodeTable* findCodeTable(const QString& name);

enum class RowChange { Change, Delete };

// The message refusing CHANGE of the row with code CODE of TABLE because the row is reserved:
// department 0 is neither renamed nor deleted, group 0 and shift 0 are not deleted. Empty when
// the change is allowed.
QString reservedRowRefusal(const QString& table, int code, RowChange change);

// Names written into quoted comma-separated files hold neither a double quote nor a comma.
bool isRefusedNameChar(QChar c);

// Whether COLUMN of TABLE is such a name: every text of the company row, the position's name.
bool isQuotedName(const QString& table, const QString& column);

// TEXT without the refused characters.
QString withoutRefusedNameChars(const QString& text);

// The message refusing a name with a double quote or a comma; LABEL names the field.
QString refusedNameCharsMessage(const QString& label);

// Messages of the company window and the duplicate postcode.
QString duplicatePostcodeMessage(); // "Вече същесвува такъв ПК"
QString companyInUseMessage();      // the two lines refusing a company's deletion
QString askDeleteCompanyText();     // "  Изтриване на фирма ?!"
QString chooseAddingMessage();      // " Изберете добавяне !"

} // namespace kolv::codes
