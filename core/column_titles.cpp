/*
 * Turns a database column name into its Bulgarian heading. A hash is built once, on first use,
 * from a literal list of name and title pairs, and is looked up by the upper-cased name. Day
 * columns D1 to D31 are answered with the day's number before the hash is consulted, so they need
 * no rows of their own. A name that is neither gets an empty string, and the caller decides what
 * to show instead.
 */
#include "core/column_titles.h"

#include <QHash>

namespace kolv {

namespace {

// Titles of the database columns the grids show.
const QHash<QString, QString>& titles() {
    // A function-local static initialised by a lambda is built exactly once, on the first call,
    // with the initialisation made thread-safe by the language. It then lives until the program
    // ends, so every later call returns a reference to the same hash without rebuilding it.
    static const QHash<QString, QString> t = [] {
        QHash<QString, QString> h;
        // Names are plain ASCII, read as Latin-1 below. Titles are u"" literals, which the
        // language stores as UTF-16 whatever the source or execution character set, so the
        // Cyrillic reaches QString unchanged. Several names share one title, for example NUM_CEH
        // and IMECEH both give "Отдел"; the hash keys on the name, so this is harmless.
        const std::initializer_list<std::pair<const char*, const char16_t*>> rows = {
            // Companies
            {"NUMFIRMA", u"Фирма №"},
            {"NUM_FIRMA", u"Фирма №"},
            {"IMEFIRMA", u"Име на фирмата"},
            {"BOSS_IME", u"Предст. име"},
            {"BOSS_PREZ", u"Предст. презиме"},
            {"BOSS_FAM", u"Предст. фамилия"},
            {"BOSS_EGN", u"Предст. ЕГН"},
            {"BOSS_LK", u"Предст. л.к. №"},
            {"BOSS_LK_DATA", u"Л.к. издадена на"},
            {"BOSS_LK_RPU", u"Л.к. издадена от"},
            {"BOSS_DLYGNOST", u"Предст. качество"},
            {"BOSS_GRAD", u"Предст. град"},
            {"BOSS_ADRES", u"Предст. адрес"},
            {"BOSS_OBLAST", u"Предст. област"},
            {"BOSS_COUNTRY", u"Предст. гражданство"},
            {"GL_SCHET", u"Гл. счетоводител"},
            {"NK_TRZ", u"Н-к ТРЗ"},
            {"USLTR_LVT", u"Усл. труд лв."},
            {"NOSTEN_TRUD_LV", u"Нощен труд лв."},
            {"KLAS_PROCENT", u"Клас %"},
            {"DAN_NUM", u"Данъчен №"},
            {"BULSTAT", u"БУЛСТАТ"},
            {"IME_FIRMA", u"Работодател"},
            {"GGGG", u"Година"},
            {"OBLAG_DOHOD", u"Облагаем доход"},
            {"SUM_PENS_OZM_BEZR_L", u"ДОО, безраб."},
            {"SUM_ZOV_L", u"Здравни"},
            {"SUM_DZPO_UPF_L", u"УПФ"},
            {"DAN_OSNOVA", u"Данъчна основа"},
            {"DANYK_FL", u"Данък"},
            {"TDD", u"ТД на НАП"},
            {"TDD_SMETKA", u"Сметка ТД"},
            {"DEINOST_NKID_FIRMA", u"Икон. дейност"},
            {"KOD_NKID_FIRMA", u"Код НКИД"},
            {"NUMOBLAST", u"Област"},
            {"POSTKOD", u"Пощ. код"},
            {"ADRES", u"Адрес"},
            {"TEL", u"Телефон"},
            {"EMAIL", u"Ел. поща"},
            {"NOI_TP", u"ТП на НОИ"},
            {"POREDEN_NUM_ID", u"Пореден № ИД"},
            {"PRENOSNOI_IME", u"Преносител име"},
            {"PRENOSNOI_PREZ", u"Преносител презиме"},
            {"PRENOSNOI_FAM", u"Преносител фамилия"},
            {"PRENOSNOI_KOD_GRAGDANSTVO", u"Преносител гражданство"},
            {"PRENOSNOI_EGN", u"Преносител ЕГН"},
            {"PRENOSNOI_LK", u"Преносител л.к. №"},
            {"PRENOSNOI_LK_DATE", u"Преносител л.к. дата"},
            {"PRENOSNOI_LK_RPU", u"Преносител л.к. от"},
            {"PRENOSNOI_GRAD", u"Преносител град"},
            {"PRENOSNOI_ADRES", u"Преносител адрес"},
            {"PRENOSNOI_OBLAST", u"Преносител област"},
            {"PRENOSNOI_COUNTRY", u"Преносител държава"},
            {"F_TZPB", u"Фонд ТЗПБ %"},
            {"MIN_PRAG_1", u"Мин. праг 1"},
            {"MIN_PRAG_2", u"Мин. праг 2"},
            {"MIN_PRAG_3", u"Мин. праг 3"},
            {"MIN_PRAG_4", u"Мин. праг 4"},
            {"MIN_PRAG_5", u"Мин. праг 5"},
            {"MIN_PRAG_6", u"Мин. праг 6"},
            {"MIN_PRAG_7", u"Мин. праг 7"},
            {"MIN_PRAG_8", u"Мин. праг 8"},
            {"MIN_PRAG_9", u"Мин. праг 9"},
            {"NUMBANKA_ZAPL", u"Банка заплати"},
            {"SMETKA_ZAPL", u"Сметка заплати"},
            {"KORESP_POSTKOD", u"Кореспонд. пощ. код"},
            {"KORESP_ADRES", u"Кореспонд. адрес"},
            {"KORESP_NUMOBLAST", u"Кореспонд. област"},
            {"NUM_TD_NAP", u"ТД на НАП"},
            {"PK_BANKA", u"Град банка"},
            {"PK_KLON_BANKA", u"Град клон"},
            // Form 76 summary of a month
            {"OTRDNI", u"Отраб. дни"},
            {"OTPPL", u"Пл. отп."},
            {"OTPNPL", u"Непл. отп."},
            {"SAMOOTL", u"Самоотл."},
            {"MAICH", u"Майч."},
            {"MAICH_PL", u"Майч. пл."},
            {"MAICH_NPL", u"Майч. непл."},
            {"BOLN", u"Болн."},
            {"BOLN_PL", u"Болн. пл."},
            {"BOLN_NPL", u"Болн. непл."},
            {"BOLNNEPR", u"Болн. непр."},
            {"OTRCHCH", u"Отраб. часове"},
            {"OTR_CHASANOST", u"Нощни часове"},
            {"TRUDNACPRAZN", u"Труд празник"},
            {"RABDNI", u"Раб. дни"},
            {"POCH_PRAZN", u"Почивни, празн."},
            {"KALENDDNI", u"Календ. дни"},
            {"BROIDNI", u"Дни в месеца"},
            {"NOST_TRUD_UVEL", u"Нощен труд увел."},
            {"NORMAVRCHASA", u"Норма часове"},
            {"NORMAVREMEDNI", u"Норма дни"},
            // Schedules and sheets
            {"GGGGMM", u"Год.мес"},
            {"GODMESIME", u"Месец"},
            {"SHIFYR", u"Шифър"},
            {"IMEPREZFAM", u"Име, презиме, фамилия"},
            {"IMECEH", u"Отдел"},
            {"IMEZVENO", u"Звено"},
            {"NUM_CEH", u"Отдел"},
            {"NUM_ZVENO", u"Звено"},
            {"NUM_RABVR", u"Раб. време"},
            {"RABVR", u"Раб. време"},
            {"IME_RABVR", u"Работно време"},
            {"NUM_SMIANA", u"Смяна"},
            {"IME_SMIANA", u"Смяна"},
            {"SMIANA", u"Смяна"},
            {"NUMRED", u"№"},
            {"UVO_DATE", u"Напуснал"},
            {"NUM_F76", u"Тип"},
            {"TEXT_F76", u"Означение"},
            {"IME_F76", u"Пълно име"},
            // Reference lists of the personnel
            {"IMEFULL", u"Име презиме фамилия"},
            {"EGN", u"ЕГН"},
            {"DLYGNOST", u"Длъжност"},
            {"DLYGNOSTOLD", u"Длъжност ст."},
            {"ZAPLATA", u"Заплата"},
            {"ZAPLATAOLD", u"Заплата ст."},
            {"KODEKS", u"КТ"},
            {"KODEKSOLD", u"КТ ст."},
            {"KODEKSUVO", u"КТ"},
            {"VIDZAPOVED", u"Заповед"},
            {"DOG_DATE", u"Дог.дата"},
            {"DOG_DATESKL", u"Дог.скл."},
            {"SROK_RABOTA", u"Срок на работа"},
            {"SR_RAB_DATE", u"Срок дата"},
            {"SROKRABOTA", u"Срок.работа"},
            {"SROKRABOTAOLD", u"Срок.работа ст."},
            {"OBRAZOV", u"Образование"},
            {"SPECIALNOST", u"Специалност"},
            {"V_SILA_DATE", u"В сила от"},
            {"KATPERS", u"Кат.персонал"},
            {"KATPERSOLD", u"Кат.персонал ст."},
            {"KOD_NKPD", u"НКПД"},
            {"KOD_NKPDOLD", u"НКПД ст."},
            {"IMECEHOLD", u"Цех ст."},
            {"IMEZVENOOLD", u"Звено ст."},
            {"RABVROLD", u"Раб.време ст."},
            {"N_DATA_OTP", u"От дата"},
            {"K_DATA_OTP", u"До дата"},
            {"DNI_OTP", u"Дни"},
            {"IMEOTPUSK", u"Вид отпуск"},
            {"DNI", u"Дни"},
            {"GOD", u"Година"},
            // Calendar
            {"NORMVR", u"Норма дни"},
            {"NORMVR_CHASA", u"Норма часове"},
            {"LOCK_UP", u"Заключен"},
            {"DATA", u"Дата"},
            {"DEN", u"Ден"},
        };
        // Keys go in exactly as written, while columnTitle upper-cases the name it looks up. A row
        // written here in lower or mixed case would therefore never be found. Should a name ever
        // repeat in the list, QHash::insert keeps the later title.
        for (const auto& [name, title] : rows)
            h.insert(QString::fromLatin1(name), QString::fromUtf16(title));
        return h;
    }();
    return t;
}

} // namespace

// The lookup is case-insensitive because the name is upper-cased once and both the day test and
// the hash lookup use that copy. So "numfirma" and "NUMFIRMA" both give "Фирма №", and "d7" gives
// "7".
QString columnTitle(const QString& name) {
    const QString upper = name.toUpper();
    // The day columns of the schedules and sheets (D1 ... D31) under the day's number.
    if (upper.size() >= 2 && upper.size() <= 3 && upper.at(0) == u'D') {
        bool ok = false;
        // The text after the D must read as a whole number, so names such as "DNI" fail here and
        // go on to the hash.
        const int day = upper.mid(1).toInt(&ok);
        // The second-character test keeps the form strict: "D0" and "D05" (leading zero) and a
        // space after the D are not taken as days. "D32" fails the range. All of these fall
        // through to the hash, which holds none of them, so they get an empty title. "D31", by
        // contrast, returns "31".
        if (ok && day >= 1 && day <= 31 && !upper.at(1).isSpace() && upper.at(1) != u'0')
            return QString::number(day);
    }
    // QHash::value gives a default-constructed, empty QString for a name that is not in the table.
    // That is the "no title known" result the header promises.
    return titles().value(upper);
}

} // namespace kolv
