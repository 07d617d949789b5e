// The page "Отпуски,болнични" and its editors, offscreen: adding, moving and deleting a leave
// through the editor with Form 76 following, a refusal that keeps the editor open and writes
// nothing, the buttons that need a person and a sheet, booking from the entitlement, a document
// with its employer's first day, its details and its maternity order, the base-month refusal,
// the leave orders and the kinds shown by name.
#include "app/connection.h"
#include "app/standard_reports.h"
#include "core/messages.h"
#include "export/report_layout.h"
#include "tests/support/sql.h"
#include "tests/support/test_db.h"
#include "ui/db_grid.h"
#include "worktime/form76_store.h"
#include "worktime/form_add_upd_boln2007.h"
#include "worktime/form_add_upd_boln_baza.h"
#include "worktime/form_add_upd_otp_g.h"
#include "worktime/leave_sick_page.h"
#include "worktime/schedule_store.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv::worktime;

// Each slot runs against the one database opened as "win" in initTestCase, while init empties the
// leave and sick tables and builds a fresh page before every slot, so no slot depends on what an
// earlier one wrote.
class TstLeaveSickWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void leaveThroughTheEditor();
    void buttonsNeedPersonAndSheet();
    void bookingFromTheEntitlement();
    void documentWithFirstDayAndOrder();
    void baseMonthOutsideWindow();
    void leaveOrders();
    void kindsShownByName_data();
    void kindsShownByName();

private:
    QVariant value(const QString& sql);
    void exec(const QString& sql);
    QString days(int from, int to);
    QSqlRecord person();
    // Logs the missing object name before returning null, so a failed lookup can be traced to the
    // widget name that was asked for; click and type use the result directly.
    template <class T> T* find(QObject* parent, const char* name) {
        T* w = parent->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qWarning("no %s", name);
        return w;
    }
    void click(QObject* parent, const char* name) { find<QPushButton>(parent, name)->click(); }
    // QLineEdit::setText does not emit editingFinished, so a slot that needs the editor to react
    // to leaving a field emits that signal by hand, as documentWithFirstDayAndOrder does.
    void type(QObject* parent, const char* name, const QString& text) {
        find<QLineEdit>(parent, name)->setText(text);
    }

    // Holds the copied template database for the whole run; the directory and its copy are removed
    // when the fixture is destroyed.
    QTemporaryDir dir_;
    QSqlDatabase db_;
    // Records every message text the page shows and hands out the answers queued with queueAnswer,
    // so delete questions can be answered yes without a real dialog.
    kolv::ScriptedMessages messages_;
    std::unique_ptr<TLeaveSickPage> page_;
    // Collects each page model the page sends to its previewer, so printed texts can be searched
    // instead of shown.
    QList<kolv::report::PageModel> printed_;
};

QVariant TstLeaveSickWindows::value(const QString& sql) {
    return kolv::test::value(db_, sql);
}

void TstLeaveSickWindows::exec(const QString& sql) {
    KOLV_VERIFY_EXEC(db_, sql);
}

// Joins the day columns into one SQL expression, so a single query returns person 1's May 2024
// sheet as a comma list; days(9, 11) selects D9 || ',' || D10 || ',' || D11 and yields something
// like "3,12,21".
QString TstLeaveSickWindows::days(int from, int to) {
    QStringList cols;
    for (int d = from; d <= to; ++d)
        cols << QStringLiteral("D%1").arg(d);
    return value(QStringLiteral("select %1 from FORMA76 where SHIFYR = 1 and GGGGMM = '202405'")
                     .arg(cols.join(QStringLiteral(" || ',' || "))))
        .toString();
}

// Reads person 1's PERSONAL row, which is the record every setPerson call in these slots is given.
QSqlRecord TstLeaveSickWindows::person() {
    QSqlQuery q(db_);
    q.exec(QStringLiteral("select * from PERSONAL where SHIFYR = 1"));
    q.next();
    return q.record();
}

// Report sources are installed before any slot prints; the template copy gets one company and one
// person, SHIFYR 1, and a May 2024 schedule, so the sheets created in init have a schedule to
// follow.
void TstLeaveSickWindows::initTestCase() {
    kolv::app::installReportSources();
    QVERIFY(dir_.isValid());
    const QString path = kolv::test::copyTemplate(dir_.path());
    QVERIFY(kolv::app::openDatabaseArgument(path, QStringLiteral("win")).ok);
    db_ = QSqlDatabase::database(QStringLiteral("win"));
    exec(QStringLiteral("insert into FIRMI (IMEFIRMA) values ('Прозорци ООД')"));
    exec(QStringLiteral(
        "insert into PERSONAL (NUMFIRMA, SHIFYR, NUM_RABVR, NUM_SMIANA, IME, PREZ, FAM, EGN, "
        "DOG_DATESKL, KOD_OSIGUREN) values (1, 1, 0, 0, 'Яна', 'Петрова', 'Илиева', '8001010000', "
        "'2020-01-02', 1)"));
    QString error;
    QVERIFY(generateScheduleInto(db_, 0, 0, 0, QDate(2024, 5, 1), QDate(2024, 5, 31), nullptr, &error));
}

// QtTest calls this before every slot: all leave, sick and Form 76 rows are deleted, then person
// 1's sheets are created afresh for the same starting days.
void TstLeaveSickWindows::init() {
    for (const char* t : {"FORMA76", "OTP_G", "OTP_P", "OTP_STARI", "OTP_UCH", "BOLN_G", "BOLN_FIRMA",
                          "BOLN2007", "BOLN2007_FIRMA", "BOLN2007_NOI", "BOLN_BAZA"})
        exec(QStringLiteral("delete from ") + QString::fromLatin1(t));
    QString error;
    QCOMPARE(createPersonSheets(db_, 1, 1, nullptr, &error), CreateOutcome::Created);
    messages_.clear();
    printed_.clear();
    // The page is rebuilt so widget state from the previous slot is gone; setPerson's last
    // argument acts as the sheet flag that setHasSheet sets in buttonsNeedPersonAndSheet, and with
    // true the leave buttons are enabled.
    page_ = std::make_unique<TLeaveSickPage>(&messages_);
    page_->setPreviewer([this](const kolv::report::PageModel& m) { printed_ << m; });
    page_->setCounterYear(2024);
    page_->setContext(db_, 1, QStringLiteral("202405"));
    page_->setPerson(1, person(), true);
}

void TstLeaveSickWindows::leaveThroughTheEditor() {
    // Counts form76Changed emissions, so the test can check that the page reports exactly one
    // change to the sheet after the first save.
    QSignalSpy changed(page_.get(), &TLeaveSickPage::form76Changed);
    // Each run of the editor fills its fields and presses "Запис"; the editor answers.
    QList<std::function<void(QDialog*)>> fills;
    // Replaces the modal exec: each call pops the next queued fill and returns whatever result the
    // editor left, so a run with nothing queued returns the result unchanged.
    page_->setDialogRunner([&fills](QDialog* d) {
        if (!fills.isEmpty())
            fills.takeFirst()(d);
        return d->result();
    });
    // The result starts as Rejected, so only a save the editor accepts turns it to Accepted; the
    // kind is picked by item data, and an unknown kind gives findData -1, which leaves the combo
    // with no selection.
    auto fill = [this](const QString& from, const QString& to, const QString& dni, int kind) {
        return [=, this](QDialog* d) {
            d->setResult(QDialog::Rejected);
            type(d, "DBEditNDataOtp", from);
            type(d, "DBEditKDataOtp", to);
            type(d, "DBEditDniOtp", dni);
            auto* kinds = find<QComboBox>(d, "DBLkpCmbVidOtp");
            kinds->setCurrentIndex(kinds->findData(kind));
            click(d, "BitBtnZapis");
        };
    };
    // The first queued fill is 10–14 May with 3 typed days of kind 1: only the 10th to the 14th
    // differ from the untouched 9th and 15th, and the grid gains its one row.
    fills << fill(QStringLiteral("10.05.2024"), QStringLiteral("14.05.2024"), QStringLiteral("3"), 1);
    click(page_.get(), "BitBtnOtpAdd");
    // The editor window outlives its run, so its caption can still be read after the save.
    QCOMPARE(find<QLabel>(page_->formOtpG(), "LbCaption")->text(),
             QStringLiteral("Нова отпуска на лицето :"));
    QCOMPARE(days(9, 15), QStringLiteral("3,12,21,21,12,12,3"));
    QCOMPARE(changed.size(), 1);
    auto* grid = find<QTableView>(page_.get(), "DBGridOtpGView");
    QCOMPARE(grid->model()->rowCount(), 1);

    // Moved to 13-16 as unpaid leave (kind 2): the counter of unpaid leave follows.
    fills << fill(QStringLiteral("13.05.2024"), QStringLiteral("16.05.2024"), QStringLiteral("4"), 2);
    click(page_.get(), "BitBtnOtpRed");
    QCOMPARE(find<QLabel>(page_->formOtpG(), "LbCaption")->text(),
             QStringLiteral("Корекция отпуска на лицето :"));
    QCOMPARE(days(9, 17), QStringLiteral("3,3,21,21,13,13,13,13,3"));
    // Four days of kind 2 show as -4 on the unpaid-leave label.
    QCOMPARE(find<QLabel>(page_.get(), "LbNeplOtp")->text(),
             QStringLiteral("Непл. отпуск за годината/30/ -4"));

    // A leave over an older sick leave: refused in the editor, which stays open; nothing written.
    exec(QStringLiteral(
        "insert into BOLN_G (SHIFYR, N_DATA_BOLN, K_DATA_BOLN, VID_BOLN) values (1, '2024-05-22', "
        "'2024-05-24', 1)"));
    fills << fill(QStringLiteral("20.05.2024"), QStringLiteral("22.05.2024"), QStringLiteral("3"), 1);
    click(page_.get(), "BitBtnOtpAdd");
    QCOMPARE(messages_.texts(), QStringList{QStringLiteral(" Лицето има болничен през зададения период ?!")});
    // The fill set Rejected, and the refused save never accepts, so the editor is still open in
    // the Rejected state.
    QCOMPARE(page_->formOtpG()->result(), int(QDialog::Rejected));
    QCOMPARE(value("select count(*) from OTP_G").toInt(), 1);
    // Days 20–22 still read the schedule's 3, so the refusal wrote nothing to Form 76.
    QCOMPARE(days(20, 22), QStringLiteral("3,3,3"));

    // Delete: the question, then the period restored.
    messages_.clear();
    // One yes is queued for the delete question; without it the delete would find no answer and
    // the row would stay.
    messages_.queueAnswer(true);
    click(page_.get(), "BitBtnOtpDel");
    QCOMPARE(messages_.texts(), QStringList{QStringLiteral("  Изтриване на отпуск ?!")});
    QCOMPARE(value("select count(*) from OTP_G").toInt(), 0);
    // Deleting the moved leave restores 13–16 to the schedule's value.
    QCOMPARE(days(13, 16), QStringLiteral("3,3,3,3"));
    QCOMPARE(grid->model()->rowCount(), 0);
    // With no rows, edit and delete say so.
    messages_.clear();
    // With an empty grid each button only reports; the messages arrive in click order, edit first.
    click(page_.get(), "BitBtnOtpRed");
    click(page_.get(), "BitBtnOtpDel");
    QCOMPARE(messages_.texts(), (QStringList{QStringLiteral(" Изберете добавяне !"),
                                             QStringLiteral(" Липсват записи за изтриване !")}));
}

void TstLeaveSickWindows::buttonsNeedPersonAndSheet() {
    // With the sheet flag false, the person alone enables none of the four buttons;
    // setHasSheet(true) is enough to enable adding a leave.
    page_->setPerson(1, person(), false);
    for (const char* name : {"BitBtnOtpAdd", "BitBtnOtpRed", "BitBtnOtpDel", "BitBtnBoln2007Add"})
        QVERIFY2(!find<QPushButton>(page_.get(), name)->isEnabled(), name);
    page_->setHasSheet(true);
    QVERIFY(find<QPushButton>(page_.get(), "BitBtnOtpAdd")->isEnabled());
    // With no person chosen, the sick-leave add and the leave order only answer with a message
    // each.
    page_->setPerson(0, {}, false);
    click(page_.get(), "BitBtnBolnAdd");
    click(page_.get(), "BitBtnZapOtp");
    QCOMPARE(messages_.texts(),
             (QStringList{QStringLiteral(" Не е избрано лице ?!"),
                          QStringLiteral(" Не е избрано лице или липсва запис за отпуск ?!")}));
}

void TstLeaveSickWindows::bookingFromTheEntitlement() {
    // A five-day leave in May and remaining entitlements of 4 days for 2024 and 3 study days are
    // written straight to the tables.
    exec(QStringLiteral("insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP) values (1, "
                        "'2024-05-13', '2024-05-17', 5, 1)"));
    exec(QStringLiteral("insert into OTP_STARI (SHIFYR, GOD, DNI) values (1, 2024, 4)"));
    exec(QStringLiteral("insert into OTP_UCH (SHIFYR, GOD_UCH, DNI) values (1, 2024, 3)"));
    // setPerson is called again so the page reloads the rows just inserted behind its back.
    page_->setPerson(1, person(), true);
    type(page_.get(), "EditOtpDni", QStringLiteral("5"));
    type(page_.get(), "EditOtpGod", QStringLiteral("2024"));
    type(page_.get(), "EditOtpGgggmm", QStringLiteral("202405"));
    type(page_.get(), "EditUchDni", QStringLiteral("3"));
    type(page_.get(), "EditUchGod", QStringLiteral("2024"));
    type(page_.get(), "EditUchGgggmm", QStringLiteral("202405"));
    // Asking 5 days against the 4 left for 2024 brings the one message and leaves OTP_STARI at 4,
    // while the 3 study days against 3 left are booked, leaving OTP_UCH at 0.
    click(page_.get(), "BitBtnZapAkt");
    QCOMPARE(messages_.texts(), QStringList{QStringLiteral(" Некоректно зададени стойности  ?!")});
    QCOMPARE(value("select DNI from OTP_STARI").toInt(), 4);
    QCOMPARE(value("select DNI from OTP_UCH").toInt(), 0);
    // The booked row shows under the selected leave.
    QCOMPARE(find<QTableView>(page_.get(), "DBGridOtpPView")->model()->rowCount(), 1);
}

void TstLeaveSickWindows::documentWithFirstDayAndOrder() {
    int kind = 1;
    // The kind is captured by reference, so the second add below runs the same fill with kind 15.
    page_->setDialogRunner([&kind, this](QDialog* d) {
        d->setResult(QDialog::Rejected);
        type(d, "DBEditDokDataOt", QStringLiteral("02.05.2024"));
        type(d, "DBEditDokDataDo", QStringLiteral("03.05.2024"));
        // Emitted by hand so the editor computes its day count from the two dates, 2–3 May giving
        // 2.
        find<QLineEdit>(d, "DBEditDokDataDo")->editingFinished();
        auto* kinds = find<QComboBox>(d, "DBLkpCmbDokVid");
        kinds->setCurrentIndex(kinds->findData(kind));
        type(d, "DBEditMkb", QStringLiteral("345"));
        click(d, "BitBtnZapis");
        return d->result();
    });
    click(page_.get(), "BitBtnBoln2007Add");
    QCOMPARE(find<QLineEdit>(page_->formBoln2007(), "DBEditDokDni")->text(), QStringLiteral("2"));
    // The stored row reads days 2, order 1 and the stated insurance value 99, and Form 76 marks
    // both days 14.
    QCOMPARE(
        value("select DOK_DNI || '/' || BOLN_PORED || '/' || OSIG_STAG_BOLN_DANE from BOLN2007").toString(),
        QStringLiteral("2/1/99"));
    QCOMPARE(find<QTableView>(page_.get(), "DBGridBoln2007FirmaView")->model()->rowCount(), 1);
    QCOMPARE(days(2, 3), QStringLiteral("14,14"));
    // The current document's details, its codes by name.
    QCOMPARE(find<QLabel>(page_.get(), "LbOsnDok")->text(),
             value("select IME_BOLN from TIP_BOLN where VID_BOLN = 1").toString());
    QCOMPARE(find<QLabel>(page_.get(), "LbPyrvVtor")->text(),
             value("select P_V_BOLN_TEXT from BOLN_PYRV_VTOR where P_V_BOLN_KOD = 1").toString());
    QCOMPARE(find<QLabel>(page_.get(), "LbMkb")->text(), QStringLiteral("345"));
    // A certificate prints no maternity order.
    QVERIFY(!find<QPushButton>(page_.get(), "BitBtnZapMaich")->isEnabled());
    QVERIFY(find<QPushButton>(page_.get(), "BitBtnPril18")->isEnabled());
    // Its declaration annex, with the document's row of the institute's files.
    click(page_.get(), "BitBtnPril18");
    QCOMPARE(printed_.size(), 1);
    QStringList annex;
    for (const auto& t : printed_.first().pages.first().texts)
        annex << t.text;
    QVERIFY(annex.contains(QStringLiteral("Приложение № 15")));
    // On failure every printed text is shown joined by "|", which makes a spacing mismatch
    // visible.
    QVERIFY2(annex.contains(QStringLiteral("за времето от 02.05.2024  до 03.05.2024")),
             qPrintable(annex.join(u'|')));
    QVERIFY(annex.contains(QStringLiteral("Пореден номер на приложението: 1")));
    printed_.clear();

    // Leave at the birth of a child: its order.
    messages_.queueAnswer(true);
    click(page_.get(), "BitBtnBoln2007Del");
    QCOMPARE(value("select count(*) from BOLN2007_FIRMA").toInt(), 0);
    // With kind 15 the stored order number is 0 and the maternity order becomes available.
    kind = 15;
    click(page_.get(), "BitBtnBoln2007Add");
    QCOMPARE(value("select BOLN_PORED from BOLN2007").toInt(), 0);
    QVERIFY(find<QPushButton>(page_.get(), "BitBtnZapMaich")->isEnabled());
    click(page_.get(), "BitBtnZapMaich");
    QCOMPARE(printed_.size(), 1);
    QStringList texts;
    for (const auto& t : printed_.first().pages.first().texts)
        texts << t.text;
    // The order states the same 2–3 May period and its 2 days.
    QVERIFY(texts.contains(QStringLiteral("02.05.2024 год. до 03.05.2024 год.- 2  дни.")));
    QVERIFY(texts.contains(
        QStringLiteral("изплащане на парично обезщетение при раждане на дете до 15 календарни дни")));
}

void TstLeaveSickWindows::baseMonthOutsideWindow() {
    const QString month = QStringLiteral("200412");
    // The same fill runs for both attempts, so only the base window changes between the refusal
    // and the save.
    page_->setDialogRunner([&month, this](QDialog* d) {
        d->setResult(QDialog::Rejected);
        type(d, "DBEditGgggmm", month);
        type(d, "DBEditRabDni", QStringLiteral("21"));
        type(d, "DBEditBtvFrz", QStringLiteral("1000.10"));
        click(d, "BitBtnZapis");
        return d->result();
    });
    // Under the page's default window, December 2004 is refused with the one message and BOLN_BAZA
    // stays empty.
    click(page_.get(), "BitBtnBazaAdd");
    QCOMPARE(messages_.texts(),
             QStringList{QStringLiteral(" Грешени година и месец за база за изчисление на болничен  !")});
    QCOMPARE(value("select count(*) from BOLN_BAZA").toInt(), 0);
    // With the window for 200501, the same month is accepted, and the window's label starts at
    // 200407.
    page_->setBaseWindow(*baseWindowFor(QStringLiteral("200501")));
    click(page_.get(), "BitBtnBazaAdd");
    // The typed 1000.10 is stored as 1000.1, and the other-days count defaults to 0.
    QCOMPARE(value("select BRUTNO_LV from BOLN_BAZA").toDouble(), 1000.1);
    QCOMPARE(value("select OTR_DNI from BOLN_BAZA").toInt(), 0);
    QCOMPARE(find<QLabel>(page_.get(), "LbBzN")->text(), QStringLiteral("200407"));
    QCOMPARE(find<QTableView>(page_.get(), "DBGridBolnBazaView")->model()->rowCount(), 1);
    // The sick-pay statement over the base shown: the month's line and the averages.
    printed_.clear();
    click(page_.get(), "BitBtnFishBolnBaza");
    QCOMPARE(printed_.size(), 1);
    QStringList texts;
    for (const auto& t : printed_.first().pages.first().texts)
        texts << t.text;
    QVERIFY(texts.contains(QStringLiteral("Фиш за паричното обезщетение на")));
    QVERIFY(texts.contains(QStringLiteral("200412")));
    // The average is rounded to two decimals and printed with two spaces before the currency.
    QVERIFY2(texts.contains(QStringLiteral("47.62  лв.")), qPrintable(texts.join(u'|'))); // 1000.10 / 21
}

void TstLeaveSickWindows::leaveOrders() {
    // A leave with order number 17 and its booking from the year 2023 are written straight to the
    // tables, then reloaded by setPerson.
    exec(QStringLiteral(
        "insert into OTP_G (SHIFYR, N_DATA_OTP, K_DATA_OTP, DNI_OTP, NVID_OTP, ZAP_NUM) values (1, "
        "'2024-05-13', '2024-05-17', 5, 1, '17')"));
    exec(QStringLiteral(
        "insert into OTP_P (SHIFYR, N_DATA_OP, GGGGMM, DNI, GOD) values (1, '2024-05-13', '202405', "
        "5, 2023)"));
    page_->setPerson(1, person(), true);
    // Reads the newest printed model, so each check below sees only the last order.
    auto printedTexts = [this] {
        QStringList texts;
        for (const auto& t : printed_.last().pages.first().texts)
            texts << t.text;
        return texts;
    };
    click(page_.get(), "BitBtnZapOtp");
    QCOMPARE(printed_.size(), 1);
    // The plain order prints the year the days were booked from, 2023.
    QVERIFY(printedTexts().contains(QStringLiteral("2023")));
    QVERIFY(printedTexts().contains(QStringLiteral("Р А З Р Е Ш А В А М ")));
    // Interrupting: the days field shows, with its hint, and its days print.
    find<QRadioButton>(page_.get(), "RdVidZap1")->click();
    QVERIFY(!find<QLineEdit>(page_.get(), "EditDniPrek")->isHidden());
    QVERIFY(find<QLabel>(page_.get(), "LbZapHint")->text().startsWith(QStringLiteral("Преди прекратяване")));
    type(page_.get(), "EditDniPrek", QStringLiteral("3"));
    click(page_.get(), "BitBtnZapOtp");
    QVERIFY(printedTexts().contains(QStringLiteral("да се прекрати с  3 дни")));
    // The annulling kind hides the days field again and prints the annulment; three orders were
    // printed in all.
    find<QRadioButton>(page_.get(), "RdVidZap2")->click();
    QVERIFY(find<QLineEdit>(page_.get(), "EditDniPrek")->isHidden());
    click(page_.get(), "BitBtnZapOtp");
    QVERIFY(printedTexts().contains(QStringLiteral("А Н У Л И Р А М")));
    QCOMPARE(printed_.size(), 3);
}

// Each row gives the navigator's object name, the table column, a stored code and the name the
// column must show for it.
void TstLeaveSickWindows::kindsShownByName_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::newRow("leave") << "DBGridOtpG"
                           << "NVID_OTP" << 1 << "Основен платен годишен отпуск";
    QTest::newRow("sick leave") << "DBGridBolnG"
                                << "VID_BOLN" << 7 << "Бременност и раждане";
    QTest::newRow("document") << "DBGridBoln2007"
                              << "DOK_VID" << 8 << "Отглеждане на малко дете";
}

void TstLeaveSickWindows::kindsShownByName() {
    QFETCH(QString, grid);
    QFETCH(QString, column);
    QFETCH(int, code);
    QFETCH(QString, name);
    // The column index comes from the navigator model's fieldIndex; the delegate for that column
    // has to be a QStyledItemDelegate.
    auto* g = page_->findChild<DbGridNavigator*>(grid);
    const int c = g->model()->fieldIndex(column);
    auto* names = qobject_cast<QStyledItemDelegate*>(g->view()->itemDelegateForColumn(c));
    QVERIFY(names);
    // contains rather than equality, so a display text that adds to the name still matches.
    QVERIFY(names->displayText(code, QLocale()).contains(name));
}

QTEST_MAIN(TstLeaveSickWindows)
#include "tst_leave_sick_windows.moc"
