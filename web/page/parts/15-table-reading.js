    // ---- The map's string table where it is read --------------------------------------------
    // Run by the page's own core, or by the table's worker from its source, so that a big table
    // is read and checked where the page does not wait on it: what a request of the page makes
    // of the table the core holds. `held` keeps the map folder's files a table was opened with,
    // to read it again as another kind.

    // Letters of any case and with or without accents alike, as the window's search has them.
    function foldedForSearch(text) {
        return text.normalize("NFKD").replace(/\p{Mn}/gu, "").toLowerCase();
    }

    // {read: {strings, refus, …}} for "open", "reopen" and "edit"; {bytes} for "written".
    function answerOfTable(core, held, asked) {
        let read;
        if (asked.op === "written") {
            return {bytes: core.table.written()};
        } else if (asked.op === "open") {
            held.files = asked.files || {};
            read = core.table.open(asked.bytes, {kind: asked.kind, files: held.files});
        } else if (asked.op === "reopen") {
            read = core.table.open(core.table.written(), {kind: asked.kind, files: held.files});
        } else {
            read = core.table.edit(asked.index, asked.text);
        }
        // What a search looks in, folded once rather than at each key: the number, the object
        // and the visible text, apart so that no search spans two of them.
        for (const string of read.strings) {
            string.cherche = foldedForSearch(String(string.numero) + "\n" + string.objet + "\n" +
                                             string.visible);
        }
        return {read: read};
    }
