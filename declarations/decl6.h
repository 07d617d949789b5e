#pragma once
// Declaration 6 (the working table NRA62007: one record of up to four blocks of contributions
// and tax by kind of payment) built from the Declaration 1 totals, its file "NRA62007.txt", the
// advance records that give the totals an advance has already declared, and the declaration of
// contributions paid (DEKL7_TEMP). Pure: totals, company and choices in, the record out.
#include "declarations/decl1.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>

namespace kolv::declarations {

// ---------------------------------------------------------------------------------------------
// The columns of NRA62007, in the record's order (59).
// ---------------------------------------------------------------------------------------------
// How a column goes into the file: Q text in quotes, Bare the value as it stands (a whole number,
// the date text; empty gives nothing), Amount "#.##" (0 and empty give nothing).
enum class Nra62007Form { Q, Bare, Amount };

struct Nra62007Column {
    QString name;
    ColType type;
    int length; // texts: the most characters
    Nra62007Form form;
    QString title; // the grid's caption
};

const QList<Nra62007Column>& nra62007Columns();
// The column's index; -1 for a name that is not a column.
int nra62007Column(const QString& name);
// The first column of block B (0..3): MM_7, MM_20, MM_33, MM_46.
int nra62007BlockStart(int block);

using Nra62007Row = QList<QVariant>;
Nra62007Row emptyNra62007Row();

// Whether VALUE may stand in COLUMN: a text within its length and without a double quote (and,
// for the bare date, without a comma), a whole number within smallint, a finite amount. The
// message names the column's caption.
bool checkNra62007Value(int column, const QVariant& value, QString* why);
bool checkNra62007Row(const Nra62007Row& row, QString* why);

// ---------------------------------------------------------------------------------------------
// The advance load: EMPL2000 rows from the advance payroll of the month, and the totals they give
// ---------------------------------------------------------------------------------------------

// One row of VIEWVEDOMOST_AVANS with what the declaration reads; the view's fund columns by Fund
// (those the advance has not stay 0).
struct AdvanceViewRow {
    QString ggggmm, egn, ime, prez, fam;
    int kodOsiguren = 0;
    double avans = 0;
    double danykFl = 0;
    std::array<double, FundCount> funds{};
};

Empl2000Row assembleAdvanceRow(const AdvanceViewRow& v);
QList<Empl2000Row> assembleAdvanceEmpl2000(const QList<AdvanceViewRow>& rows);

// The twelve Declaration 6 totals of the advance records, a total not above 0 kept as 0.
Decl6Totals advanceTotals(const QList<Empl2000Row>& advanceRows);

// ---------------------------------------------------------------------------------------------
// Building the record
// ---------------------------------------------------------------------------------------------

enum class Decl6Source { Payroll, Advance };

struct Decl6Company {
    QString bulstat, name, email, tel;
};

struct Decl6Input {
    Decl6Source source = Decl6Source::Payroll;
    bool paid = true; // "Изплатена"
    Decl1Selection selection = Decl1Selection::Company;
    Decl6Totals totals;     // of the Declaration 1 records (or of the advance records)
    Decl6Totals advance;    // the advance totals of the last advance load
    qint64 correction = 0;  // the annual tax correction total of the payroll view, in stotinki
    int month = 0;          // MM_1 of the current record
    int year = 0;           // GG_2 of the current record
    QString egn;            // EGN_4 of the current record
    QString ime, prez, fam; // the self-insured person's names
    Decl6Company company;
    QDate payDate;
};

Nra62007Row buildNra62007(const Decl6Input& in);

// The month, year and personal number of a Declaration 1 record into IN.
void takeCurrentRecord(const Empl2000Row& record, Decl6Input* in);

// The annual tax correction total of the payroll view rows, in stotinki.
qint64 correctionTotal(const QList<Decl1ViewRow>& viewRows);

// ---------------------------------------------------------------------------------------------
// The file
// ---------------------------------------------------------------------------------------------

inline const QString kNra62007FileName = QStringLiteral("NRA62007.txt");

QList<Field> nra62007Record(const Nra62007Row& row);
// The one line, CR LF and one 0x1A; empty with *error on refusal (no record:
// kNoDecl1DataToWrite; a value the record cannot hold: its reason).
QByteArray nra62007FileBytes(const QList<Nra62007Row>& rows, QString* error);
// Writes FOLDER/NRA62007.txt whole or not at all; *path gets the file's path.
bool writeNra62007File(const QString& folder, const QList<Nra62007Row>& rows, QString* error,
                       QString* path = nullptr);
// The captions of the amounts below 0, for a warning before the file is written.
QStringList negativeNra62007Amounts(const Nra62007Row& row);

// "# ##0.00": thousands set apart by a blank; empty for an empty value.
QString groupedAmount(const QVariant& v);

// ---------------------------------------------------------------------------------------------
// The declaration of contributions paid (DEKL7_TEMP)
// ---------------------------------------------------------------------------------------------

// The six fund amounts of the payroll view rows, in stotinki, in the order DEKL7_DOO,
// DEKL7_TZPB, DEKL7_ZOV, DEKL7_DZPO_PPF, DEKL7_DZPO_UPF, DEKL7_GVRS.
std::array<qint64, 6> dekl7Amounts(const QList<Decl1ViewRow>& viewRows);

// The row: the manager and company from FIRM (FIRMI columns, BOSS_LK_RPU_IME the office's name),
// the period, the six amounts and their words (D7_DooTXT ... D7_GvrsTXT).
QVariantMap dekl7Row(const QVariantMap& firm, const QString& godmesOt, const QString& godmesDo,
                     const std::array<qint64, 6>& amounts);

// The names of the six amounts and of their words, in the order of dekl7Amounts.
const QStringList& dekl7AmountColumns();
const QStringList& dekl7WordColumns();

} // namespace kolv::declarations
