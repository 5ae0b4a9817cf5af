// The web page driven as a user drives it, in Debian's Chromium without a display, opened from
// file://: typing, a snippet, a gradient, the game's preview and a problem that selects its
// place, the copy, the HTML preview, a long text read in the worker, both themes, the presets
// kept, and everything labelled. The page may load nothing but its own files, and the console
// must stay free of errors.
//
//     node page.mjs path/to/build/web path/to/tintomat
import assert from "node:assert/strict";
import { existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import { tmpdir } from "node:os";
import { createServer } from "node:http";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const folder = resolve(process.argv[2] || "build/web");
const browserPath = process.env.CHROMIUM || "/usr/bin/chromium";
assert.ok(existsSync(browserPath), "no Chromium at " + browserPath);
const pageUrl = pathToFileURL(folder + "/index.html").href;
const createTintomat = (await import(pathToFileURL(folder + "/tintomat.mjs").href)).default;
const core = await createTintomat();

const browser = await chromium.launch({
    executablePath: browserPath,
    // Without these Chromium would reach for its own services at every start.
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--disable-quic"],
});
const problems = [];
let failed = false;

async function openPage(options = {}) {
    const context = await browser.newContext({viewport: {width: 1280, height: 900}, ...options});
    await context.grantPermissions(["clipboard-read", "clipboard-write"]);
    const page = await context.newPage();
    page.on("request", (request) => {
        const url = request.url();
        if (!url.startsWith("file:") && !url.startsWith("blob:")) {
            problems.push("request to " + url);
        }
    });
    page.on("console", (message) => {
        if (message.type() === "error" || message.type() === "warning") {
            problems.push("console " + message.type() + ": " + message.text());
        }
    });
    page.on("pageerror", (error) => problems.push("page error: " + error.message));
    await page.goto(pageUrl);
    await page.waitForSelector('body[data-pret="oui"]');
    return {context, page};
}

async function step(name, run) {
    try {
        await run();
        console.log("ok   " + name);
    } catch (error) {
        failed = true;
        console.log("FAIL " + name + "\n" + error.stack);
    }
}

const {context, page} = await openPage();
const text = page.locator("#texte");

await step("typed text is drawn as the game draws it, and its problems listed", async () => {
    await text.click();
    await page.keyboard.type("Épée |cFF00FF00vert|r+9%|of");
    const green = page.locator("#apercu-jeu span", {hasText: "vert"});
    assert.equal(await green.evaluate((span) => getComputedStyle(span).color), "rgb(0, 255, 0)");
    const error = page.locator("#problemes button", {hasText: "Erreur, ligne 1, colonne 25"});
    assert.match(await error.textContent(), /« \|o » : une barre qui n'ouvre aucun code/);
    assert.match(await page.locator("#taille").textContent(),
                 /^taille : 29 octets sur les 1023 permis pour une infobulle$/);
});

await step("activating a problem selects its place in the text", async () => {
    const error = page.locator("#problemes button", {hasText: "Erreur, ligne 1, colonne 25"});
    await error.focus();
    await page.keyboard.press("Enter");
    assert.equal(await page.evaluate(() => document.activeElement.id), "texte");
    const selected = await text.evaluate((box) =>
        box.value.slice(box.selectionStart, box.selectionEnd));
    assert.equal(selected, "|o");
});

await step("a snippet in one color is appended", async () => {
    await page.fill("#couleur-hex", "00FFFF");
    await page.fill("#texte-couleur", "glace");
    await page.click("#ajouter-couleur");
    assert.ok((await text.inputValue()).endsWith("|cFF00FFFFglace|r"));
});

await step("a gradient is appended as the module writes it", async () => {
    await page.fill("#texte-degrade", "Dégâts 👍🏽");
    await page.selectOption("#espace", "oklab");
    await page.check("#atteindre-fin");
    await page.selectOption("#joueur-arret", "0042FF"); // the blue player's
    await page.locator("#arrets .stop-place").nth(1).fill("30");
    await page.click("#ajouter-degrade");
    const expected = core.gradient("Dégâts 👍🏽", ["FF0000", "FFD700@30", "0042FF"],
                                   {space: "oklab", reachEnd: true});
    assert.ok((await text.inputValue()).endsWith(expected), await text.inputValue());
    assert.equal(await page.locator("#apercu-degrade span").count(), 8);
});

await step("the forum style writes forum tags", async () => {
    await page.check('input[name="style"][value="forum"]');
    assert.ok(await page.locator("#note-forum").isVisible());
    await page.fill("#texte-couleur", "f");
    await page.click("#ajouter-couleur");
    assert.ok((await text.inputValue()).endsWith("[color=00FFFF]f[/color]"));
    await page.check('input[name="style"][value="carte"]');
});

await step("Copier puts the text on the clipboard", async () => {
    await page.click("#copier");
    await page.waitForFunction(() => document.getElementById("etat").textContent !== "");
    assert.equal(await page.locator("#etat").textContent(), "Texte copié dans le presse-papiers.");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()),
                 await text.inputValue());
});

await step("the HTML preview is the converter's page, in a frame that may run and load nothing",
           async () => {
    const frame = page.locator("#apercu-page");
    assert.equal(await frame.getAttribute("sandbox"), "");
    const srcdoc = await frame.getAttribute("srcdoc");
    assert.ok(srcdoc.startsWith('<meta http-equiv="Content-Security-Policy" ' +
                                'content="default-src \'none\'">'));
    const expected = new TextDecoder("windows-1252").decode(core.page(await text.inputValue()));
    assert.ok(srcdoc.endsWith(expected));
    const inside = page.frameLocator("#apercu-page").locator("font", {hasText: "vert"});
    assert.equal(await inside.getAttribute("color"), "00FF00");
});

await step("each change the page makes is one step of the browser's undo", async () => {
    await text.fill("Épée |cFFFF0000feu|r");
    await page.fill("#texte-couleur", "glace");
    await page.click("#ajouter-couleur");
    const appended = await text.inputValue();
    assert.ok(appended.endsWith("glace|r"));
    await page.click("#retirer");
    assert.equal(await text.inputValue(), core.strip(appended));
    await text.focus();
    await page.keyboard.press("Control+z");
    assert.equal(await text.inputValue(), appended);
    await page.keyboard.press("Control+z");
    assert.equal(await text.inputValue(), "Épée |cFFFF0000feu|r");
    await page.keyboard.press("Control+y");
    assert.equal(await text.inputValue(), appended);
    // The gradient appended is one step too.
    await page.click("#ajouter-degrade");
    const withGradient = await text.inputValue();
    assert.ok(withGradient.length > appended.length);
    await text.focus();
    await page.keyboard.press("Control+z");
    assert.equal(await text.inputValue(), appended);
    await page.keyboard.press("Control+y");
    assert.equal(await text.inputValue(), withGradient);
});

await step("the gradient's size line says what the window's says", async () => {
    await text.fill("abc");
    await text.dispatchEvent("input");
    await page.fill("#texte-degrade", "xy");
    const snippet = core.gradient("xy", ["FF0000", "FFD700@30", "0042FF"],
                                  {space: "oklab", reachEnd: true});
    const bytes = Buffer.byteLength(snippet);
    assert.equal(await page.locator("#taille-degrade").textContent(),
                 "Dégradé : " + bytes + " octets ; texte principal : " + (bytes + 3) +
                 " octets sur les 1023 permis pour une infobulle");
    await page.selectOption("#champ", "quete");
    await page.fill("#texte-degrade", "xy ");
    assert.ok(!(await page.locator("#taille-degrade").textContent()).includes("permis"));
    await page.selectOption("#champ", "infobulle");
});

await step("the workshop's quick actions: reversed, the rainbow, colors at random", async () => {
    const stops = () => page.locator("#arrets .stop-hex").evaluateAll(
        (fields) => fields.map((field) => field.value));
    const places = () => page.locator("#arrets .stop-place").evaluateAll(
        (fields) => fields.map((field) => field.value));
    const before = await stops();
    const placesBefore = await places();
    await page.click("#inverser");
    assert.deepEqual(await stops(), [...before].reverse());
    assert.deepEqual(await places(), [...placesBefore].reverse().map(
        (place) => (place === "" ? "" : String(100 - Number(place)))));
    await page.click("#inverser");
    assert.deepEqual(await stops(), before);
    await page.click("#arc-en-ciel");
    const rainbow = core.palettes().presets.find((p) => p.name === "Arc-en-ciel").colors;
    assert.deepEqual(await stops(), rainbow);
    await page.click("#au-hasard");
    const random = await stops();
    assert.equal(random.length, rainbow.length);
    assert.ok(random.every((hex) => /^[0-9A-F]{6}$/.test(hex)));
    assert.notDeepEqual(random, rainbow);
    // Back to what the steps behind expect.
    await page.locator("#arrets .stop-remove").first().click();
    while ((await stops()).length > 2) {
        await page.locator("#arrets .stop-remove").first().click();
    }
});

await step("remarks are listed on demand, and the kind of text sets the budget", async () => {
    await text.fill("a|r" + "q".repeat(1808));
    await text.dispatchEvent("input");
    assert.equal(await page.locator("#problemes button.remarque").count(), 0);
    assert.equal(await page.locator("#remarques-texte").textContent(),
                 "Afficher les remarques (1)");
    await page.check("#remarques");
    assert.equal(await page.locator("#problemes button.remarque").count(), 1);
    assert.equal(await page.locator("#problemes button.erreur").count(), 1);
    await page.selectOption("#champ", "quete");
    assert.equal(await page.locator("#problemes button.erreur").count(), 0);
});

await step("a long text is read in the worker and the page follows it", async () => {
    const long = "|cFFFF0000x|r ".repeat(4000) + "|a";
    await text.fill(long);
    await page.selectOption("#champ", "infobulle");
    await page.waitForFunction(() =>
        document.getElementById("taille").textContent.startsWith("taille : 56002 octets"));
    assert.match(await page.locator("#problemes").textContent(), /« \|a »/);
    assert.equal(await page.locator("body").getAttribute("data-lu-par"), "travailleur");
});

await step("the game's preview sets an ability's text in the tooltip's box, inside its frame",
           async () => {
    await text.fill("Éclair en chaîne|nLance un éclair qui rebondit sur 4 cibles, infligeant " +
                    "|cffffcc0085|r points de dégâts à chacune et ralentit les unités |x touchées.");
    await page.selectOption("#champ", "infobulle");
    await page.selectOption("#largeur", "jeu");
    const box = page.locator("#apercu-jeu .game-box");
    await box.waitFor();
    const lines = await box.locator(".line").count();
    assert.ok(lines >= 3, "lines: " + lines);
    const boxWidth = await box.evaluate((b) => b.getBoundingClientRect().width);
    const widest = await box.evaluate((b) => Math.max(...Array.from(b.querySelectorAll(".line"),
        (line) => Array.from(line.children).reduce(
            (sum, span) => sum + span.getBoundingClientRect().width, 0))));
    assert.ok(widest <= boxWidth, widest + " > " + boxWidth);
    // Nothing to scroll sideways, and the problem's place among the drawn lines.
    assert.equal(await page.locator("#apercu-jeu").evaluate((p) => p.scrollWidth <= p.clientWidth),
                 true);
    assert.match(await page.locator("#problemes").textContent(),
                 /ligne 1, colonne \d+ \(ligne [3-9] du jeu, colonne \d+\) : « \|x »/);
    await page.locator("#apercu-jeu").screenshot({path: folder + "/../apercu-jeu.png"});
    // Unbroken, one line a line of the game; the choice is kept.
    await page.selectOption("#largeur", "aucune");
    await page.waitForFunction(() =>
        document.querySelectorAll("#apercu-jeu .line").length === 2);
    assert.ok(await page.locator("#note-largeur").isHidden());
    const again = await context.newPage();
    await again.goto(pageUrl);
    await again.waitForSelector('body[data-pret="oui"]');
    assert.equal(await again.locator("#largeur").inputValue(), "aucune");
    await again.close();
    await page.selectOption("#largeur", "jeu");
});

await step("the choices are kept for the next visit", async () => {
    await page.fill("#nom-prereglage", "Mon feu");
    await page.click("#enregistrer-prereglage");
    const again = await context.newPage();
    await again.goto(pageUrl);
    await again.waitForSelector('body[data-pret="oui"]');
    assert.equal(await again.locator("#champ").inputValue(), "infobulle");
    assert.ok(await again.locator("#remarques").isChecked());
    assert.ok((await again.locator("#prereglage").textContent()).includes("Mon feu"));
    assert.ok((await again.locator("#recentes button").count()) >= 2);
    await again.close();
});

await step("a preset file of the desktop is imported", async () => {
    const preset = {atteindreFin: true, couleurs: [{couleur: "112233", place: null},
                                                   {couleur: "445566", place: 40},
                                                   {couleur: "778899", place: null}],
                    espace: "oklab", nom: "Importé"};
    await page.setInputFiles("#importer-prereglage", {name: "importe.json",
                             mimeType: "application/json",
                             buffer: Buffer.from(JSON.stringify(preset, null, 4))});
    await page.waitForFunction(() => document.getElementById("etat").textContent.includes("importé"));
    assert.equal(await page.locator("#arrets li").count(), 3);
    assert.equal(await page.locator("#arrets li .stop-place").nth(1).inputValue(), "40");
    await page.setInputFiles("#importer-prereglage", {name: "faux.json",
                             mimeType: "application/json", buffer: Buffer.from("{}")});
    await page.waitForFunction(() => document.getElementById("etat").textContent.includes("n'est pas"));
});

await step("a preset too big for the browser's storage is told as not kept", async () => {
    const huge = {atteindreFin: false, couleurs: [{couleur: "010203", place: null},
                                                  {couleur: "040506", place: null}],
                  espace: "srgb", nom: "Énorme " + "x".repeat(6 << 20)};
    await page.setInputFiles("#importer-prereglage", {name: "enorme.json",
                             mimeType: "application/json",
                             buffer: Buffer.from(JSON.stringify(huge))});
    await page.waitForFunction(() => document.getElementById("etat").textContent.includes("gardé"));
    assert.match(await page.locator("#etat").textContent(), /n'a pas été gardé : le stockage/);
    assert.equal(await page.locator("#arrets li .stop-hex").first().inputValue(), "010203");
    assert.ok(!(await page.locator("#prereglage").textContent()).includes("Énorme"));
});

await step("stored values of another shape are dropped and the page starts as new", async () => {
    const keys = ["tintomat.champ", "tintomat.remarques", "tintomat.prereglages",
                  "tintomat.couleursRecentes"];
    for (const bad of ["null", "{}", "5", "\"x\"", "[1, null, {}]", "pas du JSON"]) {
        const again = await context.newPage();
        await again.goto(pageUrl);
        await again.waitForSelector('body[data-pret="oui"]');
        await again.evaluate(([keys, bad]) => keys.forEach((k) => localStorage.setItem(k, bad)),
                             [keys, bad]);
        await again.reload();
        await again.waitForSelector('body[data-pret="oui"]', {timeout: 5000});
        assert.equal(await again.locator("#champ").inputValue(), "infobulle", bad);
        await again.locator("#texte").fill("a|x");
        await again.locator("#problemes button.erreur").waitFor();
        await again.close();
    }
    await page.evaluate(() => localStorage.clear());
});

await step("every control has a name for screen readers, and the page has its landmarks",
           async () => {
    const unnamed = await page.evaluate(() => Array.from(
        document.querySelectorAll("input, select, textarea, button")).filter((control) => {
            const labelled = control.labels && control.labels.length > 0;
            const named = control.getAttribute("aria-label") || control.textContent.trim();
            return !labelled && !named;
        }).map((control) => control.id || control.outerHTML));
    assert.deepEqual(unnamed, []);
    for (const landmark of ["header", "main", "footer"]) {
        assert.equal(await page.locator(landmark).count(), 1);
    }
    assert.equal(await page.locator("html").getAttribute("lang"), "fr");
});

await step("a core that cannot load is told, not waited for", async () => {
    const broken = await browser.newContext();
    const failing = await broken.newPage();
    const errors = [];
    failing.on("pageerror", (error) => errors.push(error.message));
    await failing.addInitScript(() => {
        WebAssembly.instantiate = () => Promise.reject(new Error("WebAssembly refusé"));
    });
    await failing.goto(pageUrl);
    await failing.waitForSelector('body[data-pret="erreur"]', {timeout: 10000});
    assert.match(await failing.locator("#etat").textContent(),
                 /^Le cœur de la page n'a pas pu se charger : .*WebAssembly refusé/);
    await broken.close();
});

await step("no text widens the page, at any width, in both themes; at a phone's the game's preview " +
           "is under the text and every control takes a finger", async () => {
    const long = "Lance un éclair qui rebondit sur 4 cibles, infligeant |cffffcc0085|r points de " +
                 "dégâts ".repeat(12) + "x".repeat(300);
    for (const width of [1400, 1024, 768, 390]) {
        for (const colorScheme of ["light", "dark"]) {
            const opened = await openPage({viewport: {width, height: 900}, colorScheme});
            const at = opened.page;
            await at.fill("#texte", long);
            for (const choice of ["jeu", "aucune"]) {
                await at.selectOption("#largeur", choice);
                const [page, inner] = await at.evaluate(
                    () => [document.documentElement.scrollWidth, window.innerWidth]);
                assert.equal(page, inner, width + " " + colorScheme + " " + choice);
            }
            await at.selectOption("#largeur", "jeu");
            // The box has its frame in both themes.
            const border = await at.locator("#apercu-jeu").evaluate(
                (box) => getComputedStyle(box).borderTopStyle);
            assert.equal(border, "solid");
            if (width === 390) {
                const [text, preview, single] = await at.evaluate(() => [
                    document.getElementById("texte").getBoundingClientRect().bottom,
                    document.getElementById("apercu-jeu").getBoundingClientRect().top,
                    document.getElementById("titre-couleur").getBoundingClientRect().top]);
                assert.ok(preview > text && preview < single, [text, preview, single].join());
                const small = await at.evaluate(() => Array.from(
                    document.querySelectorAll("button, select, input[type=text], input[type=number]"))
                    .filter((c) => c.offsetParent !== null && c.getBoundingClientRect().height < 44)
                    .map((c) => c.id || c.textContent));
                assert.deepEqual(small, []);
            }
            await at.screenshot({path: folder + "/../page-" + width + "-" + colorScheme + ".png"});
            await opened.context.close();
        }
    }
});

await step("a map's string table opened in the page, a string taken, edited, put back and " +
           "downloaded byte for byte as the command line writes it", async () => {
    const table = "\uFEFFSTRING 1\r\n// Units: H042 (Changling), Tip (Tooltip)\r\n{\r\n" +
                  "Tra|cffffcc00i|rn\r\n}\r\n\r\nSTRING 2\r\n// Units: H042 (Changling), " +
                  "Hotkey (Hotkey)\r\n{\r\nT\r\n}\r\nSTRING 3\r\n{\r\nUn texte\r\n}\r\n";
    await page.locator("#ouvrir-table").setInputFiles(
        {name: "war3map.wts", mimeType: "application/octet-stream", buffer: Buffer.from(table)});
    await page.waitForFunction(() => document.querySelectorAll("#chaines tbody tr").length === 3);
    assert.match(await page.locator("#chaines-resume").textContent(),
                 /^war3map\.wts : 3 chaînes, 0 avec des erreurs/);
    const first = page.locator("#chaines tbody tr").first();
    assert.match(await first.textContent(),
                 /^1tableH042Tiptitre-infobulle171 avertissementTrainPrendre$/);
    // Filtered by a search and by its problems.
    await page.fill("#chaines-recherche", "texte");
    assert.equal(await page.locator("#chaines tbody tr").count(), 1);
    assert.match(await page.locator("#chaines-resume").textContent(), / ; 1 trouvée$/);
    await page.fill("#chaines-recherche", "");
    await page.check("#chaines-problemes");
    assert.equal(await page.locator("#chaines tbody tr").count(), 1);
    await page.uncheck("#chaines-problemes");
    // Taken into the main text, one undo step; the preview reads it as a tooltip.
    await text.fill("avant");
    await page.click("button[aria-label='Prendre la chaîne 1']");
    assert.equal(await text.inputValue(), "Tra|cffffcc00i|rn");
    assert.equal(await page.locator("#champ").inputValue(), "titre-infobulle");
    await text.focus();
    await page.keyboard.press("Control+z");
    assert.equal(await text.inputValue(), "avant");
    await page.keyboard.press("Control+y");
    await text.fill("|cffffcc00T|rrain\nsur deux lignes");
    // Scrolled to as a user scrolls to it, below the table.
    await page.locator("#chaines-remplacer").scrollIntoViewIfNeeded();
    await page.click("#chaines-remplacer");
    await page.waitForFunction(() => document.querySelector("#chaines tbody tr.edited"));
    assert.match(await page.locator("#chaines-resume").textContent(), /modifiée/);
    assert.equal(await first.locator("td").nth(7).textContent(), "");
    const [download] = await Promise.all([page.waitForEvent("download"),
                                          page.click("#chaines-telecharger")]);
    assert.equal(download.suggestedFilename(), "war3map.wts");
    const downloaded = readFileSync(await download.path());
    // The command line, given the same edit.
    const cli = process.argv[3];
    const folder = mkdtempSync(join(tmpdir(), "tintomat-page-"));
    const file = join(folder, "war3map.wts");
    writeFileSync(file, table);
    execFileSync(cli, ["chaines", "--remplacer", "1", file, "-"],
                 {input: "|cffffcc00T|rrain\nsur deux lignes"});
    assert.deepEqual(downloaded, readFileSync(file));
    // Dropped on the page, a table opens too.
    await page.evaluate((bytes) => {
        const data = new DataTransfer();
        data.items.add(new File([new Uint8Array(bytes)], "carte.wts"));
        document.body.dispatchEvent(new DragEvent("dragover", {dataTransfer: data, bubbles: true,
                                                               cancelable: true}));
        document.body.dispatchEvent(new DragEvent("drop", {dataTransfer: data, bubbles: true,
                                                           cancelable: true}));
    }, Array.from(Buffer.from(table)));
    await page.waitForFunction(() =>
        document.getElementById("chaines-resume").textContent.startsWith("carte.wts : 3 chaînes"));
    // What is no table is told.
    await page.locator("#ouvrir-table").setInputFiles(
        {name: "autre.wts", mimeType: "text/plain", buffer: Buffer.from("bonjour")});
    await page.waitForFunction(() =>
        document.getElementById("etat").textContent.includes("n'est pas une table de chaînes"));
});

// A Reforged map folder the test writes: a table whose first string the object data shows as
// a level 2 Tip (its comment says a name), a hotkey, an unused string, and a language's table
// deeper in the folder, which is not the map's own.
function writeMapFolder() {
    const folder = mkdtempSync(join(tmpdir(), "tintomat-folder-"));
    const map = join(folder, "carte.w3x");
    mkdirSync(join(map, "_Locales", "frFR.w3mod"), {recursive: true});
    const table = "STRING 1\r\n// Units: H042 (X), Name (Name)\r\n{\r\nBoule |cffffcc00f|reu" +
                  "\r\n}\r\nSTRING 2\r\n{\r\nB\r\n}\r\nSTRING 3\r\n{\r\nInutile\r\n}\r\n";
    writeFileSync(join(map, "war3map.wts"), table);
    writeFileSync(join(map, "_Locales", "frFR.w3mod", "war3map.wts"), "STRING 1\r\n{\r\nx\r\n}\r\n");
    const bytes = [];
    const int = (v) => bytes.push(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >>> 24) & 0xFF);
    const id = (t) => bytes.push(...Array.from(t).map((c) => c.charCodeAt(0)));
    const str = (t) => { id(t); bytes.push(0); };
    int(2); int(0); int(1); id("AHbz"); id("A000"); int(2);
    id("atp1"); int(3); int(2); int(0); str("TRIGSTR_001"); int(0);
    id("ahky"); int(3); int(0); int(0); str("TRIGSTR_002"); int(0);
    writeFileSync(join(map, "war3map.w3a"), Buffer.from(bytes));
    return map;
}

// The rows of writeMapFolder's map, as the command line lists them.
async function checkMapFolderRows(map) {
    await page.waitForFunction(() =>
        document.getElementById("chaines-resume").textContent.startsWith("war3map.wts : 3 chaînes"));
    const rows = page.locator("#chaines tbody tr");
    assert.match(await rows.nth(0).textContent(), /^1objetA000Tip2titre-infobulle/);
    assert.match(await rows.nth(1).textContent(), /^2objetA000Hotkeytouche1/);
    assert.match(await rows.nth(2).textContent(), /^3tablefragment/);
    const listed = execFileSync(process.argv[3], ["chaines", map]).toString();
    assert.match(listed, /\n1\tobjet\tA000\tTip\t2\ttitre-infobulle\t/);
}

await step("a map folder picked in the page: its object data gives the table's strings their " +
           "field and level, through the same core as the command line", async () => {
    const map = writeMapFolder();
    await page.locator("#ouvrir-dossier").setInputFiles(map);
    await checkMapFolderRows(map);
});

await step("a map folder dropped on the page from the desktop opens as a picked one does",
           async () => {
    await page.locator("#ouvrir-table").setInputFiles(
        {name: "autre.wts", mimeType: "text/plain", buffer: Buffer.from("STRING 1\r\n{\r\na\r\n}\r\n")});
    await page.waitForFunction(() =>
        document.getElementById("chaines-resume").textContent.startsWith("autre.wts : 1 chaîne"));
    const map = writeMapFolder();
    // Dropped as the desktop drops it: the browser's own drag of a folder of the disk, so that
    // the page reads it through the entries of a real file system.
    const input = await page.context().newCDPSession(page);
    const data = {items: [], files: [map], dragOperationsMask: 1};
    for (const type of ["dragEnter", "dragOver", "drop"]) {
        await input.send("Input.dispatchDragEvent", {type, x: 200, y: 200, data});
    }
    await checkMapFolderRows(map);
    await input.detach();
});

await step("a map folder's values fill the placeholders of the string taken, in the page and " +
           "in its worker, and its strings' placeholders are checked as the command line checks " +
           "them", async () => {
    const folder = mkdtempSync(join(tmpdir(), "tintomat-values-"));
    const map = join(folder, "valeurs.w3x");
    mkdirSync(map);
    writeFileSync(join(map, "war3map.wts"),
                  "STRING 1\r\n{\r\nInflige <A000,DataB1> dégâts, portée <A000,Rng1>.\r\n}\r\n" +
                  "STRING 2\r\n{\r\nInflige <A000,DataB1> dégâts, portée <A000,Rng2>.\r\n}\r\n");
    const bytes = [];
    const int = (v) => bytes.push(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF, (v >>> 24) & 0xFF);
    const real = (v) => { const view = new DataView(new ArrayBuffer(4)); view.setFloat32(0, v, true);
                          int(view.getInt32(0, true)); };
    const id = (t) => bytes.push(...Array.from(t).map((c) => c.charCodeAt(0)));
    const str = (t) => { id(t); bytes.push(0); };
    int(2); int(0); int(1); id("AHbz"); id("A000"); int(4);
    id("alev"); int(0); int(0); int(0); int(2); int(0);
    id("Hbz2"); int(1); int(1); int(2); real(75); int(0);
    id("aub1"); int(3); int(1); int(0); str("TRIGSTR_001"); int(0);
    id("aub1"); int(3); int(2); int(0); str("TRIGSTR_002"); int(0);
    writeFileSync(join(map, "war3map.w3a"), Buffer.from(bytes));
    await page.locator("#ouvrir-dossier").setInputFiles(map);
    await page.waitForFunction(() =>
        document.getElementById("chaines-resume").textContent.startsWith("war3map.wts : 2 chaînes"));
    // Level 2's body reads level 1's damage: told in its row as `verifier` tells it.
    const second = page.locator("#chaines tbody tr").nth(1).locator("td").nth(7);
    assert.equal(await second.textContent(), "1 avertissement");
    const said = "A000, Ubertip, niveau 2 : « <A000,DataB1> » lit les valeurs du niveau 1";
    assert.equal(await second.getAttribute("title"), "avertissement : " + said);
    const verified = execFileSync(process.argv[3], ["verifier", map]).toString();
    assert.ok(verified.includes(said), verified);
    // Taken, drawn with the map's values; the value it does not set is its key, in its style.
    await page.click("button[aria-label='Prendre la chaîne 1']");
    await page.waitForFunction(() => document.getElementById("apercu-jeu").textContent ===
                                     "Inflige 75 dégâts, portée Rng1.");
    const unset = page.locator("#apercu-jeu .valeur-non-fixee");
    assert.equal(await unset.count(), 1);
    assert.equal(await unset.textContent(), "Rng1");
    assert.equal(await unset.getAttribute("title"),
                 "valeur de l'objet d'origine AHbz, que la carte ne change pas");
    // A placeholder of no object of the map, typed, is told; in a long text too, which the
    // worker reads with the same values.
    await text.fill("Soigne <A009,DataA1> |z");
    await page.waitForFunction(() =>
        document.getElementById("problemes").textContent.includes("la carte n'a pas d'objet A009"));
    assert.match(await page.locator("#problemes").textContent(),
                 /Erreur, ligne 1, colonne 8 : « <A009,DataA1> »/);
    // The game's problem is placed on the text drawn: behind the key, counted as three digits.
    assert.match(await page.locator("#problemes").textContent(),
                 /colonne 22 \(ligne 1 du jeu, colonne 12\) : « \|z »/);
    await text.fill("x ".repeat(3000) + "<A009,DataA1> <A000,DataB1>");
    await page.waitForFunction(() =>
        document.getElementById("problemes").textContent.includes("la carte n'a pas d'objet A009"));
    assert.equal(await page.locator("body").getAttribute("data-lu-par"), "travailleur");
    // Another table opened alone: its texts have no map's values.
    await page.locator("#ouvrir-table").setInputFiles(
        {name: "seule.wts", mimeType: "application/octet-stream",
         buffer: Buffer.from("STRING 1\r\n{\r\nx\r\n}\r\n")});
    await page.waitForFunction(() =>
        document.getElementById("chaines-resume").textContent.startsWith("seule.wts"));
    await text.fill("x ".repeat(3000) + "<A009,DataA1> |z");
    await page.waitForFunction(() =>
        document.getElementById("problemes").textContent.includes("« |z »"));
    assert.ok(!(await page.locator("#problemes").textContent()).includes("A009"));
    await text.fill("Soigne <A009,DataA1> |z");
    await page.waitForFunction(() =>
        document.getElementById("apercu-jeu").textContent === "Soigne DataA1 |z");
    assert.ok(!(await page.locator("#problemes").textContent()).includes("A009"));
});

await step("a long list of strings is drawn as it scrolls into view, and searched again at once",
           async () => {
    let table = "";
    for (let i = 1; i <= 300; ++i) {
        table += "STRING " + i + "\r\n{\r\nLigne " + i + (i % 3 === 0 ? " dégâts" : "") +
                 "\r\n}\r\n";
    }
    await page.locator("#ouvrir-table").setInputFiles(
        {name: "longue.wts", mimeType: "application/octet-stream", buffer: Buffer.from(table)});
    await page.waitForFunction(() =>
        document.getElementById("chaines-resume").textContent.startsWith("longue.wts : 300"));
    const drawn = () => page.locator("#chaines tbody tr").count();
    const first = await drawn();
    assert.ok(first > 0 && first < 300, String(first));
    // Scrolled to its end again and again, the box shows every row, in order.
    for (let round = 0; round < 20 && await drawn() < 300; ++round) {
        await page.locator(".table-box").evaluate((box) => { box.scrollTop = box.scrollHeight; });
        await page.waitForTimeout(50);
    }
    assert.equal(await drawn(), 300);
    assert.equal(await page.locator("#chaines tbody tr").last().locator("td").first()
                     .textContent(), "300");
    // A search draws what it finds from the top, letters matched whatever their case and
    // accents.
    await page.fill("#chaines-recherche", "DEGATS");
    assert.match(await page.locator("#chaines-resume").textContent(), / ; 100 trouvées$/);
    assert.equal(await page.locator("#chaines tbody tr").first().locator("td").first()
                     .textContent(), "3");
    await page.fill("#chaines-recherche", "");
});

await step("a table of many strings is read, checked and held by the table's worker, its strings " +
           "coming back whole and in order, edited and read again as another kind there",
           async () => {
    let table = "";
    for (let i = 1; i <= 2500; ++i) {
        table += "STRING " + i + "\r\n{\r\nLigne " + i + (i === 2345 ? " |cffff0000rouge" : "") +
                 "\r\n}\r\n";
    }
    await page.locator("#ouvrir-table").setInputFiles(
        {name: "grande.wts", mimeType: "application/octet-stream", buffer: Buffer.from(table)});
    await page.waitForFunction(() =>
        document.getElementById("chaines-resume").textContent.startsWith("grande.wts : 2"));
    assert.equal(await page.locator("body").getAttribute("data-table-lu-par"), "travailleur");
    assert.match(await page.locator("#chaines-resume").textContent(),
                 /^grande\.wts : 2[\s\u202f]?500 chaînes/);
    // The strings of the worker's last parts, found and in their places.
    await page.fill("#chaines-recherche", "ligne 2345");
    const found = page.locator("#chaines tbody tr").first();
    assert.equal(await found.locator("td").first().textContent(), "2345");
    assert.match(await found.textContent(), /Ligne 2345 rouge/);
    await found.locator("button").click();
    await page.fill("#texte", "Ligne 2345 |cffff0000rouge|r");
    await page.locator("#chaines-remplacer").scrollIntoViewIfNeeded();
    await page.click("#chaines-remplacer");
    await page.waitForFunction(() => document.querySelector("#chaines tbody tr.edited"));
    assert.equal(await page.locator("#chaines tbody tr.edited td").first().textContent(), "2345");
    // Read again as another kind by the worker, from the table as it now writes it.
    await page.selectOption("#chaines-sans-champ", "nom");
    await page.waitForFunction(() =>
        document.getElementById("etat").textContent.includes("remplacées sont gardées"));
    const cells = page.locator("#chaines tbody tr").first().locator("td");
    assert.equal(await cells.nth(0).textContent(), "2345");
    assert.equal(await cells.nth(5).textContent(), "nom");
    assert.equal(await cells.nth(6).textContent(), "28");
    await page.fill("#chaines-recherche", "");
    await page.selectOption("#chaines-sans-champ", "fragment");
});

await step("a table opened the moment the page is ready, before its worker was started, is read " +
           "by the table's worker, its strings whole", async () => {
    const opened = await openPage();
    let table = "";
    for (let i = 1; i <= 4100; ++i) {
        table += "STRING " + i + "\r\n{\r\nTexte " + i + "\r\n}\r\n";
    }
    await opened.page.locator("#ouvrir-table").setInputFiles(
        {name: "tot.wts", mimeType: "application/octet-stream", buffer: Buffer.from(table)});
    await opened.page.waitForFunction(() => document.body.dataset.tableMs);
    assert.equal(await opened.page.locator("body").getAttribute("data-table-lu-par"),
                 "travailleur");
    assert.match(await opened.page.locator("#chaines-resume").textContent(),
                 /^tot\.wts : 4[\s\u202f]?100 chaînes/);
    await opened.page.fill("#chaines-recherche", "texte 4100");
    assert.equal(await opened.page.locator("#chaines tbody tr").first().locator("td").first()
                     .textContent(), "4100");
    await opened.context.close();
});

await step("the dark theme follows the system", async () => {
    const dark = await openPage({colorScheme: "dark"});
    const background = await dark.page.evaluate(() =>
        getComputedStyle(document.documentElement).backgroundColor);
    assert.equal(background, "rgb(22, 22, 28)");
    await dark.context.close();
});

await step("the page and the module work from a static host too", async () => {
    const types = {".mjs": "text/javascript", ".js": "text/javascript", ".css": "text/css",
                   ".wasm": "application/wasm", ".html": "text/html",
                   ".webmanifest": "application/manifest+json", ".png": "image/png"};
    // A page of another tool's: its own, without the web page's policy.
    const server = createServer((request, response) => {
        const name = new URL(request.url, "http://localhost").pathname.slice(1);
        if (name === "") {
            response.writeHead(200, {"Content-Type": "text/html"}).end("<!doctype html><title>outil</title>");
            return;
        }
        const type = types[name.slice(name.lastIndexOf("."))];
        if (!type || name.includes("/") || !existsSync(folder + "/" + name)) {
            response.writeHead(404).end();
            return;
        }
        response.writeHead(200, {"Content-Type": type}).end(readFileSync(folder + "/" + name));
    });
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    const served = await context.newPage();
    await served.goto("http://127.0.0.1:" + server.address().port + "/");
    const written = await served.evaluate(async () => {
        const create = (await import("./tintomat.mjs")).default;
        const t = await create();
        return t.gradient("ab", ["FF0000", "0000FF"], {reachEnd: true});
    });
    assert.equal(written, core.gradient("ab", ["FF0000", "0000FF"], {reachEnd: true}));
    const hosted = [];
    served.on("console", (message) => hosted.push(message.type() + ": " + message.text()));
    served.on("pageerror", (error) => hosted.push(error.message));
    await served.goto("http://127.0.0.1:" + server.address().port + "/index.html");
    await served.waitForSelector('body[data-pret="oui"]');
    await served.locator("#texte").fill("a|x");
    await served.locator("#problemes button.erreur").waitFor();
    // Installable: its manifest with an icon, and a service worker that keeps it offline.
    const manifest = await served.evaluate(async () =>
        (await fetch(document.querySelector("link[rel=manifest]").href)).json());
    assert.equal(manifest.display, "standalone");
    assert.equal(manifest.icons[0].sizes, "256x256");
    await served.evaluate(() => navigator.serviceWorker.ready);
    await served.reload();
    await served.waitForSelector('body[data-pret="oui"]');
    await served.evaluate(() => navigator.serviceWorker.ready);
    const port = server.address().port;
    server.close();
    server.closeAllConnections();
    await context.setOffline(true);
    await served.goto("http://127.0.0.1:" + port + "/index.html");
    await served.waitForSelector('body[data-pret="oui"]');
    await context.setOffline(false);
    assert.deepEqual(hosted, []);
    await served.close();
});

await step("nothing was loaded from elsewhere and the console stayed clean", async () => {
    assert.deepEqual(problems, []);
});

await browser.close();
process.exit(failed ? 1 : 0);
