// The program's shared widgets: the date editor takes a whole typed date and says why it refuses
// one; the wheel changes a combo box only when it has focus; grids show dates and decimals in the
// program's format and database columns under their Bulgarian titles; a grid's export takes the
// columns shown in the order shown, with the values, or the name a column shows for its code.
#include "core/messages.h"
#include "ui/date_edit.h"
#include "ui/export_action.h"
#include "ui/grid_format.h"
#include "ui/wheel_guard.h"

#include <QComboBox>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

class TstUiWidgets : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typedDate_data();
    void typedDate();
    void wheelOnlyWithFocus();
    void gridText_data();
    void gridText();
    void columnTitles();
    void gridExport();
};

void TstUiWidgets::initTestCase() {
    // Installed on the application once, so it affects every widget in all the tests, including
    // the combo box in typedDate.
    kolv::ui::installWheelGuard(qApp);
}

void TstUiWidgets::typedDate_data() {
    QTest::addColumn<QString>("typed");
    // The date kept after Return; a refused entry keeps the starting date.
    QTest::addColumn<QDate>("expected"); // the date kept
    QTest::addColumn<QString>("message");
    // The editor's initial date, which the refused rows expect to stay unchanged.
    const QDate before(2009, 3, 12);
    QTest::newRow("valid") << "15.03.2009" << QDate(2009, 3, 15) << QString();
    QTest::newRow("other month") << "01.12.2010" << QDate(2010, 12, 1) << QString();
    // There are two kinds of refusal: a well-formed date that does not exist, and text not in
    // dd.MM.yyyy form with a four-digit year.
    QTest::newRow("31st of a 30-day month") << "31.04.2009" << before << "Несъществуваща дата: 31.04.2009";
    QTest::newRow("29.02 of a leap year") << "29.02.2008" << QDate(2008, 2, 29) << QString();
    QTest::newRow("29.02 of a common year") << "29.02.2010" << before << "Несъществуваща дата: 29.02.2010";
    QTest::newRow("month 13") << "01.13.2009" << before << "Несъществуваща дата: 01.13.2009";
    QTest::newRow("letters") << "1a.03.2009" << before << "Невалидна дата (дд.ММ.гггг): 1a.03.2009";
    QTest::newRow("words") << "today" << before << "Невалидна дата (дд.ММ.гггг): today";
    QTest::newRow("short year") << "15.03.09" << before << "Невалидна дата (дд.ММ.гггг): 15.03.09";
    // Clearing the field leaves a null date and shows no message.
    QTest::newRow("emptied") << "" << QDate() << QString();
}

// Selecting all and typing a whole date, then leaving the field.
void TstUiWidgets::typedDate() {
    QFETCH(QString, typed);
    QFETCH(QDate, expected);
    QFETCH(QString, message);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new kolv::ui::DateEdit(QDate(2009, 3, 12), &window);
    auto* other = new QComboBox(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    kolv::ScriptedMessages messages;
    edit->setMessages(&messages);
    QSignalSpy changed(edit, &kolv::ui::DateEdit::dateChanged);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Focus plus select-all makes the typed text replace the shown date.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // keyClicks types nothing for an empty string, so Delete removes the selected text.
    if (typed.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    // Return commits the entry before any checks.
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->date(), expected);
    QCOMPARE(edit->text(), expected.isValid() ? expected.toString(QStringLiteral("dd.MM.yyyy")) : QString());
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // dateChanged fires once for an accepted change, clearing included, and never for a refusal.
    QCOMPARE(changed.size(), expected == QDate(2009, 3, 12) ? 0 : 1);
    // Leaving the field after a refusal says nothing more.
    other->setFocus();
    // Moving focus away after a refusal must not show the message again.
    QCOMPARE(messages.texts().size(), message.isEmpty() ? 0 : 1);
}

void TstUiWidgets::wheelOnlyWithFocus() {
    QScrollArea area;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* field = new QLineEdit(page);
    layout->addWidget(field);
    auto* combo = new QComboBox(page);
    combo->addItems({QStringLiteral("София"), QStringLiteral("Пловдив"), QStringLiteral("Ямбол")});
    layout->addWidget(combo);
    // The spacing makes the page taller than the area, so the area could scroll if the combo
    // ignored the wheel.
    layout->addSpacing(2000);
    area.setWidget(page);
    area.resize(300, 200);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    // One notch down (-120 on the y axis) at the combo's centre, delivered directly to the combo
    // with sendEvent.
    auto wheel = [combo] {
        const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
        QWheelEvent e(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false, Qt::MouseEventSynthesizedByApplication);
        QGuiApplication::sendEvent(combo, &e);
    };
    // Without focus the combo box keeps its place.
    field->setFocus();
    QVERIFY(!combo->hasFocus());
    wheel();
    QCOMPARE(combo->currentIndex(), 0);
    // The guard keeps the StrongFocus policy, so the wheel does not give the combo focus either.
    QCOMPARE(combo->focusPolicy(), Qt::StrongFocus); // the wheel gives it no focus either
    // With focus the wheel chooses.
    combo->setFocus();
    // QTRY waits because focus may arrive only through the event loop.
    QTRY_VERIFY(combo->hasFocus());
    wheel();
    // One notch down moves the selection from index 0 to 1.
    QCOMPARE(combo->currentIndex(), 1);
}

void TstUiWidgets::gridText_data() {
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("date") << QVariant(QDate(2009, 3, 16)) << "16.03.2009";
    // A timestamp at midnight shows as a date only; any other time adds hours and minutes.
    QTest::newRow("midnight timestamp")
        << QVariant(QDateTime(QDate(2009, 3, 16), QTime(0, 0))) << "16.03.2009";
    QTest::newRow("timestamp") << QVariant(QDateTime(QDate(2009, 3, 16), QTime(8, 5))) << "16.03.2009 08:05";
    // Decimals use a point and no grouping, even under the Bulgarian default locale set by the
    // test.
    QTest::newRow("decimal") << QVariant(7.2) << "7.2";
    QTest::newRow("large decimal") << QVariant(1234567.89) << "1234567.89";
    QTest::newRow("integer") << QVariant(1500) << "1500";
    // A null double shows as empty text.
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << "";
}

// Whatever the default locale, the grid's own texts.
void TstUiWidgets::gridText() {
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    // Set on every row; the default locale stays Bulgarian for the tests that run later.
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
    QCOMPARE(kolv::ui::gridText(value), text);
    kolv::ui::GridDelegate delegate;
    // The delegate is given the default locale but must return the same text as gridText.
    QCOMPARE(delegate.displayText(value, QLocale()), text);
}

void TstUiWidgets::columnTitles() {
    QStandardItemModel model(1, 6);
    model.setHorizontalHeaderLabels({QStringLiteral("MAICH"), QStringLiteral("BOSS_IME"),
                                     QStringLiteral("Свое"), QStringLiteral("NO_SUCH"), QStringLiteral("D31"),
                                     QStringLiteral("D32")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("3")));
    QTableView view;
    view.setModel(&model);
    // formatGrid renames known field names in the model's header, keeps unknown and already-titled
    // ones, and sets the grid delegate.
    kolv::ui::formatGrid(&view);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Майч."));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Предст. име"));
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Свое")); // the window's own
    QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("NO_SUCH"));
    // D31 becomes 31 while D32 stays as it is, so only the day numbers a month can have are
    // renamed.
    QCOMPARE(model.headerData(4, Qt::Horizontal).toString(), QStringLiteral("31")); // a day column
    QCOMPARE(model.headerData(5, Qt::Horizontal).toString(), QStringLiteral("D32"));
    // Wide enough for the title.
    const int titleWidth =
        view.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Предст. име"));
    // Column 1 is widened beyond the width of its title.
    QVERIFY(view.columnWidth(1) > titleWidth);
    QVERIFY(qobject_cast<kolv::ui::GridDelegate*>(view.itemDelegate()));
}

namespace {

// Column 3 holds a day's code and shows its mark, as the Form 76 grid does.
class MarkProxy : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Only the display role of column 3 is replaced; the edit role still returns the code, and a
    // null cell stays null.
    QVariant data(const QModelIndex& i, int role) const override {
        const QVariant v = QIdentityProxyModel::data(i, role);
        if (i.column() == 3 && role == Qt::DisplayRole && !v.isNull())
            return v.toInt() == 3 ? QStringLiteral("О") : QStringLiteral("Б");
        return v;
    }
};

} // namespace

void TstUiWidgets::gridExport() {
    QStandardItemModel model(3, 5);
    model.setHorizontalHeaderLabels({"Шифър", "ЕГН", "Скрита", "Ден 1", "От дата"});
    // Row 1 holds null code and date, but it is hidden below, so its nulls never reach the export.
    const QVariantList rows[] = {{7, QStringLiteral("0141015566"), 1, 3, QDate(2009, 3, 2)},
                                 {8, QStringLiteral("7501010010"), 2, QVariant(), QVariant()},
                                 {9, QStringLiteral("8002020020"), 3, 5, QDate(2009, 3, 4)}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            model.setData(model.index(r, c), rows[r].at(c), Qt::EditRole);
    MarkProxy proxy;
    proxy.setSourceModel(&model);
    QTableView view;
    view.setModel(&proxy);
    // The hidden column 2 and row 1 are left out of the export. Moving section 4 to the front puts
    // the date first.
    view.setColumnHidden(2, true);
    view.setRowHidden(1, true);
    view.horizontalHeader()->moveSection(4, 0);

    // Reads display values through the proxy, so column 3 is exported as marks, not codes.
    const kolv::xlsx::Table t = kolv::ui::tableFromView(&view);
    QStringList heads;
    for (const auto& c : t.columns)
        heads << kolv::xlsx::heading(c);
    // Headings follow the visual order, and the hidden column is absent.
    QCOMPARE(heads, (QStringList{"От дата", "Шифър", "ЕГН", "Ден 1"}));
    QCOMPARE(t.rows.size(), 2);
    QCOMPARE(t.rows.at(0),
             (QVariantList{QDate(2009, 3, 2), 7, QStringLiteral("0141015566"), QStringLiteral("О")}));
    // The second exported row is the model's third; its code 5 shows the other mark.
    QCOMPARE(t.rows.at(1).at(3), QVariant(QStringLiteral("Б")));
}

QTEST_MAIN(TstUiWidgets)
#include "tst_ui_widgets.moc"
