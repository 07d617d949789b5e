/*
 * Reads, creates, saves and deletes a person's contract row in PERSONAL and gathers what the
 * contract's computed fields and its print need. Every statement goes through run, which prepares
 * it, binds named parameters and passes the driver's error text out through the caller's error
 * pointer. Writes that span several statements run inside inTransaction. hireContract serialises
 * hires on a lock row, proposes the next person code and contract number and inserts the row,
 * retrying on conflicts. saveContract validates the screen row before one update of all columns.
 * loadLookups and loadComputeEnv each fetch their data in a single statement, which
 * contractPrintRow merges with the row.
 */
#include "personnel/contract_store.h"

#include "core/dates.h"
#include "core/encoding.h"
#include "core/money.h"
#include "personnel/person_store.h"
#include "personnel/validation.h"
#include "store/column_checks.h"
#include "store/own_transaction.h"
#include "store/store_util.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <functional>
#include <limits>

namespace kolv::personnel {

namespace {

bool fail(QString* error, const QString& text) {
    return store::failText(text, error);
}

bool failQuery(QString* error, const QSqlQuery& q) {
    return store::fail(q, error);
}

// Parameter keys carry their leading colon (":SHIFYR"). A failed prepare or exec goes to
// failQuery, so the driver's message reaches *error.
bool run(QSqlQuery& q, const QString& sql, const QVariantMap& params, QString* error) {
    // Every result here is read once from front to back, so the driver need not keep rows for
    // scrolling back.
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return failQuery(error, q);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    return q.exec() || failQuery(error, q);
}

// A valid date is bound as a timestamp at midnight, so 1 March becomes 1 March 00:00. An invalid
// date is bound as a null that still carries the timestamp type, so the column is set to null.
QVariant stamp(const QDate& d) {
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>());
}

// Accepts every form a row value takes here. Null gives an invalid date, a database timestamp
// keeps only its date, a QDate passes through, and anything else is text for parseDate.
QDate dateValue(const QVariant& v) {
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return parseDate(v.toString());
}

// One value of a query: the first column of the first row (null when there is none).
bool single(QSqlDatabase db, const QString& sql, const QVariantMap& params, QVariant* out, QString* error) {
    QSqlQuery q(db);
    if (!run(q, sql, params, error))
        return false;
    *out = q.next() ? q.value(0) : QVariant();
    return true;
}

// Commit is reached only when work returns true. When work fails, tx leaves scope without a
// commit, and the work's own error text stays in *error.
bool inTransaction(QSqlDatabase db, QString* error, const std::function<bool()>& work) {
    store::OwnTransaction tx(db);
    if (!tx.own())
        return fail(error, tx.beginError());
    return work() && tx.commit(error);
}

// Tables whose rows are built for one calculation, print or file and never kept: their rows do
// not make a person undeletable.
bool isWorkingTable(const QString& table) {
    static const QStringList working = {QStringLiteral("VEDF_TEMP"), QStringLiteral("VEDF_RABTEMP"),
                                        QStringLiteral("VEDF_SUMTEMP"), QStringLiteral("VEDF_SHIFYR"),
                                        QStringLiteral("STATISTIKA_GOD_SRSPIS")};
    // Any name ending in _TEMP counts as a working table, so the list matters only for names
    // without that suffix, such as VEDF_SHIFYR.
    return table.endsWith(QStringLiteral("_TEMP")) || working.contains(table);
}

} // namespace

// The maximum is taken over all companies, since person codes are shared by every company. An
// empty table gives a null max, hence 1; a max of 57 gives 58. A query failure returns -1.
int proposeShifyr(QSqlDatabase db, QString* error) {
    QVariant v;
    if (!single(db, QStringLiteral("select max(SHIFYR) + 1 as SHIFYRNEW from PERSONAL"), {}, &v, error))
        return -1;
    return v.isNull() ? 1 : v.toInt();
}

// Numbering is per company and per calendar year of today, bounded by 1 January and 31 December.
// The first contract of a year gets 1, because max over no rows is null; a failure returns -1.
int proposeDogNum(QSqlDatabase db, int firm, const QDate& today, QString* error) {
    QVariant v;
    if (!single(db,
                QStringLiteral("select max(DOG_NUM) + 1 as NUMDOGNEW from PERSONAL "
                               "where DOG_DATE between :DATEOT and :DATEDO and NUMFIRMA = :NFIRMA"),
                {{QStringLiteral(":DATEOT"), stamp(QDate(today.year(), 1, 1))},
                 {QStringLiteral(":DATEDO"), stamp(QDate(today.year(), 12, 31))},
                 {QStringLiteral(":NFIRMA"), firm}},
                &v, error))
        return -1;
    return v.isNull() ? 1 : v.toInt();
}

// An empty result means the name is acceptable. A blank or whitespace-only name such as "  " is
// refused first, and a name with a tab, newline or carriage return is refused next.
QString blankNameRefusal(const QString& name, const QString& label) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("„%1“ не може да е празно.").arg(label);
    if (name.contains(u'\t') || name.contains(u'\n') || name.contains(u'\r'))
        return QStringLiteral("„%1“ не може да съдържа табулация или нов ред.").arg(label);
    return {};
}

namespace {

// Kept in the same order as the IME, PREZ, FAM columns, which both the insert and the save index
// by position.
const QString kNameLabels[] = {QStringLiteral("Име"), QStringLiteral("Презиме"), QStringLiteral("Фамилия")};

} // namespace

bool insertNewContract(QSqlDatabase db, const NewContract& c, QString* error) {
    const QString names[] = {c.ime, c.prez, c.fam};
    const char* nameColumns[] = {"IME", "PREZ", "FAM"};
    // For each name the checks run in this order: blank, input text, name rules, column limits.
    // The first refusal stops the insert.
    for (int i = 0; i < 3; ++i) {
        const QString& name = names[i];
        QString why = blankNameRefusal(name, kNameLabels[i]);
        if (!why.isEmpty())
            return fail(error, why);
        if (!checkInputText(name, &why))
            return fail(error, why);
        why = nameRefusal(name);
        if (!why.isEmpty())
            return fail(error, why);
        if (!store::checkColumnValue(db, QStringLiteral("PERSONAL"), QString::fromLatin1(nameColumns[i]),
                                     name, kNameLabels[i], error))
            return false;
    }
    // Tested before checkIntRange so that running out of codes gets its own message. A proposed
    // code of 32768 is refused here.
    if (c.shifyr > std::numeric_limits<qint16>::max())
        return fail(error, QStringLiteral("Няма свободен шифър на лице: шифрите стигат до 32767."));
    if (!store::checkIntRange(db, QStringLiteral("PERSONAL"), QStringLiteral("SHIFYR"), c.shifyr,
                              QStringLiteral("Шифър на лице"), error) ||
        !store::checkIntRange(db, QStringLiteral("PERSONAL"), QStringLiteral("DOG_NUM"), c.dogNum,
                              QStringLiteral("Номер на договор"), error))
        return false;
    const QString refusal = referenceRefusal(db, {.firm = c.firm});
    if (!refusal.isEmpty())
        return fail(error, refusal);
    QSqlQuery q(db);
    // The personal number starts as kEgnPlaceholder, and all three contract dates start as the
    // hire date. The remaining listed columns get fixed starting codes for the clerk to change on
    // the contract pages.
    return run(
        q,
        QStringLiteral(
            "insert into PERSONAL (NUMFIRMA, SHIFYR, EGN, IME, PREZ, FAM, DOG_NUM, DOG_DATE, DOG_DATESKL, "
            "V_SILA_DATE, NUM_CEH, NUM_ZVENO, KAT_PENS, NUM_KAT_PERS, NUM_RABVR, KOD_GRAGDANSTVO, "
            "KOD_OSIGUREN, PR_VR_DANE, NUMIZ4RABVR, OZM_DANE) values (:NUMFIRMA, :SHIFYR, :EGN, :IME, "
            ":PREZ, :FAM, :DOG_NUM, :DOG_DATE, :DOG_DATESKL, :V_SILA_DATE, 0, 0, 3, 0, 0, 0, 1, 1, 1, 1)"),
        {{QStringLiteral(":NUMFIRMA"), c.firm},
         {QStringLiteral(":SHIFYR"), c.shifyr},
         {QStringLiteral(":EGN"), QString::fromLatin1(kEgnPlaceholder)},
         {QStringLiteral(":IME"), c.ime},
         {QStringLiteral(":PREZ"), c.prez},
         {QStringLiteral(":FAM"), c.fam},
         {QStringLiteral(":DOG_NUM"), c.dogNum},
         {QStringLiteral(":DOG_DATE"), stamp(c.date)},
         {QStringLiteral(":DOG_DATESKL"), stamp(c.date)},
         {QStringLiteral(":V_SILA_DATE"), stamp(c.date)}},
        error);
}

bool hireContract(QSqlDatabase db, NewContract* c, const QDate& today, QString* error) {
    // Up to 20 tries. The back-off grows by 20 ms per try (20, 40, … 380 ms), so at most 3.8 s is
    // spent waiting before the last try.
    constexpr int kAttempts = 20;
    for (int attempt = 1;; ++attempt) {
        // Declared inside the loop, so each try begins a fresh transaction, and a failed try's
        // transaction ends before the sleep.
        store::OwnTransaction tx(db);
        if (!tx.own())
            return fail(error, tx.beginError());
        QString why;
        // One writer of new numbers at a time: the lock on the system row waits for (or
        // conflicts with) another workstation's hire until it ends.
        QSqlQuery lock(db);
        bool ok = run(lock, QStringLiteral("update SYST_C set SCHEMA_VER = SCHEMA_VER"), {}, &why);
        if (ok) {
            // The proposals are written back into *c, so after a success the caller reads the code
            // and number actually used. A failed code proposal leaves dogNum at -1 without
            // querying.
            c->shifyr = proposeShifyr(db, &why);
            c->dogNum = c->shifyr > 0 ? proposeDogNum(db, c->firm, today, &why) : -1;
            // The lock, both proposals, the insert and the commit all belong to one transaction.
            // Another workstation therefore cannot take the same code between the proposal and the
            // insert.
            ok = c->shifyr > 0 && c->dogNum > 0 && insertNewContract(db, *c, &why) && tx.commit(&why);
        }
        if (ok)
            return true;
        // Only a conflict is retried. Any other failure, or a conflict on the 20th try, is
        // returned with its own text.
        if (why != store::conflictText() || attempt == kAttempts)
            return fail(error, why);
        QThread::msleep(20 * attempt);
    }
}

// Kept apart from the saved columns because saveContract binds them through stamp, which turns an
// empty date into a null timestamp.
const QStringList& contractDateColumns() {
    static const QStringList cols = {QStringLiteral("LK_DATE"),     QStringLiteral("DOG_DATE"),
                                     QStringLiteral("DOG_DATESKL"), QStringLiteral("V_SILA_DATE"),
                                     QStringLiteral("MOLBA_DATE"),  QStringLiteral("DIPLOM_DATE"),
                                     QStringLiteral("SR_RAB_DATE"), QStringLiteral("UVO_ZAP_DATE"),
                                     QStringLiteral("UVO_DATE"),    QStringLiteral("UVO_MOLBA_DATE")};
    return cols;
}

const QStringList& contractSavedColumns() {
    // The list is split on single spaces. Each literal piece must end in exactly one space, or two
    // names run together or an empty column name appears.
    static const QStringList cols =
        QStringLiteral("NUMFIRMA NUM_CEH NUM_SMIANA NUM_STATNO NUM_STATNO_GR NUM_SCHET NUM_SCHET_GR "
                       "IME PREZ FAM NUM_KAT_PERS EGN LK NUMRPU SMETKA SMETKA_ZAPL NUMPOL NUMOBLAST "
                       "ADRES TELEFON DOG_NUM KOD_KT KTDOP MOLBA_NUM DIPLOM_NUM SPECIALNOST "
                       "SPECIALNOST_DOP STAG_Y STAG_M STAG_D STAG_KY STAG_KM STAG_KD SROK_RABOTA "
                       "ZAPLATA AVANS USL_TRUD_T NOSTEN_TRUD RABOTA_SYB_NED KAT_PENS DOP_FUNK_LV "
                       "DOP_FUNK_TXT NUM_DLYGNOST KOD_OBRAZOV NUM_RABVR NUM_SROKRAB NUM_ZVENO "
                       "POSTKOD NUM_UVO UVO_ZAP_NUM UVO_KOD_KT UVO_VYV_VRYZKA UVO_PRICHINI "
                       "UVO_MOLBA_NUM KOD_OSIGUREN KOD_GRAGDANSTVO RODEN_DD RODEN_MM RODEN_GGGG "
                       "GVRS_DANE OZM_DANE PENSIONER_DANE DOSTIGNAT_OBLAGMIN_DANE NUMBANKA "
                       "NUMBANKA_ZAPL INVALID_DA_NE DECA_BROI DOP_OTPUSK_DNI OSIGDOH_DR_RAB "
                       "STAG_DOGY STAG_DOGM STAG_DOGD PR_VR_DANE ZAPLATA_NETNA NUMIZ4RABVR "
                       "NUM_MESTORABOTA SNIMKA")
            .split(u' ');
    return cols;
}

// These are decoded from bytes as UTF-8 when loaded and bound as plain strings when saved.
// saveContract skips them in the column-limit check.
bool isMemoColumn(const QString& column) {
    return column == u"KTDOP" || column == u"UVO_VYV_VRYZKA" || column == u"UVO_PRICHINI";
}

// An empty map means a failed query (with *error set) or no such person. Names are upper-cased and
// timestamps are cut to dates, so the row matches what editedRow and saveContract expect.
QVariantMap loadContract(QSqlDatabase db, int shifyr, QString* error) {
    QSqlQuery q(db);
    if (!run(q, QStringLiteral("select * from PERSONAL where SHIFYR = :NSHIFYR"),
             {{QStringLiteral(":NSHIFYR"), shifyr}}, error) ||
        !q.next())
        return {};
    QVariantMap row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i).toUpper();
        const QVariant v = q.value(i);
        if (v.isNull())
            row.insert(name, QVariant());
        else if (v.typeId() == QMetaType::QDateTime)
            row.insert(name, v.toDateTime().date());
        else if (isMemoColumn(name))
            row.insert(name, QString::fromUtf8(v.toByteArray()));
        else
            row.insert(name, v);
    }
    return row;
}

bool saveContract(QSqlDatabase db, const QVariantMap& row, QString* error) {
    // All refusals of the row's own rules are reported together, one per line, before anything
    // touches the database.
    const RowCheck check = checkContractRow(row);
    if (!check.refusals.isEmpty())
        return fail(error, check.refusals.join(u'\n'));
    const int shifyr = row.value(QStringLiteral("SHIFYR")).toInt();
    // A row without a SHIFYR key reads as 0 and is refused here.
    if (shifyr <= 0)
        return fail(error, QStringLiteral(" Не е избрано лице ?!"));
    const char* nameColumns[] = {"IME", "PREZ", "FAM"};
    for (int i = 0; i < 3; ++i) {
        const QString column = QString::fromLatin1(nameColumns[i]);
        // Names and company are checked only when the row carries them. Their absence is caught by
        // the column pass below.
        if (row.contains(column)) {
            const QString why = blankNameRefusal(row.value(column).toString(), kNameLabels[i]);
            if (!why.isEmpty())
                return fail(error, why);
        }
    }
    if (row.contains(QStringLiteral("NUMFIRMA"))) {
        const QString refusal =
            referenceRefusal(db, {.firm = row.value(QStringLiteral("NUMFIRMA")).toLongLong()});
        if (!refusal.isEmpty())
            return fail(error, refusal);
    }
    // Everything is checked before the update is built, so a refused column leaves the stored row
    // untouched. For example, ZAPLATA of -5 passes checkMoneyValue and is then refused as
    // negative.
    for (const QString& col : contractSavedColumns()) {
        const QVariant v = row.value(col);
        if (col == u"ZAPLATA" || col == u"ZAPLATA_NETNA") {
            if (!v.isNull() && !checkMoneyValue(v.toDouble(), col, error))
                return false;
            if (!v.isNull() && v.toDouble() < 0)
                return fail(error, QStringLiteral("„%1“ не може да е отрицателна.").arg(col));
        }
        if (!isMemoColumn(col) &&
            !store::checkColumnValue(db, QStringLiteral("PERSONAL"), col, v, QString(), error))
            return false;
    }
    QStringList sets;
    QVariantMap params;
    // Every saved column is set, including ones missing from row. row.value on a missing key is
    // null, so a row without a column clears it in the database.
    for (const QString& col : contractSavedColumns()) {
        sets << col + QStringLiteral(" = :") + col;
        QVariant v = row.value(col);
        if (v.isNull())
            v = col == u"SNIMKA" ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant();
        else if (col == u"ZAPLATA" || col == u"ZAPLATA_NETNA")
            v = roundMoney(v.toDouble());
        else if (isMemoColumn(col))
            v = v.toString();
        params.insert(QLatin1Char(':') + col, v);
    }
    // An empty date is stored as null.
    for (const QString& col : contractDateColumns()) {
        sets << col + QStringLiteral(" = :") + col;
        params.insert(QLatin1Char(':') + col, stamp(dateValue(row.value(col))));
    }
    // SHIFYR appears only in the where clause, never in the set list, so a save cannot change the
    // person's code.
    params.insert(QStringLiteral(":SHIFYR"), shifyr);
    const QString sql = QStringLiteral("update PERSONAL set ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" where SHIFYR = :SHIFYR");
    return inTransaction(db, error, [&] {
        QSqlQuery q(db);
        if (!run(q, sql, params, error))
            return false;
        // No row updated means the code was deleted meanwhile. Returning false leaves the
        // transaction uncommitted.
        if (q.numRowsAffected() == 0)
            return fail(error, QStringLiteral("Няма лице с шифър %1.").arg(shifyr));
        return true;
    });
}

// Only fills the row; the caller saves it. A zero number, an invalid date or an empty text becomes
// null, so clearing a field on the termination page clears its column.
void applyTermination(QVariantMap* row, const Termination& t) {
    auto num = [](int v) { return v ? QVariant(v) : QVariant(); };
    auto date = [](const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); };
    row->insert(QStringLiteral("UVO_ZAP_NUM"), num(t.zapNum));
    row->insert(QStringLiteral("UVO_ZAP_DATE"), date(t.zapDate));
    row->insert(QStringLiteral("UVO_DATE"), date(t.uvoDate));
    row->insert(QStringLiteral("UVO_KOD_KT"), num(t.kodKt));
    row->insert(QStringLiteral("NUM_UVO"), num(t.numUvo));
    row->insert(QStringLiteral("UVO_MOLBA_NUM"), num(t.molbaNum));
    row->insert(QStringLiteral("UVO_MOLBA_DATE"), date(t.molbaDate));
    row->insert(QStringLiteral("UVO_VYV_VRYZKA"), t.vyvVryzka.isEmpty() ? QVariant() : QVariant(t.vyvVryzka));
    row->insert(QStringLiteral("UVO_PRICHINI"), t.prichini.isEmpty() ? QVariant() : QVariant(t.prichini));
}

QString deleteRefusedMessage() {
    return QStringLiteral(" Съществува болничен, база за изч.болничен, отпуск, форма 76 или ведомост !!!\n"
                          "Изтриването на лицето невъзможно !!! ");
}

QStringList personReferences(QSqlDatabase db, int shifyr, QString* error) {
    // Every table that carries a person code, read from the catalogue so that no later table is
    // forgotten; each is asked whether it holds a row of the person.
    QSqlQuery tables(db);
    // The catalogue pads names with blanks, hence trim in SQL and trimmed again below. Views and
    // system tables are left out because they hold no rows of their own.
    if (!run(tables,
             QStringLiteral("select trim(RF.RDB$RELATION_NAME) from RDB$RELATION_FIELDS RF "
                            "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                            "where RF.RDB$FIELD_NAME = :FIELD and R.RDB$VIEW_BLR is null "
                            "and coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 order by 1"),
             {{QStringLiteral(":FIELD"), QStringLiteral("SHIFYR")}}, error))
        return {};
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString().trimmed();
    // The catalogue query is closed before the per-table queries start on the same connection.
    tables.finish();
    QStringList found;
    for (const QString& table : std::as_const(names)) {
        // INVALIDI and DOPSP_TEMP (a _TEMP table) are skipped because deletePerson removes their
        // rows together with the person.
        if (table == u"PERSONAL" || table == u"INVALIDI" || isWorkingTable(table))
            continue;
        QVariant v;
        QString why;
        // The table name comes from the catalogue, not from input; "first 1" stops at the first
        // matching row.
        if (!single(db,
                    QStringLiteral("select first 1 1 from ") + table +
                        QStringLiteral(" where SHIFYR = :SHIFYR"),
                    {{QStringLiteral(":SHIFYR"), shifyr}}, &v, &why)) {
            // On failure the list is empty, just as when nothing is found. The caller must look at
            // *error to tell the two apart.
            if (error)
                *error = why;
            return {};
        }
        if (!v.isNull())
            found << table;
    }
    return found;
}

bool deletePerson(QSqlDatabase db, int shifyr, QString* error) {
    // Dependent rows go first and PERSONAL last. The && chain stops at the first failed delete,
    // and nothing is committed. No references are checked here, so personReferences comes first.
    return inTransaction(db, error, [&] {
        QSqlQuery q(db);
        const QVariantMap p = {{QStringLiteral(":NSHIFYR"), shifyr}};
        // The person's agreement in preparation goes with the person.
        return run(q, QStringLiteral("delete from INVALIDI where SHIFYR = :NSHIFYR"), p, error) &&
               run(q, QStringLiteral("delete from DOPSP_TEMP where SHIFYR = :NSHIFYR"), p, error) &&
               run(q, QStringLiteral("delete from PERSONAL where SHIFYR = :NSHIFYR"), p, error);
    });
}

// No row, a null date and a failed query all give an invalid date; only the failure sets *error.
QDate loadInvalidDate(QSqlDatabase db, int shifyr, QString* error) {
    QVariant v;
    if (!single(db, QStringLiteral("select DATEINVALIDNOST from INVALIDI where SHIFYR = :SHIFYR"),
                {{QStringLiteral(":SHIFYR"), shifyr}}, &v, error))
        return {};
    return dateValue(v);
}

// An invalid date removes the person's row. Otherwise Firebird's update or insert, having no
// matching clause, matches on the table's primary key, so the row is created or replaced.
bool saveInvalidDate(QSqlDatabase db, int shifyr, const QDate& date, QString* error) {
    QSqlQuery q(db);
    if (!date.isValid())
        return run(q, QStringLiteral("delete from INVALIDI where SHIFYR = :SHIFYR"),
                   {{QStringLiteral(":SHIFYR"), shifyr}}, error);
    return run(
        q, QStringLiteral("update or insert into INVALIDI (SHIFYR, DATEINVALIDNOST) values (:SHIFYR, :D)"),
        {{QStringLiteral(":SHIFYR"), shifyr}, {QStringLiteral(":D"), stamp(date)}}, error);
}

bool loadComputeEnv(QSqlDatabase db, const QVariantMap& row, const ComputeContext& ctx, ComputeEnv* env,
                    QString* error) {
    *env = {};
    // An empty month in the context falls back to today's month key.
    const QString ggggmm = ctx.ggggmm.isEmpty() ? monthKey(ctx.today) : ctx.ggggmm;
    // One statement: the company's figures, the month's norm, the regime's hours and the days
    // excluded from the service (unpaid leave of kinds 3 and 16, unauthorised absence).
    QSqlQuery q(db);
    // RDB$DATABASE has exactly one row and FIRMI is left-joined, so one row comes back even for an
    // unknown company. The two subqueries on the person need separate parameter names, :S1 and
    // :S2, for the same code.
    if (!run(q,
             QStringLiteral("select F.KLAS_PROCENT, F.NOSTEN_TRUD_LV, F.MIN_PRAG_1, F.MIN_PRAG_2, "
                            "F.MIN_PRAG_3, F.MIN_PRAG_4, "
                            "F.MIN_PRAG_5, F.MIN_PRAG_6, F.MIN_PRAG_7, F.MIN_PRAG_8, F.MIN_PRAG_9, "
                            "(select NORMVR from GODMES where GGGGMM = :GGGGMM), "
                            "(select RABVR_CHAS from RABVREME where NUM_RABVR = :NUM_RABVR), "
                            "(select sum(DNI_OTP) from OTP_G where SHIFYR = :S1 and NVID_OTP in (3, 16)), "
                            "(select sum(SAMOOTL_DNI) from VEDOMOST where SHIFYR = :S2), "
                            "F.NUMFIRMA "
                            "from RDB$DATABASE left join FIRMI F on F.NUMFIRMA = :NUMFIRMA"),
             {{QStringLiteral(":NUMFIRMA"), row.value(QStringLiteral("NUMFIRMA")).toInt()},
              {QStringLiteral(":GGGGMM"), ggggmm},
              {QStringLiteral(":NUM_RABVR"), row.value(QStringLiteral("NUM_RABVR")).toInt()},
              {QStringLiteral(":S1"), row.value(QStringLiteral("SHIFYR")).toInt()},
              {QStringLiteral(":S2"), row.value(QStringLiteral("SHIFYR")).toInt()}},
             error))
        return false;
    if (q.next()) {
        // Column 15 is the joined company's key. When it is null no company matched, and all
        // company figures keep their defaults.
        if (!q.value(15).isNull()) {
            env->company.klasProcent = q.value(0).toDouble();
            if (!q.value(1).isNull())
                env->company.nostenTrudLv = q.value(1).toDouble();
            for (int i = 0; i < 9; ++i)
                if (!q.value(2 + i).isNull())
                    env->company.minPrag.at(size_t(i)) = q.value(2 + i).toInt();
        }
        if (!q.value(11).isNull())
            env->normvr = q.value(11).toInt();
        if (!q.value(12).isNull())
            env->rabvrChas = q.value(12).toDouble();
        // A missing sum reads as 0, so 5 days of such leave and no absence give 5 excluded days.
        env->reference.excludedDays = q.value(13).toInt() + q.value(14).toInt();
    }
    q.finish();
    // These come from the context and are set even when the query returned no row.
    env->reference.reportingMonth = ctx.reportingMonth;
    env->reference.monthStart = monthStart(ggggmm);
    env->reference.today = ctx.today;
    env->godSlBel = ctx.godSlBel;
    return true;
}

bool loadLookups(QSqlDatabase db, const QVariantMap& row, QVariantMap* lookups, QString* error) {
    // name, the lookup as a scalar subquery on the row's code (the company's code tables also on
    // its company), and the row's column holding the code. All in one statement: the person's
    // selection runs it every time.
    struct Lookup {
        const char* name;
        const char* sql;
        const char* column;
    };
    static const Lookup lookupsOf[] = {
        {"KT", "select KT_TEXT from KT where KOD_KT = :%1", "KOD_KT"},
        {"UvoKT", "select KT_TEXT from KT where KOD_KT = :%1", "UVO_KOD_KT"},
        {"Obrazovanie", "select IME_OBRAZOV from OBRAZOVANIE where KOD_OBRAZOV = :%1", "KOD_OBRAZOV"},
        {"Dlygnost", "select IME_DLYGNOST from DLYGN_FIRMA where NUM_DLYGNOST = :%1 and NUM_FIRMA = :F",
         "NUM_DLYGNOST"},
        {"NKPD", "select KOD_NKPD from DLYGN_FIRMA where NUM_DLYGNOST = :%1 and NUM_FIRMA = :F",
         "NUM_DLYGNOST"},
        {"KatPers", "select IME_KAT_PERS from KATEGORIA_PERS where NUM_KAT_PERS = :%1", "NUM_KAT_PERS"},
        {"RabVr", "select RABVR_IME from RABVREME where NUM_RABVR = :%1", "NUM_RABVR"},
        {"SrokRab", "select IME_SROKRAB from TIP_SROKRAB where NUM_SROKRAB = :%1", "NUM_SROKRAB"},
        {"Ceh", "select IME_CEH from CEHOVE where NUM_CEH = :%1 and NUM_FIRMA = :F", "NUM_CEH"},
        {"CehZv", "select IME_ZVENO from ZVENA where NUM_ZVENO = :%1 and NUM_FIRMA = :F", "NUM_ZVENO"},
        {"ImeMestorabota",
         "select IME_MESTORABOTA from MESTORABOTA_FIRMA where NUM_MESTORABOTA = :%1 and NUM_FIRMA = :F",
         "NUM_MESTORABOTA"},
        {"Grad", "select GRAD from GRADOVE where POSTKOD = :%1", "POSTKOD"},
        {"Oblast", "select IMEOBLAST from OBLAST where NUMOBLAST = :%1", "NUMOBLAST"},
        {"UvoVid", "select IME_UVO from TIP_UVO where NUM_UVO = :%1", "NUM_UVO"},
        {"Pol", "select IMEPOL from POL where NUMPOL = :%1", "NUMPOL"},
        {"Gragdanstvo", "select IME_GRAGDANSTVO from GRAGDANSTVO where KOD_GRAGDANSTVO = :%1",
         "KOD_GRAGDANSTVO"},
        {"VidOsiguren", "select IME_OSIGUREN from VID_OSIGUREN where KOD_OSIGUREN = :%1", "KOD_OSIGUREN"},
        {"BIC", "select BIC from BANKA where NUMBANKA = :%1", "NUMBANKA"},
        {"BICZapl", "select BIC from BANKA where NUMBANKA = :%1", "NUMBANKA_ZAPL"},
        {"NumRpuGrad", "select GRAD from GRADOVE where POSTKOD = :%1", "NUMRPU"},
    };
    lookups->clear();
    // Statement text from the fixed table above only; every value is bound.
    QStringList columns;
    // The company is bound once as :F and shared by every company-scoped lookup.
    QVariantMap params = {{QStringLiteral(":F"), row.value(QStringLiteral("NUMFIRMA")).toInt()}};
    int i = 0;
    for (const Lookup& l : lookupsOf) {
        // Parameter names run from C0 and aliases from L1, because i is incremented between them.
        // The first entry gets :C0 and alias L1.
        const QString param = QStringLiteral("C%1").arg(i++);
        columns << u'(' + QString::fromLatin1(l.sql).arg(param) + QStringLiteral(") as L") +
                       QString::number(i);
        const QVariant code = row.value(QString::fromLatin1(l.column));
        // A missing code looks nothing up.
        params.insert(u':' + param,
                      code.isNull() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(code.toInt()));
    }
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral("select ") + columns.join(QStringLiteral(", ")) +
                 QStringLiteral(" from RDB$DATABASE"),
             params, error))
        return false;
    // The one-row RDB$DATABASE makes found true whenever the statement ran. Values are read back
    // in table order, the same order as the columns were built.
    const bool found = q.next();
    i = 0;
    for (const Lookup& l : lookupsOf)
        lookups->insert(QString::fromLatin1(l.name), found ? q.value(i++) : QVariant());
    q.finish();
    return true;
}

// Both loads finish before out is cleared, so a failure leaves out as it was. Keys are
// upper-cased, and each later insert replaces an earlier one: lookups override row columns and
// computed fields override both. A computed field "Klas" appears as "KLAS".
bool contractPrintRow(QSqlDatabase db, const QVariantMap& row, const ComputeContext& ctx, QVariantMap* out,
                      QString* error) {
    QVariantMap lookups;
    ComputeEnv env;
    if (!loadLookups(db, row, &lookups, error) || !loadComputeEnv(db, row, ctx, &env, error))
        return false;
    out->clear();
    for (auto it = row.cbegin(); it != row.cend(); ++it)
        out->insert(it.key().toUpper(), it.value());
    for (auto it = lookups.cbegin(); it != lookups.cend(); ++it)
        out->insert(it.key().toUpper(), it.value());
    const QVariantMap computed = computedFieldMap(computePersonFields(row, env));
    for (auto it = computed.cbegin(); it != computed.cend(); ++it)
        out->insert(it.key().toUpper(), it.value());
    return true;
}

} // namespace kolv::personnel
