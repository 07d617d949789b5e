// The shared grid's code columns: the code tables read with fixed names only, a code shown as
// "code name" (a code outside the table as the bare code), a choice from the list stored as the code.
#include "tests/support/test_db.h"
#include "ui/db_grid.h"

#include <QComboBox>
#include <QSqlQuery>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// All tests share one open copy of the template database. Rows inserted in lookupColumn stay in
// that copy.
class TstDbGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readCodeNames_data();
    void readCodeNames();
    void lookupColumn();

private:
    QTemporaryDir dir_;
    QSqlDatabase db_;
};

void TstDbGrid::initTestCase() {
    QVERIFY(dir_.isValid());
    // The copy lives in dir_ and opens under the connection name "grid".
    db_ = kolv::test::openCopy(dir_.path(), QStringLiteral("grid"));
    QVERIFY(db_.isOpen());
}

void TstDbGrid::readCodeNames_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("first"); // "code name" of the first row
    QTest::newRow("corrections") << "VEDN_KOREKC_IME"
                                 << "NUM_KOREKC"
                                 << "IME_KOREKC" << true << "1 Основна заплата";
    QTest::newRow("labour code") << "KT"
                                 << "KOD_KT"
                                 << "KT_TEXT" << true << "1 чл.67 ал.1 т.1";
    // A table argument carrying a whole query must be refused, not spliced into the select.
    QTest::newRow("statement in table") << "KT where 1 = 0 union select 1, USER from RDB$DATABASE"
                                        << "KOD_KT"
                                        << "KT_TEXT" << false << QString();
    QTest::newRow("quoted column") << "KT"
                                   << "\"KOD_KT\""
                                   << "KT_TEXT" << false << QString();
    QTest::newRow("two columns") << "KT"
                                 << "KOD_KT"
                                 << "KT_TEXT, CHLEN" << false << QString();
    // Unquoted "kt" would name the same table in SQL. Its refusal shows that names are matched
    // exactly, as are the quoted and two-column forms.
    QTest::newRow("lower case") << "kt"
                                << "KOD_KT"
                                << "KT_TEXT" << false << QString();
    QTest::newRow("empty") << ""
                           << "KOD_KT"
                           << "KT_TEXT" << false << QString();
    QTest::newRow("missing table") << "NO_SUCH_TABLE"
                                   << "KOD_KT"
                                   << "KT_TEXT" << false << QString();
}

void TstDbGrid::readCodeNames() {
    QFETCH(QString, table);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(bool, ok);
    QFETCH(QString, first);
    // items starts with a stale entry (7, "old"). On success the front must be the table's first
    // row, so the stale entry is not left in front.
    DbCodeNames items{{7, QStringLiteral("old")}};
    QString error;
    QCOMPARE(kolv::app::readCodeNames(db_, table, code, name, &items, &error), ok);
    // The error text is set exactly when the read fails.
    QCOMPARE(error.isEmpty(), ok);
    if (ok) {
        QVERIFY(items.size() > 1);
        QCOMPARE(QString::number(items.front().first) + u' ' + items.front().second, first);
    }
}

void TstDbGrid::lookupColumn() {
    QSqlQuery q(db_);
    // Codes 4, 99 and null for the same row key. 99 is not in the code table.
    for (const char* code : {"4", "99", "null"})
        QVERIFY(q.exec(QStringLiteral("insert into KOREKCII (SHIFYR, GGGGMM, NUM_KOREKC, KOREKC_LV) "
                                      "values (1, '200906', %1, 10)")
                           .arg(QLatin1String(code))));
    DbCodeNames items;
    QString error;
    QVERIFY2(kolv::app::readCodeNames(db_, QStringLiteral("VEDN_KOREKC_IME"), QStringLiteral("NUM_KOREKC"),
                                      QStringLiteral("IME_KOREKC"), &items, &error),
             qPrintable(error));

    // The lookup is set before the model and follows it.
    DbGridNavigator nav;
    nav.setLookup(QStringLiteral("NUM_KOREKC"), items);
    DbTableModel model(nullptr, db_);
    model.setTable(QStringLiteral("KOREKCII"));
    // Sorting by AUTONUM keeps insert order: row 0 holds 4, row 1 holds 99 and row 2 holds null.
    model.setSort(model.fieldIndex(QStringLiteral("AUTONUM")), Qt::AscendingOrder);
    QVERIFY(model.select());
    nav.setModel(&model);
    QCOMPARE(model.rowCount(), 3);
    const int c = model.fieldIndex(QStringLiteral("NUM_KOREKC"));
    QTableView* view = nav.view();
    auto* delegate = dynamic_cast<QStyledItemDelegate*>(view->itemDelegateForColumn(c));
    QVERIFY(delegate);
    // Only the lookup column gets the delegate. KOREKC_LV keeps the view's default.
    QVERIFY(!view->itemDelegateForColumn(model.fieldIndex(QStringLiteral("KOREKC_LV"))));
    auto shown = [&](int row) { return delegate->displayText(model.index(row, c).data(), QLocale()); };
    QCOMPARE(shown(0), QStringLiteral("4 Болнични от работодател"));
    // A code missing from the table shows as the bare number, and a null shows as empty text.
    QCOMPARE(shown(1), QStringLiteral("99"));
    QCOMPARE(shown(2), QString());
    // Only the display changes. The model still holds the plain integer code.
    QCOMPARE(model.index(0, c).data().toInt(), 4);

    // The editor lists the code table and opens on the row's code; a choice stores its code.
    nav.show();
    QVERIFY(QTest::qWaitForWindowExposed(&nav));
    view->setCurrentIndex(model.index(0, c));
    nav.edit();
    auto* combo = qobject_cast<QComboBox*>(view->indexWidget(model.index(0, c)));
    QVERIFY(combo);
    QCOMPARE(combo->count(), items.size());
    QCOMPARE(combo->currentText(), QStringLiteral("4 Болнични от работодател"));
    // Down selects the next list entry and writes its code to the model at once, before post: 4
    // becomes 5.
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(model.index(0, c).data().toInt(), 5);
    QVERIFY(nav.post());
    // After post, the table holds 5 and no 4, so the row was changed rather than a row added.
    QVERIFY(q.exec(QStringLiteral("select NUM_KOREKC from KOREKCII where NUM_KOREKC in (4, 5)")));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 5);
    QVERIFY(!q.next());
    QCOMPARE(shown(0), QStringLiteral("5 Обезщетения от ДОО"));

    // A row whose code is not in the table opens with no choice and keeps its code.
    view->setCurrentIndex(model.index(1, c));
    nav.edit();
    combo = qobject_cast<QComboBox*>(view->indexWidget(model.index(1, c)));
    QVERIFY(combo);
    // -1 means no entry is selected. Posting then changes nothing, leaves nothing pending and
    // keeps 99.
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(nav.post());
    QVERIFY(!nav.hasPendingChanges());
    QCOMPARE(model.index(1, c).data().toInt(), 99);
}

QTEST_MAIN(TstDbGrid)
#include "tst_db_grid.moc"
