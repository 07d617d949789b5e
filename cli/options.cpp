/*
 * Splits a command's words into "--name value" options and plain words, then sorts them by the
 * command's OptionRules into named options, positional words and COLUMN=VALUE assignments. It
 * stops at the first word the rules refuse and puts that word's message in bad. CommandArgs then
 * turns named values into whole numbers or dates.
 */
#include "cli/options.h"

#include "core/dates.h"

namespace kolv::cli {

QList<CommandWord> splitCommandWords(const QStringList& args) {
    QList<CommandWord> words;
    for (int i = 0; i < args.size(); ++i) {
        CommandWord w;
        w.text = args.at(i);
        if (w.text.startsWith(QStringLiteral("--"))) {
            w.option = true;
            // An option always takes the next word, even one starting with "--": "--firm --month
            // 202401" gives firm="--month", and "202401" becomes a plain word.
            if (i + 1 < args.size()) {
                w.name = w.text.mid(2);
                w.value = args.at(++i);
            } else {
                // The name stays empty, so parseCommandArgs reports the option as it was typed.
                w.incomplete = true;
            }
        }
        words.append(w);
    }
    return words;
}

QString badOptionMessage(const QString& word) {
    return QStringLiteral("Непозната или непълна опция: ") + word;
}

CommandArgs parseCommandArgs(const QStringList& args, const OptionRules& rules) {
    CommandArgs a;
    for (const CommandWord& w : splitCommandWords(args)) {
        if (w.option) {
            // Repeats are checked only under Refused; under LastWins the insert below overwrites
            // the earlier value.
            if (w.incomplete || !rules.known.contains(w.name) ||
                (rules.repeat == Repeat::Refused && a.named.contains(w.name))) {
                a.bad = badOptionMessage(w.text);
                return a;
            }
            a.named.insert(w.name, w.value);
            continue;
        }
        // Any '=' makes an assignment, so "a=b=c" and "=x" count as assignments too.
        const bool assignment = w.text.contains(u'=');
        switch (rules.words) {
        case Words::Positional:
            a.positional << w.text;
            continue;
        case Words::AssignmentsOrPositional:
            (assignment ? a.assignments : a.positional) << w.text;
            continue;
        case Words::Assignments:
            if (assignment) {
                a.assignments << w.text;
                continue;
            }
            // A word without '=' falls through to the surplus-argument message below.
            break;
        case Words::Extra:
            break;
        case Words::BadOption:
            a.bad = badOptionMessage(w.text);
            return a;
        }
        a.bad = QStringLiteral("Излишен аргумент: ") + w.text;
        return a;
    }
    return a;
}

bool CommandArgs::number(const QString& name, int* out, QString* why) const {
    // An option that is absent is not an error, and *out keeps the caller's default.
    if (!has(name))
        return true;
    bool ok = false;
    *out = value(name).toInt(&ok);
    if (!ok)
        *why = QStringLiteral("--%1 трябва да е число").arg(name);
    return ok;
}

bool CommandArgs::date(const QString& name, QDate* out, QString* why) const {
    if (!has(name))
        return true;
    bool ok = false;
    *out = parseDate(value(name), &ok);
    // The text must both parse and give a real calendar date.
    if (!ok || !out->isValid()) {
        *why = QStringLiteral("Невалидна дата (дд.ММ.гггг): ") + value(name);
        return false;
    }
    return true;
}

} // namespace kolv::cli
