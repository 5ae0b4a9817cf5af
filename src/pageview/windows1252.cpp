#include "windows1252.h"

#include "page/preview_page.h"

namespace tintomat {

QString DecodeWindows1252(const QByteArray& bytes)
{
    QString text;
    AppendWindows1252(bytes, text);
    return text;
}

void AppendWindows1252(QByteArrayView bytes, QString& text)
{
    const qsizetype start = text.size();
    text.resize(start + bytes.size());
    char16_t* out = reinterpret_cast<char16_t*>(text.data()) + start;
    for (const char byte : bytes) {
        // Every character of the code page lies in the Basic Multilingual Plane.
        const auto code = static_cast<unsigned char>(byte);
        *out++ = code < 0x80 ? code : static_cast<char16_t>(Windows1252Character(code));
    }
}

} // namespace tintomat
