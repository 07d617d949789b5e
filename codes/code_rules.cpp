/*
 * Builds the list of code tables once, giving each its code, name and company columns and its
 * numbering, and answers the rule questions that the windows and the command line ask about those
 * tables. findCodeTable looks names up in that list. reservedRowRefusal, isQuotedName and the
 * name-character helpers decide whether a change or a text is refused. The remaining functions
 * only return fixed message texts. Nothing here touches the database, so every answer depends only
 * on the table name, code or text passed in.
 */
#include "codes/code_rules.h"

namespace kolv::codes {

namespace {

// Turns the Latin-1 literals into a CodeTable. A table numbered None is never editable, whatever
// EDITABLE says. For example, KATEGORIA_PERS is made with None, so its editable flag ends up
// false. No entry passes EDITABLE explicitly, so the default of true applies to every other
// numbering.
CodeTable make(const char* table, const char* code, const char* name, const char* firm, Numbering numbering,
               bool editable = true) {
    return {QString::fromLatin1(table),
            QString::fromLatin1(code),
            QString::fromLatin1(name),
            QString::fromLatin1(firm),
            numbering,
            editable && numbering != Numbering::None};
}

} // namespace

const QList<CodeTable>& codeTables() {
    using N = Numbering;
    // A function-local static, so the list is built on the first call and then lives for the rest
    // of the program. Pointers handed out by findCodeTable therefore stay valid.
    static const QList<CodeTable> tables = {
        // A company's structures, positions and work addresses.
        make("CEHOVE", "NUM_CEH", "IME_CEH", "NUM_FIRMA", N::LargestPlusOne),
        make("ZVENA", "NUM_ZVENO", "IME_ZVENO", "NUM_FIRMA", N::ByDatabase),
        make("DLYGN_FIRMA", "NUM_DLYGNOST", "IME_DLYGNOST", "NUM_FIRMA", N::LargestPlusOne),
        make("DLYGN_NKPD", "KOD_NKPD", "IME_NKPD", "", N::Typed),
        make("MESTORABOTA_FIRMA", "NUM_MESTORABOTA", "IME_MESTORABOTA", "NUM_FIRMA", N::Typed),
        make("STATNO", "NUM_STATNO", "IME_STATNO", "NUM_FIRMA", N::LargestPlusOne),
        make("STATNO_GR", "NUM_STATNO_GR", "IME_STATNO_GR", "NUM_FIRMA", N::LargestPlusOne),
        make("SCHET", "NUM_SCHET", "IME_SCHET", "NUM_FIRMA", N::LargestPlusOne),
        make("SCHET_GR", "NUM_SCHET_GR", "IME_SCHET_GR", "NUM_FIRMA", N::LargestPlusOne),
        // Regions, places, education, personnel categories, countries.
        make("OBLAST", "NUMOBLAST", "IMEOBLAST", "", N::LargestPlusOne),
        make("GRADOVE", "POSTKOD", "GRAD", "", N::Typed),
        make("OBRAZOVANIE", "KOD_OBRAZOV", "IME_OBRAZOV", "", N::LargestPlusOne),
        make("KATEGORIA_PERS", "NUM_KAT_PERS", "IME_KAT_PERS", "", N::None),
        make("COUNTRY", "KOD_COUNTRY", "COUNTRY", "", N::Typed),
        // Kinds of leave, sick leave, working time, contract term, legal bases, shifts.
        make("OTP_VID", "NVID_OTP", "IMEOTPUSK", "", N::None),
        make("TIP_BOLN", "VID_BOLN", "IME_BOLN", "", N::None),
        make("RABVREME", "NUM_RABVR", "RABVR_IME", "", N::None),
        make("TIP_SROKRAB", "NUM_SROKRAB", "IME_SROKRAB", "", N::LargestPlusOne),
        make("KT", "KOD_KT", "KT_TEXT", "", N::LargestPlusOne),
        make("OBEZST_VID", "VID_OBEZST", "IME_OBEZST", "", N::None),
        make("TIP_SMIANA", "NUM_SMIANA", "IME_SMIANA", "", N::LargestPlusOne),
        make("TIP_IZV_TRUD", "NVID_IZV_TRUD", "IME_IZV_TRUD", "", N::None),
        // Payroll kinds and the operations of piece work.
        make("VEDN_NACH_IME", "NUM_NACH", "IME_NACH", "", N::None),
        make("VEDN_KOREKC_IME", "NUM_KOREKC", "IME_KOREKC", "", N::None),
        make("VEDN_FONDSOCRAZH", "NUM_FONDSOCRAZH", "IME_FONDSOCRAZH", "", N::Typed),
        make("VEDN_DOP_VYZN", "NUM_DOP_VYZN", "IME_DOP_VYZN", "", N::Typed),
        make("VEDU_IME", "NUM_UDR", "IME_UDR", "", N::None),
        make("VEDU_DOPUDR_IME", "NUM_DOP_UDR", "IME_DOP_UDR", "", N::Typed),
        make("TIP_MANIPULACII", "NUM_MANIPULACIA", "IME_MANIPULACIA", "NUM_FIRMA", N::Typed),
        // Banks and the revenue agency's offices.
        make("BANKA", "NUMBANKA", "IMEBANKA", "", N::Typed),
        make("BANKI_TD_NAP", "NUM_TD_NAP", "IME_TD_NAP", "", N::Typed),
    };
    return tables;
}

const CodeTable* findCodeTable(const QString& name) {
    // Linear scan with a case-insensitive compare. "cehove" finds the CEHOVE entry, and the first
    // match wins.
    for (const CodeTable& t : codeTables())
        if (t.table.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

QString reservedRowRefusal(const QString& table, int code, RowChange change) {
    // Only code 0 is ever reserved. Any other code returns an empty string, so the change is
    // allowed here.
    if (code != 0)
        return {};
    // Upper-cased so that the caller's spelling of the table name does not matter.
    const QString t = table.toUpper();
    // Department 0 is refused both for a change and for a delete, so this test comes before the
    // Delete filter below.
    if (t == u"CEHOVE")
        return QStringLiteral("Цех - Нововъведени е служебен цех в който се записват новоназначените! ");
    // Group 0 and shift 0 may be renamed; only their deletion is refused.
    if (change != RowChange::Delete)
        return {};
    if (t == u"ZVENA")
        return QStringLiteral(" Група нововъведени е служебно звено в който се записват новоназначените! ");
    if (t == u"TIP_SMIANA")
        return QStringLiteral(" Редовна смяна не може да бъде изтрита! ");
    return {};
}

bool isRefusedNameChar(QChar c) {
    return c == u'"' || c == u',';
}

bool isQuotedName(const QString& table, const QString& column) {
    const QString t = table.toUpper();
    if (t == u"FIRMI")
        return true; // the caller asks for its text columns only
    // Only one column of a position row counts; the NKPD position table and every other table
    // return false.
    return t == u"DLYGN_FIRMA" && column.toUpper() == u"IME_DLYGNOST";
}

// For example, a"b,c becomes abc. checkNameChars compares the result with the input to detect a
// refused character.
QString withoutRefusedNameChars(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isRefusedNameChar(c))
            out.append(c);
    return out;
}

QString refusedNameCharsMessage(const QString& label) {
    return QStringLiteral("%1: кавички и запетая не се допускат").arg(label);
}

QString duplicatePostcodeMessage() {
    return QStringLiteral("Вече същесвува такъв ПК");
}

QString companyInUseMessage() {
    return QStringLiteral(" Има назначен персонал или направена ведомост !!!  !\n"
                          "        Изтриването на фирмата невъзможно !!! ");
}

QString askDeleteCompanyText() {
    return QStringLiteral("  Изтриване на фирма ?!");
}

QString chooseAddingMessage() {
    return QStringLiteral(" Изберете добавяне !");
}

} // namespace kolv::codes
