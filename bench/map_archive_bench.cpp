// One string saved into a map's archive of 20 MB: a copy written, every file compared, the
// original kept as its backup. Must stay within a second.
#include "platform/maps/map_table.h"

#include <QTemporaryDir>
#include <StormLib.h>
#include <benchmark/benchmark.h>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace tintomat {
namespace {

// An archive of a map's usual files, the large ones of bytes that hardly compress.
bool MakeMap(const std::string& path)
{
    // The MPQ is built in a file of its own first, because the map puts 512 bytes in front of it.
    const std::string archive = path + ".mpq";
    HANDLE mpq = nullptr;
    // 64 bounds the number of files; twelve are added below, besides the listfile.
    if (!SFileCreateArchive(archive.c_str(), MPQ_CREATE_LISTFILE, 64, &mpq)) {
        return false;
    }
    // The fixed seed gives the same bytes on each run, so timings can be compared.
    std::mt19937 random(5);
    // StormLib takes the full size at creation, and the bytes written must add up to it before
    // SFileFinishFile.
    const auto add = [&](const char* name, const std::string& bytes) {
        HANDLE file = nullptr;
        return SFileCreateFile(mpq, name, 0, static_cast<DWORD>(bytes.size()), 0,
                               MPQ_FILE_COMPRESS | MPQ_FILE_REPLACEEXISTING, &file) &&
               SFileWriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                              MPQ_COMPRESSION_ZLIB) &&
               SFileFinishFile(file);
    };
    bool made = true;
    for (int i = 0; i < 10; ++i) {
        std::string noise(2 << 20, '\0');
        for (char& c : noise) {
            c = static_cast<char>(random());
        }
        made =
            made && add(("war3mapImported\\\\texture" + std::to_string(i) + ".blp").c_str(), noise);
    }
    std::string table;
    for (int i = 1; i <= 4000; ++i) {
        table += "STRING " + std::to_string(i) + "\r\n{\r\nBoule de |cffff0000feu|r " +
                 std::to_string(i) + "\r\n}\r\n\r\n";
    }
    made = made && add("war3map.wts", table) && add("war3map.j", std::string(300000, 'j'));
    // Closing stands first in the expression so that it runs even after a failed add. It also
    // writes out the archive's tables, so the file is read back only afterwards.
    made = SFileCloseArchive(mpq) && made;
    std::stringstream mpqBytes;
    mpqBytes << std::ifstream(archive, std::ios::binary).rdbuf();
    // MPQ readers look for an archive at multiples of 512, hence a header of exactly that length.
    std::string header(512, '\0');
    header.replace(0, 4, "HM3W");
    std::ofstream(path, std::ios::binary) << header << mpqBytes.str();
    std::remove(archive.c_str());
    return made;
}

void BM_SaveOneStringInAnArchive(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("carte.w3x"));
    if (!MakeMap(path.toStdString())) {
        state.SkipWithError("the archive could not be made");
        return;
    }
    Given<MapTable, FileError> table = ReadMapTable(path, {});
    if (!table) {
        state.SkipWithError("the archive could not be read");
        return;
    }
    // Edited as a copy, since the table as it was read is passed to WriteMapTable too.
    std::string edited = table->bytes;
    // The space before 12 and the line end after it pick string 12 alone, not 112 or 120.
    edited.replace(edited.find("feu|r 12\r\n"), 5, "glace");
    for (auto _ : state) {
        // A result that tests true means the write failed.
        if (WriteMapTable(*table, edited)) {
            state.SkipWithError("the archive could not be written");
            return;
        }
    }
}
BENCHMARK(BM_SaveOneStringInAnArchive)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace tintomat

BENCHMARK_MAIN();
