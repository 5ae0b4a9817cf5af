/*
 * Walks a map's info file field by field in the order its version sets, keeping the texts with
 * their offsets and passing over the rest. ReadMapInfo drives one ByteReader whose first failure
 * sticks, so long runs of reads go unchecked and are settled at a few points before a result is
 * returned. The switches ahead of it work on the field alone, giving its French label, its kind of
 * text and its byte limit.
 */
#include "map_info.h"

#include "mapbytes/byte_reader.h"

namespace tintomat {

namespace {

// The versions read: Reign of Chaos's retail format to game 2.0.3's.
constexpr std::int32_t kFirstVersion = 18;
// The range check lets through versions up to this one, so raising it needs ReadMapInfo's version
// tests to cover the new layout first.
constexpr std::int32_t kLastVersion = 33;

// The fewest bytes a player and a force take: four ints, an empty name's NUL, two floats and the
// ally priorities (and from version 31 the enemy ones); two ints and a name.
constexpr std::size_t kLeastPlayerBytes = 16 + 1 + 8 + 8;
// Added to the 33 bytes above from version 31 on, which makes 41.
constexpr std::size_t kEnemyPriorityBytes = 8;
constexpr std::size_t kLeastForceBytes = 8 + 1;

struct Reading
{
    ByteReader in;
    MapInfo info;

    // Takes the offset before the read, which moves past the text and its NUL. The test is on the
    // optional and not on the length, so an empty text is recorded while a failed read adds
    // nothing.
    bool Text(InfoField field, std::string_view what, std::size_t index = 0)
    {
        const std::size_t offset = in.Offset();
        const auto text = in.Text(what);
        if (text) {
            info.strings.push_back(InfoString{field, index, *text, offset});
        }
        return text.has_value();
    }
};

} // namespace

std::string InfoFieldName(const InfoString& string)
{
    switch (string.field) {
    case InfoField::MapName:
        return "nom de la carte";
    case InfoField::Author:
        return "auteur";
    case InfoField::Description:
        return "description";
    case InfoField::RecommendedPlayers:
        return "joueurs conseillés";
    case InfoField::LoadingText:
        return "écran de chargement : texte";
    case InfoField::LoadingTitle:
        return "écran de chargement : titre";
    case InfoField::LoadingSubtitle:
        return "écran de chargement : sous-titre";
    case InfoField::PrologueText:
        return "prologue : texte";
    case InfoField::PrologueTitle:
        return "prologue : titre";
    case InfoField::PrologueSubtitle:
        return "prologue : sous-titre";
    case InfoField::PlayerName:
        return "joueur " + std::to_string(string.index + 1) + " : nom";
    case InfoField::ForceName:
        return "force " + std::to_string(string.index + 1) + " : nom";
    }
    // Reached only by a value outside the enumerators, as each of them returns above.
    return {};
}

TextKind KindOfInfoField(InfoField field)
{
    switch (field) {
    case InfoField::MapName:
    case InfoField::Author:
    case InfoField::PlayerName:
    case InfoField::ForceName:
        return TextKind::Name;
    // With a default here, a field added to InfoField counts as Tooltip until it is listed above.
    default:
        return TextKind::Tooltip;
    }
}

std::size_t InfoFieldBytesKept(InfoField field)
{
    switch (field) {
    case InfoField::MapName:
        // Buffer size less its NUL: 108 bytes of text, counted in bytes and not in characters.
        return 109 - 1;
    case InfoField::Author:
        return 97 - 1;
    case InfoField::Description:
        return 769 - 1;
    case InfoField::RecommendedPlayers:
        return 49 - 1;
    case InfoField::LoadingText:
    case InfoField::PrologueText:
        return 6145 - 1;
    case InfoField::LoadingTitle:
    case InfoField::PrologueTitle:
        return 97 - 1;
    case InfoField::LoadingSubtitle:
    case InfoField::PrologueSubtitle:
        return 145 - 1;
    case InfoField::PlayerName:
    case InfoField::ForceName:
        return 96;
    }
    return 0;
}

// Each version's fields, in the file's order, as the public descriptions gate them ("from
// version 27: the game's version"). Version 32's camera zooms are read as the map information
// page has them (default and maximum from 32, minimum from 33); a report on a 2.0.3 file
// suggests all three from 32, which no file at hand settles.
std::variant<MapInfo, ReadFailure> ReadMapInfo(std::string_view fileName, std::string_view bytes)
{
    Reading r{ByteReader(fileName, bytes), {}};
    // A reference into r, so that direct reads and r.Text move the same position.
    ByteReader& in = r.in;
    const auto version = in.Int32("la version");
    if (!version) {
        return *in.Failure();
    }
    const std::int32_t v = *version;
    if (v < kFirstVersion || v > kLastVersion) {
        // Placed at 0, where the version begins, and not at 4, where the reader now stands.
        in.Fail(0, "version " + std::to_string(v) + " inconnue (" + std::to_string(kFirstVersion) +
                       " à " + std::to_string(kLastVersion) + " attendue)");
        return *in.Failure();
    }
    r.info.version = v;
    // From here to the Failed() test results are ignored: a failed read makes the later ones fail
    // too, and the first place is the one handed back.
    in.Skip(8, "le nombre d'enregistrements et la version de l'éditeur");
    if (v >= 27) {
        in.Skip(16, "la version du jeu");
    }
    r.Text(InfoField::MapName, "le nom de la carte");
    r.Text(InfoField::Author, "l'auteur");
    r.Text(InfoField::Description, "la description");
    r.Text(InfoField::RecommendedPlayers, "les joueurs conseillés");
    in.Skip(32 + 16 + 8 + 4 + 1, "les limites de la caméra, la taille et les options de la carte");
    in.Skip(4, "le fond de l'écran de chargement");
    // With v already held between 18 and 33, this means 20 and up. The path is read only to get
    // past it and is not kept.
    if (v != 18 && v != 19) {
        in.Text("le chemin de l'écran de chargement");
    }
    r.Text(InfoField::LoadingText, "le texte de l'écran de chargement");
    r.Text(InfoField::LoadingTitle, "le titre de l'écran de chargement");
    r.Text(InfoField::LoadingSubtitle, "le sous-titre de l'écran de chargement");
    in.Skip(4, "le jeu de données");
    if (v != 18 && v != 19) {
        in.Text("le chemin de l'écran du prologue");
    }
    r.Text(InfoField::PrologueText, "le texte du prologue");
    r.Text(InfoField::PrologueTitle, "le titre du prologue");
    r.Text(InfoField::PrologueSubtitle, "le sous-titre du prologue");
    if (v >= 19) {
        in.Skip(4 + 12 + 4, "le brouillard");
    }
    if (v >= 21) {
        in.Skip(4, "la météo");
    }
    if (v >= 22) {
        in.Text("l'ambiance sonore");
    }
    if (v >= 23) {
        in.Skip(1, "l'éclairage");
    }
    if (v >= 25) {
        in.Skip(4, "la teinte de l'eau");
    }
    if (v >= 28) {
        in.Skip(4, "le langage du script");
    }
    if (v >= 29) {
        in.Skip(4, "les modes graphiques");
    }
    if (v >= 30) {
        in.Skip(4, "la version des données du jeu");
    }
    if (v >= 32) {
        in.Skip(8, "le zoom de la caméra");
    }
    if (v >= 33) {
        in.Skip(4, "le zoom minimal de la caméra");
    }
    if (in.Failed()) {
        return *in.Failure();
    }
    // Tested before the count is read, since asking for four more bytes would turn this permitted
    // ending into a failure.
    if (in.AtEnd()) {
        // A member is not moved by a plain return, so without std::move the strings would be
        // copied into the variant.
        return std::move(r.info);
    }
    const std::size_t playerBytes = kLeastPlayerBytes + (v >= 31 ? kEnemyPriorityBytes : 0);
    // With 100 bytes left at version 31, a count above 2 is refused, as three players need 123. A
    // refused count skips the loop and is caught by the Failed() test after it.
    const auto players = in.Count("le nombre de joueurs", playerBytes);
    for (std::size_t i = 0; players && i < *players && !in.Failed(); ++i) {
        const std::size_t slotAt = in.Offset();
        const auto slot = in.Int32("le numéro du joueur");
        in.Skip(12, "le type, la race et la position du joueur");
        // The slot becomes an unsigned index below. Once Fail is recorded the name's read fails as
        // well, so the cast of a negative slot is not stored.
        if (slot && (*slot < 0 || *slot > 255)) {
            in.Fail(slotAt, "numéro de joueur impossible (" + std::to_string(*slot) + ")");
        }
        r.Text(InfoField::PlayerName, "le nom du joueur",
               slot ? static_cast<std::size_t>(*slot) : 0);
        // The 17 are the four ints and the name's NUL, already read whatever the name's length; 16
        // bytes remain, or 24 from version 31.
        in.Skip(playerBytes - 17, "la position de départ et les priorités du joueur");
    }
    if (in.Failed()) {
        return *in.Failure();
    }
    if (in.AtEnd()) {
        return std::move(r.info);
    }
    const auto forces = in.Count("le nombre de forces", kLeastForceBytes);
    for (std::size_t i = 0; forces && i < *forces && !in.Failed(); ++i) {
        in.Skip(8, "les options et les joueurs de la force");
        r.Text(InfoField::ForceName, "le nom de la force", i);
    }
    if (in.Failed()) {
        return *in.Failure();
    }
    return std::move(r.info);
}

} // namespace tintomat
