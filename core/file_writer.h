#pragma once

#include "core/encoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace kolv {

// One value of a record in an authority or bank file.
class Field {
public:
    enum class Kind {
        Text,        // "text": in double quotes, nothing escaped; a text with '"' is refused
        Integer,     // bare whole number; null -> 0
        Amount2,     // "0.00" after roundMoney; null -> 0.00
        Amount3,     // "0.000"; null -> 0.000
        AmountShort, // "#.##": 1234.5, 1234, .5, -12.5; null and 0 -> nothing
        Raw,         // the text as it stands, no quotes (fixed-width lines, preformatted values)
    };

    static Field text(const QString& s) { return Field(Kind::Text, s); }
    static Field integer(std::optional<qint64> v) { return Field(Kind::Integer, {}, v); }
    static Field amount2(std::optional<double> v) { return Field(Kind::Amount2, {}, {}, v); }
    static Field amount3(std::optional<double> v) { return Field(Kind::Amount3, {}, {}, v); }
    static Field amountShort(std::optional<double> v) { return Field(Kind::AmountShort, {}, {}, v); }
    static Field raw(const QString& s) { return Field(Kind::Raw, s); }

    Kind kind() const { return m_kind; }

    // The field as it goes into the line, before encoding; empty and *error set when refused.
    QString render(QString* error) const;

private:
    Field(Kind kind, const QString& s, std::optional<qint64> i = {}, std::optional<double> d = {})
        : m_kind(kind), m_text(s), m_int(i), m_double(d) {}

    Kind m_kind;
    QString m_text;
    std::optional<qint64> m_int;
    std::optional<double> m_double;
};

// Database values to optional numbers: a null (or invalid) QVariant gives nullopt.
std::optional<qint64> optInteger(const QVariant& v);
std::optional<double> optDouble(const QVariant& v);

// The one writer of the files for the authorities and the banks: records of fields joined by a
// separator, every line ended by CR LF, optionally one 0x1A byte after the last line, in cp1251
// or cp866. A text the code page cannot hold, or that would break the file, refuses the whole
// file with a message naming the line and the field (both counted from 1).
class RecordFileWriter {
public:
    struct Options {
        QString separator = QStringLiteral(",");
        Codepage codepage = Codepage::Cp1251;
        bool endOfFileMark = false; // one byte 0x1A after the last line
    };

    RecordFileWriter() = default;
    explicit RecordFileWriter(Options options) : m_options(std::move(options)) {}

    void addRecord(const QList<Field>& fields) { m_records.append(fields); }
    qsizetype recordCount() const { return m_records.size(); }

    // The whole file; on refusal an empty array and *error set.
    QByteArray bytes(QString* error = nullptr) const;

    // Creates the file anew (replacing one of the same name) and writes it whole or not at all.
    bool writeFile(const QString& path, QString* error = nullptr) const;

private:
    Options m_options;
    QList<QList<Field>> m_records;
};

} // namespace kolv
