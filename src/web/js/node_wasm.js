// The WebAssembly read in Node.js (node_module.js), where the loader would try to fetch a file.
if (!Module["wasmBinary"] && typeof tintomatNodeWasm !== "undefined") {
    Module["wasmBinary"] = tintomatNodeWasm;
}
