#pragma once
// The code tables the windows offer in their lists: code and name, in the list's order. One
// store for all of them, shared by every subsystem; the lists of a company's own tables read the
// company's rows.
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace kolv {

enum class CodeList {
    // Shared code tables.
    YesNo,               // DA_NE
    Places,              // GRADOVE (POSTKOD, GRAD) by name
    Citizenships,        // GRAGDANSTVO
    Sexes,               // POL
    Regions,             // OBLAST by name
    Educations,          // OBRAZOVANIE
    Banks,               // BANKA by name
    LegalBasesByCode,    // KT (KT_TEXT) by code
    LegalBases,          // KT (KT_TEXT), the leave articles only (KT_ZA_ = 1), by article
    ContractTerms,       // TIP_SROKRAB
    PersonnelCategories, // KATEGORIA_PERS
    WorkingTimes,        // RABVREME
    ShiftKinds,          // TIP_SMIANA
    TimeRecording,       // IZ4RABVREME
    InsuredKinds,        // VID_OSIGUREN: "code name"
    TerminationKinds,    // TIP_UVO
    LeaveKinds,          // OTP_VID
    SickKinds,           // TIP_BOLN
    PrimaryOrNot,        // BOLN_PYRV_VTOR
    CompensationKinds,   // OBEZST_VID
    Taxable,             // OBEZT_OBLAG_DANE
    // The company's own tables (NUM_FIRMA = firm).
    Positions,      // DLYGN_FIRMA by name
    Departments,    // CEHOVE
    Units,          // ZVENA
    Workplaces,     // MESTORABOTA_FIRMA
    StaffPositions, // STATNO
    StaffGroups,    // STATNO_GR
};

struct CodeName {
    int code = 0;
    QString name;
};

// The rows of LIST (FIRM: the company of a company's table). False with the database's text in
// *ERROR when the list cannot be read; *OUT is then empty.
bool loadCodeList(QSqlDatabase db, CodeList list, QList<CodeName>* out, QString* error, int firm = 0);

} // namespace kolv
