// The bank page: its defaults, "Извеждане", corrections in the grid that change the list and its
// totals only, and "Запис TXT": cancelling the folder writes nothing, an unknown BIC and an empty
// list are said and write nothing, the file of the corrected list is written into the folder.
#include "app/standard_reports.h"
#include "core/messages.h"
#include "payments/bank_page.h"
#include "tests/payments/bank_fixture.h"
#include "tests/support/test_db.h"
#include "tests/support/xlsx_read.h"
#include "ui/export_action.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

using namespace kolv;
using namespace kolv::payments;
using Kind = ScriptedMessages::Kind;

class TstBankPage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void defaults();
    void correctionsChangeTheListOnly();
    void writeFile();
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void exportExcel();

private:
    // Logs the name of a missing child; callers use the result directly.
    template <class W> W* find(const char* name) {
        W* w = page_->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qWarning("no %s", name);
        return w;
    }
    void click(const char* name) { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    // Returns and clears the recorded messages, so each check counts only what the page said since
    // the last call.
    QList<ScriptedMessages::Entry> takeMessages() {
        const auto e = messages_.entries();
        messages_.clear();
        return e;
    }

    QTemporaryDir dir_;
    QSqlDatabase db_;
    ScriptedMessages messages_;
    TBankPage* page_ = nullptr;
    QString folder_; // what the folder dialog answers; empty: cancelled
    // Counts how often the page asked for a folder; a refusal expects 0, because the checks come
    // before the question.
    int asked_ = 0;
};

void TstBankPage::initTestCase() {
    app::installReportSources();
    QVERIFY(dir_.isValid());
    db_ = test::openCopy(dir_.path(), QStringLiteral("bankpage"));
    QVERIFY(db_.isOpen());
    QVERIFY(test::fillBankFixture(db_));
}

void TstBankPage::init() {
    // A new page is made for each test function and reports through the scripted messages.
    page_ = new TBankPage(&messages_);
    page_->chooseFolder = [this](const QString&) {
        ++asked_;
        return folder_;
    };
    page_->resize(900, 600);
    page_->show();
    // Anything the page says while it opens is cleared, so tests count only their own messages.
    page_->enter(db_, 1, QStringLiteral("200903"));
    messages_.clear();
    asked_ = 0;
}

void TstBankPage::cleanup() {
    delete page_;
    page_ = nullptr;
    // Sets the paying bank back to 2 after the row that changes it.
    KOLV_VERIFY_EXEC(db_, QStringLiteral("UPDATE FIRMI SET NUMBANKA_ZAPL = 2 WHERE NUMFIRMA = 1"));
}

void TstBankPage::defaults() {
    QCOMPARE(find<QComboBox>("CmbBoxBanka")->currentData().toInt(), 2);
    QCOMPARE(find<QComboBox>("CmbBoxGodMes")->currentData().toString(), QStringLiteral("200903"));
    QVERIFY(find<QRadioButton>("RdBtnZaplata")->isChecked());
    QCOMPARE(find<QDateEdit>("DateBankaTXT")->date(), QDate::currentDate());
    QCOMPARE(find<QComboBox>("CmbBoxKodValuta")->currentText(), QStringLiteral("BGN"));
    QCOMPARE(find<QLineEdit>("EditRegNum")->text(), QStringLiteral("000001"));
    QCOMPARE(find<QComboBox>("CmbBoxFormatFile")->currentText(), QStringLiteral("DOS - CP866"));
    auto* reason = find<QLineEdit>("EditOsnZaPlastane");
    QCOMPARE(reason->text(), QStringLiteral("Заплата за месец Март 2009"));
    // The reason field takes at most 52 characters.
    QCOMPARE(reason->maxLength(), 52);
    // The reason follows the payment kind and the month chosen.
    find<QRadioButton>("RdBtnAvans")->setChecked(true);
    QCOMPARE(reason->text(), QStringLiteral("Аванс за месец Март 2009"));
    auto* month = find<QComboBox>("CmbBoxGodMes");
    const int april = month->findData(QStringLiteral("200904"));
    month->setCurrentIndex(april);
    // The signal is sent by hand, because setCurrentIndex does not send activated, and the reason
    // follows the month only on that signal.
    emit month->activated(april);
    QCOMPARE(reason->text(), QStringLiteral("Аванс за месец Април 2009"));
}

void TstBankPage::correctionsChangeTheListOnly() {
    click("BitBtnIzvejdane");
    QAbstractItemModel* model = find<QTableView>("DBGridBankaTXT")->model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, 2).data().toString(),
             QStringLiteral("Александра Константинова Христодулопулос"));
    // The total is 1234.50 + 950.00 = 2184.50.
    QCOMPARE(find<QLabel>("LbObstaSuma")->text(), QStringLiteral("2184.50"));
    QCOMPARE(find<QLabel>("LbBroiReda")->text(), QStringLiteral("2"));
    // A refused amount leaves the row as it was and says why.
    QVERIFY(!model->setData(model->index(1, 5), QStringLiteral("0")));
    QCOMPARE(takeMessages().size(), 1);
    QVERIFY(!model->setData(model->index(1, 5), QStringLiteral("12.345")));
    QCOMPARE(model->index(1, 5).data().toString(), QStringLiteral("950.00"));
    // A decimal comma is accepted; the total becomes 1234.50 + 100.50 = 1335.00.
    QVERIFY(model->setData(model->index(1, 5), QStringLiteral("100,5")));
    QCOMPARE(find<QLabel>("LbObstaSuma")->text(), QStringLiteral("1335.00"));
    // The row of Александра is selected, so the delete button removes her, leaving only Иван at
    // 100.50.
    find<QTableView>("DBGridBankaTXT")->setCurrentIndex(model->index(0, 2));
    click("BitBtnIztrRed");
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(find<QLabel>("LbObstaSuma")->text(), QStringLiteral("100.50"));
    QCOMPARE(find<QLabel>("LbBroiReda")->text(), QStringLiteral("1"));
    QCOMPARE(page_->rows().first().sumaZapol, 100.5);
    // The payroll is untouched.
    QCOMPARE(test::value(db_, QStringLiteral("SELECT SUMA_ZAPOL FROM VEDOMOST WHERE SHIFYR = 1")).toDouble(),
             950.0);
    QCOMPARE(test::value(db_, QStringLiteral("SELECT COUNT(*) FROM VEDOMOST WHERE SHIFYR = 2")).toInt(), 1);
}

void TstBankPage::writeFile() {
    QTemporaryDir out;
    click("BitBtnIzvejdane");
    QAbstractItemModel* model = find<QTableView>("DBGridBankaTXT")->model();
    // Иван's amount becomes 100.5, so the header total becomes 1234.50 + 100.50 = 1335.00.
    QVERIFY(model->setData(model->index(1, 5), QStringLiteral("100.5")));
    find<QDateEdit>("DateBankaTXT")->setDate(QDate(2008, 3, 5));

    // Cancelled: nothing written, nothing said.
    folder_.clear();
    click("BitBtnZapisTXT");
    QCOMPARE(asked_, 1);
    QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
    QVERIFY(takeMessages().isEmpty());

    folder_ = out.path();
    click("BitBtnZapisTXT");
    QFile f(QDir(out.path()).filePath(QStringLiteral("MPLSSAL.TXT")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file has two persons, so splitting on '\n' gives 4 parts: header, two rows and the empty
    // part after the last CRLF.
    const QList<QByteArray> lines = f.readAll().split('\n');
    QCOMPARE(lines.size(), 4); // header, two persons, nothing after the last CRLF
    // The header starts with the date from the date field, then the IBAN, then the corrected total
    // padded with spaces.
    QVERIFY(lines.at(0).startsWith("20080305BG80BNBG96611020345678"
                                   "1335.00 "));
    // The line of Иван, the second row, holds the corrected amount.
    QVERIFY(lines.at(2).contains("100.50 "));
    const auto said = takeMessages();
    QCOMPARE(said.size(), 1);
    // After a successful write the page says so once, naming the file.
    QVERIFY(said.first().text.contains(QStringLiteral("MPLSSAL.TXT")));
}

void TstBankPage::refusalsWriteNothing_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("month");
    QTest::addColumn<bool>("load");
    QTest::addColumn<QString>("message");
    // Without "Извеждане" no list is loaded, and writing is refused as for an empty list.
    QTest::newRow("not loaded") << QString() << "200903" << false
                                << QStringLiteral("Липсват данни за запис !");
    QTest::newRow("empty list") << QString() << "200905" << true
                                << QStringLiteral("Липсват данни за запис !");
    QTest::newRow("unknown BIC") << QStringLiteral("UPDATE FIRMI SET NUMBANKA_ZAPL = 7 WHERE NUMFIRMA = 1")
                                 << "200903" << true
                                 << QStringLiteral(" Няма формат на файл за банка с BIC RZBBBGSF ?!");
}

void TstBankPage::refusalsWriteNothing() {
    QFETCH(QString, sql);
    QFETCH(QString, month);
    QFETCH(bool, load);
    QFETCH(QString, message);
    if (!sql.isEmpty())
        KOLV_VERIFY_EXEC(db_, sql);
    auto* months = find<QComboBox>("CmbBoxGodMes");
    months->setCurrentIndex(months->findData(month));
    if (load)
        click("BitBtnIzvejdane");
    QTemporaryDir out;
    folder_ = out.path();
    click("BitBtnZapisTXT");
    QCOMPARE(asked_, 0);
    // Hidden files are listed too, so no leftover of an aborted write can go unseen.
    QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    const auto said = takeMessages();
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.first().text, message);
}

// "Excel": the list as the grid shows it, corrections included, into the workbook the clerk
// names; an empty list is said and writes nothing; no program to open it leaves the file.
void TstBankPage::exportExcel() {
    QTemporaryDir out;
    QString proposed;
    QString answer;
    QStringList opened;
    // The chooser records the path the page proposes and returns answer; an empty answer means
    // cancelled.
    ui::setSpreadsheetFileChooser([&](QWidget*, const QString& p) {
        proposed = p;
        return answer;
    });
    // The opener records the path and returns false, as when no program can open it.
    ui::setSpreadsheetOpener([&](const QString& p) {
        opened << p;
        return false;
    });

    // Before any list is loaded, Excel only says there is no data, and the file chooser is never
    // shown.
    click("BitBtnExcel");
    QCOMPARE(takeMessages(), (QList<ScriptedMessages::Entry>{
                                 {Kind::Inform, QStringLiteral("Няма данни за екпорт в Excel !")}}));
    QVERIFY(proposed.isEmpty());

    click("BitBtnIzvejdane");
    QAbstractItemModel* model = find<QTableView>("DBGridBankaTXT")->model();
    QVERIFY(model->setData(model->index(1, 5), QStringLiteral("100.5")));
    click("BitBtnExcel"); // cancelled: nothing written, nothing asked
    // The proposed name is "Банка" and today's date as dd.MM.yyyy, with the .xlsx extension.
    QVERIFY(
        proposed.endsWith(QStringLiteral("Банка %1.xlsx").arg(QDate::currentDate().toString("dd.MM.yyyy"))));
    QVERIFY(takeMessages().isEmpty());

    // The answer has no extension, so ".xlsx" is added to it.
    answer = out.filePath(QStringLiteral("банка"));
    // Answers yes to "open the file?"; the opener then fails, the page warns, and the file stays.
    messages_.queueAnswer(true);
    click("BitBtnExcel");
    const QString path = answer + QStringLiteral(".xlsx");
    QCOMPARE(opened, QStringList{path});
    QCOMPARE(takeMessages(), (QList<ScriptedMessages::Entry>{
                                 {Kind::Ask, QStringLiteral("Отваряне на файла ?")},
                                 {Kind::Warn, QStringLiteral("Не е намерен инсталиран офис пакет!")}}));
    const test::XlsxSheet s = test::readXlsx(path);
    QVERIFY2(s.error.isEmpty(), qPrintable(s.error));
    QCOMPARE(s.row(1), (QStringList{"Шифър", "ЕГН", "Име, презиме, фамилия", "BIC", "IBAN", "Сума"}));
    // Three rows: the header row and the two persons.
    QCOMPARE(s.rowCount, 3);
    // Sheet rows start at 1 and columns at 0, so sheet column 2 is the name, as in grid column 2.
    for (int r = 2; r <= 3; ++r)
        QCOMPARE(s.cell(r, 2).value, model->index(r - 2, 2).data().toString());
    // The corrected amount is written as the number 100.5 with the format 0.00, not as text.
    QCOMPARE(s.cell(3, 5).value, QStringLiteral("100.5"));
    QCOMPARE(s.cell(3, 5).format, QStringLiteral("0.00"));
    // EGN (column 1) and IBAN (column 4) are stored as text.
    QVERIFY(s.cell(2, 1).text && s.cell(2, 4).text);
    ui::setSpreadsheetFileChooser({});
    ui::setSpreadsheetOpener({});
}

QTEST_MAIN(TstBankPage)
#include "tst_bank_page.moc"
