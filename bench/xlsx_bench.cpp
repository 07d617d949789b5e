// Spreadsheet export: a payroll view of N persons with 80 columns (texts, whole numbers,
// amounts, dates) written as an .xlsx workbook. Prints the time of the write.
#include "export/xlsx_workbook.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The first argument gives the person count; a non-numeric argument gives 0 rows, and with no
    // argument 5000 persons are generated.
    const int persons = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 5000;
    using kolv::xlsx::CellKind;
    kolv::xlsx::Table t;
    // Five leading columns plus the 75 added below make 80; only IMEPREZFAM has a non-empty second
    // text.
    t.columns = {{QStringLiteral("SHIFYR"), {}, CellKind::Auto},
                 {QStringLiteral("EGN"), {}, CellKind::Text},
                 {QStringLiteral("IMEPREZFAM"), QStringLiteral("Име, презиме, фамилия"), CellKind::Text},
                 {QStringLiteral("GGGGMM"), {}, CellKind::Text},
                 {QStringLiteral("DOG_DATE"), {}, CellKind::Auto}};
    for (int c = 0; c < 75; ++c)
        t.columns.append({QStringLiteral("SUMA_%1").arg(c), {}, CellKind::Auto});
    for (int p = 1; p <= persons; ++p) {
        // The EGN is 7501010000 plus p, padded to ten digits; for example, p = 42 gives
        // "7501010042". The date cycles through 700 days.
        QVariantList row = {p, QStringLiteral("%1").arg(7501010000LL + p, 10, 10, QChar(u'0')),
                            QStringLiteral("Александра Константинова Христова %1").arg(p),
                            QStringLiteral("200903"), QDate(2008, 1, 1).addDays(p % 700)};
        for (int c = 0; c < 75; ++c)
            row.append(c % 5 == 0 ? QVariant() : QVariant(double((p * 37 + c * 101) % 250000) / 100.0));
        t.rows.append(row);
    }
    QTemporaryDir dir;
    QElapsedTimer timer;
    // Only writeWorkbook is timed; building the table is outside the measured span.
    timer.start();
    QString error;
    // On failure, the writer's message goes to stderr and the exit code is 1.
    if (!kolv::xlsx::writeWorkbook(dir.filePath(QStringLiteral("view.xlsx")), t, &error)) {
        QTextStream(stderr) << error << Qt::endl;
        return 1;
    }
    QTextStream(stdout) << "payroll view, " << persons << " rows x " << t.columns.size()
                        << " columns to .xlsx:  " << timer.elapsed() << " ms   (target < 2000)" << Qt::endl;
    return 0;
}
