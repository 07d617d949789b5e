// The main window's start-up against a real database: version text, companies, and the
// personnel tree by place of work; a missing or wrong configuration.
#include "app/connection.h"
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "app/standard_reports.h"
#include "core/dates.h"
#include "core/messages.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/date_edit.h"
#include "ui/dm_kolv_ls.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

const QString kFill = QStringLiteral("tst_form_fill");
// The company name is inserted into FIRMI here and later picked by its exact text in the chooser's
// combo box, so both uses must match character for character.
const QString kFirm = QStringLiteral("Тест Кадри ООД");

using kolv::test::execPositional;

// One line per node, indented by depth: "text [shifyr]" for persons.
void dumpTree(QTreeWidgetItem* item, int depth, QStringList* out) {
    // A node whose UserRole holds 0 is printed without a bracket suffix, which tells department
    // and group nodes apart from persons; shifyr 8 at depth 2 gives four spaces, the name and "
    // [8]".
    const int shifyr = item->data(0, Qt::UserRole).toInt();
    out->append(QString(depth * 2, u' ') + item->text(0) +
                (shifyr ? QStringLiteral(" [%1]").arg(shifyr) : QString()));
    // Children are visited in tree order, so comparing with the expected list also checks how the
    // window sorts each level.
    for (int i = 0; i < item->childCount(); ++i)
        dumpTree(item->child(i), depth + 1, out);
}

// A subsystem as a later part of the program plugs in: a menu action of its own, enabled in
// payroll mode of an open month, a person step and a month step.
class ProbeSubsystem : public kolv::ui::Subsystem {
public:
    // The host pointer is stored first because the person-step lambda and applyMenuRules both read
    // the work context through it later.
    void install(kolv::ui::MainWindowHost& host) override {
        host_ = &host;
        action = host.menu(QStringLiteral("MenuTRZ"))->addAction(QStringLiteral("Проба"));
        action->setObjectName(QStringLiteral("ActProba"));
        // The action starts disabled and only applyMenuRules turns it on, so seeing it enabled
        // proves the host called the rule.
        action->setEnabled(false);
        // Counts month-step runs; subsystemPlugsIn expects 1 after loading a list and 3 after two
        // more loadWorkingMonth calls.
        host.addMonthStep({QStringLiteral("Проба"), [this] { ++months; }});
        // Each person-step run records the current shifyr and FAM; a run without a person records
        // 0 and an empty name.
        host.addPersonStep({QStringLiteral("Проба"), [this] {
                                selected << host_->workContext().shifyr;
                                names << host_->currentPerson().value(QStringLiteral("FAM")).toString();
                            }});
    }
    void applyMenuRules() override {
        const kolv::app::WorkContext& ctx = host_->workContext();
        // Enabled only for an unlocked month in reporting-month mode. With the fixture, March 2009
        // (LOCK_UP 0) enables it and February 2009 (LOCK_UP 1) disables it.
        action->setEnabled(!ctx.monthLocked && ctx.reportingMonthMode());
    }
    // Collects every page the host reports, so a test can check both how many reports came and
    // which page each one named.
    void personPageShown(kolv::ui::PersonPage page) override { pages << page; }

    QAction* action = nullptr;
    int months = 0;
    QList<int> selected;
    QStringList names;
    QList<kolv::ui::PersonPage> pages;

private:
    // Non-owning pointer set in install; the other overrides assume install has already run.
    kolv::ui::MainWindowHost* host_ = nullptr;
};

} // namespace

class TstFormKolvetra : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startUpShowsCompanyAndTree();
    void startUpWithoutConnection_data();
    void startUpWithoutConnection();
    void subsystemPlugsIn();

private:
    // Holds dbparams.ini and the copied KOLVBASE.FDB shared by startUpShowsCompanyAndTree and
    // subsystemPlugsIn, filled once in initTestCase.
    QTemporaryDir tmp_;
    // Version read from SYST_C while filling the fixture, then compared with the LbVersia label
    // after start-up.
    QString version_;
};

void TstFormKolvetra::initTestCase() {
    // Report sources are installed once for the whole test case, before any window previews a
    // report.
    kolv::app::installReportSources();
    QVERIFY(tmp_.isValid());
    QFile ini(tmp_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // The section has no Database key. Both window tests still expect startUp to succeed with it
    // and the KOLVBASE.FDB copied into the same folder.
    ini.write("[IBConnection]\r\n");
    ini.close();
    // An empty result means the template could not be copied.
    QVERIFY(!kolv::test::copyTemplate(tmp_.path()).isEmpty());

    {
        // The copy is opened directly by path under its own connection name, independently of
        // dbparams.ini.
        const kolv::app::OpenResult r =
            kolv::app::openDatabaseArgument(tmp_.filePath(QStringLiteral("KOLVBASE.FDB")), kFill);
        QVERIFY2(r.ok, qPrintable(r.message));
        QSqlQuery q(QSqlDatabase::database(kFill));
        // The trigger numbers the company and adds department and group 0.
        QVERIFY(execPositional(q, QStringLiteral("insert into FIRMI (IMEFIRMA) values (?)"), {kFirm}));
        // The company number comes from the trigger, so it is read back by name rather than
        // assumed.
        QVERIFY(execPositional(q, QStringLiteral("select NUMFIRMA from FIRMI where IMEFIRMA = ?"), {kFirm}));
        QVERIFY(q.next());
        const int firm = q.value(0).toInt();
        // finish releases the select's result before q is reused for the inserts below.
        q.finish();
        // Departments 1 and 2 with groups 31 and 32; the expected tree lists them in this order
        // under their departments.
        for (const auto& [num, name] : {std::pair{1, "Администрация"}, std::pair{2, "Цех Север"}})
            QVERIFY(execPositional(
                q, QStringLiteral("insert into CEHOVE (NUM_FIRMA, NUM_CEH, IME_CEH) values (?, ?, ?)"),
                {firm, num, QString::fromUtf8(name)}));
        for (const auto& [num, name] : {std::pair{31, "Счетоводство"}, std::pair{32, "Монтаж"}})
            QVERIFY(execPositional(
                q, QStringLiteral("insert into ZVENA (NUM_FIRMA, NUM_ZVENO, IME_ZVENO) values (?, ?, ?)"),
                {firm, num, QString::fromUtf8(name)}));
        struct Person {
            int shifyr, ceh, zveno;
            const char *ime, *prez, *fam;
        };
        // Persons 7 and 9 share department 2 and group 32, and person 8 is alone in department 1.
        // The expected tree puts 9 before 7, so tree order is neither shifyr order nor insertion
        // order.
        const Person persons[] = {{7, 2, 32, "Мария", "Георгиева", "Колева"},
                                  {8, 1, 31, "Иван", "Петров", "Иванов"},
                                  {9, 2, 32, "Асен", "Димитров", "Стоянов"}};
        for (const Person& p : persons)
            QVERIFY(execPositional(
                q,
                QStringLiteral("insert into PERSONAL (SHIFYR, NUMFIRMA, NUM_CEH, NUM_ZVENO, IME, PREZ, FAM, "
                               "DOG_DATESKL) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.shifyr, firm, p.ceh, p.zveno, QString::fromUtf8(p.ime), QString::fromUtf8(p.prez),
                 QString::fromUtf8(p.fam), QDateTime(QDate(2020, 1, 15), QTime(0, 0))}));
        // Two calendar months, the second one locked.
        QVERIFY(execPositional(q, QStringLiteral("insert into GODMES (GGGGMM, LOCK_UP) values ('200903', 0)"),
                               {}));
        // Month keys are GGGGMM strings; the payroll checks later load 2009-03 as the open month
        // and 2009-02 as the locked one.
        QVERIFY(execPositional(q, QStringLiteral("insert into GODMES (GGGGMM, LOCK_UP) values ('200902', 1)"),
                               {}));
        QVERIFY(execPositional(q, QStringLiteral("select ver from SYST_C")));
        if (q.next())
            version_ = q.value(0).toString();
        q.finish();
        QVERIFY2(!version_.isEmpty(), "the reference rows carry the database version");
    }
    // The connection is removed after the block has destroyed q, so no query still uses it.
    QSqlDatabase::removeDatabase(kFill);
}

void TstFormKolvetra::startUpShowsCompanyAndTree() {
    // Declared outside the inner block so it outlives the window, which was given a pointer to it.
    kolv::ScriptedMessages messages;
    {
        // The data module and window live in an inner block; leaving it must close and remove the
        // program's connection, as checked after the block.
        TDMKolvLs dm;
        TFormKolvetra w(&dm, &messages);
        w.setWorkingDir(tmp_.path());
        QVERIFY(w.startUp());
        // A successful start-up shows no message at all; any that appeared are joined into the
        // failure text.
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'\n')));

        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("LbVersia"))->text(), version_);
        // The company is chosen in the company-and-month window, shown for every list.
        int chooserRuns = 0;
        // Replaces the interactive company-and-month window. It selects the test company when it
        // is found and leaves the combo unchanged otherwise.
        w.setContextChooser([&](TFormGodMesF76* f) {
            ++chooserRuns;
            auto* firms = f->findChild<QComboBox*>(QStringLiteral("DBLkpCmbFirma"));
            const int idx = firms->findText(kFirm);
            if (idx >= 0)
                firms->setCurrentIndex(idx);
            // Personnel mode: the month is today's and cannot be changed.
            QVERIFY(!f->findChild<kolv::ui::DateEdit*>(QStringLiteral("DateF76Rekapit"))->isEnabled());
        });
        // Before any list is loaded, the button only reports that no company is loaded. It does
        // not reach the chooser, as the count of 1 later shows.
        w.findChild<QPushButton*>(QStringLiteral("BitBtnPersonal"))->click();
        QVERIFY(messages.shown(QStringLiteral("Не заредена фирма !")));
        // The headcount and the norm check need a loaded list.
        w.findChild<QAction*>(QStringLiteral("ActSrSpisStat"))->trigger();
        w.findChild<QAction*>(QStringLiteral("ActProvNormVr"))->trigger();
        QVERIFY(messages.shown(QStringLiteral(" Липсват данни за извеждане ?!")));
        QVERIFY(messages.shown(QStringLiteral(" Липсват данни за проверка ?!")));
        // Cleared so the later emptiness check covers only messages from loading the list and
        // selecting nodes.
        messages.clear();

        QStringList printed;
        // Keeps the first page's texts of whatever is previewed, instead of opening a preview.
        w.setPreviewer([&](const kolv::report::PageModel& m) { printed = m.pageTexts(0); });
        auto* act = w.findChild<QAction*>(QStringLiteral("ActRabotestiMesto"));
        QVERIFY(act);
        // Loading the by-place-of-work list runs the chooser and fills TreeView1 with three
        // levels: department, group and person.
        act->trigger();
        auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        QStringList nodes;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            dumpTree(tree->topLevelItem(i), 0, &nodes);
        const QStringList expected = {
            QStringLiteral("Администрация"),
            QStringLiteral("  Счетоводство"),
            QStringLiteral("    Иван Петров Иванов [8]"),
            QStringLiteral("Цех Север"),
            QStringLiteral("  Монтаж"),
            QStringLiteral("    Асен Димитров Стоянов [9]"),
            QStringLiteral("    Мария Георгиева Колева [7]"),
        };
        QCOMPARE(nodes, expected);
        // Panel 0 counts persons only: three, not the seven nodes.
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StatusPanel0"))->text(), QStringLiteral(" Общо - 3"));
        QCOMPARE(w.findChild<QLabel*>(QStringLiteral("StatusPanel4"))->text(),
                 QStringLiteral("Данни за работещи по месторабота"));

        // Exactly one chooser run for one list load.
        QCOMPARE(chooserRuns, 1);
        // With the list loaded, "Персонал" prints the company's persons.
        w.findChild<QPushButton*>(QStringLiteral("BitBtnPersonal"))->click();
        // printed is filled only by this click, since the previewer replaces its contents.
        QVERIFY(printed.contains(kFirm));
        QVERIFY(printed.join(u'\n').contains(QStringLiteral("Мария")));
        const QDate today = QDate::currentDate();
        // The spacing is compared exactly: two spaces after the program name, four after the dash
        // and five before the year. The year and month come from today because personnel mode uses
        // today's month.
        QCOMPARE(w.windowTitle(), QStringLiteral("Kolvetra  Личен състав -    ") + kFirm +
                                      QStringLiteral("     ") + QString::number(today.year()) + u' ' +
                                      kolv::monthNameBg(today.month()));
        QCOMPARE(w.context().month.ggggmm, kolv::monthKey(today));

        auto* lichni = w.findChild<QWidget*>(QStringLiteral("PnlLichniDanni"));
        // Second department, its first group, its second person: shifyr 7 in the expected order.
        tree->setCurrentItem(tree->topLevelItem(1)->child(0)->child(1));
        QCOMPARE(w.currentShifyr(), 7);
        // Selecting a person enables the personal-data panel and fills its fields from that
        // person's row.
        QVERIFY(lichni->isEnabled());
        QCOMPARE(w.findChild<QLineEdit*>(QStringLiteral("DBEditFAM"))->text(), QStringLiteral("Колева"));
        // A group node: no person, the panels are disabled.
        tree->setCurrentItem(tree->topLevelItem(1)->child(0));
        QCOMPARE(w.currentShifyr(), 0);
        QVERIFY(!lichni->isEnabled());
        QVERIFY(w.findChild<QLineEdit*>(QStringLiteral("DBEditFAM"))->text().isEmpty());
        QVERIFY(messages.texts().isEmpty());

        // The payroll commands follow the month: open in payroll mode, closed when locked.
        auto* writeBtn = w.findChild<QPushButton*>(QStringLiteral("BitBtnZapVedShifyr"));
        auto* payrollMenu = w.findChild<QMenu*>(QStringLiteral("MenuFormVed"));
        auto* sickSlip = w.findChild<QPushButton*>(QStringLiteral("BitBtnFishBoln"));
        // The context is still in personnel mode, where the payroll commands are off.
        QVERIFY(!writeBtn->isEnabled()); // personnel mode
        QVERIFY(!sickSlip->isEnabled());
        // Context fields are set directly and take effect only when loadWorkingMonth runs.
        w.context().mode = kolv::app::ContextMode::Payroll;
        w.context().month.date = QDate(2009, 3, 10); // open month
        w.loadWorkingMonth();
        QVERIFY(writeBtn->isEnabled());
        QVERIFY(payrollMenu->isEnabled());
        QVERIFY(sickSlip->isEnabled());
        w.context().month.date = QDate(2009, 2, 10); // locked month
        w.loadWorkingMonth();
        // A locked month disables writing, the payroll menu and ActDeklaracia. BitBtnFishBoln
        // stays enabled.
        QVERIFY(w.context().monthLocked);
        QVERIFY(!writeBtn->isEnabled());
        QVERIFY(!payrollMenu->isEnabled());
        QVERIFY(!w.findChild<QAction*>(QStringLiteral("ActDeklaracia"))->isEnabled());
        QVERIFY(sickSlip->isEnabled());
    }
    // Destroying the window and data module removes the program's named connection.
    QVERIFY(!QSqlDatabase::contains(QString::fromLatin1(kolv::app::kConnectionName)));
}

void TstFormKolvetra::startUpWithoutConnection_data() {
    // An empty array means no dbparams.ini is written at all.
    QTest::addColumn<QByteArray>("ini"); // empty: no dbparams.ini at all
    QTest::addColumn<bool>("windowStays");
    QTest::addColumn<QString>("messageStart");

    // The first message keeps %1 for the temporary folder, filled in at check time. With a missing
    // ini the window stays; when the named database cannot be opened, startUp returns false.
    QTest::newRow("no dbparams.ini") << QByteArray() << true
                                     << QStringLiteral("Липсва файлът %1/dbparams.ini.");
    QTest::newRow("database missing") << QByteArray("[IBConnection]\nDatabase=none.fdb\n") << false
                                      << QStringLiteral("Възникна грешка #103.\n");
}

void TstFormKolvetra::startUpWithoutConnection() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, windowStays);
    QFETCH(QString, messageStart);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A usable database next to it: without a valid dbparams.ini it must not be opened.
    QVERIFY(!kolv::test::copyTemplate(dir.path()).isEmpty());
    if (!ini.isEmpty()) {
        QFile f(dir.filePath(QStringLiteral("dbparams.ini")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(ini);
    }
    kolv::ScriptedMessages messages;
    TDMKolvLs dm;
    TFormKolvetra w(&dm, &messages);
    w.setWorkingDir(dir.path());
    // The result of startUp tells whether the window stays.
    QCOMPARE(w.startUp(), windowStays);
    // Each row shows exactly one error-kind message.
    QCOMPARE(messages.texts(kolv::ScriptedMessages::Kind::Error).size(), 1);
    const QString shown = messages.texts().constFirst();
    // Only an expected text containing %1 gets the folder substituted; the other is compared as a
    // plain prefix.
    QVERIFY2(shown.startsWith(messageStart.contains(QLatin1String("%1")) ? messageStart.arg(dir.path())
                                                                         : messageStart),
             qPrintable(shown));
    // In both rows the data module stays closed and the version label stays empty.
    QVERIFY(!dm.isOpen());
    QVERIFY(w.findChild<QLabel*>(QStringLiteral("LbVersia"))->text().isEmpty());
    // The lists stay empty, with no further message.
    w.findChild<QAction*>(QStringLiteral("ActRabotestiMesto"))->trigger();
    QCOMPARE(w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->topLevelItemCount(), 0);
    QCOMPARE(messages.texts().size(), 1);
}

// QTEST_MAIN creates a QApplication because the tests show widgets. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstFormKolvetra)
#include "tst_form_kolvetra.moc"

void TstFormKolvetra::subsystemPlugsIn() {
    kolv::ScriptedMessages messages;
    {
        TDMKolvLs dm;
        TFormKolvetra w(&dm, &messages);
        w.setWorkingDir(tmp_.path());
        QVERIFY(w.startUp());
        // addSubsystem takes the unique_ptr and returns a typed raw pointer; installing it has
        // already added ActProba to MenuTRZ.
        ProbeSubsystem* probe = w.addSubsystem(std::make_unique<ProbeSubsystem>());
        QCOMPARE(w.findChild<QAction*>(QStringLiteral("ActProba")), probe->action);
        w.setContextChooser([&](TFormGodMesF76* f) {
            auto* firms = f->findChild<QComboBox*>(QStringLiteral("DBLkpCmbFirma"));
            // A findText result of -1 would clear the selection; initTestCase inserted the test
            // company, so it is found.
            firms->setCurrentIndex(firms->findText(kFirm));
        });
        // Loading the by-name list runs the month steps once. The tree is filled without a
        // selection, so no person step runs.
        w.findChild<QAction*>(QStringLiteral("ActRabotestiIme"))->trigger();
        QCOMPARE(probe->months, 1);
        QVERIFY(probe->selected.isEmpty()); // the tree is filled without a selection

        // Its step runs after the main window's: the selected person's row is there.
        auto* tree = w.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
        QTreeWidgetItem* maria = nullptr;
        // Searches every node at any depth for UserRole 7, instead of relying on a position in the
        // by-name tree.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toInt() == 7)
                maria = *it;
        QVERIFY(maria);
        tree->setCurrentItem(maria);
        // The probe sees the selected shifyr and the FAM from the person's row, so its step ran
        // after the window had loaded the person.
        QCOMPARE(probe->selected, QList<int>{7});
        QCOMPARE(probe->names, QStringList{QStringLiteral("Колева")});
        // selectPerson(0) still runs the person steps, now with shifyr 0 and an empty current
        // person.
        w.selectPerson(0);
        QCOMPARE(probe->selected, (QList<int>{7, 0}));
        QCOMPARE(probe->names.last(), QString());

        // The page shown is told by name.
        w.findChild<QTabWidget*>(QStringLiteral("PagCtrKolvetraLS"))->setCurrentIndex(4);
        QCOMPARE(probe->pages.size(), 1);
        QVERIFY(probe->pages.first() == kolv::ui::PersonPage::Payroll);

        // Its rule decides its action with every working month.
        QVERIFY(!probe->action->isEnabled()); // personnel mode
        w.context().mode = kolv::app::ContextMode::Payroll;
        w.context().month.date = QDate(2009, 3, 10); // open month
        w.loadWorkingMonth();
        QVERIFY(probe->action->isEnabled());
        w.context().month.date = QDate(2009, 2, 10); // locked month
        w.loadWorkingMonth();
        QVERIFY(!probe->action->isEnabled());
        // One month-step run from the list load plus one for each loadWorkingMonth call.
        QCOMPARE(probe->months, 3);
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(u'\n')));
    }
    QVERIFY(!QSqlDatabase::contains(QString::fromLatin1(kolv::app::kConnectionName)));
}
