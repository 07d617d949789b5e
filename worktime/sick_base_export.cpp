/*
 * Defines the grid columns of a person's sick-pay base months and fills a spreadsheet table from
 * the query execBaseList runs.
 */
#include "worktime/sick_base_export.h"

#include "worktime/sick_leave_store.h"

#include <QSqlQuery>

namespace kolv::worktime {

using kolv::xlsx::CellKind;

const QList<kolv::xlsx::Column>& sickBaseColumns() {
    // Built once on the first call and returned by reference. The order of the entries is the
    // column order. Each entry pairs a database column name with its title and cell kind, and the
    // amounts in leva use Money.
    static const QList<kolv::xlsx::Column> columns = {
        {QStringLiteral("GGGGMM"), QStringLiteral("Ггггмм"), CellKind::Text},
        {QStringLiteral("RAB_DNI"), QStringLiteral("Раб.дни"), CellKind::Number},
        {QStringLiteral("OTR_DNI"), QStringLiteral("Отр.дни"), CellKind::Number},
        {QStringLiteral("BOLN_DNI_RABOTOD"), QStringLiteral("Болн.раб."), CellKind::Number},
        {QStringLiteral("BOLN_DNI"), QStringLiteral("Болн.НОИ"), CellKind::Number},
        {QStringLiteral("NEPL_OTP_DNI"), QStringLiteral("Непл.дни"), CellKind::Number},
        {QStringLiteral("BTV_FRZ"), QStringLiteral("БТВ/лв./"), CellKind::Money},
        {QStringLiteral("BOLN_LV"), QStringLiteral("Болн./лв./"), CellKind::Money},
        {QStringLiteral("NEPL_OTP_LV"), QStringLiteral("Непл.отп./лв./"), CellKind::Money},
        {QStringLiteral("DOD"), QStringLiteral("ДОД/лв./"), CellKind::Money},
        {QStringLiteral("OSIG_VNOS"), QStringLiteral("Осиг.вн./лв./"), CellKind::Money},
        {QStringLiteral("BRUTNO_LV"), QStringLiteral("Брутно/лв./"), CellKind::Money},
        {QStringLiteral("NETNO_LV"), QStringLiteral("Нетно/лв./"), CellKind::Money},
    };
    return columns;
}

bool loadSickBaseSheet(QSqlDatabase db, int shifyr, const std::optional<BaseWindow>& window,
                       kolv::xlsx::Table* out, QString* error) {
    QSqlQuery q(db);
    // On failure *out is untouched and *error holds execBaseList's text. On success *out is
    // replaced whole.
    if (!execBaseList(q, shifyr, window, error))
        return false;
    *out = kolv::xlsx::tableFromQuery(q, sickBaseColumns());
    return true;
}

} // namespace kolv::worktime
