#pragma once
// The institute's sick-leave description file "POPO2007.txt" (one line per document) and its
// accompanying letter "POPP2007.txt" (one line): comma-separated values in cp1251, CRLF, one
// 0x1A at the end, every line closed by the source identifier "900000017". Pure: the rows come
// from VIEWBOLN_POPO2007, by column name.
#include "core/file_writer.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kolv::worktime {

// One row of VIEWBOLN_POPO2007 by its column names; dates as QDate.
using PopoRow = QVariantMap;

inline const QString kPopoFileName = QStringLiteral("POPO2007.txt");
inline const QString kPoppFileName = QStringLiteral("POPP2007.txt");
inline const QString kNoSickDataToWrite = QStringLiteral("  Липсват данни за запис ?!");

// The institute's categories of documents, in the order of the letter's totals.
inline const QList<int> kSickCategories = {0, 1, 2, 3, 6, 7};

// A category's total over a list: the number of its documents (0 when none) and the sum of
// their attachments (empty when no document of the category gives a number).
struct SickCategoryTotal {
    int category = 0;
    int count = 0;
    std::optional<qint64> attachments;
};
// The totals of the six categories, in the order of kSickCategories.
QList<SickCategoryTotal> sickFileTotals(const QList<PopoRow>& rows);
// The same as SumDokVid_9_k and SumPrilogDokBroi_18_k (null for an empty sum).
QVariantMap sickFileTotalsMap(const QList<SickCategoryTotal>& totals);

// The company's values the files carry (FIRMI, towns by the postcodes of issue).
struct SickFileCompany {
    QString bulstat;
    QString bossIme, bossPrez, bossFam, bossDlygnost, bossEgn;
    QVariant bossCountry;
    QString bossLk;
    QDate bossLkDate;
    QString bossLkTown;
    QString submitterEgn;
    QVariant submitterCountry;
    QString submitterIme, submitterPrez, submitterFam, submitterLk;
    QDate submitterLkDate;
    QString submitterLkTown;
};

// What the clerk gives the letter.
struct SickFileLetter {
    bool paid = true; // "Изплатена"; false: "Неизплатена"
    QString vedMonth; // payroll month and year as typed (digits only)
    QString vedYear;
    QDate paidOn;      // date of payment or accrual
    QDate submittedOn; // date of submission
};
// The payroll month and year fields proposed for a period starting on FROM.
void proposeLetterMonth(const QDate& from, SickFileLetter* letter);
// False with *error when the month or year field holds anything but digits.
bool checkSickFileLetter(const SickFileLetter& letter, QString* error);

// The fields of a row's line (positions 1-116) and of the letter (1-45).
QList<Field> popoRecord(const PopoRow& row, const SickFileCompany& company);
QList<Field> poppRecord(const SickFileCompany& company, const SickFileLetter& letter,
                        const QList<SickCategoryTotal>& totals);

// The whole files; an empty list is refused with kNoSickDataToWrite, a letter with a wrong
// month or year field with its message, a text the code page cannot hold with the writer's.
QByteArray popoFileBytes(const QList<PopoRow>& rows, const SickFileCompany& company, QString* error);
QByteArray poppFileBytes(const QList<PopoRow>& rows, const SickFileCompany& company,
                         const SickFileLetter& letter, QString* error);

// Writes the file under its fixed name into FOLDER, whole or not at all (an earlier file of the
// name stays on failure); *path gets the file's path.
bool writePopoFile(const QString& folder, const QList<PopoRow>& rows, const SickFileCompany& company,
                   QString* error, QString* path = nullptr);
bool writePoppFile(const QString& folder, const QList<PopoRow>& rows, const SickFileCompany& company,
                   const SickFileLetter& letter, QString* error, QString* path = nullptr);

} // namespace kolv::worktime
