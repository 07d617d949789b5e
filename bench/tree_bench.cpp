// The main window on a large company: loading a 5,000-person list into the tree, and
// selecting a person (every loading step that exists), median of many selections.
// Run: QT_QPA_PLATFORM=offscreen build/bench/tree_bench [PERSONS]
#include "app/connection.h"
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "core/messages.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "ui/dm_kolv_ls.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>

int main(int argc, char** argv) {
    // A widget QApplication is needed for the main window; the run line uses the offscreen
    // platform, so no display is required.
    QApplication app(argc, argv);
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KOLVBASE.FDB"));
    QString err;
    if (!kolv::data::createDatabase(path, &err)) {
        out << err << Qt::endl;
        return 1;
    }
    {
        const auto r = kolv::app::openDatabaseArgument(path, QStringLiteral("fill"));
        kolv::data::DemoOptions o;
        o.persons = persons;
        if (!r.ok || !kolv::data::fillDemoDatabase(QSqlDatabase::database(QStringLiteral("fill")), o, &err)) {
            out << r.message << err << Qt::endl;
            return 1;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    // A settings file holding only the section header is written into the directory that the
    // window is given as its working directory below.
    QFile ini(dir.filePath(QStringLiteral("dbparams.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 1;
    ini.write("[IBConnection]\n");
    ini.close();

    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    TFormKolvetra w(&dm, &messages);
    w.setWorkingDir(dir.path());
    if (!w.startUp())
        return 1;
    // The chooser always sets firm 1 whenever the window asks for a context.
    w.setContextChooser([](TFormGodMesF76* f) { f->setChosenFirm(1); });

    QElapsedTimer t;
    qint64 bestLoad = -1;
    // The list is loaded five times and the fastest load is kept.
    for (int i = 0; i < 5; ++i) {
        t.start();
        w.loadPersonList({kolv::personnel::PersonGroup::Working, kolv::personnel::ListOrder::ByPlace});
        const qint64 ms = t.elapsed();
        bestLoad = bestLoad < 0 ? ms : std::min(bestLoad, ms);
    }
    auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    QList<int> codes;
    // Tree items whose UserRole data is not a positive number are left out of the codes.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (const int s = (*it)->data(0, Qt::UserRole).toInt(); s > 0)
            codes << s;
    QList<double> times;
    QMap<QString, QList<double>> perStep;
    QStringList stepOrder;
    // 200 selections step by 37 modulo the number of codes, so they spread over the tree. With
    // 5000 codes, selection 2 picks index 74.
    for (int i = 0; i < 200 && !codes.isEmpty(); ++i) {
        t.start();
        w.selectPerson(codes.at((i * 37) % codes.size()));
        // Nanoseconds are turned into fractional milliseconds.
        times << t.nsecsElapsed() / 1e6;
        // Step names are recorded in the order they are first seen, because the QMap alone would
        // iterate them by key.
        for (const auto& [name, ns] : w.lastStepTimes()) {
            if (!perStep.contains(name))
                stepOrder << name;
            perStep[name] << ns / 1e6;
        }
    }
    // After sorting, the median is the element at size / 2; for 200 times that is index 100, the
    // upper of the two middle values.
    std::sort(times.begin(), times.end());
    out << "main window minimum size: " << w.minimumSizeHint().width() << "x" << w.minimumSizeHint().height()
        << Qt::endl;
    out << "persons in the tree: " << codes.size() << Qt::endl;
    out << "list by place of work into the tree, best of 5: " << bestLoad << " ms   (target < 200)"
        << Qt::endl;
    if (!times.isEmpty())
        out << "select a person, median of " << times.size() << ": "
            << QString::number(times.at(times.size() / 2), 'f', 2) << " ms   (target < 10)" << Qt::endl;
    for (const QString& name : std::as_const(stepOrder)) {
        QList<double> v = perStep.value(name);
        std::sort(v.begin(), v.end());
        // v is never empty, because a name enters stepOrder only together with its first time.
        out << "    step " << name << ": median " << QString::number(v.at(v.size() / 2), 'f', 2) << " ms"
            << Qt::endl;
    }
    return 0;
}
