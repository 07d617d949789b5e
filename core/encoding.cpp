/*
 * Converts text to cp1251 or cp866 bytes only when the conversion is lossless. Text is accepted
 * only if the encoder reports no error and decoding the bytes gives back the same text. When that
 * fails and the caller asks, the text is encoded again one character at a time to find the first
 * character that has no byte. The cp1251 wrappers and checkInputText are thin layers over encode.
 */
#include "core/encoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace kolv {

namespace {

const char* codecName(Codepage codepage) {
    // Any code page other than Cp866 is treated as windows-1251.
    return codepage == Codepage::Cp866 ? "IBM866" : "windows-1251";
}

// The encoder substitutes characters it cannot map (0x1A in cp1251, 0x7F in cp866) and flags an
// error; decoding back must also give the text unchanged, so no best-fit mapping slips through.
std::optional<QByteArray> encodeChecked(QStringView text, Codepage codepage) {
    QStringEncoder encoder(codecName(codepage));
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    QStringDecoder decoder(codecName(codepage));
    const QString back = decoder.decode(bytes);
    // The round-trip comparison catches a character the encoder mapped to a look-alike byte
    // without flagging an error.
    if (decoder.hasError() || back != text)
        return std::nullopt;
    return bytes;
}

QString firstUnencodable(const QString& text, Codepage codepage) {
    for (qsizetype i = 0; i < text.size();) {
        // A high surrogate followed by a low one is taken as one character, so the reported
        // character is whole. A lone surrogate is tried by itself.
        const qsizetype len =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        const QStringView ch = QStringView(text).mid(i, len);
        if (!encodeChecked(ch, codepage))
            return ch.toString();
        i += len;
    }
    return QString();
}

} // namespace

std::optional<QByteArray> encode(const QString& text, Codepage codepage, QString* firstBad) {
    auto bytes = encodeChecked(text, codepage);
    // The character-by-character scan runs only after a failure, and only when the caller wants
    // the culprit.
    if (!bytes && firstBad)
        *firstBad = firstUnencodable(text, codepage);
    return bytes;
}

bool fits(const QString& text, Codepage codepage, QString* firstBad) {
    return encode(text, codepage, firstBad).has_value();
}

bool fitsCp1251(const QString& text, QString* firstBad) {
    return fits(text, Codepage::Cp1251, firstBad);
}

std::optional<QByteArray> toCp1251(const QString& text, QString* firstBad) {
    return encode(text, Codepage::Cp1251, firstBad);
}

std::optional<QByteArray> toCp866(const QString& text, QString* firstBad) {
    return encode(text, Codepage::Cp866, firstBad);
}

QString decode(const QByteArray& bytes, Codepage codepage) {
    QStringDecoder decoder(codecName(codepage));
    return decoder.decode(bytes);
}

QString refusedCharacterMessage(const QString& badChar) {
    return QStringLiteral("Текстът съдържа знак, който не може да бъде записан: ") + badChar;
}

// Typed text is always checked against cp1251, whatever code page a later file will use.
bool checkInputText(const QString& text, QString* message) {
    QString bad;
    if (fitsCp1251(text, &bad))
        return true;
    if (message)
        *message = refusedCharacterMessage(bad);
    return false;
}

} // namespace kolv
