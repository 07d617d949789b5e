#pragma once
// The data connections of the sick-pay statement (RvPrFishBoln): the person and the benefit
// document with the base's sums and averages (RvDtSFishBolnHead), the base months
// (RvDtSBolnBaza) and the sick-pay lines of the month's payroll with their payers (RvDtSFishBoln).
#include "export/report_data.h"
#include "worktime/sick_leave.h"

#include <QSqlDatabase>
#include <QVariantMap>

#include <optional>

namespace kolv::worktime {

struct SickSlipChoice {
    int shifyr = 0;
    QString month;                    // the payroll month (GGGGMM) whose sick-pay lines are listed
    QVariantMap document;             // the benefit document (BOLN2007 columns)
    std::optional<BaseWindow> window; // the base months listed
    std::optional<int> percent;       // the paid percentage of the base's average gross
};

struct SickSlipData {
    report::DataSet head, base, paid;
};

bool loadSickSlip(QSqlDatabase db, const SickSlipChoice& choice, SickSlipData* out, QString* error);
void setSickSlipSources(report::DataRegistry& registry, const SickSlipData& data);

// The statement of the print's person and month: the person's last document that overlaps the
// month, its kind's percentage, the six months before the month it starts in.
void registerSickSlipSources(report::DataRegistry& registry);

} // namespace kolv::worktime
