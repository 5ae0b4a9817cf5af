// The web module and the native command line given the same texts must write the same bytes:
// snippets, gradients, pages, problems and texts without their codes. The table holds the
// command line's own cases; a thousand generated texts mix codes, clusters, escapes and line
// ends of every kind.
//
//     node differential.mjs path/to/tintomat.mjs path/to/tintomat
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const [modulePath, nativePath] = process.argv.slice(2);
if (!modulePath || !nativePath) {
    console.error("usage: node differential.mjs tintomat.mjs tintomat");
    process.exit(2);
}
const createTintomat = (await import(pathToFileURL(resolve(modulePath)).href)).default;
const core = await createTintomat();

// The native program, its input on standard input: what it writes and its status.
function native(args, input) {
    return new Promise((done) => {
        const child = spawn(nativePath, args, {env: {...process.env, LC_ALL: "C.UTF-8"}});
        const out = [];
        const err = [];
        child.stdout.on("data", (chunk) => out.push(chunk));
        child.stderr.on("data", (chunk) => err.push(chunk));
        child.on("close", (status) => done({out: Buffer.concat(out), err: Buffer.concat(err)
                                                .toString(), status}));
        child.stdin.on("error", () => {});
        child.stdin.end(input === undefined ? Buffer.alloc(0) : Buffer.from(input));
    });
}

// A deterministic generator, so that a failure can be run again.
function generator(seed) {
    let state = seed >>> 0;
    return function (n) {
        state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
        return Math.floor((state / 4294967296) * n);
    };
}

const pieces = [
    "a", "B", "z", " ", "  ", "\t", "|", "||", "|c", "|C", "|r", "|R", "|n", "|N", "c", "C", "r",
    "FF", "0", "ff", "|cFF00FF00", "|cff808080", "|c80FF0000", "|c00000080", "|cFFGG0000", "cFFC3DBFF",
    " cFF00FF00", "\n", "\r\n", "\r", "\u2028", "\u2029", "é", "e\u0301", "👍🏽", "👨‍👩‍👧", "🇫🇷",
    "\u1100\u1161\u11A8", "€", "œ", "«", "»", "<b>", "&amp;", "[color=FF0000]", "[/color]",
    "[COLOR=#00ff00]", "\u00A0", "\u3000", "Dégâts +15 %", "| ", "+9%|", "x".repeat(40),
    // What decides a boundary beside a Latin letter: a prepended mark, a joiner before ©, a
    // soft hyphen, a virama between consonants, a mark or a lone regional indicator.
    "\u0600", "©", "®", "\u200D", "\u00AD", "\u094D", "\u0915", "\u0308", "🇫", "👨\u200D",
];

function generatedText(next) {
    let text = "";
    for (let n = next(24); n > 0; --n) {
        text += pieces[next(pieces.length)];
    }
    if (next(40) === 0) {
        text += "q".repeat(1000 + next(2000)); // beyond the budgets, for the size
    }
    return text;
}

// Every kind of text the core knows, from the core itself, so that a new kind is tested too.
const kinds = core.palettes().kinds.map((kind) => kind.name);

// What `verifier --niveau remarque` writes, made from the module's problems.
function problemLines(problems) {
    return problems.filter((p) => p.level !== "information")
        .map((p) => "<entrée standard>:" + p.line + ":" + p.column + ": " + p.level + ": " +
                    p.message + "\n")
        .join("");
}

// One case: the module's answer and the native command's.
const cases = [];

function snippetCase(name, text, color, percent, style) {
    cases.push({
        name,
        module: () => core.snippet(text, color, percent, style),
        args: ["couleur", "-n", "-c", color, "-p", String(percent)]
                  .concat(style === "forum" ? ["-f"] : [], ["--", text]),
    });
}

function gradientCase(name, text, stops, options) {
    const args = ["degrade", "-n"];
    for (const stop of stops) {
        args.push("--arret", stop);
    }
    if (options.space) args.push("--espace", options.space);
    if (options.reachEnd) args.push("--atteindre-fin");
    if (options.noClosing) args.push("--sans-fermeture");
    if (options.bareBlanks) args.push("--blancs-nus");
    if (options.lettersPerColor) args.push("--lettres", String(options.lettersPerColor));
    if (options.budget !== undefined) args.push("--budget", String(options.budget));
    if (options.opacityPercent !== undefined) args.push("-p", String(options.opacityPercent));
    if (options.style === "forum") args.push("-f");
    args.push("--", text);
    cases.push({name, module: () => core.gradient(text, stops, options), args});
}

function pageCase(name, text) {
    cases.push({name, module: () => Buffer.from(core.page(text)), args: ["page"], input: text});
}

function problemCase(name, text, kind) {
    cases.push({
        name,
        module: () => problemLines(core.problems(text, {kind})),
        args: ["verifier", "--niveau", "remarque", "--champ", kind],
        input: text,
        anyStatus: true,
    });
}

function stripCase(name, text, style) {
    cases.push({name, module: () => core.strip(text, style),
                args: ["retirer"].concat(style === "forum" ? ["-f"] : []), input: text});
}

// The command line's own table.
const start = "|cFF00FF00Color|r\r\nlol";
snippetCase("map editor", "Épée de feu", "FF0000", 100, "carte");
snippetCase("forum", "Épée de feu", "#00ff00", 100, "forum");
snippetCase("half opaque", "x", "102030", 50, "carte");
snippetCase("a decimal opacity", "x", "102030", "50.5", "carte");
snippetCase("no opacity", "x", "102030", 0, "carte");
gradientCase("two colors", "Dégâts +15", ["00FFFF", "C00000@100"], {});
gradientCase("forum gradient", "ab", ["00FFFF", "C00000@100"], {style: "forum", opacityPercent: 0});
gradientCase("stops in OKLab reaching the end", "abcde", ["FF0000", "00FF00"],
             {space: "oklab", reachEnd: true});
gradientCase("a stop at its place", "abcde", ["FF0000", "0000FF@25", "00FF00@100"], {});
gradientCase("savings", "a b", ["FF0000", "00FF00"],
             {reachEnd: true, noClosing: true, bareBlanks: true});
gradientCase("within a budget", "ab", ["FF0000", "00FF00"], {reachEnd: true, budget: 24});
gradientCase("letters per color", "abcdefg", ["FF0000", "00FF00", "0000FF"],
             {lettersPerColor: 3});
gradientCase("a prefix joined with a pipe", "\u0603|x", ["FF0000", "0000FF@100"], {});
gradientCase("clusters", "e\u0301👍🏽👨‍👩‍👧🇫🇷\u1100\u1161\u11A8\r\n||n", ["FF0000", "0000FF"], {});
gradientCase("clusters beside Latin letters", "a\u0301b\u0600c👨\u200D©d\u00ADe\u0915\u094D\u0937f🇫g\r\nh",
             ["FF0000", "0000FF"], {});
gradientCase("clusters across windows", ("abc\u0301".repeat(300) + "🇫🇷").repeat(3), ["FF0000", "0000FF"],
             {});
pageCase("the start text", start);
pageCase("characters beyond the code page", "é€ 😀\r\n");
pageCase("line ends of every kind", "a\rb\u2028c\nd\u2029e");
pageCase("a byte order mark", "\uFEFF|cFF00FF00x");
problemCase("nothing", "|cFFFF0000a|r", "infobulle");
problemCase("remarks", "x|r\n|c80FF0000y", "infobulle");
problemCase("an error and a warning", "|cFF808080+9%|of|r |cFF000080x|r", "infobulle");
problemCase("line ends counted as CR LF", "a\nb\rc\u2028d\u2029|cFF00FF00", "infobulle");
problemCase("a quest", "q".repeat(2500) + "é", "quete");
problemCase("a tooltip too long", "t".repeat(1024), "infobulle");
problemCase("a name left open", "|cFFFFCC00Épée", "nom");
problemCase("a message", "a|nb", "message");
problemCase("a fragment", "|cFFFFCC00Épée|r|r", "fragment");
stripCase("codes", "|cFF00FF00a|r||b|n\r\n", "carte");
stripCase("forum tags", "[color=#FF0000]a[/COLOR]", "forum");

const next = generator(23);
const colors = ["FF0000", "00ff00", "#0000FF", "FFD700", "000000", "FFFFFF", "0C0C14"];
for (let i = 0; i < 1000; ++i) {
    const text = generatedText(next);
    const style = next(4) === 0 ? "forum" : "carte";
    snippetCase("generated " + i, text, colors[next(colors.length)], [100, 0, 50, 33.3][next(4)],
                style);
    const stops = [];
    for (let n = 2 + next(3); n > 0; --n) {
        stops.push(colors[next(colors.length)].replace("#", "") + (next(3) === 0 ? "" : ""));
    }
    gradientCase("generated " + i, text, stops, {
        style,
        space: next(2) === 0 ? "srgb" : "oklab",
        reachEnd: next(2) === 0,
        noClosing: next(3) === 0,
        bareBlanks: next(3) === 0,
        lettersPerColor: 1 + next(3),
    });
    pageCase("generated " + i, text);
    problemCase("generated " + i, text, kinds[next(kinds.length)]);
    stripCase("generated " + i, text, style);
}

// Run a few natives at a time.
let failures = 0;
let index = 0;
async function worker() {
    while (index < cases.length) {
        const c = cases[index++];
        let expected;
        try {
            expected = c.module();
        } catch (e) {
            expected = e;
        }
        const got = await native(c.args, c.input);
        const same = expected instanceof Error
                         ? got.status !== 0 && got.err.includes(expected.message)
                         : (c.anyStatus || got.status === 0) &&
                               Buffer.from(expected).equals(got.out);
        if (!same && failures++ < 10) {
            console.error("DIFFERENT: " + c.name + " " + JSON.stringify(c.args) + "\n module: " +
                          JSON.stringify(expected instanceof Error ? expected.message
                                                                   : String(expected)) +
                          "\n native: " + JSON.stringify(got.out.toString()) + " " + got.err);
        }
    }
}
await Promise.all([worker(), worker(), worker(), worker()]);
console.log(cases.length + " cases, " + failures + " different");
process.exit(failures === 0 ? 0 : 1);
