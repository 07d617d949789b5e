#pragma once

#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <initializer_list>

namespace kolv {

// What the program tells or asks the clerk. The window program shows modal boxes, the command-line
// tool prints, tests answer by script. Texts are passed exactly as the program words them.
class Messages {
public:
    virtual ~Messages() = default;

    virtual void inform(const QString& text) = 0;
    virtual void warn(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool ask(const QString& text) = 0;
};

// For tests: keeps every text shown, in order, and answers questions from a queue of answers,
// then with the default answer once the queue is empty.
class ScriptedMessages : public Messages {
public:
    enum class Kind { Inform, Warn, Error, Ask };
    struct Entry {
        Kind kind;
        QString text;
        bool operator==(const Entry&) const = default;
    };

    explicit ScriptedMessages(bool defaultAnswer = true) : m_defaultAnswer(defaultAnswer) {}

    void inform(const QString& text) override { m_entries.append({Kind::Inform, text}); }
    void warn(const QString& text) override { m_entries.append({Kind::Warn, text}); }
    void error(const QString& text) override { m_entries.append({Kind::Error, text}); }
    bool ask(const QString& text) override;

    void queueAnswer(bool yes) { m_answers.enqueue(yes); }
    void queueAnswers(std::initializer_list<bool> answers);
    void setDefaultAnswer(bool yes) { m_defaultAnswer = yes; }
    qsizetype pendingAnswers() const { return m_answers.size(); }

    const QList<Entry>& entries() const { return m_entries; }
    // Texts of every kind, in the order shown.
    QStringList texts() const;
    // Texts of one kind, in the order shown.
    QStringList texts(Kind kind) const;
    bool shown(const QString& text) const;
    void clear();

private:
    bool m_defaultAnswer;
    QQueue<bool> m_answers;
    QList<Entry> m_entries;
};

// For the command line: every text goes to a stream (stderr unless told), one per line; questions
// are answered with the answer fixed at construction, which is printed after the question.
class StreamMessages : public Messages {
public:
    explicit StreamMessages(bool answer, std::FILE* out = stderr) : m_answer(answer), m_out(out) {}

    void inform(const QString& text) override;
    void warn(const QString& text) override;
    void error(const QString& text) override;
    bool ask(const QString& text) override;

private:
    void print(const QString& line);

    bool m_answer;
    std::FILE* m_out;
};

} // namespace kolv
