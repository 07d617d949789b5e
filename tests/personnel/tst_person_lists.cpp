// The eight person lists of a company on a date and the personnel tree built from them.
#include "personnel/person_lists.h"
#include "tests/support/test_db.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::personnel;

// Registers the list kind with the meta-type system so that QTest::addColumn and QFETCH can carry
// it in data rows.
Q_DECLARE_METATYPE(kolv::personnel::PersonListKind)

class TstPersonLists : public QObject {
    Q_OBJECT
private slots:
    // Builds the fixture once for all tests: one new firm, two departments, three groups and the
    // six persons of kPersons. Each failing statement stops the run with the driver's error text.
    void initTestCase();
    void cleanupTestCase();
    void listsOnDate_data();
    void listsOnDate();
    void placeListOrderAndColumns();
    void treeByName();
    void treeByPlaceGroupsOnChangeOnly();

private:
    // Holds the copied database for the whole run and is removed together with the test object.
    QTemporaryDir dir_;
    // The connection is named "lists". It is opened in initTestCase and closed in cleanupTestCase.
    QSqlDatabase db_;
    // Number of the firm created in initTestCase. Every insert and every loadPersonList call is
    // limited to it, so other firms in the copied database do not show up.
    int firm_ = 0;
};

// Persons of the fixture: code, department, group, name, started, terminated.
struct FixturePerson {
    // Personal code; the tests compare the lists by this value.
    int shifyr;
    // Department and group numbers, which must match the NUM_CEH and NUM_ZVENO rows inserted in
    // initTestCase.
    int ceh;
    int zveno;
    const char* ime;
    const char* fam;
    // Start of work in ISO form, stored as DOG_DATESKL.
    const char* start;
    // Termination date in ISO form, stored as UVO_DATE. A nullptr stores a null date.
    const char* uvo;
};

// The dates sit around the reference day 15.05.2009 so that each person falls into a different mix
// of lists. Person 6, terminated on that day, is expected among both working and released, and
// person 5 appears in none of the lists.
static const FixturePerson kPersons[] = {
    {1, 2, 2, "Яна", "Петрова", "2005-03-01", nullptr},       // working
    {2, 1, 1, "Борис", "Илиев", "2009-05-11", nullptr},       // newly hired in May 2009
    {3, 1, 1, "Ангел", "Стоев", "2001-01-01", "2009-04-30"},  // released before the date
    {4, 2, 3, "Виктор", "Колев", "2003-01-01", "2009-06-30"}, // about to be released
    {5, 1, 1, "Гергана", "Маринова", "2009-06-01", nullptr},  // starts after the date
    {6, 2, 2, "Ася", "Димова", "2004-01-01", "2009-05-15"},   // terminated on the date
};

void TstPersonLists::initTestCase() {
    QVERIFY(dir_.isValid());
    db_ = kolv::test::openCopy(dir_.path(), QStringLiteral("lists"));
    QVERIFY(db_.isOpen());
    QSqlQuery q(db_);
    QVERIFY(q.exec(QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Тест ООД')")));
    // The new firm's number is read back as the largest NUMFIRMA.
    QVERIFY(q.exec(QStringLiteral("select max(NUMFIRMA) from FIRMI")) && q.next());
    firm_ = q.value(0).toInt();
    // Two departments; group "Звено 1" exists in both, so the tree must keep them apart.
    const char* inserts[] = {
        "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (:F, 1, 'Администрация')",
        "insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (:F, 2, 'Производство')",
        "insert into ZVENA (NUM_FIRMA, NUM_ZVENO, IME_ZVENO) values (:F, 1, 'Звено 1')",
        "insert into ZVENA (NUM_FIRMA, NUM_ZVENO, IME_ZVENO) values (:F, 2, 'Звено 1')",
        "insert into ZVENA (NUM_FIRMA, NUM_ZVENO, IME_ZVENO) values (:F, 3, 'Цех А')",
    };
    // Each statement is prepared on its own and gets only the firm bound to :F; the department and
    // group numbers are literals.
    for (const char* sql : inserts) {
        QVERIFY(q.prepare(QString::fromUtf8(sql)));
        q.bindValue(QStringLiteral(":F"), firm_);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    QVERIFY(q.prepare(
        QStringLiteral("insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_CEH, NUM_ZVENO, IME, PREZ, FAM, "
                       "DOG_DATESKL, UVO_DATE) values (:F, :S, :C, :Z, :I, 'Тестов', :FAM, :D, :U)")));
    for (const FixturePerson& p : kPersons) {
        q.bindValue(QStringLiteral(":F"), firm_);
        q.bindValue(QStringLiteral(":S"), p.shifyr);
        q.bindValue(QStringLiteral(":C"), p.ceh);
        q.bindValue(QStringLiteral(":Z"), p.zveno);
        q.bindValue(QStringLiteral(":I"), QString::fromUtf8(p.ime));
        q.bindValue(QStringLiteral(":FAM"), QString::fromUtf8(p.fam));
        // Dates are parsed from ISO text before binding, so the driver receives QDate values.
        q.bindValue(QStringLiteral(":D"), QDate::fromString(QString::fromLatin1(p.start), Qt::ISODate));
        // With no termination, a null QVariant of date type is bound, which stores SQL NULL in
        // UVO_DATE.
        q.bindValue(QStringLiteral(":U"),
                    p.uvo ? QVariant(QDate::fromString(QString::fromLatin1(p.uvo), Qt::ISODate))
                          : QVariant(QMetaType(QMetaType::QDate)));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
}

void TstPersonLists::cleanupTestCase() {
    // db_ must let go of its handle before removeDatabase, otherwise Qt reports that the
    // connection is still in use.
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("lists"));
}

// Each row pairs a group and order with the expected personal codes. QCOMPARE on QList checks
// positions, so the order is part of the expectation.
void TstPersonLists::listsOnDate_data() {
    QTest::addColumn<PersonListKind>("kind");
    QTest::addColumn<QList<int>>("shifyrs");
    // On 15.05.2009, by name (dictionary order of the first name).
    QTest::newRow("working") << PersonListKind{PersonGroup::Working, ListOrder::ByName}
                             << QList<int>{6, 2, 4, 1};
    // Only person 2 started in May 2009 on or before the date. Person 5 starts in June and is left
    // out.
    QTest::newRow("newly hired") << PersonListKind{PersonGroup::NewlyHired, ListOrder::ByName}
                                 << QList<int>{2};
    // Person 3, terminated 30.04.2009, and person 6, terminated on the date, both appear, with
    // Ангел sorted before Ася.
    QTest::newRow("released") << PersonListKind{PersonGroup::Released, ListOrder::ByName} << QList<int>{3, 6};
    // Person 4 terminates after the date. Person 6, who terminates on the date, is not expected
    // here.
    QTest::newRow("about to be released")
        << PersonListKind{PersonGroup::Leaving, ListOrder::ByName} << QList<int>{4};
}

void TstPersonLists::listsOnDate() {
    QFETCH(PersonListKind, kind);
    QFETCH(QList<int>, shifyrs);
    QList<PersonListRow> rows;
    QString error;
    // Every row uses 15.05.2009. On failure loadPersonList fills error, and QVERIFY2 shows it.
    QVERIFY2(loadPersonList(db_, firm_, kind, QDate(2009, 5, 15), &rows, &error), qPrintable(error));
    QList<int> got;
    for (const auto& r : rows)
        got << r.shifyr;
    QCOMPARE(got, shifyrs);
}

// ByPlace must fill the department and group names and sort by them. The two groups both named
// "Звено 1" belong to different departments and stay separate.
void TstPersonLists::placeListOrderAndColumns() {
    QList<PersonListRow> rows;
    QString error;
    QVERIFY2(loadPersonList(db_, firm_, {PersonGroup::Working, ListOrder::ByPlace}, QDate(2009, 5, 15), &rows,
                            &error),
             qPrintable(error));
    // Department name, then group name, then person.
    QStringList got;
    for (const auto& r : rows)
        got << r.imeCeh + u'/' + r.imeZveno + u'/' + r.ime;
    // Ася and Яна share department 2 and group 2, so they sort by first name. Group Цех А follows
    // Звено 1 within Производство.
    QCOMPARE(got, (QStringList{"Администрация/Звено 1/Борис", "Производство/Звено 1/Ася",
                               "Производство/Звено 1/Яна", "Производство/Цех А/Виктор"}));
}

void TstPersonLists::treeByName() {
    // Rows are aggregates in the order first name, middle name, surname, code, department name,
    // group name. The place names are left empty for the by-name tree.
    const QList<PersonListRow> rows = {{"Ана", "Б", "В", 7, {}, {}}, {"Иван", "Петров", "Иванов", 3, {}, {}}};
    const auto tree = buildPersonTree({PersonGroup::Released, ListOrder::ByName}, rows);
    // A by-name tree has a single root titled after the list kind. Its shifyr of 0 marks a node
    // that is not a person.
    QCOMPARE(tree.size(), 1);
    QCOMPARE(tree[0].text, QStringLiteral("ЛС-освобод.по име"));
    QCOMPARE(tree[0].shifyr, 0);
    QCOMPARE(tree[0].children.size(), 2);
    // Person nodes keep the input order and join the three name parts with single spaces.
    QCOMPARE(tree[0].children[1].text, QStringLiteral("Иван Петров Иванов"));
    QCOMPARE(tree[0].children[1].shifyr, 3);
    // An empty list still shows the root.
    QCOMPARE(buildPersonTree({PersonGroup::Working, ListOrder::ByName}, {}).size(), 1);
}

void TstPersonLists::treeByPlaceGroupsOnChangeOnly() {
    // Builds a row with fixed name parts; only the department, group and code vary.
    auto row = [](const char* ceh, const char* zveno, int s) {
        return PersonListRow{QStringLiteral("И"),    QStringLiteral("П"),     QStringLiteral("Ф"), s,
                             QString::fromUtf8(ceh), QString::fromUtf8(zveno)};
    };
    // The same group name under two departments; department A again after B, not adjacent.
    const QList<PersonListRow> rows = {row("A", "Звено 1", 1), row("A", "Звено 1", 2), row("B", "Звено 1", 3),
                                       row("B", "Звено 2", 4), row("A", "Звено 2", 5)};
    // A node opens only when the department or group name differs from the previous row. The
    // trailing department A row therefore gets a third top-level node instead of joining the
    // first.
    const auto tree = buildPersonTree({PersonGroup::Working, ListOrder::ByPlace}, rows);
    QCOMPARE(tree.size(), 3);
    QCOMPARE(tree[0].text, QStringLiteral("A"));
    QCOMPARE(tree[0].children.size(), 1);
    // Both persons of A/Звено 1 sit under one group node.
    QCOMPARE(tree[0].children[0].children.size(), 2);
    QCOMPARE(tree[1].text, QStringLiteral("B"));
    QCOMPARE(tree[1].children.size(), 2);
    QCOMPARE(tree[1].children[0].text, QStringLiteral("Звено 1"));
    // Group nodes, like department nodes, carry shifyr 0.
    QCOMPARE(tree[1].children[0].shifyr, 0);
    QCOMPARE(tree[2].text, QStringLiteral("A"));
    // The fifth row lands under the repeated department A, not under the first A node.
    QCOMPARE(tree[2].children[0].children[0].shifyr, 5);
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which QSqlDatabase needs to load its driver.
QTEST_GUILESS_MAIN(TstPersonLists)
#include "tst_person_lists.moc"
