#pragma once
// The data module: owns the one database connection of the run, the general-purpose queries
// and the shared datasets (code tables, companies) that every window borrows.
#include "app/connection.h"

#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlTableModel>

#include <memory>

class TDMKolvLs : public QObject {
    Q_OBJECT
public:
    explicit TDMKolvLs(QObject* parent = nullptr);
    ~TDMKolvLs() override;

    // Opens the connection as the start-up does: dbparams.ini of WORKINGDIR and the program's
    // defaults. Opens the shared datasets on success.
    kolv::app::OpenResult openConnection(const QString& workingDir);
    bool isOpen() const;
    QSqlDatabase db() const;

    // "select ver from SYST_C"
    QString versionText();

    // General-purpose queries of all windows, and the one for person lists.
    QSqlQuery& SQLQFree() { return *sqlqFree_; }
    QSqlQuery& SQLQFree1() { return *sqlqFree1_; }
    QSqlQuery& SQLQLoadPers() { return *sqlqLoadPers_; }
    // Executable procedures; callers wrap each call in a transaction of its own.
    QSqlQuery& SQLZapisDanni() { return *sqlZapisDanni_; }

    // Companies, and the eight code tables every window may show.
    QSqlTableModel* SmpFirma = nullptr;
    QSqlTableModel* SmpOblast = nullptr;
    QSqlTableModel* SmpGrad = nullptr;
    QSqlTableModel* SmpDaNe = nullptr;
    QSqlTableModel* SmpBolnVid = nullptr;
    QSqlTableModel* SmpBolnPyvVtor = nullptr;
    QSqlTableModel* SmpGragdanstvo = nullptr;
    QSqlTableModel* SmpBanka = nullptr;
    QSqlTableModel* SmpCountry = nullptr;
    // The calendar of months (GODMES) and the legal bases (KT, filtered by the person's page).
    QSqlTableModel* SmpGodMesOt = nullptr;
    QSqlTableModel* SmpKt = nullptr;

    // Re-reads a dataset whole: the driver reports no row count, so a model otherwise holds
    // only the rows fetched so far.
    static bool selectAll(QSqlTableModel* model);

    // Row of SmpGodMesOt for the month, or -1.
    int godMesRow(const QString& ggggmm) const;
    // The month's LOCK_UP is 1; a month without a calendar row is open.
    bool monthLocked(const QString& ggggmm) const;

private:
    QSqlTableModel* makeModel(const char* objectName, const char* table);
    void closeAll();

    QString connectionName_;
    std::unique_ptr<QSqlQuery> sqlqFree_, sqlqFree1_, sqlqLoadPers_, sqlZapisDanni_;
    QList<QSqlTableModel*> models_;
};
