/*
 * Turns the clerk's choices for one of the six reference lists into its stored procedure's name
 * and named parameters, in the order the procedure takes them. refLists holds each list's names in
 * enum order, and refListInfo and refListByCliName look entries up in it. refListCall first checks
 * the choices the chosen list reads, using period, codeBounds and year. It then narrows the sex
 * and order choices to from/to bounds. Any failure returns no call, with the reason in *why.
 */
#include "worktime/ref_lists.h"

namespace kolv::worktime {

namespace {

// "Всички" of a choice list: every code the tables hold.
constexpr int kAllFrom = 0;
constexpr int kAllTo = 10000;
// The largest value a chosen code or department may take; codeBounds and the department check in
// refListCall refuse anything outside 0..32767.
constexpr int kSmallintMax = 32767;

void say(QString* why, const QString& text) {
    if (why)
        *why = text;
}

// Both dates must be valid; their order is not compared, so a period with from after to still
// passes.
bool period(const RefListChoices& c, QString* why) {
    if (c.from.isValid() && c.to.isValid())
        return true;
    say(why, QStringLiteral("Липсва период (от дата, до дата)"));
    return false;
}

// "По избор" needs its code; the bounds are that code twice, "Всички" every code.
bool codeBounds(const RefListChoices& c, const QString& missing, int* from, int* to, QString* why) {
    // With "Всички" any chosen code is ignored and the bounds become 0..10000.
    if (!c.byChoice) {
        *from = kAllFrom;
        *to = kAllTo;
        return true;
    }
    // An unset, negative or too-large code refuses with MISSING; a chosen code of 5 gives the
    // bounds 5..5.
    if (!c.code || *c.code < 0 || *c.code > kSmallintMax) {
        say(why, missing);
        return false;
    }
    *from = *to = *c.code;
    return true;
}

// A year field: digits only, at most four of them.
std::optional<int> year(const QString& text) {
    // Accepts one to four ASCII digits only, so signs and spaces fail; "0007" yields 7 and "12345"
    // yields nothing.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    for (const QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    return text.toInt();
}

// Maps the sex choice onto the POL bounds: All gives 0..1, Men 0..0, Women 1..1.
void sexBounds(SexChoice s, int* from, int* to) {
    switch (s) {
    case SexChoice::All:
        *from = 0, *to = 1;
        break;
    case SexChoice::Men:
        *from = *to = 0;
        break;
    case SexChoice::Women:
        *from = *to = 1;
        break;
    }
}

} // namespace

const QList<RefListInfo>& refLists() {
    // The entries follow the RefList enum's order, because refListInfo indexes this list by the
    // enum's value; reordering either one pairs lists with the wrong procedure and names.
    static const QList<RefListInfo> lists = {
        {RefList::Hired, "contracts-hired", "ActDogNazn", QStringLiteral("Договори - назначени"),
         QStringLiteral("Справка за назначени по зададен период !"), QStringLiteral("VIEWDOG_NAZN")},
        {RefList::FixedTerm, "fixed-term", "ActDogSrok", QStringLiteral("Договори - срочни"),
         QStringLiteral("Срочни договори по зададен период !"), QStringLiteral("VIEWDOG_SROK")},
        {RefList::Released, "released", "ActDogNap", QStringLiteral("Освободени"),
         QStringLiteral("Справка за напуснали по зададен период !"), QStringLiteral("VIEWDOG_NAP")},
        {RefList::Reassigned, "reassigned", "ActDogPrenazn", QStringLiteral("Преназначени"),
         QStringLiteral("Справка за преназначени по зададен период !"), QStringLiteral("VIEWDOG_PRENAZN")},
        {RefList::LeaveUsed, "leave-used", "ActOtpPolzvan", QStringLiteral("Ползван отпуск"),
         QStringLiteral("Справка за ползвани отпуски по зададен период !"),
         QStringLiteral("VIEWOTP_POLZVAN")},
        {RefList::LeaveLeft, "leave-left", "ActOtpNeizp", QStringLiteral("Неизползван отпуск"),
         QStringLiteral("Справка за неизползван отпуск от предишни години !"),
         QStringLiteral("VIEWOTP_STARI")},
    };
    return lists;
}

const RefListInfo& refListInfo(RefList list) {
    return refLists().at(int(list));
}

// Linear search by exact, case-sensitive name; an unknown name yields nothing.
std::optional<RefList> refListByCliName(const QString& name) {
    for (const RefListInfo& i : refLists())
        if (name == QLatin1String(i.cliName))
            return i.list;
    return std::nullopt;
}

std::optional<RefListCall> refListCall(RefList list, const RefListChoices& c, QString* why) {
    RefListCall call;
    call.procedure = refListInfo(list).procedure;
    auto add = [&call](const char* name, const QVariant& value) {
        call.params.append({QString::fromLatin1(name), value});
    };
    // NUMFIRMA is the first parameter of every list.
    add("NUMFIRMA", c.firm);
    // Only Hired and Released pass the POL bounds; the other lists ignore the sex choice.
    int from = 0, to = 0, sexFrom = 0, sexTo = 1;
    sexBounds(c.sex, &sexFrom, &sexTo);
    const QString noKt = QStringLiteral("Не е избран кодекс на труда");
    switch (list) {
    case RefList::Hired:
        if (!period(c, why) || !codeBounds(c, noKt, &from, &to, why))
            return std::nullopt;
        add("DOG_DATESKL_OT", c.from);
        add("DOG_DATESKL_DO", c.to);
        add("KT_OT", from);
        add("KT_DO", to);
        add("POL_OT", sexFrom);
        add("POL_DO", sexTo);
        break;
    case RefList::FixedTerm:
        if (!period(c, why) || !codeBounds(c, noKt, &from, &to, why))
            return std::nullopt;
        add("DOG_SROK_OT", c.from);
        add("DOG_SROK_DO", c.to);
        add("KT_OT", from);
        add("KT_DO", to);
        break;
    case RefList::Released: {
        if (!period(c, why))
            return std::nullopt;
        // Order choice to NUM_UVO bounds: Dismissal gives 2..2, Ending 1..1, All 0..2.
        const int uvoFrom = c.order == OrderChoice::Dismissal ? 2 : c.order == OrderChoice::Ending ? 1 : 0;
        const int uvoTo = c.order == OrderChoice::Ending ? 1 : 2;
        add("DOG_UVO_OT", c.from);
        add("DOG_UVO_DO", c.to);
        add("NUM_UVO_OT", uvoFrom);
        add("NUM_UVO_DO", uvoTo);
        add("POL_OT", sexFrom);
        add("POL_DO", sexTo);
        break;
    }
    case RefList::Reassigned:
        if (!period(c, why))
            return std::nullopt;
        add("V_SILA_DATE_OT", c.from);
        add("V_SILA_DATE_DO", c.to);
        break;
    case RefList::LeaveUsed:
        if (!period(c, why) || !codeBounds(c, QStringLiteral("Не е избран вид отпуск"), &from, &to, why))
            return std::nullopt;
        add("OTP_DATE_OT", c.from);
        add("OTP_DATE_DO", c.to);
        add("NVID_OTP_OT", from);
        add("NVID_OTP_DO", to);
        break;
    case RefList::LeaveLeft: {
        // Both year fields must parse even though they are passed unchanged; their order is not
        // compared.
        const std::optional<int> y1 = year(c.yearFrom), y2 = year(c.yearTo);
        if (!y1 || !y2) {
            say(why, QStringLiteral("Годините трябва да са числа от 0 до 9999"));
            return std::nullopt;
        }
        from = kAllFrom;
        to = kAllTo;
        // With "По избор" both departments must be set and within 0..32767, and they become the
        // NCEH bounds as they stand, so from may exceed to; otherwise the bounds are 0..10000.
        if (c.byChoice) {
            auto valid = [](const std::optional<int>& v) { return v && *v >= 0 && *v <= kSmallintMax; };
            if (!valid(c.cehFrom) || !valid(c.cehTo)) {
                say(why, QStringLiteral("Не са избрани цехове"));
                return std::nullopt;
            }
            from = *c.cehFrom;
            to = *c.cehTo;
        }
        add("GOD_OT", *y1);
        add("GOD_DO", *y2);
        add("NCEH_OT", from);
        add("NCEH_DO", to);
        break;
    }
    }
    return call;
}

} // namespace kolv::worktime
