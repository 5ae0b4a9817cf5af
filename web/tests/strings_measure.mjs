// The page's own measure of its list of strings, in Debian's Chromium without a display: a
// table of 8,000 strings opened, then one key typed in the search at a time, each timed from
// the key to the frame drawn after it. Not a test: its figures are read beside the benchmarks.
//
//     node strings_measure.mjs path/to/build/web
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const folder = resolve(process.argv[2] || "build/web");
const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--disable-gpu", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--disable-quic"],
});
const context = await browser.newContext({viewport: {width: 1280, height: 900}});
const page = await context.newPage();
await page.goto(pathToFileURL(folder + "/index.html").href);
await page.waitForSelector('body[data-pret="oui"]');
let table = "";
for (let i = 1; i <= 8000; ++i) {
    table += "STRING " + i + "\r\n// Abilities: A" + (100 + i % 900) + " (Boule de feu), " +
             "Ubertip (Tooltip - Extended)\r\n{\r\nLance une |cffff0000boule de feu|r qui " +
             "inflige |cffffcc00" + i + "|r points de dégâts aux unités ennemies proches. " +
             "|nDure 5 secondes. Recharge : 12 secondes.\r\n}\r\n\r\n";
}
await page.locator("#ouvrir-table").setInputFiles(
    {name: "war3map.wts", mimeType: "application/octet-stream", buffer: Buffer.from(table)});
await page.waitForFunction(() =>
    document.getElementById("chaines-resume").textContent.startsWith("war3map.wts : 8000"));
const typed = "points 4";
const frames = [];
for (let key = 1; key <= typed.length; ++key) {
    frames.push(await page.evaluate((value) => new Promise((done) => {
        const search = document.getElementById("chaines-recherche");
        const start = performance.now();
        search.value = value;
        search.dispatchEvent(new Event("input", {bubbles: true}));
        requestAnimationFrame(() => setTimeout(() => done(performance.now() - start), 0));
    }), typed.slice(0, key)));
}
console.log("next frame after a search key, 8,000 rows (ms): " +
            frames.map((ms) => ms.toFixed(1)).join(" "));
console.log("table read and listed (ms): " +
            await page.evaluate(() => document.body.dataset.tableMs));
await browser.close();
