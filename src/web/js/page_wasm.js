// The page's WebAssembly is written inside its script: it is compiled from there, where the
// loader would fetch it from a data: address, a load the page's policy forbids.
Module["instantiateWasm"] = function (imports, receive) {
    WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports)
        .then(function (result) {
            receive(result.instance);
        }, function (error) {
            // The module's promise is then refused, and the page says why.
            abort(error);
        });
    return {};
};
