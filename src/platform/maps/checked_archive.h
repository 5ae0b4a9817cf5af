#pragma once

#include "platform/files/file_error.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tintomat {

// The most bytes one file of a map may hold to be read here, as for a string table on its own:
// far beyond any map's file, short of what would hold up the program.
inline constexpr quint64 kMostArchivedBytes = quint64{256} << 20;

// A map's archive opened by StormLib for reading, where nothing the archive says is trusted
// before it is checked against the bytes that are there: a file's block lies within the
// archive, says no more bytes than it occupies when stored whole, and no more than
// kMostArchivedBytes; the list of files is read only once its own block passes. Anything else
// is refused in French as a damaged archive, before the library reads a byte of it.
class CheckedArchive
{
public:
    // Only a regular file is opened: a pipe or a device would hold the library forever.
    static std::optional<CheckedArchive> Open(const QString& path, FileError& error);
    CheckedArchive(CheckedArchive&& other) noexcept;
    CheckedArchive& operator=(CheckedArchive&&) = delete;
    CheckedArchive(const CheckedArchive&) = delete;
    CheckedArchive& operator=(const CheckedArchive&) = delete;
    ~CheckedArchive();

    // Whether the archive lists its files: a protected map hides the list, or spoils it.
    bool Listed() const { return !names_.empty(); }
    // Whether the archive holds a file of that name.
    bool Has(const char* name) const;
    // The bytes of one file; its flags into `flags` when given. The refusal tells why not.
    std::optional<std::string> Read(const char* name, FileError& error,
                                    unsigned* flags = nullptr) const;
    // Every file but the archive's own bookkeeping, each of them named by the archive's list
    // or by `known` (an archive copied otherwise would lose the files it cannot name), by a
    // digest of its bytes: each read, digested and let go before the next, so that a whole
    // archive is never held to be compared. SHA-1, twice as fast here as SHA-256: it tells a
    // copy gone wrong, no one choosing both the original and what the library writes.
    std::optional<std::map<std::string, QByteArray>> Digests(const std::set<std::string>& known,
                                                             FileError& error) const;
    static QByteArray DigestOf(std::string_view bytes);
    // Whether a strong signature ("NGIS") follows the archive, which any write removes.
    bool Signed() const { return signed_; }

private:
    CheckedArchive(const QString& path, void* handle, quint64 available);
    std::optional<QString> BlockRefusal(void* file, const char* name) const;
    FileError Damaged(const QString& why) const;
    bool LoadList(FileError& error);
    // Each file named as for Digests, given to `take` with its bytes; false once one fails.
    template <typename Take>
    bool EachFile(const std::set<std::string>& known, FileError& error, Take take) const;

    QString path_;
    void* handle_ = nullptr;
    quint64 available_ = 0; // the archive's bytes, from its header to the end of the file
    std::set<std::string> names_;
    bool signed_ = false;
};

// Whether a path names a regular file, links followed: what a map's archive must be.
std::optional<FileError> RefusalOfNonRegular(const QString& path);

} // namespace tintomat
