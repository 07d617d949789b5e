/*
 * Pure decisions of leave handling: a leave kind's Form 76 code and whether it counts in the
 * year's unpaid leave, the refusal of a leave's period, the outcome of an entitlement booking, and
 * the unpaid days of a year. Also the report project or hint of an order, and the fixed message
 * texts the page shows.
 */
#include "worktime/leave.h"

namespace kolv::worktime {

// Any kind not listed, including 0 and negative numbers, gives 0.
int leaveF76Code(int nvidOtp) {
    switch (nvidOtp) {
    case 1:
    case 4:
    case 6:
    case 8:
    case 11:
    case 13:
        return kCodePaidLeave;
    case 2:
    case 3:
    case 5:
    case 7:
    case 12:
    case 14:
    case 15:
    case 16:
        return kCodeUnpaidLeave;
    case 9:
        return kCodeMaternity;
    case 10:
        return kCodeChildCare;
    default:
        return 0;
    }
}

// Only five of the unpaid kinds count: kinds 3, 12 and 16 write kCodeUnpaidLeave but stay out of
// the year's counter.
bool countsAsUnpaidOfYear(int nvidOtp) {
    return nvidOtp == 2 || nvidOtp == 5 || nvidOtp == 7 || nvidOtp == 14 || nvidOtp == 15;
}

QString leaveSickOverlapMessage() {
    return QStringLiteral(" Лицето има болничен през зададения период ?!");
}

QString leaveBadPeriodMessage() {
    return QStringLiteral(" Грешно зададен период ?!");
}

QString leaveDeleteQuestion() {
    return QStringLiteral("  Изтриване на отпуск ?!");
}

QString entitlementRefusedMessage() {
    return QStringLiteral(" Некоректно зададени стойности  ?!");
}

// The overlap is checked first, so an overlapping leave with a reversed period reports the
// overlap. A one-day leave with from equal to to passes.
LeaveRefusal checkLeave(bool sickLeaveOverlaps, const QDate& from, const QDate& to) {
    if (sickLeaveOverlaps)
        return LeaveRefusal::SickLeaveOverlap;
    if (!from.isValid() || !to.isValid() || to < from)
        return LeaveRefusal::BadPeriod;
    return LeaveRefusal::None;
}

QString leaveRefusalMessage(LeaveRefusal r) {
    switch (r) {
    case LeaveRefusal::SickLeaveOverlap:
        return leaveSickOverlapMessage();
    case LeaveRefusal::BadPeriod:
        return leaveBadPeriodMessage();
    case LeaveRefusal::None:
        break;
    }
    return {};
}

// Asking 5 days with 3 left gives Refused, and with 5 left gives Booked. Asking 0 days gives
// Skipped whatever LEFT holds.
BookingOutcome bookingOutcome(const BookingRequest& request, std::optional<int> left) {
    if (!request.requested())
        return BookingOutcome::Skipped;
    if (!left || *left < request.days)
        return BookingOutcome::Refused;
    return BookingOutcome::Booked;
}

// A leave counts wholly in the year of its first day: 10 days from 2023-12-28 add 10 to 2023 and
// nothing to 2024. A leave with an invalid first day counts in no year.
int unpaidLeaveDaysOfYear(const QList<LeaveDays>& leaves, int year) {
    int sum = 0;
    for (const LeaveDays& l : leaves)
        if (countsAsUnpaidOfYear(l.kind) && l.from.isValid() && l.from.year() == year)
            sum += l.days;
    return sum;
}

bool compensationInDays(int vidObezst) {
    return vidObezst < 3;
}

QString compensationDeleteQuestion() {
    return QStringLiteral("  Изтриване на обезщетение ?!");
}

QString leaveOrderProject(LeaveOrder order) {
    switch (order) {
    case LeaveOrder::Grant:
        return QStringLiteral("RvPrOtp");
    case LeaveOrder::Interrupt:
        return QStringLiteral("RvPrOtpPrek");
    case LeaveOrder::Cancel:
        return QStringLiteral("RvPrOtpAnul");
    }
    return {};
}

QString leaveOrderHint(LeaveOrder order) {
    switch (order) {
    case LeaveOrder::Interrupt:
        return QStringLiteral("Преди прекратяване на отпуск възстановете дните в т-ца Полагащ се отпуск и "
                              "редактирайте в Архив - отпуски");
    case LeaveOrder::Cancel:
        return QStringLiteral("Преди анулиране на отпуск възстановете данните в т-ца Полагащ се отпуск и "
                              "изтрийте в Архив - отпуски");
    case LeaveOrder::Grant:
        break;
    }
    return {};
}

QString maternityOrderProject(int dokVid) {
    switch (dokVid) {
    case 8:
    case 13:
        return QStringLiteral("RvPrOtpMaich");
    case 12:
        return QStringLiteral("RvPrOtpBoln");
    case 15:
        return QStringLiteral("RvPrOtpB15");
    case 16:
        return QStringLiteral("RvPrOtpB315_410");
    default:
        return {};
    }
}

} // namespace kolv::worktime
