#pragma once
#include <QSqlDatabase>
#include <QStringList>

// kolvetra-cli certificate up2|tax|leaver: the data of a person's certificates.
int runCertificateCommand(QSqlDatabase db, const QStringList& args);
