#include "po_file.h"

#include "colorcode/utf8_characters.h"
#include "platform/files/output_file.h"
#include "stringtable/po_common_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <gettext-po.h>
#include <iconv.h>
#include <memory>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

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

// The library's own words for what users meet most, in French; others as it says them.
std::string InFrench(std::string said)
{
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"invalid multibyte sequence",
         "des octets qui ne sont pas un caractère du jeu de caractères déclaré"},
        {"incomplete multibyte sequence", "un caractère coupé"},
        {"end-of-line within string", "une fin de ligne au milieu d'un texte entre guillemets"},
        {"end-of-file within string", "le fichier finit au milieu d'un texte entre guillemets"},
        {"syntax error", "erreur de syntaxe"},
        {"duplicate message definition", "la même entrée deux fois"},
        {"missing 'msgstr' section", "il manque son msgstr"},
    };
    for (const auto& [english, french] : kWords) {
        if (const std::size_t at = said.find(english); at != std::string::npos) {
            said.replace(at, english.size(), french);
        }
    }
    return said;
}

// What the library said, kept; it returns, so that its strings are gone before any leave.
void Record(int severity, const char* filename, size_t line, const char* text, const char* more)
{
    std::string said;
    if (filename != nullptr && line != static_cast<size_t>(-1)) {
        said = "ligne " + std::to_string(line) + " : ";
    }
    said += text != nullptr ? text : "";
    if (more != nullptr) {
        said += std::string(" ") + more;
    }
    while (!said.empty() && said.back() == '\n') {
        said.pop_back();
    }
    (severity == PO_SEVERITY_WARNING ? told.warnings : told.errors)
        .push_back(InFrench(std::move(said)));
}

void LeaveIfFatal(int severity)
{
    if (severity == PO_SEVERITY_FATAL_ERROR && told.leave != nullptr) {
        std::longjmp(*told.leave, 1);
    }
}

// The handlers, which a fatal error leaves by longjmp: no object with a destructor lives in
// their frames.
void Tell(int severity, po_message_t, const char* filename, size_t line, size_t, int,
          const char* text)
{
    Record(severity, filename, line, text, nullptr);
    LeaveIfFatal(severity);
}

void TellTwo(int severity, po_message_t, const char* filename1, size_t line1, size_t, int,
             const char* text1, po_message_t, const char*, size_t, size_t, int, const char* text2)
{
    Record(severity, filename1, line1, text1, text2);
    LeaveIfFatal(severity);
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

struct PoFileFree
{
    void operator()(po_file_t file) const { po_file_free(file); }
};
using PoFile = std::unique_ptr<std::remove_pointer_t<po_file_t>, PoFileFree>;

struct MallocFree
{
    void operator()(char* text) const { std::free(text); }
};
using Malloced = std::unique_ptr<char, MallocFree>;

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

// A header's field, empty when it has none.
std::string FieldOf(const std::string& header, const char* field)
{
    const Malloced value(po_header_field(header.c_str(), field));
    return Text(value.get());
}

// The character set the header's Content-Type declares; UTF-8 when it declares none, or the
// template's "CHARSET".
std::string CharsetOf(const std::string& header)
{
    const std::string type = FieldOf(header, "Content-Type");
    const std::size_t at = type.find("charset=");
    if (at == std::string::npos) {
        return "UTF-8";
    }
    std::string charset = type.substr(at + 8);
    charset = charset.substr(0, charset.find_first_of("; \t"));
    return charset.empty() || charset == "CHARSET" ? "UTF-8" : charset;
}

bool NamesUtf8(std::string charset)
{
    for (char& c : charset) {
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    return charset == "UTF-8" || charset == "UTF8";
}

// Text of a character set converted to UTF-8, refusing what is no text of it.
class ToUtf8
{
public:
    explicit ToUtf8(const std::string& charset)
        : utf8_(NamesUtf8(charset)), convert_(iconv_open("UTF-8", charset.c_str()))
    {
    }
    ~ToUtf8()
    {
        if (Usable()) {
            iconv_close(convert_);
        }
    }
    ToUtf8(const ToUtf8&) = delete;
    ToUtf8& operator=(const ToUtf8&) = delete;

    bool Usable() const { return convert_ != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> Converted(const std::string& text) const
    {
        // Most PO files are UTF-8 already: checked in place, not copied through iconv.
        if (utf8_) {
            return IsUtf8(text) ? std::optional<std::string>(text) : std::nullopt;
        }
        iconv(convert_, nullptr, nullptr, nullptr, nullptr);
        std::string out(text.size() * 4 + 16, '\0');
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        char* to = out.data();
        std::size_t outLeft = out.size();
        // Four bytes a byte is the most UTF-8 takes for any single-byte or wider set.
        if (iconv(convert_, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1) ||
            iconv(convert_, nullptr, nullptr, &to, &outLeft) == static_cast<std::size_t>(-1)) {
            return std::nullopt;
        }
        out.resize(out.size() - outLeft);
        out.shrink_to_fit();
        return out;
    }

    // The same, in place: false, the text left as it was, when it cannot be.
    bool ConvertInPlace(std::string& text) const
    {
        if (utf8_) {
            return IsUtf8(text);
        }
        std::optional<std::string> converted = Converted(text);
        if (converted) {
            text = std::move(*converted);
        }
        return converted.has_value();
    }

private:
    bool utf8_;
    iconv_t convert_;
};

// Every text of the entry in UTF-8; or none but its context, and the reason.
void Convert(PoEntry& entry, const ToUtf8& toUtf8, const std::string& charset)
{
    std::vector<std::string*> texts = {&entry.context, &entry.id,      &entry.translation,
                                       &entry.comment, &entry.remarks, &entry.previousId,
                                       &entry.idPlural};
    for (std::string& form : entry.pluralForms) {
        texts.push_back(&form);
    }
    for (std::string* text : texts) {
        if (!toUtf8.ConvertInPlace(*text)) {
            PoEntry refused;
            refused.context = text == &entry.context ? std::string() : entry.context;
            refused.plural = entry.plural;
            refused.obsolete = entry.obsolete;
            refused.unreadable = "son texte n'est pas du " + charset +
                                 " valide, le jeu de caractères que le fichier PO déclare : il "
                                 "ne peut pas être converti";
            entry = std::move(refused);
            return;
        }
    }
}

PoEntry EntryOf(po_message_t message)
{
    PoEntry entry;
    entry.context = Text(po_message_msgctxt(message));
    entry.id = Text(po_message_msgid(message));
    entry.translation = Text(po_message_msgstr(message));
    entry.comment = Text(po_message_extracted_comments(message));
    entry.remarks = Text(po_message_comments(message));
    while (entry.remarks.ends_with('\n')) {
        entry.remarks.pop_back();
    }
    entry.fuzzy = po_message_is_fuzzy(message) != 0;
    entry.previousId = Text(po_message_prev_msgid(message));
    entry.plural = po_message_msgid_plural(message) != nullptr;
    entry.idPlural = Text(po_message_msgid_plural(message));
    for (int form = 0; entry.plural; ++form) {
        const char* translated = po_message_msgstr_plural(message, form);
        if (translated == nullptr) {
            break;
        }
        entry.pluralForms.emplace_back(translated);
    }
    entry.obsolete = po_message_is_obsolete(message) != 0;
    return entry;
}

// The plural rule translators' tools expect of a language; a string table has no plural
// forms, but msgfmt checks that the header says it.
std::string PluralFormsOf(const std::string& language)
{
    const std::string code = language.substr(0, 2);
    if (code == "fr" || language == "pt_BR") {
        return "nplurals=2; plural=(n > 1);";
    }
    if (code == "ko" || code == "zh" || code == "ja") {
        return "nplurals=1; plural=0;";
    }
    if (code == "ru") {
        return "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && "
               "(n%100<10 || n%100>=20) ? 1 : 2);";
    }
    if (code == "pl") {
        return "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) "
               "? 1 : 2);";
    }
    return "nplurals=2; plural=(n != 1);";
}

// The previous header, every field msgfmt asks for present, those the program owns set anew.
std::string HeaderText(const PoHeader& given)
{
    std::string header = given.previous;
    const std::string now = QDateTime::currentDateTimeUtc()
                                .toString(QStringLiteral("yyyy-MM-dd HH:mm+0000"))
                                .toStdString();
    const std::string language =
        given.language.empty() ? FieldOf(header, "Language") : given.language;
    const auto set = [&header](const char* field, const std::string& value) {
        const Malloced changed(po_header_set_field(header.c_str(), field, value.c_str()));
        header = Text(changed.get());
    };
    const auto keep = [&](const char* field, const std::string& value) {
        const Malloced was(po_header_field(header.c_str(), field));
        if (was == nullptr) {
            set(field, value);
        }
    };
    keep("Project-Id-Version", "war3map");
    keep("Report-Msgid-Bugs-To", "");
    set("POT-Creation-Date", now);
    keep("PO-Revision-Date", now);
    keep("Last-Translator", "");
    keep("Language-Team", "");
    set("Language", language);
    set("MIME-Version", "1.0");
    set("Content-Type", "text/plain; charset=UTF-8");
    set("Content-Transfer-Encoding", "8bit");
    keep("Plural-Forms", PluralFormsOf(language));
    set("X-Generator", "Tintomat");
    return header;
}

po_message_t MessageOf(const PoEntry& entry)
{
    po_message_t message = po_message_create();
    if (!entry.context.empty()) {
        po_message_set_msgctxt(message, entry.context.c_str());
    }
    po_message_set_msgid(message, entry.id.c_str());
    if (entry.plural) {
        po_message_set_msgid_plural(message, entry.idPlural.c_str());
        for (std::size_t form = 0; form < entry.pluralForms.size(); ++form) {
            po_message_set_msgstr_plural(message, static_cast<int>(form),
                                         entry.pluralForms[form].c_str());
        }
    } else {
        po_message_set_msgstr(message, entry.translation.c_str());
    }
    if (!entry.comment.empty()) {
        po_message_set_extracted_comments(message, entry.comment.c_str());
    }
    if (!entry.remarks.empty()) {
        po_message_set_comments(message, entry.remarks.c_str());
    }
    po_message_set_fuzzy(message, entry.fuzzy ? 1 : 0);
    if (!entry.previousId.empty()) {
        po_message_set_prev_msgid(message, entry.previousId.c_str());
    }
    po_message_set_obsolete(message, entry.obsolete ? 1 : 0);
    return message;
}

// The bytes the library writes for a file in memory: it writes only to a path, and a file is
// replaced by OutputFile alone.
std::optional<std::string> WrittenBytes(po_file_t file)
{
    const int memory = memfd_create("tintomat-po", MFD_CLOEXEC);
    if (memory < 0) {
        told.errors.push_back(FrenchReason(errno).toStdString());
        return std::nullopt;
    }
    const std::string name = "/proc/self/fd/" + std::to_string(memory);
    std::optional<std::string> bytes;
    if (WriteThrough(file, name.c_str()) && told.errors.empty()) {
        bytes.emplace();
        char buffer[65536];
        ::lseek(memory, 0, SEEK_SET);
        for (ssize_t n; (n = ::read(memory, buffer, sizeof buffer)) > 0;) {
            bytes->append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(memory);
    return bytes;
}

// Why a path names no PO file to read, if it does not.
std::optional<FileError> NoPoFileAt(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (!info.exists() || info.isDir()) {
        return MakeFileError(shown, info.exists() ? EISDIR : ENOENT);
    }
    if (!info.isFile()) {
        return FileError{shown,
                         QStringLiteral("ce n'est pas un fichier ordinaire (un tube ou un "
                                        "périphérique) : un fichier PO se lit d'un fichier")};
    }
    return std::nullopt;
}

std::optional<PoReading> ReadThroughLibrary(const QString& path, FileError& error)
{
    const QString shown = QDir::toNativeSeparators(path);
    told = {};
    const QByteArray name = QFile::encodeName(path);
    const PoFile file(ReadThrough(name.constData()));
    if (file == nullptr || !told.errors.empty()) {
        error = {shown, QStringLiteral("ce n'est pas un fichier PO lisible : %1")
                            .arg(FirstError(QStringLiteral("illisible")))};
        return std::nullopt;
    }
    PoReading reading;
    reading.warnings = told.warnings;
    reading.header = Text(po_file_domain_header(file.get(), nullptr));
    const std::string charset = CharsetOf(reading.header);
    const ToUtf8 toUtf8(charset);
    if (!toUtf8.Usable()) {
        error = {shown, QStringLiteral("le fichier PO déclare le jeu de caractères « %1 », que "
                                       "ce système ne sait pas convertir en UTF-8")
                            .arg(QString::fromStdString(charset))};
        return std::nullopt;
    }
    if (const std::optional<std::string> header = toUtf8.Converted(reading.header)) {
        reading.header = *header;
    }
    po_message_iterator_t messages = po_message_iterator(file.get(), nullptr);
    while (po_message_t message = po_next_message(messages)) {
        PoEntry entry = EntryOf(message);
        if (entry.id.empty() && po_message_msgctxt(message) == nullptr) {
            continue; // the header
        }
        Convert(entry, toUtf8, charset);
        reading.entries.push_back(std::move(entry));
    }
    po_message_iterator_free(messages);
    return reading;
}

} // namespace

std::optional<PoReading> ReadPoFile(const QString& path, FileError& error)
{
    if (std::optional<FileError> none = NoPoFileAt(path)) {
        error = std::move(*none);
        return std::nullopt;
    }
    // Most files are in the shape translators' tools write, which the program's own reader
    // takes in a small part of the library's time; the library reads the others, and says
    // what is wrong with one.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray bytes = file.readAll();
        file.close();
        std::optional<PoCommonReading> common = ReadCommonPo(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        bytes = QByteArray();
        if (common) {
            PoReading reading;
            reading.header = std::move(common->header);
            reading.entries = std::move(common->entries);
            return reading;
        }
    }
    return ReadThroughLibrary(path, error);
}

std::optional<PoReading> ReadPoFileByTheLibrary(const QString& path, FileError& error)
{
    if (std::optional<FileError> none = NoPoFileAt(path)) {
        error = std::move(*none);
        return std::nullopt;
    }
    return ReadThroughLibrary(path, error);
}

std::optional<FileError> WritePoFile(const QString& path, const PoHeader& header,
                                     const std::vector<PoEntry>& entries)
{
    const PoFile file(po_file_create());
    po_message_iterator_t messages = po_message_iterator(file.get(), nullptr);
    po_message_t head = po_message_create();
    po_message_set_msgid(head, "");
    po_message_set_msgstr(head, HeaderText(header).c_str());
    po_message_insert(messages, head);
    for (const PoEntry& entry : entries) {
        po_message_insert(messages, MessageOf(entry));
    }
    po_message_iterator_free(messages);
    told = {};
    const std::optional<std::string> bytes = WrittenBytes(file.get());
    if (!bytes) {
        return FileError{QDir::toNativeSeparators(path),
                         FirstError(QStringLiteral("le fichier PO n'a pas pu être écrit"))};
    }
    OutputFile output(path);
    output.Append(QByteArrayView(bytes->data(), static_cast<qsizetype>(bytes->size())));
    return output.Finish();
}

} // namespace tintomat
