// The institute's sick-leave files of a large company: the list of a month's documents
// (VIEWBOLN_POPO2007), the description file and the letter, for N documents each with two
// months of day rows. Best of several runs. Run: build/bench/sick_files_bench [DOCUMENTS]
#include "app/connection.h"
#include "data/database_create.h"
#include "data/demo_db.h"
#include "worktime/sick_files_store.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

// The document count comes from the first argument and defaults to 5000; an argument that is not a
// number gives toInt()'s 0, and then the insert loop adds no documents.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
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
    // The demo fill is capped at 5000 persons, so larger document counts reuse the same persons.
    // For example, 12000 documents over 5000 persons give some persons three documents, each with
    // a different first day.
    o.persons = std::min(documents, 5000);
    if (!r.ok || !kolv::data::fillDemoDatabase(db, o, &err)) {
        out << r.message << err << Qt::endl;
        return 1;
    }
    // N documents of company 1 with first days in March 2008, each over February's end.
    db.transaction();
    QSqlQuery persons(db);
    persons.exec(QStringLiteral("select SHIFYR from PERSONAL where NUMFIRMA = 1 order by SHIFYR"));
    QList<int> shifyr;
    while (persons.next())
        shifyr << persons.value(0).toInt();
    QSqlQuery doc(db), noi(db);
    doc.prepare(
        QStringLiteral("insert into BOLN2007 (NUMFIRMA, SHIFYR, BOLN_SERIA, BOLN_GGGG, BOLN_NUM, "
                       "DOK_DATA_OT, DOK_DATA_DO, DOK_VID, PRILOG_DOK_BROI, DEKL_BANK_SM_DANE, BOLN_PORED, "
                       "BOLN_DATA_IZD) values (1, :SHIFYR, 'А', '2008', :NUM, :OT, :DO, :VID, 1, 1, :PORED, "
                       ":OT)"));
    noi.prepare(
        QStringLiteral("insert into BOLN2007_NOI (SHIFYR, DOK_DATA_OT, GGGGMM, DEN_OT, DEN_DO, DOK_DNI) "
                       "values (:SHIFYR, :OT, :GGGGMM, :DEN_OT, :DEN_DO, :DNI)"));
    // The loop ends at once when company 1 has no persons, which also keeps the modulo below from
    // dividing by zero.
    for (int i = 0; i < documents && !shifyr.isEmpty(); ++i) {
        // Persons are taken in turn, and the first day moves on by one after each full pass over
        // the list, wrapping after 28 passes. With 5000 persons, document 7500 goes to
        // shifyr.at(2500) with a first day of 1 + (7500 / 5000) % 28 = 2, that is March 2.
        const int s = shifyr.at(i % shifyr.size());
        const QDate from(2008, 3, 1 + (i / shifyr.size()) % 28);
        const QDateTime ot(from, QTime(0, 0));
        doc.bindValue(QStringLiteral(":SHIFYR"), s);
        doc.bindValue(QStringLiteral(":NUM"), QString::number(i));
        doc.bindValue(QStringLiteral(":OT"), ot);
        // Each document ends ten days after its first day, so a document starting on March 1 ends
        // on March 11.
        doc.bindValue(QStringLiteral(":DO"), QDateTime(from.addDays(10), QTime(0, 0)));
        // The document kind cycles through 1 to 16, and the order number below runs from 1 to N
        // without repeats.
        doc.bindValue(QStringLiteral(":VID"), i % 16 + 1);
        doc.bindValue(QStringLiteral(":PORED"), i + 1);
        doc.exec();
        // Two day rows per document, both for days 1 to 5 with 5 days. For m = 3 the month string
        // is "200803", and for m = 4 it is "200804".
        for (int m = 3; m <= 4; ++m) {
            noi.bindValue(QStringLiteral(":SHIFYR"), s);
            noi.bindValue(QStringLiteral(":OT"), ot);
            noi.bindValue(QStringLiteral(":GGGGMM"), QStringLiteral("20080%1").arg(m));
            noi.bindValue(QStringLiteral(":DEN_OT"), 1);
            noi.bindValue(QStringLiteral(":DEN_DO"), 5);
            noi.bindValue(QStringLiteral(":DNI"), 5);
            noi.exec();
        }
    }
    db.commit();

    // -1 means no run has been timed yet; after that each run keeps the smaller time.
    qint64 bestList = -1, bestFiles = -1;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        QList<kolv::worktime::PopoRow> list;
        // Only this load counts as the list time. Loading the company and writing both files make
        // up the file time.
        if (!kolv::worktime::loadSickFileRows(db, {1, 0, 32000, QDate(2008, 3, 1), QDate(2008, 3, 31)}, &list,
                                              &err)) {
            out << err << Qt::endl;
            return 1;
        }
        const qint64 listed = t.elapsed();
        kolv::worktime::SickFileCompany company;
        kolv::worktime::SickFileLetter letter;
        kolv::worktime::proposeLetterMonth(QDate(2008, 3, 1), &letter);
        if (!kolv::worktime::loadSickFileCompany(db, 1, &company, &err) ||
            !kolv::worktime::writePopoFile(dir.path(), list, company, &err) ||
            !kolv::worktime::writePoppFile(dir.path(), list, company, letter, &err)) {
            out << err << Qt::endl;
            return 1;
        }
        // The file time is the run's total time minus the list time, so it also includes loading
        // the company data.
        const qint64 files = t.elapsed() - listed;
        // The row count printed is the one from the last run.
        rows = int(list.size());
        bestList = bestList < 0 ? listed : std::min(bestList, listed);
        bestFiles = bestFiles < 0 ? files : std::min(bestFiles, files);
    }
    out << "sick-leave list of " << rows << " documents (VIEWBOLN_POPO2007), best of 3:  " << bestList
        << " ms\n"
        << "POPO2007.txt and POPP2007.txt of them, best of 3:  " << bestFiles << " ms\n"
        << "together:  " << bestList + bestFiles << " ms   (target < 1000)" << Qt::endl;
    return 0;
}
