/*
 * Runs the code-table and firm commands, which list, add, change and delete rows of the code
 * tables and of the company table. Both commands parse their words into options, positional words
 * and COLUMN=VALUE assignments, and check the shape of the call. They then hand the work to the
 * code store and print a small JSON object, or the listed rows, on stdout. Shape errors exit 2
 * with the shared usage text; an unknown table or a store refusal exits 1 with its message on
 * stderr. kCodeTableUsage is declared in the header so that other code can print it.
 */
#include "cli/code_table_command.h"

#include "cli/json_rows.h"
#include "cli/options.h"
#include "codes/code_store.h"

#include <QJsonObject>
#include <QTextStream>

#include <cstdio>

namespace kolv::cli {

const char* const kCodeTableUsage = R"(  code-table list TABLE [--firm N]
                               the rows of a code table (a company's table: --firm N's rows)
  code-table add TABLE [--firm N] COLUMN=VALUE ...
                               a new row; numbered tables get the largest code + 1, typed ones
                               take their code column from the words
  code-table set|delete TABLE CODE [--firm N] [COLUMN=VALUE ...]
                               change or delete the row; reserved rows (department 0, group 0,
                               shift 0) and codes still in use are refused
  firm add COLUMN=VALUE ...    a new company (FIRMI) with its department 0 and group 0
  firm set --firm N COLUMN=VALUE ...
                               change the company's row
  firm delete --firm N [--yes] delete a company without persons and payrolls (without --yes
                               the question is answered No)
)";

namespace {

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << "Usage:\n" << kCodeTableUsage;
    return 2;
}

int refused(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

void print(const QJsonObject& object) {
    const QByteArray out = jsonText(QJsonDocument(object));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

void printRows(QSqlQuery& q) {
    const QByteArray out = jsonText(QJsonDocument(rowsToJson(q)));
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// Leaves *firm at 0 when --firm is absent; a given value must pass the number check, whose message
// lands in *why.
bool firmOption(const CommandArgs& o, int* firm, QString* why) {
    *firm = 0;
    return !o.has(QStringLiteral("firm")) || o.number(QStringLiteral("firm"), firm, why);
}

} // namespace

int runCodeTableCommand(QSqlDatabase db, const QStringList& args) {
    const CommandArgs o =
        parseCommandArgs(args, {{QStringLiteral("firm")}, Repeat::Refused, Words::AssignmentsOrPositional});
    if (!o.bad.isEmpty())
        return usage(o.bad);
    const QString action = o.positional.value(0);
    static const QStringList actions = {QStringLiteral("list"), QStringLiteral("add"), QStringLiteral("set"),
                                        QStringLiteral("delete")};
    if (!actions.contains(action))
        return usage(QStringLiteral("Очаква се list, add, set или delete"));
    const bool withCode = action == u"set" || action == u"delete";
    // list and add take two positional words and set and delete take three, so "set TABLE 5"
    // passes while "set TABLE" is refused.
    if (o.positional.size() != (withCode ? 3 : 2))
        return usage(withCode ? QStringLiteral("Очакват се ТАБЛИЦА и КОД")
                              : QStringLiteral("Очаква се ТАБЛИЦА"));
    // list and delete take no column values, and the message names the first extra one.
    if ((action == u"list" || action == u"delete") && !o.assignments.isEmpty())
        return usage(QStringLiteral("Излишен аргумент: ") + o.assignments.first());
    const kolv::codes::CodeTable* t = kolv::codes::findCodeTable(o.positional.at(1));
    // An unknown table is a refusal (exit 1), not wrong usage.
    if (!t)
        return refused(QStringLiteral("Непозната таблица: ") + o.positional.at(1));
    int firm = 0;
    QString why;
    if (!firmOption(o, &firm, &why))
        return usage(why);
    // A company's table needs --firm for list and add; set and delete pass on the firm as given,
    // which is 0 when --firm is absent.
    if (t->perCompany() && firm == 0 && (action == u"list" || action == u"add"))
        return usage(QStringLiteral("Таблицата %1 е на фирма: посочете --firm N").arg(t->table));

    QString error;
    if (action == u"list") {
        QSqlQuery q(db);
        if (!kolv::codes::execListRows(q, *t, firm, &error))
            return refused(error);
        printRows(q);
        return 0;
    }
    QVariantMap values;
    // The assignments are turned into a values map for the named table before any write, so a bad
    // value refuses the command before anything is changed.
    if (!kolv::codes::typedValues(db, t->table, o.assignments, &values, &error))
        return refused(error);
    const QString code = o.positional.value(2);
    if (action == u"add") {
        QVariant newCode;
        if (!kolv::codes::addRow(db, *t, firm, values, &newCode, &error))
            return refused(error);
        // The printed code is the one addRow returned in newCode; for a company's table the firm
        // column is added beside it.
        QJsonObject out{{t->codeColumn, toJson(newCode)}};
        if (t->perCompany())
            out.insert(t->firmColumn, firm);
        print(out);
        return 0;
    }
    const bool ok = action == u"set" ? kolv::codes::updateRow(db, *t, firm, code, values, &error)
                                     : kolv::codes::deleteRow(db, *t, firm, code, &error);
    if (!ok)
        return refused(error);
    // set and delete echo the code as it was typed, as a string.
    print(QJsonObject{{t->codeColumn, code}});
    return 0;
}

int runFirmCommand(QSqlDatabase db, const QStringList& args) {
    // --yes takes no value.
    QStringList rest = args;
    // removeAll removes and counts every copy, so --yes given twice still counts as one yes.
    const bool yes = rest.removeAll(QStringLiteral("--yes")) > 0;
    const CommandArgs a =
        parseCommandArgs(rest, {{QStringLiteral("firm")}, Repeat::Refused, Words::AssignmentsOrPositional});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    const QString action = a.positional.value(0);
    if (a.positional.size() != 1 || !(action == u"add" || action == u"set" || action == u"delete"))
        return usage(QStringLiteral("Очаква се add, set или delete"));
    int firm = 0;
    QString why;
    if (!firmOption(a, &firm, &why))
        return usage(why);
    // add must not name a firm, because the program gives the number; set and delete need a
    // nonzero firm, so --firm 0 is reported as missing.
    if (action == u"add" ? a.has(QStringLiteral("firm")) : firm == 0)
        return usage(action == u"add" ? QStringLiteral("Номерът на новата фирма се дава от програмата")
                                      : QStringLiteral("Липсва --firm N"));
    if (yes && action != u"delete")
        return usage(QStringLiteral("--yes е само за delete"));
    if (action == u"delete" && !a.assignments.isEmpty())
        return usage(QStringLiteral("Излишен аргумент: ") + a.assignments.first());

    QString error;
    if (action == u"delete") {
        // The checks run in a fixed order. A company with persons or payrolls is refused whatever
        // --yes says. Without --yes, the confirmation question is then printed with the answer No,
        // and the command exits 1 without deleting.
        bool has = false;
        if (!kolv::codes::companyHasPersonsOrPayroll(db, firm, &has, &error))
            return refused(error);
        if (has)
            return refused(kolv::codes::companyInUseMessage());
        if (!yes)
            return refused(kolv::codes::askDeleteCompanyText() + QStringLiteral(" Не"));
        if (!kolv::codes::deleteCompany(db, firm, &error))
            return refused(error);
        print(QJsonObject{{QStringLiteral("NUMFIRMA"), firm}});
        return 0;
    }
    QVariantMap values;
    if (!kolv::codes::typedValues(db, QStringLiteral("FIRMI"), a.assignments, &values, &error))
        return refused(error);
    if (action == u"add") {
        // addCompany writes the new company's number into firm, and that number is then printed as
        // NUMFIRMA.
        if (!kolv::codes::addCompany(db, values, &firm, &error))
            return refused(error);
    } else if (!kolv::codes::updateCompany(db, firm, values, &error)) {
        return refused(error);
    }
    print(QJsonObject{{QStringLiteral("NUMFIRMA"), firm}});
    return 0;
}

} // namespace kolv::cli
