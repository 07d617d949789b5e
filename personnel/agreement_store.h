#pragma once
// Additional agreements in the database: the person's scratch row DOPSP_TEMP (one per person, so
// that workstations preparing agreements for different persons do not overwrite each other),
// its proposal from the contract, recording (archive row and contract update in one
// transaction), the archive PERS_ARHIV and the restore of its last row.
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

namespace kolv::personnel {

// Largest agreement number of company FIRM among contracts whose latest agreement is dated in
// TODAY's calendar year, plus one; 1 when there is none. -1 on an error.
int proposeAgreementNumber(QSqlDatabase db, int firm, const QDate& today, QString* error);

// The person's scratch row (dates as QDate, the legal-basis text as QString); an empty map when
// none was prepared. False on a database error.
bool loadAgreement(QSqlDatabase db, int shifyr, QVariantMap* scratch, QString* error);

// Saves SCRATCH as the person's scratch row (replacing the earlier one); its values are checked
// against their columns first.
bool saveAgreement(QSqlDatabase db, int shifyr, const QVariantMap& scratch, QString* error);

// Proposes and saves the scratch row from the person's contract: the next agreement number of
// the company, TODAY, the current terms. *SCRATCH gets the row.
bool prepareAgreement(QSqlDatabase db, int shifyr, const QDate& today, QVariantMap* scratch, QString* error);

// Records the person's scratch row on TODAY in one transaction: the archive row of the terms it
// replaces and the contract update. Refused without a person, a scratch row or an in-force
// date. *AUTONUM gets the archive row's key.
bool recordAgreement(QSqlDatabase db, int shifyr, const QDate& today, int* autonum, QString* error);

// The person's archive rows in the order recorded.
bool loadArchive(QSqlDatabase db, int shifyr, QList<QVariantMap>* rows, QString* error);

// Restores the contract from the person's last archive row and deletes that row, in one
// transaction; refused with kNothingToRestore when there is none.
bool restoreAgreement(QSqlDatabase db, int shifyr, QString* error);

} // namespace kolv::personnel
