// The report engine without database or printer: expressions, templates, layout into pages.
#include "app/standard_reports.h"
#include "export/report_data.h"
#include "export/report_layout.h"
#include "export/report_template.h"

#include <QtTest>

using namespace kolv::report;

class TstReportEngine : public QObject {
    Q_OBJECT
private slots:
    void evaluateExpression_data();
    void evaluateExpression();
    void refuseBadExpression_data();
    void refuseBadExpression();
    void programTemplatesLoad_data();
    void programTemplatesLoad();
    void bandRepeatsAcrossPages();
    void twoRegionsPrintTheSameTwice();
    void memoWrapsAndPushesItemsDown();
    void blocksKeepTogether();
};

namespace {

QDateTime midnight(int y, int m, int d) {
    return QDate(y, m, d).startOfDay();
}

ReportTemplate parse(const char* xml) {
    ReportTemplate t;
    QString error;
    if (!parseTemplate(QByteArray(xml), &t, &error))
        qFatal("template: %s", qPrintable(error));
    return t;
}

DataSet namedRows(int n, const QString& prefix = QStringLiteral("Р")) {
    DataSet set;
    for (int i = 1; i <= n; ++i)
        set.rows.append({{QStringLiteral("NAME"), prefix + QString::number(i)}});
    return set;
}

} // namespace

void TstReportEngine::evaluateExpression_data() {
    QTest::addColumn<QString>("expr");
    QTest::addColumn<QString>("expected");
    QTest::newRow("literal") << "\"Договор № - \""
                             << "Договор № - ";
    QTest::newRow("fields and blanks") << "IME + \"  \" + FAM"
                                       << "Иван  Петров";
    QTest::newRow("names ignore case") << "ime+fam"
                                       << "ИванПетров";
    QTest::newRow("timestamp as date") << "\"издадена на:  \" + LK_DATE"
                                       << "издадена на:  11.05.2009";
    QTest::newRow("date") << "DOG_DATE"
                          << "01.02.2003";
    QTest::newRow("number general form") << "\"Заплата \" + ZAPLATA"
                                         << "Заплата 1200.5";
    QTest::newRow("whole double") << "ZAPLATA2"
                                  << "900";
    QTest::newRow("integer") << "DOG_NUM + \" /\""
                             << "7 /";
    QTest::newRow("null date prints nothing") << "\"Освободен на - \" + UVO_DATE + \";\""
                                              << "Освободен на - ;";
    QTest::newRow("null text prints nothing") << "\"[\" + TELEFON + \"]\""
                                              << "[]";
    QTest::newRow("other view") << "\"гр. \" + Firma.KorespGrad"
                                << "гр. Варна";
    QTest::newRow("view without rows") << "\"<\" + Prazen.IME + \">\""
                                       << "<>";
    QTest::newRow("running number") << "PIVar.N1"
                                    << "3";
    QTest::newRow("page") << "\"стр. \" + Report.CurrentPage"
                          << "стр. 2";
    QTest::newRow("today") << "Report.DateShort"
                           << "01.06.2009";
    QTest::newRow("plus inside a literal") << "\"a + b\""
                                           << "a + b";
    QTest::newRow("single quotes, doubled quote") << "'д''Артанян' + \"\"\"\""
                                                  << "д'Артанян\"";
}

void TstReportEngine::evaluateExpression() {
    QFETCH(QString, expr);
    QFETCH(QString, expected);
    const Row row{{QStringLiteral("IME"), QStringLiteral("Иван")},
                  {QStringLiteral("FAM"), QStringLiteral("Петров")},
                  {QStringLiteral("LK_DATE"), midnight(2009, 5, 11)},
                  {QStringLiteral("DOG_DATE"), QDate(2003, 2, 1)},
                  {QStringLiteral("ZAPLATA"), 1200.5},
                  {QStringLiteral("ZAPLATA2"), 900.0},
                  {QStringLiteral("DOG_NUM"), 7},
                  {QStringLiteral("UVO_DATE"), QVariant(QMetaType(QMetaType::QDateTime))},
                  {QStringLiteral("TELEFON"), QVariant(QMetaType(QMetaType::QString))}};
    const Row firma{{QStringLiteral("KORESPGRAD"), QStringLiteral("Варна")}};
    const QHash<QString, const Row*> views{{QStringLiteral("FIRMA"), &firma},
                                           {QStringLiteral("PRAZEN"), nullptr}};
    QStringList missing;
    EvalContext ctx;
    ctx.row = &row;
    ctx.views = &views;
    ctx.runningNumber = 3;
    ctx.currentPage = 2;
    ctx.today = QDate(2009, 6, 1);
    ctx.missing = &missing;
    Expression e;
    QString error;
    QVERIFY2(parseExpression(expr, &e, &error), qPrintable(error));
    QCOMPARE(evaluate(e, ctx), expected);
    QCOMPARE(missing, QStringList());

    // A name no row holds prints nothing and is reported.
    QVERIFY(parseExpression(QStringLiteral("\"x\" + NOSUCH + Firma.NOSUCH2"), &e));
    QCOMPARE(evaluate(e, ctx), QStringLiteral("x"));
    QCOMPARE(missing, QStringList({QStringLiteral("NOSUCH"), QStringLiteral("FIRMA.NOSUCH2")}));
}

void TstReportEngine::refuseBadExpression_data() {
    QTest::addColumn<QString>("expr");
    QTest::newRow("empty") << "  ";
    QTest::newRow("unterminated literal") << "\"abc + IME";
    QTest::newRow("trailing plus") << "IME +";
    QTest::newRow("leading plus") << "+ IME";
    QTest::newRow("double plus") << "IME + + FAM";
    QTest::newRow("missing plus") << "IME FAM";
    QTest::newRow("name starting with a digit") << "1IME";
    QTest::newRow("two points") << "A.B.C";
    QTest::newRow("other operator") << "IME - FAM";
}

void TstReportEngine::refuseBadExpression() {
    QFETCH(QString, expr);
    QString error;
    QVERIFY(!parseExpression(expr, nullptr, &error));
    QVERIFY(!error.isEmpty());
}

void TstReportEngine::programTemplatesLoad_data() {
    QTest::addColumn<QString>("project");
    const QStringList names = templateNames();
    QVERIFY(names.contains(QStringLiteral("RvPrPersFirma")) && names.contains(QStringLiteral("RvPrFirmi")));
    for (const QString& n : names)
        QTest::newRow(qPrintable(n)) << n;
}

void TstReportEngine::programTemplatesLoad() {
    // Every connection of a template is registered by one of the subsystems.
    static const DataRegistry program = kolv::app::standardReportSources();
    // No subsystem takes another's connection name.
    QVERIFY2(program.registeredTwice().isEmpty(), qPrintable(program.registeredTwice().join(u',')));
    QFETCH(QString, project);
    ReportTemplate t;
    QString error;
    QVERIFY2(loadTemplate(project, &t, &error), qPrintable(error));
    QCOMPARE(t.project, project);
    QVERIFY(t.engine == QLatin1String(kEnginePortrait) || t.engine == QLatin1String(kEngineLandscape));
    for (const ReportView& v : t.views)
        QVERIFY2(program.contains(v.connection), qPrintable(v.connection));
}

// Header with the current row of the band's view, a band without a view printed once, a data
// band numbered by PIVar.N1 through the page breaks, the page number in the footer.
void TstReportEngine::bandRepeatsAcrossPages() {
    const ReportTemplate t = parse(R"(<report project="T" engine="RvSystemPortret">
      <view name="L" connection="X"/>
      <page margin-left="10" margin-top="10" margin-right="10" margin-bottom="10" font-size="10"/>
      <header height="10"><data x="0" y="0">L.NAME</data></header>
      <band height="20"><text x="0" y="0">Начало</text></band>
      <band view="L" height="50"><data x="0" y="0">PIVar.N1 + ". " + NAME</data></band>
      <footer height="7"><data x="0" y="0">"стр. " + Report.CurrentPage</data></footer>
    </report>)");
    // 277 mm between the margins, 260 for the bands: the once-band and 4 rows, then 5 rows a page.
    const PageModel m = layoutReport(t, {{QStringLiteral("L"), namedRows(12)}});
    QCOMPARE(m.pages.size(), 3);
    QCOMPARE(m.pageTexts(0), QStringList({"Р1", "Начало", "1. Р1", "2. Р2", "3. Р3", "4. Р4", "стр. 1"}));
    QCOMPARE(m.pageTexts(1), QStringList({"Р5", "5. Р5", "6. Р6", "7. Р7", "8. Р8", "9. Р9", "стр. 2"}));
    QCOMPARE(m.pageTexts(2), QStringList({"Р10", "10. Р10", "11. Р11", "12. Р12", "стр. 3"}));
    QCOMPARE(m.pages.at(1).texts.first().rect.top(), 10.0); // header at the top margin
    QCOMPARE(m.pages.at(1).texts.at(1).rect.top(), 20.0);   // first row right under it
    QCOMPARE(m.pages.at(1).texts.last().rect.top(), 280.0); // footer: 287 - 7
    QVERIFY(m.missingFields.isEmpty());

    // No rows: the page still prints its fixed parts once.
    const PageModel empty = layoutReport(t, {{QStringLiteral("L"), DataSet{}}});
    QCOMPARE(empty.pages.size(), 1);
    QCOMPARE(empty.pageTexts(0), QStringList({"Начало", "стр. 1"}));
}

// Two copies of an order on one sheet: the second region repeats the first, half a page lower,
// also on the pages after a break.
void TstReportEngine::twoRegionsPrintTheSameTwice() {
    const ReportTemplate t = parse(R"(<report project="T" engine="RvSystemPortret">
      <view name="F" connection="X"/>
      <view name="L" connection="Y"/>
      <page margin-left="10" margin-top="10" margin-right="10" margin-bottom="11" regions="2"/>
      <band height="40">
        <text x="0" y="0" align="center" bold="1">З А П О В Е Д</text>
        <data x="0" y="10">"Фирма " + F.NAME</data>
        <line x="0" y="30" x2="190" y2="30"/>
      </band>
      <band view="L" height="30"><data x="5" y="0">PIVar.N1 + " " + NAME</data></band>
    </report>)");
    // Region: (297 - 21) / 2 = 138 mm: the order's 40 and three rows, then a second page.
    const PageModel m = layoutReport(t, {{QStringLiteral("F"), namedRows(1, QStringLiteral("Алфа"))},
                                         {QStringLiteral("L"), namedRows(5)}});
    const double region = 138;
    QCOMPARE(m.pages.size(), 2);
    const QStringList first = {"З А П О В Е Д", "Фирма Алфа1", "1 Р1", "2 Р2", "3 Р3"};
    QCOMPARE(m.pageTexts(0), first + first);
    QCOMPARE(m.pageTexts(1), QStringList({"4 Р4", "5 Р5", "4 Р4", "5 Р5"}));
    for (const Page& p : m.pages) {
        const qsizetype n = p.texts.size() / 2;
        for (qsizetype i = 0; i < n; ++i) {
            QCOMPARE(p.texts.at(i + n).text, p.texts.at(i).text);
            QCOMPARE(p.texts.at(i + n).rect, p.texts.at(i).rect.translated(0, region));
            QVERIFY(p.texts.at(i).rect.bottom() <= 10 + region);
        }
    }
    QCOMPARE(m.pages.at(0).lines.size(), 2);
    QCOMPARE(m.pages.at(0).lines.at(1).from.y(), m.pages.at(0).lines.at(0).from.y() + region);
}

void TstReportEngine::memoWrapsAndPushesItemsDown() {
    const ReportTemplate t = parse(R"(<report project="T" engine="RvSystemPortret">
      <view name="L" connection="X"/>
      <page margin-left="0" margin-top="0" margin-right="0" margin-bottom="0"/>
      <band view="L" height="10">
        <memo x="0" y="0" w="10" h="4">NAME</memo>
        <data x="20" y="2">"beside"</data>
        <data x="0" y="5">"below"</data>
      </band>
    </report>)");
    DataSet rows;
    rows.rows = {{{QStringLiteral("NAME"), QStringLiteral("aaaa  bbb cccc dd")}},
                 {{QStringLiteral("NAME"), QStringLiteral("x")}}};
    LayoutOptions o;
    o.measure = [](const QString& s, double, bool) { return double(s.size()); }; // 1 mm a letter
    const PageModel m = layoutReport(t, {{QStringLiteral("L"), rows}}, o);
    const double lh = lineHeightMm(9);
    // "aaaa  bbb" | "cccc dd" (blanks kept): two lines of lh in a frame of 4 mm push "below" down
    // by 2*lh - 4.
    QCOMPARE(m.pageTexts(0),
             QStringList({"aaaa  bbb", "beside", "cccc dd", "below", "x", "beside", "below"}));
    const QList<PageText>& tx = m.pages.at(0).texts;
    QCOMPARE(tx.at(2).text, QStringLiteral("beside")); // above the memo's frame bottom: stays
    QCOMPARE(tx.at(2).rect.top(), 2.0);
    QCOMPARE(tx.at(3).rect.top(), 5 + 2 * lh - 4);
    QCOMPARE(tx.at(4).rect.top(), 10 + 2 * lh - 4); // the band grew as much: the second row starts lower
}

// Rows grouped by a field print as blocks: one taller than a page breaks between its rows, one
// that just fits stays, one that would straddle the page end starts on the next page; the running
// number, the header's current row and the page numbers (also in the band) follow.
void TstReportEngine::blocksKeepTogether() {
    const ReportTemplate t = parse(R"(<report project="T" engine="RvSystemPortret">
      <view name="L" connection="X"/>
      <page margin-left="10" margin-top="10" margin-right="10" margin-bottom="10" font-size="10"/>
      <header height="10"><data x="0" y="0">L.NAME</data></header>
      <band view="L" group="g" keep-together="1" height="50">
        <data x="0" y="0">PIVar.N1 + ". " + NAME + "/" + Report.CurrentPage</data>
      </band>
      <footer height="7"><data x="0" y="0">"стр. " + Report.CurrentPage</data></footer>
    </report>)");
    // 260 mm for the bands: five rows a page. Blocks E7 A2 B1 (fills the page) C2 D4 F1.
    DataSet rows;
    for (const char* block : {"EEEEEEE", "AA", "B", "CC", "DDDD", "F"})
        for (const char* c = block; *c; ++c)
            rows.rows.append({{QStringLiteral("G"), QString(QChar(*c))},
                              {QStringLiteral("NAME"), QChar(*c) + QString::number(rows.rows.size() + 1)}});
    const PageModel m = layoutReport(t, {{QStringLiteral("L"), rows}});
    QCOMPARE(m.pages.size(), 4);
    QCOMPARE(m.pageTexts(0),
             QStringList({"E1", "1. E1/1", "2. E2/1", "3. E3/1", "4. E4/1", "5. E5/1", "стр. 1"}));
    QCOMPARE(m.pageTexts(1),
             QStringList({"E6", "6. E6/2", "7. E7/2", "8. A8/2", "9. A9/2", "10. B10/2", "стр. 2"}));
    QCOMPARE(m.pageTexts(2), QStringList({"C11", "11. C11/3", "12. C12/3", "стр. 3"}));
    QCOMPARE(m.pageTexts(3),
             QStringList({"D13", "13. D13/4", "14. D14/4", "15. D15/4", "16. D16/4", "17. F17/4", "стр. 4"}));
    QCOMPARE(m.pages.at(3).texts.at(1).rect.top(), 20.0); // the moved block starts under the header
    QVERIFY(m.missingFields.isEmpty());

    // Without a group all the rows are one block: after a once-band it moves to the next page.
    const ReportTemplate whole = parse(R"(<report project="T" engine="RvSystemPortret">
      <view name="L" connection="X"/>
      <page margin-left="10" margin-top="10" margin-right="10" margin-bottom="10"/>
      <band height="200"><text x="0" y="0">Начало</text></band>
      <band view="L" keep-together="1" height="30"><data x="0" y="0">NAME</data></band>
    </report>)");
    const PageModel w = layoutReport(whole, {{QStringLiteral("L"), namedRows(3)}});
    QCOMPARE(w.pages.size(), 2);
    QCOMPARE(w.pageTexts(1), QStringList({"Р1", "Р2", "Р3"}));

    // A group field no row holds is a template fault; group alone or on a band without a view is refused.
    const PageModel g = layoutReport(t, {{QStringLiteral("L"), namedRows(2)}});
    QCOMPARE(g.missingFields, QStringList{QStringLiteral("L.G")});
    for (const char* bad : {R"(<report project="T" engine="RvSystemPortret"><view name="L" connection="X"/>
                                <band view="L" group="G"/></report>)",
                            R"(<report project="T" engine="RvSystemPortret"><view name="L" connection="X"/>
                                <band keep-together="1"/></report>)"}) {
        ReportTemplate ignored;
        QString error;
        QVERIFY(!parseTemplate(QByteArray(bad), &ignored, &error));
        QVERIFY(error.contains(QStringLiteral("group")));
    }
}

QTEST_MAIN(TstReportEngine)
#include "tst_report_engine.moc"
