/*
 * Offers two commands that back up the open database and restore a backup into a new database,
 * through the engine's service calls in kolv::data. Each run reads the connection's target through
 * targetOf, asks for file paths (a typed text for a database on a server, a file dialog for a
 * local one), shows a ServiceProgressDialog fed by the service's output lines, and reports through
 * messages_. Both commands need the database callback to return an open connection and do nothing
 * otherwise. After a successful restore the clerk may have the Database line of the parameters
 * file pointed at the new database, which takes effect at the next start.
 */
#include "app/form_backup.h"

#include "app/connection.h"
#include "app/dbparams_edit.h"
#include "data/fb_service.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLocale>
#include <QMenu>
#include <QProgressDialog>
#include <QSqlQuery>

namespace {

// Bytes shown as megabytes with one decimal in the Bulgarian number format, so 5242880 bytes gives
// "5,0 MB".
QString sizeText(qint64 bytes) {
    return QLocale(QLocale::Bulgarian).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) +
           QStringLiteral(" MB");
}

// The database the connection names, for the engine's services.
kolv::data::DbTarget targetOf(const QSqlDatabase& db, const QString& workingDir) {
    // The settings are resolved from the working folder and the connection's database name, so
    // host and path come from the same source the program opened with.
    const kolv::app::OpenResult s = kolv::app::resolveSettings(workingDir, db.databaseName());
    kolv::data::DbTarget t = kolv::app::dbTarget(s.settings);
    // An empty user name on the connection keeps the user from the settings; the password is
    // always taken from the connection.
    if (!db.userName().isEmpty())
        t.user = db.userName();
    t.password = db.password();
    return t;
}

// Where a server keeps a file beside the database: the folder of PATH on the server.
QString serverFolder(const QString& path) {
    // Both separators are searched because the server's path may use either. With neither, the
    // result is -1 and left(0) gives an empty folder, so only the file name is suggested.
    // "D:\data\KOLV.FDB" gives "D:\data\".
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.left(slash + 1);
}

// A progress dialog fed by the service's lines: one step per table written or restored.
class ServiceProgressDialog {
public:
    // The range is 0 to the table count, at least 1, so a count of 0 still gives a valid range.
    ServiceProgressDialog(QWidget* parent, const QString& title, int tables)
        : dialog_(title, QString(), 0, std::max(tables, 1), parent) {
        dialog_.setWindowTitle(title);
        // No cancel button: the service call cannot be stopped from here.
        dialog_.setCancelButton(nullptr);
        // A minimum duration of 0 shows the dialog at once instead of after the default delay.
        dialog_.setMinimumDuration(0);
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setValue(0);
    }
    void line(const QString& text) {
        // Only lines naming a table's data advance the bar, and never past maximum minus one, so a
        // low table count cannot fill the bar before done(). With 3 tables and five such lines the
        // value stops at 2.
        if (text.contains(QStringLiteral("data for table")) && dialog_.value() < dialog_.maximum() - 1)
            dialog_.setValue(dialog_.value() + 1);
        dialog_.setLabelText(text.trimmed());
        // Lets the label and bar repaint between the service's lines.
        QApplication::processEvents();
    }
    // Reaching the maximum lets the dialog close itself.
    void done() { dialog_.setValue(dialog_.maximum()); }

private:
    QProgressDialog dialog_;
};

} // namespace

TFormArhiv::TFormArhiv(QWidget* parent, kolv::Messages* messages, QString workingDir)
    : QObject(parent), parent_(parent), messages_(messages), workingDir_(std::move(workingDir)) {
    // The default asks through a standard file dialog on the parent; the member can be replaced to
    // answer without one.
    chooseFile = [this](const QString& title, const QString& suggested, const QString& filter, bool save) {
        return save ? QFileDialog::getSaveFileName(parent_, title, suggested, filter)
                    : QFileDialog::getOpenFileName(parent_, title, suggested, filter);
    };
}

void TFormArhiv::addTo(QMenu* menu) {
    QAction* b = menu->addAction(QStringLiteral("Архивиране на базата"));
    b->setObjectName(QStringLiteral("ActArhivirane"));
    connect(b, &QAction::triggered, this, &TFormArhiv::backup);
    QAction* r = menu->addAction(QStringLiteral("Възстановяване от архив"));
    r->setObjectName(QStringLiteral("ActVyzstanovjavane"));
    connect(r, &QAction::triggered, this, &TFormArhiv::restore);
}

// Returns an empty string on Cancel and also for a blank entry, which the callers treat as giving
// up.
QString TFormArhiv::askServerPath(const QString& title, const QString& note, const QString& suggested) {
    bool ok = false;
    const QString path =
        QInputDialog::getText(parent_, title, note, QLineEdit::Normal, suggested, &ok, Qt::WindowFlags());
    return ok ? path.trimmed() : QString();
}

int TFormArhiv::tableCount(const QSqlDatabase& db) const {
    QSqlQuery q(db);
    // Counts user tables only: system relations and views are left out. It sizes the progress bar
    // and nothing else.
    if (q.exec(QStringLiteral("select count(*) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                              "and RDB$VIEW_BLR is null")) &&
        q.next())
        return q.value(0).toInt();
    // A failed query falls back to 1 step.
    return 1;
}

void TFormArhiv::backup() {
    // With no callback set, a default connection is used, which is never open, so the command does
    // nothing.
    const QSqlDatabase db = database ? database() : QSqlDatabase();
    if (!db.isOpen())
        return;
    const kolv::data::DbTarget target = targetOf(db, workingDir_);
    const QString title = QStringLiteral("Архивиране на базата");
    // The suggested name is the database's base name with the current time appended, as in
    // KOLVBASE-yyyyMMdd-HHmm.fbk.
    const QString name = QFileInfo(target.path).completeBaseName() + u'-' +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmm")) +
                         QStringLiteral(".fbk");
    QString file;
    // A server writes the backup itself, so the path must be one on the server and is typed, not
    // chosen locally.
    if (target.isServer()) {
        file = askServerPath(title,
                             QStringLiteral("Базата данни е на сървъра %1: архивът се записва от сървъра, "
                                            "в папка на сървъра, до която той има достъп.\nФайл на сървъра:")
                                 .arg(target.host),
                             serverFolder(target.path) + name);
    } else {
        file = chooseFile(title, QFileInfo(target.path).dir().filePath(name),
                          QStringLiteral("Архив на базата данни (*.fbk)"), true);
    }
    if (file.isEmpty())
        return;
    // The extension is added only to local files; a server path is used exactly as typed.
    if (!target.isServer() && !file.endsWith(QStringLiteral(".fbk"), Qt::CaseInsensitive))
        file += QStringLiteral(".fbk");
    QString error;
    bool ok = false;
    {
        // The scope destroys the progress dialog before any message box is shown.
        ServiceProgressDialog progress(parent_, title, tableCount(db));
        ok = kolv::data::backupDatabase(target, file, &error, [&](const QString& l) { progress.line(l); });
        progress.done();
    }
    if (!ok) {
        messages_->error(QStringLiteral("Архивът не е записан:\n") + error);
        return;
    }
    // The size is read only for a local file, which this process can see.
    if (target.isServer())
        messages_->inform(QStringLiteral("Архивът е записан на сървъра %1:\n%2").arg(target.host, file));
    else
        messages_->inform(
            QStringLiteral("Архивът е записан:\n%1\nРазмер: %2").arg(file, sizeText(QFileInfo(file).size())));
}

void TFormArhiv::restore() {
    const QSqlDatabase db = database ? database() : QSqlDatabase();
    if (!db.isOpen())
        return;
    // open describes the database in use; target starts as a copy of it, and only its path is
    // replaced, so host and credentials stay the same.
    const kolv::data::DbTarget open = targetOf(db, workingDir_);
    const QString title = QStringLiteral("Възстановяване от архив");
    kolv::data::DbTarget target = open;
    QString file;
    if (open.isServer()) {
        const QString note = QStringLiteral("Базата данни е на сървъра %1: архивът и новата база данни са "
                                            "файлове на сървъра.\n")
                                 .arg(open.host);
        file = askServerPath(title, note + QStringLiteral("Архив на сървъра:"), serverFolder(open.path));
        if (file.isEmpty())
            return;
        // The second question is asked even when the first had an answer; an empty answer here
        // ends the command at the next check.
        target.path = askServerPath(title, note + QStringLiteral("Нова база данни на сървъра:"),
                                    serverFolder(open.path) + QStringLiteral("KOLVBASE-NEW.FDB"));
    } else {
        file = chooseFile(title, QFileInfo(open.path).absolutePath(),
                          QStringLiteral("Архив на базата данни (*.fbk)"), false);
        if (file.isEmpty())
            return;
        target.path = chooseFile(QStringLiteral("Нова база данни"),
                                 QFileInfo(open.path).dir().filePath(QStringLiteral("KOLVBASE-NEW.FDB")),
                                 QStringLiteral("База данни (*.FDB)"), true);
        // A local path is made absolute so the comparison and the stored Database line do not
        // depend on the current folder.
        if (!target.path.isEmpty())
            target.path = QFileInfo(target.path).absoluteFilePath();
    }
    if (target.path.isEmpty())
        return;
    // Server paths are compared as typed strings; local ones as canonical paths, so two spellings
    // of one existing file count as the same.
    const bool same = open.isServer() ? target.path == open.path
                                      : QFileInfo(target.path).canonicalFilePath() ==
                                            QFileInfo(open.path).canonicalFilePath();
    if (same) {
        messages_->warn(QStringLiteral("Архивът не може да бъде възстановен върху отворената база данни.\n"
                                       "Изберете нов файл."));
        return;
    }
    // Only a local file can be checked for existence from here; a server path is passed on without
    // that check.
    if (!open.isServer() && QFileInfo::exists(target.path)) {
        messages_->warn(QStringLiteral("Файлът вече съществува и няма да бъде презаписан:\n") + target.path);
        return;
    }
    QString error;
    bool ok = false;
    {
        // The table count of the open database stands for the size of the backup being restored.
        ServiceProgressDialog progress(parent_, title, tableCount(db));
        ok = kolv::data::restoreDatabase(file, target, &error, [&](const QString& l) { progress.line(l); });
        progress.done();
    }
    if (!ok) {
        messages_->error(QStringLiteral("Базата данни не е възстановена:\n") + error);
        return;
    }
    // The connect string of the new database is what the parameters file will hold.
    const QString database = target.connectString();
    const QString ini = QDir(workingDir_).filePath(QString::fromLatin1(kolv::app::kDbParamsFile));
    // A No answer leaves the restored database in place without pointing the program at it.
    if (!messages_->ask(
            QStringLiteral("Архивът е възстановен в новата база данни:\n%1\n\nДа се използва ли тя "
                           "занапред (редът Database в %2)? Програмата ще я отвори при "
                           "следващото стартиране.")
                .arg(database, ini)))
        return;
    // The file is changed on disk only; the running program keeps its current connection.
    if (!kolv::app::switchDatabaseLine(ini, database, &error)) {
        messages_->error(QStringLiteral("Файлът %1 не може да бъде записан: %2").arg(ini, error));
        return;
    }
    messages_->inform(QStringLiteral("В %1 е записано Database=%2.\nЗатворете програмата и я стартирайте "
                                     "отново, за да работите с новата база данни.")
                          .arg(ini, database));
}
