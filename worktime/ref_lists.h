#pragma once
// The six reference lists of the personnel over a period: contracts started, fixed-term contracts
// ending, terminations, changes of contract, leave taken and leave left from earlier years. What
// the clerk chose (period, legal ground, sex, kind of order, leave kind, years, departments)
// becomes the parameters of the list's procedure; one rule, shared by the window and the CLI.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kolv::worktime {

enum class RefList {
    Hired,      // "Договори - назначени"  VIEWDOG_NAZN
    FixedTerm,  // "Договори - срочни"     VIEWDOG_SROK
    Released,   // "Освободени"            VIEWDOG_NAP
    Reassigned, // "Преназначени"          VIEWDOG_PRENAZN
    LeaveUsed,  // "Ползван отпуск"        VIEWOTP_POLZVAN
    LeaveLeft,  // "Неизползван отпуск"    VIEWOTP_STARI
};
inline constexpr int kRefListCount = 6;

// What each list is called where.
struct RefListInfo {
    RefList list;
    const char* cliName;    // kolvetra-cli list NAME
    const char* actionName; // the main window's menu action
    QString menuText;       // its text
    QString caption;        // the window's caption for the list
    QString procedure;
};

const QList<RefListInfo>& refLists();
const RefListInfo& refListInfo(RefList list);
std::optional<RefList> refListByCliName(const QString& name);

enum class SexChoice { All, Men, Women };          // "Избор по пол "
enum class OrderChoice { All, Ending, Dismissal }; // "Всички", "Прекратяване", "Уволнение"

// The clerk's choices for a list; each list reads the ones it has.
struct RefListChoices {
    int firm = 0;
    QDate from, to;   // the period of the dated lists
    QString yearFrom; // the year fields of the earlier-years list, as typed
    QString yearTo;
    bool byChoice = false;   // "По избор" (legal ground, leave kind, departments), else "Всички"
    std::optional<int> code; // the legal ground or leave kind chosen
    std::optional<int> cehFrom, cehTo; // the departments chosen
    SexChoice sex = SexChoice::All;
    OrderChoice order = OrderChoice::All;
};

struct ProcParam {
    QString name;
    QVariant value;
};

// The procedure and its parameters in the procedure's order.
struct RefListCall {
    QString procedure;
    QList<ProcParam> params;
};

// The call of LIST for CHOICES. None when the list cannot be loaded as chosen: a date missing,
// "По избор" without its choice, a year field empty or not a year, a code beyond its column;
// *WHY then says what is missing (for the command line; the window leaves the list as it was).
std::optional<RefListCall> refListCall(RefList list, const RefListChoices& choices, QString* why = nullptr);

} // namespace kolv::worktime
