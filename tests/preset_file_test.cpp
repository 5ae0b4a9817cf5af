// The one reader of presets' files, on the files both editions' tests read; and the JSON beneath.
#include "colorcode/hex_text.h"
#include "presets/preset_file.h"

#include "json/json_value.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace tintomat {
namespace {

// A file that cannot be opened gives an empty string. ParseJson refuses that, so a missing table
// of expected values stops the test below at its first check.
std::string FileText(const std::filesystem::path& path)
{
    std::stringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

const std::filesystem::path kFolder = TINTOMAT_PRESET_FIXTURES;

// attendus.json maps the name of each accepte- file to the values it must yield, while a refuse-
// file must give no preset. The table lies in the same folder and is passed over by its name.
TEST(ReadPreset, ReadsTheSharedFilesAsExpected)
{
    const std::optional<JsonValue> expected = ParseJson(FileText(kFolder / "attendus.json"));
    ASSERT_TRUE(expected);
    std::size_t accepted = 0;
    std::size_t refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder)) {
        const std::string name = entry.path().filename().string();
        const std::optional<NamedGradient> preset = ReadPreset(FileText(entry.path()));
        if (name.starts_with("refuse-")) {
            EXPECT_FALSE(preset) << name;
            ++refused;
            continue;
        }
        if (!name.starts_with("accepte-")) {
            continue;
        }
        ++accepted;
        const JsonValue* want = expected->Member(name);
        // The ASSERT forms leave the test at once, which keeps the lines below from going through
        // a null pointer or an empty optional.
        ASSERT_TRUE(want != nullptr) << name;
        ASSERT_TRUE(preset) << name;
        EXPECT_EQ(preset->name, want->Member("nom")->string) << name;
        const std::vector<JsonValue>& stops = want->Member("couleurs")->items;
        ASSERT_EQ(preset->gradient.stops.size(), stops.size()) << name;
        for (std::size_t i = 0; i < stops.size(); ++i) {
            EXPECT_EQ(ColorToRgbHex(preset->gradient.stops[i].color),
                      stops[i].Member("couleur")->string)
                << name << " " << i;
            // The key must be present even for a stop without a place, where it holds null. That
            // keeps no place, nullopt, apart from a place of 0.
            const JsonValue& place = *stops[i].Member("place");
            EXPECT_EQ(preset->gradient.stops[i].position, place.type == JsonValue::Type::Null
                                                              ? std::nullopt
                                                              : std::optional(place.number))
                << name << " " << i;
        }
        // Any other text in espace just demands a space that is not Oklab.
        EXPECT_EQ(preset->gradient.space == MixSpace::Oklab,
                  want->Member("espace")->string == "oklab")
            << name;
        EXPECT_EQ(preset->gradient.reachEnd, want->Member("atteindreFin")->boolean) << name;
    }
    // Without these counts, a folder whose files had been renamed would pass with nothing checked.
    EXPECT_EQ(accepted, 4U);
    EXPECT_GE(refused, 10U);
}

TEST(ParseJson, ReadsJsonAndNothingElse)
{
    const std::optional<JsonValue> value = ParseJson(
        " {\"a\": [1, -2.5e1, 0.125E+2, true, false, null], \"b\": \"\\u00e9\\ud83d\\ude00"
        "\\n\\\"\\/\\\\\"} ");
    ASSERT_TRUE(value);
    const std::vector<JsonValue>& items = value->Member("a")->items;
    ASSERT_EQ(items.size(), 6U);
    EXPECT_EQ(items[0].number, 1);
    EXPECT_EQ(items[1].number, -25);
    EXPECT_EQ(items[2].number, 12.5);
    EXPECT_TRUE(items[3].boolean);
    EXPECT_EQ(items[4].type, JsonValue::Type::Boolean);
    EXPECT_EQ(items[5].type, JsonValue::Type::Null);
    // The pair d83d, de00 joins to 0x10000 + 0x3d * 0x400 + 0x200 = 0x1F600, four bytes in UTF-8.
    EXPECT_EQ(value->Member("b")->string, "é\xF0\x9F\x98\x80\n\"/\\");
    EXPECT_EQ(value->Member("c"), nullptr);
    for (const std::string& bad : std::vector<std::string>{
             "", "{", "[1,]", "{\"a\" 1}", "01", "1.", ".5", "-", "1e", "tru", "\"\\x\"",
             "\"\\ud83d\"", "\"\\ude00\"", "\"a\nb\"", "{} {}", "[1e400]", "'a'", "{a: 1}",
             std::string(65, '[') + std::string(65, ']')}) {
        EXPECT_FALSE(ParseJson(bad)) << "[" << bad << "]";
    }
    // 64 nested arrays are the deepest accepted; the list above holds the 65 that are refused.
    EXPECT_TRUE(ParseJson(std::string(64, '[') + std::string(64, ']')));
}

} // namespace
} // namespace tintomat
