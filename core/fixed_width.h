#pragma once

#include <QString>

namespace kolv {

// How a value fills a fixed-width field of a file record.
enum class Align {
    Left,     // padded with spaces on the right
    Right,    // padded with spaces on the left
    ZeroFill, // padded with zeros on the left
};

// The value cut to width when longer, else padded to width as align says.
QString fitWidth(const QString& value, int width, Align align = Align::Left);

// Upper case for a file record: Latin and Cyrillic letters only, so every character keeps a byte
// in the code page it had one in (no 'µ' -> Greek 'Μ', no 'ß' -> "SS").
QString upperForFile(const QString& text);

} // namespace kolv
