/*
 * Gives the payroll view's columns their Bulgarian titles, with the lookup table built once on
 * first use. It narrows the columns that visibleColumns keeps down to the ones that have a title.
 * A column reaches the grid only when two things hold: visibleColumns keeps it (it is not summed,
 * or its total is above 0) and the table below names it. Every other column stays out of the grid
 * even when it is in the view.
 */
#include "documents/view_columns.h"

#include <QHash>

#include <initializer_list>
#include <utility>

namespace kolv::documents {

namespace {

// The keys are stored in upper case exactly as written, so every lookup must already be upper
// case. A function-local static is initialised once, on the first call, and C++ makes that
// initialisation thread-safe.
const QHash<QString, QString>& titles() {
    // The lambda is called at once, so the hash is filled completely before any caller can see it.
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        // Names are plain Latin-1 column names. Titles are UTF-16 literals, which keeps the
        // Cyrillic text independent of the source file's and the compiler's character set.
        const std::initializer_list<std::pair<const char*, const char16_t*>> rows = {
            // The person and the month
            {"GODMESIME", u"Месец"},
            {"SHIFYR", u"Шифър"},
            {"IME", u"Име"},
            {"PREZ", u"Презиме"},
            {"FAM", u"Фамилия"},
            {"EGN", u"ЕГН"},
            {"CEHIME", u"Цех"},
            {"ZVENOIME", u"Звено"},
            {"DLYGNOSTIME", u"Длъжност"},
            {"KATPERSIME", u"Категория"},
            {"ZAPLATA", u"Заплата"},
            // Time and accruals
            {"OTRAB_DNI", u"Отраб. дни"},
            {"OTRAB_CHASA", u"Отраб. часове"},
            {"OSN_TRUD", u"Осн. труд"},
            {"PR_VR_ST", u"Прослужено време"},
            {"NOST_TR_CHASA", u"Нощен труд часове"},
            {"NOST_TR_ST", u"Нощен труд"},
            {"NOST_TR_CHASA_UV", u"Нощ. труд увел. часове"},
            {"NOST_TR_ST_UV", u"Нощ. труд увел."},
            {"RAB_PRAZNIK_CHASA", u"Труд в празник часове"},
            {"RAB_PRAZNIK_ST", u"Труд в празник"},
            {"IZVTR_RABDEN", u"Извънр. работен ден"},
            {"IZVTR_POCHDEN", u"Извънр. почивен ден"},
            {"IZVTR_PRAZN", u"Извънр. празник"},
            {"IZVTR_NOST", u"Извънр. нощем"},
            {"IZVTR_DOMDEG", u"Извънр. дом. дежурство"},
            {"MAICH_PL_DNI", u"Майчинство пл. дни"},
            {"MAICH_PL_ST", u"Майчинство пл."},
            {"MAICH_NPL_DNI", u"Майчинство непл. дни"},
            {"OTPPL_DNI", u"Пл. отпуск дни"},
            {"OTPPL_ST", u"Пл. отпуск"},
            {"OTPNPL_DNIL", u"Непл. отпуск дни лице"},
            {"OTPNPL_DNIR", u"Непл. отпуск дни работод."},
            {"BOLN_DNIDOO", u"Болн. дни ДОО"},
            {"BOLN_STDOO", u"Болн. ДОО"},
            {"BOLN_DNIR", u"Болн. дни работод."},
            {"BOLN_STR", u"Болн. работод."},
            {"FSR_ST", u"ФСР"},
            {"DOP_VYZN_ST", u"Доп. възнагр."},
            {"KOR_OSNTR", u"Корекция осн. труд"},
            {"KOR_PRVR", u"Корекция прослуж. време"},
            {"KOR_OTP", u"Корекция отпуск"},
            {"KOR_BOLNDOO", u"Корекция болн. ДОО"},
            {"KOR_BOLNR", u"Корекция болн. работод."},
            // Totals
            {"SUM_DOO", u"Сума ДОО"},
            {"SUM_BOLN_MAICH", u"Болн. и майчинство"},
            {"SUM_FRZ", u"Сума ФРЗ"},
            {"SUMOBEZST_OBL", u"Облагаеми обезщет."},
            {"SUM_DRN_RAB", u"Сума др. работа"},
            {"SUM_FSR", u"Сума ФСР"},
            {"SUM_NACH", u"Всичко начислено"},
            {"OSIG_DOHOD", u"Осиг. доход"},
            {"DAN_OSNOVA", u"Данъчна основа"},
            {"OBLAG_DOHOD", u"Облагаем доход"},
            {"SUM_PENS_OZM_BEZR_L", u"Пенс., ОЗМ, безр. лице"},
            {"SUM_ZOV_L", u"ЗО лице"},
            {"SUM_DZPO_UPF_L", u"ДЗПО УПФ лице"},
            {"SUM_OSIG_VNOSKA", u"Осиг. вноски лице"},
            {"DANYK_FL", u"Данък"},
            {"DR_UDR_ST", u"Др. удръжки"},
            {"UDR_LICE", u"Удръжки лице"},
            {"UDR_RABOTOD", u"Осиг. работодател"},
            {"SUMA_ZAPOL", u"За получаване"},
            {"AVANS_ST", u"Аванс"},
            {"GOD_DANYK_KOREKCIA", u"Корекция год. данък"},
            {"OSIGDOH_DR_RAB", u"Осиг. доход др. работод."},
            // Contributions: the person's (L) and the employer's (R)
            {"F_PENSL", u"Пенсии лице"},
            {"F_PENSR", u"Пенсии работод."},
            {"F_PENS_UCHITELL", u"Учит. пенс. лице"},
            {"F_PENS_UCHITELR", u"Учит. пенс. работод."},
            {"F_OZML", u"ОЗМ лице"},
            {"F_OZMR", u"ОЗМ работод."},
            {"F_BEZRL", u"Безработица лице"},
            {"F_BEZRR", u"Безработица работод."},
            {"F_ZOVL", u"ЗО лице"},
            {"F_ZOVR", u"ЗО работод."},
            {"F_DZPO_UPFL", u"УПФ лице"},
            {"F_DZPO_UPFR", u"УПФ работод."},
            {"F_DZPO_PPFL", u"ППФ лице"},
            {"F_DZPO_PPFR", u"ППФ работод."},
            {"F_TZPBL", u"ТЗПБ лице"},
            {"F_TZPBR", u"ТЗПБ работод."},
            {"F_GVRSL", u"ГВРС лице"},
            {"F_GVRSR", u"ГВРС работод."},
            {"F_PENS_SRL", u"Пенсии ср. лице"},
            {"F_PENS_SRR", u"Пенсии ср. работод."},
            {"F_DZPO_UPF_SRL", u"УПФ ср. лице"},
            {"F_DZPO_UPF_SRR", u"УПФ ср. работод."},
            {"F_ZOV_SRL", u"ЗО ср. лице"},
            {"F_ZOV_SRR", u"ЗО ср. работод."},
            {"F_DOOL", u"ДОО лице"},
            {"F_DOOR", u"ДОО работод."},
            {"F_ZOV_NEPLOTPL", u"ЗО непл. отп. лице"},
            {"F_ZOV_NEPLOTPR", u"ЗО непл. отп. работод."},
            {"F_ZOV_NEPLOTP_RABL", u"ЗО непл. отп. раб. лице"},
            {"F_ZOV_NEPLOTP_RABR", u"ЗО непл. отп. раб. работод."},
            {"F_PENSL_222_1", u"Пенсии лице чл.222(1)"},
            {"F_PENSR_222_1", u"Пенсии работод. чл.222(1)"},
            // Sick pay of the employer and the compensations
            {"BOLN_ST_DOO_R", u"Болн. ДОО от работод."},
            {"OBST_224_1DNI", u"Обезщ. чл.224 дни"},
            {"OBST_224_1ST", u"Обезщ. чл.224"},
            {"OBST_222_1ST", u"Обезщ. чл.222(1)"},
            {"OBST_222_2ST", u"Обезщ. чл.222(2)"},
            {"OBST_222_3ST", u"Обезщ. чл.222(3)"},
            {"OBST_220ST", u"Обезщ. чл.220"},
            {"OBST_331ST", u"Обезщ. чл.331"},
            {"OBST_225ST", u"Обезщ. чл.225"},
            {"OBST_221ST", u"Обезщ. чл.221"},
            // The advances
            {"AVANS", u"Аванс"},
        };
        // QHash::insert replaces an existing key, so if a name were listed twice the later title
        // would win. Titles may repeat freely; only the keys must be distinct.
        for (const auto& [name, title] : rows)
            h.insert(QString::fromLatin1(name), QString::fromUtf16(title));
        // The finished hash becomes the static's value; the rows list itself is not kept.
        return h;
    }();
    // Returned by reference, so callers share the one hash and never copy it.
    return t;
}

} // namespace

// The name is upper-cased first, so "ime" finds "IME". QHash::value gives an empty QString for an
// unknown name, and that empty title is the grid's sign for "never shown".
QString viewColumnTitle(const QString& column) {
    return titles().value(column.toUpper());
}

// Worked cases: AUTONUM is a code column, so it is never summed and visibleColumns keeps it, but
// it has no title, so it is dropped here. SUM_NACH with a total of 0 is dropped by visibleColumns.
// EGN holds text, is kept by visibleColumns and has a title, so it is shown.
QStringList viewGridColumns(const ViewTable& t, const ViewTotals& totals) {
    QStringList out;
    // The view's column order is kept, because visibleColumns walks t.columns from first to last.
    for (const QString& c : visibleColumns(t, totals))
        if (!viewColumnTitle(c).isEmpty())
            out.append(c);
    return out;
}

} // namespace kolv::documents
