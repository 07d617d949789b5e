#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kolv {

// Code pages of the files the program writes: Windows Cyrillic, and the DOS one a bank accepts.
enum class Codepage { Cp1251, Cp866 };

// Whether every character of text has a byte in the code page. On false, *firstBad receives the
// first character that has none (a whole character, also when it is a surrogate pair).
bool fits(const QString& text, Codepage codepage, QString* firstBad = nullptr);
bool fitsCp1251(const QString& text, QString* firstBad = nullptr);

// The bytes of text in the code page, or nullopt when a character has no byte there: nothing is
// ever replaced by a substitute byte.
std::optional<QByteArray> encode(const QString& text, Codepage codepage, QString* firstBad = nullptr);
std::optional<QByteArray> toCp1251(const QString& text, QString* firstBad = nullptr);
std::optional<QByteArray> toCp866(const QString& text, QString* firstBad = nullptr);

QString decode(const QByteArray& bytes, Codepage codepage);

// The refusal shown when typed text has a character cp1251 cannot hold.
QString refusedCharacterMessage(const QString& badChar);

// Check of typed text: true when cp1251 holds it; otherwise *message gets the refusal text.
bool checkInputText(const QString& text, QString* message = nullptr);

} // namespace kolv
