/*
 * Builds, writes and prints the Declaration 1 records from the command line. decl1QueryOf turns
 * the options into a selection of company, working month, month range, departments and
 * self-insured. build prints the records as JSON under EMPL2000, write stores them as a file in a
 * folder, and protocol renders the delivery protocol report to PDF. write and protocol can read
 * the records from a JSON file in the form build prints instead of building them;
 * readDecl1RowsFile and fromJson convert and check that file column by column. All options are
 * checked before the database is opened.
 */
#include "cli/decl1_command.h"

#include "app/standard_reports.h"
#include "cli/json_rows.h"
#include "cli/options.h"
#include "core/dates.h"
#include "declarations/decl1_store.h"
#include "declarations/report_sources.h"
#include "export/report_render.h"
#include "export/report_run.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <cmath>
#include <cstdio>

namespace kolv::cli {

using namespace kolv::declarations;

const char* const kDecl1Usage =
    R"(  decl1 build --firm N --month GGGGMM [--from GGGGMM --to GGGGMM [--ceh FROM:TO]] [--self]
                               the Declaration 1 records (EMPL2000) of the working month for the
                               company, of the months and departments chosen (--from/--to), or of
                               the self-insured (--self); rates of the month's first day
  decl1 write ...the same... --out DIR [--rows FILE]
                               write DIR/EMPL2000.txt from the records or from FILE (the records
                               in the form decl1 build prints, as corrected; a missing column is
                               empty)
  decl1 protocol ...the same... [--rows FILE] --pdf FILE
                               the delivery protocol with the power of attorney as a PDF file
)";

namespace {

int usage(const QString& why) {
    QTextStream err(stderr);
    if (!why.isEmpty())
        err << why << Qt::endl;
    err << "Usage: kolvetra-cli [--db DATABASE] ...\n" << kDecl1Usage;
    return 2;
}

int fail(const QString& text) {
    QTextStream(stderr) << text << Qt::endl;
    return 1;
}

void print(const QJsonDocument& doc) {
    const QByteArray out = jsonText(doc);
    fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

// Null and invalid values print as null, and text and small-integer columns keep their type.
// Double columns of form A3 go through the generic conversion, and the other Double columns go
// through moneyJson.
QJsonValue valueJson(int column, const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QJsonValue::Null;
    const Empl2000Column& c = empl2000Columns().at(column);
    switch (c.type) {
    case ColType::Text:
        return v.toString();
    case ColType::SmallInt:
        return v.toInt();
    case ColType::Double:
        return c.form == FileForm::A3 ? toJson(v) : moneyJson(v.toDouble());
    }
    return QJsonValue::Null;
}

QJsonObject rowJson(const Empl2000Row& row) {
    QJsonObject o;
    const QList<Empl2000Column>& cols = empl2000Columns();
    // A row shorter than the column list gets null for its missing columns, so every object
    // carries every column name.
    for (int k = 0; k < cols.size(); ++k)
        o.insert(cols.at(k).name, valueJson(k, k < row.size() ? row.at(k) : QVariant()));
    return o;
}

// A JSON value into a column: texts as text, numbers as numbers; false with *why otherwise.
bool fromJson(int column, const QJsonValue& j, QVariant* out, QString* why) {
    const Empl2000Column& c = empl2000Columns().at(column);
    // A null or undefined value leaves the column empty, as an invalid QVariant.
    if (j.isNull() || j.isUndefined()) {
        *out = QVariant();
        return true;
    }
    if (c.type == ColType::Text) {
        if (j.isString())
            *out = j.toString();
        else if (j.isDouble())
            *out = QString::number(j.toDouble(), 'f', j.toDouble() == std::floor(j.toDouble()) ? 0 : 2);
        else
            return *why = QStringLiteral("Полето ") + c.name + QStringLiteral(" трябва да е текст."), false;
        return true;
    }
    double d = 0;
    bool ok = j.isDouble();
    if (ok)
        d = j.toDouble();
    else if (j.isString())
        d = j.toString().trimmed().toDouble(&ok);
    if (!ok)
        return *why = QStringLiteral("Полето ") + c.name + QStringLiteral(" трябва да е число."), false;
    *out = c.type == ColType::SmallInt && d == std::floor(d) && std::fabs(d) < 1e9 ? QVariant(int(d))
                                                                                   : QVariant(d);
    return true;
}

} // namespace

// The records of FILE in the form "decl1 build" prints (or a bare list of them).
bool readDecl1RowsFile(const QString& path, QList<Empl2000Row>* rows, QString* why) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return *why = QStringLiteral("Файлът не може да бъде прочетен: ") + path, false;
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
    if (doc.isNull())
        return *why = QStringLiteral("Файлът не е JSON: ") + pe.errorString(), false;
    // The file may be a bare array of records or an object holding them under EMPL2000; an object
    // without that key is refused even though list would simply be empty.
    const QJsonArray list =
        doc.isArray() ? doc.array() : doc.object().value(QStringLiteral("EMPL2000")).toArray();
    if (!doc.isArray() && !doc.object().contains(QStringLiteral("EMPL2000")))
        return *why = QStringLiteral("Файлът няма списък EMPL2000."), false;
    rows->clear();
    for (int r = 0; r < list.size(); ++r) {
        if (!list.at(r).isObject())
            return *why = QStringLiteral("Ред %1: не е запис.").arg(r + 1), false;
        const QJsonObject o = list.at(r).toObject();
        // Each record starts from an empty row, so columns missing from the file stay empty. Keys
        // are matched to columns by name, and an unknown key stops the read, naming the record
        // counted from 1.
        Empl2000Row row = emptyEmpl2000Row();
        for (auto it = o.begin(); it != o.end(); ++it) {
            const int k = empl2000Column(it.key());
            if (k < 0)
                return *why = QStringLiteral("Ред %1: непознато поле %2.").arg(r + 1).arg(it.key()), false;
            QString w;
            if (!fromJson(k, it.value(), &row[k], &w))
                return *why = QStringLiteral("Ред %1: ").arg(r + 1) + w, false;
        }
        rows->append(row);
    }
    // The loop above checks only single fields; checkEmpl2000Rows then checks the whole list, and
    // its message becomes *why.
    return checkEmpl2000Rows(*rows, why);
}

// The selection of the command line; *why set when wrong.
bool decl1QueryOf(const CommandArgs& a, bool self, Decl1Query* q, QString* why) {
    bool ok = false;
    q->firm = a.value(QStringLiteral("firm")).toInt(&ok);
    // The firm must be from 1 to 32767; a missing --firm gives an empty text that fails toInt.
    if (!ok || q->firm <= 0 || q->firm > 32767)
        return *why = QStringLiteral("Липсва --firm N"), false;
    q->month = a.value(QStringLiteral("month"));
    if (!isValidMonthKey(q->month))
        return *why = QStringLiteral("Липсва --month ГГГГММ"), false;
    // workingDate is the first day of --month.
    q->workingDate = monthStart(q->month);
    // Giving either --from or --to makes the range chosen, and then both must be valid month keys,
    // so --from alone leaves --to empty and is refused. Without either option, the range is the
    // working month alone.
    const bool chosen = a.has(QStringLiteral("from")) || a.has(QStringLiteral("to"));
    if (chosen) {
        q->monthFrom = a.value(QStringLiteral("from"));
        q->monthTo = a.value(QStringLiteral("to"));
        if (!isValidMonthKey(q->monthFrom) || !isValidMonthKey(q->monthTo))
            return *why = QStringLiteral("--from и --to трябва да са ГГГГММ"), false;
    } else {
        q->monthFrom = q->monthTo = q->month;
    }
    if (a.has(QStringLiteral("ceh"))) {
        if (!chosen && !self)
            return *why = QStringLiteral("--ceh се дава с --from и --to или с --self"), false;
        // --ceh must be two numbers joined by one colon: "1:5" gives departments 1 to 5, while
        // "1", "1:5:7" or "a:5" are refused.
        const QStringList parts = a.value(QStringLiteral("ceh")).split(QLatin1Char(':'));
        bool ok1 = false, ok2 = false;
        if (parts.size() == 2) {
            q->cehFrom = parts.at(0).toInt(&ok1);
            q->cehTo = parts.at(1).toInt(&ok2);
        }
        if (!ok1 || !ok2)
            return *why = QStringLiteral("--ceh трябва да е ОТ:ДО"), false;
    }
    // --self takes precedence over a chosen range, which takes precedence over the plain company
    // selection; with --self, the range and departments still fill the query.
    q->selection = self     ? Decl1Selection::SelfInsured
                   : chosen ? Decl1Selection::Chosen
                            : Decl1Selection::Company;
    return true;
}

int runDecl1Command(const QStringList& args, const std::function<std::optional<QSqlDatabase>()>& openDb) {
    const QString sub = args.value(0);
    if (sub != u"build" && sub != u"write" && sub != u"protocol")
        return usage(QStringLiteral("Липсва build, write или protocol"));
    QStringList rest = args.mid(1);
    // --self takes no value, so it is removed before the option parser sees the remaining words.
    const bool self = rest.removeAll(QStringLiteral("--self")) > 0;
    QStringList known = {QStringLiteral("firm"), QStringLiteral("month"), QStringLiteral("from"),
                         QStringLiteral("to"), QStringLiteral("ceh")};
    // Only write and protocol know --rows, and each also knows its own output option.
    if (sub == u"write")
        known << QStringLiteral("out") << QStringLiteral("rows");
    if (sub == u"protocol")
        known << QStringLiteral("pdf") << QStringLiteral("rows");
    const CommandArgs a = parseCommandArgs(rest, {known, Repeat::Refused, Words::BadOption});
    if (!a.bad.isEmpty())
        return usage(a.bad);
    Decl1Query query;
    QString why;
    if (!decl1QueryOf(a, self, &query, &why))
        return usage(why);
    if (sub == u"write" && a.value(QStringLiteral("out")).isEmpty())
        return usage(QStringLiteral("Липсва --out DIR"));
    if (sub == u"protocol" && a.value(QStringLiteral("pdf")).isEmpty())
        return usage(QStringLiteral("Липсва --pdf FILE"));

    // The database is opened only after every option has passed, and a failed open exits 1 without
    // printing a message here.
    const auto db = openDb();
    if (!db)
        return 1;
    QList<Empl2000Row> rows;
    QString error;
    // A --rows file replaces building: the records are read and checked from the file, and
    // buildEmpl2000 is not called.
    if (a.has(QStringLiteral("rows"))) {
        if (!readDecl1RowsFile(a.value(QStringLiteral("rows")), &rows, &error))
            return fail(error);
    } else if (!buildEmpl2000(*db, query, &rows, &error)) {
        return fail(error);
    }
    if (sub == u"build") {
        QJsonArray list;
        for (const Empl2000Row& r : std::as_const(rows))
            list.append(rowJson(r));
        print(QJsonDocument(QJsonObject{{QStringLiteral("EMPL2000"), list}}));
        return 0;
    }
    if (sub == u"write") {
        QString path;
        if (!writeEmpl2000File(a.value(QStringLiteral("out")), rows, &error, &path))
            return fail(error);
        print(QJsonDocument(
            QJsonObject{{QStringLiteral("FILE"), path}, {QStringLiteral("ROWS"), rows.size()}}));
        return 0;
    }
    // An empty record list gives the no-data message before any report is attempted, and so does a
    // report that finds no data.
    if (rows.isEmpty())
        return fail(kNoDecl1DataToPrint);
    report::DataRegistry registry = app::standardReportSources();
    // The standard report sources are taken, and the EMPL2000 source is set to these records, so
    // the report is given the built or file rows.
    setEmpl2000Source(registry, rows);
    report::PrintParams params;
    params.firm = query.firm;
    params.month = query.month;
    report::PageModel model;
    const report::BuildResult r =
        report::buildReport(QStringLiteral("RvPrDekl1Prot"), *db, params, &model, &error, registry);
    if (r == report::BuildResult::NoData)
        return fail(kNoDecl1DataToPrint);
    // Because of the short-circuit, renderToPdf runs only after a successful build, and either
    // failure reports the error text it set.
    if (r != report::BuildResult::Ok || !report::renderToPdf(model, a.value(QStringLiteral("pdf")), &error))
        return fail(error);
    print(QJsonDocument(QJsonObject{{QStringLiteral("FILE"), a.value(QStringLiteral("pdf"))},
                                    {QStringLiteral("ROWS"), rows.size()}}));
    return 0;
}

} // namespace kolv::cli
