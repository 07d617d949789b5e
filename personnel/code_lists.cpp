/*
 * Maps each CodeList to one fixed select whose first column is an integer code and whose second is
 * the shown name, then reads the rows into CodeName pairs. Statements for a company's own tables
 * carry a :NUMFIRMA parameter. loadCodeList binds the firm only when that parameter appears in the
 * text, so the shared tables ignore the firm argument.
 */
#include "personnel/code_lists.h"

#include <QSqlError>
#include <QSqlQuery>

namespace kolv {

namespace {

// The statement of LIST: code, name; ":NUMFIRMA" in the company's tables.
QString listSql(CodeList list) {
    // Each order by clause sets the order in which the lists show their entries. Some lists sort
    // by code, others by name.
    switch (list) {
    case CodeList::YesNo:
        return QStringLiteral("select DA_NE_NUM, DA_NE_TEXT from DA_NE order by 1");
    case CodeList::Places:
        // Places are sorted by town name and then by postcode, so towns with the same name appear
        // side by side in postcode order.
        return QStringLiteral("select POSTKOD, GRAD from GRADOVE order by GRAD, POSTKOD");
    case CodeList::Citizenships:
        return QStringLiteral("select KOD_GRAGDANSTVO, IME_GRAGDANSTVO from GRAGDANSTVO order by 1");
    case CodeList::Sexes:
        return QStringLiteral("select NUMPOL, IMEPOL from POL order by 1");
    case CodeList::Regions:
        return QStringLiteral("select NUMOBLAST, IMEOBLAST from OBLAST order by 2");
    case CodeList::Educations:
        return QStringLiteral("select KOD_OBRAZOV, IME_OBRAZOV from OBRAZOVANIE order by 1");
    case CodeList::Banks:
        return QStringLiteral("select NUMBANKA, IMEBANKA from BANKA order by 2");
    case CodeList::LegalBasesByCode:
        return QStringLiteral("select KOD_KT, KT_TEXT from KT order by 1");
    case CodeList::LegalBases:
        // The leave articles only, in the order of the code: article, paragraph, point.
        return QStringLiteral(
            "select KOD_KT, KT_TEXT from KT where KT_ZA_ = 1 order by CHLEN, ALINEA, TOCHKA, KOD_KT");
    case CodeList::ContractTerms:
        return QStringLiteral("select NUM_SROKRAB, IME_SROKRAB from TIP_SROKRAB order by 1");
    case CodeList::PersonnelCategories:
        return QStringLiteral("select NUM_KAT_PERS, IME_KAT_PERS from KATEGORIA_PERS order by 1");
    case CodeList::WorkingTimes:
        return QStringLiteral("select NUM_RABVR, RABVR_IME from RABVREME order by 1");
    case CodeList::ShiftKinds:
        return QStringLiteral("select NUM_SMIANA, IME_SMIANA from TIP_SMIANA order by 1");
    case CodeList::TimeRecording:
        return QStringLiteral("select NUMIZ4RABVR, IZ4RABVR_IME from IZ4RABVREME order by 1");
    case CodeList::InsuredKinds:
        // The shown name is the code and the name joined with a space by the SQL || operator. For
        // example, code 12 with the name "X" appears as "12 X".
        return QStringLiteral(
            "select KOD_OSIGUREN, KOD_OSIGUREN || ' ' || IME_OSIGUREN from VID_OSIGUREN order by 1");
    case CodeList::TerminationKinds:
        return QStringLiteral("select NUM_UVO, IME_UVO from TIP_UVO order by 1");
    case CodeList::LeaveKinds:
        return QStringLiteral("select NVID_OTP, IMEOTPUSK from OTP_VID order by 1");
    case CodeList::SickKinds:
        return QStringLiteral("select VID_BOLN, IME_BOLN from TIP_BOLN order by 1");
    case CodeList::PrimaryOrNot:
        return QStringLiteral("select P_V_BOLN_KOD, P_V_BOLN_TEXT from BOLN_PYRV_VTOR order by 1");
    case CodeList::CompensationKinds:
        return QStringLiteral("select VID_OBEZST, IME_OBEZST from OBEZST_VID order by 1");
    case CodeList::Taxable:
        return QStringLiteral("select VID_OBLAG_DANE, TEXT_OBLAGAEMO from OBEZT_OBLAG_DANE order by 1");
    case CodeList::Positions:
        return QStringLiteral(
            "select NUM_DLYGNOST, IME_DLYGNOST from DLYGN_FIRMA where NUM_FIRMA = :NUMFIRMA order by 2");
    case CodeList::Departments:
        return QStringLiteral("select NUM_CEH, IME_CEH from CEHOVE where NUM_FIRMA = :NUMFIRMA order by 1");
    case CodeList::Units:
        return QStringLiteral(
            "select NUM_ZVENO, IME_ZVENO from ZVENA where NUM_FIRMA = :NUMFIRMA order by 1");
    case CodeList::Workplaces:
        return QStringLiteral("select NUM_MESTORABOTA, IME_MESTORABOTA from MESTORABOTA_FIRMA "
                              "where NUM_FIRMA = :NUMFIRMA order by 1");
    case CodeList::StaffPositions:
        return QStringLiteral(
            "select NUM_STATNO, IME_STATNO from STATNO where NUM_FIRMA = :NUMFIRMA order by 1");
    case CodeList::StaffGroups:
        return QStringLiteral(
            "select NUM_STATNO_GR, IME_STATNO_GR from STATNO_GR where NUM_FIRMA = :NUMFIRMA order by 1");
    }
    // Reached only for a value outside the listed enumerators. The caller then prepares an empty
    // statement.
    return {};
}

} // namespace

bool loadCodeList(QSqlDatabase db, CodeList list, QList<CodeName>* out, QString* error, int firm) {
    // out is cleared before anything can fail, so on a false return it is empty, as the header
    // states.
    out->clear();
    const QString sql = listSql(list);
    QSqlQuery q(db);
    // The rows are read once, from first to last, so a forward-only query is enough.
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    // The bind is skipped for shared tables, which have no placeholder to bind.
    if (ok && sql.contains(QStringLiteral(":NUMFIRMA")))
        q.bindValue(QStringLiteral(":NUMFIRMA"), firm);
    ok = ok && q.exec();
    if (!ok) {
        // error may be null, and then the reason is dropped and only false is returned.
        if (error)
            *error = q.lastError().text();
        return false;
    }
    while (q.next())
        out->append({q.value(0).toInt(), q.value(1).toString()});
    return true;
}

} // namespace kolv
