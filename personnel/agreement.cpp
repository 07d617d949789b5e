/*
 * Builds the value maps of an agreement that changes a labour contract. proposeAgreement fills the
 * scratch fields from the contract, and agreementRefusal rejects them without an in-force date.
 * archiveRowFor keeps the contract's values from before the change, and contractAfterAgreement
 * gives the contract's new column values. contractAfterRestore turns an archive row back into
 * contract values. The archive row stores the old in-force date as ACT_DATE_OLD, and a restore
 * puts it back as V_SILA_DATE.
 */
#include "personnel/agreement.h"

#include "core/money.h"

#include <QDateTime>

namespace kolv::personnel {

namespace {

// A null or invalid variant gives an invalid QDate, and a QDate is returned as it is. Anything
// else goes through toDateTime, so a date-time loses its time of day and an unconvertible value
// gives an invalid date.
QDate dateValue(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QDate();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return v.toDateTime().date();
}

// An invalid or missing date becomes a null variant, so the maps hold either a real QDate or null,
// never an invalid date.
QVariant dateOrNull(const QVariant& v) {
    const QDate d = dateValue(v);
    return d.isValid() ? QVariant(d) : QVariant();
}

// Null stays null instead of becoming 0. Any other value is read as a double and rounded by
// roundMoney.
QVariant roundedSalary(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QVariant();
    return QVariant(roundMoney(v.toDouble()));
}

// Columns archived as they stand (besides those with values of their own).
const QStringList& archivedColumns() {
    // Each of these is copied from the contract unchanged. The dates are set separately in
    // archiveRowFor.
    static const QStringList list = {
        QStringLiteral("NUMFIRMA"),      QStringLiteral("SHIFYR"),         QStringLiteral("NUM_CEH"),
        QStringLiteral("NUM_ZVENO"),     QStringLiteral("NUM_SMIANA"),     QStringLiteral("NUM_STATNO"),
        QStringLiteral("NUM_STATNO_GR"), QStringLiteral("NUM_SCHET"),      QStringLiteral("NUM_SCHET_GR"),
        QStringLiteral("NUM_KAT_PERS"),  QStringLiteral("KOD_KT"),         QStringLiteral("KTDOP"),
        QStringLiteral("SPECIALNOST"),   QStringLiteral("SROK_RABOTA"),    QStringLiteral("ZAPLATA"),
        QStringLiteral("USL_TRUD_T"),    QStringLiteral("NOSTEN_TRUD"),    QStringLiteral("RABOTA_SYB_NED"),
        QStringLiteral("KAT_PENS"),      QStringLiteral("DOP_FUNK_LV"),    QStringLiteral("DOP_FUNK_TXT"),
        QStringLiteral("NUM_DLYGNOST"),  QStringLiteral("KOD_OBRAZOV"),    QStringLiteral("NUM_RABVR"),
        QStringLiteral("NUM_SROKRAB"),   QStringLiteral("DOP_OTPUSK_DNI"), QStringLiteral("NUM_MESTORABOTA"),
    };
    return list;
}

// Columns a restore puts back as archived (besides the in-force date and the term end).
const QStringList& restoredColumns() {
    // NUMFIRMA, SHIFYR and DOP_OTPUSK_DNI are archived but are not in this list, so a restore
    // leaves them out of its map.
    static const QStringList list = {
        QStringLiteral("NUM_CEH"),        QStringLiteral("NUM_ZVENO"),       QStringLiteral("NUM_STATNO"),
        QStringLiteral("NUM_STATNO_GR"),  QStringLiteral("NUM_SCHET"),       QStringLiteral("NUM_SCHET_GR"),
        QStringLiteral("NUM_KAT_PERS"),   QStringLiteral("KOD_OBRAZOV"),     QStringLiteral("SPECIALNOST"),
        QStringLiteral("NUM_DLYGNOST"),   QStringLiteral("KOD_KT"),          QStringLiteral("KTDOP"),
        QStringLiteral("NUM_RABVR"),      QStringLiteral("NUM_SROKRAB"),     QStringLiteral("SROK_RABOTA"),
        QStringLiteral("ZAPLATA"),        QStringLiteral("USL_TRUD_T"),      QStringLiteral("NOSTEN_TRUD"),
        QStringLiteral("RABOTA_SYB_NED"), QStringLiteral("KAT_PENS"),        QStringLiteral("DOP_FUNK_LV"),
        QStringLiteral("DOP_FUNK_TXT"),   QStringLiteral("NUM_MESTORABOTA"),
    };
    return list;
}

// These are the two date fields of the scratch. proposeAgreement leaves them empty, and
// contractAfterAgreement stores them through dateOrNull.
bool isDateTerm(const QString& scratch) {
    return scratch == u"DSSRDATE" || scratch == u"DSVSILA_DATA";
}

} // namespace

const QList<AgreementColumn>& agreementColumns() {
    static const QList<AgreementColumn> list = {
        {QStringLiteral("DSKT"), QStringLiteral("KOD_KT")},
        {QStringLiteral("DSKTDOP"), QStringLiteral("KTDOP")},
        {QStringLiteral("DSSR"), QStringLiteral("NUM_SROKRAB")},
        {QStringLiteral("DSSRTEXT"), QStringLiteral("SROK_RABOTA")},
        {QStringLiteral("DSSRDATE"), QStringLiteral("SR_RAB_DATE")},
        {QStringLiteral("DSCEH"), QStringLiteral("NUM_CEH")},
        {QStringLiteral("DSCEHZVENO"), QStringLiteral("NUM_ZVENO")},
        {QStringLiteral("DSSTAT"), QStringLiteral("NUM_STATNO")},
        {QStringLiteral("DSSTATGR"), QStringLiteral("NUM_STATNO_GR")},
        {QStringLiteral("DSSCHET"), QStringLiteral("NUM_SCHET")},
        {QStringLiteral("DSSCHETGR"), QStringLiteral("NUM_SCHET_GR")},
        {QStringLiteral("DSDLYG"), QStringLiteral("NUM_DLYGNOST")},
        {QStringLiteral("DSKATPERS"), QStringLiteral("NUM_KAT_PERS")},
        {QStringLiteral("DSRABVR"), QStringLiteral("NUM_RABVR")},
        {QStringLiteral("DSDOP_OTPUSK_DNI"), QStringLiteral("DOP_OTPUSK_DNI")},
        {QStringLiteral("DSZAPLATA"), QStringLiteral("ZAPLATA")},
        {QStringLiteral("DSUSLTRUD_T"), QStringLiteral("USL_TRUD_T")},
        {QStringLiteral("DSNTRUD"), QStringLiteral("NOSTEN_TRUD")},
        {QStringLiteral("DSKATPENS"), QStringLiteral("KAT_PENS")},
        {QStringLiteral("DSVSILA_DATA"), QStringLiteral("V_SILA_DATE")},
        {QStringLiteral("DSKOD_OBR"), QStringLiteral("KOD_OBRAZOV")},
        {QStringLiteral("DSSPECIALNOST"), QStringLiteral("SPECIALNOST")},
        {QStringLiteral("DSDOP_FUNK_LV"), QStringLiteral("DOP_FUNK_LV")},
        {QStringLiteral("DSDOP_FUNK_TXT"), QStringLiteral("DOP_FUNK_TXT")},
        {QStringLiteral("DSMESTORABOTA"), QStringLiteral("NUM_MESTORABOTA")},
    };
    return list;
}

const QStringList& agreementHeaderColumns() {
    static const QStringList list = {QStringLiteral("DSNUM"), QStringLiteral("DSDATE"),
                                     QStringLiteral("DSOSN_MOLBA")};
    return list;
}

// Every term field is copied from its contract column, except the two dates, which start null.
// Example: a contract with ZAPLATA 1200 gives DSZAPLATA 1200, but DSSRDATE is null even if
// SR_RAB_DATE is set. The reason (DSOSN_MOLBA) also starts null.
QVariantMap proposeAgreement(const QVariantMap& contract, int dsnum, const QDate& today) {
    QVariantMap s;
    s.insert(QStringLiteral("DSNUM"), dsnum);
    s.insert(QStringLiteral("DSDATE"), today);
    s.insert(QStringLiteral("DSOSN_MOLBA"), QVariant());
    for (const AgreementColumn& c : agreementColumns())
        s.insert(c.scratch, isDateTerm(c.scratch) ? QVariant() : contract.value(c.contract));
    return s;
}

// An empty string means the scratch is accepted. A missing, null or unconvertible DSVSILA_DATA
// gives kNoInForceDate.
QString agreementRefusal(const QVariantMap& scratch) {
    if (!dateValue(scratch.value(QStringLiteral("DSVSILA_DATA"))).isValid())
        return kNoInForceDate;
    return QString();
}

// The row is built from the contract before the agreement is applied. V_SILA_DATE is the
// agreement's new in-force date, while the contract's current one goes to ACT_DATE_OLD. ACT_DATE
// is TODAY.
QVariantMap archiveRowFor(const QVariantMap& contract, const QVariantMap& scratch, const QDate& today) {
    QVariantMap a;
    for (const QString& c : archivedColumns())
        a.insert(c, contract.value(c));
    a.insert(QStringLiteral("V_SILA_DATE"), dateOrNull(scratch.value(QStringLiteral("DSVSILA_DATA"))));
    a.insert(QStringLiteral("ACT_DATE"), today);
    a.insert(QStringLiteral("DOP_SP_NUM"), scratch.value(QStringLiteral("DSNUM")));
    a.insert(QStringLiteral("SR_RAB_DATE"), dateOrNull(contract.value(QStringLiteral("SR_RAB_DATE"))));
    // contractAfterRestore reads this column back as V_SILA_DATE, so it must hold the in-force
    // date from before the agreement.
    a.insert(QStringLiteral("ACT_DATE_OLD"), dateOrNull(contract.value(QStringLiteral("V_SILA_DATE"))));
    a.insert(QStringLiteral("DOP_SP_DATE"), dateOrNull(scratch.value(QStringLiteral("DSDATE"))));
    return a;
}

// Each scratch field is written to its contract column. Dates are normalised to a date or null,
// and ZAPLATA is rounded or left null. DSOSN_MOLBA is not carried to the contract.
QVariantMap contractAfterAgreement(const QVariantMap& scratch) {
    QVariantMap p;
    for (const AgreementColumn& c : agreementColumns()) {
        const QVariant v = scratch.value(c.scratch);
        if (isDateTerm(c.scratch))
            p.insert(c.contract, dateOrNull(v));
        else if (c.contract == u"ZAPLATA")
            p.insert(c.contract, roundedSalary(v));
        else
            p.insert(c.contract, v);
    }
    p.insert(QStringLiteral("DOP_SP_NUM"), scratch.value(QStringLiteral("DSNUM")));
    p.insert(QStringLiteral("DOP_SP_DATE"), dateOrNull(scratch.value(QStringLiteral("DSDATE"))));
    return p;
}

// Only the restored columns and the two dates are returned. Columns left out of the map are not
// set by it.
QVariantMap contractAfterRestore(const QVariantMap& archive) {
    QVariantMap p;
    for (const QString& c : restoredColumns())
        p.insert(c, archive.value(c));
    p.insert(QStringLiteral("V_SILA_DATE"), dateOrNull(archive.value(QStringLiteral("ACT_DATE_OLD"))));
    p.insert(QStringLiteral("SR_RAB_DATE"), dateOrNull(archive.value(QStringLiteral("SR_RAB_DATE"))));
    return p;
}

} // namespace kolv::personnel
