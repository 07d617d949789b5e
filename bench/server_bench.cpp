// One demo month on the embedded database and through a Firebird server on 127.0.0.1 side by side:
// the company's payroll written (load, pass, store; median of several runs, embedded and server
// runs taken in turn so that the machine's load falls on both alike), ms per person and the
// server/embedded ratio, the statements per person of the store and of the loader; then the main
// window over the server and embedded: selecting a person in the tree (median), with the contract
// page in front and with the payroll page in front (the person's pass computed on each selection).
// The bench starts its own server (bench/fb_bench_server.sh, by PID) and stops it by PID.
// Run: QT_QPA_PLATFORM=offscreen build/bench/server_bench [PERSONS] [PORT] [RUNS]
#include "app/connection.h"
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "core/dates.h"
#include "core/messages.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "payroll/pass_loader.h"
#include "payroll/vedomost_store.h"
#include "ui/dm_kolv_ls.h"
#include "ui/subsystem.h"
#include "worktime/f76_lists.h"
#include "worktime/form76_store.h"
#include "worktime/schedule_store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

using namespace kolv::payroll;

namespace {

// The bench month in the GGGGMM form that the payroll tables' month column and monthStart/monthEnd
// take.
const QString kMonth = QStringLiteral("200903");

// The first three space-separated fields of /proc/loadavg, or "?" when the file cannot be opened.
QString loadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    return QString::fromLatin1(f.readAll()).section(u' ', 0, 2);
}

// Takes the list by value, so sorting leaves the caller's list untouched. An empty list gives 0.
// An even count gives the upper of the two middle values: 200 times give the 101st smallest.
double median(QList<double> v) {
    if (v.isEmpty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// The bench's own server, stopped by its PID when the bench ends.
class Server {
public:
    // Runs the script's start action with the state directory and port and waits up to 30 s. It
    // keeps stdout and stderr together for printing, and counts the server as up only on a normal
    // exit with code 0.
    Server(const QString& state, int port) : state_(state) {
        QProcess p;
        p.start(QStringLiteral(KOLV_BENCH_DIR "/fb_bench_server.sh"),
                {QStringLiteral("start"), state, QString::number(port)});
        p.waitForFinished(30000);
        output_ = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
        up_ = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    // Only a server that came up is stopped. The stop action gets the same state directory, which
    // holds fb.pid.
    ~Server() {
        if (!up_)
            return;
        QProcess p;
        p.start(QStringLiteral(KOLV_BENCH_DIR "/fb_bench_server.sh"), {QStringLiteral("stop"), state_});
        p.waitForFinished(30000);
    }
    bool up() const { return up_; }
    // The PID from fb.pid in the state directory, or 0 when the file cannot be opened or does not
    // parse. cpuNow then leaves the server's CPU at 0.
    int pid() const {
        QFile f(state_ + QStringLiteral("/fb.pid"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toInt() : 0;
    }
    const QString& output() const { return output_; }

private:
    QString state_;
    QString output_;
    bool up_ = false;
};

// CPU time in ms: this process's, and the server process's.
struct Cpu {
    double own = 0.0;
    double server = 0.0;
};
// Own CPU comes from the process CPU-time clock. The server's CPU comes from /proc/<pid>/stat and
// stays 0 when the pid is 0 or the file cannot be read.
Cpu cpuNow(int serverPid) {
    Cpu c;
    timespec ts{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    c.own = double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    QFile f(QStringLiteral("/proc/%1/stat").arg(serverPid));
    if (serverPid > 0 && f.open(QIODevice::ReadOnly)) {
        // utime and stime: fields 14 and 15, after the command in parentheses.
        const QByteArray stat = f.readAll();
        // The command may contain spaces and parentheses, so the split starts after the last ')'
        // and the space after it. The first field is then field 3, so field n sits at index n - 3:
        // utime at 11, stime at 12.
        const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
        // Clock ticks to ms: with 100 ticks per second, 250 ticks give 2500 ms.
        if (fields.size() > 12)
            c.server = double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) * 1e3 /
                       double(::sysconf(_SC_CLK_TCK));
    }
    return c;
}

// Deletes the bench month from each payroll table in one transaction, so every write starts from
// an empty month.
void clearMonth(QSqlDatabase db) {
    QSqlQuery q(db);
    db.transaction();
    for (const char* t : {"VEDOMOST", "VEDN_IZV_TR", "VEDN_OTP", "VEDN_BOLN", "VEDN_OBEZST", "VEDN_DOBAVKI",
                          "VEDN_DOBAVKI_FSR", "VEDN_KOREKCII", "VEDU_DOPUDR", "BOLN_BAZA"})
        q.exec(QStringLiteral("delete from ") + QLatin1String(t) + QStringLiteral(" where GGGGMM = '") +
               kMonth + u'\'');
    db.commit();
    // The deleted versions are cleaned now, not in the next run's time.
    db.transaction();
    // A count(*) reads every record of the two tables, so that read happens here rather than
    // inside the timed write.
    for (const char* t : {"VEDOMOST", "BOLN_BAZA"})
        q.exec(QStringLiteral("select count(*) from ") + QLatin1String(t));
    db.commit();
}

// Per database and per mode: the time and CPU of each run, plus the stored-person and
// store-statement counts, which each run overwrites.
struct RunFigures {
    QList<double> ms;
    QList<double> cpuMs;
    int stored = 0;
    int statements = 0;
};

// Gives user firebird ownership of the server's copy, with read and write for owner and group
// (0660). Returns false when that user does not exist or when either call fails.
bool handToServer(const QString& path) {
    const passwd* fb = ::getpwnam("firebird");
    if (!fb)
        return false;
    const QByteArray file = QFile::encodeName(path);
    return ::chown(file.constData(), fb->pw_uid, fb->pw_gid) == 0 && ::chmod(file.constData(), 0660) == 0;
}

// Selecting persons in the main window that WORKDIR's dbparams.ini opens: the medians with the
// contract page and with the payroll page in front, and the payroll page's steps.
bool selectPersons(const QString& workDir, const QString& label, QTextStream& out) {
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    TFormKolvetra w(&dm, &messages);
    // The working dir is set before startUp, since the window opens the database named by that
    // dir's dbparams.ini.
    w.setWorkingDir(workDir);
    if (!w.startUp()) {
        out << label << ": the main window did not start" << Qt::endl;
        return false;
    }
    // Sets firm 1 and the first day of the bench month on the form the window hands over, so no
    // dialog needs an answer.
    w.setContextChooser([](TFormGodMesF76* f) {
        f->setChosenFirm(1);
        f->setChosenDate(kolv::monthStart(kMonth));
    });
    w.loadPayrollList(kolv::personnel::ListOrder::ByName);
    const QList<int> codes = w.treePersons();
    if (codes.isEmpty()) {
        out << label << ": no persons in the tree" << Qt::endl;
        return false;
    }
    // The person pages' tab widget, found by object name, so a chosen page can be put in front.
    auto* pages = w.findChild<QTabWidget*>(QStringLiteral("PagCtrKolvetraLS"));
    // Selects count persons, stepping 37 places at a time modulo the tree's size. With 500 codes
    // the order is 0, 37, 74, …, and 37 × 14 = 518 wraps to 18. Returns the median time in ms.
    // When steps is given, it also appends each named step's time from every selection.
    auto measure = [&](int count, QMap<QString, QList<double>>* steps) {
        QList<double> times;
        QElapsedTimer t;
        for (int i = 0; i < count; ++i) {
            t.start();
            w.selectPerson(codes.at((i * 37) % codes.size()));
            // nsecsElapsed keeps fractions of a millisecond, which matter against a target under
            // 10 ms.
            times << t.nsecsElapsed() / 1e6;
            if (steps)
                for (const auto& [name, ns] : w.lastStepTimes())
                    (*steps)[name] << ns / 1e6;
        }
        return median(times);
    };
    pages->setCurrentIndex(int(kolv::ui::PersonPage::Contract));
    // Ten selections whose median is discarded run first, so first-use costs stay out of the 200
    // measured.
    measure(10, nullptr);
    const double contract = measure(200, nullptr);
    pages->setCurrentIndex(int(kolv::ui::PersonPage::Payroll));
    QMap<QString, QList<double>> steps;
    measure(10, nullptr);
    const double payroll = measure(200, &steps);
    out << label << ": select a person, median of 200:  contract page " << QString::number(contract, 'f', 2)
        << " ms, payroll page " << QString::number(payroll, 'f', 2) << " ms   (target < 10)" << Qt::endl;
    // Only steps with a median of at least 0.05 ms are printed.
    for (auto it = steps.cbegin(); it != steps.cend(); ++it)
        if (const double m = median(it.value()); m >= 0.05)
            out << "      step " << it.key() << ": median " << QString::number(m, 'f', 2) << " ms"
                << Qt::endl;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    const int port = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 3061;
    // With runs at 0, the timing lists stay empty and every median prints 0.
    const int runs = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 5;
    out << "load average at the start: " << loadAverage() << Qt::endl;

    QTemporaryDir dir;
    // The server runs as user firebird: it must reach its copy of the database.
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const QString embeddedPath = dir.filePath(QStringLiteral("KOLVBASE.FDB"));
    QString err;
    // Comma expression: it prints the error, then main returns 1.
    if (!kolv::data::createDatabase(embeddedPath, &err))
        return out << err << Qt::endl, 1;
    {
        const auto r = kolv::app::openDatabaseArgument(embeddedPath, QStringLiteral("fill"));
        QSqlDatabase db = QSqlDatabase::database(QStringLiteral("fill"));
        kolv::data::DemoOptions o;
        o.persons = persons;
        kolv::worktime::MonthCreation c;
        // Demo data, the month's schedule and firm 1's month sheets all go in before the copy, so
        // both databases start from the same data.
        if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err) ||
            !kolv::worktime::generateScheduleInto(db, 0, 0, 0, kolv::monthStart(kMonth),
                                                  kolv::monthEnd(kMonth), nullptr, &err) ||
            !kolv::worktime::createMonthSheets(db, 1, kMonth, 0, &c, &err))
            return out << r.message << err << Qt::endl, 1;
    }
    // The fill connection's handle went out of scope with the block, so removeDatabase is not
    // called while a handle still uses the connection.
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    QDir(dir.path()).mkdir(QStringLiteral("server"));
    const QString serverPath = dir.filePath(QStringLiteral("server/KOLVBASE.FDB"));
    ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("server"))).constData(), 0755);
    // The server gets its own copy in a subdirectory that others can enter. The embedded runs keep
    // using the original file.
    if (!QFile::copy(embeddedPath, serverPath) || !handToServer(serverPath))
        return out << "cannot hand a copy of the database to user firebird" << Qt::endl, 1;

    // The state directory is inside dir. server is destroyed before dir, in reverse order of
    // declaration, so the server is stopped before its files go away.
    Server server(dir.filePath(QStringLiteral("fbstate")), port);
    out << server.output() << Qt::endl;
    if (!server.up())
        return 1;
    // Firebird's host/port:path form of a remote database name.
    const QString remote = QStringLiteral("127.0.0.1/%1:%2").arg(port).arg(serverPath);

    {
        const auto e = kolv::app::openDatabaseArgument(embeddedPath, QStringLiteral("emb"));
        const auto s = kolv::app::openDatabaseArgument(remote, QStringLiteral("srv"));
        if (!e.ok || !s.ok)
            return out << e.message << s.message << Qt::endl, 1;
        // Index 0 is embedded and index 1 is the server throughout: dbs, figures, loadMs,
        // loadStatements and names.
        QSqlDatabase dbs[] = {QSqlDatabase::database(QStringLiteral("emb")),
                              QSqlDatabase::database(QStringLiteral("srv"))};
        QList<int> list;
        {
            QList<kolv::worktime::F76ListRow> rows;
            // The person list comes from the embedded copy's list for the month. Both databases
            // hold the same data, so one list serves both.
            kolv::worktime::loadF76List(dbs[0], 1, kMonth, false, &rows, &err);
            for (const auto& r : std::as_const(rows))
                list << r.shifyr;
        }
        const kolv::WorkingMonth month = kolv::WorkingMonth::fromDate(kolv::monthStart(kMonth));
        // Each person in one statement, and (for comparison) one statement per row.
        const int limits[] = {CompanyRunOptions{}.maxBlockParameters, 0};
        RunFigures figures[2][2];
        QList<double> loadMs[2];
        int loadStatements[2] = {0, 0};
        // Databases and modes are nested inside each run, so embedded and server runs alternate
        // under the same machine load.
        for (int run = 0; run < runs; ++run) {
            for (int k = 0; k < 2; ++k) {
                QSqlDatabase db = dbs[k];
                // The company form of the loader alone, its statements counted.
                {
                    QElapsedTimer t;
                    t.start();
                    db.transaction();
                    // The company loader alone, inside its own transaction, committed before the
                    // timed writes. Its statement count is overwritten each run.
                    PassLoader loader(db, 1, month, month.date);
                    QHash<int, PassInput> in;
                    if (!loader.loadMany(list, &in, &err))
                        return out << err << Qt::endl, 1;
                    db.commit();
                    loadMs[k] << double(t.nsecsElapsed()) / 1e6;
                    loadStatements[k] = loader.statements();
                }
                for (int m = 0; m < 2; ++m) {
                    // Each write starts from an emptied month, so every run writes the same rows.
                    clearMonth(db);
                    // The write gets its inputs through this callable, which loads the given
                    // persons' pass inputs from the same db.
                    const PassInputLoader load = [&](const QList<int>& s, QHash<int, PassInput>* in,
                                                     QString* e) {
                        return loadCompanyPassInputs(db, 1, month, month.date, s, in, e);
                    };
                    CompanyRunOptions options;
                    options.maxBlockParameters = limits[m];
                    // CPU is read just around the write: this process's CPU, and for the server
                    // run also the server process's.
                    const Cpu before = cpuNow(server.pid());
                    QElapsedTimer t;
                    t.start();
                    const CompanyRunResult res = writeCompanyPayroll(db, 1, kMonth, list, load, options);
                    const double ms = double(t.nsecsElapsed()) / 1e6;
                    const Cpu after = cpuNow(server.pid());
                    if (!res.ok)
                        return out << res.error << Qt::endl, 1;
                    figures[k][m].ms << ms;
                    // For embedded (k = 0) the engine runs in this process, so own CPU already
                    // includes it. Server CPU is added only for k = 1.
                    figures[k][m].cpuMs
                        << after.own - before.own + (k == 1 ? after.server - before.server : 0);
                    figures[k][m].stored = int(res.stored.size());
                    figures[k][m].statements = res.statements;
                }
            }
        }
        const char* names[] = {"embedded", "server 127.0.0.1"};
        const char* modes[] = {"a person in one statement", "a statement per row (before)"};
        double perPerson[2][2];
        out << "company of " << persons << ", month " << kMonth << ", " << list.size() << " persons listed, "
            << figures[0][0].stored << " stored; median of " << runs << " runs each" << Qt::endl;
        for (int m = 0; m < 2; ++m) {
            out << " " << modes[m] << ":" << Qt::endl;
            for (int k = 0; k < 2; ++k) {
                const RunFigures& f = figures[k][m];
                // At least 1, so a run that stored no one divides by 1 rather than 0.
                const int n = std::max(1, f.stored);
                perPerson[k][m] = median(f.ms) / n;
                // Example: a median of 1,800 ms for 2,000 stored persons prints 0.900 ms per
                // person.
                out << "  " << names[k] << ": whole-company write " << QString::number(median(f.ms), 'f', 0)
                    << " ms = " << QString::number(perPerson[k][m], 'f', 3) << " ms per person (CPU of client"
                    << (k == 1 ? " and server " : " ") << QString::number(median(f.cpuMs) / n, 'f', 3)
                    << " ms); store statements per person "
                    << QString::number(double(f.statements) / n, 'f', 2) << Qt::endl;
            }
            // Ratio of the per-person medians. The 1e-9 floor keeps a zero embedded figure from
            // causing a division by zero.
            out << "  server / embedded:  "
                << QString::number(perPerson[1][m] / std::max(perPerson[0][m], 1e-9), 'f', 2)
                << "   (target < 1.5; embedded target < 0.45 ms per person)" << Qt::endl;
        }
        for (int k = 0; k < 2; ++k)
            out << "  loader, company form, " << names[k] << ": "
                << QString::number(median(loadMs[k]), 'f', 0) << " ms in " << loadStatements[k]
                << " statements" << Qt::endl;

        // The single-person loaders of the payroll page: the pass input and the stored payslip.
        for (int k = 0; k < 2; ++k) {
            QList<double> pass, fish;
            int statements = 0;
            for (int i = 0; i < 200; ++i) {
                // The same stepping by 37 as the window bench: 200 persons, wrapping around the
                // list.
                const int s = list.at((i * 37) % list.size());
                QElapsedTimer t;
                t.start();
                PassInput in;
                // The pass input and the stored payslip are timed separately for each person.
                if (!loadPassInput(dbs[k], 1, month, s, month.date, &in, &err))
                    return out << err << Qt::endl, 1;
                pass << double(t.nsecsElapsed()) / 1e6;
                t.start();
                FishInput f;
                if (!loadFishInput(dbs[k], kMonth, s, &f, &err))
                    return out << err << Qt::endl, 1;
                fish << double(t.nsecsElapsed()) / 1e6;
            }
            {
                // A separate, untimed loader on the first listed person, only to count the
                // statements one pass input takes.
                PassLoader loader(dbs[k], 1, month, month.date);
                PassInput in;
                loader.load(list.first(), &in, &err);
                statements = loader.statements();
            }
            out << "  one person, " << names[k] << ": pass input (loadPassInput, " << statements
                << " statements) median " << QString::number(median(pass), 'f', 2)
                << " ms; stored payslip (loadFishInput) median " << QString::number(median(fish), 'f', 2)
                << " ms" << Qt::endl;
        }
    }
    // Both connections are removed after their handles went out of scope with the block above.
    QSqlDatabase::removeDatabase(QStringLiteral("emb"));
    QSqlDatabase::removeDatabase(QStringLiteral("srv"));

    // The main window on each: a working folder with its dbparams.ini.
    for (const auto& [label, database] : {std::pair{QStringLiteral("server 127.0.0.1"), remote},
                                          std::pair{QStringLiteral("embedded"), embeddedPath}}) {
        QTemporaryDir work;
        QFile ini(work.filePath(QStringLiteral("dbparams.ini")));
        if (!ini.open(QIODevice::WriteOnly))
            return 1;
        // Database= holds either the remote host/port:path name or the embedded file path.
        ini.write("[IBConnection]\nDatabase=" + database.toUtf8() + "\n");
        ini.close();
        // The window lives only inside selectPersons, so it is gone before work removes the folder
        // at the end of the iteration.
        if (!selectPersons(work.path(), label, out))
            return 1;
    }
    out << "load average at the end: " << loadAverage() << Qt::endl;
    return 0;
}
