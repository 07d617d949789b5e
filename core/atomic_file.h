#pragma once

#include <QByteArray>
#include <QString>

namespace kolv {

// Writes bytes to path whole or not at all: they go to a temporary file in the target folder,
// which is renamed over path only when everything was written. On an error path is left as it
// was (an earlier file of that name stays), no temporary file remains, and *error tells why.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

} // namespace kolv
