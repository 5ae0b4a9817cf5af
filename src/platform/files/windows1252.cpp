#include "windows1252.h"

#include "page/preview_page.h"

namespace tintomat {

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Every character of the code page lies in the Basic Multilingual Plane.
        text +=
            QChar(static_cast<char16_t>(Windows1252Character(static_cast<unsigned char>(byte))));
    }
    return text;
}

} // namespace tintomat
