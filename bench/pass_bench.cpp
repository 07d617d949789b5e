// The monthly payroll pass of one person as a pure function: a plain month (salary, worked
// time) and a busy one (class bonus, night work, overtime, leave, sick pay, compensations,
// monthly inputs, advance), best of several rounds of many passes.
// Run: build/bench/pass_bench [PASSES]
#include "payroll/pass.h"

#include <QElapsedTimer>
#include <QString>
#include <QTextStream>

#include <algorithm>

using namespace kolv::payroll;

namespace {

// A plain month: a salary of 1000 with 21 days and 168 hours worked, and no leave or extras. Every
// value is fixed, so every pass does the same work.
PassInput plainMonth() {
    PassInput in;
    PassPerson& p = in.person;
    p.egn = QStringLiteral("8001011234");
    p.katPens = 3;
    p.numKatPers = 1;
    p.kodOsiguren = 1;
    p.numIz4RabVr = 1;
    p.zaplata = 1000.0;
    p.gvrsDane = 1;
    p.rabVrChasa = 8;
    p.normaVrChasa = 168;
    p.katPersPrag = 420;
    in.salary = 1000.0;
    in.month = PassMonth{QStringLiteral("201101"), 21, 168};
    in.f76.otrDni = 21;
    in.f76.otpPl = 0;
    in.f76.otrChCh = 168;
    in.f76.rabDni = 21;
    in.nostenTrudLv = 0.25;
    in.fTzpb = 0.5;
    // Fills 14 × 8 = 112 rate keys named F + family + suffix, so 'PENS' with 'R_III60' gives
    // 'FPENSR_III60'. The values rise by 0.1 from 0.2, because v is increased before each insert,
    // so no two keys share a value.
    const char* families[] = {"PENS",    "OZM",        "BEZR",          "ZOV",        "DZPOUPF",
                              "DZPOPPF", "GVRS",       "PENSSOC",       "DZPOUPFSOC", "ZOVSOC",
                              "ZOVDOO",  "ZOVNEPLOTP", "ZOVNEPLOTPRAB", "PENSUCHITEL"};
    const char* suffixes[] = {"R_III60", "R_II60", "L_III60", "L_II60",
                              "R_III59", "R_II59", "L_III59", "L_II59"};
    double v = 0.1;
    for (const char* f : families)
        for (const char* s : suffixes)
            in.rates.values.insert(QStringLiteral("F") + QLatin1String(f) + QLatin1String(s), v += 0.1);
    in.normiNoi = NormiNoi{240, 420, 2000, 240, 10, 25, 10, 70};
    in.neoblMin = 660;
    // A single tax band from 0 to 1e9, so every income falls into it.
    in.danykMes = {TaxBand{0, 1e9, 0, 10}};
    for (int i = 1; i <= 21; ++i)
        in.nachIme.insert(i, LineName{QStringLiteral("Начисление %1").arg(i), 1});
    for (int i = 1; i <= 19; ++i)
        in.udrIme.insert(i, LineName{QStringLiteral("Удръжка %1").arg(i), 4});
    for (int k = 1; k <= 5; ++k)
        in.izvTrudVid.insert(k, OvertimeKind{QStringLiteral("Вид %1").arg(k), 50.0 + 25 * k, 5.0});
    return in;
}

// Starts from the plain month and adds the busier inputs. Worked days drop from 21 to 14 with 3
// days of paid leave, and hours drop from 168 to 112.
PassInput busyMonth() {
    PassInput in = plainMonth();
    in.person.prVrDane = 1;
    in.person.klas = 7.2;
    in.f76.otrDni = 14;
    in.f76.otpPl = 3;
    in.f76.otrChCh = 112;
    in.f76.otrChasaNost = 16;
    in.f76.nostTrudUvel = 2.286;
    in.f76.trudNacPrazn = 8;
    in.f76.samootl = 1;
    in.izvTrud = {{1, 2, 30}, {1, 1, 0}, {2, 4, 0}, {4, 3, 15}};
    in.otpP = {{3, 2010, 1}, {2, 2011, 2}};
    in.obezst = {CompensationRow{2, QStringLiteral("Обезщетение"), 1, 4, 2010, 0}};
    const QDate doc(2011, 1, 17);
    in.boln2007Firma = {DocDaysRow{doc, 2, 1}};
    in.boln2007Noi = {DocDaysRow{doc, 3, 1}};
    // Twelve sick-pay base months of 2010, from '201001' to '201012', each padded to two digits.
    for (int m = 1; m <= 12; ++m)
        in.bolnBaza.push_back(
            SickBaseRow{QStringLiteral("2010%1").arg(m, 2, 10, QLatin1Char('0')), 21, 20, 1100.0, 850.0});
    in.bolnP = {SickPartRow{2, 80, 1, QStringLiteral("201012")}};
    in.fondSocRazh = {{1, QStringLiteral("Храна"), 60.0}};
    in.dopVyzn = {{1, QStringLiteral("Премия"), 150.0}, {2, QStringLiteral("Бонус"), 75.5}};
    in.korekcii = {{1, QStringLiteral("Корекция"), -12.3}};
    in.dopUdr = {{1, QStringLiteral("Синдикат"), 10.0}};
    in.avans = 300;
    return in;
}

// Best of 5 rounds: microseconds per pass.
double perPass(const PassInput& in, int passes) {
    double best = 1e9;
    // Every pass adds its sumaPoluch here, or 0 when it has none, so the results of the loop are
    // used.
    double guard = 0;
    for (int round = 0; round < 5; ++round) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < passes; ++i)
            guard += calcVedomost(in).sums.sumaPoluch.value_or(0.0);
        // Gives the time per pass in microseconds. For example, 200 ms over 20000 passes gives
        // 200000000 ns / 1000 / 20000 = 10 us. Only the fastest of the five rounds is kept.
        best = std::min(best, t.nsecsElapsed() / 1000.0 / passes);
    }
    if (guard == 0.12345) // keeps the work observable
        best = -1;
    return best;
}

} // namespace

int main(int argc, char** argv) {
    // Sets the passes per round from the first argument, or 20000 by default.
    const int passes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20000;
    QTextStream out(stdout);
    const PassInput plain = plainMonth();
    const PassInput busy = busyMonth();
    // The busy result is computed once, outside any timing, only for its line counts.
    const PassResult r = calcVedomost(busy);
    // The plain month is calculated twice more here, untimed, only to count its accrual and
    // deduction lines.
    out << "payroll pass, plain month (" << calcVedomost(plain).accruals.size() << " + "
        << calcVedomost(plain).deductions.size()
        << " lines):  " << QString::number(perPass(plain, passes), 'f', 2) << " us per person   (target < 20)"
        << Qt::endl;
    out << "payroll pass, busy month (" << r.accruals.size() << " + " << r.deductions.size()
        << " lines):  " << QString::number(perPass(busy, passes), 'f', 2) << " us per person   (target < 20)"
        << Qt::endl;
    return 0;
}
