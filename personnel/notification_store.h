#pragma once
// Notifications of contracts in the database: a row UVEDOMLENIE_NOI built from a person's
// contract and inserted, the company's rows and their counts (UVED_NOI_KOREKC), a correction or
// deletion of a row, and the file "UTD2003.txt" of the company's rows.
#include "personnel/notification.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace kolv::personnel {

// What a notification of TYPE of the person reads: the contract, the company, the position, the
// oldest archived state, the agreement number and the norm hours of month GGGGMM (may be empty).
bool loadNotificationInput(QSqlDatabase db, int shifyr, int type, const QString& ggggmm,
                           NotificationInput* in, QString* error);

// Builds the person's notification of TYPE and inserts it; *AUTONUM gets its key. Refused
// (nothing written) without a person, for a termination without a termination date, or when a
// value does not fit its column.
bool addNotification(QSqlDatabase db, int shifyr, int type, const QString& ggggmm, int* autonum,
                     QString* error);

// The company's rows in the order of AUTONUM.
bool loadNotifications(QSqlDatabase db, int firm, QList<QVariantMap>* rows, QString* error);

// The company's counts: BROIZAPISI, KODKOREKC_0, KODKOREKC_1, KODKOREKC_2.
bool loadNotificationCounts(QSqlDatabase db, int firm, QVariantMap* counts, QString* error);

// The text columns of a row the clerk may edit and that go into the file.
const QStringList& notificationTextColumns();

// Changes columns of row AUTONUM (COLUMN -> value); a value that does not fit its column, or a
// text with a double quote or a comma, is refused and nothing is written.
bool updateNotification(QSqlDatabase db, int autonum, const QVariantMap& values, QString* error);
bool deleteNotification(QSqlDatabase db, int autonum, QString* error);

// Writes the company's rows to FOLDER/UTD2003.txt whole or not at all (*path gets the path);
// no rows or a text the file cannot hold is refused and no file is written.
bool writeNotificationFile(QSqlDatabase db, int firm, const QString& folder, QString* path, QString* error);

} // namespace kolv::personnel
