// Times of the personnel list of 1,000 persons: layout into the page model, and the PDF.
// Run: QT_QPA_PLATFORM=offscreen build/bench/report_bench
#include "export/report_layout.h"
#include "export/report_render.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

using namespace kolv::report;

namespace {

// Builds n rows with the same fields and varies some values by i so the rows differ. For i = 42:
// the name at index 42 % 5 = 2, EGN "7501000042", LK "640000042", and dates 42 days after
// 2009-01-01.
DataSet persons(int n) {
    DataSet set;
    const QStringList names = {QStringLiteral("Яна"), QStringLiteral("Борис"), QStringLiteral("Ангел"),
                               QStringLiteral("Виктория"), QStringLiteral("Георги")};
    for (int i = 1; i <= n; ++i) {
        // i % 365 keeps the dates within one year, so i = 365 comes back to 2009-01-01.
        const QDateTime day = QDate(2009, 1, 1).addDays(i % 365).startOfDay();
        set.rows.append({{QStringLiteral("SHIFYR"), i},
                         {QStringLiteral("IME_FIRMA"), QStringLiteral("Морско Око ООД")},
                         {QStringLiteral("IME"), names.at(i % names.size())},
                         {QStringLiteral("PREZ"), QStringLiteral("Иванов")},
                         {QStringLiteral("FAM"), QStringLiteral("Константинова")},
                         {QStringLiteral("EGN"), QStringLiteral("7501%1").arg(i, 6, 10, QLatin1Char('0'))},
                         {QStringLiteral("IME_GRAGDANSTVO"), QStringLiteral("България")},
                         {QStringLiteral("LK"), QStringLiteral("64%1").arg(i, 7, 10, QLatin1Char('0'))},
                         {QStringLiteral("LK_DATE"), day},
                         {QStringLiteral("LK_RPU_GRAD"), QStringLiteral("Добрич")},
                         {QStringLiteral("TELEFON"), QStringLiteral("0888 123 456")},
                         {QStringLiteral("OBLAST_IME"), QStringLiteral("Варна")},
                         {QStringLiteral("POST_COD"), 9000},
                         {QStringLiteral("GRAD"), QStringLiteral("Варна")},
                         {QStringLiteral("ADRES"), QStringLiteral("ул. Цар Симеон Първи 112, вх. Б")},
                         {QStringLiteral("DOG_NUM"), i},
                         {QStringLiteral("DOG_DATE"), day},
                         {QStringLiteral("V_SILA_DATE"), day},
                         {QStringLiteral("SR_RAB_DATE"), QVariant(QMetaType(QMetaType::QDateTime))},
                         {QStringLiteral("DLYGNOST"), QStringLiteral("Счетоводител")},
                         {QStringLiteral("KOD_NKPD"), QStringLiteral("33133001")},
                         {QStringLiteral("IME_CEH"), QStringLiteral("Администрация")},
                         {QStringLiteral("IME_ZVENO"), QStringLiteral("Счетоводство")},
                         {QStringLiteral("ZAPLATA"), 1000 + i * 0.5},
                         {QStringLiteral("VID_OSIGUREN_IME"), QStringLiteral("Работници и служители")},
                         {QStringLiteral("PENSIONER_DA_NE"), QStringLiteral("НЕ")},
                         {QStringLiteral("UVO_DATE"), QVariant(QMetaType(QMetaType::QDateTime))},
                         {QStringLiteral("IMEBANKA_BOLN"), QStringLiteral("Банка ДСК")},
                         {QStringLiteral("SMETKA_BOLN"), QStringLiteral("BG80BNBG96611020345678")},
                         {QStringLiteral("IMEBANKA_ZAPL"), QStringLiteral("Банка ДСК")},
                         {QStringLiteral("SMETKA_ZAPL"), QStringLiteral("BG80BNBG96611020345678")}});
    }
    return set;
}

// Calls f runs times and returns the shortest wall time in ms. If runs is 0 or less, it returns
// -1.
template <typename F> qint64 bestOf(int runs, F f) {
    qint64 best = -1;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        const qint64 ms = t.elapsed();
        // The first run always sets best, and later runs replace it only when shorter.
        if (best < 0 || ms < best)
            best = ms;
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless the caller chose a platform, so the bench needs no display. The variable
    // must be set before QGuiApplication is constructed, which is when it is read.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    ReportTemplate t;
    QString error;
    // Without the template there is nothing to lay out, so the bench prints the error and exits
    // with 1.
    if (!loadTemplate(QStringLiteral("RvPrPersFirma"), &t, &error)) {
        out << error << Qt::endl;
        return 1;
    }
    // The 1,000 rows are bound under the name PERSFIRMA.
    const ReportData data{{QStringLiteral("PERSFIRMA"), persons(1000)}};
    LayoutOptions options;
    options.measure = fontMeasure();
    PageModel model;
    // The lambda captures by reference and overwrites model on each run. Afterwards model holds
    // the last run's layout, and the page and text counts and the PDF runs use it.
    const qint64 layoutMs = bestOf(5, [&] { model = layoutReport(t, data, options); });
    qsizetype texts = 0;
    // Counts text items over all pages.
    for (const Page& p : model.pages)
        texts += p.texts.size();
    out << "personnel list, 1,000 persons, to the page model, best of 5:  " << layoutMs << " ms   ("
        << model.pages.size() << " pages, " << texts << " texts)" << Qt::endl;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    // All three runs write to the same path, and the size below is read after the last one.
    const qint64 pdfMs = bestOf(3, [&] { renderToPdf(model, pdf); });
    // size / 1024 is integer division, so 1,500 bytes print as 1 KiB.
    out << "the same pages to PDF, best of 3:  " << pdfMs << " ms   (" << QFileInfo(pdf).size() / 1024
        << " KiB; target with layout < 1000)" << Qt::endl;
    // Layout is inside the timed lambda here, so this figure is the combined time the "with
    // layout" target refers to.
    const qint64 bothMs = bestOf(3, [&] { renderToPdf(layoutReport(t, data, options), pdf); });
    out << "layout and PDF together, best of 3:  " << bothMs << " ms" << Qt::endl;
    return 0;
}
