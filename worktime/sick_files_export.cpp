/*
 * Supplies the description window's grid and the spreadsheet export with one fixed list of
 * columns. It turns the rows read from VIEWBOLN_POPO2007 into a sheet through tableFromMaps,
 * matching each column to the row key of the same name.
 */
#include "worktime/sick_files_export.h"

namespace kolv::worktime {

using kolv::xlsx::CellKind;

const QList<kolv::xlsx::Column>& popoListColumns() {
    // Built once, on first use, as a function-local static and returned by reference, so the grid
    // and the sheet share one order of columns and one set of titles.
    static const QList<kolv::xlsx::Column> columns = {
        {QStringLiteral("SHIFYR"), QStringLiteral("Шифър"), CellKind::Number},
        {QStringLiteral("EGN_LNCH_4"), QStringLiteral("ЕГН"), CellKind::Text},
        {QStringLiteral("IME_6"), QStringLiteral("Име"), CellKind::Text},
        {QStringLiteral("PREZ_7"), QStringLiteral("Презиме"), CellKind::Text},
        {QStringLiteral("FAM_8"), QStringLiteral("Фамилия"), CellKind::Text},
        {QStringLiteral("DOK_VID_9"), QStringLiteral("Вид док."), CellKind::Auto},
        {QStringLiteral("NUM_BOLN_LIST_11"), QStringLiteral("С-я,год.,№ болн.лист"), CellKind::Text},
        {QStringLiteral("DOK_DATA_OT_12_13_14"), QStringLiteral("От дата"), CellKind::Date},
        {QStringLiteral("DOK_DATA_DO_15_16_17"), QStringLiteral("До дата"), CellKind::Date},
        {QStringLiteral("PRILOG_DOK_BROI_18"), QStringLiteral("Бр.прилож.док."), CellKind::Auto},
        {QStringLiteral("DOK_DATA_IZD_23_24_25"), QStringLiteral("Дата издаване"), CellKind::Date},
        {QStringLiteral("UVO_DATE_42_43_44"), QStringLiteral("Напуснал"), CellKind::Date},
    };
    return columns;
}

// Uses the same column list as the grid, so the sheet follows it column for column.
kolv::xlsx::Table popoListSheet(const QList<PopoRow>& rows) {
    return kolv::xlsx::tableFromMaps(popoListColumns(), rows);
}

} // namespace kolv::worktime
