// In Node.js, this module reads its .wasm from beside it itself, with the two names of
// CommonJS that the loader below expects, which an ES module lacks; a browser fetches it.
const tintomatInNode = typeof process === "object" && typeof process.versions === "object" &&
                       typeof process.versions.node === "string";
const require = tintomatInNode ? (await import("node:module")).createRequire(import.meta.url)
                               : undefined;
const __dirname = tintomatInNode ? require("node:path").dirname(require("node:url").fileURLToPath(
                                       import.meta.url))
                                 : undefined;
const tintomatNodeWasm = tintomatInNode
                             ? require("node:fs").readFileSync(new URL("tintomat.wasm", import.meta.url))
                             : undefined;
