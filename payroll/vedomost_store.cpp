/*
 * Stores a person's computed month (the VEDOMOST row, its detail rows and the BOLN_BAZA row) and
 * also deletes, reloads and lists stored payroll. VedomostWriter writes one person either as a
 * single EXECUTE BLOCK prepared once per shape of detail rows, or, when that block would be too
 * large or cannot be prepared, as separate prepared statements inside a savepoint.
 * writeCompanyPayroll first loads the persons, the month's existing row keys and every pass input.
 * It then runs the pass and the writer over groups of persons, each group in its own transaction
 * that begins and ends with a locked read of the month's GODMES row. The single-person write and
 * the deletes check the month lock before they change anything. loadFishInputs gathers payslip
 * data in one read transaction.
 */
#include "payroll/vedomost_store.h"

#include "core/money.h"
#include "payroll/pass.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace kolv::payroll {

namespace {

using store::fail;
using store::failText;

// Only these three tables carry NUMFIRMA. The insert column list, the block text and the
// per-statement binding all consult this, so their column and value orders stay in step.
bool hasNumFirma(DetailTable t) {
    return t == DetailTable::DobavkiFsr || t == DetailTable::Dobavki || t == DetailTable::DopUdr;
}

// Listed in enum order. Impl::detail is indexed by int(table), so each table's prepared insert
// sits at its own enum value.
constexpr DetailTable kAllTables[] = {
    DetailTable::IzvTr,          DetailTable::Otp,        DetailTable::Boln,    DetailTable::ObezstDays,
    DetailTable::ObezstSalaries, DetailTable::DobavkiFsr, DetailTable::Dobavki, DetailTable::Korekcii,
    DetailTable::DopUdr};

} // namespace

// Returns false in three cases: the month is unlocked, the month has no GODMES row, or the query
// failed. Callers tell the failure apart by the error text it leaves in ERROR.
bool monthLocked(QSqlDatabase db, const QString& ggggmm, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select LOCK_UP from GODMES where GGGGMM = :GGGGMM"));
    q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
    if (!q.exec()) {
        fail(q, error);
        return false;
    }
    // Only a LOCK_UP of exactly 1 counts as locked. A missing row counts as unlocked.
    return q.next() && q.value(0).toInt() == 1;
}

QString lockedMonthText(const QString& ggggmm) {
    // The leading space and the trailing " !" are part of the message that is shown. The lock-stop
    // text in writeCompanyPayroll appends to it.
    return QStringLiteral(" Месецът %1 е заключен !").arg(ggggmm);
}

namespace {

// A person's writes as one EXECUTE BLOCK: its parameters are the row, the detail rows and the base
// row, typed as their columns, so a value is converted as a plain insert converts it. One
// statement is one round trip through a server, and a statement is undone whole when it fails:
// the person is stored all or nothing without a savepoint. A person with very many detail rows
// (more parameters than the writer's limit) is written one statement per row instead.

// The columns of the row, then per detail row NUMFIRMA (where the table has it), GGGGMM, SHIFYR
// and its own columns, then the base row.
const QStringList& bolnBazaColumns() {
    // The first two columns are the keys and the last is OSIG_VNOS, which comes from the
    // procedure's result and not from BolnBazaRow. The block's B parameters skip exactly these
    // three. writeSteps binds its values in this same order.
    static const QStringList cols = {
        QStringLiteral("GGGGMM"),       QStringLiteral("SHIFYR"),   QStringLiteral("RAB_DNI"),
        QStringLiteral("OTR_DNI"),      QStringLiteral("BOLN_DNI"), QStringLiteral("BOLN_DNI_RABOTOD"),
        QStringLiteral("NEPL_OTP_DNI"), QStringLiteral("BTV_FRZ"),  QStringLiteral("BOLN_LV"),
        QStringLiteral("NEPL_OTP_LV"),  QStringLiteral("DOD"),      QStringLiteral("OSIG_VNOS")};
    return cols;
}

// Prepending in reverse gives the order NUMFIRMA (where the table has it), GGGGMM, SHIFYR, then
// the table's own columns. For Otp this is GGGGMM, SHIFYR and then the detailColumns(Otp) list.
// The per-row bindings follow this order.
QStringList detailInsertColumns(DetailTable t) {
    QStringList cols = detailColumns(t);
    cols.prepend(QStringLiteral("SHIFYR"));
    cols.prepend(QStringLiteral("GGGGMM"));
    if (hasNumFirma(t))
        cols.prepend(QStringLiteral("NUMFIRMA"));
    return cols;
}

// The shape of a person's detail rows: their tables in order. Persons of one shape share a block.
QByteArray shapeOf(const PersonPayroll& p) {
    // One character per detail row, '0' plus the table's enum value, kept in the order of the
    // details. Two Otp rows followed by a Korekcii row give "117". Persons whose shapes are equal
    // reuse one prepared block.
    QByteArray shape;
    shape.reserve(qsizetype(p.details.size()));
    for (const DetailRow& r : p.details)
        shape.append(char('0' + int(r.table)));
    return shape;
}

int blockParameters(const QByteArray& shape) {
    // The count is 4 fixed parameters (AN, G, S, F), plus one per VEDOMOST column, plus the
    // base-row columns minus 3 (GGGGMM, SHIFYR and OSIG_VNOS are not parameters), plus each detail
    // row's own columns. A shape of two Otp rows therefore adds twice the size of
    // detailColumns(Otp).
    int n = 4 + int(vedomostColumns().size()) + int(bolnBazaColumns().size()) - 3;
    for (char c : shape)
        n += int(detailColumns(DetailTable(c - '0')).size());
    return n;
}

// The block of a shape. Parameters: AN (the row's key: null to look it up, 0 when the month has
// none), G and S (the month and the person), F (NUMFIRMA of the row), the row's columns V0.., the
// detail rows' own columns Dk_j, the base row's counts and sums Bj.
QString blockText(const QByteArray& shape) {
    // Every parameter is bound positionally with "?". writeBlock must therefore bind them in
    // exactly the order they are appended here.
    QStringList params = {QStringLiteral("AN integer = ?"),
                          QStringLiteral("G type of column VEDOMOST.GGGGMM = ?"),
                          QStringLiteral("S type of column VEDOMOST.SHIFYR = ?"),
                          QStringLiteral("F type of column VEDOMOST.NUMFIRMA = ?")};
    QStringList rowArgs;
    const QStringList& cols = vedomostColumns();
    for (qsizetype i = 0; i < cols.size(); ++i) {
        params << QStringLiteral("V%1 type of column VEDOMOST.%2 = ?").arg(i).arg(cols.at(i));
        rowArgs << QStringLiteral(":V%1").arg(i);
    }
    QString body =
        QStringLiteral(
            "  if (AN is null) then\n"
            "    AN = coalesce((select AUTONUM from VEDOMOST where GGGGMM = :G and SHIFYR = :S), 0);\n"
            "  execute procedure ADD_UPD_VEDOMOST_SHIFYR(iif(AN > 0, 0, 1), nullif(AN, 0), ") +
        rowArgs.join(QStringLiteral(", ")) +
        QStringLiteral(") returning_values :NA, :OSIG;\n"
                       "  execute procedure DEL_VEDOMOST_DETAIL(:G, :S);\n");
    for (qsizetype k = 0; k < shape.size(); ++k) {
        const DetailTable t = DetailTable(shape.at(k) - '0');
        const QString table = detailTableName(t);
        const QStringList own = detailColumns(t);
        QStringList values;
        // :F goes first so the values line up with detailInsertColumns, which begins with NUMFIRMA
        // for these tables.
        if (hasNumFirma(t))
            values << QStringLiteral(":F");
        values << QStringLiteral(":G") << QStringLiteral(":S");
        for (qsizetype j = 0; j < own.size(); ++j) {
            // Names are unique per detail row k and column j. Each is typed by its own table's
            // column, so a value converts as a plain insert into that table would convert it.
            params << QStringLiteral("D%1_%2 type of column %3.%4 = ?").arg(k).arg(j).arg(table, own.at(j));
            values << QStringLiteral(":D%1_%2").arg(k).arg(j);
        }
        body += QStringLiteral("  insert into ") + table + u'(' + detailInsertColumns(t).join(u',') +
                QStringLiteral(") values (") + values.join(u',') + QStringLiteral(");\n");
    }
    const QStringList& base = bolnBazaColumns();
    QStringList baseValues = {QStringLiteral(":G"), QStringLiteral(":S")};
    // j runs from 2 to size - 2, which skips GGGGMM, SHIFYR and OSIG_VNOS. With 12 columns this
    // makes B2..B10: nine parameters, matching the nine BolnBazaRow values writeBlock binds.
    for (qsizetype j = 2; j + 1 < base.size(); ++j) {
        params << QStringLiteral("B%1 type of column BOLN_BAZA.%2 = ?").arg(j).arg(base.at(j));
        baseValues << QStringLiteral(":B%1").arg(j);
    }
    // A null sum from the procedure is stored as 0.
    baseValues << QStringLiteral("coalesce(:OSIG, 0)");
    body += QStringLiteral("  insert into BOLN_BAZA (") + base.join(u',') + QStringLiteral(") values (") +
            baseValues.join(u',') + QStringLiteral(");\n");
    // The text must begin with EXECUTE BLOCK: Qt then leaves the body's :NAME variables alone.
    return QStringLiteral("EXECUTE BLOCK (") + params.join(QStringLiteral(",\n")) +
           QStringLiteral(
               ")\nas\ndeclare NA integer;\ndeclare OSIG type of column VEDOMOST.SUM_OSIG_VNOSKA;\n"
               "begin\n") +
           body + QStringLiteral("end");
}

} // namespace

struct VedomostWriter::Impl {
    QSqlDatabase db;
    // One block per shape of detail rows, prepared at its first person.
    QHash<QByteArray, std::shared_ptr<QSqlQuery>> blocks;
    // The statements of a person whose block would be too large.
    QSqlQuery find, proc, del, boln, spSet, spUndo, spRelease;
    // Indexed by int(DetailTable), one prepared insert per table.
    QSqlQuery detail[std::size(kAllTables)];
    bool prepared = false;
    // Counts every exec made through exec(), savepoints included. Read by
    // VedomostWriter::statements().
    int statements = 0;
    int maxBlockParameters = 0;

    explicit Impl(QSqlDatabase d)
        : db(d), find(d), proc(d), del(d), boln(d), spSet(d), spUndo(d), spRelease(d) {
        // The array's default queries are replaced by ones bound to the writer's database.
        for (QSqlQuery& q : detail)
            q = QSqlQuery(d);
    }

    bool exec(QSqlQuery& q) {
        // Increments before executing, so failed executions are counted too.
        ++statements;
        return q.exec();
    }

    // The prepared block of SHAPE; null when it cannot be prepared (remembered for the shape).
    QSqlQuery* block(const QByteArray& shape) {
        auto it = blocks.constFind(shape);
        if (it != blocks.constEnd())
            return it->get();
        // A shape whose block fails to prepare is stored with a null pointer. Later persons of
        // that shape then go straight to the statement path without retrying the prepare.
        auto q = std::make_shared<QSqlQuery>(db);
        if (!q->prepare(blockText(shape)))
            q.reset();
        blocks.insert(shape, q);
        return q.get();
    }

    bool writeBlock(QSqlQuery& q, const PersonPayroll& p, std::optional<int> autonum, QString* error) {
        int k = 0;
        // With no key given the block looks the row up. A key of 0 makes the block add a new row,
        // because AN > 0 is false.
        q.bindValue(k++, autonum ? QVariant(*autonum) : QVariant());
        q.bindValue(k++, p.ggggmm);
        q.bindValue(k++, p.shifyr);
        // F, the NUMFIRMA written to the detail tables that have it, is taken from the row's own
        // NUMFIRMA column.
        q.bindValue(k++, p.row.value(QStringLiteral("NUMFIRMA")));
        for (const QString& c : vedomostColumns())
            q.bindValue(k++, p.row.value(c));
        // Detail values are bound in the order of the details, which is the shape's order, and
        // each row's values in detailColumns order. This matches the D parameters.
        for (const DetailRow& r : p.details)
            for (const QVariant& v : r.values)
                q.bindValue(k++, v);
        const BolnBazaRow& b = p.bolnBaza;
        // Nine values, for B2..B10. OSIG_VNOS is filled inside the block from the procedure's
        // result.
        for (const QVariant& v : {QVariant(b.rabDni), QVariant(b.otrDni), QVariant(b.bolnDni),
                                  QVariant(b.bolnDniRabotod), QVariant(b.neplOtpDni), QVariant(b.btvFrz),
                                  QVariant(b.bolnLv), QVariant(b.neplOtpLv), QVariant(b.dod)})
            q.bindValue(k++, v);
        return exec(q) || fail(q, error);
    }

    bool prepare(QString* error) {
        // Everything below is prepared once per writer, at the first person that needs the
        // statement path.
        if (prepared)
            return true;
        if (!spSet.prepare(QStringLiteral("savepoint VEDOMOST_LICE")))
            return fail(spSet, error);
        if (!spUndo.prepare(QStringLiteral("rollback to savepoint VEDOMOST_LICE")))
            return fail(spUndo, error);
        // "only" releases just this savepoint. Every person reuses the same savepoint name.
        if (!spRelease.prepare(QStringLiteral("release savepoint VEDOMOST_LICE only")))
            return fail(spRelease, error);
        find.setForwardOnly(true);
        if (!find.prepare(QStringLiteral("select AUTONUM from VEDOMOST where GGGGMM = ? and SHIFYR = ?")))
            return fail(find, error);
        QStringList marks;
        // Two extra markers, for the add/update flag and the AUTONUM key that precede the VEDOMOST
        // columns.
        for (qsizetype i = 0; i < vedomostColumns().size() + 2; ++i)
            marks << QStringLiteral("?");
        proc.setForwardOnly(true);
        if (!proc.prepare(QStringLiteral("execute procedure ADD_UPD_VEDOMOST_SHIFYR(") + marks.join(u',') +
                          u')'))
            return fail(proc, error);
        if (!del.prepare(QStringLiteral("execute procedure DEL_VEDOMOST_DETAIL(?, ?)")))
            return fail(del, error);
        for (DetailTable t : kAllTables) {
            const QStringList cols = detailInsertColumns(t);
            // One "?" for each insert column.
            QStringList q(cols.size(), QStringLiteral("?"));
            QSqlQuery& ins = detail[int(t)];
            if (!ins.prepare(QStringLiteral("insert into ") + detailTableName(t) + u'(' + cols.join(u',') +
                             QStringLiteral(") values (") + q.join(u',') + u')'))
                return fail(ins, error);
        }
        QStringList marksB(bolnBazaColumns().size(), QStringLiteral("?"));
        if (!boln.prepare(QStringLiteral("insert into BOLN_BAZA (") + bolnBazaColumns().join(u',') +
                          QStringLiteral(") values (") + marksB.join(u',') + u')'))
            return fail(boln, error);
        prepared = true;
        return true;
    }

    // The person's writes one statement each, between a savepoint and its release.
    bool writeStatements(const PersonPayroll& p, std::optional<int> autonum, QString* error) {
        if (!prepare(error))
            return false;
        // The savepoint bounds this person's statements, so a failure undoes this person only and
        // not the rest of the transaction.
        if (!exec(spSet))
            return fail(spSet, error);
        const bool ok = writeSteps(p, autonum, error);
        // The release or rollback-to-savepoint result is not checked. The method returns the
        // outcome of the steps themselves.
        exec(ok ? spRelease : spUndo);
        return ok;
    }

    bool writeSteps(const PersonPayroll& p, std::optional<int> autonum, QString* error) {
        if (!autonum) {
            find.bindValue(0, p.ggggmm);
            find.bindValue(1, p.shifyr);
            if (!exec(find))
                return fail(find, error);
            // No existing row gives 0, which leads to an add below.
            autonum = find.next() ? find.value(0).toInt() : 0;
            // Frees the result so that the same prepared query can run for the next person.
            find.finish();
        }
        const bool exists = *autonum > 0;
        // The same convention as in the block: flag 0 with the key when the row exists, flag 1
        // with a null key when it does not.
        proc.bindValue(0, exists ? 0 : 1);
        proc.bindValue(1, exists ? QVariant(*autonum) : QVariant());
        int i = 2;
        for (const QString& c : vedomostColumns())
            proc.bindValue(i++, p.row.value(c));
        if (!exec(proc))
            return fail(proc, error);
        double osigVnos = 0.0;
        // The procedure's result row holds the new key and the insurance sum. Only the sum, at
        // index 1, is used. Without a row it stays 0.
        if (proc.next())
            osigVnos = proc.value(1).toDouble();
        proc.finish();

        del.bindValue(0, p.ggggmm);
        del.bindValue(1, p.shifyr);
        // Old detail rows go first, as in the block. Without this a rewrite would leave the
        // previous detail rows next to the new ones.
        if (!exec(del))
            return fail(del, error);

        const QVariant firm = p.row.value(QStringLiteral("NUMFIRMA"));
        for (const DetailRow& r : p.details) {
            QSqlQuery& ins = detail[int(r.table)];
            int k = 0;
            if (hasNumFirma(r.table))
                ins.bindValue(k++, firm);
            ins.bindValue(k++, p.ggggmm);
            ins.bindValue(k++, p.shifyr);
            for (const QVariant& v : r.values)
                ins.bindValue(k++, v);
            if (!exec(ins))
                return fail(ins, error);
        }

        const BolnBazaRow& b = p.bolnBaza;
        // In bolnBazaColumns order. OSIG_VNOS is the procedure's sum passed through roundMoney.
        const QVariant values[] = {p.ggggmm,  p.shifyr,         b.rabDni,     b.otrDni,
                                   b.bolnDni, b.bolnDniRabotod, b.neplOtpDni, b.btvFrz,
                                   b.bolnLv,  b.neplOtpLv,      b.dod,        roundMoney(osigVnos)};
        for (int k = 0; k < int(std::size(values)); ++k)
            boln.bindValue(k, values[k]);
        if (!exec(boln))
            return fail(boln, error);
        return true;
    }
};

VedomostWriter::VedomostWriter(QSqlDatabase db, int maxBlockParameters) : d(new Impl(db)) {
    d->maxBlockParameters = maxBlockParameters;
}

VedomostWriter::~VedomostWriter() {
    // d is a raw owning pointer created by the constructor.
    delete d;
}

int VedomostWriter::statements() const {
    return d->statements;
}

// A person with more than 200 detail rows, or whose block would exceed maxBlockParameters, is
// written statement by statement. Otherwise the shape's block is used. For example, 250 detail
// rows always take the statement path, whatever the parameter count.
bool VedomostWriter::write(const PersonPayroll& p, QString* error, std::optional<int> autonum) {
    const QByteArray shape = shapeOf(p);
    // A statement refers to at most 256 tables and procedures: an insert per detail row counts.
    constexpr qsizetype kMaxBlockRows = 200;
    if (shape.size() > kMaxBlockRows || blockParameters(shape) > d->maxBlockParameters)
        return d->writeStatements(p, autonum, error);
    // A block the server will not prepare (a limit of its size) leaves the statements.
    QSqlQuery* q = d->block(shape);
    return q ? d->writeBlock(*q, p, autonum, error) : d->writeStatements(p, autonum, error);
}

bool saveVedomost(QSqlDatabase db, const PersonPayroll& p, QString* error) {
    // If the transaction cannot be owned, its begin error is reported and nothing is written.
    store::OwnTransaction tx(db);
    if (!tx.own())
        return failText(tx.beginError(), error);
    // The lock is read in the transaction that commits the write.
    QString err;
    // The lock is read inside the transaction. An error text means the read failed, and that is
    // reported instead of a lock.
    const bool locked = monthLocked(db, p.ggggmm, &err);
    if (!err.isEmpty())
        return failText(err, error);
    if (locked)
        return failText(lockedMonthText(p.ggggmm), error);
    bool ok = false;
    {
        // The writer is scoped so its prepared queries are destroyed before the commit. No key is
        // passed, so the row's key is looked up.
        VedomostWriter w(db);
        ok = w.write(p, error);
    }
    // The commit runs only when the write succeeded.
    return ok && tx.commit(error);
}

bool loadVedomostPersons(QSqlDatabase db, int firm, const QList<int>& shifyrs,
                         QHash<int, VedomostPerson>* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Every person of the company is read. The SHIFYR filter is applied on the client below.
    q.prepare(QStringLiteral("select SHIFYR, NUMFIRMA, IME, PREZ, FAM, NUM_CEH, NUM_ZVENO, NUM_SMIANA, "
                             "NUM_DLYGNOST, NUM_STATNO, NUM_STATNO_GR, NUM_SCHET, NUM_SCHET_GR, NUM_RABVR "
                             "from PERSONAL where NUMFIRMA = :NUMFIRMA"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        const int shifyr = q.value(0).toInt();
        // An empty list keeps every person. Otherwise only the listed SHIFYR values are kept.
        if (!shifyrs.isEmpty() && !shifyrs.contains(shifyr))
            continue;
        VedomostPerson p;
        p.numFirma = q.value(1).toInt();
        p.ime = q.value(2).toString();
        p.prez = q.value(3).toString();
        p.fam = q.value(4).toString();
        p.numCeh = q.value(5).toInt();
        p.numZveno = q.value(6).toInt();
        p.numSmiana = q.value(7).toInt();
        p.numDlygnost = q.value(8).toInt();
        p.numStatno = q.value(9).toInt();
        p.numStatnoGr = q.value(10).toInt();
        p.numSchet = q.value(11).toInt();
        p.numSchetGr = q.value(12).toInt();
        p.numRabvr = q.value(13).toInt();
        // A repeated SHIFYR replaces the earlier entry.
        out->insert(shifyr, p);
    }
    return true;
}

namespace {

// The pass of one loaded person: empty when it did not run (messages of the pass appended,
// *WHY the reason).
std::optional<PassResult> runPass(const PassInput& in, QStringList* messages, SkipReason* why = nullptr) {
    // A pay kind without a month salary is not computed.
    if (!monthSalary(in.person.numIz4RabVr, in.person.zaplata, in.month.normVrChasa)) {
        // WHY is optional. When it is null, only the empty result tells that the pass was skipped.
        if (why)
            *why = SkipReason::NoMonthSalary;
        return std::nullopt;
    }
    PassResult r = calcVedomost(in);
    // Only Box messages are collected. Each text is added once across all persons, and MESSAGES
    // may be null.
    for (const PassMessage& m : r.messages)
        if (m.kind == PassMessage::Kind::Box && messages && !messages->contains(m.text))
            messages->append(m.text);
    if (r.status != PassStatus::Computed) {
        if (why)
            *why = r.status == PassStatus::NoMonthNorms ? SkipReason::NoMonthNorms : SkipReason::NoCategory;
        return std::nullopt;
    }
    return r;
}

// The sheet's summary is all empty when the person has no Form 76 sheet in the month.
bool hasForm76(const PassForma76& f) {
    return f.otrDni.has_value() || f.otpPl.has_value();
}

QString personName(const VedomostPerson& p) {
    QStringList parts;
    // Parts are trimmed, empty ones dropped, and the rest joined with single spaces. A blank
    // middle name leaves two words.
    for (const QString& s : {p.ime, p.prez, p.fam})
        if (!s.trimmed().isEmpty())
            parts << s.trimmed();
    return parts.join(u' ');
}

} // namespace

CompanyRunResult writeCompanyPayroll(QSqlDatabase db, int firm, const QString& ggggmm,
                                     const QList<int>& persons, const PassInputLoader& load,
                                     const CompanyRunOptions& options) {
    // Every exit goes through stop, lockedStop or the final summarize, so RES always carries the
    // lists built so far.
    CompanyRunResult res;
    QHash<int, VedomostPerson> people;
    QHash<int, PassInput> inputs;
    QSet<int> normWarned;
    // The lists the clerk is told of, from the persons the database kept.
    auto summarize = [&] {
        // Only persons whose group was committed are summarized. A person without a Form 76 sheet
        // goes to withoutForm76 even if the pass warned about the norm.
        for (int shifyr : std::as_const(res.stored)) {
            // A person without a sheet is told of as such, not again as a norm difference.
            if (!hasForm76(inputs.value(shifyr).f76))
                res.withoutForm76 << shifyr;
            else if (normWarned.contains(shifyr))
                res.normDiffers << shifyr;
        }
        // Names are filled for the reported lists and for every skipped person, looked up in the
        // loaded PERSONAL data.
        for (const QList<int>& list : {res.withoutForm76, res.normDiffers})
            for (int shifyr : list)
                res.names.insert(shifyr, personName(people.value(shifyr)));
        for (const auto& [shifyr, why] : std::as_const(res.skippedWhy))
            res.names.insert(shifyr, personName(people.value(shifyr)));
    };
    auto stop = [&res, &summarize](const QString& e) {
        summarize();
        res.ok = false;
        res.error = e;
        return res;
    };
    QString err;
    // A first lock check before anything is loaded. Each group checks again with a held lock
    // below.
    const bool locked = monthLocked(db, ggggmm, &err);
    if (!err.isEmpty())
        return stop(err);
    if (locked)
        return stop(lockedMonthText(ggggmm));

    // The whole company is loaded once. Persons not listed in PERSONS are simply never used.
    if (!loadVedomostPersons(db, firm, {}, &people, &err))
        return stop(err);
    // Keys of the rows the month already has.
    QHash<int, int> autonums;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Keys of the month's existing rows, by SHIFYR. They let each write skip its own lookup.
        q.prepare(QStringLiteral("select SHIFYR, AUTONUM from VEDOMOST where GGGGMM = :GGGGMM"));
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        if (!q.exec())
            return stop(q.lastError().text());
        while (q.next())
            autonums.insert(q.value(0).toInt(), q.value(1).toInt());
    }
    // Every input read at once: the loader reads each table once for the whole list.
    if (!load(persons, &inputs, &err))
        return stop(err);

    const int total = int(persons.size());
    // A group size of 0 or less is treated as 1, one person per transaction.
    const int group = options.groupSize > 0 ? options.groupSize : 1;
    int done = 0;
    // Unlike stop, this does not summarize. Its text adds the number of persons already committed.
    auto lockedStop = [&]() {
        res.ok = false;
        res.error = lockedMonthText(ggggmm) +
                    QStringLiteral(" Записани преди заключването: %1 лица.").arg(res.stored.size());
        return res;
    };
    QString lockError;
    // READ is false when the statement failed, and the error is then kept in lockError. The result
    // is true only when the row exists and LOCK_UP is 1.
    auto lockHeld = [&](bool* read) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("select LOCK_UP from GODMES where GGGGMM = :GGGGMM with lock"));
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        *read = q.exec();
        if (!*read)
            lockError = q.lastError().text();
        return *read && q.next() && q.value(0).toInt() == 1;
    };
    for (int start = 0; start < total; start += group) {
        // The proceed callback can cancel between groups. The loop then ends with the groups
        // already committed and the final summary.
        if (options.proceed && !options.proceed())
            break;
        const QList<int> part = persons.mid(start, group);
        // One transaction per group: its commit keeps the group's whole persons. The writer's
        // statements are prepared in it (a statement keeps the transaction it was prepared in).
        store::OwnTransaction tx(db);
        if (!tx.own())
            return stop(tx.beginError());
        // The month's GODMES row read with a lock as the group's first statement and held until
        // its commit: another workstation's lock of the month waits for this commit and then
        // stops the next group; a lock set since the previous group stops this one.
        bool lockRead = false;
        // The group stops both when the month is locked and when the locked read failed.
        if (lockHeld(&lockRead) || !lockRead) {
            tx.rollback();
            QString e;
            // After the rollback an unlocked read tells a lock apart from an error. A failed read
            // with no error text falls back to lockError.
            if (lockRead || monthLocked(db, ggggmm, &e))
                return lockedStop();
            return stop(e.isEmpty() ? lockError : e);
        }
        // A new writer for each group, because its prepared statements belong to this transaction.
        VedomostWriter w(db, options.maxBlockParameters);
        QList<int> storedHere;
        bool failed = false;
        for (int shifyr : part) {
            const auto in = inputs.constFind(shifyr);
            std::optional<PassResult> r;
            SkipReason why = SkipReason::NotFound;
            // A person without loaded inputs, or without a PERSONAL row, is skipped as NotFound.
            if (in != inputs.constEnd() && people.contains(shifyr))
                r = runPass(*in, &res.messages, &why);
            if (!r) {
                res.skipped << shifyr;
                res.skippedWhy.append({shifyr, why});
            } else {
                if (r->normWarning)
                    normWarned.insert(shifyr);
                const PersonPayroll p = mapPayroll(people.value(shifyr), *in, *r);
                // Each write is whole or undone: a failed one takes back only this person.
                if (w.write(p, &err, autonums.value(shifyr, 0)))
                    storedHere << shifyr;
                else
                    failed = true;
                // The first failed write ends the group. The persons written before it are still
                // committed below, and then the run stops with that write's error.
                if (failed) {
                    res.failedAt = shifyr;
                    break;
                }
            }
            ++done;
            if (options.progress)
                options.progress(done, total);
        }
        // The two added statements are the group's two locked GODMES reads, which do not pass
        // through the writer.
        res.statements += w.statements() + 2;
        // The month's lock read again before the commit (the row is held since the group began).
        bool readAgain = false;
        const bool lockedNow = lockHeld(&readAgain);
        // The month is read again with its row still held. If it is locked now, or the read
        // failed, the whole group is taken back, including its successful writes.
        if (!readAgain || lockedNow) {
            // The group is taken back; a failed read is a lock being set (or an error).
            tx.rollback();
            QString e;
            if (lockedNow || monthLocked(db, ggggmm, &e))
                return lockedStop();
            return stop(e.isEmpty() ? lockError : e);
        }
        QString e;
        if (!tx.commit(&e))
            return stop(e);
        // Persons count as stored only once their group has committed.
        res.stored += storedHere;
        if (options.committed)
            options.committed(int(res.stored.size()));
        // The failure is reported only after the commit, so the persons before the failed one are
        // kept.
        if (failed)
            return stop(err);
    }
    summarize();
    return res;
}

QString skipReasonText(SkipReason reason) {
    switch (reason) {
    case SkipReason::NoCategory:
        return QStringLiteral("липсва кат.пенсиониране или категория персонал");
    case SkipReason::NoMonthNorms:
        return QStringLiteral("липсва норма време за месеца");
    case SkipReason::NoMonthSalary:
        return QStringLiteral("вид заплащане без месечна заплата");
    case SkipReason::NotFound:
        return QStringLiteral("няма такова лице във фирмата");
    }
    // Empty for a value outside the four handled reasons.
    return QString();
}

bool writePersonPayroll(QSqlDatabase db, int firm, int shifyr, const PassInputLoader& load, bool* skipped,
                        QStringList* messages, QString* error) {
    *skipped = false;
    QHash<int, PassInput> inputs;
    if (!load({shifyr}, &inputs, error))
        return false;
    QHash<int, VedomostPerson> people;
    if (!loadVedomostPersons(db, firm, {shifyr}, &people, error))
        return false;
    std::optional<PassResult> r;
    // Without inputs or a PERSONAL row the pass does not run, and the person counts as skipped.
    if (inputs.contains(shifyr) && people.contains(shifyr))
        r = runPass(inputs.value(shifyr), messages);
    if (!r) {
        *skipped = true;
        return true;
    }
    // saveVedomost checks the lock inside its own transaction and looks up the row's key.
    return saveVedomost(db, mapPayroll(people.value(shifyr), inputs.value(shifyr), *r), error);
}

namespace {

// Runs F inside one transaction, refused in a locked month.
template <typename F> bool inTransaction(QSqlDatabase db, const QString& ggggmm, QString* error, F&& f) {
    // The lock is checked before the transaction begins, and a failed lock read is reported as its
    // error text.
    QString err;
    const bool locked = monthLocked(db, ggggmm, &err);
    if (!err.isEmpty())
        return failText(err, error);
    if (locked)
        return failText(lockedMonthText(ggggmm), error);
    store::OwnTransaction tx(db);
    if (!tx.own())
        return failText(tx.beginError(), error);
    bool ok = false;
    {
        QSqlQuery q(db);
        ok = f(q);
        // A failure of F is reported through the query F worked on. The transaction is then not
        // committed.
        if (!ok)
            fail(q, error);
    }
    return ok && tx.commit(error);
}

} // namespace

bool deletePersonPayroll(QSqlDatabase db, const QString& ggggmm, int shifyr, QString* error) {
    return inTransaction(db, ggggmm, error, [&](QSqlQuery& q) {
        // The row is deleted first and then its detail rows, both in the same transaction, so
        // either both are removed or neither is.
        q.prepare(QStringLiteral("delete from VEDOMOST where GGGGMM = :GGGGMM and SHIFYR = :SHIFYR"));
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
        if (!q.exec())
            return false;
        q.prepare(QStringLiteral("execute procedure DEL_VEDOMOST_DETAIL(:GGGGMM, :SHIFYR)"));
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        q.bindValue(QStringLiteral(":SHIFYR"), shifyr);
        return q.exec();
    });
}

bool deleteCompanyPayroll(QSqlDatabase db, int firm, const QString& ggggmm, int* persons, QString* error) {
    return inTransaction(db, ggggmm, error, [&](QSqlQuery& q) {
        q.prepare(QStringLiteral("execute procedure DEL_VEDOMOST_FIRMA(:NUMFIRMA, :GGGGMM)"));
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        if (!q.exec())
            return false;
        if (persons)
            *persons = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        return true;
    });
}

bool deleteAdvancePayroll(QSqlDatabase db, int firm, const QString& ggggmm, int* rows, QString* error) {
    return inTransaction(db, ggggmm, error, [&](QSqlQuery& q) {
        q.prepare(
            QStringLiteral("delete from VEDOMOST_AVANS where NUMFIRMA = :NUMFIRMA and GGGGMM = :GGGGMM"));
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
        q.bindValue(QStringLiteral(":GGGGMM"), ggggmm);
        if (!q.exec())
            return false;
        // The count comes from the driver's affected-row figure for the delete.
        if (rows)
            *rows = q.numRowsAffected();
        return true;
    });
}

namespace {

bool selectRows(QSqlDatabase db, const QString& sql, const QVariantMap& params, QList<QVariantMap>* out,
                QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return fail(q, error);
    // Only the parameters whose name occurs in the SQL are bound. One map can then serve
    // statements that use different placeholders, such as the unparameterised name tables.
    for (auto it = params.constBegin(); it != params.constEnd(); ++it)
        if (sql.contains(it.key()))
            q.bindValue(it.key(), it.value());
    if (!q.exec())
        return fail(q, error);
    while (q.next()) {
        // Each row becomes a map from field name to value. A field name repeated in the select
        // list keeps only its last value.
        const QSqlRecord rec = q.record();
        QVariantMap row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i), rec.value(i));
        out->append(row);
    }
    return true;
}

// The payslip inputs of the month for the persons PERSONS selects (a condition on D.SHIFYR),
// added to the entries of OUT by SHIFYR (an entry is made for each person with a payroll row).
bool loadFishInputs(QSqlDatabase db, const QString& persons, const QVariantMap& params,
                    QHash<int, FishInput>* out, QString* error) {
    // One read transaction for every statement: each would otherwise begin and commit its own, two
    // more round trips each through a server.
    store::OwnTransaction tx(db);
    const QString ggggmm = params.value(QStringLiteral(":GGGGMM")).toString();
    // PERSONS is a condition on D.SHIFYR. Every detail query shares this clause and its ordering
    // by person and then AUTONUM.
    const QString where = QStringLiteral(" where D.GGGGMM = :GGGGMM and ") + persons +
                          QStringLiteral(" order by D.SHIFYR, D.AUTONUM");
    // Entries are created on demand, so a person with detail rows but no VEDOMOST row still gets
    // an entry.
    auto entry = [&](int shifyr) -> FishInput& {
        auto it = out->find(shifyr);
        if (it == out->end()) {
            it = out->insert(shifyr, FishInput{});
            it->ggggmm = ggggmm;
            it->shifyr = shifyr;
        }
        return *it;
    };
    auto shifyrOf = [](const QVariantMap& r) { return r.value(QStringLiteral("SHIFYR")).toInt(); };
    QList<QVariantMap> rows;
    if (!selectRows(db, QStringLiteral("select * from VEDOMOST D") + where, params, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        if (FishInput& f = entry(shifyrOf(r)); f.vedomost.isEmpty())
            f.vedomost = r;
    struct Part {
        // A pointer to the FishInput list that this query's rows are appended to.
        QList<QVariantMap> FishInput::*rows;
        QString sql;
    };
    const Part parts[] = {
        {&FishInput::izvTr,
         QStringLiteral("select D.*, T.IME_IZV_TRUD from VEDN_IZV_TR D left join TIP_IZV_TRUD T on "
                        "T.NVID_IZV_TRUD = D.NVID_IZV_TRUD")},
        {&FishInput::otp, QStringLiteral("select D.* from VEDN_OTP D")},
        {&FishInput::boln,
         QStringLiteral("select D.*, T.IME_BOLN, P.IME_PLATEC from VEDN_BOLN D left join TIP_BOLN T on "
                        "T.VID_BOLN = D.VID_BOLN left join VEDN_BOLN_PLATEC P on P.NUM_PLATEC = "
                        "D.NUM_PLATEC")},
        {&FishInput::obezst,
         QStringLiteral("select D.*, V.IME_OBEZST from VEDN_OBEZST D left join OBEZST_VID V "
                        "on V.VID_OBEZST = D.VID_OBEZST")},
        {&FishInput::dobavkiFsr,
         QStringLiteral("select D.*, V.IME_FONDSOCRAZH from VEDN_DOBAVKI_FSR D left join "
                        "VEDN_FONDSOCRAZH V on V.NUM_FONDSOCRAZH = D.NUM_FONDSOCRAZH")},
        {&FishInput::dobavki,
         QStringLiteral("select D.*, V.IME_DOP_VYZN from VEDN_DOBAVKI D left join VEDN_DOP_VYZN V on "
                        "V.NUM_DOP_VYZN = D.NUM_DOBAVKA")},
        {&FishInput::korekcii,
         QStringLiteral("select D.*, V.IME_KOREKC from VEDN_KOREKCII D left join VEDN_KOREKC_IME V "
                        "on V.NUM_KOREKC = D.NUM_KOREKC")},
        {&FishInput::dopUdr,
         QStringLiteral("select D.*, V.IME_DOP_UDR from VEDU_DOPUDR D left join VEDU_DOPUDR_IME V on "
                        "V.NUM_DOP_UDR = D.NUM_DOP_UDR")},
    };
    for (const Part& p : parts) {
        rows.clear();
        if (!selectRows(db, p.sql + where, params, &rows, error))
            return false;
        // Rows are appended in AUTONUM order, because the shared clause orders them that way.
        for (const QVariantMap& r : std::as_const(rows))
            (entry(shifyrOf(r)).*p.rows).append(r);
    }
    // The advance and the annual-tax correction are summed per person, not listed row by row.
    const QString group =
        QStringLiteral(" where D.GGGGMM = :GGGGMM and ") + persons + QStringLiteral(" group by D.SHIFYR");
    rows.clear();
    if (!selectRows(db,
                    QStringLiteral("select D.SHIFYR, sum(D.AVANS) as AVANS from VEDOMOST_AVANS D") + group,
                    params, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        entry(shifyrOf(r)).avans = r.value(QStringLiteral("AVANS")).toDouble();
    rows.clear();
    if (!selectRows(
            db,
            QStringLiteral("select D.SHIFYR, sum(D.GOD_DANYK_KOREKCIA) as K from VEDOMOST_GOD_DANYK D") +
                group,
            params, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        entry(shifyrOf(r)).godDanykKorekcia = r.value(QStringLiteral("K")).toDouble();

    // The line names and the employer's sick-pay rate, the same for everybody.
    QHash<int, QString> nachIme, udrIme;
    // Stays 0 when NORMI_NOI has no row.
    double proc = 0.0;
    rows.clear();
    if (!selectRows(db, QStringLiteral("select NUM_NACH, IME_NACH from VEDN_NACH_IME"), {}, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        nachIme.insert(r.value(QStringLiteral("NUM_NACH")).toInt(),
                       r.value(QStringLiteral("IME_NACH")).toString());
    rows.clear();
    if (!selectRows(db, QStringLiteral("select NUM_UDR, IME_UDR from VEDU_IME"), {}, &rows, error))
        return false;
    for (const QVariantMap& r : std::as_const(rows))
        udrIme.insert(r.value(QStringLiteral("NUM_UDR")).toInt(),
                      r.value(QStringLiteral("IME_UDR")).toString());
    rows.clear();
    if (!selectRows(db, QStringLiteral("select first 1 PROC_BOLN_FIRMA2007 from NORMI_NOI"), {}, &rows,
                    error))
        return false;
    if (!rows.isEmpty())
        proc = rows.first().value(QStringLiteral("PROC_BOLN_FIRMA2007")).toDouble();
    // Every entry gets the same name tables and rate, including entries the caller created
    // beforehand.
    for (FishInput& f : *out) {
        f.nachIme = nachIme;
        f.udrIme = udrIme;
        f.procBolnFirma2007 = proc;
    }
    // The read transaction is committed only after every statement succeeded.
    return tx.commit(error);
}

} // namespace

bool loadFishInput(QSqlDatabase db, const QString& ggggmm, int shifyr, FishInput* out, QString* error) {
    QHash<int, FishInput> all;
    // The entry is made in advance, so a person with no stored rows is still returned with its
    // month and SHIFYR set.
    all.insert(shifyr, FishInput{});
    all[shifyr].ggggmm = ggggmm;
    all[shifyr].shifyr = shifyr;
    if (!loadFishInputs(db, QStringLiteral("D.SHIFYR = :SHIFYR"),
                        {{QStringLiteral(":GGGGMM"), ggggmm}, {QStringLiteral(":SHIFYR"), shifyr}}, &all,
                        error))
        return false;
    *out = all.take(shifyr);
    return true;
}

bool loadMonthFishInputs(QSqlDatabase db, int firm, const QString& ggggmm, QHash<int, FishInput>* out,
                         QString* error) {
    // OUT is cleared, so only the company's persons with a VEDOMOST row in the month are returned.
    out->clear();
    return loadFishInputs(db,
                          QStringLiteral("D.SHIFYR in (select V.SHIFYR from VEDOMOST V where V.NUMFIRMA = "
                                         ":NUMFIRMA and V.GGGGMM = :GGGGMM)"),
                          {{QStringLiteral(":GGGGMM"), ggggmm}, {QStringLiteral(":NUMFIRMA"), firm}}, out,
                          error);
}

QString askWriteCompanyText(const QString& godMesIme) {
    return QStringLiteral("  Запис на ведомост за м. ") + godMesIme + QStringLiteral(" ?!");
}
QString askDeletePersonText(const QString& ggggmm) {
    return QStringLiteral("  Внимание! Ще бъде изтрита ведомостта на лицето за ") + ggggmm +
           QStringLiteral(" ?");
}
QString askDeleteCompanyText(const QString& ggggmm) {
    return QStringLiteral("  Внимание! Ще бъде изтрита ведомостта за ") + ggggmm + QStringLiteral(" ?");
}
QString askDeleteAdvanceText(const QString& ggggmm) {
    return QStringLiteral("  Внимание! Ще бъде изтрита ведомост-аванс за ") + ggggmm + QStringLiteral(" ?");
}

bool loadUnitNames(QSqlDatabase db, QHash<int, QString>* out, QString* error) {
    out->clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // Every unit name is loaded, keyed by NUM_MKA. OUT was cleared first, so it holds only this
    // read's rows.
    if (!q.exec(QStringLiteral("select NUM_MKA, IME_MKA from MIARKI")))
        return fail(q, error);
    while (q.next())
        out->insert(q.value(0).toInt(), q.value(1).toString());
    return true;
}

} // namespace kolv::payroll
