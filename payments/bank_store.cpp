/*
 * Loads the bank page's lists from the database, then builds and saves the bank file. Every reader
 * clears its output and runs a forward-only query. On a prepare or exec failure it returns false
 * through fail with the error filled in; the single-row readers also report whether a row was
 * found. prepareBankFile joins the payer and the chosen bank with the page's settings and leaves
 * the layout and bytes to buildBankFile. writeBankFile then saves what was built.
 */
#include "payments/bank_store.h"

#include "core/atomic_file.h"
#include "store/store_util.h"

#include <QDir>

#include <QSqlQuery>
#include <QVariant>

namespace kolv::payments {

using kolv::store::fail;

namespace {

// A NULL column reads as an empty string.
QString text(const QSqlQuery& q, int column) {
    return q.value(column).toString();
}

} // namespace

bool loadBankList(const QSqlDatabase& db, const BankListQuery& query, QList<BankRow>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // BANKATXT is selected with four parameters. Rows are ordered by name under PXW_CYRL, and
    // SHIFYR breaks ties between equal names.
    if (!q.prepare(QStringLiteral("select SHIFYR, EGN, IMEPREZFAM, BICKOD, SMETKA_ZAPL, SUMA_ZAPOL "
                                  "from BANKATXT(:ZAPL_AVANS, :NUMFIRMA, :GGGGMM, :NUMBANKA_ZAPL) "
                                  "order by IMEPREZFAM collate PXW_CYRL, SHIFYR")))
        return fail(q, error);
    // The advance flag is sent as 1 or 0.
    q.bindValue(QStringLiteral(":ZAPL_AVANS"), query.advance ? 1 : 0);
    q.bindValue(QStringLiteral(":NUMFIRMA"), query.numFirma);
    q.bindValue(QStringLiteral(":GGGGMM"), query.ggggmm);
    q.bindValue(QStringLiteral(":NUMBANKA_ZAPL"), query.numBanka);
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        BankRow r;
        r.shifyr = q.value(0).toInt();
        r.egn = text(q, 1);
        r.imePrezFam = text(q, 2);
        r.bicKod = text(q, 3);
        r.smetkaZapl = text(q, 4);
        // A NULL amount reads as 0.
        r.sumaZapol = q.value(5).toDouble();
        out->append(r);
    }
    return true;
}

bool loadBanks(const QSqlDatabase& db, QList<BankChoice>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select NUMBANKA, IMEBANKA, BIC from BANKA order by NUMBANKA")))
        return fail(q, error);
    while (q.next())
        out->append({q.value(0).toInt(), text(q, 1), text(q, 2)});
    return true;
}

// The output is reset and found cleared first, so a missing bank returns true with empty data.
bool loadBank(const QSqlDatabase& db, int numBanka, BankData* out, bool* found, QString* error) {
    *out = {};
    *found = false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("select BIC, BAE, IMEBANKA, IMETXTFILE from BANKA where NUMBANKA = :NUMBANKA")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMBANKA"), numBanka);
    if (!q.exec())
        return fail(q, error);
    if (q.next()) {
        *found = true;
        *out = {text(q, 0), text(q, 1), text(q, 2), text(q, 3)};
    }
    return true;
}

bool loadMonths(const QSqlDatabase& db, QList<MonthChoice>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Because yyyymm codes sort in date order, the descending order puts the newest month first.
    if (!q.exec(QStringLiteral("select GGGGMM, GODMESIME from GODMES order by GGGGMM desc")))
        return fail(q, error);
    while (q.next())
        out->append({text(q, 0), text(q, 1)});
    return true;
}

bool loadPayer(const QSqlDatabase& db, int numFirma, PayerCompany* out, bool* found, QString* error) {
    *out = {};
    *found = false;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The left join still finds a firm whose salary bank is unset or missing, and then the BIC and
    // BAE come back empty.
    if (!q.prepare(
            QStringLiteral("select F.IMEFIRMA, F.BULSTAT, F.SMETKA_ZAPL, B.BIC, B.BAE, F.NUMBANKA_ZAPL "
                           "from FIRMI F left join BANKA B on B.NUMBANKA = F.NUMBANKA_ZAPL "
                           "where F.NUMFIRMA = :NUMFIRMA")))
        return fail(q, error);
    q.bindValue(QStringLiteral(":NUMFIRMA"), numFirma);
    if (!q.exec())
        return fail(q, error);
    if (q.next()) {
        *found = true;
        out->payer = {text(q, 0), text(q, 1), text(q, 2), text(q, 3), text(q, 4)};
        // A NULL bank number reads as 0.
        out->numBankaZapl = q.value(5).toInt();
    }
    return true;
}

} // namespace kolv::payments

namespace kolv::payments {

bool prepareBankFile(const QSqlDatabase& db, int numFirma, int numBanka, const QList<BankRow>& rows,
                     const BankFileSettings& settings, BankFile* out, QString* error) {
    *out = {};
    PayerCompany company;
    bool found = false;
    if (!loadPayer(db, numFirma, &company, &found, error))
        return false;
    // A missing firm is reported as an error text, so the caller shows an error instead of writing
    // a file.
    if (!found)
        return kolv::store::failText(QStringLiteral("Няма фирма с номер %1 !").arg(numFirma), error);
    BankFileInput in;
    // found is not checked after this call, so an unknown bank number leaves in.bank empty for
    // buildBankFile to handle.
    if (!loadBank(db, numBanka, &in.bank, &found, error))
        return false;
    in.rows = rows;
    in.payer = company.payer;
    in.date = settings.date;
    in.reason = settings.reason;
    in.currency = settings.currency;
    in.regNum = settings.regNum;
    in.layoutBCodepage = settings.layoutBCodepage;
    *out = buildBankFile(in);
    return true;
}

bool writeBankFile(const QString& dir, const BankFile& file, QString* path, QString* error) {
    // The path is set before any check, so the caller has it even when the write is refused.
    const QString target = QDir(dir).filePath(file.fileName);
    if (path)
        *path = target;
    // A refused file or an empty name passes the file's own message on as the error.
    if (!file.ok() || file.fileName.isEmpty())
        return kolv::store::failText(file.error, error);
    return writeFileAtomically(target, file.bytes, error);
}

} // namespace kolv::payments
