// The web edition's figures beside the native ones: the module's converter (the page) and
// game rules (the problems) in MB/s against the command line on the same texts of 1 and 16 MiB;
// the page ready to type after opening it from file:// in headless Chromium; the folder's size;
// a gradient of the module beside the command's.
//
//     node web_bench.mjs path/to/build/web path/to/folder/for/texts
import { spawnSync } from "node:child_process";
import { mkdirSync, readdirSync, statSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";

const folder = resolve(process.argv[2] || "build/web");
const scratch = resolve(process.argv[3] || "build/bench");
const native = resolve(folder, "..", "tintomat");
const createTintomat = (await import(pathToFileURL(join(folder, "tintomat.mjs")).href)).default;
const core = await createTintomat();

// The bench texts of the native benchmarks (bench/bench_texts.cpp).
function repeated(unit, size) {
    return unit.repeat(Math.ceil(size / unit.length)).slice(0, size);
}
const texts = {
    typical: (size) => repeated("|cFF00FF00Un texte|r et la suite |n|cff4080C0vert|r ", size),
    nested: (size) => repeated("|cFF00FF00", size / 2) + repeated("|r", size / 2),
    spaces: (size) => " ".repeat(size),
};

function best(times, run) {
    let fastest = Infinity;
    for (let i = 0; i < times; ++i) {
        const start = process.hrtime.bigint();
        run();
        fastest = Math.min(fastest, Number(process.hrtime.bigint() - start) / 1e9);
    }
    return fastest;
}

function nativeSeconds(args, file) {
    return best(5, () => {
        const done = spawnSync(native, args.concat([file]), {stdio: ["ignore", "ignore", "inherit"]});
        if (done.error) {
            throw done.error;
        }
    });
}

// The native core's own speed, in the same process as its benchmark: bytes per second of the
// converter and of the game rules' reading in pieces (bench/*_bench), by text and size.
function coreSpeeds(bench, filter) {
    const done = spawnSync(join(scratch, bench), ["--benchmark_filter=" + filter,
                                                  "--benchmark_format=json",
                                                  "--benchmark_min_time=0.2"],
                           {encoding: "utf8", env: {...process.env, QT_QPA_PLATFORM: "offscreen"}});
    const speeds = {};
    for (const run of JSON.parse(done.stdout).benchmarks) {
        const [, kind, size] = run.name.split("/");
        speeds[kind + "/" + size] = run.bytes_per_second / 1e6;
    }
    return speeds;
}
const kindIndex = {typical: 0, nested: 3, spaces: 5};
const converterCore = coreSpeeds("codes_to_html_bench", "BM_Convert/[035]/(1048576|16777216)/");
const rulesCore = coreSpeeds("game_rules_bench", "BM_GameReader/[035]/(1048576|16777216)$");

mkdirSync(scratch, {recursive: true});
const mib = 1 << 20;
console.log("web edition: the module against the command line (whole runs, reading and writing " +
            "included)\nand against the native core in its own benchmark, MB/s (best of 5)");
console.log("text        size   page: module command  ratio   core  ratio" +
            "   problems: module command  ratio   core  ratio");
for (const [name, make] of Object.entries(texts)) {
    for (const size of [mib, 16 * mib]) {
        const text = make(size);
        const file = join(scratch, "web_bench_" + name + "_" + size + ".txt");
        writeFileSync(file, text);
        const mb = size / 1e6;
        const pageModule = mb / best(5, () => core.page(text));
        const pageNative = mb / nativeSeconds(["page"], file);
        const rulesModule = mb / best(5, () => core.problems(text, {most: 1000}));
        const rulesNative = mb / nativeSeconds(["verifier", "--niveau", "remarque"], file);
        const key = kindIndex[name] + "/" + size;
        const converter = converterCore[key];
        const rules = rulesCore[key];
        console.log(name.padEnd(10) + String(size / mib).padStart(3) + " MiB" +
                    pageModule.toFixed(0).padStart(14) + pageNative.toFixed(0).padStart(8) +
                    (pageModule / pageNative).toFixed(2).padStart(7) +
                    converter.toFixed(0).padStart(7) + (pageModule / converter).toFixed(2).padStart(7) +
                    rulesModule.toFixed(0).padStart(18) + rulesNative.toFixed(0).padStart(8) +
                    (rulesModule / rulesNative).toFixed(2).padStart(7) +
                    rules.toFixed(0).padStart(7) + (rulesModule / rules).toFixed(2).padStart(7));
    }
}

// A gradient over a French text of 1 MiB: the module's call against `tintomat degrade` on the
// same text (a whole run).
{
    const text = repeated("Lance une boule de feu qui inflige des dégâts aux unités proches. ", mib);
    const file = join(scratch, "web_bench_gradient.txt");
    writeFileSync(file, text);
    const stops = ["FF0000", "0000FF"];
    const moduleSeconds = best(5, () => core.gradient(text, stops));
    const nativeRun = best(5, () => {
        const done = spawnSync("sh", ["-c", '"$0" degrade -d FF0000 -e 0000FF < "$1"', native, file],
                               {stdio: ["ignore", "ignore", "inherit"]});
        if (done.error) {
            throw done.error;
        }
    });
    console.log("gradient of " + (text.length / mib).toFixed(2) + " MiB: module " +
                (moduleSeconds * 1000).toFixed(0) + " ms, command " + (nativeRun * 1000).toFixed(0) +
                " ms, ratio " + (moduleSeconds / nativeRun).toFixed(2) + " (best of 5)");
}

let bytes = 0;
for (const name of readdirSync(folder)) {
    bytes += statSync(join(folder, name)).size;
}
console.log("build/web: " + (bytes / 1024).toFixed(0) + " KiB in all (" +
            readdirSync(folder).join(", ") + ")");

const {chromium} = await import(
    pathToFileURL(resolve(import.meta.dirname || new URL(".", import.meta.url).pathname,
                          "../tests/node_modules/playwright-core/index.mjs")).href);
const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
});
const readies = [];
for (let i = 0; i < 7; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pathToFileURL(join(folder, "index.html")).href);
    await page.waitForSelector('body[data-pret="oui"]');
    // From the start of the navigation to the page's own word that it is ready.
    readies.push(Number(await page.locator("body").getAttribute("data-pret-ms")));
    await context.close();
}
// A key typed at the end of a main text of 1 MiB: how long the page's own thread is busy with it
// (the text box's input, handed to the worker), and how long until the size it tells is new.
const context = await browser.newContext();
const page = await context.newPage();
await page.goto(pathToFileURL(join(folder, "index.html")).href);
await page.waitForSelector('body[data-pret="oui"]');
await page.locator("#texte").fill(texts.typical(mib));
await page.waitForFunction(() => document.body.dataset.luPar === "travailleur");
const keys = [];
for (let i = 0; i < 9; ++i) {
    keys.push(await page.evaluate(() => new Promise((done) => {
        const box = document.getElementById("texte");
        const size = document.getElementById("taille");
        const before = size.textContent;
        const start = performance.now();
        box.value += "x";
        box.dispatchEvent(new Event("input"));
        const busy = performance.now() - start;
        const watch = new MutationObserver(() => {
            if (size.textContent !== before) {
                watch.disconnect();
                done([busy, performance.now() - start]);
            }
        });
        watch.observe(size, {childList: true, characterData: true, subtree: true});
    })));
}
await context.close();
// A map's string table of `count` strings, about 196 bytes each, as the World Editor writes them.
function madeUpTable(count) {
    const strings = [];
    const fields = ["Tip", "Ubertip", "Name", "Hotkey", "Description", "Researchubertip"];
    for (let i = 1; i <= count; ++i) {
        const field = fields[i % fields.length];
        strings.push("STRING " + i + "\r\n// Abilities: A" + (100 + i % 900) + " (Boule de feu), " +
                     field + " (Tooltip - Extended)\r\n{\r\n" +
                     (field === "Hotkey" ? "B" : field === "Name" ? "|cffffcc00Boule de feu|r"
                      : "Lance une |cffff0000boule de feu|r qui inflige |cffffcc00" + i +
                        "|r points de dégâts aux unités ennemies proches. |nDure 5 secondes. " +
                        "Recharge : 12 secondes.") + "\r\n}\r\n\r\n");
    }
    return Buffer.from(strings.join(""));
}

// A table opened in a page: from the file given to its strings listed (read, checked string by
// string, the rows shown), and the longest the page's thread went without drawing a frame
// meanwhile (the page frozen).
async function openedTable(table) {
    const tableContext = await browser.newContext();
    const tablePage = await tableContext.newPage();
    await tablePage.goto(pathToFileURL(join(folder, "index.html")).href);
    await tablePage.waitForSelector('body[data-pret="oui"]');
    // Opened once the table's worker is up, as a user opens one, seconds after the page.
    await tablePage.waitForFunction(() => document.body.dataset.tableTravailleur);
    await tablePage.evaluate(() => {
        window.longestFrame = 0;
        let last = performance.now();
        const frame = (now) => {
            window.longestFrame = Math.max(window.longestFrame, now - last);
            last = now;
            requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
    });
    // Given by its path: the browser takes no bigger buffer than 50 MB from its driver.
    await tablePage.locator("#ouvrir-table").setInputFiles(table);
    // The page's own word: from the file chosen to its strings listed.
    await tablePage.waitForFunction(() => document.body.dataset.tableMs, null, {timeout: 120000});
    const listedMs = Number(await tablePage.locator("body").getAttribute("data-table-ms"));
    // Two frames more: the one after a thread held up counts how long it was.
    const frozenMs = await tablePage.evaluate(() => new Promise((done) => requestAnimationFrame(
        () => requestAnimationFrame(() => done(window.longestFrame)))));
    await tableContext.close();
    return {listedMs, frozenMs};
}

// Each table is written where the other texts are.
function tableFile(count) {
    const bytes = madeUpTable(count);
    const file = join(scratch, "web_bench_" + count + ".wts");
    writeFileSync(file, bytes);
    return {file, size: bytes.length};
}
const table = tableFile(8000);
const opens = [];
for (let i = 0; i < 5; ++i) {
    opens.push((await openedTable(table.file)).listedMs);
}
const big = tableFile(285000);
const bigOpens = [];
for (let i = 0; i < 3; ++i) {
    bigOpens.push(await openedTable(big.file));
}
await browser.close();
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
console.log("a key at the end of 1 MiB of text: the page's thread busy " +
            median(keys.map((k) => k[0])).toFixed(1) + " ms, the size told again after " +
            median(keys.map((k) => k[1])).toFixed(0) + " ms (median of 9)");
console.log("a table of 8,000 strings (" + (table.size / 1e6).toFixed(2) + " MB) opened in the " +
            "page and listed: median " + median(opens) + " ms (5 openings)");
console.log("a table of 285,000 strings (" + (big.size / 1e6).toFixed(0) + " MB) opened in the " +
            "page and listed: median " + median(bigOpens.map((o) => o.listedMs)) + " ms, the " +
            "page's longest frame meanwhile " + median(bigOpens.map((o) => o.frozenMs)).toFixed(0) +
            " ms (3 openings)");
readies.sort((a, b) => a - b);
console.log("page ready to type from file://: median " + readies[3].toFixed(0) + " ms, slowest " +
            readies[readies.length - 1].toFixed(0) + " ms (7 openings)");
