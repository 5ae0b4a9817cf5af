/*
 * Gives the rest of the program small file and event-loop services on top of Qt, with failures
 * handed back as results for the caller to handle.
 */
#include "page_file.h"

#include "windows1252.h"

#include <QCoreApplication>
#include <QFile>

namespace tintomat {

QString ProgramDirectory()
{
    return QCoreApplication::applicationDirPath();
}

std::optional<QString> WriteTextFileLines(const QString& path, const QStringList& lines)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return file.errorString();
    }
    for (const QString& line : lines) {
        const QByteArray bytes = EncodeWindows1252(line) + "\r\n";
        if (file.write(bytes) != bytes.size()) {
            return file.errorString();
        }
    }
    // QFile buffers its writes, so a full disk may show only here, after each write has seemed to
    // succeed.
    if (!file.flush()) {
        return file.errorString();
    }
    file.close();
    if (file.error() != QFileDevice::NoError) {
        return file.errorString();
    }
    return std::nullopt;
}

bool DeleteTextFile(const QString& path)
{
    // Removing a missing file fails too, so the second test tells that case from a file that could
    // not be deleted.
    return QFile::remove(path) || !QFile::exists(path);
}

void ProcessWaitingEvents()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace tintomat
