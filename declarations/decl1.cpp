/*
 * Builds the rows of the monthly file of insured persons and writes it. A fixed table gives each
 * column its type, width, form in the file and title. assembleEmpl2000Row turns one view row,
 * together with company data, rates and thresholds, into a row of QVariants addressed by column
 * name. The check functions validate edited values. empl2000Record turns a row into typed fields
 * for RecordFileWriter, leaving out the grid-only columns. decl6Totals sums the DEKL6 columns.
 * Rates are added in ten-thousandths and money in stotinki, so the sums do not drift as
 * floating-point values would.
 */
#include "declarations/decl1.h"

#include "core/atomic_file.h"
#include "core/money.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>

namespace kolv::declarations {

namespace {

// The name is read as Latin-1 and the title as UTF-16.
Empl2000Column col(const char* name, ColType type, int length, FileForm form, const char16_t* title) {
    return {QString::fromLatin1(name), type, length, form, QString::fromUtf16(title)};
}

// The order of this list is the order of the fields in each record. Fields 1 to 97 carry their
// number after the last underscore, and the columns after them exist only in the grid.
QList<Empl2000Column> makeColumns() {
    const ColType S = ColType::SmallInt, T = ColType::Text, D = ColType::Double;
    const FileForm q = FileForm::Q, i = FileForm::I, a2 = FileForm::A2, a3 = FileForm::A3,
                   none = FileForm::None;
    QList<Empl2000Column> c = {
        col("MM_1", S, 0, i, u"Месец_1"),
        col("GG_2", T, 4, i, u"Година_2"),
        // The company's number has 9 or 13 digits: the column takes the longer one.
        col("BULSTAT_3", T, 13, q, u"Булстат_3"),
        col("EGN_4", T, 10, q, u"ЕГН_4"),
        col("F_EGN_LNCH_5", S, 0, i, u"0-ЕГН/2-ЛНЧ_5"),
        col("FAM_6", T, 25, q, u"Фамилия_6"),
        col("INICIALI_7", T, 2, q, u"Инициали_7"),
        col("POSTKOD_8", S, 0, i, u"Пощ.код_8"),
        col("OBLAST_9", T, 15, q, u"Област_9"),
        col("GRAD_SELO_10", T, 25, q, u"Населено място_10"),
        col("ADRES_11", T, 50, q, u"Адрес по местоживеене_11"),
        col("VID_OSIGUREN_12", S, 0, i, u"Вид осигурен_12"),
        col("KOD_PROD_OSIG_13", S, 0, i, u"Код за прод.осиг._13"),
    };
    // Five pairs make fields 14 to 23: k=1 gives DEN_VYZN_OSIG1_14 and DEN_PREK_OSIG1_15, and k=5
    // gives fields 22 and 23.
    for (int k = 1; k <= 5; ++k) {
        const int f = 14 + 2 * (k - 1);
        c << Empl2000Column{QStringLiteral("DEN_VYZN_OSIG%1_%2").arg(k).arg(f), S, 0, i,
                            QStringLiteral("Ден възн.%1_%2").arg(k).arg(f)}
          << Empl2000Column{QStringLiteral("DEN_PREK_OSIG%1_%2").arg(k).arg(f + 1), S, 0, i,
                            QStringLiteral("Ден прек.%1_%2").arg(k).arg(f + 1)};
    }
    c << col("DNI_OSIG_STAG_24", T, 5, q, u"Раб.дни осиг. общо_24")
      << col("DNI_OSIG_VNOS_25", S, 0, i, u"Дни с осиг.вн._25")
      << col("DNI_BOLN_26", S, 0, i, u"Дни болн._26") << col("DNI_MAICH_27", S, 0, i, u"Дни майч._27")
      << col("DNI_NPLOTP_STAG_28", S, 0, i, u"Само ЗОВ_28")
      << col("DNI_TRUD_ZLOP_29", S, 0, i, u"Труд.злоп._29")
      << col("SUM_BOLN_MAICH_30", D, 0, a2, u"Суми болн.,майч._30")
      << col("SUM_FPENS_RAB_31", D, 0, a2, u"Пенс.вн.работ._31")
      << col("SUM_FPENS_LICE_32", D, 0, a2, u"Пенс.вн.лице_32")
      << col("SUM_SOC_RAZH_33", D, 0, a2, u"Соц.разх._33")
      << col("PROC_FPENS_RAB_34", D, 0, a2, u"%пенс.раб._34")
      << col("PROC_FPENS_LICE_35", D, 0, a2, u"%пенс.лице_35")
      << col("SUM_OSIG_DOHOD_36", D, 0, a2, u"Осиг.доход_36")
      << col("PROC_FDOO_RAB_37", D, 0, a3, u"%ДОО работ._37")
      << col("PROC_FDOO_LICE_38", D, 0, a3, u"%ДОО лице_38")
      << col("PROC_FUCHIT_RAB_39", D, 0, a2, u"%Уч.пенс.Ф_39")
      << col("PROC_FPKB_RAB_40", D, 0, a2, u"%ПКБ работ._40")
      << col("PROC_FPKB_LICE_41", D, 0, a2, u"%ПКБ лице_41") << col("KOD_PPF_42", S, 0, i, u"Код ППФ_42")
      << col("PROC_DZPO_RAB_43", D, 0, a2, u"%ППФ-работ._43") << col("KOD_UPF_44", S, 0, i, u"Код УПФ_44")
      << col("PROC_UPF_RAB_45", D, 0, a2, u"%УПФ работ._45")
      << col("PROC_UPF_LICE_46", D, 0, a2, u"%УПФ-Лице_46")
      << col("VID_OSIGUREN_47", S, 0, i, u"ЗО-вид осиг._47")
      << col("KOD_PROD_OSIG_48", S, 0, i, u"ЗО код прод.осиг._48")
      << col("DEN_VYZN_OSIG1_49", S, 0, i, u"ЗО ден възн.осиг._49")
      << col("DEN_PREK_OSIG1_50", S, 0, i, u"ЗО ден прек.осиг._50")
      << col("SUM_OSIGDOH_SOCRAZ_51", D, 0, a2, u"ЗО осиг.доход_51")
      << col("PROC_ZOV_RAB_52", D, 0, a2, u"%ЗО-работ._52")
      << col("PROC_ZOV_LICE_53", D, 0, a2, u"%ЗО-лице_53")
      << col("SUM_BOLN_MAICH_54", D, 0, a2, u"ЗО суми (болн+брем.+ражд.)_54")
      << col("PROC_ZOV_RAB_55", D, 0, a2, u"%ЗОВ болн.работ._55")
      << col("SUM_ZOV_56", D, 0, a2, u"Доход само ЗОВ_56")
      << col("PROC_ZOV_RAB_57", D, 0, a2, u"%Доход само ЗОВ_57")
      << col("BROI_NEOSIG_58", S, 0, i, u"Бр.неосиг._58");
    // Six pairs make fields 59 to 70: k=1 gives fields 59 and 60, and k=6 gives fields 69 and 70.
    for (int k = 1; k <= 6; ++k) {
        const int f = 59 + 2 * (k - 1);
        c << Empl2000Column{QStringLiteral("EGN_NEOSIG%1_%2").arg(k).arg(f), T, 10, q,
                            QStringLiteral("ЕГН неосиг.%1_%2").arg(k).arg(f)}
          << Empl2000Column{QStringLiteral("FLAG_NEOSIG%1_%2").arg(k).arg(f + 1), S, 0, i,
                            QStringLiteral("Флаг неосиг.%1_%2").arg(k).arg(f + 1)};
    }
    c << col("NUM_ID_71", S, 0, i, u"Поред.№ ИД_71") << col("KOD_ID_72", T, 4, q, u"Код ИД_72")
      << col("KOD_KAT_PERS_73", S, 0, i, u"№ квал.гр._73") << col("RODEN_DD_74", S, 0, i, u"ЛНЧ ден ражд._74")
      << col("RODEN_MM_75", S, 0, i, u"ЛНЧ мес.ражд._75")
      << col("RODEN_GGGG_76", S, 0, i, u"ЛНЧ год.ражд._76") << col("NUM_POL_77", T, 1, q, u"ЛНЧ пол_77")
      << col("FRZ_DO200412_78", D, 0, a2, u"ФРЗ до 2004_78")
      << col("PENS_50_100_79", S, 0, i, u"Работосп.50/100% 0-не/1-да_79")
      << col("GVRS_DA_NE_80", S, 0, i, u"ГВРС 0-не/1-да_80")
      << col("DNI_BOLN_81", S, 0, i, u"Дни труд.злоп._81")
      << col("DNI_PROF_BOLN_82", S, 0, i, u"Дни в проф.болест_82")
      << col("OTRAB_CHCHASA_83", S, 0, i, u"Отраб.часа общо_83")
      << col("IZV_TRUD_CHASA_84", S, 0, i, u"Изв.труд часа_84")
      << col("SUM_MAICH_85", D, 0, a2, u"Сума майч._85")
      << col("SUM_OBEZST_BOLN_86", D, 0, a2, u"Доход за изч.болн._86")
      << col("PROC_FTZPB_87", D, 0, a2, u"%ТЗПБ_87") << col("BTV_88", D, 0, a2, u"Брут.труд.възнаг._88")
      << col("PROC_GVRS_RAB_89", D, 0, a2, u"%ГВРС_89") << col("SUM_OBL_DOHOD_90", D, 0, a2, u"Обл.доход_90")
      << col("SUM_DOBR_PENS_OSIG_91", D, 0, a2, u"Добр.пенс.осиг._91")
      << col("SUM_DOBR_ZDRAVNO_OSIG_92", D, 0, a2, u"Добр.ЗО_92")
      << col("SUM_NETNO_93", D, 0, a2, u"Нетно възн._93")
      << col("DNI_BOLN_RABOTODATEL_94", S, 0, i, u"Болн.от работод_94")
      << col("DANYK_FL_95", D, 0, a2, u"Данък ФЛ_95") << col("FLAG_PROMIANA_96", S, 0, i, u"Флаг промяна_96")
      << col("FLAG_IZTOCHNIK_97", T, 11, q, u"Флаг източник_97");
    // These columns have FileForm::None, so empl2000Record never writes them. They hold the period
    // range and the declaration 6 sums that decl6Totals adds up.
    c << col("GODMES_OT", T, 15, none, u"От месец") << col("GODMES_DO", T, 15, none, u"До месец")
      << col("DEKL6DOO", D, 0, none, u"Д6 ДОО") << col("DEKL6UCHPF", D, 0, none, u"Д6 Уч.ПФ")
      << col("DEKL6UPF", D, 0, none, u"Д6 УПФ") << col("DEKL6PPF", D, 0, none, u"Д6 ППФ")
      << col("DEKL6ZOV", D, 0, none, u"Д6 ЗОВ") << col("DEKL6GVRS", D, 0, none, u"Д6 ГВРС")
      << col("DEKL6DANYKFL", D, 0, none, u"Д6 Данък ФЛ") << col("DEKL6DOO_14", D, 0, none, u"Д6 ДОО гр.дог.")
      << col("DEKL6UPF_14", D, 0, none, u"Д6 УПФ гр.дог.")
      << col("DEKL6PPF_14", D, 0, none, u"Д6 ППФ гр.дог.")
      << col("DEKL6ZOV_14", D, 0, none, u"Д6 ЗОВ гр.дог.")
      << col("DEKL6GVRS_14", D, 0, none, u"Д6 ГВРС гр.дог.");
    return c;
}

const QHash<QString, int>& columnIndex() {
    // Built once from the column table, mapping each name to its position. RowWriter and
    // empl2000Column both look names up here.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QList<Empl2000Column>& cols = empl2000Columns();
        for (int k = 0; k < cols.size(); ++k)
            h.insert(cols.at(k).name, k);
        return h;
    }();
    return index;
}

// A rate of the rates row; an absent rate reads as 0.
double rate(const payroll::RatesRow& r, const QString& column) {
    return r.values.value(column, 0.0);
}

// The rate of a fund by the person's labour category and birth group; empty for a category
// other than 2 or 3.
std::optional<double> groupRate(const payroll::RatesRow& r, const QString& fundSide, const Decl1ViewRow& v) {
    // The rate name is assembled from the parts. Example: side "PENSR", katPens 2 and pr60Sl59 1
    // give "FPENSR_II59"; katPens 3 with any other pr60Sl59 gives "FPENSR_III60".
    if (v.katPens != 2 && v.katPens != 3)
        return std::nullopt;
    return rate(r, QStringLiteral("F") + fundSide +
                       (v.katPens == 2 ? QStringLiteral("_II") : QStringLiteral("_III")) +
                       (v.pr60Sl59 == 1 ? QStringLiteral("59") : QStringLiteral("60")));
}

// Category III by the birth group.
double rateIII(const payroll::RatesRow& r, const QString& fundSide, const Decl1ViewRow& v) {
    // The same name as groupRate builds, with the category fixed at III, so there is never an
    // empty result.
    return rate(r, QStringLiteral("F") + fundSide + QStringLiteral("_III") +
                       (v.pr60Sl59 == 1 ? QStringLiteral("59") : QStringLiteral("60")));
}

// Rates are added in ten-thousandths, so that 8.98 + 1.4 + 0.4 is 10.78 exactly as written.
double addRates(std::initializer_list<double> rates) {
    // Each rate is rounded to a whole number of ten-thousandths before adding. Example: 8.98, 1.4
    // and 0.4 become 89800, 14000 and 4000; the sum 107800 gives 10.78.
    qint64 sum = 0;
    for (double r : rates)
        sum += qint64(std::llround(r * 10000.0));
    return double(sum) / 10000.0;
}
// One missing group rate makes the whole sum null, so the field is left empty rather than holding
// part of a sum.
QVariant addGroupRates(std::initializer_list<std::optional<double>> rates) {
    qint64 sum = 0;
    for (const std::optional<double>& r : rates) {
        if (!r)
            return QVariant();
        sum += qint64(std::llround(*r * 10000.0));
    }
    return double(sum) / 10000.0;
}
QVariant optRate(const std::optional<double>& r) {
    return r ? QVariant(*r) : QVariant();
}

// Money added in stotinki.
double addMoney(std::initializer_list<double> amounts) {
    // Each amount becomes whole stotinki through toStotinki before adding, and the sum is divided
    // by 100 at the end.
    qint64 sum = 0;
    for (double a : amounts)
        sum += toStotinki(a);
    return double(sum) / 100.0;
}

// Both ends of each range count. Example: kind 13 is in {12, 15}, and kind 16 is not in {12, 15}.
bool inList(int kind, std::initializer_list<std::pair<int, int>> ranges) {
    for (const auto& [lo, hi] : ranges)
        if (kind >= lo && kind <= hi)
            return true;
    return false;
}

// Pads 0 to 9 with a leading zero: 5 gives "05". Negative numbers and numbers of 10 or more are
// written as they are.
QString twoDigits(int n) {
    return n < 10 && n >= 0 ? QStringLiteral("0") + QString::number(n) : QString::number(n);
}

// Sets a cell of a row by column name; a name that is not in the table trips the assert.
class RowWriter {
public:
    explicit RowWriter(Empl2000Row* row) : row_(row) {}
    void set(const char* name, const QVariant& v) {
        const int k = columnIndex().value(QString::fromLatin1(name), -1);
        Q_ASSERT(k >= 0);
        (*row_)[k] = v;
    }

private:
    Empl2000Row* row_;
};

} // namespace

// Built on the first call and shared after that.
const QList<Empl2000Column>& empl2000Columns() {
    static const QList<Empl2000Column> columns = makeColumns();
    return columns;
}

// Gives -1 for a name that is not in the table.
int empl2000Column(const QString& name) {
    return columnIndex().value(name, -1);
}

// Only Double columns get a display format. DEKL6 sums get thousands grouping, PROC_ rates get
// three decimals, and any other number gets two.
QString empl2000Format(int column) {
    const Empl2000Column& c = empl2000Columns().at(column);
    if (c.type != ColType::Double)
        return QString();
    if (c.name.startsWith(QLatin1String("DEKL6")))
        return QStringLiteral("# ##0.00");
    if (c.name.startsWith(QLatin1String("PROC_")))
        return QStringLiteral("0.000");
    return QStringLiteral("0.00");
}

Empl2000Row emptyEmpl2000Row() {
    // One null QVariant for each column.
    return Empl2000Row(empl2000Columns().size());
}

const QStringList& fundColumns() {
    static const QStringList names = {
        QStringLiteral("F_PENSL"),         QStringLiteral("F_PENSR"),
        QStringLiteral("F_PENS_SRL"),      QStringLiteral("F_PENS_SRR"),
        QStringLiteral("F_PENSL_222_1"),   QStringLiteral("F_PENSR_222_1"),
        QStringLiteral("F_OZML"),          QStringLiteral("F_OZMR"),
        QStringLiteral("F_BEZRL"),         QStringLiteral("F_BEZRR"),
        QStringLiteral("F_TZPBL"),         QStringLiteral("F_TZPBR"),
        QStringLiteral("F_PENS_UCHITELL"), QStringLiteral("F_PENS_UCHITELR"),
        QStringLiteral("F_DZPO_UPFL"),     QStringLiteral("F_DZPO_UPFR"),
        QStringLiteral("F_DZPO_UPF_SRL"),  QStringLiteral("F_DZPO_UPF_SRR"),
        QStringLiteral("F_DZPO_PPFL"),     QStringLiteral("F_DZPO_PPFR"),
        QStringLiteral("F_ZOVL"),          QStringLiteral("F_ZOV_SRL"),
        QStringLiteral("F_ZOV_NEPLOTPL"),  QStringLiteral("F_ZOV_NEPLOTP_RABL"),
        QStringLiteral("F_ZOVR"),          QStringLiteral("F_ZOV_SRR"),
        QStringLiteral("F_ZOV_NEPLOTPR"),  QStringLiteral("F_ZOV_NEPLOTP_RABR"),
        QStringLiteral("F_DOOR"),          QStringLiteral("F_DOOL"),
        QStringLiteral("F_GVRSL"),         QStringLiteral("F_GVRSR"),
    };
    return names;
}

// A null or invalid value always passes. Text must have no double quote and at most the column's
// length, e.g. up to 10 characters for EGN_4. SmallInt must be a whole number from -32768 to
// 32767, so 3.5 and 40000 both fail. Double must be finite and below kMoneyLimit in size. *why is
// written only when the check fails.
bool checkEmpl2000Value(int column, const QVariant& value, QString* why) {
    const Empl2000Column& c = empl2000Columns().at(column);
    if (value.isNull() || !value.isValid())
        return true;
    const QString label = QStringLiteral("\"") + c.title + QStringLiteral("\"");
    switch (c.type) {
    case ColType::Text: {
        const QString s = value.toString();
        if (s.contains(QLatin1Char('"'))) {
            *why = QStringLiteral("Полето ") + label + QStringLiteral(" не може да съдържа кавички.");
            return false;
        }
        if (s.size() > c.length) {
            *why = QStringLiteral("Полето ") + label + QStringLiteral(" е до %1 знака.").arg(c.length);
            return false;
        }
        return true;
    }
    case ColType::SmallInt: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || d != std::floor(d) || d < -32768 || d > 32767) {
            *why = QStringLiteral("Полето ") + label + QStringLiteral(" е цяло число от -32768 до 32767.");
            return false;
        }
        return true;
    }
    case ColType::Double: {
        bool ok = false;
        const double d = value.toDouble(&ok);
        if (!ok || !std::isfinite(d) || std::fabs(d) >= kMoneyLimit) {
            *why = QStringLiteral("Полето ") + label + QStringLiteral(" е число.");
            return false;
        }
        return true;
    }
    }
    return true;
}

// Stops at the first bad value and puts the 1-based row number in front of its message. Cells
// beyond the column table are not checked.
bool checkEmpl2000Rows(const QList<Empl2000Row>& rows, QString* why) {
    for (int r = 0; r < rows.size(); ++r) {
        const Empl2000Row& row = rows.at(r);
        for (int k = 0; k < row.size() && k < empl2000Columns().size(); ++k) {
            QString w;
            if (!checkEmpl2000Value(k, row.at(k), &w)) {
                *why = QStringLiteral("Ред %1: ").arg(r + 1) + w;
                return false;
            }
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

InsuredPeriods insuredPeriods(const Decl1ViewRow& v) {
    InsuredPeriods out;
    // ggggmm is read as four digits of year followed by two of month. A month that does not make a
    // valid date returns the periods unfilled.
    const QDate first = QDate(v.ggggmm.left(4).toInt(), v.ggggmm.mid(4, 2).toInt(), 1);
    if (!first.isValid())
        return out;
    const QDate last = first.addMonths(1).addDays(-1);
    const int lastDay = last.day();
    // x-1 and x+1 of a day, 0 at the month's ends ("from the first day", "to the last day").
    auto before = [](int x) { return x <= 1 ? 0 : x - 1; };
    auto after = [lastDay](int x) { return x >= lastDay ? 0 : x + 1; };

    struct Break {
        int prek, vyzn;
    };
    QList<Break> breaks;
    bool startOrEnd = false;
    // A dogDateskl14 inside the month sets kod13 to 1 and puts its day into days[0].
    if (v.dogDateskl14.isValid() && v.dogDateskl14 >= first && v.dogDateskl14 <= last) {
        out.kod13 = 1;
        out.days[0] = v.dogDateskl14.day();
        startOrEnd = true;
    }
    // A uvoDate15 inside the month puts the day before it into days[1], or 0 when it falls on the
    // first day; e.g. the 10th gives 9.
    if (v.uvoDate15.isValid() && v.uvoDate15 >= first && v.uvoDate15 <= last) {
        out.days[1] = v.uvoDate15 > first ? v.uvoDate15.addDays(-1).day() : 0;
        startOrEnd = true;
    }

    // Unauthorised absence: one day, two days, or the first three of up to ten; the days that
    // follow each other make one break.
    if (v.samootlDni > 0 && v.samootlDni <= 10) {
        // Example: absences on the 5th, 6th and 9th of a 30-day month give the breaks {4, 7} and
        // {8, 10}. An absence on the 1st gives a prek of 0.
        const int used = std::min(v.samootlDni, 3);
        QList<int> days;
        for (int k = 0; k < used; ++k)
            if (v.absenceDays[k] > 0)
                days << v.absenceDays[k];
        for (int k = 0; k < days.size();) {
            int end = k;
            while (end + 1 < days.size() && days.at(end + 1) == days.at(end) + 1)
                ++end;
            breaks << Break{before(days.at(k)), after(days.at(end))};
            k = end + 1;
        }
    }
    // Unpaid leave not counted as insured time, at most five periods.
    if (v.unpaidLeave.size() <= 5) {
        for (const LeavePeriod& p : v.unpaidLeave) {
            const bool firstBreak = !startOrEnd && breaks.isEmpty();
            const int from = p.from <= first ? 1 : p.from.day();
            const int prek = from == 1 ? 0 : (firstBreak ? from : from - 1);
            const int vyzn = p.to >= last ? 0 : p.to.day() + 1;
            breaks << Break{prek, vyzn};
        }
    }
    // The start or termination is break 1 (fields 14 and 15); the others follow.
    int k = startOrEnd ? 1 : 0;
    // At most five breaks fit. The fifth writes only its prek into days[9], because days has no
    // slot after it.
    for (const Break& b : breaks) {
        if (k >= 5)
            break;
        out.days[1 + 2 * k] = b.prek;
        if (k < 4)
            out.days[2 + 2 * k] = b.vyzn;
        ++k;
    }
    return out;
}

QString daysField24(const Decl1ViewRow& v, int kind) {
    // s adds up the days worked, on leave, on maternity and sick. Below the norm the flag is "1"
    // followed by s in two digits; otherwise the flag is "0" followed by the norm. Example: s=18,
    // norm 22, 8 hours gives "1" "18" "8" "8" = "11888". The kinds in the list end in "00" instead
    // of the hours.
    const int s = v.otrabDni + v.otpplDni + v.otpnplDnil2 + v.otpnplDnir15 + v.maichPlDni + v.maichNplDni +
                  v.bolnDnidoo + v.bolnDnir + v.bolnDnidoo10;
    const bool under = s < v.normavrDni;
    const QString f = under ? QStringLiteral("1") : QStringLiteral("0");
    const QString d = under ? twoDigits(s) : QString::number(v.normavrDni);
    if (inList(kind, {{9, 10}, {12, 15}, {22, 23}, {71, 71}, {82, 82}, {84, 84}, {86, 89}}))
        return f + d + QStringLiteral("00");
    if (kind == 16)
        return QStringLiteral("20000");
    if (kind == 27)
        return f + twoDigits(v.obst2221Zapl) + QStringLiteral("8") + QString::number(v.rabVremeChasa);
    if (kind == 85)
        return QString();
    return f + d + QStringLiteral("8") + QString::number(v.rabVremeChasa > 8 ? 8 : v.rabVremeChasa);
}

// Fills every column of one row by name. viewKind is the kind as the view gives it; kind is the
// same, except that a pensioner counts as 0. The rows of the period fields and field 24 are set
// only after the final corrections, which may still clear them.
Empl2000Row assembleEmpl2000Row(const Decl1ViewRow& v, const Decl1Input& in) {
    Empl2000Row row = emptyEmpl2000Row();
    RowWriter w(&row);
    const payroll::RatesRow& r = in.rates;

    // Identity.
    w.set("GODMES_OT", in.godmesOt);
    w.set("GODMES_DO", in.godmesDo);
    w.set("MM_1", v.ggggmm.mid(4, 2).toInt());
    const QString year = v.ggggmm.left(4);
    w.set("GG_2", year);
    w.set("BULSTAT_3", in.company.bulstat);
    w.set("EGN_4", v.egn);
    w.set("F_EGN_LNCH_5", v.fEgnLnch5);
    w.set("FAM_6", v.fam.toUpper());
    w.set("INICIALI_7", v.ime.left(1) + v.prez.left(1));
    // From the year 2011 on, the postcode is 0 and the address fields are empty.
    if (year.toInt() >= 2011) {
        w.set("POSTKOD_8", 0);
        w.set("OBLAST_9", QString());
        w.set("GRAD_SELO_10", QString());
        w.set("ADRES_11", QString());
    } else {
        w.set("POSTKOD_8", v.postkod8);
        w.set("OBLAST_9", v.oblast9.toUpper());
        w.set("GRAD_SELO_10", v.gradSelo10.toUpper());
        w.set("ADRES_11", v.adres11.toUpper());
    }
    const int viewKind = v.vidOsiguren12;

    // Insured periods.
    InsuredPeriods periods = insuredPeriods(v);
    static const char* const pairNames[10] = {"DEN_VYZN_OSIG1_14", "DEN_PREK_OSIG1_15", "DEN_VYZN_OSIG2_16",
                                              "DEN_PREK_OSIG2_17", "DEN_VYZN_OSIG3_18", "DEN_PREK_OSIG3_19",
                                              "DEN_VYZN_OSIG4_20", "DEN_PREK_OSIG4_21", "DEN_VYZN_OSIG5_22",
                                              "DEN_PREK_OSIG5_23"};

    // Days.
    QString f24 = daysField24(v, viewKind);
    // Kind 27 keeps only the first pair of period fields and clears breaks 2 to 5.
    if (viewKind == 27)
        for (int k = 2; k < 10; ++k)
            periods.days[k] = 0;
    const bool pensioner = v.pensionerDane == 1;
    // A pensioner is seen as kind 0 by the rules below until the final corrections.
    const int kind = pensioner ? 0 : viewKind;
    if (pensioner)
        f24.clear();
    w.set("DNI_OSIG_VNOS_25", pensioner ? 0 : (viewKind == 27 ? v.obst2221Zapl : v.otrabDni + v.otpplDni));
    w.set("DNI_BOLN_26", v.bolnDnidoo - v.bolnDnidoo3);
    w.set("DNI_MAICH_27", v.maichPlDni + v.maichNplDni);
    const int days28 = pensioner ? 0 : v.otpnplDnil2 + v.otpnplDnir15 + v.bolnDnidoo10;
    w.set("DNI_NPLOTP_STAG_28", days28);
    w.set("DNI_TRUD_ZLOP_29", 0);
    w.set("SUM_BOLN_MAICH_30", 0.0);
    w.set("SUM_FPENS_RAB_31", 0.0);
    w.set("SUM_FPENS_LICE_32", 0.0);

    // Incomes and rates.
    const double sum33 = kind == 85 ? 0.0 : roundMoney(v.sumFsr);
    w.set("SUM_SOC_RAZH_33", sum33);
    if (sum33 > 0) {
        w.set("PROC_FPENS_RAB_34", optRate(groupRate(r, QStringLiteral("PENSSOCR"), v)));
        w.set("PROC_FPENS_LICE_35", optRate(groupRate(r, QStringLiteral("PENSSOCL"), v)));
    } else {
        w.set("PROC_FPENS_RAB_34", 0.0);
        w.set("PROC_FPENS_LICE_35", 0.0);
    }
    // Kind 27 takes obst2221St instead of osigDohod. Kind 85 and a pensioner get 0, and the amount
    // is rounded before any rate depends on it.
    double sum36 = kind == 27 ? v.obst2221St : v.osigDohod;
    if (kind == 85 || pensioner)
        sum36 = 0;
    sum36 = roundMoney(sum36);
    QVariant p37 = 0.0, p38 = 0.0;
    if (sum36 > 0) {
        // Kind 12 leaves field 37 at zero and puts both sides into field 38: the category III
        // pension rates, plus the OZM rates when that fund holds money.
        if (kind == 12) {
            p37 = 0.0;
            p38 = v.funds[F_OZML] > 0
                      ? addRates(
                            {rateIII(r, QStringLiteral("PENSL"), v), rateIII(r, QStringLiteral("OZML"), v),
                             rateIII(r, QStringLiteral("PENSR"), v), rateIII(r, QStringLiteral("OZMR"), v)})
                      : addRates(
                            {rateIII(r, QStringLiteral("PENSL"), v), rateIII(r, QStringLiteral("PENSR"), v)});
        } else if (kind == 14 || kind == 11 || kind == 27) {
            p37 = rateIII(r, QStringLiteral("PENSR"), v);
            p38 = rateIII(r, QStringLiteral("PENSL"), v);
        } else {
            p37 = addGroupRates({groupRate(r, QStringLiteral("PENSR"), v),
                                 groupRate(r, QStringLiteral("OZMR"), v),
                                 groupRate(r, QStringLiteral("BEZRR"), v)});
            p38 = addGroupRates({groupRate(r, QStringLiteral("PENSL"), v),
                                 groupRate(r, QStringLiteral("OZML"), v),
                                 groupRate(r, QStringLiteral("BEZRL"), v)});
        }
    }
    w.set("SUM_OSIG_DOHOD_36", sum36);
    w.set("PROC_FDOO_RAB_37", p37);
    w.set("PROC_FDOO_LICE_38", p38);
    w.set("PROC_FUCHIT_RAB_39",
          kind == 8 && sum36 > 0 ? rate(r, QStringLiteral("FPENSUCHITELR_III60")) : 0.0);
    w.set("PROC_FPKB_RAB_40", 0.0);
    w.set("PROC_FPKB_LICE_41", 0.0);
    w.set("KOD_PPF_42", 0);
    w.set("PROC_DZPO_RAB_43", kind == 3 && sum36 > 0 ? rate(r, QStringLiteral("FDZPOPPFR_II60")) : 0.0);
    w.set("KOD_UPF_44", 0);
    double p45 = 0, p46 = 0;
    // The UPF rates apply only when pr60Sl59 is 1 and there is an income. Kind 12 puts both sides
    // into field 46.
    if (v.pr60Sl59 == 1 && (sum36 > 0 || sum33 > 0)) {
        const double upfR = rate(r, QStringLiteral("FDZPOUPFR_III59"));
        const double upfL = rate(r, QStringLiteral("FDZPOUPFL_III59"));
        if (kind == 12) {
            p46 = addRates({upfL, upfR});
        } else {
            p45 = upfR;
            p46 = upfL;
        }
    }
    w.set("PROC_UPF_RAB_45", p45);
    w.set("PROC_UPF_LICE_46", p46);

    // Health insurance.
    w.set("VID_OSIGUREN_47", viewKind);
    w.set("KOD_PROD_OSIG_48", periods.kod13);
    w.set("DEN_VYZN_OSIG1_49", periods.days[0]);
    w.set("DEN_PREK_OSIG1_50", periods.days[1]);
    // Added in stotinki. For every kind except 27, this sum later replaces field 36.
    const double sum51 = addMoney({v.sumFsr, v.osigDohod});
    w.set("SUM_OSIGDOH_SOCRAZ_51", sum51);
    double p52 = 0, p53 = 0;
    if (sum51 > 0) {
        const double zovR = rate(r, QStringLiteral("FZOVR_III59"));
        const double zovL = rate(r, QStringLiteral("FZOVL_III59"));
        if (kind == 12) {
            p53 = addRates({zovL, zovR});
        } else {
            p52 = zovR;
            p53 = zovL;
        }
    }
    w.set("PROC_ZOV_RAB_52", p52);
    w.set("PROC_ZOV_LICE_53", p53);
    // The threshold is spread over the norm's days and multiplied by the sick days. Example: 2200
    // / 22 × 3 gives 300.
    const double sum54 =
        v.normavrDni > 0 ? roundMoney(in.minPragSam / v.normavrDni * (v.bolnDnidoo + v.bolnDnidoo10)) : 0.0;
    w.set("SUM_BOLN_MAICH_54", sum54);
    w.set("PROC_ZOV_RAB_55",
          sum54 > 0 || v.maichPlDni >= 1 ? rate(r, QStringLiteral("FZOVDOOR_III59")) : 0.0);
    double sum56 = 0;
    // maxPrag is cut to whole units before the comparison. Half the threshold is spread over the
    // norm's days. Example: 2200 / 2 / 22 × 4 gives 200.
    if ((days28 >= 1 || v.otpnplDnil3 >= 1 || v.otpnplDnir16 >= 1 || v.maichNplDni >= 1) &&
        sum51 < std::trunc(in.maxPrag) && v.normavrDni > 0)
        sum56 = roundMoney(in.minPragSam / 2 / v.normavrDni *
                           (days28 + v.otpnplDnil3 + v.maichNplDni + v.otpnplDnir16));
    w.set("SUM_ZOV_56", sum56);
    w.set("PROC_ZOV_RAB_57", sum56 > 0 ? rate(r, QStringLiteral("FZOVNEPLOTPRABR_III59")) : 0.0);

    w.set("BROI_NEOSIG_58", 0);
    // The six pairs after field 58 are written by position, as empty text and 0. This relies on
    // makeColumns placing them right after BROI_NEOSIG_58.
    for (int k = 0; k < 6; ++k) {
        row[empl2000Column(QStringLiteral("BROI_NEOSIG_58")) + 1 + 2 * k] = QString();
        row[empl2000Column(QStringLiteral("BROI_NEOSIG_58")) + 2 + 2 * k] = 0;
    }
    if (inList(kind, {{1, 4}, {8, 8}, {10, 11}, {16, 16}, {18, 20}, {25, 26}, {72, 72}, {82, 82}})) {
        w.set("NUM_ID_71", in.company.porednNumId.isNull() ? QVariant(0) : in.company.porednNumId);
        w.set("KOD_ID_72", in.company.kodNkid);
        w.set("KOD_KAT_PERS_73", v.nkatpers);
    } else {
        w.set("NUM_ID_71", 0);
        w.set("KOD_ID_72", QString());
        w.set("KOD_KAT_PERS_73", 0);
    }
    // Only a person with fEgnLnch5 equal to 2 gets a birth date. The sex is written as digit text,
    // and only when it is not 0.
    const bool foreigner = v.fEgnLnch5 == 2;
    w.set("RODEN_DD_74", foreigner ? v.rodenDd74 : 0);
    w.set("RODEN_MM_75", foreigner ? v.rodenMm75 : 0);
    w.set("RODEN_GGGG_76", foreigner ? v.rodenGggg76 : 0);
    w.set("NUM_POL_77", foreigner && v.numpol77 != 0 ? QString::number(v.numpol77) : QString());
    w.set("FRZ_DO200412_78", 0.0);
    w.set("PENS_50_100_79", v.invalidDaNe == 1 ? 1 : 0);
    const bool gvrs = v.funds[F_GVRSR] > 0;
    w.set("GVRS_DA_NE_80", gvrs ? 1 : 0);
    w.set("DNI_BOLN_81", v.bolnDnidoo3);
    w.set("DNI_PROF_BOLN_82", 0);
    // The hours are the hours worked, plus the paid-leave days at no more than 8 hours each, plus
    // the overtime hours. The overtime hours also go into field 84 alone.
    if (inList(kind,
               {{1, 8}, {11, 11}, {16, 17}, {21, 21}, {24, 26}, {29, 29}, {70, 70}, {72, 81}, {83, 83}})) {
        const int h = v.rabVremeChasa > 8 ? 8 : v.rabVremeChasa;
        w.set("OTRAB_CHCHASA_83", v.otrabChasa + v.otpplDni * h + v.izvTrudChasa84);
        w.set("IZV_TRUD_CHASA_84", v.izvTrudChasa84);
    } else {
        w.set("OTRAB_CHCHASA_83", 0);
        w.set("IZV_TRUD_CHASA_84", 0);
    }
    // Unlike field 54, this amount is not rounded.
    w.set("SUM_MAICH_85", v.normavrDni > 0 ? in.minPragSam / v.normavrDni * v.maichPlDni : 0.0);
    w.set("SUM_OBEZST_BOLN_86", v.sumObezstBoln86);
    w.set("PROC_FTZPB_87", sum36 > 0 && kind != 12 && kind != 14 && kind != 27 ? in.company.fTzpb : 0.0);
    w.set("BTV_88", gvrs ? roundMoney(v.sumFrz) : 0.0);
    w.set("PROC_GVRS_RAB_89", gvrs && sum36 > 0 ? rate(r, QStringLiteral("FGVRSR_III59")) : 0.0);
    double sum90 = 0;
    if (inList(kind, {{1, 8}, {10, 11}, {16, 18}, {20, 21}, {24, 27}, {70, 70}, {72, 72}, {82, 83}}))
        sum90 = std::max(0.0, roundMoney(v.danOsnova));
    w.set("SUM_OBL_DOHOD_90", sum90);
    w.set("SUM_DOBR_PENS_OSIG_91", 0.0);
    w.set("SUM_DOBR_ZDRAVNO_OSIG_92", 0.0);
    double net = 0;
    // Kind 14 and kind 27 get no net pay. Kind 12 gets the insured income when OZML holds money.
    // Every other kind gets pay, benefit and other income minus contributions and tax, worked out
    // in stotinki and never below 0.
    if (viewKind == 14 || kind == 27) {
        net = 0;
    } else if (kind == 12) {
        net = v.funds[F_OZML] > 0 ? roundMoney(v.osigDohod) : 0.0;
    } else {
        const qint64 n = toStotinki(v.sumFrz) + toStotinki(v.sumobezstObl) + toStotinki(v.sumDrnRab) -
                         (toStotinki(v.sumOsigVnoska) + toStotinki(v.danykFl));
        net = n > 0 ? double(n) / 100.0 : 0.0;
    }
    w.set("SUM_NETNO_93", net);
    w.set("DNI_BOLN_RABOTODATEL_94", v.bolnDnir);
    const double tax = addMoney({v.danykFl, v.godDanykKorekcia});
    // The tax goes in only when there is a taxable base and the tax is above 0.
    w.set("DANYK_FL_95", sum90 > 0 && tax > 0 ? tax : 0.0);
    w.set("FLAG_PROMIANA_96", 0);
    w.set("FLAG_IZTOCHNIK_97", QStringLiteral("900000017"));

    // Final corrections.
    if (v.normavrDni > 0 && v.otpnplDnil3 + v.otpnplDnir16 == v.normavrDni)
        f24.clear();
    // "100" means flag 1 with zero days. In that case breaks 2 to 5 and field 24 are all cleared.
    if (f24.startsWith(QLatin1String("100"))) {
        for (int k = 2; k < 10; ++k)
            periods.days[k] = 0;
        f24.clear();
    }
    w.set("DNI_OSIG_STAG_24", f24);
    w.set("VID_OSIGUREN_12", viewKind);
    w.set("KOD_PROD_OSIG_13", periods.kod13);
    // Written only now, after the corrections above may have cleared some of the days.
    for (int k = 0; k < 10; ++k)
        w.set(pairNames[k], periods.days[k]);
    // For every kind except 27, the sum of field 51 overwrites the earlier field 36.
    if (viewKind != 27)
        w.set("SUM_OSIG_DOHOD_36", sum51);

    // Declaration 6 sums of the row, by the kind of insurance.
    auto fundSum = [&v](std::initializer_list<Fund> funds) {
        qint64 s = 0;
        for (Fund f : funds)
            s += toStotinki(v.funds[f]);
        return double(s) / 100.0;
    };
    // Kind 14 fills only the _14 sums, and its tax is 0; its other DEKL6 columns stay null.
    if (viewKind == 14) {
        w.set("DEKL6DOO_14", fundSum({F_PENSL, F_PENSR, F_PENS_SRL, F_PENS_SRR, F_OZML, F_OZMR, F_BEZRL,
                                      F_BEZRR, F_TZPBL, F_TZPBR}));
        w.set("DEKL6UPF_14", fundSum({F_DZPO_UPFL, F_DZPO_UPFR, F_DZPO_UPF_SRL, F_DZPO_UPF_SRR}));
        w.set("DEKL6PPF_14", fundSum({F_DZPO_PPFL, F_DZPO_PPFR}));
        w.set("DEKL6ZOV_14", fundSum({F_ZOVL, F_ZOV_SRL, F_ZOV_NEPLOTPL, F_ZOV_NEPLOTP_RABL, F_ZOVR,
                                      F_ZOV_SRR, F_ZOV_NEPLOTPR, F_ZOV_NEPLOTP_RABR, F_DOOR, F_DOOL}));
        w.set("DEKL6GVRS_14", fundSum({F_GVRSL, F_GVRSR}));
        w.set("DEKL6DANYKFL", 0.0);
    } else if (viewKind >= 1 && viewKind <= 99) {
        // The self-insured declare their own contributions, except in their own selection.
        const bool own = viewKind == 12 && in.selection != Decl1Selection::SelfInsured;
        auto put = [&](const char* name, double value) { w.set(name, own ? 0.0 : value); };
        put("DEKL6DOO", fundSum({F_PENSL, F_PENSR, F_PENS_SRL, F_PENS_SRR, F_PENSL_222_1, F_PENSR_222_1,
                                 F_OZML, F_OZMR, F_BEZRL, F_BEZRR, F_TZPBL, F_TZPBR}));
        put("DEKL6UCHPF", fundSum({F_PENS_UCHITELL, F_PENS_UCHITELR}));
        put("DEKL6UPF", fundSum({F_DZPO_UPFL, F_DZPO_UPFR, F_DZPO_UPF_SRL, F_DZPO_UPF_SRR}));
        put("DEKL6PPF", fundSum({F_DZPO_PPFL, F_DZPO_PPFR}));
        put("DEKL6ZOV", fundSum({F_ZOVL, F_ZOV_SRL, F_ZOV_NEPLOTPL, F_ZOV_NEPLOTP_RABL, F_ZOVR, F_ZOV_SRR,
                                 F_ZOV_NEPLOTPR, F_ZOV_NEPLOTP_RABR, F_DOOR, F_DOOL}));
        put("DEKL6GVRS", fundSum({F_GVRSL, F_GVRSR}));
        put("DEKL6DANYKFL", addMoney({v.danykFl, v.godDanykKorekcia}));
    }
    return row;
}

QList<Empl2000Row> assembleEmpl2000(const Decl1Input& in) {
    // One row for each view row, in the same order.
    QList<Empl2000Row> out;
    out.reserve(in.rows.size());
    for (const Decl1ViewRow& v : in.rows)
        out.append(assembleEmpl2000Row(v, in));
    return out;
}

// ---------------------------------------------------------------------------------------------

QList<Field> empl2000Record(const Empl2000Row& row) {
    // Columns with FileForm::None are left out, and a row shorter than the table gives null for
    // its missing cells. FAM_6 is upper-cased once more here, because a row that was edited may
    // not be upper case.
    QList<Field> fields;
    fields.reserve(97);
    const QList<Empl2000Column>& cols = empl2000Columns();
    for (int k = 0; k < cols.size(); ++k) {
        const Empl2000Column& c = cols.at(k);
        const QVariant v = k < row.size() ? row.at(k) : QVariant();
        switch (c.form) {
        case FileForm::None:
            break;
        case FileForm::Q: {
            QString s = v.isNull() ? QString() : v.toString();
            if (c.name == u"FAM_6")
                s = s.toUpper();
            fields << Field::text(s);
            break;
        }
        case FileForm::I: {
            // A whole number; the year's text goes in bare as its number.
            std::optional<qint64> n;
            if (!v.isNull()) {
                bool ok = false;
                // The value is read through its text. Example: "12" gives 12, "3.6" rounds to 4,
                // and text that is not a number gives a null integer.
                const double d = v.toString().trimmed().toDouble(&ok);
                if (ok)
                    n = qint64(std::llround(d));
            }
            fields << Field::integer(n);
            break;
        }
        case FileForm::A2:
            // A2 and A3 fields both receive the value through optDouble.
            fields << Field::amount2(optDouble(v));
            break;
        case FileForm::A3:
            fields << Field::amount3(optDouble(v));
            break;
        }
    }
    return fields;
}

QByteArray empl2000FileBytes(const QList<Empl2000Row>& rows, QString* error) {
    // No rows gives kNoDecl1DataToWrite and empty bytes. The end-of-file mark is added after the
    // last record.
    if (rows.isEmpty()) {
        *error = kNoDecl1DataToWrite;
        return QByteArray();
    }
    RecordFileWriter::Options o;
    o.endOfFileMark = true;
    RecordFileWriter writer(o);
    for (const Empl2000Row& r : rows)
        writer.addRecord(empl2000Record(r));
    return writer.bytes(error);
}

bool writeEmpl2000File(const QString& folder, const QList<Empl2000Row>& rows, QString* error, QString* path) {
    // Empty bytes count as failure, with *error filled by empl2000FileBytes. *path is set only
    // after the file is written in full.
    const QByteArray bytes = empl2000FileBytes(rows, error);
    if (bytes.isEmpty())
        return false;
    const QString file = QDir(folder).filePath(kEmpl2000FileName);
    if (!writeFileAtomically(file, bytes, error))
        return false;
    if (path)
        *path = file;
    return true;
}

Decl6Totals decl6Totals(const QList<Empl2000Row>& rows) {
    // For each DEKL6 column, sums every row's value in stotinki, skipping null cells and cells
    // beyond a short row. The row count is kept beside the sums.
    Decl6Totals t;
    t.rows = int(rows.size());
    const QList<Empl2000Column>& cols = empl2000Columns();
    for (int k = 0; k < cols.size(); ++k) {
        if (!cols.at(k).name.startsWith(QLatin1String("DEKL6")))
            continue;
        qint64 s = 0;
        for (const Empl2000Row& r : rows)
            if (k < r.size() && !r.at(k).isNull())
                s += toStotinki(r.at(k).toDouble());
        t.stotinki.insert(cols.at(k).name, s);
    }
    return t;
}

} // namespace kolv::declarations
