/*
 * Presents the bank list as an export Table. It has six fixed columns with headings and kinds:
 * SHIFYR as a general number; EGN, name, BIC and IBAN as text so leading zeros stay; the amount
 * with two decimals. Each BankRow gives one row in that order.
 */
#include "payments/bank_export.h"

namespace kolv::payments {

using kolv::xlsx::CellKind;

const QList<kolv::xlsx::Column>& bankListColumns() {
    static const QList<kolv::xlsx::Column> columns = {
        {QStringLiteral("SHIFYR"), QStringLiteral("Шифър"), CellKind::Number},
        {QStringLiteral("EGN"), QStringLiteral("ЕГН"), CellKind::Text},
        {QStringLiteral("IMEPREZFAM"), QStringLiteral("Име, презиме, фамилия"), CellKind::Text},
        {QStringLiteral("BICKOD"), QStringLiteral("BIC"), CellKind::Text},
        {QStringLiteral("SMETKA_ZAPL"), QStringLiteral("IBAN"), CellKind::Text},
        {QStringLiteral("SUMA_ZAPOL"), QStringLiteral("Сума"), CellKind::Money},
    };
    return columns;
}

kolv::xlsx::Table bankListSheet(const QList<BankRow>& rows) {
    kolv::xlsx::Table t;
    t.columns = bankListColumns();
    for (const BankRow& r : rows)
        t.rows.append({r.shifyr, r.egn, r.imePrezFam, r.bicKod, r.smetkaZapl, r.sumaZapol});
    return t;
}

} // namespace kolv::payments
