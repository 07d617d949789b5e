/*
 * Fills an open database, inside one transaction, with a repeatable demo: statutory norms and tax
 * bands, contribution rates, two companies with their structure, generated employees, leave, sick
 * leave, monthly inputs and the calendar from December 2008 to January 2010. Filler loads
 * reference codes in its constructor and then runs the fill steps in a fixed order. Later steps
 * read companies_ and persons_ written by earlier ones, and all steps share one pseudo-random
 * sequence. Any failed query throws Failure, which fillDemoDatabase turns into a rollback and an
 * error text.
 */
#include "data/demo_db.h"

#include "core/dates.h"
#include "core/money.h"
#include "personnel/egn.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kolv::data {

namespace {

// ---------------------------------------------------------------------------------------------
// Plumbing
// ---------------------------------------------------------------------------------------------

// The first failed statement; thrown inside the filler and turned into *error at the top.
struct Failure {
    // The failing table or SQL followed by the driver's error text.
    QString text;
};

// A fixed pseudo-random sequence (xorshift32): every run gives the same demo data.
class Sequence {
public:
    // A zero seed would keep the state zero forever, since each shift-xor of zero is zero; the
    // filler seeds with a nonzero constant.
    explicit Sequence(quint32 seed) : state_(seed) {}
    // Three shift-xor steps (13, 17, 5) give the next 32-bit state, which is also the value
    // returned.
    quint32 next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Returns a value in 0..n-1 by remainder, and 0 when n is zero or negative; below(100) gives
    // 0..99.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint32(n)); }
    // Both ends are included: between(3, 10) asks below(8) and adds 3, giving 3..10.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // True for 'percent' of the 100 outcomes of below(100): chance(30) is true for 0..29.
    bool chance(int percent) { return below(100) < percent; }
    template <typename T> const T& pick(const QList<T>& list) { return list.at(below(int(list.size()))); }

private:
    quint32 state_;
};

// One INSERT prepared once and re-bound for every row; a column not set for a row is NULL.
class Insert {
public:
    // Builds "INSERT INTO T (A,B) VALUES (:A,:B)" from the column list and prepares it once. A
    // prepare error throws at once, and the parameters start out bound to NULL.
    Insert(const QSqlDatabase& db, const QString& table, const QStringList& columns)
        : query_(db), table_(table), columns_(columns) {
        QStringList params;
        for (const QString& c : columns)
            params << u':' + c;
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, columns.join(u','), params.join(u','));
        if (!query_.prepare(sql))
            throw Failure{table + QStringLiteral(": ") + query_.lastError().text()};
        clear();
    }

    // A column not named at construction throws, so a mistyped name fails the fill instead of
    // being bound silently. Returns the insert so calls can be chained.
    Insert& set(const QString& column, const QVariant& value) {
        if (!columns_.contains(column))
            throw Failure{table_ + QStringLiteral(": ") + column +
                          QStringLiteral(" is not among the columns")};
        query_.bindValue(u':' + column, value);
        return *this;
    }

    // Rebinding every column to NULL after each row keeps values of the previous row from leaking
    // into a row that does not set them.
    void exec() {
        if (!query_.exec())
            throw Failure{table_ + QStringLiteral(": ") + query_.lastError().text()};
        ++rows_;
        clear();
    }

    int rows() const { return rows_; }

private:
    // A default QVariant binds as SQL NULL.
    void clear() {
        for (const QString& c : columns_)
            query_.bindValue(u':' + c, QVariant());
    }

    QSqlQuery query_;
    QString table_;
    QStringList columns_;
    int rows_ = 0;
};

// simplified() collapses the line breaks and runs of spaces of the column strings, so splitting on
// one space gives clean names: "A  B\n C" becomes A, B, C.
QStringList columns(const char* text) {
    return QString::fromLatin1(text).simplified().split(u' ');
}

// Rows of a fixed query without parameters (reference look-ups).
QList<QVariantList> selectRows(const QSqlDatabase& db, const QString& sql) {
    // Forward-only suffices because each row is read once in order.
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw Failure{sql + QStringLiteral(": ") + q.lastError().text()};
    QList<QVariantList> rows;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

// Gives 0 both for no rows and for a NULL value, since a null QVariant converts to 0. A MAX over
// an empty table therefore also yields 0.
int selectInt(const QSqlDatabase& db, const QString& sql) {
    const QList<QVariantList> rows = selectRows(db, sql);
    return rows.isEmpty() || rows.first().isEmpty() ? 0 : rows.first().first().toInt();
}

// A zero rate is stored as NULL, leaving that rate column empty.
QVariant nullIfZero(double v) {
    return v == 0.0 ? QVariant() : QVariant(v);
}

// Keeps only the digits of a printed legal reference, e.g. "чл. 67" gives "67", so the forms of
// the KT columns can be compared.
QString digitsOnly(const QString& text) {
    QString out;
    for (const QChar c : text) {
        if (c.isDigit())
            out += c;
    }
    return out;
}

// A Bulgarian IBAN (22 characters) with correct check digits: BG kk BBBB SSSS TT AAAAAAAA.
QString makeIban(const QString& bankCode, const QString& branch, quint32 account) {
    // The bank part is cut or padded to four letters with X, the branch to four digits with
    // leading zeros, then "10", then the account modulo 10^8 as eight digits: account 123 gives
    // 00000123.
    const QString bban = bankCode.left(4).toUpper().leftJustified(4, u'X') +
                         branch.left(4).rightJustified(4, u'0') + QStringLiteral("10") +
                         QStringLiteral("%1").arg(account % 100000000u, 8, 10, QLatin1Char('0'));
    // For the mod-97 check, the country code and "00" are moved behind the account part.
    const QString moved = bban + QStringLiteral("BG00");
    int rest = 0;
    for (const QChar c : moved) {
        // A letter counts as two digits from 10 (A) to 35 (Z), e.g. B is 11 and G is 16.
        const int v = c.isDigit() ? c.digitValue() : c.unicode() - u'A' + 10;
        // The remainder is carried digit by digit, so no long number is needed; a two-digit letter
        // value shifts the remainder by 100.
        rest = v >= 10 ? (rest * 100 + v) % 97 : (rest * 10 + v) % 97;
    }
    // The check digits are 98 minus the remainder, always written with two digits.
    return QStringLiteral("BG%1").arg(98 - rest, 2, 10, QLatin1Char('0')) + bban;
}

// ---------------------------------------------------------------------------------------------
// Calendar of the demo period: December 2008 to January 2010
// ---------------------------------------------------------------------------------------------

struct DayMark {
    int year;
    int month;
    int day;
    int kind; // Form 76 day code: 3 working day, 21 rest day, 24 official holiday
};

// Official holidays of Bulgaria in the period and the moved days of 2009 (31.12.2009 made a
// rest day, worked off on Saturday 19.12.2009). Easter 2009 fell on 19 April: Easter Sunday and
// Monday are the holidays of that year. Holidays on a Sunday (24 May, 6 September) were not
// moved to the Monday.
const DayMark kDayMarks[] = {
    {2008, 12, 24, 24}, {2008, 12, 25, 24}, {2008, 12, 26, 24}, {2009, 1, 1, 24},   {2009, 3, 3, 24},
    {2009, 4, 19, 24},  {2009, 4, 20, 24},  {2009, 5, 1, 24},   {2009, 5, 6, 24},   {2009, 5, 24, 24},
    {2009, 9, 6, 24},   {2009, 9, 22, 24},  {2009, 12, 19, 3},  {2009, 12, 24, 24}, {2009, 12, 25, 24},
    {2009, 12, 26, 24}, {2009, 12, 31, 21}, {2010, 1, 1, 24},
};

// Mondays to Fridays are working days unless kDayMarks says otherwise. Marked days are decided by
// their code alone, so a marked Saturday of kind 3 is a working day.
class Calendar {
public:
    Calendar() {
        for (const DayMark& m : kDayMarks)
            marks_.insert(QDate(m.year, m.month, m.day), m.kind);
    }
    // The mark wins over the weekday. For example, 31.12.2009 (a Thursday, kind 21) is not a
    // working day, and 19.12.2009 (a Saturday, kind 3) is.
    bool isWorkingDay(const QDate& d) const {
        const auto it = marks_.constFind(d);
        if (it != marks_.constEnd())
            return it.value() == 3;
        return d.dayOfWeek() <= 5;
    }
    // Both ends are counted, and FROM after TO gives 0. December 2009 has 23 weekdays; without 24,
    // 25 and 31 December and with Saturday the 19th, that makes 21.
    int workingDays(const QDate& from, const QDate& to) const {
        int n = 0;
        for (QDate d = from; d <= to; d = d.addDays(1))
            n += isWorkingDay(d) ? 1 : 0;
        return n;
    }
    // The working day COUNT - 1 working days after FROM (FROM itself when it is a working day
    // and COUNT is 1).
    QDate lastOfWorkingDays(QDate from, int count) const {
        // Starts counting at FROM itself. For example, Monday 9.3.2009 with COUNT 3 gives
        // Wednesday 11.3.2009.
        QDate d = from;
        for (;;) {
            if (isWorkingDay(d) && --count == 0)
                return d;
            d = d.addDays(1);
        }
    }
    // Returns D itself when it is a working day; otherwise moves day by day over weekends and
    // marked rest days.
    QDate nextWorkingDay(QDate d) const {
        while (!isWorkingDay(d))
            d = d.addDays(1);
        return d;
    }

private:
    // Date of each marked day mapped to its Form 76 code.
    QHash<QDate, int> marks_;
};

// ---------------------------------------------------------------------------------------------
// Names and places
// ---------------------------------------------------------------------------------------------

const QStringList kMaleNames = {
    QStringLiteral("Георги"),   QStringLiteral("Иван"),       QStringLiteral("Димитър"),
    QStringLiteral("Николай"),  QStringLiteral("Петър"),      QStringLiteral("Христо"),
    QStringLiteral("Стефан"),   QStringLiteral("Тодор"),      QStringLiteral("Васил"),
    QStringLiteral("Красимир"), QStringLiteral("Стоян"),      QStringLiteral("Йордан"),
    QStringLiteral("Атанас"),   QStringLiteral("Кирил"),      QStringLiteral("Пламен"),
    QStringLiteral("Валентин"), QStringLiteral("Емил"),       QStringLiteral("Борислав"),
    QStringLiteral("Мартин"),   QStringLiteral("Александър"),
};
const QStringList kFemaleNames = {
    QStringLiteral("Мария"),     QStringLiteral("Елена"),     QStringLiteral("Иванка"),
    QStringLiteral("Йорданка"),  QStringLiteral("Десислава"), QStringLiteral("Радка"),
    QStringLiteral("Надежда"),   QStringLiteral("Снежана"),   QStringLiteral("Петя"),
    QStringLiteral("Гергана"),   QStringLiteral("Силвия"),    QStringLiteral("Милена"),
    QStringLiteral("Даниела"),   QStringLiteral("Теодора"),   QStringLiteral("Виолета"),
    QStringLiteral("Росица"),    QStringLiteral("Веселина"),  QStringLiteral("Галина"),
    QStringLiteral("Цветелина"), QStringLiteral("Анелия"),
};
// Father's names in the male form; the female form adds "а".
const QStringList kFatherNames = {
    QStringLiteral("Иванов"),   QStringLiteral("Георгиев"), QStringLiteral("Димитров"),
    QStringLiteral("Петров"),   QStringLiteral("Николов"),  QStringLiteral("Стефанов"),
    QStringLiteral("Тодоров"),  QStringLiteral("Христов"),  QStringLiteral("Василев"),
    QStringLiteral("Атанасов"), QStringLiteral("Стоянов"),  QStringLiteral("Йорданов"),
    QStringLiteral("Кирилов"),  QStringLiteral("Ангелов"),  QStringLiteral("Костадинов"),
    QStringLiteral("Методиев"),
};
// Family names in the male form; "-ски" becomes "-ска", any other adds "а".
const QStringList kFamilyNames = {
    QStringLiteral("Иванов"),   QStringLiteral("Петров"),      QStringLiteral("Георгиев"),
    QStringLiteral("Димитров"), QStringLiteral("Николов"),     QStringLiteral("Стоянов"),
    QStringLiteral("Христов"),  QStringLiteral("Тодоров"),     QStringLiteral("Илиев"),
    QStringLiteral("Василев"),  QStringLiteral("Ангелов"),     QStringLiteral("Атанасов"),
    QStringLiteral("Маринов"),  QStringLiteral("Колев"),       QStringLiteral("Костов"),
    QStringLiteral("Попов"),    QStringLiteral("Генчев"),      QStringLiteral("Михайлов"),
    QStringLiteral("Кръстев"),  QStringLiteral("Александров"), QStringLiteral("Павлов"),
    QStringLiteral("Симеонов"), QStringLiteral("Лазаров"),     QStringLiteral("Цветков"),
    QStringLiteral("Янков"),    QStringLiteral("Ненчев"),      QStringLiteral("Петровски"),
    QStringLiteral("Куртев"),   QStringLiteral("Радев"),       QStringLiteral("Шишков"),
};

// A name ending in "ски" drops its last letter before "а": "Петровски" becomes "Петровска", and
// "Иванов" becomes "Иванова".
QString femaleForm(const QString& male) {
    if (male.endsWith(QStringLiteral("ски")))
        return male.left(male.size() - 1) + QStringLiteral("а");
    return male + QStringLiteral("а");
}

const QStringList kStreets = {
    QStringLiteral("ул. Раковски"),  QStringLiteral("бул. Витоша"),      QStringLiteral("ул. Шипка"),
    QStringLiteral("ул. Оборище"),   QStringLiteral("ул. Христо Ботев"), QStringLiteral("ул. Васил Левски"),
    QStringLiteral("бул. България"), QStringLiteral("ул. Цар Симеон"),   QStringLiteral("ул. Иван Вазов"),
    QStringLiteral("ул. Гладстон"),
};

// ---------------------------------------------------------------------------------------------
// Reference rows the demo refers to, looked up in the new database
// ---------------------------------------------------------------------------------------------

struct Town {
    int postkod = 0;
    int oblast = 0;
};

struct Bank {
    int num = 0;
    QString bic;
    QString bae;
};

// Codes of the reference rows the demo rows point at, found by looking at names or numbers in the
// freshly created tables. A code that cannot be found stays a null QVariant, and its column is
// then inserted as NULL.
struct Reference {
    QVariant polMale, polFemale;
    QVariant rabvr8;
    QVariant izMonthly, izHourly;
    QVariant bulgarian; // KOD_GRAGDANSTVO
    QVariant countryBg; // KOD_COUNTRY
    QList<Town> towns;  // the first one is the capital when it is there
    QList<Bank> banks;
    QSet<QString> nkpd;
    QHash<int, QString> nkpdByClass; // first code of each class 1..9
    QVariant ktHire, ktFixedTerm, ktUvoAgreement, ktUvoResign, ktUvoTermEnd, ktLeave, ktOvertime;
    QVariant uvoAgreement, uvoResign, uvoTermEnd; // TIP_UVO
    QVariant srokIndefinite, srokFixed;
    QVariant eduHigher, eduSecondary;
    QVariant leavePaid;   // OTP_VID: paid annual leave
    QVariant sickGeneral; // TIP_BOLN: general sickness
    QVariant tdNap;
    QList<int> dopVyzn, korekc, dopUdr;
    QSet<int> vidOsiguren;
};

// The first column of the first row, or null when the query returned no rows.
QVariant firstCode(const QList<QVariantList>& rows) {
    return rows.isEmpty() ? QVariant() : rows.first().first();
}

// Code of the first row whose name (column 1) contains one of WORDS (case-insensitive).
QVariant codeByName(const QList<QVariantList>& rows, const QStringList& words, bool fallbackToFirst = true) {
    for (const QString& w : words) {
        for (const QVariantList& r : rows) {
            if (r.value(1).toString().contains(w, Qt::CaseInsensitive))
                return r.first();
        }
    }
    return fallbackToFirst ? firstCode(rows) : QVariant();
}

QList<int> intCodes(const QList<QVariantList>& rows) {
    QList<int> out;
    for (const QVariantList& r : rows)
        out << r.first().toInt();
    return out;
}

Reference loadReference(const QSqlDatabase& db) {
    Reference ref;
    const auto pol = selectRows(db, QStringLiteral("SELECT NUMPOL, IMEPOL FROM POL ORDER BY NUMPOL"));
    // No fallback for the sexes: picking the first row would give men and women the same code.
    ref.polMale = codeByName(pol, {QStringLiteral("мъж"), QStringLiteral("муж")}, false);
    ref.polFemale = codeByName(pol, {QStringLiteral("жен")}, false);

    // The regular regime: 8 hours a day in one shift, else any 8-hour regime.
    const auto rv = selectRows(
        db, QStringLiteral("SELECT NUM_RABVR, SMENNOST, RABVR_CHAS FROM RABVREME ORDER BY NUM_RABVR"));
    // The first pass wants an 8-hour single-shift regime; the second pass, below, takes any 8-hour
    // regime only if the first found none.
    for (const QVariantList& r : rv) {
        if (r.at(2).toDouble() == 8.0 &&
            r.at(1).toString().contains(QStringLiteral("Едносмен"), Qt::CaseInsensitive)) {
            ref.rabvr8 = r.at(0);
            break;
        }
    }
    for (const QVariantList& r : rv) {
        if (ref.rabvr8.isNull() && r.at(2).toDouble() == 8.0)
            ref.rabvr8 = r.at(0);
    }

    // Codes 1 and 2 are taken only when the table has them. makePerson1 uses 1 for monthly pay and
    // 2 for hourly pay.
    const auto iz = intCodes(selectRows(db, QStringLiteral("SELECT NUMIZ4RABVR FROM IZ4RABVREME")));
    ref.izMonthly = iz.contains(1) ? QVariant(1) : QVariant();
    ref.izHourly = iz.contains(2) ? QVariant(2) : QVariant();

    ref.bulgarian = codeByName(
        selectRows(db, QStringLiteral("SELECT KOD_GRAGDANSTVO, IME_GRAGDANSTVO FROM GRAGDANSTVO ORDER BY 1")),
        {QStringLiteral("Бълг")});
    ref.countryBg =
        codeByName(selectRows(db, QStringLiteral("SELECT KOD_COUNTRY, COUNTRY FROM COUNTRY ORDER BY 1")),
                   {QStringLiteral("Бълг")});

    const auto towns =
        selectRows(db, QStringLiteral("SELECT POSTKOD, NUMOBLAST FROM GRADOVE ORDER BY POSTKOD"));
    // At most 12 towns, in ascending postal code; companies use town 0 and persons mostly town 0
    // as well.
    for (const QVariantList& r : towns) {
        if (ref.towns.size() >= 12)
            break;
        ref.towns << Town{r.at(0).toInt(), r.at(1).toInt()};
    }

    for (const QVariantList& r :
         selectRows(db, QStringLiteral("SELECT NUMBANKA, BIC, BAE FROM BANKA ORDER BY NUMBANKA")))
        ref.banks << Bank{r.at(0).toInt(), r.at(1).toString().trimmed(), r.at(2).toString().trimmed()};

    // The class of a code is its first digit. Because codes come in ascending order, nkpdByClass
    // keeps the smallest code of at least four characters for each class from 1 to 9.
    for (const QVariantList& r :
         selectRows(db, QStringLiteral("SELECT KOD_NKPD FROM DLYGN_NKPD ORDER BY KOD_NKPD"))) {
        const QString code = r.first().toString().trimmed();
        ref.nkpd.insert(code);
        const int cls = code.isEmpty() ? 0 : code.at(0).digitValue();
        if (cls >= 1 && cls <= 9 && !ref.nkpdByClass.contains(cls) && code.size() >= 4)
            ref.nkpdByClass.insert(cls, code);
    }

    // Legal bases by article, paragraph and point (digits only, whatever the printed form).
    const auto kt =
        selectRows(db, QStringLiteral("SELECT KOD_KT, CHLEN, ALINEA, TOCHKA FROM KT ORDER BY KOD_KT"));
    // First looks for an exact match on article, paragraph and point, compared as digits. An empty
    // argument matches a column with no digits. Failing that, any row of the same article is
    // taken, and otherwise null.
    auto ktCode = [&](const QString& chlen, const QString& alinea, const QString& tochka) -> QVariant {
        for (const QVariantList& r : kt) {
            if (digitsOnly(r.at(1).toString()) == chlen && digitsOnly(r.at(2).toString()) == alinea &&
                digitsOnly(r.at(3).toString()) == tochka)
                return r.at(0);
        }
        for (const QVariantList& r : kt) {
            if (digitsOnly(r.at(1).toString()) == chlen)
                return r.at(0);
        }
        return QVariant();
    };
    ref.ktHire = ktCode(QStringLiteral("67"), QStringLiteral("1"), QStringLiteral("1"));
    ref.ktFixedTerm = ktCode(QStringLiteral("68"), QStringLiteral("1"), QStringLiteral("1"));
    ref.ktUvoAgreement = ktCode(QStringLiteral("325"), QStringLiteral("1"), QStringLiteral("1"));
    ref.ktUvoResign = ktCode(QStringLiteral("326"), QStringLiteral("1"), QString());
    ref.ktUvoTermEnd = ktCode(QStringLiteral("325"), QStringLiteral("1"), QStringLiteral("3"));
    ref.ktLeave = ktCode(QStringLiteral("155"), QStringLiteral("1"), QString());
    // The overtime page offers the bases of article 144.
    ref.ktOvertime = ktCode(QStringLiteral("144"), QString(), QStringLiteral("1"));
    // The hire basis falls back to the first KT row, so the contract column is not left empty.
    if (ref.ktHire.isNull())
        ref.ktHire = firstCode(kt);

    const auto uvo = selectRows(db, QStringLiteral("SELECT NUM_UVO, IME_UVO FROM TIP_UVO ORDER BY NUM_UVO"));
    ref.uvoAgreement = codeByName(uvo, {QStringLiteral("съгласие")});
    ref.uvoResign = codeByName(uvo, {QStringLiteral("от служителя")});
    ref.uvoTermEnd = codeByName(uvo, {QStringLiteral("срока")});
    const auto srok = selectRows(
        db, QStringLiteral("SELECT NUM_SROKRAB, IME_SROKRAB FROM TIP_SROKRAB ORDER BY NUM_SROKRAB"));
    ref.srokIndefinite = codeByName(srok, {QStringLiteral("безсроч"), QStringLiteral("неопредел")});
    ref.srokFixed =
        codeByName(srok, {QStringLiteral("до определена дата"), QStringLiteral("определен срок")}, false);
    const auto edu = selectRows(
        db, QStringLiteral("SELECT KOD_OBRAZOV, IME_OBRAZOV FROM OBRAZOVANIE ORDER BY KOD_OBRAZOV"));
    ref.eduHigher = codeByName(edu, {QStringLiteral("магист"), QStringLiteral("висше")});
    ref.eduSecondary = codeByName(edu, {QStringLiteral("средно")});

    ref.leavePaid =
        codeByName(selectRows(db, QStringLiteral("SELECT NVID_OTP, IMEOTPUSK FROM OTP_VID ORDER BY 1")),
                   {QStringLiteral("годишен")});
    ref.sickGeneral =
        codeByName(selectRows(db, QStringLiteral("SELECT VID_BOLN, IME_BOLN FROM TIP_BOLN ORDER BY 1")),
                   {QStringLiteral("общо заболяване")});
    // The first NRA office row is used for both companies.
    ref.tdNap = firstCode(selectRows(db, QStringLiteral("SELECT NUM_TD_NAP FROM BANKI_TD_NAP ORDER BY 1")));

    ref.dopVyzn =
        intCodes(selectRows(db, QStringLiteral("SELECT NUM_DOP_VYZN FROM VEDN_DOP_VYZN ORDER BY 1")));
    ref.korekc =
        intCodes(selectRows(db, QStringLiteral("SELECT NUM_KOREKC FROM VEDN_KOREKC_IME ORDER BY 1")));
    ref.dopUdr =
        intCodes(selectRows(db, QStringLiteral("SELECT NUM_DOP_UDR FROM VEDU_DOPUDR_IME ORDER BY 1")));
    // An empty set means the table has no rows, and then the insurance kinds of the persons are
    // not checked against it.
    for (int k : intCodes(selectRows(db, QStringLiteral("SELECT KOD_OSIGUREN FROM VID_OSIGUREN"))))
        ref.vidOsiguren.insert(k);
    return ref;
}

// ---------------------------------------------------------------------------------------------
// Company structure
// ---------------------------------------------------------------------------------------------

struct PositionDef {
    const char16_t* name;
    const char* nkpd; // preferred code; another code of the same class when the list lacks it
    // Also used as the NKPD class when the preferred code is missing, through nkpdByClass.
    int katPers;
    int dept; // index of the department in the company's list
    int salaryLo;
    int salaryHi;
    const char16_t* specialty;
    bool higher;
};

// makePerson1 picks positions by index into this table (administration 2-3, production 4-8, trade
// 10-13, category II work 4 and 6), so reordering rows changes who gets which job.
const PositionDef kPositions1[] = {
    // Administration
    {u"Управител", "11206001", 1, 0, 1800, 2500, u"Икономика", true},
    {u"Главен счетоводител", "24116002", 2, 0, 1200, 1600, u"Счетоводство и контрол", true},
    {u"Оперативен счетоводител", "33136001", 3, 0, 700, 1000, u"Счетоводна отчетност", false},
    {u"Офис секретар", "41105001", 4, 0, 450, 650, u"Икономика", false},
    // Production
    {u"Електротехник", "74111001", 7, 1, 500, 850, u"Електротехника", false},
    {u"Автомонтьор", "72312001", 7, 1, 450, 800, u"Автотранспортна техника", false},
    {u"Шофьор тежкотоварен автомобил", "83321001", 8, 1, 500, 900, u"Автотранспортна техника", false},
    {u"Общ работник", "93296001", 9, 1, 240, 380, u"", false},
    {u"Товарач", "93330001", 9, 1, 260, 400, u"", false},
    // Trade
    {u"Ръководител продажби", "12216001", 1, 2, 1100, 1800, u"Маркетинг", true},
    {u"Търговски представител", "33221001", 3, 2, 600, 1000, u"Търговия", false},
    {u"Продавач-консултант", "52230001", 5, 2, 350, 600, u"Търговия", false},
    {u"Складов работник", "43213001", 4, 2, 350, 550, u"", false},
    {u"Шофьор на лек автомобил", "83221001", 8, 2, 450, 700, u"", false},
};

// makePerson2 gives index 0 to the first person, index 2 to the fourth and index 1 to the others.
const PositionDef kPositions2[] = {
    {u"Управител", "11206001", 1, 0, 1500, 2000, u"Право", true},
    {u"Експерт", "24226001", 2, 0, 900, 1400, u"Стопанско управление", true},
    {u"Административен сътрудник", "41101001", 4, 0, 400, 550, u"Икономика", false},
};

// Codes given to one company by insertFirm and insertStructure. makePerson1 and makePerson2 read
// them to place persons.
struct CompanyIds {
    int numfirma = 0;
    QList<int> ceh;               // department codes by index
    QList<QList<int>> zvenaOfCeh; // group codes of each department
    QList<int> dlygn;             // position codes by position index
    int mestorabota = 0;
    QString iban;
    // Index into the reference banks of the company's salary bank; persons mostly get accounts
    // there.
    int bankIx = 0;
};

// ---------------------------------------------------------------------------------------------
// Persons
// ---------------------------------------------------------------------------------------------

struct Person {
    int shifyr = 0;
    int firmIndex = 0; // 0 or 1
    int position = 0;  // index into the company's positions
    int ceh = 0;
    int zveno = 0;
    bool male = true;
    QDate birth;
    QString egn;
    QString ime, prez, fam;
    // An invalid uvoDate means the person is not released within the demo.
    QDate dogDate, startDate, uvoDate;
    int dogNum = 0;
    bool fixedTerm = false;
    // 1 is the ordinary insured kind; the patterns of makePerson1 change it for a few persons.
    int kodOsiguren = 1;
    int katPens = 3;
    // 1 means a monthly salary, 2 an hourly rate.
    int numIz = 1;
    double zaplata = 0;
    bool pensioner = false;
    bool invalid = false;
    bool nightWork = false;
};

class Filler {
public:
    // The reference codes are loaded here, inside fillDemoDatabase's try, so a failing look-up
    // also rolls back. Every random draw comes from rnd_ in call order, so adding or removing a
    // draw anywhere shifts all later demo data.
    Filler(QSqlDatabase db, const DemoOptions& options)
        : db_(db), options_(options), rnd_(20090101u), ref_(loadReference(db)) {}

    // Companies must exist before buildPersons, which reads their codes; persons must exist before
    // the leave, sick-leave and monthly steps, which walk persons_.
    void run() {
        fillNormsAndTax();
        fillRates();
        companies_[0] = fillCompany1();
        companies_[1] = fillCompany2();
        buildPersons();
        insertPersons();
        fillLeave();
        fillSickLeave();
        fillMonthlyInputs();
        // Last: a database that has the demo calendar already refuses its holidays, so a
        // second fill fails here and is rolled back as a whole.
        fillCalendar();
    }

private:
    // ----- calendar ----------------------------------------------------------------------

    void fillCalendar() {
        // Months already in GODMES are not inserted again, but the holiday marks are inserted
        // regardless; that is what makes a second fill fail.
        QSet<QString> existing;
        for (const QVariantList& r : selectRows(db_, QStringLiteral("SELECT GGGGMM FROM GODMES")))
            existing.insert(r.first().toString());
        // New month numbers continue after the largest one already in the table.
        int number = selectInt(db_, QStringLiteral("SELECT COALESCE(MAX(NUMGODMES), 0) FROM GODMES"));

        Insert month(
            db_, QStringLiteral("GODMES"),
            columns("NUMGODMES GGGGMM GGGGMM_1 GODMESIME DNI_MES NORMVR NORMVR_CHASA LOCK_UP GOD_DAN_DANE"));
        Insert mark(db_, QStringLiteral("NAC_PRAZNIK"), columns("GGGGMM PRAZNIK_DEN PRAZNIK_TIP"));
        // Fourteen months, from December 2008 to January 2010, each starting on its first day.
        for (QDate first(2008, 12, 1); first <= QDate(2010, 1, 1); first = first.addMonths(1)) {
            const QString key = monthKey(first);
            if (!existing.contains(key)) {
                const QDate last = monthEnd(key);
                const int norm = calendar_.workingDays(first, last);
                // The norm is the month's working days from Calendar, at 8 hours a day: December
                // 2009 gives 21 days and 168 hours. GOD_DAN_DANE is 1 only for the months of 2009.
                month.set(QStringLiteral("NUMGODMES"), ++number)
                    .set(QStringLiteral("GGGGMM"), key)
                    .set(QStringLiteral("GGGGMM_1"), previousMonthKey(key))
                    .set(QStringLiteral("GODMESIME"),
                         monthNameBg(first.month()) + u' ' + QString::number(first.year()))
                    .set(QStringLiteral("DNI_MES"), first.daysInMonth())
                    .set(QStringLiteral("NORMVR"), norm)
                    .set(QStringLiteral("NORMVR_CHASA"), norm * 8)
                    .set(QStringLiteral("LOCK_UP"), 0)
                    .set(QStringLiteral("GOD_DAN_DANE"), first.year() == 2009 ? 1 : 0);
                month.exec();
            }
            // Only the marks of the month at hand are written, keyed by the month key and the day
            // number.
            for (const DayMark& m : kDayMarks) {
                if (m.year != first.year() || m.month != first.month())
                    continue;
                mark.set(QStringLiteral("GGGGMM"), key)
                    .set(QStringLiteral("PRAZNIK_DEN"), m.day)
                    .set(QStringLiteral("PRAZNIK_TIP"), m.kind);
                mark.exec();
            }
        }
    }

    // ----- statutory norms, tax scales ---------------------------------------------------

    void fillNormsAndTax() {
        // Figures of 2009: minimum wage 240, maximum insurable income 2000, flat income tax 10 %.
        // The minimum insurable income of the self-insured (420) and the maternity amount are
        // demo figures.
        Insert noi(
            db_, QStringLiteral("NORMI_NOI"),
            columns("MIN_ZAPL MIN_PRAG_SAM MAX_PRAG PLAT_MAICH_LV PROC_NORM_RAZH_UPR PROC_NORM_RAZH_GRDOG "
                    "PROC_NORM_AVANS_DANYK PROC_BOLN_FIRMA2007"));
        noi.set(QStringLiteral("MIN_ZAPL"), 240.0)
            .set(QStringLiteral("MIN_PRAG_SAM"), 420.0)
            .set(QStringLiteral("MAX_PRAG"), 2000.0)
            .set(QStringLiteral("PLAT_MAICH_LV"), 240.0)
            .set(QStringLiteral("PROC_NORM_RAZH_UPR"), 0.0)
            .set(QStringLiteral("PROC_NORM_RAZH_GRDOG"), 25.0)
            .set(QStringLiteral("PROC_NORM_AVANS_DANYK"), 10.0)
            .set(QStringLiteral("PROC_BOLN_FIRMA2007"), 70.0);
        noi.exec();

        // Non-taxable minimum for a disabled person and the child reliefs: demo figures.
        Insert dod(db_, QStringLiteral("NORMI_DOD"), columns("NEOBL_MIN SUMA_1 SUMA_2 SUMA_3"));
        dod.set(QStringLiteral("NEOBL_MIN"), 660.0)
            .set(QStringLiteral("SUMA_1"), 200.0)
            .set(QStringLiteral("SUMA_2"), 400.0)
            .set(QStringLiteral("SUMA_3"), 600.0);
        dod.exec();

        // A single band from 0 up to 99999999 at 10 % in both the monthly and the annual table
        // gives the flat tax.
        for (const QString& table : {QStringLiteral("DANYK_MES"), QStringLiteral("DANYK_GOD")}) {
            Insert band(db_, table, columns("OT_LV DO_LV DOP_LV PROC"));
            band.set(QStringLiteral("OT_LV"), 0.0)
                .set(QStringLiteral("DO_LV"), 99999999.0)
                .set(QStringLiteral("DOP_LV"), 0.0)
                .set(QStringLiteral("PROC"), 10.0);
            band.exec();
        }
    }

    // ----- contribution rates ------------------------------------------------------------

    struct RateDef {
        const char* family;
        const char16_t* name;
        // employer and person share, category III then II, born before 1960 then after 1959
        double rIII60, rII60, lIII60, lII60, rIII59, rII59, lIII59, lII59;
    };

    void fillRates() {
        // Rates valid from 01.01.2009. Pension, sickness and maternity, unemployment, health,
        // universal and professional pension funds and the guaranteed-receivables fund follow the
        // 2009 rates; the rates on social-expense fund pay, on benefit days and unpaid leave and the
        // teachers' fund are demo figures. Category II differs only by the professional fund.
        static const RateDef kRates[] = {
            {"PENS", u"ДОО - пенсии", 10.0, 10.0, 8.0, 8.0, 7.2, 7.2, 5.8, 5.8},
            {"OZM", u"ДОО - ОЗМ", 2.1, 2.1, 1.4, 1.4, 2.1, 2.1, 1.4, 1.4},
            {"BEZR", u"ДОО - безработица", 0.8, 0.8, 0.2, 0.2, 0.8, 0.8, 0.2, 0.2},
            {"ZOV", u"Здравно осигуряване", 4.8, 4.8, 3.2, 3.2, 4.8, 4.8, 3.2, 3.2},
            {"DZPOUPF", u"ДЗПО - УПФ", 0, 0, 0, 0, 2.8, 2.8, 2.2, 2.2},
            {"DZPOPPF", u"ДЗПО - ППФ", 0, 7.0, 0, 0, 0, 7.0, 0, 0},
            {"GVRS", u"ГВРС", 0.1, 0.1, 0, 0, 0.1, 0.1, 0, 0},
            {"PENSSOC", u"Пенсии - СБКО", 10.0, 10.0, 8.0, 8.0, 7.2, 7.2, 5.8, 5.8},
            {"DZPOUPFSOC", u"УПФ - СБКО", 0, 0, 0, 0, 2.8, 2.8, 2.2, 2.2},
            {"ZOVSOC", u"Здравно - СБКО", 4.8, 4.8, 3.2, 3.2, 4.8, 4.8, 3.2, 3.2},
            {"ZOVDOO", u"Здравно - дни обезщетения", 8.0, 8.0, 0, 0, 8.0, 8.0, 0, 0},
            {"ZOVNEPLOTP", u"Здравно - неплатен отпуск", 0, 0, 8.0, 8.0, 0, 0, 8.0, 8.0},
            {"ZOVNEPLOTPRAB", u"Здравно - неплатен отп. раб.", 8.0, 8.0, 0, 0, 8.0, 8.0, 0, 0},
            {"PENSUCHITEL", u"Учителски пенсионен фонд", 4.3, 4.3, 0, 0, 4.3, 4.3, 0, 0},
        };

        // Fund codes are trimmed and upper-cased, so they match the family keys of kRates.
        QHash<QString, int> fundByFamily;
        int maxFund = 0;
        for (const QVariantList& r : selectRows(db_, QStringLiteral("SELECT NFOND, FOND_KOD FROM FONDOVE"))) {
            fundByFamily.insert(r.at(1).toString().trimmed().toUpper(), r.at(0).toInt());
            maxFund = std::max(maxFund, r.at(0).toInt());
        }
        // A fund missing from the reference rows is added, so the rates row is complete.
        Insert fund(db_, QStringLiteral("FONDOVE"), columns("NFOND IME_FOND FOND_KOD"));
        Insert rate(
            db_, QStringLiteral("FOND_PROCENTI"),
            columns("NFOND DATAOT DATADO R_III60 R_II60 L_III60 L_II60 R_III59 R_II59 L_III59 L_II59"));
        for (const RateDef& d : kRates) {
            const QString family = QString::fromLatin1(d.family);
            // A family missing from FONDOVE gets the next number after the largest fund number
            // seen, and its row is inserted before its rates.
            int nfond = fundByFamily.value(family, 0);
            if (nfond == 0) {
                nfond = ++maxFund;
                fund.set(QStringLiteral("NFOND"), nfond)
                    .set(QStringLiteral("IME_FOND"), QString::fromUtf16(d.name))
                    .set(QStringLiteral("FOND_KOD"), family);
                fund.exec();
            }
            // Each rate row is valid from 01.01.2009 to 31.12.2030, and zero shares are stored as
            // NULL.
            rate.set(QStringLiteral("NFOND"), nfond)
                .set(QStringLiteral("DATAOT"), QDate(2009, 1, 1))
                .set(QStringLiteral("DATADO"), QDate(2030, 12, 31))
                .set(QStringLiteral("R_III60"), nullIfZero(d.rIII60))
                .set(QStringLiteral("R_II60"), nullIfZero(d.rII60))
                .set(QStringLiteral("L_III60"), nullIfZero(d.lIII60))
                .set(QStringLiteral("L_II60"), nullIfZero(d.lII60))
                .set(QStringLiteral("R_III59"), nullIfZero(d.rIII59))
                .set(QStringLiteral("R_II59"), nullIfZero(d.rII59))
                .set(QStringLiteral("L_III59"), nullIfZero(d.lIII59))
                .set(QStringLiteral("L_II59"), nullIfZero(d.lII59));
            rate.exec();
        }
    }

    // ----- companies ---------------------------------------------------------------------

    const Town& town(int i) const {
        static const Town none;
        return ref_.towns.isEmpty() ? none : ref_.towns.at(i % ref_.towns.size());
    }

    // Null rather than 0 when there are no towns, so a NULL goes into the column.
    QVariant townCode(int i) const { return ref_.towns.isEmpty() ? QVariant() : QVariant(town(i).postkod); }
    QVariant oblastCode(int i) const { return ref_.towns.isEmpty() ? QVariant() : QVariant(town(i).oblast); }

    // Null when the bank table is empty; callers then leave bank columns unset.
    const Bank* bank(int i) const {
        return ref_.banks.isEmpty() ? nullptr : &ref_.banks.at(i % ref_.banks.size());
    }

    // An account at bank B: the bank part of the BIC, a branch number of the bank.
    QString ibanAt(const Bank* b, quint32 account) const {
        // The branch is 1000 plus num*37 modulo 9000, e.g. bank 5 gives branch 1185. "DEMO" is
        // used when there is no bank or its BIC is shorter than four characters.
        const int num = b ? b->num : 0;
        return makeIban(b && b->bic.size() >= 4 ? b->bic.left(4) : QStringLiteral("DEMO"),
                        QString::number(1000 + num * 37 % 9000), account);
    }

    // Index of the bank whose BIC starts with PREFIX; 0 when there is none.
    int bankWithBic(const QString& prefix) const {
        for (int i = 0; i < ref_.banks.size(); ++i) {
            if (ref_.banks.at(i).bic.startsWith(prefix))
                return i;
        }
        return 0;
    }

    // The preferred code is used when the NKPD list has it; otherwise the first code of class
    // katPers, otherwise NULL.
    QVariant nkpdFor(const PositionDef& p) const {
        const QString preferred = QString::fromLatin1(p.nkpd);
        if (ref_.nkpd.contains(preferred))
            return preferred;
        const QString same = ref_.nkpdByClass.value(p.katPers);
        return same.isEmpty() ? QVariant() : QVariant(same);
    }

    struct CompanyDef {
        // boss holds given, father's and family name in that order.
        QString name, bulstat, boss[3], bossEgn, adres, tel, email, activity, activityCode, glSchet, nkTrz;
        double tzpb;
        // Minimum insurable incomes of qualification groups 1 to 9, written to
        // MIN_PRAG_1..MIN_PRAG_9.
        int minPrag[9];
        int townIndex;
        int bankIndex;
    };

    // Inserts the company row and records its salary account and bank in IDS. The account number
    // is 1020304 plus bankIndex times 7919. The identity card number is "64" followed by seven
    // characters of the manager's EGN, and the representative's names are the three
    // space-separated parts of nkTrz.
    int insertFirm(const CompanyDef& c, CompanyIds* ids) {
        Insert firm(
            db_, QStringLiteral("FIRMI"),
            columns(
                "IMEFIRMA BOSS_IME BOSS_PREZ BOSS_FAM BOSS_EGN BOSS_LK BOSS_LK_DATA BOSS_LK_RPU "
                "BOSS_DLYGNOST BOSS_GRAD BOSS_ADRES BOSS_OBLAST BOSS_COUNTRY GL_SCHET NK_TRZ USLTR_LVT "
                "NOSTEN_TRUD_LV KLAS_PROCENT DAN_NUM BULSTAT DEINOST_NKID_FIRMA KOD_NKID_FIRMA NUMOBLAST "
                "POSTKOD ADRES TEL EMAIL NOI_TP POREDEN_NUM_ID PRENOSNOI_IME PRENOSNOI_PREZ PRENOSNOI_FAM "
                "PRENOSNOI_KOD_GRAGDANSTVO PRENOSNOI_EGN PRENOSNOI_LK PRENOSNOI_LK_DATE PRENOSNOI_LK_RPU "
                "PRENOSNOI_GRAD PRENOSNOI_ADRES PRENOSNOI_OBLAST PRENOSNOI_COUNTRY F_TZPB MIN_PRAG_1 "
                "MIN_PRAG_2 MIN_PRAG_3 MIN_PRAG_4 MIN_PRAG_5 MIN_PRAG_6 MIN_PRAG_7 MIN_PRAG_8 MIN_PRAG_9 "
                "NUMBANKA_ZAPL SMETKA_ZAPL KORESP_POSTKOD KORESP_ADRES KORESP_NUMOBLAST NUM_TD_NAP "
                "PK_BANKA PK_KLON_BANKA"));
        const Bank* b = bank(c.bankIndex);
        ids->iban = ibanAt(b, 1020304u + quint32(c.bankIndex) * 7919u);
        ids->bankIx = c.bankIndex;
        firm.set(QStringLiteral("IMEFIRMA"), c.name)
            .set(QStringLiteral("BOSS_IME"), c.boss[0])
            .set(QStringLiteral("BOSS_PREZ"), c.boss[1])
            .set(QStringLiteral("BOSS_FAM"), c.boss[2])
            .set(QStringLiteral("BOSS_EGN"), c.bossEgn)
            .set(QStringLiteral("BOSS_LK"), QStringLiteral("64") + c.bossEgn.mid(2, 7))
            .set(QStringLiteral("BOSS_LK_DATA"), QDate(2006, 4, 12))
            .set(QStringLiteral("BOSS_LK_RPU"), townCode(c.townIndex))
            .set(QStringLiteral("BOSS_DLYGNOST"), QStringLiteral("Управител"))
            .set(QStringLiteral("BOSS_GRAD"), townCode(c.townIndex))
            .set(QStringLiteral("BOSS_ADRES"), QStringLiteral("ул. Цар Симеон 45"))
            .set(QStringLiteral("BOSS_OBLAST"), oblastCode(c.townIndex))
            .set(QStringLiteral("BOSS_COUNTRY"), ref_.countryBg)
            .set(QStringLiteral("GL_SCHET"), c.glSchet)
            .set(QStringLiteral("NK_TRZ"), c.nkTrz)
            .set(QStringLiteral("USLTR_LVT"), 0.0)
            .set(QStringLiteral("NOSTEN_TRUD_LV"), 0.25)
            .set(QStringLiteral("KLAS_PROCENT"), 0.6)
            .set(QStringLiteral("DAN_NUM"), QStringLiteral("1") + c.bulstat)
            .set(QStringLiteral("BULSTAT"), c.bulstat)
            .set(QStringLiteral("DEINOST_NKID_FIRMA"), c.activity)
            .set(QStringLiteral("KOD_NKID_FIRMA"), c.activityCode)
            .set(QStringLiteral("NUMOBLAST"), oblastCode(c.townIndex))
            .set(QStringLiteral("POSTKOD"), townCode(c.townIndex))
            .set(QStringLiteral("ADRES"), c.adres)
            .set(QStringLiteral("TEL"), c.tel)
            .set(QStringLiteral("EMAIL"), c.email)
            .set(QStringLiteral("NOI_TP"), QStringLiteral("ТП на НОИ София-град"))
            .set(QStringLiteral("POREDEN_NUM_ID"), 1)
            .set(QStringLiteral("PRENOSNOI_IME"), c.nkTrz.section(u' ', 0, 0))
            .set(QStringLiteral("PRENOSNOI_PREZ"), c.nkTrz.section(u' ', 1, 1))
            .set(QStringLiteral("PRENOSNOI_FAM"), c.nkTrz.section(u' ', 2, 2))
            .set(QStringLiteral("PRENOSNOI_KOD_GRAGDANSTVO"), ref_.bulgarian)
            .set(QStringLiteral("PRENOSNOI_EGN"), makeEgn(QDate(1972, 8, 14), 451))
            .set(QStringLiteral("PRENOSNOI_LK"), QStringLiteral("641234567"))
            .set(QStringLiteral("PRENOSNOI_LK_DATE"), QDate(2005, 9, 20))
            .set(QStringLiteral("PRENOSNOI_LK_RPU"), townCode(c.townIndex))
            .set(QStringLiteral("PRENOSNOI_GRAD"), townCode(c.townIndex))
            .set(QStringLiteral("PRENOSNOI_ADRES"), QStringLiteral("ул. Оборище 8"))
            .set(QStringLiteral("PRENOSNOI_OBLAST"), oblastCode(c.townIndex))
            .set(QStringLiteral("PRENOSNOI_COUNTRY"), ref_.countryBg)
            .set(QStringLiteral("F_TZPB"), c.tzpb)
            .set(QStringLiteral("NUMBANKA_ZAPL"), b ? QVariant(b->num) : QVariant())
            .set(QStringLiteral("SMETKA_ZAPL"), ids->iban)
            .set(QStringLiteral("KORESP_POSTKOD"), townCode(c.townIndex))
            .set(QStringLiteral("KORESP_ADRES"), c.adres)
            .set(QStringLiteral("KORESP_NUMOBLAST"), oblastCode(c.townIndex))
            .set(QStringLiteral("NUM_TD_NAP"), ref_.tdNap)
            .set(QStringLiteral("PK_BANKA"), townCode(c.townIndex))
            .set(QStringLiteral("PK_KLON_BANKA"), townCode(c.townIndex));
        // Column names MIN_PRAG_1 to MIN_PRAG_9 come from k + 1.
        for (int k = 0; k < 9; ++k)
            firm.set(QStringLiteral("MIN_PRAG_%1").arg(k + 1), c.minPrag[k]);
        firm.exec();
        // The trigger numbered the company and created its department 0 and group 0.
        ids->numfirma = selectInt(db_, QStringLiteral("SELECT MAX(NUMFIRMA) FROM FIRMI"));
        return ids->numfirma;
    }

    // Departments, groups, positions and the work address of a company. Codes are numbered
    // over the whole table, as the program numbers them.
    void insertStructure(CompanyIds* ids, const QStringList& depts, const QList<QStringList>& groups,
                         const PositionDef* positions, int positionCount, const QString& workAddress) {
        // Each Insert prepares its statement here; rows follow in the loops below.
        Insert ceh(db_, QStringLiteral("CEHOVE"), columns("NUM_FIRMA NUM_CEH IME_CEH IME_CEH_USER"));
        Insert zv(db_, QStringLiteral("ZVENA"), columns("NUM_FIRMA NUM_ZVENO IME_ZVENO BROIPOSTAT"));
        Insert dl(db_, QStringLiteral("DLYGN_FIRMA"),
                  columns("NUM_FIRMA NUM_DLYGNOST IME_DLYGNOST KOD_NKPD"));
        Insert mr(db_, QStringLiteral("MESTORABOTA_FIRMA"),
                  columns("NUM_FIRMA NUM_MESTORABOTA IME_MESTORABOTA"));
        // Each code continues from the largest of its whole table, whatever company the existing
        // rows belong to.
        int nextCeh = selectInt(db_, QStringLiteral("SELECT COALESCE(MAX(NUM_CEH), 0) FROM CEHOVE"));
        int nextZv = selectInt(db_, QStringLiteral("SELECT COALESCE(MAX(NUM_ZVENO), 0) FROM ZVENA"));
        int nextDl = selectInt(db_, QStringLiteral("SELECT COALESCE(MAX(NUM_DLYGNOST), 0) FROM DLYGN_FIRMA"));
        int nextMr =
            selectInt(db_, QStringLiteral("SELECT COALESCE(MAX(NUM_MESTORABOTA), 0) FROM MESTORABOTA_FIRMA"));
        // GROUPS is read by the same index as DEPTS, so it needs one list of groups per
        // department. ids->ceh and ids->zvenaOfCeh end up aligned with the department index that
        // PositionDef::dept uses.
        for (int d = 0; d < depts.size(); ++d) {
            ids->ceh << ++nextCeh;
            ceh.set(QStringLiteral("NUM_FIRMA"), ids->numfirma)
                .set(QStringLiteral("NUM_CEH"), nextCeh)
                .set(QStringLiteral("IME_CEH"), depts.at(d));
            ceh.exec();
            QList<int> codes;
            for (const QString& g : groups.at(d)) {
                codes << ++nextZv;
                zv.set(QStringLiteral("NUM_FIRMA"), ids->numfirma)
                    .set(QStringLiteral("NUM_ZVENO"), nextZv)
                    .set(QStringLiteral("IME_ZVENO"), g)
                    .set(QStringLiteral("BROIPOSTAT"), 10);
                zv.exec();
            }
            ids->zvenaOfCeh << codes;
        }
        // ids->dlygn is aligned with the index into POSITIONS, which is what Person::position
        // holds.
        for (int p = 0; p < positionCount; ++p) {
            ids->dlygn << ++nextDl;
            dl.set(QStringLiteral("NUM_FIRMA"), ids->numfirma)
                .set(QStringLiteral("NUM_DLYGNOST"), nextDl)
                .set(QStringLiteral("IME_DLYGNOST"), QString::fromUtf16(positions[p].name))
                .set(QStringLiteral("KOD_NKPD"), nkpdFor(positions[p]));
            dl.exec();
        }
        // Each company gets one work address, shared by all its persons.
        ids->mestorabota = ++nextMr;
        mr.set(QStringLiteral("NUM_FIRMA"), ids->numfirma)
            .set(QStringLiteral("NUM_MESTORABOTA"), nextMr)
            .set(QStringLiteral("IME_MESTORABOTA"), workAddress);
        mr.exec();
    }

    CompanyIds fillCompany1() {
        CompanyIds ids;
        // The minimum insurable incomes by qualification group are demo figures in the manner of 2009.
        CompanyDef c{QStringLiteral("Демо Трейд ООД"),
                     QStringLiteral("203174588"),
                     {QStringLiteral("Петър"), QStringLiteral("Иванов"), QStringLiteral("Стоянов")},
                     makeEgn(QDate(1964, 5, 21), 626),
                     QStringLiteral("ул. Граф Игнатиев 15"),
                     QStringLiteral("02 987 6543"),
                     QStringLiteral("office@demotrade.bg"),
                     QStringLiteral("Търговия на едро с хранителни стоки"),
                     QStringLiteral("4639"),
                     QStringLiteral("Мария Георгиева Колева"),
                     QStringLiteral("Елена Тодорова Маринова"),
                     0.5,
                     {420, 380, 340, 300, 280, 270, 260, 250, 240},
                     0,
                     bankWithBic(QStringLiteral("UBBS"))};
        // insertFirm must run first: insertStructure writes ids->numfirma into every row.
        insertFirm(c, &ids);
        insertStructure(
            &ids,
            {QStringLiteral("Администрация"), QStringLiteral("Производство"), QStringLiteral("Търговия")},
            {{QStringLiteral("Ръководство"), QStringLiteral("Счетоводство")},
             {QStringLiteral("Звено 1"), QStringLiteral("Звено 2")},
             {QStringLiteral("Звено 1"), QStringLiteral("Склад")}},
            kPositions1, int(std::size(kPositions1)),
            QStringLiteral("гр. София, ул. Граф Игнатиев 15 и складова база кв. Илиянци"));
        return ids;
    }

    // The second company has one department with one group, which makePerson2 uses for everyone.
    CompanyIds fillCompany2() {
        CompanyIds ids;
        CompanyDef c{QStringLiteral("Елит Консулт ЕООД"),
                     QStringLiteral("204512637"),
                     {QStringLiteral("Анелия"), QStringLiteral("Стефанова"), QStringLiteral("Русева")},
                     makeEgn(QDate(1971, 11, 3), 503),
                     QStringLiteral("бул. Витоша 102"),
                     QStringLiteral("02 951 2233"),
                     QStringLiteral("office@elitconsult.bg"),
                     QStringLiteral("Консултантска дейност по управление"),
                     QStringLiteral("7022"),
                     QStringLiteral("Анелия Стефанова Русева"),
                     QStringLiteral("Анелия Стефанова Русева"),
                     0.4,
                     {420, 400, 360, 320, 290, 280, 270, 260, 240},
                     0,
                     bankWithBic(QStringLiteral("STSA"))};
        insertFirm(c, &ids);
        insertStructure(&ids, {QStringLiteral("Офис")}, {{QStringLiteral("Консултанти")}}, kPositions2,
                        int(std::size(kPositions2)), QStringLiteral("гр. София, бул. Витоша 102, ет. 4"));
        return ids;
    }

    // ----- persons -----------------------------------------------------------------------

    QDate randomDate(const QDate& from, const QDate& to) {
        // Both ends can be drawn: from..to spans daysTo + 1 days.
        return from.addDays(rnd_.below(int(from.daysTo(to)) + 1));
    }

    // About 55 % are men. Name forms follow the sex, and the EGN serial is even for men and odd
    // for women (0..999). A new serial is drawn until the EGN differs from every EGN made earlier
    // in this fill.
    void makeIdentity(Person& p, int birthYearLo, int birthYearHi) {
        p.male = rnd_.chance(55);
        p.ime = p.male ? rnd_.pick(kMaleNames) : rnd_.pick(kFemaleNames);
        const QString father = rnd_.pick(kFatherNames);
        const QString family = rnd_.pick(kFamilyNames);
        p.prez = p.male ? father : femaleForm(father);
        p.fam = p.male ? family : femaleForm(family);
        p.birth = randomDate(QDate(birthYearLo, 1, 1), QDate(birthYearHi, 12, 31));
        do {
            const int serial = rnd_.below(500) * 2 + (p.male ? 0 : 1);
            p.egn = makeEgn(p.birth, serial);
        } while (egns_.contains(p.egn));
        egns_.insert(p.egn);
    }

    // Company 1: index I of N. Fixed patterns by I % 40 give every demo size the same mix:
    // the manager and the chief accountant first, some born before 1960, a few hired during 2009,
    // a few released during 2009, one about to be released at the end of 2009, and the kinds
    // of insured persons other than 1.
    Person makePerson1(int i) {
        // k repeats every 40 persons, so each block of 40 has the same special cases, while i / 40
        // alternates some of their months.
        Person p;
        p.firmIndex = 0;
        const int k = i % 40;
        // The six "old" patterns are born in 1946-1959, the others in 1960-1988.
        const bool old = (k == 3 || k == 8 || k == 12 || k == 20 || k == 29 || k == 36);
        if (k == 3)
            makeIdentity(p, 1945, 1948); // the pensioner
        else if (i <= 1)
            makeIdentity(p, 1962, 1972); // the manager and the chief accountant
        else
            makeIdentity(p, old ? 1946 : 1960, old ? 1959 : 1988);

        // Persons 0 and 1 are the manager and the chief accountant. Others draw 0-14 for
        // administration (15 %), 15-59 for production (45 %) and 60-99 for trade (40 %). Repeated
        // indices weight the choice inside a department.
        if (i == 0) {
            p.position = 0;
        } else if (i == 1) {
            p.position = 1;
        } else {
            const int roll = rnd_.below(100);
            static const int admin[] = {2, 3};
            static const int production[] = {4, 5, 6, 6, 7, 7, 8};
            static const int trade[] = {10, 10, 11, 11, 11, 12, 12, 13};
            if (roll < 15)
                p.position = admin[rnd_.below(2)];
            else if (roll < 60)
                p.position = production[rnd_.below(int(std::size(production)))];
            else
                p.position = trade[rnd_.below(int(std::size(trade)))];
        }
        const PositionDef& pos = kPositions1[p.position];
        const CompanyIds& c = companies_[0];
        // The department comes from the position and the group is drawn from that department's
        // groups.
        p.ceh = c.ceh.at(pos.dept);
        p.zveno = rnd_.pick(c.zvenaOfCeh.at(pos.dept));

        // Contracts are dated between 10.01.2005 and 28.11.2008, moved forward to a working day.
        p.dogDate = calendar_.nextWorkingDay(randomDate(QDate(2005, 1, 10), QDate(2008, 11, 28)));
        if (k == 7 || k == 27 || k == 38) {
            // Hired during 2009; the latest of them is not yet placed (department and group 0).
            static const int months[] = {3, 7, 11};
            // The month is 3, 7 or 11, plus 1 in every second block of 40. For example, i = 27
            // gives July 2009, and i = 67 gives August 2009.
            const int m = months[(k == 7 ? 0 : (k == 27 ? 1 : 2))] + (i / 40) % 2;
            p.dogDate = calendar_.nextWorkingDay(QDate(2009, m, 1).addDays(rnd_.below(5)));
            // Department and group 0 mark a person not yet placed.
            if (k == 38) {
                p.ceh = 0;
                p.zveno = 0;
            }
        }
        // Work starts 0-2 days after the contract date, on a working day.
        p.startDate = calendar_.nextWorkingDay(p.dogDate.addDays(rnd_.below(3)));
        if (k == 13 || k == 33) {
            // Day 1 of the following month minus one day gives a month end. k 13 is released on 31
            // March or 30 April 2009, k 33 on 31 August or 30 September 2009.
            p.uvoDate = QDate(2009, 4 + (k == 33 ? 5 : 0) + (i / 40) % 2, 1).addDays(-1); // end of a month
        }
        if (k == 19) {
            p.fixedTerm = true;
            p.uvoDate = QDate(2009, 12, 31);
        }

        // Person 0 is insured as kind 10; patterns 5 and 25 get kind 4, 23 kind 12 and 31 kind 14.
        if (i == 0)
            p.kodOsiguren = 10;
        else if (k == 5 || k == 25)
            p.kodOsiguren = 4;
        else if (k == 23)
            p.kodOsiguren = 12;
        else if (k == 31)
            p.kodOsiguren = 14;
        // A kind missing from VID_OSIGUREN falls back to 1.
        if (!ref_.vidOsiguren.isEmpty() && !ref_.vidOsiguren.contains(p.kodOsiguren))
            p.kodOsiguren = 1;

        // Category II moves the person to position 4 or 6 in the production department after the
        // earlier draws. This keeps the draw sequence the same, with group 0 for k 9 and group 1
        // for k 21.
        p.katPens = (k == 9 || k == 21) ? 2 : 3;
        if (p.katPens == 2) {
            // Category II work is production work.
            p.position = (k == 9) ? 4 : 6;
            p.ceh = c.ceh.at(1);
            p.zveno = c.zvenaOfCeh.at(1).at(k == 9 ? 0 : 1);
        }
        // Patterns 15 and 35 are paid by the hour, which salaryFor and the AVANS rule follow.
        p.numIz = (k == 15 || k == 35) ? 2 : 1;
        p.pensioner = (k == 3);
        p.invalid = (k == 17);
        // Only production positions can get night work, with a 30 % chance, checked after any
        // category II move.
        p.nightWork = (kPositions1[p.position].dept == 1 && rnd_.chance(30));
        p.zaplata = salaryFor(kPositions1[p.position], p.numIz);
        return p;
    }

    // J runs 0..3: person 0 is the manager, born in 1971 and insured as kind 12; the others are
    // born in 1965-1986.
    Person makePerson2(int j) {
        Person p;
        p.firmIndex = 1;
        makeIdentity(p, j == 0 ? 1971 : 1965, j == 0 ? 1971 : 1986);
        p.position = j == 0 ? 0 : (j == 3 ? 2 : 1);
        const CompanyIds& c = companies_[1];
        p.ceh = c.ceh.at(0);
        p.zveno = c.zvenaOfCeh.at(0).at(0);
        p.dogDate = calendar_.nextWorkingDay(randomDate(QDate(2006, 3, 1), QDate(2008, 9, 30)));
        p.startDate = calendar_.nextWorkingDay(p.dogDate.addDays(1));
        p.kodOsiguren = j == 0 ? 12 : 1;
        if (!ref_.vidOsiguren.isEmpty() && !ref_.vidOsiguren.contains(p.kodOsiguren))
            p.kodOsiguren = 1;
        p.zaplata = salaryFor(kPositions2[p.position], 1);
        return p;
    }

    // An hourly rate is 2.50-4.50. A monthly salary falls within the position's range: three times
    // in four it is cut to whole tens (857 becomes 850); otherwise random stotinki are added
    // (857.43).
    double salaryFor(const PositionDef& pos, int numIz) {
        if (numIz == 2)
            return roundMoney(rnd_.between(250, 450) / 100.0); // hourly rate
        const int whole = rnd_.between(pos.salaryLo, pos.salaryHi);
        // Mostly whole tens of leva, some with stotinki.
        return rnd_.chance(75) ? double(whole / 10 * 10) : roundMoney(whole + rnd_.below(100) / 100.0);
    }

    // Company 1 gets options_.persons persons (none when negative), and company 2 always gets 4
    // after them.
    void buildPersons() {
        const int n = std::max(0, options_.persons);
        for (int i = 0; i < n; ++i)
            persons_.push_back(makePerson1(i));
        for (int j = 0; j < 4; ++j)
            persons_.push_back(makePerson2(j));
        // Person codes continue from the largest of the whole table.
        const int base = selectInt(db_, QStringLiteral("SELECT COALESCE(MAX(SHIFYR), 0) FROM PERSONAL"));
        for (size_t i = 0; i < persons_.size(); ++i)
            persons_[i].shifyr = base + int(i) + 1;

        // Contract numbers run per company and calendar year in the order of the contract dates.
        std::vector<size_t> order(persons_.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return persons_[a].dogDate < persons_[b].dogDate; });
        QHash<QString, int> counters;
        for (size_t i : order) {
            Person& p = persons_[i];
            // The key is company and year, e.g. "0/2009". Each key counts 1, 2, 3, … in
            // contract-date order.
            const QString key = QString::number(p.firmIndex) + u'/' + QString::number(p.dogDate.year());
            p.dogNum = ++counters[key];
        }
    }

    void insertPersons() {
        Insert ins(
            db_, QStringLiteral("PERSONAL"),
            columns(
                "NUMFIRMA SHIFYR NUM_CEH NUM_ZVENO NUM_SMIANA IME PREZ FAM NUM_KAT_PERS EGN LK LK_DATE "
                "NUMRPU NUMBANKA SMETKA NUMBANKA_ZAPL SMETKA_ZAPL NUMPOL NUMOBLAST ADRES TELEFON DOG_NUM "
                "DOG_DATE DOG_DATESKL KOD_KT MOLBA_NUM MOLBA_DATE SPECIALNOST STAG_Y STAG_M STAG_D STAG_KY "
                "STAG_KM STAG_KD STAG_DOGY STAG_DOGM STAG_DOGD SROK_RABOTA SR_RAB_DATE NUM_SROKRAB "
                "INVALID_DA_NE DECA_BROI ZAPLATA ZAPLATA_NETNA NUMIZ4RABVR AVANS USL_TRUD_T NOSTEN_TRUD "
                "RABOTA_SYB_NED KAT_PENS NUM_RABVR NUM_DLYGNOST KOD_OBRAZOV POSTKOD NUM_MESTORABOTA "
                "V_SILA_DATE DOP_OTPUSK_DNI UVO_ZAP_NUM UVO_ZAP_DATE UVO_DATE UVO_KOD_KT NUM_UVO "
                "UVO_MOLBA_NUM UVO_MOLBA_DATE KOD_OSIGUREN KOD_GRAGDANSTVO RODEN_DD RODEN_MM RODEN_GGGG "
                "GVRS_DANE OZM_DANE PENSIONER_DANE DOSTIGNAT_OBLAGMIN_DANE PR_VR_DANE OSIGDOH_DR_RAB"));
        // Persons marked invalid also get a row here after their PERSONAL row.
        Insert invalid(db_, QStringLiteral("INVALIDI"), columns("SHIFYR DATEINVALIDNOST"));

        for (const Person& p : persons_) {
            const CompanyIds& c = companies_[p.firmIndex];
            const PositionDef& pos = p.firmIndex == 0 ? kPositions1[p.position] : kPositions2[p.position];
            // 70 % live in town 0, the others in any town; below() of 0 gives 0 when the list is
            // empty.
            const int townIx = rnd_.chance(70) ? 0 : rnd_.below(std::max<int>(1, int(ref_.towns.size())));
            // Age at hire in whole 365-day years.
            const int ageAtHire = p.birth.daysTo(p.dogDate) / 365;
            // Earlier service is a draw of 0-25 years, capped at age at hire minus 19 and never
            // below 0: a person hired at 23 has at most 4 years.
            const int stagY = std::max(0, std::min(ageAtHire - 19, rnd_.between(0, 25)));
            const bool hasBank = rnd_.chance(70);
            // Mostly an account at the company's salary bank.
            const int bankIx = rnd_.chance(75) ? c.bankIx : rnd_.below(int(ref_.banks.size()));
            const Bank* b = bank(bankIx);
            // An even code is released by agreement, an odd one by resignation; this matters only
            // for those with a release date.
            const bool termKind = (p.shifyr % 2 == 0);
            const QString street = rnd_.pick(kStreets);
            const QString address = street + u' ' + QString::number(rnd_.between(1, 120));

            ins.set(QStringLiteral("NUMFIRMA"), c.numfirma)
                .set(QStringLiteral("SHIFYR"), p.shifyr)
                .set(QStringLiteral("NUM_CEH"), p.ceh)
                .set(QStringLiteral("NUM_ZVENO"), p.zveno)
                .set(QStringLiteral("NUM_SMIANA"), 0)
                .set(QStringLiteral("IME"), p.ime)
                .set(QStringLiteral("PREZ"), p.prez)
                .set(QStringLiteral("FAM"), p.fam)
                .set(QStringLiteral("NUM_KAT_PERS"), pos.katPers)
                .set(QStringLiteral("EGN"), p.egn)
                .set(QStringLiteral("LK"),
                     QStringLiteral("6%1").arg(20000000 + p.shifyr * 7321 % 9999999, 8, 10, QLatin1Char('0')))
                .set(QStringLiteral("LK_DATE"), randomDate(QDate(2003, 1, 10), QDate(2008, 12, 20)))
                .set(QStringLiteral("NUMRPU"), townCode(townIx))
                .set(QStringLiteral("NUMPOL"), p.male ? ref_.polMale : ref_.polFemale)
                .set(QStringLiteral("NUMOBLAST"), oblastCode(townIx))
                .set(QStringLiteral("POSTKOD"), townCode(townIx))
                .set(QStringLiteral("ADRES"), address)
                .set(QStringLiteral("TELEFON"),
                     QStringLiteral("0888 %1").arg(100000 + p.shifyr * 37 % 900000))
                .set(QStringLiteral("DOG_NUM"), p.dogNum)
                .set(QStringLiteral("DOG_DATE"), p.dogDate)
                .set(QStringLiteral("DOG_DATESKL"), p.startDate)
                .set(QStringLiteral("KOD_KT"), p.fixedTerm ? ref_.ktFixedTerm : ref_.ktHire)
                .set(QStringLiteral("MOLBA_NUM"), p.dogNum)
                .set(QStringLiteral("MOLBA_DATE"), p.dogDate.addDays(-rnd_.between(3, 10)))
                .set(QStringLiteral("SPECIALNOST"), QString::fromUtf16(pos.specialty))
                .set(QStringLiteral("STAG_Y"), stagY)
                .set(QStringLiteral("STAG_M"), stagY > 0 ? rnd_.below(12) : 0)
                .set(QStringLiteral("STAG_D"), stagY > 0 ? rnd_.below(31) : 0)
                .set(QStringLiteral("STAG_KY"), p.male && stagY > 2 ? 1 : 0)
                .set(QStringLiteral("STAG_KM"), 0)
                .set(QStringLiteral("STAG_KD"), 0)
                .set(QStringLiteral("STAG_DOGY"), stagY)
                .set(QStringLiteral("STAG_DOGM"), 0)
                .set(QStringLiteral("STAG_DOGD"), 0)
                .set(QStringLiteral("SROK_RABOTA"),
                     p.fixedTerm ? QStringLiteral("до 31.12.2009") : QStringLiteral("безсрочен"))
                .set(QStringLiteral("SR_RAB_DATE"), p.fixedTerm ? QVariant(p.uvoDate) : QVariant())
                .set(QStringLiteral("NUM_SROKRAB"),
                     p.fixedTerm && !ref_.srokFixed.isNull() ? ref_.srokFixed : ref_.srokIndefinite)
                .set(QStringLiteral("INVALID_DA_NE"), p.invalid ? 1 : 0)
                .set(QStringLiteral("DECA_BROI"), rnd_.below(4) == 0 ? 0 : rnd_.below(3))
                .set(QStringLiteral("ZAPLATA"), p.zaplata)
                .set(QStringLiteral("ZAPLATA_NETNA"), 0.0)
                .set(QStringLiteral("NUMIZ4RABVR"), p.numIz == 2 ? ref_.izHourly : ref_.izMonthly)
                .set(QStringLiteral("AVANS"),
                     p.numIz == 1 && rnd_.chance(30) ? int(p.zaplata * 0.3) / 10 * 10 : 0)
                .set(QStringLiteral("USL_TRUD_T"), 0)
                .set(QStringLiteral("NOSTEN_TRUD"), p.nightWork ? 1 : 0)
                .set(QStringLiteral("RABOTA_SYB_NED"), 0)
                .set(QStringLiteral("KAT_PENS"), p.katPens)
                .set(QStringLiteral("NUM_RABVR"), ref_.rabvr8)
                .set(QStringLiteral("NUM_DLYGNOST"), c.dlygn.at(p.position))
                .set(QStringLiteral("KOD_OBRAZOV"), pos.higher ? ref_.eduHigher : ref_.eduSecondary)
                .set(QStringLiteral("NUM_MESTORABOTA"), c.mestorabota)
                .set(QStringLiteral("V_SILA_DATE"), p.startDate)
                .set(QStringLiteral("DOP_OTPUSK_DNI"), p.katPens == 2 ? 6 : 0)
                .set(QStringLiteral("KOD_OSIGUREN"), p.kodOsiguren)
                .set(QStringLiteral("KOD_GRAGDANSTVO"), ref_.bulgarian)
                .set(QStringLiteral("RODEN_DD"), p.birth.day())
                .set(QStringLiteral("RODEN_MM"), p.birth.month())
                .set(QStringLiteral("RODEN_GGGG"), p.birth.year())
                .set(QStringLiteral("GVRS_DANE"), 1)
                .set(QStringLiteral("OZM_DANE"), 1)
                .set(QStringLiteral("PENSIONER_DANE"), p.pensioner ? 1 : 0)
                .set(QStringLiteral("DOSTIGNAT_OBLAGMIN_DANE"), 0)
                .set(QStringLiteral("PR_VR_DANE"), p.kodOsiguren == 14 || p.kodOsiguren == 10 ? 0 : 1)
                .set(QStringLiteral("OSIGDOH_DR_RAB"), p.kodOsiguren == 4 ? 420.0 : 0.0);
            // A person with an account always has it as the salary account, and half of them also
            // as the ordinary account. The account number is 30000000 plus SHIFYR times 1009.
            if (hasBank && b) {
                const QString iban = ibanAt(b, 30000000u + quint32(p.shifyr) * 1009u);
                ins.set(QStringLiteral("NUMBANKA_ZAPL"), b->num).set(QStringLiteral("SMETKA_ZAPL"), iban);
                if (rnd_.chance(50))
                    ins.set(QStringLiteral("NUMBANKA"), b->num).set(QStringLiteral("SMETKA"), iban);
            }
            // The order number is the person's code, dated 5 days before release. A fixed term
            // ends on the term-end basis with no request. Agreement asks 10 days ahead and
            // resignation 30 days ahead.
            if (p.uvoDate.isValid()) {
                ins.set(QStringLiteral("UVO_DATE"), p.uvoDate)
                    .set(QStringLiteral("UVO_ZAP_NUM"), p.shifyr)
                    .set(QStringLiteral("UVO_ZAP_DATE"), p.uvoDate.addDays(-5))
                    .set(QStringLiteral("NUM_UVO"),
                         p.fixedTerm ? ref_.uvoTermEnd : (termKind ? ref_.uvoAgreement : ref_.uvoResign));
                if (p.fixedTerm) {
                    ins.set(QStringLiteral("UVO_KOD_KT"), ref_.ktUvoTermEnd);
                } else {
                    ins.set(QStringLiteral("UVO_KOD_KT"), termKind ? ref_.ktUvoAgreement : ref_.ktUvoResign)
                        .set(QStringLiteral("UVO_MOLBA_NUM"), p.shifyr)
                        .set(QStringLiteral("UVO_MOLBA_DATE"), p.uvoDate.addDays(termKind ? -10 : -30));
                }
            }
            ins.exec();
            if (p.invalid) {
                invalid.set(QStringLiteral("SHIFYR"), p.shifyr)
                    .set(QStringLiteral("DATEINVALIDNOST"), QDate(2011, 6, 30));
                invalid.exec();
            }
        }
    }

    // Whether P works for the whole of the period FROM..TO.
    static bool employed(const Person& p, const QDate& from, const QDate& to) {
        // A release on TO itself still counts as employed for the whole period.
        return p.startDate <= from && (!p.uvoDate.isValid() || p.uvoDate >= to);
    }

    // ----- leave -------------------------------------------------------------------------

    void fillLeave() {
        Insert stari(db_, QStringLiteral("OTP_STARI"), columns("SHIFYR GOD DNI"));
        Insert g(db_, QStringLiteral("OTP_G"),
                 columns("SHIFYR N_DATA_OTP K_DATA_OTP DNI_OTP NVID_OTP KT_OTP ZAP_NUM ZAP_DATE MOLBA_NUM "
                         "MOLBA_DATE"));
        Insert pp(db_, QStringLiteral("OTP_P"), columns("SHIFYR N_DATA_OP GGGGMM DNI GOD"));
        int order = 0;
        for (const Person& p : persons_) {
            // Persons of kind 14 and those released before 2009 get no leave rows.
            if (p.kodOsiguren == 14 || (p.uvoDate.isValid() && p.uvoDate.year() < 2009))
                continue;
            // Entitlement of 2009: 20 days plus any additional leave, in proportion for those hired in 2009.
            int days = 20 + (p.katPens == 2 ? 6 : 0);
            if (p.startDate.year() == 2009)
                days = days * (13 - p.startDate.month()) / 12;
            int used = 0;
            // About one person in four takes a summer leave of 5 or 10 working days.
            const int idx = p.shifyr % 4;
            if (p.firmIndex == 0 && idx == 1 && days >= 10) {
                const int len = (p.shifyr % 8 == 1) ? 10 : 5;
                // The start is Monday 6.7.2009 plus 0-8 weeks by SHIFYR % 9, at the latest
                // 31.8.2009.
                const QDate from = calendar_.nextWorkingDay(QDate(2009, 7, 6).addDays(7 * (p.shifyr % 9)));
                const QDate to = calendar_.lastOfWorkingDays(from, len);
                // Leave that would fall outside the employment is dropped, and the whole
                // entitlement stays unused.
                if (employed(p, from, to)) {
                    // Order and request numbers run over all persons of the fill.
                    ++order;
                    g.set(QStringLiteral("SHIFYR"), p.shifyr)
                        .set(QStringLiteral("N_DATA_OTP"), from)
                        .set(QStringLiteral("K_DATA_OTP"), to)
                        .set(QStringLiteral("DNI_OTP"), len)
                        .set(QStringLiteral("NVID_OTP"), ref_.leavePaid)
                        .set(QStringLiteral("KT_OTP"), ref_.ktLeave)
                        .set(QStringLiteral("ZAP_NUM"), QString::number(order))
                        .set(QStringLiteral("ZAP_DATE"), from.addDays(-7))
                        .set(QStringLiteral("MOLBA_NUM"), order)
                        .set(QStringLiteral("MOLBA_DATE"), from.addDays(-10));
                    g.exec();
                    // The days are paid in the month in which they fall.
                    for (QDate m(from.year(), from.month(), 1); m <= to; m = m.addMonths(1)) {
                        const QDate a = std::max(from, m);
                        const QDate b = std::min(to, m.addMonths(1).addDays(-1));
                        const int n = calendar_.workingDays(a, b);
                        if (n == 0)
                            continue;
                        pp.set(QStringLiteral("SHIFYR"), p.shifyr)
                            .set(QStringLiteral("N_DATA_OP"), from)
                            .set(QStringLiteral("GGGGMM"), monthKey(m))
                            .set(QStringLiteral("DNI"), n)
                            .set(QStringLiteral("GOD"), 2009);
                        pp.exec();
                    }
                    used = len;
                }
            }
            // What is left of 2009 is recorded for everyone who passed the skip above.
            stari.set(QStringLiteral("SHIFYR"), p.shifyr)
                .set(QStringLiteral("GOD"), 2009)
                .set(QStringLiteral("DNI"), days - used);
            stari.exec();
            // Some leave of 2008 still unused.
            if (p.startDate.year() < 2008 && p.shifyr % 5 == 2) {
                stari.set(QStringLiteral("SHIFYR"), p.shifyr)
                    .set(QStringLiteral("GOD"), 2008)
                    .set(QStringLiteral("DNI"), 3 + p.shifyr % 6);
                stari.exec();
            }
        }
    }

    // ----- sick leave --------------------------------------------------------------------

    // A sick-leave certificate for the institute: the employer pays the first three working days,
    // the institute the rest, split by month.
    void fillSickLeave() {
        Insert doc(
            db_, QStringLiteral("BOLN2007"),
            columns("NUMFIRMA SHIFYR GGGGMM BOLN_SERIA BOLN_GGGG BOLN_NUM DOK_DATA_OT DOK_DATA_DO DOK_DNI "
                    "DOK_VID DOK_PRILOGENIE_DANE PRILOG_DOK_BROI MKB P_V_BOLN_KOD DEKL_BANK_SM_DANE "
                    "BOLN_DATA_IZD BOLN_DATA_POLUCHEN BOLN_PORED OSIG_STAG_BOLN_DANE OSIG_STAG_MAICH_DANE"));
        Insert firma(db_, QStringLiteral("BOLN2007_FIRMA"), columns("SHIFYR DOK_DATA_OT GGGGMM DOK_DNI"));
        Insert noi(db_, QStringLiteral("BOLN2007_NOI"),
                   columns("SHIFYR DOK_DATA_OT GGGGMM DEN_OT DEN_DO DOK_DNI"));

        const QDate periods[][2] = {{QDate(2009, 3, 9), QDate(2009, 3, 15)},
                                    {QDate(2009, 10, 27), QDate(2009, 11, 4)}};
        // pored numbers the certificates; found also picks the period, so at most two certificates
        // are made.
        int pored = 0;
        int found = 0;
        for (const Person& p : persons_) {
            if (found == 2)
                break;
            // Only company 1 persons of kind 1 with SHIFYR of at least 3 are considered, in
            // persons_ order. The first two employed through their period get one each.
            if (p.firmIndex != 0 || p.kodOsiguren != 1 || p.shifyr < 3)
                continue;
            const QDate from = periods[found][0];
            const QDate to = periods[found][1];
            if (!employed(p, from, to))
                continue;
            ++found;
            ++pored;
            // DOK_DNI counts calendar days (9-15 March gives 7), while the per-month NOI rows
            // count working days.
            doc.set(QStringLiteral("NUMFIRMA"), companies_[0].numfirma)
                .set(QStringLiteral("SHIFYR"), p.shifyr)
                .set(QStringLiteral("GGGGMM"), monthKey(from))
                .set(QStringLiteral("BOLN_SERIA"), QStringLiteral("Е"))
                .set(QStringLiteral("BOLN_GGGG"), QStringLiteral("2009"))
                .set(QStringLiteral("BOLN_NUM"), QStringLiteral("%1").arg(4127300 + found * 1117))
                .set(QStringLiteral("DOK_DATA_OT"), from)
                .set(QStringLiteral("DOK_DATA_DO"), to)
                .set(QStringLiteral("DOK_DNI"), int(from.daysTo(to)) + 1)
                .set(QStringLiteral("DOK_VID"), ref_.sickGeneral)
                .set(QStringLiteral("DOK_PRILOGENIE_DANE"), 0)
                .set(QStringLiteral("PRILOG_DOK_BROI"), 0)
                .set(QStringLiteral("MKB"), 0)
                .set(QStringLiteral("P_V_BOLN_KOD"), 1)
                .set(QStringLiteral("DEKL_BANK_SM_DANE"), 0)
                .set(QStringLiteral("BOLN_DATA_IZD"), from)
                .set(QStringLiteral("BOLN_DATA_POLUCHEN"), to.addDays(1))
                .set(QStringLiteral("BOLN_PORED"), pored)
                .set(QStringLiteral("OSIG_STAG_BOLN_DANE"), 1)
                .set(QStringLiteral("OSIG_STAG_MAICH_DANE"), 99);
            doc.exec();

            // The employer's share is always 3 working days: 9-11 March, or 27-29 October 2009.
            const QDate lastByEmployer = calendar_.lastOfWorkingDays(from, 3);
            firma.set(QStringLiteral("SHIFYR"), p.shifyr)
                .set(QStringLiteral("DOK_DATA_OT"), from)
                .set(QStringLiteral("GGGGMM"), monthKey(from))
                .set(QStringLiteral("DOK_DNI"), 3);
            firma.exec();
            const QDate rest = lastByEmployer.addDays(1);
            // The rest is split by month with its day range. 12-15 March gives one row of 2
            // working days. 30 October-4 November gives October 30-31 (1 working day) and November
            // 1-4 (3 working days).
            for (QDate m(rest.year(), rest.month(), 1); m <= to; m = m.addMonths(1)) {
                const QDate a = std::max(rest, m);
                const QDate b = std::min(to, m.addMonths(1).addDays(-1));
                noi.set(QStringLiteral("SHIFYR"), p.shifyr)
                    .set(QStringLiteral("DOK_DATA_OT"), from)
                    .set(QStringLiteral("GGGGMM"), monthKey(m))
                    .set(QStringLiteral("DEN_OT"), a.day())
                    .set(QStringLiteral("DEN_DO"), b.day())
                    .set(QStringLiteral("DOK_DNI"), calendar_.workingDays(a, b));
                noi.exec();
            }
        }
    }

    // ----- monthly inputs ----------------------------------------------------------------

    void fillMonthlyInputs() {
        Insert izv(
            db_, QStringLiteral("IZV_TRUD"),
            columns("SHIFYR GGGGMM NUMKT NZAPOVED DATAZAPOVED DATAPOLOGEN CHASATRUD MINTRUD NVID_IZV_TRUD"));
        Insert night(db_, QStringLiteral("NOSTTRUD_CHASA"), columns("SHIFYR GGGGMM NOSTTR_CHASA"));
        Insert dop(db_, QStringLiteral("DOP_VYZN"), columns("SHIFYR GGGGMM NUM_DOP_VYZN DOP_VYZN_LV"));
        Insert kor(db_, QStringLiteral("KOREKCII"), columns("SHIFYR GGGGMM NUM_KOREKC KOREKC_LV"));
        Insert udr(db_, QStringLiteral("DOP_UDR"), columns("SHIFYR GGGGMM NUM_DOP_UDR DOP_UDR_LV"));
        Insert civil(db_, QStringLiteral("GRAJD_DOG_SUMA"), columns("SHIFYR GGGGMM SUMA"));

        // Overtime order numbers run over the whole fill; both overtime rows of a month share one
        // number.
        int zapoved = 0;
        for (const Person& p : persons_) {
            if (p.firmIndex != 0)
                continue;
            const PositionDef& pos = kPositions1[p.position];
            // Only March, June and October 2009, and only for months the person works in full.
            for (int month : {3, 6, 10}) {
                const QDate first(2009, month, 1);
                const QDate last = first.addMonths(1).addDays(-1);
                if (!employed(p, first, last))
                    continue;
                const QString key = monthKey(first);

                // Kind 14 gets only a civil-contract sum: 300 + 50 * (month % 4), i.e. 450 in
                // March and 400 in June and October.
                if (p.kodOsiguren == 14) {
                    civil.set(QStringLiteral("SHIFYR"), p.shifyr)
                        .set(QStringLiteral("GGGGMM"), key)
                        .set(QStringLiteral("SUMA"), 300.0 + 50.0 * (month % 4));
                    civil.exec();
                    continue;
                }
                // Overtime in production: a Saturday and a weekday of the month.
                if (pos.dept == 1 && p.shifyr % 3 == 0) {
                    // (6 - dayOfWeek + 7) % 7 reaches the first Saturday on or after the 1st, and
                    // +7 the second one. March 2009 starts on a Sunday, giving 14 March.
                    const QDate saturday = first.addDays((6 - first.dayOfWeek() + 7) % 7 + 7);
                    // The weekday is the first working day from the 15th; in March 2009 that is
                    // Monday the 16th.
                    const QDate weekday = calendar_.nextWorkingDay(first.addDays(14));
                    ++zapoved;
                    izv.set(QStringLiteral("SHIFYR"), p.shifyr)
                        .set(QStringLiteral("GGGGMM"), key)
                        .set(QStringLiteral("NUMKT"), ref_.ktOvertime)
                        .set(QStringLiteral("NZAPOVED"), zapoved)
                        .set(QStringLiteral("DATAZAPOVED"), saturday.addDays(-2))
                        .set(QStringLiteral("DATAPOLOGEN"), saturday)
                        .set(QStringLiteral("CHASATRUD"), 4 + p.shifyr % 3)
                        .set(QStringLiteral("MINTRUD"), 0)
                        .set(QStringLiteral("NVID_IZV_TRUD"), 2);
                    izv.exec();
                    izv.set(QStringLiteral("SHIFYR"), p.shifyr)
                        .set(QStringLiteral("GGGGMM"), key)
                        .set(QStringLiteral("NUMKT"), ref_.ktOvertime)
                        .set(QStringLiteral("NZAPOVED"), zapoved)
                        .set(QStringLiteral("DATAZAPOVED"), weekday.addDays(-1))
                        .set(QStringLiteral("DATAPOLOGEN"), weekday)
                        .set(QStringLiteral("CHASATRUD"), 2)
                        .set(QStringLiteral("MINTRUD"), 30)
                        .set(QStringLiteral("NVID_IZV_TRUD"), 1);
                    izv.exec();
                }
                if (p.nightWork) {
                    night.set(QStringLiteral("SHIFYR"), p.shifyr)
                        .set(QStringLiteral("GGGGMM"), key)
                        .set(QStringLiteral("NOSTTR_CHASA"), 8 + 8 * (p.shifyr % 3));
                    night.exec();
                }
                // A quarterly bonus in trade, a one-off correction and some other deductions.
                if (pos.dept == 2 && month != 6 && !ref_.dopVyzn.isEmpty()) {
                    dop.set(QStringLiteral("SHIFYR"), p.shifyr)
                        .set(QStringLiteral("GGGGMM"), key)
                        .set(QStringLiteral("NUM_DOP_VYZN"), ref_.dopVyzn.first())
                        .set(QStringLiteral("DOP_VYZN_LV"),
                             roundMoney(p.zaplata * (p.numIz == 2 ? 20 : 0.1)));
                    dop.exec();
                }
                // A June correction for SHIFYR % 7 == 4: +45.50 for even codes, -20.00 for odd
                // ones.
                if (month == 6 && p.shifyr % 7 == 4 && !ref_.korekc.isEmpty()) {
                    kor.set(QStringLiteral("SHIFYR"), p.shifyr)
                        .set(QStringLiteral("GGGGMM"), key)
                        .set(QStringLiteral("NUM_KOREKC"), ref_.korekc.first())
                        .set(QStringLiteral("KOREKC_LV"), p.shifyr % 2 == 0 ? 45.50 : -20.00);
                    kor.exec();
                }
                // SHIFYR % 9 == 4 gets a deduction in each listed month, its kind chosen by SHIFYR
                // modulo the number of kinds, 25-40 by SHIFYR % 4.
                if (p.shifyr % 9 == 4 && !ref_.dopUdr.isEmpty()) {
                    udr.set(QStringLiteral("SHIFYR"), p.shifyr)
                        .set(QStringLiteral("GGGGMM"), key)
                        .set(QStringLiteral("NUM_DOP_UDR"), ref_.dopUdr.at(p.shifyr % ref_.dopUdr.size()))
                        .set(QStringLiteral("DOP_UDR_LV"), 25.0 + 5 * (p.shifyr % 4));
                    udr.exec();
                }
            }
        }
    }

    QSqlDatabase db_;
    DemoOptions options_;
    Sequence rnd_;
    Reference ref_;
    Calendar calendar_;
    // Indexed by Person::firmIndex: 0 for the first company, 1 for the second.
    CompanyIds companies_[2];
    std::vector<Person> persons_;
    // EGNs made in this fill; makeIdentity draws again on a repeat.
    QSet<QString> egns_;
};

} // namespace

// ERROR may be null. Everything the filler writes is committed together or rolled back together,
// so a failed fill leaves the database as it was.
bool fillDemoDatabase(QSqlDatabase db, const DemoOptions& options, QString* error) {
    if (!db.isOpen()) {
        if (error)
            *error = QStringLiteral("The database is not open.");
        return false;
    }
    if (!db.transaction()) {
        if (error)
            *error = db.lastError().text();
        return false;
    }
    try {
        Filler filler(db, options);
        filler.run();
    } catch (const Failure& f) {
        db.rollback();
        if (error)
            *error = f.text;
        return false;
    }
    // A failed commit is followed by a rollback to end the transaction.
    if (!db.commit()) {
        if (error)
            *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace kolv::data
