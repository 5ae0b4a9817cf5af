/*
 * Converts between PO files and plain entries through libgettextpo. The library reports through
 * callbacks that gather messages in a per-thread record; each reading or writing empties that
 * record, runs the library inside a wrapper that catches fatal errors, then judges the outcome by
 * both the returned value and the gathered errors. Entries hold copies of the library's strings,
 * so they outlive the file object they came from.
 */
#include "po_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <gettext-po.h>

namespace tintomat {

namespace {

// What libgettextpo tells through its handler, which takes no pointer of the caller's: one a
// thread, as a reading or writing runs on the thread that asked for it.
struct Told
{
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    // A fatal error must not return to the library: the call is left for where it began.
    std::jmp_buf* leave = nullptr;
};

thread_local Told told;

void Tell(int severity, po_message_t, const char* filename, size_t line, size_t, int,
          const char* text)
{
    std::string said;
    if (filename != nullptr && line != static_cast<size_t>(-1)) {
        said = "ligne " + std::to_string(line) + " : ";
    }
    said += text != nullptr ? text : "";
    while (!said.empty() && said.back() == '\n') {
        said.pop_back();
    }
    (severity == PO_SEVERITY_WARNING ? told.warnings : told.errors).push_back(said);
    // The message is stored before the jump, so FirstError can still tell why the call was left.
    if (severity == PO_SEVERITY_FATAL_ERROR && told.leave != nullptr) {
        std::longjmp(*told.leave, 1);
    }
}

void TellTwo(int severity, po_message_t first, const char* filename1, size_t line1, size_t column1,
             int multiline1, const char* text1, po_message_t, const char*, size_t, size_t, int,
             const char* text2)
{
    // A message in two parts becomes a single record, placed at the first part's position.
    const std::string both =
        std::string(text1 != nullptr ? text1 : "") + " " + (text2 != nullptr ? text2 : "");
    Tell(severity, first, filename1, line1, column1, multiline1, both.c_str());
}

const po_xerror_handler kHandler = {&Tell, &TellTwo};

// The library's calls, where a fatal error lands: nothing here owns anything that would need
// its destructor run.
po_file_t ReadThrough(const char* path)
{
    // The buffer lives in this frame and is valid only while the function runs, so told.leave is
    // reset on both ways out.
    std::jmp_buf leave;
    told.leave = &leave;
    // setjmp gives 0 when first called, and 1 when Tell jumps back here.
    if (setjmp(leave) != 0) {
        told.leave = nullptr;
        return nullptr;
    }
    po_file_t file = po_file_read(path, &kHandler);
    told.leave = nullptr;
    return file;
}

// Guards the writing as ReadThrough guards the reading. The file object stays the caller's to
// free, whether this succeeds or not.
bool WriteThrough(po_file_t file, const char* path)
{
    std::jmp_buf leave;
    told.leave = &leave;
    if (setjmp(leave) != 0) {
        told.leave = nullptr;
        return false;
    }
    const po_file_t written = po_file_write(file, path, &kHandler);
    told.leave = nullptr;
    return written != nullptr;
}

// The library returns null for an absent field, from which a std::string must not be built; absent
// and empty both become empty.
std::string Text(const char* text)
{
    return text != nullptr ? text : "";
}

QString FirstError(const QString& fallback)
{
    return told.errors.empty() ? fallback : QString::fromStdString(told.errors.front());
}

} // namespace

std::optional<PoReading> ReadPoFile(const QString& path, FileError& error)
{
    if (!QFileInfo(path).isFile()) {
        error = MakeFileError(QDir::toNativeSeparators(path),
                              QFileInfo::exists(path) ? EISDIR : ENOENT);
        return std::nullopt;
    }
    // Messages left by an earlier call on this thread would otherwise make a good file look
    // unreadable.
    told = {};
    const QByteArray name = QFile::encodeName(path);
    po_file_t file = ReadThrough(name.constData());
    // The library can return a file object after reporting errors that were not fatal, so either
    // sign refuses the file, and an object that exists must still be freed.
    if (file == nullptr || !told.errors.empty()) {
        error = {QDir::toNativeSeparators(path),
                 QStringLiteral("ce n'est pas un fichier PO lisible : %1")
                     .arg(FirstError(QStringLiteral("illisible")))};
        if (file != nullptr) {
            po_file_free(file);
        }
        return std::nullopt;
    }
    PoReading reading;
    reading.warnings = told.warnings;
    // A null domain selects the default one.
    po_message_iterator_t messages = po_message_iterator(file, nullptr);
    while (po_message_t message = po_next_message(messages)) {
        const std::string id = Text(po_message_msgid(message));
        // The header is the entry with an empty msgid and no msgctxt at all; an empty msgid that
        // has a context is kept as an entry.
        if (po_message_is_obsolete(message) != 0 || (id.empty() && !po_message_msgctxt(message))) {
            continue; // the header, or what the translators' tools keep of old strings
        }
        PoEntry entry;
        entry.context = Text(po_message_msgctxt(message));
        entry.id = id;
        entry.translation = Text(po_message_msgstr(message));
        entry.comment = Text(po_message_extracted_comments(message));
        entry.fuzzy = po_message_is_fuzzy(message) != 0;
        entry.previousId = Text(po_message_prev_msgid(message));
        entry.plural = po_message_msgid_plural(message) != nullptr;
        reading.entries.push_back(std::move(entry));
    }
    po_message_iterator_free(messages);
    po_file_free(file);
    return reading;
}

std::optional<FileError> WritePoFile(const QString& path, const std::vector<PoEntry>& entries)
{
    po_file_t file = po_file_create();
    po_message_iterator_t messages = po_message_iterator(file, nullptr);
    po_message_t header = po_message_create();
    // The empty msgid without a context makes this the header, which ReadPoFile leaves out again.
    // Its charset line declares the entries' bytes as UTF-8.
    po_message_set_msgid(header, "");
    po_message_set_msgstr(header, "MIME-Version: 1.0\n"
                                  "Content-Type: text/plain; charset=UTF-8\n"
                                  "Content-Transfer-Encoding: 8bit\n"
                                  "X-Generator: Tintomat\n");
    po_message_insert(messages, header);
    for (const PoEntry& entry : entries) {
        po_message_t message = po_message_create();
        // Optional fields are left unset when empty, so that the file gets no empty msgctxt, which
        // PO distinguishes from a missing one.
        if (!entry.context.empty()) {
            po_message_set_msgctxt(message, entry.context.c_str());
        }
        po_message_set_msgid(message, entry.id.c_str());
        po_message_set_msgstr(message, entry.translation.c_str());
        if (!entry.comment.empty()) {
            po_message_set_extracted_comments(message, entry.comment.c_str());
        }
        po_message_set_fuzzy(message, entry.fuzzy ? 1 : 0);
        if (!entry.previousId.empty()) {
            po_message_set_prev_msgid(message, entry.previousId.c_str());
        }
        po_message_insert(messages, message);
    }
    po_message_iterator_free(messages);
    // Beside the file, then over it once whole: a PO file half written is no one's.
    const QString folder = QFileInfo(path).absolutePath();
    // Being in the target's own folder keeps both names on one file system, which rename requires.
    // Qt fills in the XXXXXX to make a free name.
    QTemporaryFile beside(folder + QStringLiteral("/.tintomat-XXXXXX.po"));
    if (!beside.open()) {
        po_file_free(file);
        return FileError{QDir::toNativeSeparators(folder), beside.errorString()};
    }
    // Closing releases only the handle; the file keeps its name on disk, and the library opens it
    // by that name.
    beside.close();
    told = {};
    const QByteArray temporary = QFile::encodeName(beside.fileName());
    const bool written = WriteThrough(file, temporary.constData());
    // Freed before the result is looked at, so that success and failure both release it.
    po_file_free(file);
    // Returning here or after a failed rename lets the QTemporaryFile delete the temporary file.
    if (!written || !told.errors.empty()) {
        return FileError{QDir::toNativeSeparators(path),
                         FirstError(QStringLiteral("le fichier PO n'a pas pu être écrit"))};
    }
    if (std::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        return MakeFileError(QDir::toNativeSeparators(path), errno);
    }
    // After the rename nothing is left under the temporary name, so automatic removal is turned
    // off only now.
    beside.setAutoRemove(false);
    return std::nullopt;
}

} // namespace tintomat
