// Notifications of contracts for a large company: N notification rows built from the persons'
// contracts and inserted one by one (as the clerk's button does), the pure building of N rows and
// of the file's bytes, and the company's file "UTD2003.txt" read and written. Best of several
// runs. Run: build/bench/utd_bench [PERSONS]
#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "personnel/notification.h"
#include "personnel/notification_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KOLVBASE.FDB"));
    QString err;
    if (!kolv::data::createDatabase(path, &err)) {
        out << err << Qt::endl;
        return 1;
    }
    const auto r = kolv::app::openDatabaseArgument(path, QStringLiteral("bench"));
    QSqlDatabase db = QSqlDatabase::database(QStringLiteral("bench"));
    kolv::data::DemoOptions o;
    // The demo fill is capped at 5000 persons; every company-1 person then gets one notification.
    o.persons = std::min(persons, 5000);
    if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err)) {
        out << r.message << err << Qt::endl;
        return 1;
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("select SHIFYR from PERSONAL where NUMFIRMA = 1 order by SHIFYR"));
    QList<int> shifyr;
    while (q.next())
        shifyr << q.value(0).toInt();
    // finish() releases the result set before the timed inserts start.
    q.finish();

    QElapsedTimer t;
    t.start();
    // All notifications are inserted in one transaction, and the commit is included in the time.
    db.transaction();
    int refused = 0;
    // Refused inserts are counted, but only the first error is printed.
    for (int s : std::as_const(shifyr))
        if (!kolv::personnel::addNotification(db, s, kolv::personnel::NoticeNewContract, QString(), nullptr,
                                              &err))
            if (++refused == 1)
                out << err << Qt::endl;
    db.commit();
    out << shifyr.size() << " notifications built and inserted (" << refused << " refused): " << t.elapsed()
        << " ms" << Qt::endl;

    QList<QVariantMap> rows;
    // The stored notification rows read back here are the input for the building that is timed
    // below.
    if (!kolv::personnel::loadNotifications(db, 1, &rows, &err)) {
        out << err << Qt::endl;
        return 1;
    }
    qint64 best = -1;
    for (int run = 0; run < 5; ++run) {
        // The fixed fields stay the same in every run; only the contract changes, row by row.
        kolv::personnel::NotificationInput in;
        in.bulstat = QStringLiteral("1234567890123");
        in.activity = QStringLiteral("Търговия на дребно");
        in.position = QStringLiteral("Продавач");
        t.restart();
        QList<QVariantMap> built;
        // Reserving space up front keeps list growth out of the timing.
        built.reserve(rows.size());
        for (const QVariantMap& row : std::as_const(rows)) {
            in.contract = row;
            built << kolv::personnel::buildNotification(in, &err);
        }
        // The timing stops once the file's bytes are built. Empty bytes print the error, but the
        // run is still counted.
        const QByteArray bytes = kolv::personnel::utdFileBytes(built, &err);
        const qint64 ns = t.nsecsElapsed();
        if (best < 0 || ns < best)
            best = ns;
        if (bytes.isEmpty())
            out << err << Qt::endl;
    }
    // The best time is kept in nanoseconds and printed as fractional milliseconds.
    out << rows.size() << " rows built and the file's bytes (rules): " << best / 1000000.0 << " ms"
        << Qt::endl;

    best = -1;
    for (int run = 0; run < 5; ++run) {
        t.restart();
        QString file;
        // Each run reads company 1's rows from the database and writes the file into the temporary
        // directory, returning its name in file.
        if (!kolv::personnel::writeNotificationFile(db, 1, dir.path(), &file, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        const qint64 ns = t.nsecsElapsed();
        if (best < 0 || ns < best)
            best = ns;
    }
    out << "UTD2003.txt of " << rows.size() << " rows read and written: " << best / 1000000.0 << " ms"
        << Qt::endl;
    return 0;
}
