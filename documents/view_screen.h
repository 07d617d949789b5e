#pragma once
// What the payroll view window loads for the choices on its screen, and which of its buttons
// work: the window only reads its controls into ViewChoices and follows these rules.
#include "documents/view_table.h"

#include <QSet>
#include <QString>

namespace kolv::documents {

enum class ViewScope { ByPlace, ByName, Company }; // "По месторабота", "По име", "Общо за фирмата"
enum class BornGroup { Before60, After59, All }; // "Преди 60-та", "След 59-та", "Всички"

struct ViewChoices {
    ViewScope scope = ViewScope::Company;
    int numFirma = 0;
    int shifyr = 0;               // the person chosen in the tree (by person); 0: none
    QString monthFrom, monthTo;   // the person's period (GGGGMM); empty: not chosen
    QString month;                // the company's month; empty: not chosen
    int cehFrom = -1, cehTo = -1; // department bounds; -1: not chosen
    int katFrom = -1, katTo = -1; // personnel-category bounds; -1: not chosen
    BornGroup born = BornGroup::All;
    bool owner = false;   // "Собственик": insurance kind 12 only
    bool advance = false; // "Аванс": the advances instead of the payroll
};

// The loads of a choice: the payroll view (unless only the advances are shown) and the advance
// view. Nothing is loaded while a needed chooser is empty.
struct ViewLoads {
    bool any = false;
    bool payroll = false;
    ViewSelection payrollSelection;
    ViewSelection advanceSelection;
};

ViewLoads viewLoads(const ViewChoices& c);

// The buttons that work with the payroll ("Заплати") or with the advances ("Аванс"); the rest
// of the window's buttons (the view's export, the payment order of a recap line, exit) work in
// both.
QSet<QString> payrollButtons();
QSet<QString> advanceButtons();

} // namespace kolv::documents
