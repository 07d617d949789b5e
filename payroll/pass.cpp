#include "payroll/pass.h"
#include "payroll/rule_util.h"

#include "core/dates.h"
#include "core/money.h"
#include "personnel/egn.h"

#include <cmath>
#include <initializer_list>

namespace kolv::payroll {

const char* const kMsgMonthNorms = "Попълнете в настройки - таблица \"Година месец, норма време\" полетата "
                                   "\"норма вр. дни\" и \"норма вр.часа\" ";
const char* const kMsgNoSickBase = " Липсва база за изчисление на болничен  !";
const char* const kMsgNormWarning = "Несъответствие между норма време и отработено време";

std::optional<double> monthSalary(int numIz4RabVr, double zaplata, int normVrChasa) {
    if (numIz4RabVr == 1)
        return zaplata;
    if (numIz4RabVr == 2)
        return zaplata * normVrChasa;
    return std::nullopt;
}

namespace {

// Units of a line's quantity (MIARKI).
constexpr int kDays = 1;
constexpr int kHours = 2;
constexpr int kPercent = 3;
constexpr int kMoney = 4;
constexpr int kSalaries = 5;

// Money sums are read rounded: the sum of rounded amounts is itself a whole number of cents, and
// rounding it removes the binary drift (1900.10 + 99.90 must equal 2000.00 when compared with a
// threshold). The sums are rounded once more when the pass ends.
void addTo(std::optional<double>& sum, double v) {
    sum = sum.value_or(0.0) + v;
}
void addTo(std::optional<int>& sum, int v) {
    sum = sum.value_or(0) + v;
}
// An amount less a percentage of itself, rounded to stotinki with halves exact.
double lessPercent(double amount, double percent) {
    return moneyOfMicro(toMicroLeva(amount) - toMicroLeva(percent / 100 * amount));
}
double sumOf(const std::optional<double>& v) {
    return v ? roundMoney(*v) : 0.0;
}
void roundSum(std::optional<double>& v) {
    if (v)
        v = roundMoney(*v);
}
int val(const std::optional<int>& v) {
    return v.value_or(0);
}

// Fund families of the rates row the pass reads.
enum Family {
    PENS,
    OZM,
    BEZR,
    ZOV,
    DZPOUPF,
    DZPOPPF,
    GVRS,
    PENSSOC,
    DZPOUPFSOC,
    ZOVSOC,
    ZOVDOO,
    ZOVNEPLOTP,
    ZOVNEPLOTPRAB,
    PENSUCHITEL,
    kFamilyCount
};

// Column names of every family, share, category (II, III) and birth group, built once with
// rateColumn: the pass then reads a rate with one hash lookup instead of building its name.
struct RateKeys {
    QString key[kFamilyCount][2][2][2]; // family, person share, category II, born before 1960
    RateKeys() {
        static const char* const names[kFamilyCount] = {
            "PENS",    "OZM",        "BEZR",   "ZOV",    "DZPOUPF",    "DZPOPPF",       "GVRS",
            "PENSSOC", "DZPOUPFSOC", "ZOVSOC", "ZOVDOO", "ZOVNEPLOTP", "ZOVNEPLOTPRAB", "PENSUCHITEL"};
        for (int f = 0; f < kFamilyCount; ++f)
            for (int l = 0; l < 2; ++l)
                for (int c = 0; c < 2; ++c)
                    for (int b = 0; b < 2; ++b)
                        key[f][l][c][b] = rateColumn(QLatin1String(names[f]),
                                                     l ? Share::Person : Share::Employer, c ? 2 : 3, b != 0);
    }
};

const RateKeys& rateKeys() {
    static const RateKeys keys;
    return keys;
}

// Sums of the sick-pay base months in the window of one sick leave.
struct SickBase {
    bool complete = false;
    double brutno = 0.0;       // SumBrutnoLv
    int rabDni = 0;            // SumRabDni
    double netno = 0.0;        // SumNetnoLv
    std::optional<int> otrDni; // SumOtrDni: empty when no row has a value
};

class Pass {
public:
    Pass(const PassInput& in, PassResult& out)
        : in_(in), out_(out), p_(in.person), f_(in.f76), n_(in.normiNoi), sums_(out.sums),
          kind_(in.person.kodOsiguren), s_(in.salary), normVr_(in.month.normVr) {
        a_ = p_.rabVrChasa < 9 ? p_.rabVrChasa : 8.0;
        // A person without norm hours has no hourly rate: the lines paid by the hour get 0
        // instead of an infinite amount.
        rate_ = p_.normaVrChasa > 0 ? s_ / p_.normaVrChasa : 0.0;
        before1960_ = bornBefore1960(p_.egn);
    }

    void run();

private:
    void runKind12();

    // Accrual lines.
    void basicPay();
    void classBonus();
    void nightWork();
    void holidays();
    void overtime();
    void maternity();
    void leave();
    void employerSickPay();
    void insuranceSickPay();
    void compensations();
    void codedInputs();
    void employerSickPay2007();
    void institutePaid2007();

    // Deduction lines and net.
    void contributions();
    double insurableIncome() const;
    void tax();
    void otherDeductions();
    void finish();

    double leaveBase(int days) const;
    SickBase sickBase(const QString& bazaBoln);
    double dailySickPay(const SickBase& b, int procent, int vidBoln, bool netCap) const;

    // The person's rate of a family (the rule of pickRate): empty outside categories II and III,
    // an absent rate reads 0.
    std::optional<double> rate(Family family, Share share, int katPens) const {
        if (katPens != 2 && katPens != 3)
            return std::nullopt;
        return in_.rates.values.value(
            rateKeys().key[family][share == Share::Person][katPens == 2][before1960_ ? 1 : 0], 0.0);
    }

    QString nachName(int num) const { return in_.nachIme.value(num).ime; }
    QString udrName(int num) const { return in_.udrIme.value(num).ime; }
    AccrualLine& accrue(int num, std::optional<double> amount, std::optional<double> qty, int unit,
                        std::optional<int> podTip = std::nullopt) {
        out_.accruals.push_back(AccrualLine{num, podTip, nachName(num), amount, qty, unit, std::nullopt});
        return out_.accruals.back();
    }
    DeductionLine& deduct(int num, std::optional<int> podTip = std::nullopt) {
        out_.deductions.push_back(
            DeductionLine{num, podTip, udrName(num), std::nullopt, std::nullopt, kMoney});
        return out_.deductions.back();
    }
    // A fund line of lines 1-13: shares by the rate rule; a positive person's share joins the
    // total of the person's contributions (SUMDAN_OSN).
    DeductionLine& fund(int num, Family family, double base, std::optional<int> podTip = std::nullopt,
                        bool countsForTax = true);
    void message(const char* text) {
        out_.messages.push_back(PassMessage{PassMessage::Kind::Box, QString::fromUtf8(text)});
    }

    const PassInput& in_;
    PassResult& out_;
    const PassPerson& p_;
    const PassForma76& f_;
    const NormiNoi& n_;
    RunningSums& sums_;
    const int kind_;
    const double s_;                        // month salary S
    const int normVr_;                      // NORMVR
    double a_ = 8.0;                        // daily hours, at most 8
    double rate_ = 0.0;                     // hourly rate S / NormaVrChasa
    bool before1960_ = false;               // birth group of the rates
    double a1_ = 0.0, a2_ = 0.0, a3_ = 0.0; // rounded amounts of lines 1, 2, 3
};

void Pass::run() {
    // Month norms first: every daily and hourly base divides by them.
    if (in_.month.normVr < 1 || in_.month.normVrChasa < 1) {
        out_.status = PassStatus::NoMonthNorms;
        message(kMsgMonthNorms);
        return;
    }
    if (kind_ == 12) {
        runKind12();
        return;
    }
    if (p_.katPens <= 0 || p_.numKatPers <= 0) {
        out_.status = PassStatus::NoCategory;
        return;
    }

    basicPay();
    classBonus();
    nightWork();
    // Line 4, night-work increase: the extra hours at the hourly rate.
    {
        const double u = f_.nostTrudUvel;
        const double amount = roundMoney(u > 0 ? rate_ * u : 0.0);
        accrue(4, amount, wholeNumber(u), kHours);
        if (amount > 0)
            addTo(sums_.sumFrz, amount);
    }
    holidays();
    overtime();
    maternity();
    leave();
    employerSickPay();
    insuranceSickPay();
    compensations();
    codedInputs();
    if (f_.samootl > 0)
        accrue(17, 0.0, f_.samootl, kDays);
    employerSickPay2007();
    institutePaid2007();

    contributions();
    tax();
    otherDeductions();

    // Net: all accruals less all the person's deductions; a negative net stands.
    sums_.sumaPoluch = moneyOfMicro(toMicroLeva(out_.sumNach().value_or(0.0)) -
                                    toMicroLeva(out_.sumUdrLice().value_or(0.0)));
    finish();
}

// Line 1.
void Pass::basicPay() {
    std::optional<double> amount;
    std::optional<double> qty;
    if (kind_ == 14) {
        // Civil contract: the month's contract sum, no hours.
        amount = in_.grajdDogSuma.value_or(0.0);
    } else {
        const double h = f_.otrChCh;
        const double u = f_.nostTrudUvel;
        const double nh = in_.month.normVrChasa;
        const double n = p_.normaVrChasa;
        // Hours of paid leave and of employer-paid sick days; the latter come later in the pass,
        // so only the leave counts here.
        const double l = a_ * f_.otpPl.value_or(0);
        if (u > 0) {
            if (h + u > nh && l == 0) {
                amount = s_;
                qty = nh;
            } else if (h + l == nh) {
                amount = rate_ * h;
                qty = h;
            } else if (h + l < nh) {
                if (h + l + u > nh) {
                    qty = n - l;
                    amount = rate_ * (n - l);
                } else {
                    amount = rate_ * (h + u);
                    qty = h + u;
                }
            } else {
                // Leave and worked hours above the month norm together with night work: nothing
                // is paid as basic pay (kept as the rule stands; the clerk corrects by hand).
                amount = 0.0;
            }
        } else {
            amount = rate_ * h;
            qty = h;
        }
    }
    a1_ = roundMoney(*amount);
    accrue(1, a1_, qty, kHours);
    if (a1_ > 0)
        addTo(sums_.sumFrz, a1_);
}

// Line 2.
void Pass::classBonus() {
    if (kind_ == 10 || p_.prVrDane != 1)
        return;
    a2_ = roundMoney(rate_ * f_.otrChCh * p_.klas / 100);
    accrue(2, a2_, p_.klas, kPercent);
    if (a2_ > 0)
        addTo(sums_.sumFrz, a2_);
}

// Line 3.
void Pass::nightWork() {
    const int hours = f_.otrChasaNost + in_.nostTrChasa;
    a3_ = roundMoney(in_.nostenTrudLv * hours);
    accrue(3, a3_, hours, kHours);
    if (a3_ > 0)
        addTo(sums_.sumFrz, a3_);
}

// Line 5.
void Pass::holidays() {
    const int hours = f_.trudNacPrazn + in_.ofPrChasa;
    const double amount = roundMoney(rate_ * hours);
    accrue(5, amount, hours, kHours);
    if (amount > 0)
        addTo(sums_.sumFrz, amount);
}

// Lines 6, one per overtime kind 1..5 that has rows.
void Pass::overtime() {
    for (int k = 1; k <= 5; ++k) {
        bool any = false;
        int minutes = 0;
        for (const OvertimeRow& r : in_.izvTrud) {
            if (r.nvidIzvTrud != k)
                continue;
            any = true;
            minutes += r.chasaTrud * 60 + r.minTrud;
        }
        if (!any)
            continue;
        const OvertimeKind vid = in_.izvTrudVid.value(k);
        double amount = 0.0;
        if (k <= 3) {
            const double perMinute = p_.normaVrChasa > 0 ? s_ / (p_.normaVrChasa * 60.0) : 0.0;
            amount = perMinute * minutes * (100 + vid.proc) / 100;
        } else {
            amount = minutes / 60.0 * vid.st;
        }
        amount = roundMoney(amount);
        AccrualLine& line = accrue(6, amount, minutes / 60.0, kHours, k);
        line.nachIme = nachName(6) + QStringLiteral(" - ") + vid.ime;
        if (amount > 0)
            addTo(sums_.sumFrz, amount);
    }
}

// Lines 7 / 20 and 8.
void Pass::maternity() {
    const int days = f_.maichPl;
    const double amount = roundMoney(n_.platMaichLv / normVr_ * days);
    if (days > 0 && in_.maichDokVid != 8 && in_.maichDokVid != 13) {
        accrue(7, amount, days, kDays);
        if (amount > 0) {
            addTo(sums_.sumDoo, amount);
            addTo(sums_.sumBolnMaich, amount);
            addTo(sums_.sumBolnMaichDni, days);
        }
    } else {
        // Paid by the institute: the line only informs (present with 0 even without days).
        AccrualLine& line = accrue(20, amount, days, kDays);
        if (amount > 0) {
            addTo(sums_.sumABolnNoi2007, amount);
            addTo(sums_.sumABolnNoi2007Dni, days);
            line.nachSt.reset();
        }
    }
    if (f_.maichNpl > 0)
        accrue(8, 0.0, f_.maichNpl, kDays);
}

// Leave-day base D(n): the month's pay (with the class bonus) or the minimum wage scaled to the
// daily hours, whichever is greater, per norm day.
double Pass::leaveBase(int days) const {
    const double m = n_.minZapl / 8 * a_;
    if (kind_ == 10)
        return (m >= s_ ? m : s_) / normVr_ * days;
    const double g = s_ + s_ * p_.klas / 100;
    return (g > m ? g : m) / normVr_ * days;
}

// Lines 9 and 10.
void Pass::leave() {
    for (const LeavePayRow& r : in_.otpP) {
        // Days whose leave cannot be found are not paid: the kind decides how they are paid.
        if (!r.nvidOtp)
            continue;
        const int k = *r.nvidOtp;
        if (oneOf(k, {1, 4, 6, 11, 13})) {
            const double amount = roundMoney(leaveBase(r.dni));
            AccrualLine& line = accrue(9, amount, r.dni, kDays, k);
            line.nachIme =
                nachName(9) + QStringLiteral(" / ") + QString::number(r.god) + QStringLiteral(" г./");
            line.godOtp = r.god;
            if (amount > 0)
                addTo(sums_.sumFrz, amount);
        } else if (oneOf(k, {2, 3, 5, 7, 12, 14, 15, 16})) {
            accrue(10, 0.0, r.dni, kDays, k);
        } else if (k == 10) {
            accrue(10, 0.0, f_.maichNpl, kDays, k);
        }
    }
}

// The six months before BAZA_BOLN. The labels of the sick-leave page show the window.
SickBase Pass::sickBase(const QString& bazaBoln) {
    SickBase b;
    if (!isValidMonthKey(bazaBoln)) {
        // No base month (kinds that need none, or a typing fault): nothing can be selected.
        return b;
    }
    // From the month before BAZA_BOLN back five more months.
    const QString last = previousMonthKey(bazaBoln);
    int year = QStringView(last).left(4).toInt();
    int month = QStringView(last).mid(4, 2).toInt() - 5;
    if (month < 1) {
        month += 12;
        --year;
    }
    const QString first = monthKey(year, month);
    out_.bazaOt = first;
    out_.bazaDo = last;
    int rows = 0;
    for (const SickBaseRow& r : in_.bolnBaza) {
        if (r.ggggmm < first || r.ggggmm > last)
            continue;
        ++rows;
        b.brutno += r.brutnoLv.value_or(0.0);
        b.rabDni += r.rabDni.value_or(0);
        b.netno += r.netnoLv.value_or(0.0);
        if (r.otrDni)
            b.otrDni = b.otrDni.value_or(0) + *r.otrDni;
    }
    // Six months are needed; months without working days give no average either.
    b.complete = rows > 5 && b.rabDni > 0;
    if (b.complete)
        out_.srDnBrut = roundMoney(b.brutno / b.rabDni);
    return b;
}

double Pass::dailySickPay(const SickBase& b, int procent, int vidBoln, bool netCap) const {
    const double gross = b.brutno / b.rabDni * procent / 100;
    double daily = gross;
    // Capped at the average net per worked day; a base without worked days has no cap.
    if (netCap && b.otrDni && *b.otrDni > 0) {
        const double net = b.netno / *b.otrDni;
        daily = gross >= net ? net : gross;
    }
    const double minimum = static_cast<double>(wholeNumber(n_.minZapl)) / normVr_;
    if (vidBoln == 7 && minimum > daily)
        daily = minimum;
    return daily;
}

// Line 11: days paid by the employer (former register).
void Pass::employerSickPay() {
    for (const SickPartRow& r : in_.bolnFirma) {
        // A part whose sick leave cannot be found has no kind and no base: not paid.
        if (!r.vidBoln)
            continue;
        const SickBase b = sickBase(r.bazaBoln);
        if (!b.complete) {
            message(kMsgNoSickBase);
            continue;
        }
        const double amount = roundMoney(r.dniBolnP * dailySickPay(b, r.procentBoln, *r.vidBoln, true));
        accrue(11, amount, r.dniBolnP, kDays, *r.vidBoln);
        if (amount > 0)
            addTo(sums_.sumDrRabotod, amount);
        addTo(sums_.sumBolnMaich, amount);
    }
}

// Lines 12 and 21: days paid from social insurance (former register).
void Pass::insuranceSickPay() {
    for (const SickPartRow& r : in_.bolnP) {
        if (!r.vidBoln)
            continue;
        const int vid = *r.vidBoln;
        if (vid == 9) {
            // Raising a child: half the maternity amount per norm day, no base needed.
            const double amount =
                roundMoney(n_.platMaichLv * 0.5 / normVr_ * (r.dniBolnP - f_.samootl - f_.otpNpl));
            accrue(21, amount, r.dniBolnP, kDays, 9);
            if (amount > 0)
                addTo(sums_.sumDoo, amount);
            continue;
        }
        const SickBase b = sickBase(r.bazaBoln);
        if (!b.complete) {
            message(kMsgNoSickBase);
            continue;
        }
        const double amount = roundMoney(r.dniBolnP * dailySickPay(b, r.procentBoln, vid, vid != 3));
        accrue(12, amount, r.dniBolnP, kDays, vid);
        if (amount > 0)
            addTo(sums_.sumDoo, amount);
        addTo(sums_.sumBolnMaich, amount);
        addTo(sums_.sumBolnMaichDni, r.dniBolnP);
    }
}

// Lines 13.
void Pass::compensations() {
    for (const CompensationRow& c : in_.obezst) {
        if (c.vidObezst == 1 || c.vidObezst == 2) {
            const double amount = roundMoney(leaveBase(c.obezOtpDni));
            AccrualLine& line = accrue(13, amount, c.obezOtpDni, kDays, c.vidObezst);
            line.nachIme =
                c.imeObezst + QStringLiteral("/ ") + QString::number(c.obezOtpGod) + QStringLiteral(" г./");
            line.godOtp = c.obezOtpGod;
            if (amount > 0) {
                if (c.vidObezst == 2)
                    addTo(sums_.sumObezstOsigDohod, amount);
                if (c.vidOblagDane == 1)
                    addTo(sums_.sumObezstObl, amount);
                else if (c.vidOblagDane == 2)
                    addTo(sums_.sumObezstNobl, amount);
            }
        } else if (c.vidObezst >= 3 && c.vidObezst <= 8) {
            // Monthly base: the last worked month's pay per worked day times its norm days, at
            // least the minimum wage scaled to the daily hours.
            double prev = 0.0;
            if (in_.prevMonth && in_.prevMonth->otrabDni > 0) {
                const PrevMonthPay& pm = *in_.prevMonth;
                prev = (pm.osnTrud + pm.prVrSt + pm.nostTrSt) / pm.otrabDni * pm.normavrDni;
            }
            const double m = wholeNumber(n_.minZapl) / 8.0 * a_;
            const double base = prev > m ? prev : m;
            const double amount = roundMoney(c.obezZaplBr * base);
            AccrualLine& line = accrue(13, amount, c.obezZaplBr, kDays, c.vidObezst);
            line.nachIme =
                c.imeObezst + QStringLiteral("/ ") + QString::number(c.obezZaplBr) + QStringLiteral(" бр./");
            line.godOtp = 0;
            if (amount > 0) {
                if (c.vidOblagDane == 1)
                    addTo(sums_.sumObezstObl, amount);
                else if (c.vidOblagDane == 2)
                    addTo(sums_.sumObezstNobl, amount);
                line.numMka = kSalaries;
            }
        }
    }
}

// Lines 14, 15 and 16 from the monthly inputs.
void Pass::codedInputs() {
    for (const CodedAmount& r : in_.fondSocRazh) {
        const double amount = roundMoney(r.lv);
        AccrualLine& line = accrue(14, amount, std::nullopt, kMoney, r.num);
        line.nachIme = nachName(14) + u'-' + r.ime;
        if (amount > 0)
            addTo(sums_.sumFsr, amount);
    }
    for (const CodedAmount& r : in_.dopVyzn) {
        const double amount = roundMoney(r.lv);
        AccrualLine& line = accrue(15, amount, std::nullopt, kMoney, r.num);
        line.nachIme = nachName(15) + u'-' + r.ime;
        if (amount > 0)
            addTo(sums_.sumFrz, amount);
    }
    for (const CodedAmount& r : in_.korekcii) {
        const double amount = roundMoney(r.lv);
        AccrualLine& line = accrue(16, amount, std::nullopt, kMoney, r.num);
        line.nachIme = nachName(16) + u'-' + r.ime;
        if (amount == 0)
            continue;
        // Codes 1-5 have fixed effects; any other code counts only in the total of accruals.
        if (r.num >= 1 && r.num <= 3) {
            addTo(sums_.sumFrz, amount);
        } else if (r.num == 4) {
            addTo(sums_.sumDrRabotod, amount);
            addTo(sums_.sumBolnMaich, amount);
        } else if (r.num == 5) {
            addTo(sums_.sumDoo, amount);
            addTo(sums_.sumBolnMaich, amount);
        }
    }
}

// Line 18: days of the institute's documents paid by the employer.
void Pass::employerSickPay2007() {
    const double proc = n_.procBolnFirma2007;
    QString name = nachName(18);
    if (in_.month.ggggmm >= QLatin1String("201007"))
        name += u'-' + QString::number(proc, 'g', 15) + u'%';
    const double otrDni = f_.otrDni.value_or(0.0);
    const double daily = otrDni < 1 ? (s_ + s_ * p_.klas / 100) / normVr_ : (a1_ + a2_ + a3_) / otrDni;
    for (const DocDaysRow& r : in_.boln2007Firma) {
        if (!r.dokVid)
            continue;
        const double amount = roundMoney(daily * proc / 100 * r.dokDni);
        AccrualLine& line = accrue(18, amount, r.dokDni, kDays, *r.dokVid);
        line.nachIme = name;
        addTo(sums_.sumDrRabotod, amount);
        addTo(sums_.sumABolnFirma2007Dni, r.dokDni);
    }
}

// Lines 19: days paid by the institute, information only.
void Pass::institutePaid2007() {
    for (const DocDaysRow& r : in_.boln2007Noi) {
        if (!r.dokVid)
            continue;
        // Less the document's days paid by the employer in the month (all such rows together).
        int firmaDays = 0;
        for (const DocDaysRow& f : in_.boln2007Firma)
            if (f.dokDataOt == r.dokDataOt)
                firmaDays += f.dokDni;
        const int days = r.dokDni - firmaDays;
        accrue(19, 0.0, days, kDays, *r.dokVid);
        addTo(sums_.sumABolnNoi2007Dni, days);
    }
}

DeductionLine& Pass::fund(int num, Family family, double base, std::optional<int> podTip, bool countsForTax) {
    DeductionLine& d = deduct(num, podTip);
    const auto l = rate(family, Share::Person, p_.katPens);
    const auto r = rate(family, Share::Employer, p_.katPens);
    if (l)
        d.udrStLice = roundMoney(base * *l / 100);
    if (r)
        d.udrStRabotod = roundMoney(base * *r / 100);
    if (countsForTax && d.udrStLice && *d.udrStLice > 0)
        addTo(sums_.sumDanOsn, *d.udrStLice);
    return d;
}

double Pass::insurableIncome() const {
    const bool fPresent = sums_.sumFrz.has_value();
    const bool ePresent = sums_.sumDrRabotod.has_value();
    const bool anyPresent = fPresent || ePresent;
    const double t = roundMoney(sumOf(sums_.sumFrz) + sumOf(sums_.sumDrRabotod));
    const bool noAttendance = !f_.otrDni && !f_.otpPl;
    const int firmaDni = val(sums_.sumABolnFirma2007Dni);
    const double paidDays = f_.otrDni.value_or(0.0) + f_.otpPl.value_or(0) + firmaDni; // W
    const double paidHours = f_.otrChCh + a_ * (f_.otpPl.value_or(0) + firmaDni);      // Hp
    const bool hasPrag = p_.katPersPrag.has_value();
    const double minimum =
        hasPrag ? *p_.katPersPrag / static_cast<double>(in_.month.normVrChasa) * paidHours : 0.0; // P
    const double maxPrag = n_.maxPrag;

    switch (kind_) {
    case 10: {
        const double c = lessPercent(t, n_.procNormRazhUpr);
        if (noAttendance && anyPresent)
            return c;
        if (!hasPrag || !anyPresent)
            return 0.0;
        if (t > maxPrag)
            return maxPrag / normVr_ * paidDays;
        return minimum >= t ? minimum : c;
    }
    case 14: {
        const double c = lessPercent(t, n_.procNormRazhGrdog);
        if (noAttendance && anyPresent)
            return c;
        if (!hasPrag || !anyPresent)
            return 0.0;
        if (p_.pensionerDane == 1 && c <= n_.minZapl)
            return 0.0;
        if (c > maxPrag)
            return maxPrag;
        return minimum >= c ? minimum : c;
    }
    case 4: {
        if (noAttendance && anyPresent)
            return t;
        if (!hasPrag || !anyPresent)
            return 0.0;
        if (roundMoney(t + p_.osigDohDrRab) > maxPrag) {
            // Income at the other employer already above the maximum leaves nothing to insure
            // here (never a negative income).
            const double rest = maxPrag - p_.osigDohDrRab;
            return rest > 0 ? rest : 0.0;
        }
        return minimum >= t ? minimum : t;
    }
    default:
        // With no attendance only a month of both or neither kind of pay keeps its sum.
        if (noAttendance && fPresent == ePresent)
            return t;
        if (!hasPrag || !anyPresent)
            return 0.0;
        if (t > maxPrag)
            return maxPrag / normVr_ * paidDays;
        return minimum >= t ? minimum : t;
    }
}

// Lines 1-13 of the deductions.
void Pass::contributions() {
    const double income = roundMoney(insurableIncome());
    sums_.sumOsigDohod = income;
    const double comp = sumOf(sums_.sumObezstOsigDohod);
    const double withComp = roundMoney(income + comp);

    if (kind_ == 14 && p_.pensionerDane == 1) {
        fund(4, ZOV, income);
        return;
    }
    fund(1, PENS, income);
    fund(19, PENS, comp);
    if (kind_ != 14 && kind_ != 11) {
        fund(2, OZM, income);
        fund(3, BEZR, income);
    }
    fund(4, ZOV, income);
    fund(5, DZPOUPF, withComp);
    fund(6, DZPOPPF, income);

    const double f = sumOf(sums_.sumFrz);
    const double maxPrag = n_.maxPrag;
    const bool hasRates = p_.katPens == 2 || p_.katPens == 3;
    if (kind_ != 14) {
        // Labour accident: the company's rate, employer only.
        DeductionLine& d = deduct(7);
        if (hasRates) {
            d.udrStLice = 0.0;
            d.udrStRabotod = roundMoney(income * in_.fTzpb / 100);
        }
        fund(8, GVRS, p_.gvrsDane == 1 ? (maxPrag >= f ? f : maxPrag) : 0.0);
    }

    // Social-fund pay: insured only up to the maximum together with the remuneration.
    const double fsr = sumOf(sums_.sumFsr);
    const double fsrBase = roundMoney(f + fsr) > maxPrag ? roundMoney(maxPrag - f) : fsr;
    if (roundMoney(f + fsr) <= maxPrag || fsrBase > 0) {
        fund(9, PENSSOC, fsrBase);
        fund(10, DZPOUPFSOC, fsrBase);
        fund(11, ZOVSOC, fsrBase);
    }

    // Line 12: health for days of benefit, employer only, on the minimum insurable income.
    const double doo = sumOf(sums_.sumDoo);
    const int noiDni = val(sums_.sumABolnNoi2007Dni);
    if (doo > 0 || noiDni >= 1 || f_.maichNpl >= 1) {
        DeductionLine& d = deduct(12);
        if (const auto zovDoo = rate(ZOVDOO, Share::Employer, p_.katPens)) {
            double r = 0.0;
            if (doo > 0) {
                const double base = QStringView(in_.month.ggggmm).left(4).toInt() > 2006
                                        ? n_.minPragSam / normVr_ * val(sums_.sumBolnMaichDni)
                                        : sumOf(sums_.sumBolnMaich);
                r = *zovDoo * base / 100;
            }
            if (noiDni > 0)
                r += *zovDoo * n_.minPragSam / normVr_ * noiDni / 100;
            d.udrStRabotod = roundMoney(r);
        }
    }

    // Lines 13: health for unpaid leave by the group of its kind, then unpaid maternity.
    const double halfMinPerDay = n_.minPragSam * 0.5 / normVr_;
    const std::size_t accrualCount = out_.accruals.size();
    for (std::size_t i = 0; i < accrualCount; ++i) {
        const AccrualLine& line = out_.accruals[i];
        if (line.numNach != 10 || !line.numNachPodTip)
            continue;
        const int k = *line.numNachPodTip;
        const double days = line.nachKolich.value_or(0.0);
        if (oneOf(k, {2, 3, 5, 7, 12, 14}))
            fund(13, ZOVNEPLOTP, halfMinPerDay * days, k);
        else if (k == 15 || k == 16)
            fund(13, ZOVNEPLOTPRAB, halfMinPerDay * days, k);
    }
    fund(13, ZOVNEPLOTPRAB, n_.minPragSam * 0.5 / normVr_ * f_.maichNpl);
}

// Line 14; SUMDAN_OSN becomes the tax base.
void Pass::tax() {
    DeductionLine& d = deduct(14);
    const double f = sumOf(sums_.sumFrz);
    const double obl = sumOf(sums_.sumObezstObl);
    const double contrib = sumOf(sums_.sumDanOsn);
    const bool general =
        (kind_ >= 1 && kind_ <= 9) || (kind_ >= 11 && kind_ <= 13) || (kind_ >= 15 && kind_ <= 100);
    // In millionths of a lev, so that a base of half a stotinka rounds up.
    qint64 micro = 0;
    if (general) {
        micro = toMicroLeva(f) - toMicroLeva(contrib) + toMicroLeva(obl);
    } else if (kind_ == 10 || kind_ == 14) {
        const double proc = kind_ == 10 ? n_.procNormRazhUpr : n_.procNormRazhGrdog;
        const double gross = roundMoney(f + obl);
        micro = toMicroLeva(gross) - toMicroLeva(proc / 100 * gross) - toMicroLeva(contrib);
    } else {
        // An unknown kind of insured has no tax rule: no tax and no tax base.
        sums_.sumDanOsn.reset();
        return;
    }
    if (p_.invalidDaNe == 1)
        micro -= toMicroLeva(in_.neoblMin);
    const double base = micro < 0 ? 0.0 : moneyOfMicro(micro);
    sums_.sumDanOsn = base;

    if (general) {
        // Lower bound exclusive, upper inclusive; the last matching band wins, none leaves the
        // tax empty.
        for (const TaxBand& b : in_.danykMes)
            if (b.otLv < base && base <= b.doLv) {
                const double above = moneyOfMicro(toMicroLeva(base) - toMicroLeva(b.otLv));
                d.udrStLice = moneyOfMicro(toMicroLeva(b.dopLv) + toMicroLeva(above * b.proc / 100));
            }
    } else if (kind_ == 10 || p_.dostignatOblagMinDane == 1) {
        d.udrStLice = roundMoney(base * n_.procNormAvansDanyk / 100);
    } else {
        d.udrStLice = 0.0;
    }
}

// Lines 15-18.
void Pass::otherDeductions() {
    for (const CodedAmount& r : in_.dopUdr) {
        DeductionLine& d = deduct(15, r.num);
        d.udrIme = r.ime;
        d.udrStLice = roundMoney(r.lv);
    }
    if (in_.avans && *in_.avans > 0)
        deduct(16).udrStLice = roundMoney(*in_.avans);
    if (in_.godDanykKorekcia && *in_.godDanykKorekcia != 0)
        deduct(17).udrStLice = roundMoney(*in_.godDanykKorekcia);
    if (kind_ == 8) {
        // Teachers' fund after the tax: its share neither lowers the tax base nor joins
        // SUMDAN_OSN (which now holds the stored tax base); it lowers the net like any deduction.
        fund(18, PENSUCHITEL, roundMoney(sumOf(sums_.sumOsigDohod) + sumOf(sums_.sumObezstOsigDohod)),
             std::nullopt, false);
    }
}

// The end of the pass: the sums as they are stored, and the norm warning.
void Pass::finish() {
    for (std::optional<double>* v : {&sums_.sumDoo, &sums_.sumFrz, &sums_.sumDrRabotod, &sums_.sumFsr,
                                     &sums_.sumBolnMaich, &sums_.sumObezstObl, &sums_.sumObezstNobl,
                                     &sums_.sumObezstOsigDohod, &sums_.sumABolnNoi2007, &sums_.sumDanOsn})
        roundSum(*v);
    out_.normWarning = std::fabs(normVr_ - f_.rabDni) > 0.1;
    if (out_.normWarning)
        out_.messages.push_back(PassMessage{PassMessage::Kind::Label, QString::fromUtf8(kMsgNormWarning)});
}

// The working owner: no labour contract figures; every contribution is charged to the person
// with the category III rates; no tax and no net.
void Pass::runKind12() {
    out_.kind12Variant = true;
    const double ownRate = p_.normaVrChasa > 0 ? p_.zaplata / p_.normaVrChasa : 0.0;
    accrue(1, roundMoney(ownRate * f_.otrChCh), f_.otrChCh, kHours);

    if (f_.maichPl > 0) {
        const int days = f_.maichPl;
        const double amount = roundMoney(n_.platMaichLv / normVr_ * days);
        AccrualLine& line = accrue(7, amount, days, kDays);
        if (amount > 0) {
            addTo(sums_.sumBolnMaich, amount);
            addTo(sums_.sumABolnNoi2007, amount);
            addTo(sums_.sumBolnMaichDni, days);
            addTo(sums_.sumABolnNoi2007Dni, days);
            line.nachSt.reset();
        }
    }
    if (f_.maichNpl > 0)
        accrue(8, 0.0, f_.maichNpl, kDays);

    // Parts paid from social insurance: gross daily pay only (no net cap, no child-raising line).
    for (const SickPartRow& r : in_.bolnP) {
        if (!r.vidBoln)
            continue;
        const SickBase b = sickBase(r.bazaBoln);
        if (!b.complete) {
            message(kMsgNoSickBase);
            continue;
        }
        const double amount = roundMoney(r.dniBolnP * dailySickPay(b, r.procentBoln, *r.vidBoln, false));
        accrue(12, amount, r.dniBolnP, kDays, *r.vidBoln);
        if (amount > 0)
            addTo(sums_.sumDoo, amount);
        addTo(sums_.sumBolnMaich, amount);
        addTo(sums_.sumBolnMaichDni, r.dniBolnP);
        addTo(sums_.sumABolnNoi2007Dni, r.dniBolnP);
    }
    institutePaid2007();

    const double income = roundMoney(p_.zaplata / normVr_ * f_.otrDni.value_or(0.0));
    sums_.sumOsigDohod = income;
    auto own = [&](int num, Family family, double base) {
        DeductionLine& d = deduct(num);
        const double l = *rate(family, Share::Person, 3);
        const double r = *rate(family, Share::Employer, 3);
        d.udrStLice = roundMoney(base * (l + r) / 100);
    };
    own(4, ZOV, income);
    if (p_.pensionerDane != 1) {
        own(1, PENS, income);
        if (p_.ozmDane == 1)
            own(2, OZM, income);
        if (before1960_)
            deduct(5); // the universal fund is not due for those born before 1960
        else
            own(5, DZPOUPF, income);
    }
    // Health for the days of benefit (employer share of the fund), also for a pensioner. The
    // unpaid maternity days get their share here even in a month without institute-paid days.
    const int noiDni = val(sums_.sumABolnNoi2007Dni);
    if (noiDni > 0 || f_.maichNpl > 0) {
        DeductionLine& d = deduct(12);
        const double zovDoo = *rate(ZOVDOO, Share::Employer, 3);
        double r = 0.0;
        if (noiDni > 0) {
            const double base = QStringView(in_.month.ggggmm).left(4).toInt() > 2006
                                    ? n_.minPragSam / normVr_ * noiDni
                                    : sumOf(sums_.sumBolnMaich);
            r = zovDoo * base / 100;
        }
        if (f_.maichNpl > 0)
            r += zovDoo * n_.minPragSam * 0.5 / normVr_ * f_.maichNpl / 100;
        d.udrStRabotod = roundMoney(r);
    }
    finish();
}

// Totals of the lines, added up in whole stotinki.
template <typename Line, typename Member>
std::optional<double> sumOf(const std::vector<Line>& lines, Member member) {
    std::optional<qint64> s;
    for (const Line& l : lines)
        if (l.*member)
            s = s.value_or(0) + toStotinki(*(l.*member));
    if (!s)
        return std::nullopt;
    return moneyOfMicro(*s * 10000);
}

} // namespace

std::optional<double> PassResult::sumNach() const {
    return sumOf(accruals, &AccrualLine::nachSt);
}
std::optional<double> PassResult::sumUdrLice() const {
    return sumOf(deductions, &DeductionLine::udrStLice);
}
std::optional<double> PassResult::sumUdrRabotod() const {
    return sumOf(deductions, &DeductionLine::udrStRabotod);
}

PassResult calcVedomost(const PassInput& in) {
    PassResult out;
    out.accruals.reserve(24);
    out.deductions.reserve(24);
    Pass(in, out).run();
    return out;
}

} // namespace kolv::payroll
