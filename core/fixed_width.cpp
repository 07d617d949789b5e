/*
 * Fits values into fixed-width record fields by cutting or padding, and upper-cases only Latin and
 * Cyrillic letters for such files.
 */
#include "core/fixed_width.h"

namespace kolv {

QString fitWidth(const QString& value, int width, Align align) {
    if (width <= 0)
        return QString();
    // A value that is too long keeps its leftmost characters whatever the alignment, so "12345" at
    // width 3 with ZeroFill gives "123".
    if (value.size() >= width)
        return value.left(width);
    switch (align) {
    case Align::Left:
        return value.leftJustified(width, u' ');
    case Align::Right:
        return value.rightJustified(width, u' ');
    case Align::ZeroFill:
        return value.rightJustified(width, u'0');
    }
    return value;
}

QString upperForFile(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // Only a to z, U+0430 to U+045F and U+0491 are changed. Every other character is left as
        // it stands.
        if ((u >= u'a' && u <= u'z') || (u >= 0x0430 && u <= 0x045F) || u == 0x0491)
            c = c.toUpper();
    }
    return out;
}

} // namespace kolv
