// The module's functions, as its callers see them: JavaScript strings in, strings, bytes and
// objects out, and an Error with the French message for what cannot be done.
(function () {
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();
    let session = 0;

    // Calls `call` with each string's bytes in the module's memory as (pointer, size) pairs,
    // encoded right there: a character is at most three bytes per UTF-16 unit.
    function withBytes(strings, call) {
        const pointers = [];
        try {
            const args = [];
            for (const s of strings) {
                const room = s.length * 3 + 1;
                const pointer = _malloc(room);
                if (pointer === 0) {
                    throw new RangeError("texte trop long pour la mémoire de la page");
                }
                pointers.push(pointer);
                args.push(pointer, encoder.encodeInto(s, HEAPU8.subarray(pointer, pointer + room))
                                       .written);
            }
            return call(...args);
        } finally {
            pointers.forEach((pointer) => _free(pointer));
        }
    }

    function outBytes() {
        const at = _tintomat_out(session);
        return HEAPU8.slice(at, at + _tintomat_out_size(session));
    }

    function run(call) {
        if (session === 0) {
            session = _tintomat_session_new();
        }
        const status = call(session);
        if (status !== 0) {
            throw new Error(decoder.decode(outBytes()));
        }
        return outBytes();
    }

    function text(value, what) {
        if (typeof value !== "string") {
            throw new TypeError(what + " : une chaîne est attendue");
        }
        return value;
    }

    function forum(style) {
        if (style === undefined || style === "carte") {
            return 0;
        }
        if (style === "forum") {
            return 1;
        }
        throw new Error("style : « carte » ou « forum » attendu, pas « " + style + " »");
    }

    // The most the module counts to: more is as good as no limit.
    const LARGEST = 0x7fffffff;

    // A whole number the caller gives, from `least` up, Infinity meaning no limit; `fallback`
    // when none is given. Checked here, as nothing else could tell 2 ** 32 from 0 once it
    // has crossed into the module.
    function count(value, what, least, fallback) {
        if (value === undefined || value === null) {
            return fallback;
        }
        if (typeof value !== "number" || !(Number.isInteger(value) || value === Infinity) ||
            value < least) {
            throw new RangeError(what + " : un nombre entier de " + least +
                                 " ou plus est attendu, pas « " + String(value) + " »");
        }
        return Math.min(value, LARGEST);
    }

    function percent(value) {
        return value === undefined ? "100" : String(value);
    }

    Module["snippet"] = function (words, rrggbb, opacityPercent, style) {
        const f = forum(style);
        return decoder.decode(run((s) => withBytes(
            [text(words, "texte"), text(rrggbb, "couleur"), percent(opacityPercent)],
            (t, tn, c, cn, p, pn) => _tintomat_snippet(s, t, tn, c, cn, p, pn, f))));
    };

    Module["gradient"] = function (words, stops, options) {
        const o = options || {};
        if (!Array.isArray(stops)) {
            throw new TypeError("arrêts : un tableau est attendu");
        }
        const f = forum(o.style);
        if (o.space !== undefined && o.space !== "srgb" && o.space !== "oklab") {
            throw new Error("espace : « srgb » ou « oklab » attendu, pas « " + o.space + " »");
        }
        const letters = count(o.lettersPerColor, "lettres par couleur", 1, 1);
        // -1 was the first callers' way to say "no budget".
        const budget = o.budget === -1 ? -1 : count(o.budget, "budget", 0, -1);
        const joined = stops.map((stop) => text(stop, "arrêt").replace(/\n/g, " ")).join("\n");
        // One value, each option by its name: none can slip into another's place.
        const given = JSON.stringify({
            forum: f === 1,
            oklab: o.space === "oklab",
            reachEnd: Boolean(o.reachEnd),
            noClosing: Boolean(o.noClosing),
            bareBlanks: Boolean(o.bareBlanks),
            lettersPerColor: letters,
            budget: budget < 0 ? null : budget,
            opacity: percent(o.opacityPercent),
        });
        return decoder.decode(run((s) => withBytes(
            [text(words, "texte"), joined, given],
            (t, tn, a, an, g, gn) => _tintomat_gradient(s, t, tn, a, an, g, gn))));
    };

    // The gradient workshop's model, one for the module: the caller draws its draft ({text,
    // stops: [{color: "RRGGBB", place: 0–100 or null}], chosen, space, reachEnd, noClosing,
    // bareBlanks, lettersPerColor, budget, budgetBytes, before, after}) and sends it the user's
    // acts, each answered with the draft as it then stands; `snippet` is what it writes.
    Module["workshop"] = function (seed) {
        const start = seed === undefined ? Math.floor(Math.random() * 4294967296) : seed;
        run((s) => _tintomat_workshop_new(s, start));
        return {
            act: function (name, values) {
                const given = JSON.stringify(Object.assign({}, values || {}, {act: text(name, "acte")}));
                return JSON.parse(decoder.decode(run((s) => withBytes(
                    [given], (a, an) => _tintomat_workshop_act(s, a, an)))));
            },
            snippet: function (options) {
                const o = options || {};
                const f = forum(o.style);
                const beside = count(o.besideBytes, "octets à côté", 0, 0);
                return decoder.decode(run((s) => withBytes(
                    [percent(o.opacityPercent)],
                    (p, pn) => _tintomat_workshop_snippet(s, f, p, pn, beside))));
            },
        };
    };

    Module["page"] = function (words) {
        return run((s) => withBytes([text(words, "texte")], (t, tn) => _tintomat_page(s, t, tn)));
    };

    // Every problem, the size last, as `tintomat verifier` tells them; with `most`, at most
    // that many of each level, the others counted in the array's `leftOut`. With a map's
    // folder open, its placeholders' problems against the map's objects among them.
    Module["problems"] = function (words, options) {
        const o = options || {};
        const kind = o.kind === undefined ? "infobulle" : text(o.kind, "champ");
        const most = count(o.most, "most", 0, -1);
        const found = JSON.parse(decoder.decode(run((s) => withBytes(
            [text(words, "texte"), kind],
            (t, tn, k, kn) => _tintomat_problems(s, t, tn, words.length, k, kn, most)))));
        const list = found.problems;
        list.leftOut = found.leftOut;
        return list;
    };

    // The lines the game draws, each a list of [characters, "RRGGBB"], up to about `most`
    // bytes of characters.
    Module["drawn"] = function (words, most) {
        return JSON.parse(decoder.decode(run((s) => withBytes(
            [text(words, "texte")],
            (t, tn) => _tintomat_drawn(s, t, tn, count(most, "most", 0, -1))))));
    };

    // The text set as the game sets a text of the kind: {lines, box, title, width, places,
    // cut}, its lines broken at the game's frame (unless `unbroken`) in the font that
    // `measureWith` was given, every character one unit wide without one; the places, those of
    // the problems among the lines, by their bytes [begin, end). Its placeholders are filled
    // from the open map's objects; a value the map does not set is a run [key, "RRGGBB", what
    // it stands for], measured as three digits.
    Module["set"] = function (words, options) {
        const o = options || {};
        const kind = o.kind === undefined ? "infobulle" : text(o.kind, "champ");
        const most = count(o.most, "most", 0, -1);
        return JSON.parse(decoder.decode(run((s) => withBytes(
            [text(words, "texte"), kind],
            (t, tn, k, kn) => _tintomat_set(s, t, tn, k, kn, o.unbroken ? 1 : 0, most)))));
    };

    // The advance of one character, in any unit, as the caller's font draws it.
    Module["measureWith"] = function (measure) {
        if (typeof measure !== "function" && measure !== null) {
            throw new TypeError("mesure : une fonction est attendue");
        }
        Module.tintomatMeasure = measure;
    };

    // The map's string table open in the page: {strings, avis} once opened or edited; the
    // bytes to download once written. A file is given as its bytes or as a string.
    // A file's bytes in the module's memory for one call.
    function withFile(file, what, call) {
        const bytes = typeof file === "string" ? encoder.encode(file) : file;
        if (!(bytes instanceof Uint8Array)) {
            throw new TypeError(what + " : des octets ou une chaîne sont attendus");
        }
        const at = _malloc(bytes.length + 1);
        if (at === 0) {
            throw new RangeError(what + " trop grand pour la mémoire de la page");
        }
        try {
            HEAPU8.set(bytes, at);
            return call(at, bytes.length);
        } finally {
            _free(at);
        }
    }

    // Gives the map folder's files by name to the module, for the next reading of them.
    function giveMapFiles(s, files) {
        for (const name of Object.keys(files)) {
            const status = withFile(files[name], name, (at, size) =>
                withBytes([name], (n, nn) => _tintomat_map_file(s, n, nn, at, size)));
            if (status !== 0) {
                return status;
            }
        }
        return 0;
    }

    // The map folder's files by name ({"war3map.w3a": bytes, …}) whose objects' values fill and
    // check the placeholders of the texts `set` and `problems` read from now on, with no table
    // open (a worker beside the page); {} forgets them. The files that do not read, listed.
    Module["mapValues"] = function (files) {
        return JSON.parse(decoder.decode(run((s) => {
            const status = giveMapFiles(s, files || {});
            return status !== 0 ? status : _tintomat_map_values(s);
        })));
    };

    // The map's string table open in the page, with `files` the map folder's other files by
    // name ({"war3map.w3a": bytes, "war3map.j": …}), which say each string's field and level,
    // and whose objects' values fill and check the placeholders `set` and `problems` read
    // while it is open.
    Module["table"] = {
        open: function (file, options) {
            const o = options || {};
            const kind = o.kind === undefined ? "fragment" : text(o.kind, "champ");
            const files = o.files || {};
            return JSON.parse(decoder.decode(run((s) => {
                const status = giveMapFiles(s, files);
                if (status !== 0) {
                    return status;
                }
                return withFile(file, "table", (at, size) =>
                    withBytes([kind], (k, kn) => _tintomat_table_open(s, at, size, k, kn)));
            })));
        },
        edit: function (index, words) {
            const at = count(index, "place", 0, 0);
            return JSON.parse(decoder.decode(run((s) => withBytes(
                [text(words, "texte")], (t, tn) => _tintomat_table_edit(s, at, t, tn)))));
        },
        written: function () {
            return run((s) => _tintomat_table_written(s));
        },
        // The names of the files of a map folder that `open` reads beside the table.
        mapFileNames: function () {
            return JSON.parse(decoder.decode(run((s) => _tintomat_map_file_names(s))));
        },
    };

    Module["strip"] = function (words, style) {
        const f = forum(style);
        return decoder.decode(run((s) => withBytes(
            [text(words, "texte")], (t, tn) => _tintomat_strip(s, t, tn, f))));
    };

    // A preset's file as both editions write it, read as the desktop reads it: {nom, couleurs:
    // [{couleur: "RRGGBB", place: number or null}], espace, atteindreFin}; null for anything
    // else.
    Module["preset"] = function (json) {
        const read = decoder.decode(run((s) => withBytes(
            [text(json, "préréglage")], (t, tn) => _tintomat_preset(s, t, tn))));
        return JSON.parse(read);
    };

    // A sentence the window says too, in the same words: `request` names it ({phrase: "resume",
    // table, chaines, erreurs, modifiee, trouvees, montrees}, {phrase: "autres", nombre},
    // {phrase: "probleme", niveau, ligne, colonne, ligneDuJeu, colonneDuJeu, message},
    // {phrase: "taille", degrade, texte, budget, pour, horsBudget}, {phrase: "compte", nombre,
    // un, plusieurs}).
    Module["sentence"] = function (request) {
        return decoder.decode(run((s) => withBytes(
            [JSON.stringify(request)], (t, tn) => _tintomat_sentence(s, t, tn))));
    };

    // The 24 player colors, the range of a gradient's stops and the built-in gradients.
    Module["palettes"] = function () {
        return JSON.parse(decoder.decode(run((s) => _tintomat_palettes(s))));
    };
})();
