#pragma once
// Declaration 1: the records of the insured persons (working table EMPL2000) assembled from the
// stored payroll view, and the file "EMPL2000.txt" written from them. Pure: the view rows, the
// company, the rates row and the norms come in, the records go out.
#include "core/file_writer.h"
#include "payroll/rates.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace kolv::declarations {

// The selection of the load ("Общо за фирмата", "По избор", "За самоосигуряващ се").
enum class Decl1Selection { Company = 0, Chosen = 1, SelfInsured = 2 };

// ---------------------------------------------------------------------------------------------
// The columns of EMPL2000, in the table's order: the 97 fields of the record, the month names
// of the protocol and the Declaration 6 sums of the row.
// ---------------------------------------------------------------------------------------------
enum class ColType { SmallInt, Text, Double };
// How a column goes into the file: q text in quotes, i whole number, a2 "0.00", a3 "0.000";
// None: not part of the record.
enum class FileForm { None, Q, I, A2, A3 };

struct Empl2000Column {
    QString name;
    ColType type;
    int length; // texts: the most characters
    FileForm form;
    QString title; // the grid's caption
};

const QList<Empl2000Column>& empl2000Columns();
// The column's index; -1 for a name that is not a column.
int empl2000Column(const QString& name);
// The display pattern of a number column: "0.00" (amounts), "0.000" (rates), "# ##0.00" (the
// Declaration 6 sums); empty for whole numbers and texts.
QString empl2000Format(int column);

// One record by column index; a null QVariant is an empty value.
using Empl2000Row = QList<QVariant>;
Empl2000Row emptyEmpl2000Row();

// Whether VALUE may stand in COLUMN: a text without a double quote (it would end the quoted
// field) and within its length, a whole number within smallint, a finite number. The message
// names the column's caption.
bool checkEmpl2000Value(int column, const QVariant& value, QString* why);
// Every value of every row; the message names the row (from 1) too.
bool checkEmpl2000Rows(const QList<Empl2000Row>& rows, QString* why);

// ---------------------------------------------------------------------------------------------
// Inputs
// ---------------------------------------------------------------------------------------------

// The contribution columns of a payroll view row that Declaration 6 sums.
enum Fund : int {
    F_PENSL,
    F_PENSR,
    F_PENS_SRL,
    F_PENS_SRR,
    F_PENSL_222_1,
    F_PENSR_222_1,
    F_OZML,
    F_OZMR,
    F_BEZRL,
    F_BEZRR,
    F_TZPBL,
    F_TZPBR,
    F_PENS_UCHITELL,
    F_PENS_UCHITELR,
    F_DZPO_UPFL,
    F_DZPO_UPFR,
    F_DZPO_UPF_SRL,
    F_DZPO_UPF_SRR,
    F_DZPO_PPFL,
    F_DZPO_PPFR,
    F_ZOVL,
    F_ZOV_SRL,
    F_ZOV_NEPLOTPL,
    F_ZOV_NEPLOTP_RABL,
    F_ZOVR,
    F_ZOV_SRR,
    F_ZOV_NEPLOTPR,
    F_ZOV_NEPLOTP_RABR,
    F_DOOR,
    F_DOOL,
    F_GVRSL,
    F_GVRSR,
    FundCount
};
// The view's column names of the funds, in the order of Fund.
const QStringList& fundColumns();

// A period of unpaid leave not counted as insured time, within the month.
struct LeavePeriod {
    QDate from, to;
};

// One row of the payroll view VIEWVEDOMOST with what the declaration reads; nulls read as 0.
struct Decl1ViewRow {
    QString ggggmm;
    int shifyr = 0;
    QString ime, prez, fam, egn;
    int fEgnLnch5 = 0;
    int postkod8 = 0;
    QString oblast9, gradSelo10, adres11;
    int vidOsiguren12 = 0;
    QDate dogDateskl14, uvoDate15;
    int samootlDni = 0, normavrDni = 0, rabVremeChasa = 0;
    int otrabDni = 0, otrabChasa = 0, otpplDni = 0;
    int otpnplDnil2 = 0, otpnplDnil3 = 0, otpnplDnir15 = 0, otpnplDnir16 = 0;
    int maichPlDni = 0, maichNplDni = 0;
    int bolnDnidoo = 0, bolnDnidoo3 = 0, bolnDnidoo10 = 0, bolnDnir = 0;
    int katPens = 0, pr60Sl59 = 0, pensionerDane = 0, invalidDaNe = 0, nkatpers = 0;
    int rodenDd74 = 0, rodenMm75 = 0, rodenGggg76 = 0, numpol77 = 0;
    int izvTrudChasa84 = 0;
    double sumObezstBoln86 = 0;
    int obst2221Zapl = 0;
    double obst2221St = 0;
    double sumFsr = 0, osigDohod = 0, danOsnova = 0, sumFrz = 0, sumobezstObl = 0, sumDrnRab = 0;
    double sumOsigVnoska = 0, danykFl = 0, godDanykKorekcia = 0;
    std::array<double, FundCount> funds{};

    // The breaks of the month, read only for the rows that need them: the first days of
    // unauthorised absence (SAMOOTL_F76, 0 where none) when SAMOOTL_DNI > 0, and the periods of
    // unpaid leave not counted as insured time (NEPLOTP_BEZ_STAJ) when OTPNPL_DNIL_3 or
    // OTPNPL_DNIR_16 is at least 1.
    std::array<int, 4> absenceDays{};
    QList<LeavePeriod> unpaidLeave;

    bool needsAbsenceDays() const { return samootlDni > 0; }
    bool needsUnpaidLeave() const { return otpnplDnil3 >= 1 || otpnplDnir16 >= 1; }
};

// The company's values (FIRMI).
struct Decl1Company {
    QString bulstat;
    QVariant porednNumId; // POREDEN_NUM_ID, may be empty
    QString kodNkid;      // KOD_NKID_FIRMA
    double fTzpb = 0;     // the work-accident rate
};

struct Decl1Input {
    Decl1Selection selection = Decl1Selection::Company;
    QString godmesOt, godmesDo; // the names of the first and last month of the selection
    Decl1Company company;
    payroll::RatesRow rates; // VIEWOSIG_PROC_SMP of the working date
    double minPragSam = 0;   // NORMI_NOI
    double maxPrag = 0;
    QList<Decl1ViewRow> rows;
};

// ---------------------------------------------------------------------------------------------
// The rules
// ---------------------------------------------------------------------------------------------

// The insured-period fields of a row: KOD_PROD_OSIG_13 and DEN_VYZN_OSIG1_14 .. DEN_PREK_OSIG5_23.
struct InsuredPeriods {
    int kod13 = 0;
    std::array<int, 10> days{}; // fields 14..23
};
// Breaks of the month in their order: a contract start or termination (one break, fields 14
// and 15), the unauthorised absences in day order, the unpaid-leave periods in date order; at
// most five written.
InsuredPeriods insuredPeriods(const Decl1ViewRow& row);

// DNI_OSIG_STAG_24 by the kind of insurance, before the corrections of pensioners and of
// months without an insured day.
QString daysField24(const Decl1ViewRow& row, int kind);

// One record of a view row.
Empl2000Row assembleEmpl2000Row(const Decl1ViewRow& row, const Decl1Input& in);
// The records of every view row, in the view's order.
QList<Empl2000Row> assembleEmpl2000(const Decl1Input& in);

// ---------------------------------------------------------------------------------------------
// The file
// ---------------------------------------------------------------------------------------------

inline const QString kEmpl2000FileName = QStringLiteral("EMPL2000.txt");
inline const QString kNoDecl1Rows = QStringLiteral("Липсват данни за зареждане !");
inline const QString kNoDecl1DataToWrite = QStringLiteral("  Липсват данни за запис ?!");
inline const QString kNoDecl1DataToPrint = QStringLiteral(" Липсват данни за извеждане ?!");

// The 97 fields of a record's line.
QList<Field> empl2000Record(const Empl2000Row& row);
// The whole file: one line per row, CR LF, one 0x1A at the end; empty with *error on refusal
// (no rows: kNoDecl1DataToWrite; a value the file cannot carry: the writer's message).
QByteArray empl2000FileBytes(const QList<Empl2000Row>& rows, QString* error);
// Writes FOLDER/EMPL2000.txt whole or not at all; *path gets the file's path.
bool writeEmpl2000File(const QString& folder, const QList<Empl2000Row>& rows, QString* error,
                       QString* path = nullptr);

// The Declaration 6 sums over the rows in whole stotinki, by the column names DEKL6DOO ...
// DEKL6GVRS_14; and the row count.
struct Decl6Totals {
    QHash<QString, qint64> stotinki;
    int rows = 0;
};
Decl6Totals decl6Totals(const QList<Empl2000Row>& rows);

} // namespace kolv::declarations
