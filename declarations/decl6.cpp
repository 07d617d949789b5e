/*
 * Builds the Declaration 6 record and its file, the EMPL2000 rows of the advance, and the
 * Declaration 7 row. The NRA62007 column table is made once and looked up by name through a cached
 * hash. buildNra62007 fills a row by column name, and setBlock writes each block of 13 columns.
 * Amounts are carried in stotinki and turned into leva only when they go into a row, so every sum
 * adds whole numbers. Before any bytes are produced, each row is checked cell by cell against the
 * table, and the file is written only when every row passes.
 */
#include "declarations/decl6.h"

#include "core/atomic_file.h"
#include "core/money.h"
#include "payments/amount_words.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kolv::declarations {

namespace {

// Lays out 59 columns: six header columns at indices 0..5, four blocks of 13 at 6..57, and the
// source column at 58. Each column's number suffix is its index plus one.
QList<Nra62007Column> makeColumns() {
    const ColType S = ColType::SmallInt, T = ColType::Text, D = ColType::Double;
    const Nra62007Form q = Nra62007Form::Q, bare = Nra62007Form::Bare, amount = Nra62007Form::Amount;
    QList<Nra62007Column> c = {
        {QStringLiteral("EIK_1"), T, 13, q, QStringLiteral("ЕИК_1")},
        {QStringLiteral("IME_OSIG_2"), T, 60, q, QStringLiteral("Име на осигурителя_2")},
        {QStringLiteral("CHLEN_OSIG_KASA_3"), S, 0, bare, QStringLiteral("Член на осиг.каса_3")},
        {QStringLiteral("EMAIL_4"), T, 50, q, QStringLiteral("E-mail_4")},
        {QStringLiteral("TEL_5"), T, 20, q, QStringLiteral("Телефон_5")},
        {QStringLiteral("GSM_6"), T, 20, q, QStringLiteral("GSM_6")},
    };
    struct Part {
        const char* name;
        ColType type;
        int length;
        Nra62007Form form;
        const char16_t* title;
    };
    static const Part parts[] = {
        {"MM", S, 0, bare, u"Месец"},
        {"GG", S, 0, bare, u"Година"},
        {"DATE_IZPL", T, 10, bare, u"Дата изпл"},
        {"FLAG_PROMIANA", S, 0, bare, u"Флаг пром"},
        {"FLAG_VID_PLASTANE", S, 0, bare, u"Флаг вид плащ"},
        {"DEKL6_DOO", D, 0, amount, u"ДОО"},
        {"DEKL6_UCH_PENS", D, 0, amount, u"Уч.пенс.фонд"},
        {"DEKL6_UPF", D, 0, amount, u"УПФ"},
        {"DEKL6_PPF", D, 0, amount, u"ППФ"},
        {"DEKL6_ZOV", D, 0, amount, u"ЗОВ"},
        {"DEKL6_GVRS", D, 0, amount, u"ГВРС"},
        {"DEKL6_DANYKFL", D, 0, amount, u"Данък ФЛ"},
        {"DEKL6_DANYKFL_AVANS", D, 0, amount, u"Авансов данък"},
    };
    // Block b numbers its parts from 7 + 13*b, so block 0 runs MM_7..DEKL6_DANYKFL_AVANS_19 and
    // block 3 runs MM_46..DEKL6_DANYKFL_AVANS_58. The order of the parts must match the order in
    // which setBlock writes.
    for (int b = 0; b < 4; ++b) {
        int pos = 7 + 13 * b;
        for (const Part& p : parts) {
            const QString n = QString::number(pos++);
            c << Nra62007Column{QString::fromLatin1(p.name) + u'_' + n, p.type, p.length, p.form,
                                QString::fromUtf16(p.title) + u'_' + n};
        }
    }
    c << Nra62007Column{QStringLiteral("BULSTAT_IZTOCHNIK_59"), T, 11, q,
                        QStringLiteral("Булстат-източник_59")};
    return c;
}

const QHash<QString, int>& columnIndex() {
    // Built once, on first use, from the column table, so nra62007Column is a hash lookup rather
    // than a scan.
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        const QList<Nra62007Column>& cols = nra62007Columns();
        for (int k = 0; k < cols.size(); ++k)
            h.insert(cols.at(k).name, k);
        return h;
    }();
    return index;
}

// Goes into BULSTAT_IZTOCHNIK_59 of every record buildNra62007 makes.
const QString kSource = QStringLiteral("900000017");

// 12345 stotinki gives 123.45.
double money(qint64 stotinki) {
    return double(stotinki) / 100.0;
}

// A total that is not in the map counts as 0.
qint64 total(const Decl6Totals& t, const char* name) {
    return t.stotinki.value(QLatin1String(name), 0);
}

// The eight amounts of a block (12..19 of block 1) in stotinki.
using BlockAmounts = std::array<qint64, 8>;

// Writes block BLOCK in file order: month, year, payment date, the change flag fixed at 0, the
// kind of payment, then the eight amounts in leva. The seventh amount lands in DEKL6_DANYKFL and
// the eighth in DEKL6_DANYKFL_AVANS. A null DATE or KIND leaves that cell null.
void setBlock(Nra62007Row* row, int block, const Decl6Input& in, const QVariant& date, const QVariant& kind,
              const BlockAmounts& a, int month) {
    int k = nra62007BlockStart(block);
    (*row)[k++] = month;
    (*row)[k++] = in.year;
    (*row)[k++] = date;
    (*row)[k++] = 0;
    (*row)[k++] = kind;
    for (qint64 st : a)
        (*row)[k++] = money(st);
}

} // namespace

const QList<Nra62007Column>& nra62007Columns() {
    static const QList<Nra62007Column> columns = makeColumns();
    return columns;
}

int nra62007Column(const QString& name) {
    return columnIndex().value(name, -1);
}

// Block 2 starts at 6 + 26 = 32, the column MM_33.
int nra62007BlockStart(int block) {
    return 6 + 13 * block;
}

Nra62007Row emptyNra62007Row() {
    // All 59 cells start null. checkNra62007Value accepts null in any column, so cells that no
    // step sets pass the check.
    return Nra62007Row(nra62007Columns().size());
}

// Null and invalid values pass in every column. A text fails on a double quote, and a Bare text
// also fails on a comma; only after that is the length checked. A SmallInt must read as a whole
// number in range: 13 passes, while 13.5 and "abc" fail. A Double must read as a number and then
// pass checkMoneyValue, which writes its own message.
bool checkNra62007Value(int column, const QVariant& value, QString* why) {
    const Nra62007Column& c = nra62007Columns().at(column);
    if (value.isNull() || !value.isValid())
        return true;
    const QString label = QStringLiteral("\"") + c.title + QStringLiteral("\"");
    switch (c.type) {
    case ColType::Text: {
        const QString s = value.toString();
        if (s.contains(QLatin1Char('"')) || (c.form == Nra62007Form::Bare && s.contains(QLatin1Char(',')))) {
            *why = QStringLiteral("Полето ") + label +
                   (c.form == Nra62007Form::Bare ? QStringLiteral(" не може да съдържа кавички и запетаи.")
                                                 : QStringLiteral(" не може да съдържа кавички."));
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
        // The comma operator sets *why and then yields false.
        return ok ? checkMoneyValue(d, c.title, why)
                  : (*why = QStringLiteral("Полето ") + label + QStringLiteral(" е число."), false);
    }
    }
    return true;
}

bool checkNra62007Row(const Nra62007Row& row, QString* why) {
    // Stops at the first failing cell, leaving its reason in *why. Cells past the 59th are not
    // checked.
    for (int k = 0; k < row.size() && k < nra62007Columns().size(); ++k)
        if (!checkNra62007Value(k, row.at(k), why))
            return false;
    return true;
}

// ---------------------------------------------------------------------------------------------

Empl2000Row assembleAdvanceRow(const AdvanceViewRow& v) {
    // Maps one advance view row to an EMPL2000 row. GGGGMM "202403" gives MM_1 3 and GG_2 "2024".
    // The initials take the first letter of IME and of PREZ.
    Empl2000Row row = emptyEmpl2000Row();
    auto set = [&row](const char* name, const QVariant& value) {
        row[empl2000Column(QLatin1String(name))] = value;
    };
    // Each fund is turned into stotinki before adding, so the sum is exact over the rounded
    // amounts. It is returned in leva.
    auto sum = [&v](std::initializer_list<Fund> funds) {
        qint64 s = 0;
        for (Fund f : funds)
            s += toStotinki(v.funds[f]);
        return money(s);
    };
    set("MM_1", v.ggggmm.mid(4, 2).toInt());
    set("GG_2", v.ggggmm.left(4));
    set("EGN_4", v.egn);
    set("FAM_6", v.fam.toUpper());
    set("INICIALI_7", v.ime.left(1) + v.prez.left(1));
    set("VID_OSIGUREN_12", v.kodOsiguren);
    set("SUM_OSIG_DOHOD_36", roundMoney(v.avans));
    const int kind = v.kodOsiguren;
    // Kinds 12 and 14 get 0 in every DEKL6 amount and in the tax. Kind 10 keeps its contributions,
    // but its tax is 0.
    const bool own = kind == 12 || kind == 14;
    const double doo = sum({F_PENSL, F_PENSR, F_OZML, F_OZMR, F_BEZRL, F_BEZRR, F_TZPBL, F_TZPBR});
    const double upf = sum({F_DZPO_UPFL, F_DZPO_UPFR});
    const double ppf = sum({F_DZPO_PPFL, F_DZPO_PPFR});
    const double zov = sum({F_ZOVL, F_ZOVR});
    const double gvrs = sum({F_GVRSL, F_GVRSR});
    set("DEKL6DOO", own ? 0.0 : doo);
    set("DEKL6UCHPF", own ? 0.0 : sum({F_PENS_UCHITELL, F_PENS_UCHITELR}));
    set("DEKL6UPF", own ? 0.0 : upf);
    set("DEKL6PPF", own ? 0.0 : ppf);
    set("DEKL6ZOV", own ? 0.0 : zov);
    set("DEKL6GVRS", own ? 0.0 : gvrs);
    set("DEKL6DANYKFL", own || kind == 10 ? 0.0 : roundMoney(v.danykFl));
    // Kind 14 puts its contributions into the _14 columns, which buildNra62007 declares as the
    // civil-contract block. The teacher pension fund has no _14 column, so for this kind it stays
    // 0 everywhere.
    if (kind == 14) {
        set("DEKL6DOO_14", doo);
        set("DEKL6UPF_14", upf);
        set("DEKL6PPF_14", ppf);
        set("DEKL6ZOV_14", zov);
        set("DEKL6GVRS_14", gvrs);
    }
    return row;
}

QList<Empl2000Row> assembleAdvanceEmpl2000(const QList<AdvanceViewRow>& rows) {
    QList<Empl2000Row> out;
    // One EMPL2000 row per view row, in the same order.
    out.reserve(rows.size());
    for (const AdvanceViewRow& v : rows)
        out.append(assembleAdvanceRow(v));
    return out;
}

Decl6Totals advanceTotals(const QList<Empl2000Row>& advanceRows) {
    Decl6Totals t = decl6Totals(advanceRows);
    // Negative totals are raised to 0, so subtracting the advance in buildNra62007 can never
    // increase a payroll amount. For example, -150 stotinki becomes 0.
    for (auto it = t.stotinki.begin(); it != t.stotinki.end(); ++it)
        it.value() = std::max<qint64>(0, it.value());
    return t;
}

// ---------------------------------------------------------------------------------------------

void takeCurrentRecord(const Empl2000Row& record, Decl6Input* in) {
    in->month = record.value(empl2000Column(QStringLiteral("MM_1"))).toInt();
    // GG_2 may be held as text, so it is trimmed before toInt; a value that is not a number gives
    // 0.
    in->year = record.value(empl2000Column(QStringLiteral("GG_2"))).toString().trimmed().toInt();
    in->egn = record.value(empl2000Column(QStringLiteral("EGN_4"))).toString();
}

qint64 correctionTotal(const QList<Decl1ViewRow>& viewRows) {
    qint64 s = 0;
    // Each row's correction is converted to stotinki before adding.
    for (const Decl1ViewRow& v : viewRows)
        s += toStotinki(v.godDanykKorekcia);
    return s;
}

Nra62007Row buildNra62007(const Decl6Input& in) {
    // Fills the header, then chooses the blocks. The self-insured get one block. A record with no
    // DOO or ZOV total gets only the civil block. Any other record gets the main block, then an
    // optional civil block, then an optional correction block.
    Nra62007Row row = emptyNra62007Row();
    auto set = [&row](const char* name, const QVariant& v) { row[nra62007Column(QLatin1String(name))] = v; };
    const bool self = in.selection == Decl1Selection::SelfInsured;
    const bool payroll = in.source == Decl6Source::Payroll;
    const Decl6Totals& t = in.totals;
    // What an advance has declared already comes off the payroll's totals. The self-insured
    // declare on their own: the advance totals are the employees' and are not theirs to subtract.
    auto less = [&](const char* name) {
        // For example, a payroll DEKL6DOO of 120000 with an advance of 20000 gives 100000, written
        // as 1000.00. From the advance source, or for the self-insured, the total is used as it
        // is.
        return total(t, name) - (payroll && !self ? total(in.advance, name) : 0);
    };

    // The self-insured person stands as the insurer. EIK_1 takes the personal number, and the name
    // joins the non-empty parts in order. The company's e-mail and telephone still fill the
    // contact columns, with the telephone in both TEL_5 and GSM_6.
    if (self) {
        set("EIK_1", in.egn);
        QStringList names;
        for (const QString& n : {in.ime, in.prez, in.fam})
            if (!n.trimmed().isEmpty())
                names << n.trimmed();
        set("IME_OSIG_2", names.join(QLatin1Char(' ')).toUpper());
    } else {
        set("EIK_1", in.company.bulstat);
        set("IME_OSIG_2", in.company.name.toUpper());
    }
    set("CHLEN_OSIG_KASA_3", 0);
    set("EMAIL_4", in.company.email.toUpper());
    set("TEL_5", in.company.tel);
    set("GSM_6", in.company.tel);
    set("BULSTAT_IZTOCHNIK_59", kSource);

    if (self) {
        // Self-insured: a single block with month 13, no payment date or kind, and both tax places
        // 0.
        setBlock(&row, 0, in, QVariant(), QVariant(),
                 {less("DEKL6DOO"), less("DEKL6UCHPF"), less("DEKL6UPF"), less("DEKL6PPF"), less("DEKL6ZOV"),
                  less("DEKL6GVRS"), 0, 0},
                 13);
        return row;
    }

    // Only a valid payment date is written, as dd/MM/yyyy; otherwise the cell stays null.
    const QVariant date =
        in.payDate.isValid() ? QVariant(in.payDate.toString(QStringLiteral("dd/MM/yyyy"))) : QVariant();
    // The civil-contract amounts come from the _14 totals. The teacher pension and both tax places
    // are 0.
    const BlockAmounts civil = {less("DEKL6DOO_14"),
                                0,
                                less("DEKL6UPF_14"),
                                less("DEKL6PPF_14"),
                                less("DEKL6ZOV_14"),
                                less("DEKL6GVRS_14"),
                                0,
                                0};
    // Only civil contracts: they take block 1.
    if (total(t, "DEKL6DOO") <= 0 && total(t, "DEKL6ZOV") <= 0) {
        // Kind 4 marks the civil block. The DOO and ZOV totals are tested before any advance is
        // subtracted.
        setBlock(&row, 0, in, date, 4, civil, in.month);
        return row;
    }

    // Kind of payment: 5 for any year after 2012. For 2012 or earlier it is 1 from the advance
    // source, 3 for a paid payroll and 2 for an unpaid one.
    const bool above2012 = in.year > 2012;
    const bool paid = payroll && in.paid;
    int kind = 5;
    if (!above2012)
        kind = !payroll ? 1 : in.paid ? 3 : 2;
    // Only a positive correction on a paid payroll is taken. It comes off the main block's tax and
    // is declared on its own in a kind 9 block.
    const qint64 correction = paid && in.correction > 0 ? in.correction : 0;
    BlockAmounts first;
    // From the advance source nothing is subtracted, and the tax goes to the eighth place,
    // DEKL6_DANYKFL_AVANS.
    if (!payroll) {
        first = {total(t, "DEKL6DOO"),
                 total(t, "DEKL6UCHPF"),
                 total(t, "DEKL6UPF"),
                 total(t, "DEKL6PPF"),
                 total(t, "DEKL6ZOV"),
                 total(t, "DEKL6GVRS"),
                 0,
                 total(t, "DEKL6DANYKFL")};
    } else {
        // Tax example: a total of 30000 with an advance of 10000 and a correction of 5000 gives
        // 15000, written as 150.00 in DEKL6_DANYKFL_19. An unpaid payroll declares no tax here.
        first = {less("DEKL6DOO"),
                 less("DEKL6UCHPF"),
                 less("DEKL6UPF"),
                 less("DEKL6PPF"),
                 less("DEKL6ZOV"),
                 less("DEKL6GVRS"),
                 paid ? less("DEKL6DANYKFL") - correction : 0,
                 0};
    }
    setBlock(&row, 0, in, date, kind, first, in.month);

    // Further blocks take the next free place. The civil block goes in block 1 when any _14 DOO or
    // ZOV total is above 0. The correction then goes in block 2, and otherwise in block 1.
    int next = 1;
    if (total(t, "DEKL6DOO_14") > 0 || total(t, "DEKL6ZOV_14") > 0)
        setBlock(&row, next++, in, date, 4, civil, in.month);
    if (correction > 0)
        setBlock(&row, next, in, date, 9, {0, 0, 0, 0, 0, 0, correction, 0}, in.month);
    return row;
}

// ---------------------------------------------------------------------------------------------

QList<Field> nra62007Record(const Nra62007Row& row) {
    QList<Field> fields;
    const QList<Nra62007Column>& cols = nra62007Columns();
    fields.reserve(cols.size());
    // Turns each column into a field by its form. Columns beyond a short row are read as null and
    // follow their form's null rule.
    for (int k = 0; k < cols.size(); ++k) {
        const Nra62007Column& c = cols.at(k);
        const QVariant v = k < row.size() ? row.at(k) : QVariant();
        switch (c.form) {
        case Nra62007Form::Q:
            // A null text gives an empty quoted field.
            fields << Field::text(v.isNull() ? QString() : v.toString());
            break;
        case Nra62007Form::Bare:
            if (v.isNull() || !v.isValid())
                fields << Field::raw(QString());
            else if (c.type == ColType::SmallInt)
                fields << Field::raw(QString::number(qint64(std::llround(v.toDouble()))));
            else
                fields << Field::raw(v.toString());
            break;
        case Nra62007Form::Amount:
            fields << Field::amountShort(optDouble(v));
            break;
        }
    }
    return fields;
}

QByteArray nra62007FileBytes(const QList<Nra62007Row>& rows, QString* error) {
    if (rows.isEmpty()) {
        *error = kNoDecl1DataToWrite;
        return QByteArray();
    }
    RecordFileWriter::Options o;
    o.endOfFileMark = true;
    RecordFileWriter writer(o);
    // Every row is checked before it is added. The first failing row stops the build with its
    // reason and no bytes, so nothing partial comes out.
    for (const Nra62007Row& r : rows) {
        if (!checkNra62007Row(r, error))
            return QByteArray();
        writer.addRecord(nra62007Record(r));
    }
    return writer.bytes(error);
}

bool writeNra62007File(const QString& folder, const QList<Nra62007Row>& rows, QString* error, QString* path) {
    const QByteArray bytes = nra62007FileBytes(rows, error);
    // Empty bytes mean nra62007FileBytes or the writer has already put the reason into *error.
    if (bytes.isEmpty())
        return false;
    const QString file = QDir(folder).filePath(kNra62007FileName);
    if (!writeFileAtomically(file, bytes, error))
        return false;
    // PATH is set only after the file has been written.
    if (path)
        *path = file;
    return true;
}

QStringList negativeNra62007Amounts(const Nra62007Row& row) {
    QStringList out;
    const QList<Nra62007Column>& cols = nra62007Columns();
    // Null cells are skipped, and amounts are compared after toStotinki.
    for (int k = 0; k < cols.size() && k < row.size(); ++k)
        if (cols.at(k).form == Nra62007Form::Amount && !row.at(k).isNull() &&
            toStotinki(row.at(k).toDouble()) < 0)
            out << cols.at(k).title;
    return out;
}

QString groupedAmount(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return QString();
    QString s = formatMoney(v.toDouble());
    // The sign is taken off first so the minus is not counted as a digit. For example,
    // "1234567.89" has its dot at 7, so blanks go in at 4 and then 1, giving "1 234 567.89".
    // Inserting from the right keeps the earlier positions valid.
    const bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    const int dot = int(s.indexOf(QLatin1Char('.')));
    for (int k = dot - 3; k > 0; k -= 3)
        s.insert(k, QLatin1Char(' '));
    return negative ? QStringLiteral("-") + s : s;
}

// ---------------------------------------------------------------------------------------------

std::array<qint64, 6> dekl7Amounts(const QList<Decl1ViewRow>& viewRows) {
    // Each of the six groups sums its funds in stotinki over all view rows. The group order
    // matches dekl7AmountColumns and dekl7WordColumns, which dekl7Row pairs by index.
    static const std::vector<Fund> groups[6] = {
        {F_PENSL, F_PENSR, F_PENS_SRL, F_PENS_SRR, F_OZML, F_OZMR, F_BEZRL, F_BEZRR},
        {F_TZPBL, F_TZPBR},
        {F_ZOVL, F_ZOV_SRL, F_ZOV_NEPLOTPL, F_ZOV_NEPLOTP_RABL, F_ZOVR, F_ZOV_SRR, F_ZOV_NEPLOTPR,
         F_ZOV_NEPLOTP_RABR, F_DOOR, F_DOOL},
        {F_DZPO_PPFL, F_DZPO_PPFR},
        {F_DZPO_UPFL, F_DZPO_UPFR, F_DZPO_UPF_SRL, F_DZPO_UPF_SRR},
        {F_GVRSL, F_GVRSR},
    };
    std::array<qint64, 6> out{};
    for (const Decl1ViewRow& v : viewRows)
        for (int g = 0; g < 6; ++g)
            for (Fund f : groups[g])
                out[g] += toStotinki(v.funds[f]);
    return out;
}

const QStringList& dekl7AmountColumns() {
    static const QStringList names = {QStringLiteral("DEKL7_DOO"),      QStringLiteral("DEKL7_TZPB"),
                                      QStringLiteral("DEKL7_ZOV"),      QStringLiteral("DEKL7_DZPO_PPF"),
                                      QStringLiteral("DEKL7_DZPO_UPF"), QStringLiteral("DEKL7_GVRS")};
    return names;
}

const QStringList& dekl7WordColumns() {
    static const QStringList names = {QStringLiteral("D7_DooTXT"), QStringLiteral("D7_TzpbTXT"),
                                      QStringLiteral("D7_ZovTXT"), QStringLiteral("D7_PpfTXT"),
                                      QStringLiteral("D7_UpfTXT"), QStringLiteral("D7_GvrsTXT")};
    return names;
}

QVariantMap dekl7Row(const QVariantMap& firm, const QString& godmesOt, const QString& godmesDo,
                     const std::array<qint64, 6>& amounts) {
    QVariantMap row;
    QStringList boss;
    // Only non-empty trimmed parts are joined, so a blank middle name leaves no double space.
    for (const char* n : {"BOSS_IME", "BOSS_PREZ", "BOSS_FAM"}) {
        const QString s = firm.value(QLatin1String(n)).toString().trimmed();
        if (!s.isEmpty())
            boss << s;
    }
    row.insert(QStringLiteral("UPRAVITEL"), boss.join(QLatin1Char(' ')));
    for (const char* n : {"BOSS_LK", "BOSS_LK_DATA", "BOSS_LK_RPU_IME", "BOSS_EGN", "IMEFIRMA", "BULSTAT"}) {
        QVariant v = firm.value(QLatin1String(n));
        // Date-time values are cut to their date for the print.
        if (v.typeId() == QMetaType::QDateTime)
            v = v.toDateTime().date();
        row.insert(QLatin1String(n), v);
    }
    row.insert(QStringLiteral("GODMES_OT"), godmesOt);
    row.insert(QStringLiteral("GODMES_DO"), godmesDo);
    for (int k = 0; k < 6; ++k) {
        // Each amount goes in as leva, together with its words made from the same leva value.
        const double a = money(amounts[k]);
        row.insert(dekl7AmountColumns().at(k), a);
        row.insert(dekl7WordColumns().at(k), payments::amountInWords(a));
    }
    return row;
}

} // namespace kolv::declarations
