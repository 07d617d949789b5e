/*
 * Holds one named database connection for the run, four general-purpose queries on it, and table
 * models over the code tables, the month calendar and the companies. openConnection() first tears
 * down anything already open, then opens the connection through openFromWorkingDir. It then builds
 * each model with manual submit and reads it in full; the calendar and companies are read once
 * more after their sort is set. closeAll() deletes the models and queries before closing and
 * removing the connection, and the destructor calls it too.
 */
#include "ui/dm_kolv_ls.h"

#include <QSqlError>
#include <QSqlRecord>

TDMKolvLs::TDMKolvLs(QObject* parent)
    : QObject(parent), connectionName_(QString::fromLatin1(kolv::app::kConnectionName)) {
    setObjectName(QStringLiteral("DMKolvLs"));
}

TDMKolvLs::~TDMKolvLs() {
    closeAll();
}

void TDMKolvLs::closeAll() {
    // Models and queries are released before the connection is removed, so none of them still uses
    // it at that point.
    qDeleteAll(models_);
    models_.clear();
    SmpFirma = SmpOblast = SmpGrad = SmpDaNe = SmpBolnVid = SmpBolnPyvVtor = SmpGragdanstvo = SmpBanka =
        SmpCountry = SmpGodMesOt = SmpKt = nullptr;
    sqlqFree_.reset();
    sqlqFree1_.reset();
    sqlqLoadPers_.reset();
    sqlZapisDanni_.reset();
    if (QSqlDatabase::contains(connectionName_)) {
        // database(name, false) fetches the connection without trying to open it.
        QSqlDatabase::database(connectionName_, false).close();
        QSqlDatabase::removeDatabase(connectionName_);
    }
}

bool TDMKolvLs::isOpen() const {
    // A name never registered, or a closed connection, reads as not open.
    return QSqlDatabase::contains(connectionName_) && QSqlDatabase::database(connectionName_, false).isOpen();
}

QSqlDatabase TDMKolvLs::db() const {
    return QSqlDatabase::database(connectionName_, false);
}

// Each model is owned by this object and listed in models_ for closeAll(); its rows are read in
// full before it is returned.
QSqlTableModel* TDMKolvLs::makeModel(const char* objectName, const char* table) {
    auto* m = new QSqlTableModel(this, db());
    m->setObjectName(QString::fromLatin1(objectName));
    // The stored (upper-case) name: the model quotes it.
    m->setTable(QString::fromLatin1(table));
    m->setEditStrategy(QSqlTableModel::OnManualSubmit);
    selectAll(m);
    models_.append(m);
    return m;
}

kolv::app::OpenResult TDMKolvLs::openConnection(const QString& workingDir) {
    closeAll();
    kolv::app::OpenResult r = kolv::app::openFromWorkingDir(workingDir, connectionName_);
    if (!r.ok)
        return r;
    sqlqFree_ = std::make_unique<QSqlQuery>(db());
    sqlqFree1_ = std::make_unique<QSqlQuery>(db());
    sqlqLoadPers_ = std::make_unique<QSqlQuery>(db());
    sqlZapisDanni_ = std::make_unique<QSqlQuery>(db());
    SmpOblast = makeModel("SmpOblast", "OBLAST");
    SmpGrad = makeModel("SmpGrad", "GRADOVE");
    SmpDaNe = makeModel("SmpDaNe", "DA_NE");
    SmpBolnVid = makeModel("SmpBolnVid", "TIP_BOLN");
    SmpBolnPyvVtor = makeModel("SmpBolnPyvVtor", "BOLN_PYRV_VTOR");
    SmpGragdanstvo = makeModel("SmpGragdanstvo", "GRAGDANSTVO");
    SmpBanka = makeModel("SmpBanka", "BANKA");
    SmpCountry = makeModel("SmpCountry", "COUNTRY");
    SmpGodMesOt = makeModel("SmpGodMesOt", "GODMES");
    // makeModel has already read the rows, so after the sort by GGGGMM is set they are read again
    // in that order.
    SmpGodMesOt->setSort(SmpGodMesOt->record().indexOf(QStringLiteral("GGGGMM")), Qt::AscendingOrder);
    selectAll(SmpGodMesOt);
    SmpKt = makeModel("SmpKt", "KT");
    SmpFirma = makeModel("SmpFirma", "FIRMI");
    SmpFirma->setSort(SmpFirma->record().indexOf(QStringLiteral("NUMFIRMA")), Qt::AscendingOrder);
    selectAll(SmpFirma);
    return r;
}

QString TDMKolvLs::versionText() {
    if (!isOpen())
        return {};
    // Uses the shared free query and finishes it afterwards, so it holds no open result for the
    // next caller.
    QSqlQuery& q = SQLQFree();
    q.prepare(QStringLiteral("select ver from SYST_C"));
    QString ver;
    if (q.exec() && q.next())
        ver = q.value(QStringLiteral("VER")).toString();
    q.finish();
    return ver;
}

// Linear scan comparing the GGGGMM column as text, so the month must be written exactly as stored.
int TDMKolvLs::godMesRow(const QString& ggggmm) const {
    if (!SmpGodMesOt)
        return -1;
    const int col = SmpGodMesOt->record().indexOf(QStringLiteral("GGGGMM"));
    for (int row = 0; row < SmpGodMesOt->rowCount(); ++row)
        if (SmpGodMesOt->index(row, col).data().toString() == ggggmm)
            return row;
    return -1;
}

bool TDMKolvLs::monthLocked(const QString& ggggmm) const {
    const int row = godMesRow(ggggmm);
    if (row < 0)
        return false;
    const int col = SmpGodMesOt->record().indexOf(QStringLiteral("LOCK_UP"));
    // Any LOCK_UP other than 1, including null, counts as open.
    return SmpGodMesOt->index(row, col).data().toInt() == 1;
}

// False when the select fails. Otherwise rows are fetched until the driver reports no more, so
// rowCount() is the full count.
bool TDMKolvLs::selectAll(QSqlTableModel* model) {
    if (!model->select())
        return false;
    while (model->canFetchMore())
        model->fetchMore();
    return true;
}
