#include "personnel/contract_store.h"

#include "core/dates.h"
#include "core/encoding.h"
#include "core/money.h"
#include "personnel/validation.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>

namespace kolv::personnel {

namespace {

bool fail(QString* error, const QString& text) {
    if (error)
        *error = text;
    return false;
}

bool failQuery(QString* error, const QSqlQuery& q) {
    return fail(error, q.lastError().text());
}

bool run(QSqlQuery& q, const QString& sql, const QVariantMap& params, QString* error) {
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        return failQuery(error, q);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    return q.exec() || failQuery(error, q);
}

QVariant stamp(const QDate& d) {
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType::fromType<QDateTime>());
}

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

bool inTransaction(QSqlDatabase db, QString* error, const std::function<bool()>& work) {
    if (!db.transaction())
        return fail(error, db.lastError().text());
    if (!work()) {
        db.rollback();
        return false;
    }
    if (!db.commit()) {
        const QString why = db.lastError().text();
        db.rollback();
        return fail(error, why);
    }
    return true;
}

// Tables whose rows are built for one calculation, print or file and never kept: their rows do
// not make a person undeletable.
bool isWorkingTable(const QString& table) {
    static const QStringList working = {QStringLiteral("VEDF_TEMP"), QStringLiteral("VEDF_RABTEMP"),
                                        QStringLiteral("VEDF_SUMTEMP"), QStringLiteral("VEDF_SHIFYR"),
                                        QStringLiteral("STATISTIKA_GOD_SRSPIS")};
    return table.endsWith(QStringLiteral("_TEMP")) || working.contains(table);
}

} // namespace

int proposeShifyr(QSqlDatabase db, QString* error) {
    QVariant v;
    if (!single(db, QStringLiteral("select max(SHIFYR) + 1 as SHIFYRNEW from PERSONAL"), {}, &v, error))
        return -1;
    return v.isNull() ? 1 : v.toInt();
}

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

bool insertNewContract(QSqlDatabase db, const NewContract& c, QString* error) {
    for (const QString& name : {c.ime, c.prez, c.fam}) {
        QString why;
        if (!checkInputText(name, &why))
            return fail(error, why);
        why = nameRefusal(name);
        if (!why.isEmpty())
            return fail(error, why);
    }
    QSqlQuery q(db);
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

const QStringList& contractDateColumns() {
    static const QStringList cols = {QStringLiteral("LK_DATE"),     QStringLiteral("DOG_DATE"),
                                     QStringLiteral("DOG_DATESKL"), QStringLiteral("V_SILA_DATE"),
                                     QStringLiteral("MOLBA_DATE"),  QStringLiteral("DIPLOM_DATE"),
                                     QStringLiteral("SR_RAB_DATE"), QStringLiteral("UVO_ZAP_DATE"),
                                     QStringLiteral("UVO_DATE"),    QStringLiteral("UVO_MOLBA_DATE")};
    return cols;
}

const QStringList& contractSavedColumns() {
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

bool isMemoColumn(const QString& column) {
    return column == u"KTDOP" || column == u"UVO_VYV_VRYZKA" || column == u"UVO_PRICHINI";
}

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
    const RowCheck check = checkContractRow(row);
    if (!check.refusals.isEmpty())
        return fail(error, check.refusals.join(u'\n'));
    const int shifyr = row.value(QStringLiteral("SHIFYR")).toInt();
    if (shifyr <= 0)
        return fail(error, QStringLiteral(" Не е избрано лице ?!"));
    QStringList sets;
    QVariantMap params;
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
    params.insert(QStringLiteral(":SHIFYR"), shifyr);
    const QString sql = QStringLiteral("update PERSONAL set ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" where SHIFYR = :SHIFYR");
    return inTransaction(db, error, [&] {
        QSqlQuery q(db);
        if (!run(q, sql, params, error))
            return false;
        if (q.numRowsAffected() == 0)
            return fail(error, QStringLiteral("Няма лице с шифър %1.").arg(shifyr));
        return true;
    });
}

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
    tables.finish();
    QStringList found;
    for (const QString& table : std::as_const(names)) {
        if (table == u"PERSONAL" || table == u"INVALIDI" || isWorkingTable(table))
            continue;
        QVariant v;
        QString why;
        if (!single(db,
                    QStringLiteral("select first 1 1 from ") + table +
                        QStringLiteral(" where SHIFYR = :SHIFYR"),
                    {{QStringLiteral(":SHIFYR"), shifyr}}, &v, &why)) {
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
    return inTransaction(db, error, [&] {
        QSqlQuery q(db);
        const QVariantMap p = {{QStringLiteral(":NSHIFYR"), shifyr}};
        return run(q, QStringLiteral("delete from INVALIDI where SHIFYR = :NSHIFYR"), p, error) &&
               run(q, QStringLiteral("delete from PERSONAL where SHIFYR = :NSHIFYR"), p, error);
    });
}

QDate loadInvalidDate(QSqlDatabase db, int shifyr, QString* error) {
    QVariant v;
    if (!single(db, QStringLiteral("select DATEINVALIDNOST from INVALIDI where SHIFYR = :SHIFYR"),
                {{QStringLiteral(":SHIFYR"), shifyr}}, &v, error))
        return {};
    return dateValue(v);
}

bool saveInvalidDate(QSqlDatabase db, int shifyr, const QDate& date, QString* error) {
    QSqlQuery q(db);
    if (!date.isValid())
        return run(q, QStringLiteral("delete from INVALIDI where SHIFYR = :SHIFYR"),
                   {{QStringLiteral(":SHIFYR"), shifyr}}, error);
    return run(
        q, QStringLiteral("update or insert into INVALIDI (SHIFYR, DATEINVALIDNOST) values (:SHIFYR, :D)"),
        {{QStringLiteral(":SHIFYR"), shifyr}, {QStringLiteral(":D"), stamp(date)}}, error);
}

int loadExcludedDays(QSqlDatabase db, int shifyr, QString* error) {
    QVariant otp, ved;
    const QVariantMap p = {{QStringLiteral(":NSHIFYR"), shifyr}};
    if (!single(db,
                QStringLiteral(
                    "select sum(DNI_OTP) as DNI from OTP_G where SHIFYR = :NSHIFYR and NVID_OTP in (3, 16)"),
                p, &otp, error) ||
        !single(db, QStringLiteral("select sum(SAMOOTL_DNI) as DNI from VEDOMOST where SHIFYR = :NSHIFYR"), p,
                &ved, error))
        return 0;
    return otp.toInt() + ved.toInt();
}

bool loadComputeEnv(QSqlDatabase db, const QVariantMap& row, const ComputeContext& ctx, ComputeEnv* env,
                    QString* error) {
    *env = {};
    QSqlQuery q(db);
    if (!run(q,
             QStringLiteral(
                 "select KLAS_PROCENT, NOSTEN_TRUD_LV, MIN_PRAG_1, MIN_PRAG_2, MIN_PRAG_3, MIN_PRAG_4, "
                 "MIN_PRAG_5, MIN_PRAG_6, MIN_PRAG_7, MIN_PRAG_8, MIN_PRAG_9 from FIRMI "
                 "where NUMFIRMA = :NUMFIRMA"),
             {{QStringLiteral(":NUMFIRMA"), row.value(QStringLiteral("NUMFIRMA")).toInt()}}, error))
        return false;
    if (q.next()) {
        env->company.klasProcent = q.value(0).toDouble();
        if (!q.value(1).isNull())
            env->company.nostenTrudLv = q.value(1).toDouble();
        for (int i = 0; i < 9; ++i)
            if (!q.value(2 + i).isNull())
                env->company.minPrag.at(size_t(i)) = q.value(2 + i).toInt();
    }
    q.finish();
    const QString ggggmm = ctx.ggggmm.isEmpty() ? monthKey(ctx.today) : ctx.ggggmm;
    QVariant v;
    if (!single(db, QStringLiteral("select NORMVR from GODMES where GGGGMM = :GGGGMM"),
                {{QStringLiteral(":GGGGMM"), ggggmm}}, &v, error))
        return false;
    if (!v.isNull())
        env->normvr = v.toInt();
    if (!single(db, QStringLiteral("select RABVR_CHAS from RABVREME where NUM_RABVR = :NUM_RABVR"),
                {{QStringLiteral(":NUM_RABVR"), row.value(QStringLiteral("NUM_RABVR")).toInt()}}, &v, error))
        return false;
    if (!v.isNull())
        env->rabvrChas = v.toDouble();
    QString why;
    env->reference.excludedDays = loadExcludedDays(db, row.value(QStringLiteral("SHIFYR")).toInt(), &why);
    if (!why.isEmpty())
        return fail(error, why);
    env->reference.reportingMonth = ctx.reportingMonth;
    env->reference.monthStart = monthStart(ggggmm);
    env->reference.today = ctx.today;
    env->godSlBel = ctx.godSlBel;
    return true;
}

bool loadLookups(QSqlDatabase db, const QVariantMap& row, QVariantMap* lookups, QString* error) {
    // name, statement on the row's code (the company's code tables also on its company)
    struct Lookup {
        const char* name;
        const char* sql;
        const char* column;
        bool perFirm;
    };
    static const Lookup lookupsOf[] = {
        {"KT", "select KT_TEXT from KT where KOD_KT = :C", "KOD_KT", false},
        {"UvoKT", "select KT_TEXT from KT where KOD_KT = :C", "UVO_KOD_KT", false},
        {"Obrazovanie", "select IME_OBRAZOV from OBRAZOVANIE where KOD_OBRAZOV = :C", "KOD_OBRAZOV", false},
        {"Dlygnost", "select IME_DLYGNOST from DLYGN_FIRMA where NUM_DLYGNOST = :C and NUM_FIRMA = :F",
         "NUM_DLYGNOST", true},
        {"NKPD", "select KOD_NKPD from DLYGN_FIRMA where NUM_DLYGNOST = :C and NUM_FIRMA = :F",
         "NUM_DLYGNOST", true},
        {"KatPers", "select IME_KAT_PERS from KATEGORIA_PERS where NUM_KAT_PERS = :C", "NUM_KAT_PERS", false},
        {"RabVr", "select RABVR_IME from RABVREME where NUM_RABVR = :C", "NUM_RABVR", false},
        {"SrokRab", "select IME_SROKRAB from TIP_SROKRAB where NUM_SROKRAB = :C", "NUM_SROKRAB", false},
        {"Ceh", "select IME_CEH from CEHOVE where NUM_CEH = :C and NUM_FIRMA = :F", "NUM_CEH", true},
        {"CehZv", "select IME_ZVENO from ZVENA where NUM_ZVENO = :C and NUM_FIRMA = :F", "NUM_ZVENO", true},
        {"ImeMestorabota",
         "select IME_MESTORABOTA from MESTORABOTA_FIRMA where NUM_MESTORABOTA = :C and NUM_FIRMA = :F",
         "NUM_MESTORABOTA", true},
        {"Grad", "select GRAD from GRADOVE where POSTKOD = :C", "POSTKOD", false},
        {"Oblast", "select IMEOBLAST from OBLAST where NUMOBLAST = :C", "NUMOBLAST", false},
        {"UvoVid", "select IME_UVO from TIP_UVO where NUM_UVO = :C", "NUM_UVO", false},
        {"Pol", "select IMEPOL from POL where NUMPOL = :C", "NUMPOL", false},
        {"Gragdanstvo", "select IME_GRAGDANSTVO from GRAGDANSTVO where KOD_GRAGDANSTVO = :C",
         "KOD_GRAGDANSTVO", false},
        {"VidOsiguren", "select IME_OSIGUREN from VID_OSIGUREN where KOD_OSIGUREN = :C", "KOD_OSIGUREN",
         false},
        {"BIC", "select BIC from BANKA where NUMBANKA = :C", "NUMBANKA", false},
        {"BICZapl", "select BIC from BANKA where NUMBANKA = :C", "NUMBANKA_ZAPL", false},
        {"NumRpuGrad", "select GRAD from GRADOVE where POSTKOD = :C", "NUMRPU", false},
    };
    lookups->clear();
    const QVariant firm = row.value(QStringLiteral("NUMFIRMA"));
    for (const Lookup& l : lookupsOf) {
        const QVariant code = row.value(QString::fromLatin1(l.column));
        QVariant v;
        if (!code.isNull()) {
            QVariantMap p = {{QStringLiteral(":C"), code.toInt()}};
            if (l.perFirm)
                p.insert(QStringLiteral(":F"), firm.toInt());
            if (!single(db, QString::fromLatin1(l.sql), p, &v, error))
                return false;
        }
        lookups->insert(QString::fromLatin1(l.name), v);
    }
    return true;
}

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
