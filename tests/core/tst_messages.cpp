/*
 * Checks two implementations of the Messages interface. ScriptedMessages answers questions from a
 * queue and then from a default answer, and records every call as a kind and its text.
 * StreamMessages prints each message to a C stream and answers every question with a fixed value.
 * The calls go through a Messages reference, which shows the overrides are reached through the
 * base type.
 */
#include "core/messages.h"

#include <QTest>

#include <cstdio>

using namespace kolv;

class TstMessages : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswersAndRecords();
    void streamPrintsAndAnswers_data();
    void streamPrintsAndAnswers();
};

void TstMessages::scriptedAnswersAndRecords() {
    // The constructor argument is the answer given once the queue is empty.
    ScriptedMessages m(false);
    m.queueAnswers({true, false});
    Messages& messages = m;
    messages.inform(QStringLiteral("a"));
    QCOMPARE(messages.ask(QStringLiteral("q1")), true);
    QCOMPARE(messages.ask(QStringLiteral("q2")), false);
    messages.warn(QStringLiteral("w"));
    // Queue empty: the default answer.
    QCOMPARE(messages.ask(QStringLiteral("q3")), false);
    m.setDefaultAnswer(true);
    QCOMPARE(messages.ask(QStringLiteral("q4")), true);
    // Texts are recorded exactly as given, so the leading blank decides the two shown() checks
    // below.
    messages.error(QStringLiteral(" Не е избрано лице ?!"));

    using K = ScriptedMessages::Kind;
    const QList<ScriptedMessages::Entry> expected = {{K::Inform, "a"},
                                                     {K::Ask, "q1"},
                                                     {K::Ask, "q2"},
                                                     {K::Warn, "w"},
                                                     {K::Ask, "q3"},
                                                     {K::Ask, "q4"},
                                                     {K::Error, QStringLiteral(" Не е избрано лице ?!")}};
    QCOMPARE(m.entries(), expected);
    QCOMPARE(m.texts(K::Ask), QStringList({"q1", "q2", "q3", "q4"}));
    QVERIFY(m.shown(QStringLiteral(" Не е избрано лице ?!")));
    QVERIFY(!m.shown(QStringLiteral("Не е избрано лице ?!")));
}

void TstMessages::streamPrintsAndAnswers_data() {
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("printed");
    QTest::newRow("yes") << true << QStringLiteral("  Липсват данни за запис ?!\n  Запис ?! -> Да\n");
    QTest::newRow("no") << false << QStringLiteral("  Липсват данни за запис ?!\n  Запис ?! -> Не\n");
}

void TstMessages::streamPrintsAndAnswers() {
    QFETCH(bool, answer);
    QFETCH(QString, printed);
    // The output goes to an anonymous temporary file, which is read back after rewinding.
    std::FILE* f = std::tmpfile();
    QVERIFY(f);
    StreamMessages m(answer, f);
    m.warn(QStringLiteral("  Липсват данни за запис ?!"));
    QCOMPARE(m.ask(QStringLiteral("  Запис ?!")), answer);
    std::rewind(f);
    QByteArray out(1024, '\0');
    // Up to 1024 bytes are read, and the array is cut to the count fread returns. The text is
    // expected as UTF-8, with each question followed by -> and the answer word.
    out.resize(qsizetype(std::fread(out.data(), 1, size_t(out.size()), f)));
    std::fclose(f);
    QCOMPARE(QString::fromUtf8(out), printed);
}

QTEST_APPLESS_MAIN(TstMessages)
#include "tst_messages.moc"
