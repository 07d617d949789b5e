// The preview window: paging, zoom, saving the shown pages as PDF.
#include "ui/form_report_preview.h"
#include "ui/window_fit.h"

#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kolv::report;

class TstReportPreview : public QObject {
    Q_OBJECT
private slots:
    void pagingZoomAndPdf();
};

// Builds three pages, each with one text "Страница N" and one line, then checks the window's size,
// paging through the buttons, zoom and PDF export on that model.
void TstReportPreview::pagingZoomAndPdf() {
    PageModel model;
    model.title = QStringLiteral("Персонал");
    for (int i = 1; i <= 3; ++i)
        model.pages.append(
            Page{{{QRectF(20, 20, 100, 5), QStringLiteral("Страница %1").arg(i), HAlign::Left, 10, false}},
                 {{QPointF(20, 30), QPointF(190, 30), 0.3}}});
    // The expected size is 825 × 950 pixels, cut down to what availableWindowSize reports for this
    // screen.
    TFormReportPreview w(model);
    // A portrait page's size as far as the screen has room.
    QCOMPARE(w.size(), QSize(825, 950).boundedTo(kolv::ui::availableWindowSize(&w)));
    auto* label = w.findChild<QLabel*>(QStringLiteral("LbPage"));
    auto* next = w.findChild<QToolButton*>(QStringLiteral("BtnNext"));
    auto* prior = w.findChild<QToolButton*>(QStringLiteral("BtnPrior"));
    auto* last = w.findChild<QToolButton*>(QStringLiteral("BtnLast"));
    QVERIFY(label && next && prior && last);
    // The label counts pages from one, while currentPage() counts from zero: after BtnLast on
    // three pages it returns 2, and BtnNext is disabled there just as BtnPrior is on the first
    // page.
    QCOMPARE(label->text(), QStringLiteral("1 / 3"));
    QVERIFY(!prior->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(label->text(), QStringLiteral("2 / 3"));
    QTest::mouseClick(last, Qt::LeftButton);
    QCOMPARE(w.currentPage(), 2);
    QVERIFY(!next->isEnabled());

    QWidget* paper = w.findChild<QScrollArea*>(QStringLiteral("ScrollPage"))->widget();
    const int width100 = paper->width();
    auto* zoom = w.findChild<QComboBox*>(QStringLiteral("CmbZoom"));
    // The combo's item data holds the zoom factor, so findData(2.0) selects the 200 % entry; the
    // paper widget's width must then double, allowing one pixel for rounding.
    zoom->setCurrentIndex(zoom->findData(2.0));
    QCOMPARE(w.zoom(), 2.0);
    QVERIFY(qAbs(paper->width() - 2 * width100) <= 1);
    QVERIFY(!paper->grab().isNull());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
    QVERIFY(w.saveAsPdf(pdf));
    QProcess info;
    // Runs the external pdfinfo tool and waits up to 30 s; its "Pages:" line must show all three
    // model pages.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(info.readAllStandardOutput())
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\n"))));
}

QTEST_MAIN(TstReportPreview)
#include "tst_report_preview.moc"
