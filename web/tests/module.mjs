// The web module as other tools use it in Node.js: what it gives beyond the command line's
// bytes (places in the caller's own string, levels, drawn runs, palettes) and how it refuses
// what it cannot do.
//
//     node module.mjs path/to/tintomat.mjs
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";
import { dirname, resolve } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const createTintomat = (await import(pathToFileURL(resolve(process.argv[2])).href)).default;
const core = await createTintomat();
let failed = false;

function check(name, run) {
    try {
        run();
        console.log("ok   " + name);
    } catch (error) {
        failed = true;
        console.log("FAIL " + name + "\n" + error.stack);
    }
}

check("problems are placed in the caller's string, whatever its line ends and characters", () => {
    const cases = [
        // text, what the first problem selects
        ["a|x", "|x"],
        ["a\nb|x", "|x"],
        ["a\r\nb|x", "|x"],
        ["a\rb|x", "|x"],
        ["\u2028😀é|x", "|x"],
        ["\uFEFFab|x", "|x"],
        ["😀😀 cFF00FF00", "cFF00FF00"],
        ["x".repeat(3000) + "\n" + "y".repeat(5000) + "|é", "|é"],
    ];
    for (const [text, selected] of cases) {
        const [first] = core.problems(text);
        assert.equal(text.slice(first.from, first.to), selected, JSON.stringify(text));
    }
    const size = core.problems("a\nb").at(-1);
    assert.deepEqual([size.size, size.level, size.warning, size.bytes, size.from, size.to],
                     [true, "information", false, 4, 0, 3]);
});

check("levels and kinds, and at most so many of each level", () => {
    const list = core.problems("|r".repeat(30) + "|c", {most: 10});
    assert.equal(list.filter((p) => p.level === "remarque").length, 10);
    assert.equal(list.filter((p) => p.level === "erreur").length, 1);
    assert.deepEqual(list.leftOut, {erreur: 0, avertissement: 0, remarque: 20});
    assert.equal(core.problems("a|nb", {kind: "message"})[0].level, "avertissement");
    assert.throws(() => core.problems("a", {kind: "titre"}), /champ : infobulle, nom/);
});

check("the drawn lines keep a color's characters in one run", () => {
    const text = "Épée |cFF00FF00vert 👍🏽|r|nfin" + "x".repeat(20);
    assert.deepEqual(core.drawn(text).lines,
                     [[["Épée ", "FFFFFF"], ["vert 👍🏽", "00FF00"]], [["fin" + "x".repeat(20),
                                                                    "FFFFFF"]]]);
    const drawn = core.drawn(text, 12);
    assert.deepEqual(drawn.lines, [[["Épée ", "FFFFFF"], ["vert ", "00FF00"]]]);
    assert.equal(drawn.cut, true);
    assert.deepEqual(core.drawn("").lines, [[]]);
    assert.deepEqual(core.drawn("a\r\n").lines, [[["a", "FFFFFF"]], []]);
});

check("the page is bytes of Windows-1252", () => {
    const page = core.page("é€");
    assert.ok(page instanceof Uint8Array);
    assert.ok(Buffer.from(page).includes(Buffer.from([0xE9, 0x80])));
});

check("what cannot be done is refused with the command line's words", () => {
    assert.throws(() => core.snippet("a", "GG0000"), /couleur invalide : « GG0000 »/);
    assert.throws(() => core.snippet("a", "FF0000", 101), /opacité invalide : « 101 »/);
    assert.throws(() => core.snippet("a", "FF0000", 100, "bbcode"), /« carte » ou « forum »/);
    assert.throws(() => core.gradient("a", ["FF0000"]), /de 2 à 16 couleurs/);
    assert.throws(() => core.gradient("a", ["FF0000", "00FF00@200"]), /place invalide/);
    assert.throws(() => core.gradient("abcdef", ["FF0000", "00FF00"], {budget: 3}),
                  /aucune économie ne fait tenir ce dégradé dans 3 octets/);
    assert.throws(() => core.gradient("a", ["FF0000", "00FF00"], {space: "cmjn"}), /srgb/);
    assert.throws(() => core.snippet(5, "FF0000"), TypeError);
    // A refusal leaves the module as it was.
    assert.equal(core.snippet("a", "FF0000"), "|cFFFF0000a|r");
});

check("numbers are checked before they cross into the module", () => {
    const stops = ["FF0000", "00FF00"];
    assert.equal(core.gradient("abc", stops, {budget: 2 ** 32}), core.gradient("abc", stops));
    assert.equal(core.gradient("abc", stops, {budget: Infinity}), core.gradient("abc", stops));
    const text = "|r".repeat(30) + "|c";
    assert.equal(core.problems(text, {most: Infinity}).length, 32);
    assert.equal(core.problems(text, {most: 2 ** 32}).length, 32);
    assert.deepEqual(core.drawn("a|nb", 2 ** 32), core.drawn("a|nb"));
    assert.equal(core.gradient("abcd", stops, {lettersPerColor: 2 ** 40}),
                 core.gradient("abcd", stops, {lettersPerColor: 4}));
    for (const [options, refusal] of [
        [{lettersPerColor: -4294967295}, /lettres par couleur : un nombre entier de 1 ou plus/],
        [{lettersPerColor: 0}, /lettres par couleur/],
        [{lettersPerColor: 1.5}, /lettres par couleur/],
        [{budget: -5}, /budget : un nombre entier de 0 ou plus est attendu, pas « -5 »/],
        [{budget: NaN}, /budget/],
        [{budget: "10"}, /budget/],
        [{budget: 10, style: "forum"}, /budget : il ne vaut que pour les codes de l'éditeur/],
    ]) {
        assert.throws(() => core.gradient("abc", stops, options), refusal, JSON.stringify(options));
    }
    assert.throws(() => core.problems("a", {most: -1}), /most/);
    assert.throws(() => core.drawn("a", -Infinity), /most/);
    // A stop left empty is refused, at the end too.
    assert.throws(() => core.gradient("abc", ["FF0000", "00FF00", ""]), /couleur invalide/);
    assert.throws(() => core.gradient("abc", ["", "FF0000", "00FF00"]), /couleur invalide/);
});

check("capped, the module keeps the problems the window keeps", () => {
    // The color left open at 1:1 is told last but comes first in the text.
    const list = core.problems("|cFFFF0000x" + "| ".repeat(20), {most: 10});
    const remarks = list.filter((p) => p.level === "remarque");
    assert.equal(remarks.length, 10);
    assert.ok(remarks.some((p) => p.line === 1 && p.column === 1), JSON.stringify(remarks));
    assert.equal(list.leftOut.remarque, 11);
});

check("presets are read as the desktop reads them, from the files its tests read too", () => {
    const folder = resolve(dirname(fileURLToPath(import.meta.url)), "../../tests/fixtures/presets");
    const expected = JSON.parse(readFileSync(folder + "/attendus.json", "utf8"));
    let accepted = 0;
    for (const name of readdirSync(folder)) {
        // The file's bytes as the page reads them: not UTF-8, no preset.
        let text = null;
        try {
            text = new TextDecoder("utf-8", {fatal: true}).decode(readFileSync(folder + "/" + name));
        } catch (e) {
            text = null;
        }
        if (name.startsWith("refuse-")) {
            assert.equal(text === null ? null : core.preset(text), null, name);
        } else if (name.startsWith("accepte-")) {
            assert.deepEqual(core.preset(text), expected[name], name);
            ++accepted;
        }
    }
    assert.equal(accepted, 4);
});

check("the text is set in the game's frame as the window sets it, from the same rule", () => {
    // Every character one unit wide, "W" two: the widths count characters.
    core.measureWith((character) => (character === "W" ? 2 : 1));
    const lines = (set) => set.lines.map((line) => line.map((run) => run[0]).join(""));
    const tooltip = core.set("Éclair|n" + "mot ".repeat(20) + "|x");
    assert.equal(tooltip.width, 50);
    // A tooltip's body: its first line is no title of its own, the Tip is.
    assert.ok(tooltip.box && !tooltip.title && !tooltip.cut);
    assert.ok(core.set("Entraîner", {kind: "titre-infobulle"}).title);
    assert.deepEqual(lines(tooltip),
                     ["Éclair", "mot ".repeat(12).trimEnd(), "mot ".repeat(8) + "|x"]);
    // The lone pipe: third line of the game, after eight words.
    assert.deepEqual(tooltip.places.map((p) => [p.line, p.column]), [[3, 33]]);
    assert.deepEqual(lines(core.set("WW W", {kind: "quete"})), ["WW W"]);
    assert.equal(core.set("WW W", {kind: "nom"}).width, null);
    assert.ok(!core.set("x", {kind: "message"}).box);
    assert.deepEqual(lines(core.set("un deux|ntrois", {unbroken: true})), ["un deux", "trois"]);
    assert.deepEqual(core.set("|cffff0000un deux|r").lines[0][0], ["un deux", "FF0000"]);
    assert.ok(core.set("abc def", {most: 3}).cut);
    // Cut short, never inside a character.
    assert.deepEqual(core.set("éé", {most: 3}).lines, [[["é", "FFFFFF"]]]);
    core.measureWith(() => -5);
    assert.equal(core.set("abc").width, 50);
    // A measure that tells nothing usable counts one a character.
    core.measureWith(() => NaN);
    assert.equal(core.set("abc").width, 50);
    core.measureWith(null);
    assert.throws(() => core.measureWith(5), /une fonction est attendue/);
});

check("a map's string table opened, a string edited, written back byte for byte", () => {
    const file = "STRING 1\r\n// Units: H042 (Changling), Tip (Tooltip)\r\n{\r\nTra|cffffcc00i|rn" +
                 "\r\n}\r\n\r\nSTRING 2\r\n// Units: H042 (Changling), Hotkey (Hotkey)\r\n{\r\nT" +
                 "\r\n}\r\n";
    const opened = core.table.open(file);
    assert.equal(opened.strings.length, 2);
    assert.deepEqual(opened.strings[0].problemes.map((p) => p.niveau), ["avertissement"]);
    assert.equal(new TextDecoder().decode(core.table.written()), file);
    const edited = core.table.edit(0, "|cffffcc00T|rrain");
    assert.ok(edited.strings[0].modifiee);
    assert.equal(edited.strings[0].problemes.length, 0);
    assert.equal(new TextDecoder().decode(core.table.written()),
                 file.replace("Tra|cffffcc00i|rn", "|cffffcc00T|rrain"));
    assert.throws(() => core.table.edit(0, "a\n}b"), /«\s*}\s*»|}/);
    assert.throws(() => core.table.edit(9, "x"), /aucune chaîne/);
    assert.throws(() => core.table.open("bonjour"), /n'est pas une table de chaînes/);
});

check("a map folder's object data gives its table's strings their field and level", () => {
    // Little-endian integers, four-byte ids, NUL-ended strings: an ability file of version 2.
    const bytes = [];
    const int = (v) => bytes.push(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >>> 24) & 0xFF);
    const id = (s) => bytes.push(...Array.from(s).map((c) => c.charCodeAt(0)));
    const str = (s) => { id(s); bytes.push(0); };
    int(2); int(0); int(1); id("AHbz"); id("A000"); int(2);
    id("atp1"); int(3); int(2); int(0); str("TRIGSTR_001"); int(0);
    id("ahky"); int(3); int(0); int(0); str("TRIGSTR_002"); int(0);
    const table = "STRING 1\r\n// Units: H042 (X), Name (Name)\r\n{\r\nBoule |cffffcc00f|reu" +
                  "\r\n}\r\nSTRING 2\r\n{\r\nB\r\n}\r\nSTRING 3\r\n{\r\nx\r\n}\r\n";
    const opened = core.table.open(table, {files: {"war3map.w3a": new Uint8Array(bytes)}});
    assert.deepEqual(opened.strings.map((s) => [s.ou, s.objet, s.champ, s.niveau, s.genre]), [
        ["objet", "A000", "Tip", 2, "titre-infobulle"],
        ["objet", "A000", "Hotkey", 0, "touche"],
        ["table", "", "", 0, "fragment"],
    ]);
    assert.deepEqual(opened.strings[0].problemes.map((p) => p.niveau), ["avertissement"]);
    assert.deepEqual(opened.refus, []);
    // The files are the next opening's only: opened alone, the comment is the guess again.
    assert.equal(core.table.open(table).strings[0].champ, "Name");
    const refused = core.table.open(table, {files: {"war3map.w3u": new Uint8Array([2, 0, 0, 0, 5, 0, 0, 0])}});
    assert.equal(refused.refus.length, 1);
    assert.match(refused.refus[0], /^war3map\.w3u : octet 4 : /);
});

check("a map folder's values fill and check the placeholders that set and problems read", () => {
    // An ability of three levels made from Blizzard, its damage set at levels 1 and 2, its
    // bodies in the table: level 2's still reads level 1's damage.
    const bytes = [];
    const int = (v) => bytes.push(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >>> 24) & 0xFF);
    const real = (v) => { const view = new DataView(new ArrayBuffer(4)); view.setFloat32(0, v, true);
                          int(view.getInt32(0, true)); };
    const id = (s) => bytes.push(...Array.from(s).map((c) => c.charCodeAt(0)));
    const str = (s) => { id(s); bytes.push(0); };
    int(2); int(0); int(1); id("AHbz"); id("A000"); int(5);
    id("alev"); int(0); int(0); int(0); int(3); int(0);
    id("Hbz2"); int(1); int(1); int(2); real(75); int(0);
    id("Hbz2"); int(1); int(2); int(2); real(110); int(0);
    id("aub1"); int(3); int(1); int(0); str("TRIGSTR_001"); int(0);
    id("aub1"); int(3); int(2); int(0); str("TRIGSTR_002"); int(0);
    const files = {"war3map.w3a": new Uint8Array(bytes)};
    const table = "STRING 1\r\n{\r\nInflige <A000,DataB1> dégâts.\r\n}\r\n" +
                  "STRING 2\r\n{\r\nInflige <A000,DataB1> dégâts.\r\n}\r\n";
    const typed = "Inflige <A000,DataB1> dégâts, portée <A000,Rng1> |z";
    const runs = (set) => set.lines.flat();
    const drawnText = (set) => runs(set).map((run) => run[0]).join("");
    const pipeAt = new TextEncoder().encode(typed.slice(0, typed.indexOf("|z"))).length;
    const pipe = (set) => set.places.find((p) => p.begin === pipeAt);

    // Without a map, each placeholder is its key, measured as three digits.
    core.table.open(table);
    let set = core.set(typed, {unbroken: true});
    assert.equal(drawnText(set), "Inflige DataB1 dégâts, portée Rng1 |z");
    assert.deepEqual(runs(set).filter((run) => run.length > 2).map((run) => [run[0], run[2]]), [
        ["DataB1", "valeur de l'objet d'origine A000, que la carte ne change pas"],
        ["Rng1", "valeur de l'objet d'origine A000, que la carte ne change pas"],
    ]);
    assert.equal(pipe(set).column, "Inflige 000 dégâts, portée 000 ".length + 1);
    assert.ok(!core.problems(typed).some((p) => p.message.includes("A000")));

    // With the folder's files, the map's values, and the problems' places on the filled text.
    const opened = core.table.open(table, {files: files});
    set = core.set(typed, {unbroken: true});
    assert.equal(drawnText(set), "Inflige 75 dégâts, portée Rng1 |z");
    assert.deepEqual(runs(set).filter((run) => run.length > 2).map((run) => run[2]),
                     ["valeur de l'objet d'origine AHbz, que la carte ne change pas"]);
    assert.equal(pipe(set).column, "Inflige 75 dégâts, portée 000 ".length + 1);
    const text = "😀 <A009,DataB1> et\n<A000,DataB4> |z";
    const found = core.problems(text);
    const placeholders = found.filter((p) => p.message.startsWith("« <"));
    assert.deepEqual(placeholders.map((p) => [p.level, text.slice(p.from, p.to), p.line]), [
        ["erreur", "<A009,DataB1>", 1],
        ["erreur", "<A000,DataB4>", 2],
    ]);
    assert.match(placeholders[0].message, /la carte n'a pas d'objet A009/);
    assert.match(placeholders[1].message, /A000 n'a que 3 niveaux ; le jeu écrit 0/);
    // In the order of the text, the game's own among them, the size last.
    assert.deepEqual(found.map((p) => (p.size ? "taille" : text.slice(p.from, p.to))),
                     ["<A009,DataB1>", "<A000,DataB4>", "|z", "taille"]);
    // The table's strings are checked as `verifier` checks them: level 2 reads level 1.
    assert.deepEqual(opened.strings[1].problemes.map((p) => p.message), [
        "A000, Ubertip, niveau 2 : « <A000,DataB1> » lit les valeurs du niveau 1",
    ]);
    assert.deepEqual(opened.strings[0].problemes, []);
    // A reader with no table (the page's worker) is given the values alone, and forgets them.
    assert.deepEqual(core.mapValues({}), []);
    assert.equal(drawnText(core.set(typed, {unbroken: true})), "Inflige DataB1 dégâts, portée Rng1 |z");
    assert.equal(core.problems(text).filter((p) => p.message.startsWith("« <")).length, 0);
    assert.deepEqual(core.mapValues(files), []);
    assert.equal(drawnText(core.set(typed, {unbroken: true})), "Inflige 75 dégâts, portée Rng1 |z");
    assert.equal(core.problems(text).filter((p) => p.message.startsWith("« <")).length, 2);
    core.mapValues({});
});

check("a file without entries is refused naming what it holds, as the command line does", () => {
    const utf16 = new Uint8Array([0xFF, 0xFE, ...Array.from("STRING 1\r\n{\r\nx\r\n}\r\n")
        .flatMap((c) => [c.charCodeAt(0), 0])]);
    assert.throws(() => core.table.open(utf16),
                  {message: "ce fichier n'est pas une table de chaînes : il est écrit en UTF-16 ; " +
                            "le jeu lit une table de chaînes en UTF-8 : enregistrez-le en UTF-8"});
    assert.throws(() => core.table.open("STRING 1\r{\rx\r}\r"), /retour chariot seul \(CR\)/);
    assert.throws(() => core.table.open("STRING 1 {x}"), /aucune fin de ligne/);
    // An empty table is a table; stray lines before entries are kept and told.
    assert.equal(core.table.open("").strings.length, 0);
    assert.equal(core.table.open("Bonjour\nSTRING 1\n{\nx\n}\n").strings.length, 1);
});

check("string numbers are read as 64-bit values, as the desktop reads them", () => {
    const opened = core.table.open("STRING 4294967297\n{\nhaut\n}\nSTRING 1\n{\nbas\n}\n" +
                                   "STRING 99999999999\n{\ngrand\n}\n");
    assert.deepEqual(opened.strings.map((s) => s.numero), [4294967297, 1, 99999999999]);
    assert.deepEqual(opened.avis, []);
    assert.ok(opened.strings.every((s) => s.problemes.length === 0));
});

check("an edit into a table whose lines end with LF reads back as the map holds it", () => {
    core.table.open("STRING 1\n{\nun\n}\n");
    // A carriage return alone is a line end to the map: the page's text holds none that the
    // file would lose.
    const edited = core.table.edit(0, "a\rb\r");
    const written = new TextDecoder().decode(core.table.written());
    assert.equal(written, "STRING 1\n{\na\nb\n\n}\n");
    assert.equal(core.table.open(written).strings[0].texte, edited.strings[0].texte);
});

check("the sentences both editions show come from the core, in its words", () => {
    assert.equal(core.sentence({phrase: "resume", table: "war3map.wts", chaines: 1, erreurs: 0,
                                modifiee: true, trouvees: 1, montrees: null}),
                 "war3map.wts : 1 chaîne, 0 avec des erreurs — modifiée ; 1 trouvée");
    assert.equal(core.sentence({phrase: "autres", nombre: 2}), "… et 2 autres problèmes");
    assert.equal(core.sentence({phrase: "probleme", niveau: "avertissement", ligne: 1,
                                colonne: 4, ligneDuJeu: 2, colonneDuJeu: 1, message: "x"}),
                 "Avertissement, ligne 1, colonne 4 (ligne 2 du jeu, colonne 1) : x");
    assert.equal(core.sentence({phrase: "taille", degrade: 30, texte: 1100, budget: 1023,
                                pour: "pour une infobulle", horsBudget: true}),
                 "Dégradé : 30 octets ; texte principal : 1100 octets sur les 1023 permis pour " +
                 "une infobulle — aucune économie ne le fait tenir");
    assert.equal(core.sentence({phrase: "compte", nombre: 0, un: "chaîne", plusieurs: "chaînes"}),
                 "0 chaîne");
    assert.throws(() => core.sentence({phrase: "inconnue"}), /phrase/);
});

check("the palettes are the desktop's", () => {
    const {players, presets, stops} = core.palettes();
    assert.deepEqual(stops, {fewest: 2, most: 16});
    assert.equal(players.length, 24);
    assert.deepEqual(players[0], {number: 1, name: "Rouge", color: "FF0303"});
    assert.deepEqual(presets[0], {name: "Feu", colors: ["FF2000", "FF8000", "FFE040"]});
});

check("the workshop's model: acts, quick actions and undo, as the desktop's workshop has them",
      () => {
    const workshop = core.workshop(7);
    let draft = workshop.act("open", {text: "abc", colors: ["FF0000", "0000FF"]});
    assert.deepEqual(draft.stops, [{color: "FF0000", place: null}, {color: "0000FF", place: null}]);
    assert.equal(workshop.snippet(), core.gradient("abc", ["FF0000", "0000FF"]));
    draft = workshop.act("place", {stop: 1, place: 70});
    draft = workshop.act("flip");
    assert.deepEqual(draft.stops, [{color: "0000FF", place: 30}, {color: "FF0000", place: null}]);
    draft = workshop.act("randomize");
    assert.equal(draft.stops[0].place, 30);
    assert.notEqual(draft.stops[0].color, "0000FF");
    draft = workshop.act("rainbow");
    const rainbow = core.palettes().presets.find((p) => p.name === "Arc-en-ciel").colors;
    assert.deepEqual(draft.stops.map((stop) => stop.color), rainbow);
    for (const step of ["randomize", "flip", "place"]) {
        draft = workshop.act("undo");
        assert.ok(draft.stops.length === 2, step);
    }
    assert.deepEqual(workshop.act("undo").stops,
                     [{color: "FF0000", place: null}, {color: "0000FF", place: null}]);
    draft = workshop.act("remove", {stop: 0});
    assert.equal(draft.stops.length, 2); // two stay
    assert.equal(workshop.snippet({style: "forum"}), core.gradient("abc", ["FF0000", "0000FF"],
                                                                   {style: "forum"}));
    assert.throws(() => workshop.act("color", {stop: 0, color: "vert"}), /RRGGBB/);
    assert.throws(() => workshop.act("danser"), /acte inconnu « danser »/);
});

check("texts of megabytes", () => {
    const text = "|cFFFF0000é|r ".repeat(300000);
    assert.equal(core.strip(text), "é ".repeat(300000));
    // Stripped, a "|c" the game shows as typed stays shown as typed.
    assert.equal(core.strip("|cFF0000|rAbeille"), "||cFF0000Abeille");
    assert.equal(core.problems(text, {most: 5}).at(-1).bytes, 4500000);
});

process.exit(failed ? 1 : 0);
