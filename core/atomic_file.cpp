#include "core/atomic_file.h"

#include <QSaveFile>

namespace kolv {

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    QString ignored;
    QString& err = error ? *error : ignored;
    err.clear();
    // QSaveFile writes into a temporary file beside the target and renames it on commit; the
    // direct-write fallback stays off, so a folder that refuses the temporary file refuses all.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        err = QStringLiteral("Файлът не може да бъде създаден: %1 (%2)").arg(path, file.errorString());
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        err = QStringLiteral("Файлът не може да бъде записан: %1 (%2)").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        err = QStringLiteral("Файлът не може да бъде записан: %1 (%2)").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace kolv
