// Bank file of a large company: N persons paid through the company's salary bank, each with a
// stored net pay of the month. Prints the list read (BANKATXT), the file built and the file
// written, best of 5; leaves the database at DBPATH for bench.sh to time the whole command.
// Usage: bank_bench N DBPATH
#include "app/connection.h"
#include "data/database_create.h"
#include "payments/bank_store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

using namespace kolv::payments;

namespace {

// Connection name shared by the open, the database lookup and the final removeDatabase.
const QString kConn = QStringLiteral("bench");

// Writes company 1, the month '200903' and N persons, each with one pay row of that month. Returns
// false on the first statement that fails.
bool fill(QSqlDatabase db, int n) {
    QSqlQuery q(db);
    // The company and month rows are written before the transaction below. The company's salary
    // bank is number 2, the same number each person gets and main passes to loadBankList, so every
    // person falls into the bank list.
    if (!q.exec(QStringLiteral(
            "INSERT INTO FIRMI (NUMFIRMA, IMEFIRMA, BULSTAT, SMETKA_ZAPL, NUMBANKA_ZAPL) VALUES "
            "(1, 'Голяма фирма АД', '121212120', 'BG80BNBG96611020345678', 2)")) ||
        !q.exec(QStringLiteral(
            "INSERT INTO GODMES (NUMGODMES, GGGGMM, GODMESIME) VALUES (3, '200903', 'Март 2009')")))
        return false;
    // All N pairs of inserts go into one transaction that is committed once at the end, and the
    // commit's result is what fill returns.
    db.transaction();
    QSqlQuery p(db), v(db);
    p.prepare(QStringLiteral("INSERT INTO PERSONAL (NUMFIRMA, SHIFYR, IME, PREZ, FAM, EGN, NUMBANKA_ZAPL, "
                             "SMETKA_ZAPL) VALUES (1, :SHIFYR, :IME, 'Петров', :FAM, :EGN, 2, :SMETKA)"));
    v.prepare(QStringLiteral("INSERT INTO VEDOMOST (NUMFIRMA, GGGGMM, SHIFYR, SUMA_ZAPOL) VALUES "
                             "(1, '200903', :SHIFYR, :SUMA)"));
    // SHIFYR runs from 1 to N. The EGN is '75' followed by the number padded to eight digits, so i
    // = 42 gives '7500000042'. The account ends in the number padded to ten digits, so each
    // person's values differ.
    for (int i = 1; i <= n; ++i) {
        p.bindValue(QStringLiteral(":SHIFYR"), i);
        p.bindValue(QStringLiteral(":IME"), QStringLiteral("Иван%1").arg(i % 97));
        p.bindValue(QStringLiteral(":FAM"), QStringLiteral("Иванов%1").arg(i));
        p.bindValue(QStringLiteral(":EGN"), QStringLiteral("75%1").arg(i, 8, 10, QLatin1Char('0')));
        p.bindValue(QStringLiteral(":SMETKA"),
                    QStringLiteral("BG12UBBS8002%1").arg(i, 10, 10, QLatin1Char('0')));
        v.bindValue(QStringLiteral(":SHIFYR"), i);
        // Net pay varies from 700.00 to 709.99: i = 1234 gives 700 + 234 / 100 = 702.34.
        v.bindValue(QStringLiteral(":SUMA"), 700.0 + (i % 1000) / 100.0);
        if (!p.exec() || !v.exec()) {
            QTextStream(stderr) << p.lastError().text() << v.lastError().text() << Qt::endl;
            return false;
        }
    }
    return db.commit();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTemporaryDir tmp;
    // With a DBPATH argument the database stays at that path after exit so bench.sh can use it.
    // Without one it lives in the temporary folder and is removed with it.
    const QString path = argc > 2 ? QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()
                                  : tmp.filePath(QStringLiteral("bank.fdb"));
    QString error;
    if (!kolv::data::createDatabase(path, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    // These start values are larger than any real timing, so the first run's times replace them.
    double load = 1e9, build = 1e9, write = 1e9;
    {
        const kolv::app::OpenResult r = kolv::app::openDatabaseArgument(path, kConn);
        // false takes the connection that openDatabaseArgument opened without trying to open it
        // again.
        QSqlDatabase db = QSqlDatabase::database(kConn, false);
        if (!r.ok || !fill(db, n)) {
            QTextStream(stderr) << r.message << Qt::endl;
            return 1;
        }
        for (int run = 0; run < 5; ++run) {
            QElapsedTimer t;
            t.start();
            QList<BankRow> rows;
            loadBankList(db, {false, 1, QStringLiteral("200903"), 2}, &rows, &error);
            // One running timer is split into three parts. Each step's time is the total elapsed
            // so far minus the steps before it, so w = total - l - b.
            const double l = t.nsecsElapsed() / 1e6;
            BankFileSettings s;
            s.date = QDate(2009, 3, 31);
            s.reason = QStringLiteral("Заплата за месец Март 2009");
            BankFile file;
            prepareBankFile(db, 1, 2, rows, s, &file, &error);
            const double b = t.nsecsElapsed() / 1e6 - l;
            QString written;
            // A file whose broiReda differs from n fails the run, so a short list cannot pass as a
            // fast one.
            if (!writeBankFile(tmp.path(), file, &written, &error) || file.broiReda != n) {
                QTextStream(stderr) << error << file.error << Qt::endl;
                return 1;
            }
            const double w = t.nsecsElapsed() / 1e6 - l - b;
            load = std::min(load, l);
            build = std::min(build, b);
            write = std::min(write, w);
        }
        db.close();
    }
    // This comes after the block above has closed and ended db, so no handle of the connection is
    // still in use when it is removed.
    QSqlDatabase::removeDatabase(kConn);
    out << "bank list of " << n << " persons (BANKATXT), best of 5:  " << QString::number(load, 'f', 1)
        << " ms\n";
    out << "bank file built (layout A), best of 5:  " << QString::number(build, 'f', 1) << " ms\n";
    out << "bank file written, best of 5:  " << QString::number(write, 'f', 1) << " ms\n";
    out << "together:  " << QString::number(load + build + write, 'f', 1) << " ms   (target < 300)\n";
    return 0;
}
