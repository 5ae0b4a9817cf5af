// The web module as other tools use it in Node.js: what it gives beyond the command line's
// bytes (places in the caller's own string, levels, drawn runs, palettes) and how it refuses
// what it cannot do.
//
//     node module.mjs path/to/tintomat.mjs
import assert from "node:assert/strict";
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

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

check("the palettes are the desktop's", () => {
    const {players, presets} = core.palettes();
    assert.equal(players.length, 24);
    assert.deepEqual(players[0], {number: 1, name: "Rouge", color: "FF0303"});
    assert.deepEqual(presets[0], {name: "Feu", colors: ["FF2000", "FF8000", "FFE040"]});
});

check("texts of megabytes", () => {
    const text = "|cFFFF0000é|r ".repeat(300000);
    assert.equal(core.strip(text), "é ".repeat(300000));
    assert.equal(core.problems(text, {most: 5}).at(-1).bytes, 4500000);
});

process.exit(failed ? 1 : 0);
