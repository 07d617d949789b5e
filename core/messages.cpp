/*
 * Implements both message sinks declared in the header. The scripted sink records each text with
 * its kind and answers questions from a queue before using its default. The stream sink writes
 * each text as one UTF-8 line.
 */
#include "core/messages.h"

namespace kolv {

bool ScriptedMessages::ask(const QString& text) {
    m_entries.append({Kind::Ask, text});
    // Answers are used in the order they were queued. Once the queue is empty, every further
    // question gets the default answer.
    return m_answers.isEmpty() ? m_defaultAnswer : m_answers.dequeue();
}

void ScriptedMessages::queueAnswers(std::initializer_list<bool> answers) {
    for (bool yes : answers)
        m_answers.enqueue(yes);
}

QStringList ScriptedMessages::texts() const {
    QStringList out;
    for (const Entry& e : m_entries)
        out.append(e.text);
    return out;
}

QStringList ScriptedMessages::texts(Kind kind) const {
    QStringList out;
    for (const Entry& e : m_entries) {
        if (e.kind == kind)
            out.append(e.text);
    }
    return out;
}

bool ScriptedMessages::shown(const QString& text) const {
    for (const Entry& e : m_entries) {
        if (e.text == text)
            return true;
    }
    return false;
}

void ScriptedMessages::clear() {
    m_entries.clear();
    m_answers.clear();
}

void StreamMessages::print(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), m_out);
    // The stream is flushed after each line, so the text is out before any later output of the
    // program.
    std::fflush(m_out);
}

void StreamMessages::inform(const QString& text) {
    print(text);
}

void StreamMessages::warn(const QString& text) {
    print(text);
}

void StreamMessages::error(const QString& text) {
    print(text);
}

bool StreamMessages::ask(const QString& text) {
    // The fixed answer is written after the question as "Да" or "Не", so a log shows what was
    // answered.
    print(text + (m_answer ? QStringLiteral(" -> Да") : QStringLiteral(" -> Не")));
    return m_answer;
}

} // namespace kolv
