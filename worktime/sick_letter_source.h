#pragma once
// The data connection of the cover letter to the sick-leave files (RvDtSPrPismoBoln): the
// counts of the listed documents by category with their attachments, and the payroll month and
// the two dates the clerk gave the letter.
#include "export/report_data.h"
#include "worktime/sick_files.h"

#include <QSqlDatabase>
#include <QVariantMap>

namespace kolv::worktime {

// One row: SDokVid_9_k and SPrilogDokBroi_18_k of the six categories (an empty sum blank),
// VedBolnMM, VedBolnGGGG, VedDateIzpl, VedDatePodavane ("dd.MM.yyyy").
report::DataSet sickLetterDataSet(const QList<PopoRow>& rows, const SickFileLetter& letter);

// The letter of the rows the window lists, as the clerk filled it.
void setSickLetterSource(report::DataRegistry& registry, const QList<PopoRow>& rows,
                         const SickFileLetter& letter);

// The letter over the documents whose first day lies in the month of the print's parameters,
// paid, both dates today.
void registerSickLetterSource(report::DataRegistry& registry);

// The declaration annex of the sick-leave certificate DOCUMENT (BOLN2007 columns): the document
// with its row of the institute's files (the person's documents starting on its first day, the
// one of its number).
bool loadAnnexRow(QSqlDatabase db, int firm, const QVariantMap& document, QVariantMap* out, QString* error);

// RvDtSPOPO2007 of the annex for the print's person: the last certificate (kinds 1-7) starting in
// the print's month.
void registerAnnexSources(report::DataRegistry& registry);

} // namespace kolv::worktime
