#pragma once
// Leave: the Form 76 code each kind of leave writes, the checks of a leave's period, the booking
// of paid days against the year's entitlement, the unpaid-leave counter, the compensation kinds
// and the choice of the printed order. Plain computations; the store does the SQL.
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kolv::worktime {

// Form 76 codes of absences that leave and sick leave write.
inline constexpr int kCodePaidLeave = 12;
inline constexpr int kCodeUnpaidLeave = 13;
inline constexpr int kCodeSickLeave = 14;
inline constexpr int kCodeQuarantine = 16;
inline constexpr int kCodeMaternity = 17;
inline constexpr int kCodeChildCare = 18;

// The code a leave of kind NVID_OTP marks its days with; 0: the kind marks nothing.
int leaveF76Code(int nvidOtp);

// Kinds counted in the unpaid leave of the year (the counter "Непл. отпуск за годината/30/ -").
bool countsAsUnpaidOfYear(int nvidOtp);

// The messages of a leave's save and delete, word for word.
QString leaveSickOverlapMessage(); // " Лицето има болничен през зададения период ?!"
QString leaveBadPeriodMessage();     // " Грешно зададен период ?!"
QString leaveDeleteQuestion();       // "  Изтриване на отпуск ?!"
QString entitlementRefusedMessage(); // " Некоректно зададени стойности  ?!"

// Why a leave is refused, checked in this order: sick leave overlapping, then the period.
enum class LeaveRefusal { None, SickLeaveOverlap, BadPeriod };
LeaveRefusal checkLeave(bool sickLeaveOverlaps, const QDate& from, const QDate& to);
QString leaveRefusalMessage(LeaveRefusal r);

// One half of "Запис и актуализация": DAYS of year YEAR paid in payroll month GGGGMM.
struct BookingRequest {
    int days = 0; // 0: the half is not filled and is skipped
    int year = 0;
    QString ggggmm;
    bool requested() const { return days > 0; }
};
enum class BookingOutcome { Skipped, Booked, Refused };
// Whether the half is booked: refused when the year has no entitlement row (LEFT empty) or less
// left than the days asked.
BookingOutcome bookingOutcome(const BookingRequest& request, std::optional<int> left);

// Unpaid leave of YEAR: the days of the unpaid kinds whose first day falls in the year.
struct LeaveDays {
    QDate from;
    int days = 0;
    int kind = 0;
};
int unpaidLeaveDaysOfYear(const QList<LeaveDays>& leaves, int year);

// Compensation at termination: kinds below 3 are days of leave of a year, 3 and above a number
// of monthly salaries.
bool compensationInDays(int vidObezst);
QString compensationDeleteQuestion(); // "  Изтриване на обезщетение ?!"

// The leave order of the radio group "Вид заповед ".
enum class LeaveOrder { Grant, Interrupt, Cancel };
QString leaveOrderProject(LeaveOrder order); // RvPrOtp, RvPrOtpPrek, RvPrOtpAnul
QString leaveOrderHint(LeaveOrder order);    // empty for Grant

// The order of the institute's leave by the document's kind DOK_VID; empty: nothing is printed.
QString maternityOrderProject(int dokVid);

} // namespace kolv::worktime
