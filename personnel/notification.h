#pragma once
// Notifications of labour contracts to the revenue agency: the row UVEDOMLENIE_NOI built from a
// contract (new contract, additional agreement, termination) and the file "UTD2003.txt" of a
// company's rows. Pure: rows by column name, no database.
#include "core/file_writer.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kolv::personnel {

inline const QString kUtdFileName = QStringLiteral("UTD2003.txt");
inline const QString kNoContractForNotice = QStringLiteral(" Липсват данни за тр.договор ?!");
inline const QString kAskNotification = QStringLiteral(" Запис на уведомление към тр. договор ?!");
inline const QString kNoNotificationsToWrite = QStringLiteral("  Липсват данни за запис ?!");

enum NotificationType { NoticeNewContract = 1, NoticeAgreement = 2, NoticeTermination = 3 };

// The agency's two-character code of the legal basis KOD_KT; empty for a basis it has no code for.
QString basisCode(std::optional<int> kodKt);

// Everything a notification row is built from.
struct NotificationInput {
    int type = NoticeNewContract;
    int firm = 0;
    QVariantMap contract;           // the person's PERSONAL row
    QString bulstat;                // FIRMI.BULSTAT
    QString activity, activityCode; // FIRMI.DEINOST_NKID_FIRMA, KOD_NKID_FIRMA
    QString position, positionCode; // DLYGN_FIRMA.IME_DLYGNOST, KOD_NKPD of the person's position
    // The oldest archived state of the contract (the first contract's terms), when there is one.
    bool archived = false;
    std::optional<int> archivedKodKt;
    QDate archivedTermEnd;
    QVariant agreementNumber;     // DSNUM of the person's agreement (type 2)
    std::optional<int> normHours; // GODMES.NORMVR_CHASA of the working month
};

// The row UVEDOMLENIE_NOI (without AUTONUM) of IN: regular data, identification by EGN, the names,
// position and activity in upper case, the contract's (or for an agreement the agreement's)
// number and date split into parts, the salary (an hourly rate times the month's norm hours),
// the term end (a termination takes basis and term end from the oldest archived state), the
// termination date and the source flag. Empty with *error when the type is not 1, 2 or 3, a
// termination has no termination date or the company's code is longer than the column.
QVariantMap buildNotification(const NotificationInput& in, QString* error);

// The refusal of a text bound for the file that holds a double quote or a comma; empty when the
// text may be written. LABEL names the field.
QString fileTextRefusal(const QString& text, const QString& label);

// The 25 fields of a row's line.
QList<Field> utdRecord(const QVariantMap& row);

// The whole file of ROWS in the order given: cp1251, CRLF, one 0x1A at the end. No rows, or a
// text the file cannot hold (the row named), is refused with *error and gives nothing.
QByteArray utdFileBytes(const QList<QVariantMap>& rows, QString* error);

} // namespace kolv::personnel
