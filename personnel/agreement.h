#pragma once
// Additional agreements to a labour contract: the scratch row of new terms proposed from the
// contract, the archive row that keeps the terms an agreement replaces, the contract columns an
// agreement writes, and the columns a restore puts back. Pure: rows by column name, dates as
// QDate (or QDateTime), no database.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace kolv::personnel {

inline const QString kNoInForceDate = QStringLiteral(" Дата влиза в сила не е попълнено ?!");
inline const QString kNothingToRestore = QStringLiteral(" Липсват данни възстановяване ?!");
inline const QString kAskRecordAgreement = QStringLiteral("  Запис на доп. споразумение ?!");
inline const QString kAskRestoreArchive = QStringLiteral("   Възстановяване от АРХИВ !");
inline const QString kAskNotifyAfterAgreement = QStringLiteral(" Желаете ли изход за уведомление към НОИ ?!");

// A column of the scratch row DOPSP_TEMP and the contract column (PERSONAL) it stands for.
struct AgreementColumn {
    QString scratch;
    QString contract;
};
// Every term of the scratch row with its contract column, in the order of the contract update.
const QList<AgreementColumn>& agreementColumns();
// The scratch row's own columns besides the terms (number, date, basis).
const QStringList& agreementHeaderColumns();

// The scratch row proposed from the contract ROW: number DSNUM, date TODAY and every term copied
// but the in-force date, the term end and the basis, which the clerk enters (left null).
QVariantMap proposeAgreement(const QVariantMap& contract, int dsnum, const QDate& today);

// The refusal of recording SCRATCH; empty when it may be recorded.
QString agreementRefusal(const QVariantMap& scratch);

// The archive row PERS_ARHIV written when SCRATCH is recorded over CONTRACT on TODAY: the
// contract's current terms, V_SILA_DATE the agreement's in-force date, ACT_DATE today, DOP_SP_NUM
// and DOP_SP_DATE the agreement's number and date, ACT_DATE_OLD the date from which the current
// terms were in force, SR_RAB_DATE the current term end.
QVariantMap archiveRowFor(const QVariantMap& contract, const QVariantMap& scratch, const QDate& today);

// The contract columns recording SCRATCH writes: every term (the salary rounded to two
// decimals), the agreement's number and date, and the term end (null when the agreement has
// none).
QVariantMap contractAfterAgreement(const QVariantMap& scratch);

// The contract columns a restore from the archive row ARCHIVE writes: the archived terms, the
// in-force date from ACT_DATE_OLD and the term end. The agreement's number and date, the
// additional leave days and the shift stay as they are.
QVariantMap contractAfterRestore(const QVariantMap& archive);

} // namespace kolv::personnel
