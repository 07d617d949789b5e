/*
 * Describes the company's person list for the spreadsheet export: a fixed column list maps the
 * columns of the VIEWPERS_FIRMA procedure to their titles and cell kinds. A loader runs that
 * procedure for one company and hands the result, together with that list, to
 * kolv::xlsx::tableFromQuery. The column list is built once and shared by every load.
 */
#include "personnel/persons_export.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kolv::personnel {

using kolv::xlsx::CellKind;

const QList<kolv::xlsx::Column>& personsFirmColumns() {
    // Names are Latin-1 column names and titles are UTF-16 literals; the kind defaults to Auto.
    // Identity numbers, phones, postal codes, NKPD codes and account numbers are marked Text, and
    // the salary is marked Money.
    auto c = [](const char* name, const char16_t* label, CellKind kind = CellKind::Auto) {
        return kolv::xlsx::Column{QString::fromLatin1(name), QString::fromUtf16(label), kind};
    };
    // A function-local static, built on the first call and returned by reference afterwards.
    static const QList<kolv::xlsx::Column> columns = {
        c("SHIFYR", u"Шифър"),
        c("IME_FIRMA", u"Фирма"),
        c("IME", u"Име"),
        c("PREZ", u"Презиме"),
        c("FAM", u"Фамилия"),
        c("EGN", u"ЕГН", CellKind::Text),
        c("IME_GRAGDANSTVO", u"Гражданство"),
        c("LK", u"Л.к. №", CellKind::Text),
        c("LK_DATE", u"Л.к. издадена на"),
        c("LK_RPU_GRAD", u"Л.к. издадена от"),
        c("TELEFON", u"Телефон", CellKind::Text),
        c("OBLAST_IME", u"Област"),
        c("POST_COD", u"Пощ. код", CellKind::Text),
        c("GRAD", u"Град"),
        c("ADRES", u"Адрес"),
        c("DOG_NUM", u"Договор №"),
        c("DOG_DATE", u"Дата на договора"),
        c("V_SILA_DATE", u"В сила от"),
        c("SR_RAB_DATE", u"Постъпил на"),
        c("DLYGNOST", u"Длъжност"),
        c("KOD_NKPD", u"Код НКПД", CellKind::Text),
        c("IME_CEH", u"Месторабота"),
        c("IME_ZVENO", u"Звено"),
        c("ZAPLATA", u"Заплата", CellKind::Money),
        c("VID_OSIGUREN_IME", u"Вид осигурен"),
        c("PENSIONER_DA_NE", u"Пенсионер"),
        c("UVO_DATE", u"Освободен на"),
        c("IMEBANKA_BOLN", u"Банка болнични"),
        c("SMETKA_BOLN", u"Сметка болнични", CellKind::Text),
        c("IMEBANKA_ZAPL", u"Банка заплата"),
        c("SMETKA_ZAPL", u"Сметка заплата", CellKind::Text),
    };
    return columns;
}

// On a failed exec *error is written without a null check and *out is left as it was.
bool loadPersonsFirmSheet(QSqlDatabase db, int numFirma, kolv::xlsx::Table* out, QString* error) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from VIEWPERS_FIRMA(:NUMFIRMA)"));
    q.bindValue(QStringLiteral(":NUMFIRMA"), numFirma);
    if (!q.exec()) {
        *error = q.lastError().text();
        return false;
    }
    *out = kolv::xlsx::tableFromQuery(q, personsFirmColumns());
    return true;
}

} // namespace kolv::personnel
