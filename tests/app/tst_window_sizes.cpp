// Every top-level window and dialog of the program on a 1366x768 screen: none is larger than the
// room the screen leaves (title bar and task bar counted), and every push button it shows lies
// inside it, so that no window comes back with its "Запис" below the screen. The main window is
// tried on each person's page.
#include "app/form_add_upd_firma.h"
#include "app/form_god_mes_f76.h"
#include "app/form_kolvetra.h"
#include "app/form_nomenkl.h"
#include "core/messages.h"
#include "declarations/form_deklaracia1.h"
#include "documents/form_view_ved.h"
#include "documents/form_view_zarab.h"
#include "payments/form_plategno.h"
#include "payroll/form_osig_proc_add_upd.h"
#include "personnel/form_add_dog.h"
#include "personnel/form_uvedomlenie_noi.h"
#include "tests/support/test_db.h"
#include "ui/dm_kolv_ls.h"
#include "ui/form_report_preview.h"
#include "ui/wheel_guard.h"
#include "ui/window_fit.h"
#include "worktime/form_add_f76.h"
#include "worktime/form_add_upd_boln2007.h"
#include "worktime/form_add_upd_boln_baza.h"
#include "worktime/form_add_upd_boln_g.h"
#include "worktime/form_add_upd_obezst_otp_zapl.h"
#include "worktime/form_add_upd_otp_g.h"
#include "worktime/form_boln_opis.h"
#include "worktime/form_f76_kor_print.h"
#include "worktime/form_f76_rekap_srspis.h"
#include "worktime/form_korekc_f76.h"
#include "worktime/form_prov_nvr.h"
#include "worktime/form_spr_ls.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

// Test object whose state is shared by every test function: initTestCase opens one database
// connection in dir_, both fits and mainWindowPages build their windows on it, and both pass each
// window to checkFits for the same three checks.
class TstWindowSizes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void fits_data();
    void fits();
    void mainWindowPages();

private:
    void checkFits(QWidget* w);

    // Holds the copied template database and its dbparams.ini; cleanupTestCase resets dm_ before
    // this folder is removed, so the connection is closed before its files go.
    QTemporaryDir dir_;
    std::unique_ptr<TDMKolvLs> dm_;
    // One messages object, given to every window the factories and the main window are built with.
    kolv::ScriptedMessages messages_{false};
};

namespace {
using Factory = std::function<QWidget*(TDMKolvLs*, kolv::Messages*)>;

// A page model with the given orientation and a single default-constructed page, which is enough
// for the preview window to lay out one sheet.
kolv::report::PageModel onePage(kolv::report::Orientation o) {
    kolv::report::PageModel m;
    m.orientation = o;
    m.pages.resize(1);
    return m;
}
} // namespace
// Lets QTest keep a std::function in a data column and hand it back through QFETCH;
// addColumn<Factory> needs the type registered.
Q_DECLARE_METATYPE(Factory)

void TstWindowSizes::initTestCase() {
    // Every size limit below comes from this screen, so the run stops here if the offscreen
    // platform did not take the 1366x768 screen that main describes.
    QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1366, 768));
    kolv::ui::installWheelGuard(qApp);
    QVERIFY(dir_.isValid());
    // copyTemplate reports success with a non-empty result, which is what this checks.
    QVERIFY(!kolv::test::copyTemplate(dir_.path()).isEmpty());
    // A dbparams.ini holding only the section header is written beside the copied database before
    // openConnection reads that folder.
    QFile ini(dir_.filePath(QStringLiteral("dbparams.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[IBConnection]\r\n");
    ini.close();
    dm_ = std::make_unique<TDMKolvLs>();
    QVERIFY(dm_->openConnection(dir_.path()).ok);
}

void TstWindowSizes::cleanupTestCase() {
    dm_.reset();
}

// The window is shown and exposed, and pending events are run so layouts have settled before any
// geometry is read; the sizes are then checked against the room the screen leaves for a window.
void TstWindowSizes::checkFits(QWidget* w) {
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCoreApplication::processEvents();
    const QSize room = kolv::ui::availableWindowSize(w);
    // Object name plus class name, so the message still identifies the window when its objectName
    // is empty.
    const QString name = w->objectName() + u' ' + QString::fromLatin1(w->metaObject()->className());
    // A window 1366x800, for example, fails with "name: 1366x800 on WxH", where WxH is the room.
    QVERIFY2(w->width() <= room.width() && w->height() <= room.height(),
             qPrintable(QStringLiteral("%1: %2x%3 on %4x%5")
                            .arg(name)
                            .arg(w->width())
                            .arg(w->height())
                            .arg(room.width())
                            .arg(room.height())));
    // Shown at its least size it still fits: nothing can be pushed off by the layout.
    const QSize least = w->minimumSizeHint().expandedTo(w->minimumSize());
    QVERIFY2(least.width() <= room.width() && least.height() <= room.height(),
             qPrintable(
                 QStringLiteral("%1 needs at least %2x%3").arg(name).arg(least.width()).arg(least.height())));
    // Every push button shown lies inside the window (buttons in a scrolling page excepted).
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        // Buttons hidden on pages that are not current are skipped; mainWindowPages reaches them
        // by making each page current in turn.
        if (!b->isVisibleTo(w))
            continue;
        // Any scroll area between the button and the window marks it as scrolled: its place is
        // relative to a viewport that can bring it into view.
        bool scrolled = false;
        for (QWidget* p = b->parentWidget(); p && p != w; p = p->parentWidget())
            scrolled = scrolled || qobject_cast<QAbstractScrollArea*>(p);
        if (scrolled)
            continue;
        // The button's top-left corner mapped into window coordinates, together with its size;
        // contains then needs the whole rectangle inside (0, 0, width, height), so a 30-pixel-high
        // button at y 750 in a window 760 high fails.
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        QVERIFY2(w->rect().contains(r), qPrintable(name + QStringLiteral(": button ") + b->objectName() +
                                                   u' ' + b->text() + QStringLiteral(" outside")));
    }
}

// Each row holds a factory that builds one window, ready to show, from the connection and messages
// object it is given; rows are named after the window class.
void TstWindowSizes::fits_data() {
    QTest::addColumn<Factory>("make");
    QTest::newRow("TFormGodMesF76") << Factory(
        [](TDMKolvLs* dm, kolv::Messages*) -> QWidget* { return new TFormGodMesF76(dm); });
    QTest::newRow("TFormNomenkl") << Factory(
        [](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* { return new TFormNomenkl(dm, m); });
    QTest::newRow("TFormAddUpdFirma") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* w = new TFormAddUpdFirma(m);
        // The company form is opened for changing on the first row of SmpFirma only when the
        // connection is open.
        if (dm->isOpen())
            w->openChanging(dm->db(), dm->SmpFirma->record(0));
        return w;
    });
    QTest::newRow("TFormAddDog") << Factory(
        [](TDMKolvLs*, kolv::Messages* m) -> QWidget* { return new TFormAddDog(m); });
    QTest::newRow("TFormAddF76") << Factory(
        [](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* { return new TFormAddF76(dm, m); });
    QTest::newRow("TFormKorekcF76") << Factory(
        [](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* { return new TFormKorekcF76(dm, m); });
    QTest::newRow("TFormF76KorPrint")
        << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* { return new TFormF76KorPrint(dm, m); });
    QTest::newRow("TFormOsigProcAddUpd") << Factory(
        [](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* { return new TFormOsigProcAddUpd(dm, m); });
    QTest::newRow("TFormAddUpdOtpG") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new TFormAddUpdOtpG(m);
        f->prepare(dm->db(), 1, QSqlRecord(), {});
        return f;
    });
    QTest::newRow("TFormAddUpdBoln2007") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new TFormAddUpdBoln2007(m);
        f->prepare(dm->db(), 1, QSqlRecord(), {});
        return f;
    });
    QTest::newRow("TFormAddUpdBolnG") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new TFormAddUpdBolnG(m);
        f->prepare(dm->db(), 1, QSqlRecord(), {}, 2009);
        return f;
    });
    QTest::newRow("TFormAddUpdBolnBaza") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new TFormAddUpdBolnBaza(m);
        f->prepare(dm->db(), QSqlRecord(), {}, {});
        return f;
    });
    QTest::newRow("TFormAddUpdObezstOtpZapl") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new TFormAddUpdObezstOtpZapl(m);
        f->prepare(dm->db(), QSqlRecord(), {});
        return f;
    });
    QTest::newRow("TFormViewVed") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new kolv::documents::TFormViewVed(m);
        f->openFor(dm->db(), 1, QStringLiteral("200903"));
        return f;
    });
    QTest::newRow("TFormViewZarab") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new kolv::documents::TFormViewZarab(m);
        f->openFor(dm->db(), 1);
        return f;
    });
    QTest::newRow("TFormBolnOpisPridrPismo") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new TFormBolnOpisPridrPismo(dm, m);
        f->prepare(1, QDate(2009, 3, 31));
        return f;
    });
    QTest::newRow("TFormPlategno") << Factory(
        [](TDMKolvLs*, kolv::Messages* m) -> QWidget* { return new kolv::payments::TFormPlategno(m); });
    QTest::newRow("TFormDeklaracia1") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new kolv::declarations::TFormDeklaracia1(dm, m);
        f->prepare(1, QStringLiteral("202404"), QDate(2024, 4, 1), QDate(2024, 5, 10));
        return f;
    });
    QTest::newRow("TFormUvedomlenieNOI") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new TFormUvedomlenieNOI(m);
        f->open(dm->db(), 1);
        return f;
    });
    QTest::newRow("TFormF76RekapSrSpis") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new TFormF76RekapSrSpis(dm, m);
        f->prepare(1, QStringLiteral("201001"));
        return f;
    });
    QTest::newRow("TFormProvNVr") << Factory([](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
        auto* f = new TFormProvNVr(dm, m);
        f->prepare(1, QStringLiteral("201001"));
        return f;
    });
    // One row per entry of refLists, named by its cliName, so every entry of that table gets its
    // own row; list is captured by value because info is gone by the time fits runs the factory.
    for (const kolv::worktime::RefListInfo& info : kolv::worktime::refLists())
        QTest::newRow(qPrintable(QStringLiteral("TFormSprLS ") + QString::fromLatin1(info.cliName)))
            << Factory([list = info.list](TDMKolvLs* dm, kolv::Messages* m) -> QWidget* {
                   auto* f = new TFormSprLS(dm, m);
                   f->prepare(list, 1);
                   return f;
               });
    QTest::newRow("TFormReportPreview portrait") << Factory([](TDMKolvLs*, kolv::Messages*) -> QWidget* {
        return new TFormReportPreview(onePage(kolv::report::Orientation::Portrait));
    });
    QTest::newRow("TFormReportPreview landscape") << Factory([](TDMKolvLs*, kolv::Messages*) -> QWidget* {
        return new TFormReportPreview(onePage(kolv::report::Orientation::Landscape));
    });
}

void TstWindowSizes::fits() {
    QFETCH(Factory, make);
    // The window is owned here, so it is deleted at the end of each row, including a row whose
    // checkFits failed and returned early.
    std::unique_ptr<QWidget> w(make(dm_.get(), &messages_));
    checkFits(w.get());
}

// The main window on every person's page: the widest page sets its least width.
void TstWindowSizes::mainWindowPages() {
    TFormKolvetra w(dm_.get(), &messages_);
    // The working folder is set before the first check, so the window is measured as it is once
    // set up on the test's database folder.
    w.setWorkingDir(dir_.path());
    checkFits(&w);
    // Found by its objectName; the QVERIFY fails if the tab widget is renamed or missing.
    auto* pages = w.findChild<QTabWidget*>(QStringLiteral("PagCtrKolvetraLS"));
    QVERIFY(pages);
    // Each page is made current before its check, because checkFits skips buttons that are not
    // visible and only the current page's buttons are.
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        checkFits(&w);
    }
}

// A 1366x768 screen for the offscreen platform.
int main(int argc, char** argv) {
    // config must outlive the QApplication built below, because the offscreen platform reads
    // screen.json when the application starts.
    QTemporaryDir config;
    const QString path = config.filePath(QStringLiteral("screen.json"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    // A single screen at the origin with 96 dpi and a device pixel ratio of 1, so logical and
    // device pixels are the same.
    f.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1366, "height": 768,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    // The platform must be chosen before QApplication is constructed; after that the environment
    // variable has no effect.
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
    QApplication app(argc, argv);
    TstWindowSizes t;
    // argc and argv are passed on so the usual QtTest options, such as choosing test functions,
    // still work.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_window_sizes.moc"
