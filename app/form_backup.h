#pragma once
// "Архивиране на базата" and "Възстановяване от архив": the open database backed up through
// the engine (embedded or on the server) into a file the clerk chooses, and a backup restored
// into a new database that dbparams.ini can then be pointed at.
#include "core/messages.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

class TFormArhiv : public QObject {
    Q_OBJECT
public:
    // Lives as long as PARENT, whose dialogs it shows.
    TFormArhiv(QWidget* parent, kolv::Messages* messages, QString workingDir);

    // The database the program has open.
    std::function<QSqlDatabase()> database;
    // How a file name is asked for (save: a new file); tests answer without a dialog.
    std::function<QString(const QString& title, const QString& suggested, const QString& filter, bool save)>
        chooseFile;

    void backup();
    void restore();

    // Adds both commands to MENU (objectNames ActArhivirane, ActVyzstanovjavane).
    void addTo(QMenu* menu);

private:
    QString askServerPath(const QString& title, const QString& note, const QString& suggested);
    int tableCount(const QSqlDatabase& db) const;

    QWidget* parent_;
    kolv::Messages* messages_;
    QString workingDir_;
};
