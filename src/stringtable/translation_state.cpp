/*
 * Judges from the visible letters whether a string was translated. LeftUntranslated looks for a
 * text equal to its source, while SourceLettersLeft looks for words in the source's script inside
 * a translation mainly in another. Both strip the color codes first, so codes neither hide a match
 * nor count as letters. The script test goes through Letters, which counts letters per script and
 * keeps the first word of each.
 */
#include "translation_state.h"

#include "colorcode/strip_codes.h"
#include "colorcode/utf8_characters.h"

#include <array>
#include <cctype>

namespace tintomat {

namespace {

// The values index kScriptNames and the arrays of Letters, so a new script needs its name at the
// same position, and Han must stay last or kScripts comes out wrong.
enum class Script
{
    None, // not a letter
    Latin,
    Greek,
    Cyrillic,
    Armenian,
    Hebrew,
    Arabic,
    Thai,
    Hangul,
    Kana,
    Han,
};
constexpr std::size_t kScripts = static_cast<std::size_t>(Script::Han) + 1;

constexpr std::array<std::string_view, kScripts> kScriptNames = {
    "",      "latin", "grec",   "cyrillique", "arménien", "hébreu",
    "arabe", "thaï",  "coréen", "japonais",   "chinois"};

Script ScriptOf(char32_t c)
{
    struct Range
    {
        char32_t first;
        char32_t last;
        Script script;
    };
    // The blocks of the letters of the game's languages; punctuation and digits in them are
    // rare in a map's text, and weigh nothing against its words.
    static constexpr Range kRanges[] = {
        {U'A', U'Z', Script::Latin},        {U'a', U'z', Script::Latin},
        {0x00C0, 0x024F, Script::Latin},    {0x1E00, 0x1EFF, Script::Latin},
        {0x0370, 0x03FF, Script::Greek},    {0x1F00, 0x1FFF, Script::Greek},
        {0x0400, 0x052F, Script::Cyrillic}, {0x0530, 0x058F, Script::Armenian},
        {0x0590, 0x05FF, Script::Hebrew},   {0x0600, 0x06FF, Script::Arabic},
        {0x0E00, 0x0E7F, Script::Thai},     {0x1100, 0x11FF, Script::Hangul},
        {0x3130, 0x318F, Script::Hangul},   {0xAC00, 0xD7AF, Script::Hangul},
        {0x3040, 0x30FF, Script::Kana},     {0x3400, 0x4DBF, Script::Han},
        {0x4E00, 0x9FFF, Script::Han},      {0xF900, 0xFAFF, Script::Han},
    };
    for (const Range& range : kRanges) {
        if (c >= range.first && c <= range.last) {
            // The multiplication and division signs lie inside the Latin range but are not
            // letters.
            return c == 0x00D7 || c == 0x00F7 ? Script::None : range.script; // × ÷
        }
    }
    return Script::None;
}

// The length of what the game fills in at `at` ("<A000,DataA1>", "%d"), or 0.
std::size_t FilledInAt(std::string_view text, std::size_t at)
{
    if (text[at] == '%' && at + 1 < text.size()) {
        const char next = text[at + 1];
        return next == 'd' || next == 's' || next == 'i' || next == 'f' ? 2 : 0;
    }
    if (text[at] != '<') {
        return 0;
    }
    const std::size_t close = text.find('>', at);
    const std::size_t comma = text.find(',', at);
    // The first comma must come right behind four characters and before the bracket: in
    // "<A000,DataA1>" the comma is at 5 and the bracket at 12, giving 13.
    return close != std::string_view::npos && comma < close && comma == at + 5 ? close + 1 - at : 0;
}

// A visible text's letters, by script, and its first word of each.
struct Letters
{
    std::array<std::size_t, kScripts> counts{};
    std::array<std::string, kScripts> firstWord;

    // Copies the words it keeps, so the text may be a temporary that ends with the call.
    explicit Letters(std::string_view visible)
    {
        std::string word;
        std::size_t wordLetters = 0;
        Script wordScript = Script::None;
        const auto endWord = [&] {
            std::string& first = firstWord[static_cast<std::size_t>(wordScript)];
            // A single letter is not kept as a word, though it still counts for its script.
            if (wordScript != Script::None && first.empty() && wordLetters > 1) {
                first = word;
            }
            word.clear();
            wordLetters = 0;
            wordScript = Script::None;
        };
        for (std::size_t at = 0; at < visible.size();) {
            // A placeholder ends the word before it, and its letters are not counted; the Latin
            // letters of "DataA1" would otherwise weigh in a Cyrillic text.
            if (const std::size_t skipped = FilledInAt(visible, at)) {
                endWord();
                at += skipped;
                continue;
            }
            const std::size_t length = Utf8CharacterLength(visible, at);
            const Script script = ScriptOf(Utf8CharacterValue(visible.substr(at, length)));
            // A change of script ends a word just as a space or a digit does, so a word never
            // mixes two scripts.
            if (script != wordScript) {
                endWord();
            }
            if (script != Script::None) {
                ++counts[static_cast<std::size_t>(script)];
                word += visible.substr(at, length);
                ++wordLetters;
                wordScript = script;
            }
            at += length;
        }
        endWord();
    }

    // The count of None is never raised, so one letter is enough to win over it, and a text
    // without letters gives None. On a tie the script listed first wins.
    Script Main() const
    {
        std::size_t best = 0;
        for (std::size_t i = 1; i < kScripts; ++i) {
            best = counts[i] > counts[best] ? i : best;
        }
        return static_cast<Script>(best);
    }
};

} // namespace

bool HasWords(std::string_view visible)
{
    std::size_t letters = 0;
    for (std::size_t at = 0; at < visible.size();) {
        const std::size_t length = Utf8CharacterLength(visible, at);
        // Any character of more than one byte counts as a letter here, without asking for its
        // script.
        const bool letter = length > 1 || std::isalpha(static_cast<unsigned char>(visible[at]));
        letters = letter ? letters + 1 : 0;
        if (letters >= 2) {
            return true;
        }
        at += length;
    }
    return false;
}

bool LeftUntranslated(std::string_view source, std::string_view translation)
{
    const std::string visible = StripColorCodes(translation, CodeStyle::MapEditor);
    // Without the test for words, a text such as "+50", rightly the same in both languages, would
    // count as untranslated.
    return visible == StripColorCodes(source, CodeStyle::MapEditor) && HasWords(visible);
}

// Compares the main script of each text, then looks in the translation for a word in the source's.
// With "Огненный шар" translated as "Boule de шар", Latin leads by 7 letters to 3 and "шар" is
// reported. If the leftover letters outnumber the translated ones, both main scripts agree and
// nothing is said.
std::optional<std::string> SourceLettersLeft(std::string_view source, std::string_view translation)
{
    const Letters from(StripColorCodes(source, CodeStyle::MapEditor));
    const Letters to(StripColorCodes(translation, CodeStyle::MapEditor));
    const Script was = from.Main();
    const Script is = to.Main();
    // Japanese writes with Chinese characters too.
    if (was == Script::None || is == Script::None || was == is ||
        (was == Script::Han && is == Script::Kana)) {
        return std::nullopt;
    }
    const std::string& left = to.firstWord[static_cast<std::size_t>(was)];
    // Only single letters of the source's script remain, or none at all.
    if (left.empty()) {
        return std::nullopt;
    }
    return "des lettres de la source sont restées : « " + left + " » (" +
           std::string(kScriptNames[static_cast<std::size_t>(was)]) + ") dans une traduction en " +
           std::string(kScriptNames[static_cast<std::size_t>(is)]);
}

} // namespace tintomat
