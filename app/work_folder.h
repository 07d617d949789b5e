#pragma once
// The working folder of a run: the current folder, as when the program is started from a
// terminal in its folder; or, when started from the desktop menu (option --per-user) or with
// KOLVETRA_WORKDIR set, a folder of its own (~/.local/share/kolvetra by default) that gets a
// dbparams.ini and the demo database on first start.
#include <QString>
#include <QStringList>

namespace kolv::app {

struct WorkFolder {
    bool ok = false;
    QString path;
    QString message; // why it could not be prepared, or what was created there
};

// Chooses the folder by ARGS and the environment, prepares it if it is the program's own,
// and makes it the current folder.
WorkFolder prepareWorkFolder(const QStringList& args);

// Creates FOLDER when missing (readable by its owner only), writes the default dbparams.ini
// when there is none, and the demo database KOLVBASE.FDB when there is none.
WorkFolder prepareOwnFolder(const QString& folder);

} // namespace kolv::app
