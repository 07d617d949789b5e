#pragma once
// The labour contract in the database: proposals for a new contract, its insert with the
// defaults of a new person, the contract save, termination, the delete guard and delete, the
// disability date, and the facts the computed fields read.
#include "personnel/seniority.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace kolv::personnel {

// Largest person code of the whole table plus one; 1 for an empty table. -1 on an error.
int proposeShifyr(QSqlDatabase db, QString* error);

// Largest contract number of company FIRM among contracts dated in TODAY's calendar year, plus
// one; 1 when there is none. -1 on an error.
int proposeDogNum(QSqlDatabase db, int firm, const QDate& today, QString* error);

struct NewContract {
    int firm = 0;
    int shifyr = 0;
    int dogNum = 0;
    QDate date; // contract date, start of work and in force from
    QString ime, prez, fam;
};

// Inserts the new person with the defaults: EGN placeholder, department and group 0, category
// of labour 3, group, regime and citizenship 0, insured kind 1, professional-experience pay,
// monthly salary and general sickness insurance on.
bool insertNewContract(QSqlDatabase db, const NewContract& c, QString* error);

// Hires C in a transaction of its own: the company must exist; the person code and the contract
// number are taken as the next free ones (max + 1, the numbers the clerk was proposed unless
// another workstation took them meanwhile) under a lock, so workstations hiring at once get
// distinct numbers; a conflict is retried. C's numbers are those stored.
bool hireContract(QSqlDatabase db, NewContract* c, const QDate& today, QString* error);

// The refusal of an empty name, a name of blanks or one with a tab or line break; empty when
// the name may be stored. LABEL names the field.
QString blankNameRefusal(const QString& name, const QString& label);

// The ten date columns of a contract, in the order they are saved.
const QStringList& contractDateColumns();
// Every other column the contract save writes (all of PERSONAL but SHIFYR, the dates and the
// latest additional agreement's number and date).
const QStringList& contractSavedColumns();
// Columns holding memo text.
bool isMemoColumn(const QString& column);

// The person's row as the pages edit it: dates as QDate (null when empty), memo texts as
// QString, the photograph as bytes. An empty map when there is no such person.
QVariantMap loadContract(QSqlDatabase db, int shifyr, QString* error);

// The contract save: every saved column and every date (an empty date as null) of the row's
// SHIFYR, the salaries rounded to two decimals, in one transaction: on a failure nothing is
// written. Refuses (false, *error) a row checkContractRow refuses.
bool saveContract(QSqlDatabase db, const QVariantMap& row, QString* error);

struct Termination {
    int zapNum = 0;   // UVO_ZAP_NUM
    QDate zapDate;    // UVO_ZAP_DATE
    QDate uvoDate;    // UVO_DATE
    int kodKt = 0;    // UVO_KOD_KT
    int numUvo = 0;   // NUM_UVO
    int molbaNum = 0; // UVO_MOLBA_NUM
    QDate molbaDate;  // UVO_MOLBA_DATE
    QString vyvVryzka, prichini;
};

// Writes the termination columns into ROW.
void applyTermination(QVariantMap* row, const Termination& t);

// The refusal of the delete guard, two lines.
QString deleteRefusedMessage();

// Tables with a row that refers to the person (every table with a SHIFYR column except the
// contract itself, its disability row and the working tables). Empty when the person may go.
QStringList personReferences(QSqlDatabase db, int shifyr, QString* error);

// Deletes the person, the disability row and the agreement in preparation in one transaction (the
// guard is the caller's).
bool deletePerson(QSqlDatabase db, int shifyr, QString* error);

// The disability date of INVALIDI (null when none); saving a null date removes the row.
QDate loadInvalidDate(QSqlDatabase db, int shifyr, QString* error);
bool saveInvalidDate(QSqlDatabase db, int shifyr, const QDate& date, QString* error);

struct ComputeContext {
    bool reportingMonth = false;
    QString ggggmm; // working month (norm hours; the reporting month's start)
    QDate today = QDate::currentDate();
    std::optional<int> godSlBel;
};

// The company, month and regime facts of ROW and its excluded days.
bool loadComputeEnv(QSqlDatabase db, const QVariantMap& row, const ComputeContext& ctx, ComputeEnv* env,
                    QString* error);

// The lookup texts of ROW's codes (KT, UvoKT, Obrazovanie, Dlygnost, NKPD, KatPers, RabVr, SrokRab,
// Ceh, CehZv, ImeMestorabota, Grad, Oblast, UvoVid, Pol, Gragdanstvo, VidOsiguren, BIC,
// BICZapl, NumRpuGrad) for the screen, the printed documents and the command line.
bool loadLookups(QSqlDatabase db, const QVariantMap& row, QVariantMap* lookups, QString* error);

// ROW as the printed documents read it: its columns, lookup texts and computed fields, every
// key in upper case.
bool contractPrintRow(QSqlDatabase db, const QVariantMap& row, const ComputeContext& ctx, QVariantMap* out,
                      QString* error);

} // namespace kolv::personnel
