#pragma once
// Sick leave: the institute's documents (BOLN2007) and the older certificates (BOLN_G) with the
// Form 76 code each kind writes, the checks of a save, the employer's first day, the running
// number, the institute's days by month, the person's day counters and the sick-pay base months
// with their window, averages and the gross and net the database derives. Plain computations;
// the store does the SQL.
#include "worktime/leave.h"
#include "worktime/schedule.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kolv::worktime {

// The two registers of sick leave.
enum class SickRegister {
    Document, // BOLN2007: the institute's documents
    Older,    // BOLN_G: the older sick-leave certificates
};

// The Form 76 code a record of kind KIND (TIP_BOLN) writes in the register; 0: nothing.
int sickF76Code(SickRegister reg, int kind);

// Sick-leave certificates proper (kinds 1-7): running number, appendix 18.
bool isSickCertificate(int kind);
// The running number stored with a document: kinds other than 1-7 get 0.
int storedPored(int dokVid, int pored);
// A new document's proposed running number: the largest of the company's documents plus one.
int proposedPored(std::optional<int> largest);

// Kinds of older sick leave that need no base month (8, 9, 13, 14).
bool needsBaseMonth(int vidBoln);

// The kind of insured person whose employer pays no first day (working owner).
inline constexpr int kInsuredWorkingOwner = 12;
// The employer's first day of a new document: added (not edited), kind 1-7, 10 or 11, primary
// certificate (P_V_BOLN_KOD = 1) and the person not a working owner.
bool documentGetsEmployerFirstDay(bool added, int dokVid, int pvBolnKod, int kodOsiguren);
// The employer's first day of a new older certificate, whatever its kind: added, fewer than 15
// employer days in the year so far, primary, and not a working owner.
inline constexpr int kEmployerDaysLimit = 15;
bool olderGetsEmployerFirstDay(bool added, int employerDaysOfYear, int pvBolnKod, int kodOsiguren);

// Calendar days of a record: last day minus first day plus one (0 when either is missing).
int periodDays(const QDate& from, const QDate& to);

// Messages of the three registers, word for word.
QString sickLeaveOverlapMessage(); // " Лицето има отпуск през зададения период ?!"
QString documentBadPeriodMessage(); // " Грешно зададен период ?!"
QString olderBadPeriodMessage();    // " Грешно зададени дати ?!"
QString noBaseMonthMessage();       // " Не е зададен месец за база ?!"
QString documentDeleteQuestion();   // "  Изтриване на документ ?!"
QString sickDeleteQuestion();       // "  Изтриване на болничен ?!"
QString baseMonthRefusedMessage(); // " Грешени година и месец за база за изчисление на болничен  !"

// Why a save is refused, in the order checked: leave overlapping, base month (older register
// only), then the period.
enum class SickRefusal { None, LeaveOverlap, NoBaseMonth, BadPeriod };
SickRefusal checkDocument(bool leaveOverlaps, const QDate& from, const QDate& to);
SickRefusal checkOlder(bool leaveOverlaps, int vidBoln, const QString& bazaBoln, const QDate& from,
                       const QDate& to);
QString sickRefusalMessage(SickRegister reg, SickRefusal r);

// The institute's days of a document by month: the part of FROM..TO in each month, its first
// and last day within the month and the working days in it.
struct MonthPart {
    QString ggggmm;
    int denOt = 0;
    int denDo = 0;
    int workingDays = 0;
    bool operator==(const MonthPart&) const = default;
};
// The parts of FROM..TO, months ascending; working days stay 0.
QList<MonthPart> monthParts(const QDate& from, const QDate& to);
// Working days of days DEN_OT..DEN_DO of a month row: every day holding a code other than 0,
// a rest day (21) or an official holiday (24).
int workingDays(const DayCodes& days, int denOt, int denDo);

// The person's day counters (the year is today's; a record belongs to it by its first day).
struct OlderSickDays {
    QDate from;
    int days = 0; // DNI_BOLN_OB
    int kind = 0; // VID_BOLN
};
struct EmployerDays {
    QDate from;   // N_DATA_P
    int days = 0; // DNI_BOLN_P
};
struct SickCounters {
    int total = 0;     // "Общо ползвани болнични -"
    int maternity = 0; // "Общо болнични за бременност и раждане -" (kind 7)
    int childCare = 0; // "Използвани дни за гледане на болно дете -" (kind 4, the year)
    int familyCare = 0; // "Използвани дни за гледане на болен -" (kind 5, the year)
    int ofYear = 0;     // "Болнични за годината -"
    int employerDays = 0; // "Брой дни за фирмата -"
    int unpaidLeave = 0;  // "Непл. отпуск за годината/30/ -"
    bool operator==(const SickCounters&) const = default;
};
SickCounters sickCounters(const QList<OlderSickDays>& sick, const QList<EmployerDays>& employer,
                          const QList<LeaveDays>& leaves, int year);

// The base window: six calendar months ending with the month before the base month of the sick
// leave last used by the payroll; before any calculation 200501..202012.
struct BaseWindow {
    QString first;
    QString last;
    bool operator==(const BaseWindow&) const = default;
};
BaseWindow defaultBaseWindow();
// Empty when BAZA_BOLN is not a month key.
std::optional<BaseWindow> baseWindowFor(const QString& bazaBoln);
bool inBaseWindow(const BaseWindow& window, const QString& ggggmm);

// A base month (BOLN_BAZA); empty amounts are 0.
struct BaseMonth {
    QString ggggmm;
    int rabDni = 0;
    int otrDni = 0;
    int bolnDni = 0;
    int neplOtpDni = 0;
    int bolnDniRabotod = 0;
    double btvFrz = 0;
    double bolnLv = 0;
    double neplOtpLv = 0;
    double dod = 0;
    double osigVnos = 0;
    double brutnoLv = 0;
    double netnoLv = 0;
};
// What the database stores as the month's gross and net: the gross is the pay for time worked,
// the sick-leave benefit and the amount for unpaid leave; the net is the pay for time worked
// less income tax and the employee's contributions. Both rounded to 2 decimals.
double baseGross(const BaseMonth& m);
double baseNet(const BaseMonth& m);

// Averages of a month: gross per working day, net per day worked, benefit per sick day; each
// only when its divisor is positive.
struct BaseAverages {
    std::optional<double> srDnBrut;
    std::optional<double> srDnNetn;
    std::optional<double> srDnObezstBoln;
};
BaseAverages monthAverages(const BaseMonth& m);

// Sums over the listed months and the averages over them; the gross average is also given
// times PROCENT_BOLN / 100 of the current paid part, when there is one.
struct BaseTotals {
    BaseMonth sums;
    std::optional<double> srDnBrut;
    std::optional<double> srDnBrutProc;
    std::optional<double> srDnNetn;
    std::optional<double> sDnObezstBoln;
};
BaseTotals baseTotals(const QList<BaseMonth>& months, std::optional<int> procentBoln);

} // namespace kolv::worktime
