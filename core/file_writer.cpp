/*
 * Renders records of typed fields into one text and encodes it in a single pass, then writes it
 * atomically. Field::render refuses quotes in Text fields, line breaks in Text and Raw fields, and
 * non-finite amounts. RecordFileWriter::bytes stops at the first such refusal. If encoding the
 * whole text fails, the pieces are encoded again separately to name the separator or the field at
 * fault. writeFile succeeds exactly when bytes left no error.
 */
#include "core/file_writer.h"

#include "core/atomic_file.h"
#include "core/money.h"

#include <cmath>

namespace kolv {

namespace {

bool breaksLine(const QString& s) {
    return s.contains(u'\r') || s.contains(u'\n');
}

// A null amount is written as 0. NaN and infinity are refused rather than formatted. Any decimals
// value other than 3 gives the two-decimal form.
QString renderAmount(std::optional<double> v, int decimals, QString* error) {
    const double value = v.value_or(0.0);
    if (!std::isfinite(value)) {
        *error = QStringLiteral("Сумата не е число");
        return QString();
    }
    return decimals == 3 ? formatAmount3(value) : formatMoney(value);
}

// "#.##": rounded to stotinki, no trailing zeros, no point for a whole amount, no zero before
// the point below 1; 0 gives nothing.
QString renderAmountShort(std::optional<double> v, QString* error) {
    if (!v)
        return QString();
    if (!std::isfinite(*v)) {
        *error = QStringLiteral("Сумата не е число");
        return QString();
    }
    // The amount is first turned into whole stotinki, then built by hand. For example, 1234.5
    // becomes 123450, written as "1234" and then ".5". The value 0.05 becomes 5, which has no
    // whole part and cents 05, giving ".05". The value -12.5 gives "-12.5".
    const qint64 st = toStotinki(*v);
    if (st == 0)
        return QString();
    const qint64 a = st < 0 ? -st : st;
    QString s = st < 0 ? QStringLiteral("-") : QString();
    if (a >= 100)
        s += QString::number(a / 100);
    const qint64 cents = a % 100;
    // Cents are below 100, so at most one trailing zero can be dropped: 50 gives ".5", while 05 is
    // kept as ".05".
    if (cents != 0) {
        s += QLatin1Char('.');
        s += cents % 10 == 0 ? QString::number(cents / 10)
                             : QString::number(cents).rightJustified(2, QLatin1Char('0'));
    }
    return s;
}

QString fieldError(qsizetype line, qsizetype field, const QString& what) {
    return QStringLiteral("Файлът не е записан. Ред %1, поле %2: ").arg(line).arg(field) + what;
}

} // namespace

QString Field::render(QString* error) const {
    QString ignored;
    QString& err = error ? *error : ignored;
    switch (m_kind) {
    case Kind::Text:
        if (m_text.contains(u'"')) {
            err = QStringLiteral("Текстът съдържа кавички, които не могат да бъдат записани във файла: ") +
                  m_text;
            return QString();
        }
        if (breaksLine(m_text)) {
            err =
                QStringLiteral("Текстът съдържа нов ред, който не може да бъде записан във файла: ") + m_text;
            return QString();
        }
        return u'"' + m_text + u'"';
    case Kind::Raw:
        if (breaksLine(m_text)) {
            err =
                QStringLiteral("Текстът съдържа нов ред, който не може да бъде записан във файла: ") + m_text;
            return QString();
        }
        return m_text;
    case Kind::Integer:
        // A null integer is written as 0.
        return QString::number(m_int.value_or(0));
    case Kind::Amount2:
        return renderAmount(m_double, 2, &err);
    case Kind::Amount3:
        return renderAmount(m_double, 3, &err);
    case Kind::AmountShort:
        return renderAmountShort(m_double, &err);
    }
    // Reached only for a Kind value outside the enumerators handled above.
    return QString();
}

std::optional<qint64> optInteger(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

std::optional<double> optDouble(const QVariant& v) {
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

QByteArray RecordFileWriter::bytes(QString* error) const {
    QString ignored;
    QString& err = error ? *error : ignored;
    err.clear();

    // Lines are built as text and encoded as a whole; only when that fails are the fields
    // examined one by one to name the culprit.
    QString text;
    // The first refused field ends the whole file. The message counts lines and fields from 1.
    for (qsizetype line = 0; line < m_records.size(); ++line) {
        const QList<Field>& fields = m_records.at(line);
        for (qsizetype f = 0; f < fields.size(); ++f) {
            QString why;
            const QString value = fields.at(f).render(&why);
            if (!why.isEmpty()) {
                err = fieldError(line + 1, f + 1, why);
                return QByteArray();
            }
            // The separator goes only between fields, never after the last one.
            if (f > 0)
                text += m_options.separator;
            text += value;
        }
        // Every record ends with CR LF, including the last. A record with no fields becomes an
        // empty line.
        text += QLatin1String("\r\n");
    }

    std::optional<QByteArray> encoded = encode(text, m_options.codepage);
    if (!encoded) {
        QString bad;
        // The separator is in every line, so it is checked before any field.
        if (!fits(m_options.separator, m_options.codepage, &bad)) {
            err = QStringLiteral("Файлът не е записан. Разделител: ") + refusedCharacterMessage(bad);
            return QByteArray();
        }
        for (qsizetype line = 0; line < m_records.size(); ++line) {
            const QList<Field>& fields = m_records.at(line);
            for (qsizetype f = 0; f < fields.size(); ++f) {
                // render(nullptr) cannot fail here, because every field already rendered without a
                // refusal in the first pass.
                if (!fits(fields.at(f).render(nullptr), m_options.codepage, &bad)) {
                    err = fieldError(line + 1, f + 1, refusedCharacterMessage(bad));
                    return QByteArray();
                }
            }
        }
        // This is reached when the separator and every field fit on their own but the joined text
        // still does not encode.
        err =
            QStringLiteral("Файлът не е записан: текстът не може да бъде записан в избраната кодова таблица");
        return QByteArray();
    }
    if (m_options.endOfFileMark)
        encoded->append('\x1A');
    return *encoded;
}

bool RecordFileWriter::writeFile(const QString& path, QString* error) const {
    QString ignored;
    QString& err = error ? *error : ignored;
    // bytes() clears err, so an empty err means success. Zero records therefore write an empty
    // file rather than being refused.
    const QByteArray data = bytes(&err);
    if (!err.isEmpty())
        return false;
    return writeFileAtomically(path, data, &err);
}

} // namespace kolv
