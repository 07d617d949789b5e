#pragma once
// The one option parser of kolvetra-cli's commands: the words after a command as "--name value"
// options, plain words and COLUMN=VALUE assignments, with the command's own rules for what it
// accepts. The messages are those the commands print before their usage text.
#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace kolv::cli {

// One item of a command line, in order: an option with its value, or a plain word.
struct CommandWord {
    QString text;            // as given: "--firm" for an option
    QString name;            // the option's name without "--"; empty for a plain word
    QString value;           // the option's value
    bool option = false;     // the word starts with "--"
    bool incomplete = false; // an option last on the line, without a value
};

// ARGS split in order: a word starting with "--" is an option and takes the next word as its value.
QList<CommandWord> splitCommandWords(const QStringList& args);

// What a command does with an option given twice.
enum class Repeat {
    Refused,  // wrong usage
    LastWins, // the last value counts
};

// What a command does with a word that is not an option.
enum class Words {
    Positional,              // kept in order
    Assignments,             // COLUMN=VALUE kept; any other word is extra
    AssignmentsOrPositional, // COLUMN=VALUE kept as an assignment, any other word as positional
    Extra,                   // "Излишен аргумент: WORD"
    BadOption,               // "Непозната или непълна опция: WORD"
};

struct OptionRules {
    QStringList known; // option names without "--"
    Repeat repeat = Repeat::Refused;
    Words words = Words::Extra;
};

struct CommandArgs {
    QStringList positional;
    QMap<QString, QString> named;
    QStringList assignments;
    QString bad; // the first wrong word's message; empty when the line is usable

    bool has(const QString& name) const { return named.contains(name); }
    QString value(const QString& name) const { return named.value(name); }
    // A whole number option; false with *why set when given but not a number.
    bool number(const QString& name, int* out, QString* why) const;
    // A "dd.MM.yyyy" option; false with *why set when given but not a date.
    bool date(const QString& name, QDate* out, QString* why) const;
};

// ARGS by RULES; stops at the first wrong word (unknown or incomplete option, a repeated one
// where refused, a word the command does not take) with its message in bad.
CommandArgs parseCommandArgs(const QStringList& args, const OptionRules& rules);

// The message of an unknown or incomplete option (or a word where an option belongs).
QString badOptionMessage(const QString& word);

} // namespace kolv::cli
