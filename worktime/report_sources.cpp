// The data connections of the working-time documents: each runs its statement with named parameters
// and hands the rows over in the dataset's order.
#include "worktime/report_sources.h"

#include "export/report_query.h"
#include "personnel/code_lists.h"
#include "worktime/form76.h"
#include "worktime/form76_store.h"
#include "worktime/labour_stats_store.h"
#include "worktime/sick_letter_source.h"
#include "worktime/sick_slip_source.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace kolv::worktime {

using report::DataRegistry;
using report::DataSet;
using report::PrintParams;
using report::Row;
using report::runReportQuery;

namespace {

// Form 76 of the company's departments for the month, department after department in the order
// of their numbers, every unit; rows numbered (NUMRED) and the list's totals (TOT_*) on each row.
// The department window prints its own list instead.
bool f76CehZv(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QList<CodeName> departments;
    if (!loadCodeList(db, CodeList::Departments, &departments, error, p.firm))
        return false;
    out->rows.clear();
    for (const CodeName& d : std::as_const(departments)) {
        QSqlQuery q(db);
        if (!execDepartmentSheet(q, p.firm, p.month, d.code, 0, 32767, error))
            return false;
        out->rows += report::dataSetFromQuery(q).rows;
    }
    addDepartmentTotals(&out->rows);
    out->current = 0;
    return true;
}

// The leave orders: the person's current leave (the last one by its first day) with the texts
// of its kind (VIDOTP) and legal basis (KTOTP) and the order panel's defaults; its booked days;
// the person's remaining leave by year. The leave page hands over the leave it shows instead.
bool cntOtpG(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    if (!runReportQuery(
            q,
            QStringLiteral(
                "select first 1 G.*, V.IMEOTPUSK as VIDOTP, K.KT_TEXT as KTOTP from OTP_G G "
                "left join OTP_VID V on V.NVID_OTP = G.NVID_OTP left join KT K on K.KOD_KT = G.KT_OTP "
                "where G.SHIFYR = :SHIFYR order by G.N_DATA_OTP desc, G.AUTONUM desc"),
            {{QStringLiteral(":SHIFYR"), p.person}}, out, error))
        return false;
    for (Row& r : out->rows) {
        r.insert(QStringLiteral("DNIPREKOTP"), QString());
        r.insert(QStringLiteral("OSNKT"), QStringLiteral("чл.175  ал.1"));
        r.insert(QStringLiteral("OSNMOLBOLN"), QStringLiteral("__ /__.__.____ г."));
    }
    return true;
}

bool cntOtpP(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    DataSet leave;
    if (!cntOtpG(db, p, &leave, error))
        return false;
    out->rows.clear();
    if (leave.rows.isEmpty())
        return true;
    QSqlQuery q(db);
    return runReportQuery(
        q,
        QStringLiteral("select * from OTP_P where SHIFYR = :SHIFYR and N_DATA_OP = :N_DATA_OP order by "
                       "GOD, AUTONUM"),
        {{QStringLiteral(":SHIFYR"), p.person},
         {QStringLiteral(":N_DATA_OP"), leave.rows.first().value(QStringLiteral("N_DATA_OTP"))}},
        out, error);
}

bool cntOtpSt(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    return runReportQuery(q, QStringLiteral("select * from OTP_STARI where SHIFYR = :SHIFYR order by GOD"),
                          {{QStringLiteral(":SHIFYR"), p.person}}, out, error);
}

// The orders of the institute's leaves: the person's current document (the last one by its first
// day); the document page hands over the document it shows instead.
bool bolnG(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    QSqlQuery q(db);
    return runReportQuery(
        q,
        QStringLiteral("select first 1 B.*, T.IME_BOLN from BOLN2007 B left join TIP_BOLN T on T.VID_BOLN = "
                       "B.DOK_VID where B.SHIFYR = :SHIFYR order by B.DOK_DATA_OT desc, B.AUTONUM desc"),
        {{QStringLiteral(":SHIFYR"), p.person}}, out, error);
}

} // namespace

namespace {

// The statistics row as the document's one row (names in upper case): every column of TABLE
// (empty when not computed), the calculated ones and the heading.
bool statisticsRow(const QSqlDatabase& db, const QString& table, const StatRow& row, DataSet* out,
                   QString* error) {
    QStringList columns;
    if (!tableColumns(db, table, &columns, error))
        return false;
    Row r;
    for (const QString& c : std::as_const(columns))
        r.insert(c, QVariant());
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        r.insert(it.key().toUpper(), it.value());
    const int quarter = quarterNames().indexOf(row.value(QStringLiteral("TRIMESECHIE")).toString()) + 1;
    const int year = row.value(QStringLiteral("GODINA")).toInt();
    r.insert(QStringLiteral("ZAGLAVIE"),
             quarter > 0
                 ? QStringLiteral(" за  %1  тримесечие на  %2 година").arg(quarterName(quarter)).arg(year)
                 : QStringLiteral("И ДРУГИ РАЗХОДИ ЗА ТРУД ЗА %1 ГОДИНА").arg(year));
    out->rows = {r};
    out->current = 0;
    return true;
}

bool statistika(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    out->rows.clear();
    if (p.year <= 0 || p.quarter < 1 || p.quarter > 4)
        return true;
    QList<StatMonthInput> months;
    if (!loadQuarterInputs(db, p.firm, p.year, p.quarter, &months, error))
        return false;
    StatRow row = quarterRow(p.year, p.quarter, months);
    const StatRow calculated = quarterCalculated(row);
    for (auto it = calculated.cbegin(); it != calculated.cend(); ++it)
        row.insert(it.key(), it.value());
    return statisticsRow(db, QStringLiteral("STATISTIKA"), row, out, error);
}

bool statistikaGod(const QSqlDatabase& db, const PrintParams& p, DataSet* out, QString* error) {
    out->rows.clear();
    if (p.year <= 0)
        return true;
    StatYearInput input;
    if (!loadYearInput(db, p.firm, p.year, &input, error))
        return false;
    return statisticsRow(db, QStringLiteral("STATISTIKA_GGGG"), yearRow(input), out, error);
}

} // namespace

void useStatisticsRow(DataRegistry& registry, const StatRow& row) {
    const auto handOver = [row](const QString& table) {
        return [row, table](const QSqlDatabase& db, const PrintParams&, DataSet* out, QString* error) {
            return statisticsRow(db, table, row, out, error);
        };
    };
    registry.add(QStringLiteral("RvDtSStatistika"), handOver(QStringLiteral("STATISTIKA")));
    registry.add(QStringLiteral("RvDtSStatistikaGod"), handOver(QStringLiteral("STATISTIKA_GGGG")));
}

void registerReportSources(DataRegistry& registry) {
    registerSickLetterSource(registry);
    registerAnnexSources(registry);
    registry.add(QStringLiteral("RvDtSStatistika"), statistika);
    registry.add(QStringLiteral("RvDtSStatistikaGod"), statistikaGod);
    registry.add(QStringLiteral("RvDtSF76CehZv"), f76CehZv);
    registry.add(QStringLiteral("RvDtSCntOtpG"), cntOtpG);
    registry.add(QStringLiteral("RvDtSCntOtpP"), cntOtpP);
    registry.add(QStringLiteral("RvDtSCntOtpSt"), cntOtpSt);
    registry.add(QStringLiteral("RvDtSBolnG"), bolnG);
    registry.add(QStringLiteral("RvDtSBoln2007"), bolnG);
    registerSickSlipSources(registry);
}

} // namespace kolv::worktime
