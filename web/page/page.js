"use strict";
// The page of Tintomat's web edition: the main text, its snippets, the gradient workshop, the
// text as the game draws it with its problems, and the HTML preview. Everything is computed by
// the core (tintomat-core.js) in this page, or in a worker for long texts so that typing stays
// instant; nothing leaves the page.
(function () {
    const byId = (id) => document.getElementById(id);

    // Beyond this many characters the main text is read in a worker.
    const WORKER_THRESHOLD = 4096;
    // What the previews draw at most (more than their boxes show), and the problems of one level
    // listed at most.
    const DRAWN_MOST = 16384;
    // A page longer than this is shown once typing pauses: laying it out takes longer than a key.
    const PAGE_AT_ONCE = 65536;
    const PAGE_PAUSE_MS = 300;
    const MOST_PER_LEVEL = 1000;
    const RECENT_COLORS = 8;
    const KEYS = {
        kind: "tintomat.champ",
        width: "tintomat.largeur",
        remarks: "tintomat.remarques",
        presets: "tintomat.prereglages",
        recent: "tintomat.couleursRecentes",
    };
    const LEVEL_LABELS = {erreur: "Erreur", avertissement: "Avertissement", remarque: "Remarque"};

    // What the page shows of the main text, from the core: its page bytes and the problems; the
    // lines the game draws are set on the page's thread, which has its font. Also run in the
    // worker, from its source.
    function analyze(core, text, kind, drawnMost, mostPerLevel) {
        return {
            page: core.page(text),
            problems: (function () {
                const list = core.problems(text, {kind: kind, most: mostPerLevel});
                return {list: Array.from(list), leftOut: list.leftOut};
            })(),
        };
    }

    function workerMain(create, read) {
        create().then(function (core) {
            self.onmessage = function (event) {
                const asked = event.data;
                self.postMessage({id: asked.id, result: read(core, asked.text, asked.kind,
                                                             asked.drawnMost, asked.mostPerLevel)});
            };
            self.postMessage({ready: true});
        }, function () {
            // Without its core the worker is of no use: the page reads on its own thread.
            self.close();
        });
    }

    // What the page kept under a key, if it has the shape of `fallback` (an array, a string, a
    // boolean); anything else there, which another page opened from file:// may have written,
    // is dropped and the page starts as new.
    function load(key, fallback) {
        let value;
        try {
            const stored = window.localStorage.getItem(key);
            if (stored === null) {
                return fallback;
            }
            value = JSON.parse(stored);
        } catch (e) {
            value = undefined;
        }
        const fits = Array.isArray(fallback) ? Array.isArray(value)
                                             : value !== null && typeof value === typeof fallback;
        if (!fits) {
            try {
                window.localStorage.removeItem(key);
            } catch (e) {
                // Storage refused altogether: nothing is kept, nothing to drop.
            }
            return fallback;
        }
        return value;
    }

    const NOT_KEPT = "le stockage du navigateur est plein ou refusé";

    // Whether the browser kept the value; when it did not, the user is told.
    function keep(key, value) {
        try {
            window.localStorage.setItem(key, JSON.stringify(value));
            return true;
        } catch (e) {
            say("Vos choix n'ont pas pu être gardés pour la prochaine visite : " + NOT_KEPT + ".");
            return false;
        }
    }

    function hexOf(value) {
        const hex = String(value).trim().replace(/^#/, "");
        return /^[0-9A-Fa-f]{6}$/.test(hex) ? hex.toUpperCase() : null;
    }

    function say(message) {
        byId("etat").textContent = message;
    }

    let core = null;
    let palettes = null; // the player colors and the built-in presets, from the core once
    let worker = null;
    let workerReady = false;
    let asked = 0;     // the last reading asked of the worker
    let waiting = null; // a reading asked while the worker was busy
    let busy = false;
    let lastProblems = null;

    const mainText = byId("texte");

    function style() {
        return document.querySelector('input[name="style"]:checked').value;
    }

    // ---- The text as the game draws it --------------------------------------------------

    function drawLines(target, drawn) {
        const lines = [];
        for (const line of drawn.lines) {
            const row = document.createElement("div");
            row.className = "line";
            for (const run of line) {
                const span = document.createElement("span");
                span.textContent = run[0];
                span.style.color = "#" + run[1];
                row.appendChild(span);
            }
            if (line.length === 0) {
                row.textContent = "\u200b";
            }
            lines.push(row);
        }
        if (drawn.cut) {
            const more = document.createElement("div");
            more.textContent = "… (la suite n'est pas dessinée)";
            lines.push(more);
        }
        target.replaceChildren(...lines);
    }

    // The font the game's text is drawn in, the one its lines are broken in.
    const GAME_FONT = 'bold 13px "Liberation Sans", Arial, sans-serif';
    let measuring = null;

    function measureCharacter(character) {
        if (measuring === null) {
            measuring = document.createElement("canvas").getContext("2d");
            measuring.font = GAME_FONT;
        }
        return measuring.measureText(character).width;
    }

    // Where the problems are drawn among the lines last set, by their bytes.
    let gamePlaces = new Map();

    // The lines of the text as the game sets a text of the chosen kind, in its box.
    function setLines(target, text) {
        const set = core.set(text.slice(0, DRAWN_MOST), {
            kind: byId("champ").value,
            unbroken: byId("largeur").value === "aucune",
        });
        gamePlaces = new Map(set.places.map((p) => [p.begin + ":" + p.end, p]));
        const box = document.createElement("div");
        box.className = set.box ? "game-box" : "game-bare";
        box.style.font = GAME_FONT;
        if (set.width !== null) {
            box.style.width = Math.ceil(set.width) + "px";
        }
        drawLines(box, set);
        if (set.title && set.lines.length > 1) {
            box.firstChild.classList.add("title");
        }
        target.replaceChildren(box);
    }

    function problemText(problem) {
        if (problem.level === "information") {
            return problem.message;
        }
        let place = LEVEL_LABELS[problem.level] + ", ligne " + problem.line + ", colonne " +
                    problem.column;
        const drawn = problem.size ? undefined : gamePlaces.get(problem.begin + ":" + problem.end);
        if (drawn) {
            place += " (ligne " + drawn.line + " du jeu, colonne " + drawn.column + ")";
        }
        return place + " : " + problem.message;
    }

    function listProblems(problems) {
        lastProblems = problems;
        const withRemarks = byId("remarques").checked;
        const items = [];
        let remarks = problems.leftOut.remarque;
        let leftOut = problems.leftOut.erreur + problems.leftOut.avertissement +
                      (withRemarks ? problems.leftOut.remarque : 0);
        for (const problem of problems.list) {
            if (problem.size && leftOut > 0) {
                const more = document.createElement("li");
                more.textContent = "… et " + leftOut + " autres problèmes";
                items.push(more);
            }
            if (!problem.size && problem.level === "remarque") {
                ++remarks;
                if (!withRemarks) {
                    continue;
                }
            }
            const item = document.createElement("li");
            const button = document.createElement("button");
            button.type = "button";
            button.className = problem.level;
            if (problem.level !== "information") {
                // The word says the level; the icon, drawn by the style sheet, shows it.
                const icon = document.createElement("span");
                icon.className = "icon";
                icon.setAttribute("aria-hidden", "true");
                button.appendChild(icon);
            }
            button.appendChild(document.createTextNode(problemText(problem)));
            button.addEventListener("click", function () {
                mainText.focus();
                mainText.setSelectionRange(problem.from, problem.to);
            });
            item.appendChild(button);
            items.push(item);
        }
        byId("problemes").replaceChildren(...items);
        byId("remarques-texte").textContent = "Afficher les remarques (" + remarks + ")";
        const size = problems.list[problems.list.length - 1];
        byId("taille").textContent = size.message;
        updateGradientSize(size.bytes);
    }

    let pageTimer = 0;

    function showHtmlPage(bytes) {
        clearTimeout(pageTimer);
        const put = function () {
            const page = new TextDecoder("windows-1252").decode(bytes);
            // The page is the user's text: it may load nothing and run nothing.
            byId("apercu-page").srcdoc =
                '<meta http-equiv="Content-Security-Policy" content="default-src \'none\'">' + page;
        };
        if (bytes.length > PAGE_AT_ONCE) {
            pageTimer = setTimeout(put, PAGE_PAUSE_MS);
        } else {
            put();
        }
    }

    function show(result, where) {
        document.body.dataset.luPar = where;
        setLines(byId("apercu-jeu"), mainText.value);
        listProblems(result.problems);
        showHtmlPage(result.page);
    }

    function startWorker() {
        try {
            const source = tintomatCore.toString() + "\nconst read = " + analyze.toString() +
                           ";\n(" + workerMain.toString() + ")(tintomatCore(), read);\n";
            worker = new Worker(URL.createObjectURL(new Blob([source],
                                                              {type: "text/javascript"})));
        } catch (e) {
            worker = null;
            return;
        }
        worker.onmessage = function (event) {
            if (event.data.ready) {
                workerReady = true;
            } else {
                busy = false;
                if (event.data.id === asked) {
                    show(event.data.result, "travailleur");
                }
            }
            if (waiting !== null) {
                const next = waiting;
                waiting = null;
                busy = true;
                worker.postMessage(next);
            }
        };
        worker.onerror = function () {
            worker = null;
            update();
        };
    }

    function update() {
        const text = mainText.value;
        const kind = byId("champ").value;
        ++asked;
        if (text.length > WORKER_THRESHOLD && worker && workerReady) {
            const reading = {id: asked, text: text, kind: kind, drawnMost: DRAWN_MOST,
                             mostPerLevel: MOST_PER_LEVEL};
            if (busy) {
                waiting = reading;
            } else {
                busy = true;
                worker.postMessage(reading);
            }
            return;
        }
        show(analyze(core, text, kind, DRAWN_MOST, MOST_PER_LEVEL), "page");
    }

    // Replaces the main text's [start, end) by `text` as one step of the browser's own undo:
    // setting the value would drop its history. Where the browser has no such command, the
    // value is set.
    function replaceRange(start, end, text) {
        mainText.focus();
        mainText.setSelectionRange(start, end);
        let done = false;
        try {
            done = document.execCommand("insertText", false, text);
        } catch (e) {
            done = false;
        }
        if (!done || mainText.value.slice(start, start + text.length) !== text) {
            mainText.setRangeText(text, start, end, "end");
        }
    }

    function append(snippet) {
        const end = mainText.value.length;
        replaceRange(end, end, snippet);
        update();
    }

    // ---- One color ----------------------------------------------------------------------

    function singleColor() {
        return hexOf(byId("couleur-hex").value);
    }

    function setSingleColor(hex) {
        byId("couleur-hex").value = hex;
        byId("couleur").value = "#" + hex.toLowerCase();
    }

    function rememberColors(colors) {
        let recent = load(KEYS.recent, []).filter((c) => hexOf(c) !== null);
        for (const color of colors) {
            recent = [color].concat(recent.filter((c) => c !== color));
        }
        recent = recent.slice(0, RECENT_COLORS);
        keep(KEYS.recent, recent);
        showRecentColors(recent);
    }

    function showRecentColors(recent) {
        const buttons = recent.map(function (color) {
            const button = document.createElement("button");
            button.type = "button";
            button.className = "swatch";
            button.style.background = "#" + color;
            button.title = "Ajouter " + color + " au dégradé";
            button.setAttribute("aria-label", "Ajouter la couleur récente " + color +
                                              " au dégradé");
            button.addEventListener("click", function () {
                addStop(color, "");
                updateGradient();
            });
            return button;
        });
        byId("recentes").replaceChildren(...buttons);
    }

    // ---- The gradient workshop ------------------------------------------------------------

    const stopList = byId("arrets");

    function renumberStops() {
        Array.from(stopList.children).forEach(function (item, i) {
            const n = i + 1;
            item.querySelector(".stop-color").setAttribute("aria-label", "Couleur " + n);
            item.querySelector(".stop-hex").setAttribute("aria-label",
                                                         "Couleur " + n + " en RRGGBB");
            item.querySelector(".stop-place").setAttribute(
                "aria-label", "Place de la couleur " + n + " en %, vide pour la répartir");
            item.querySelector(".stop-remove").setAttribute("aria-label",
                                                            "Retirer la couleur " + n);
        });
        const count = stopList.children.length;
        byId("ajouter-arret").disabled = count >= palettes.stops.most;
        for (const remove of stopList.querySelectorAll(".stop-remove")) {
            remove.disabled = count <= palettes.stops.fewest;
        }
    }

    function addStop(hex, place) {
        if (stopList.children.length >= palettes.stops.most) {
            return;
        }
        const item = document.createElement("li");
        const picker = document.createElement("input");
        picker.type = "color";
        picker.className = "stop-color";
        picker.value = "#" + hex.toLowerCase();
        const field = document.createElement("input");
        field.type = "text";
        field.className = "stop-hex";
        field.size = 7;
        field.maxLength = 7;
        field.value = hex;
        const where = document.createElement("input");
        where.type = "number";
        where.className = "stop-place";
        where.min = "0";
        where.max = "100";
        where.step = "any";
        where.placeholder = "auto";
        where.value = place;
        const remove = document.createElement("button");
        remove.type = "button";
        remove.className = "stop-remove";
        remove.textContent = "Retirer";
        picker.addEventListener("input", function () {
            field.value = picker.value.slice(1).toUpperCase();
            updateGradient();
        });
        field.addEventListener("input", function () {
            const valid = hexOf(field.value);
            field.setAttribute("aria-invalid", valid ? "false" : "true");
            if (valid) {
                picker.value = "#" + valid.toLowerCase();
            }
            updateGradient();
        });
        where.addEventListener("input", updateGradient);
        remove.addEventListener("click", function () {
            if (stopList.children.length > 2) {
                const next = item.nextElementSibling || item.previousElementSibling;
                item.remove();
                renumberStops();
                next.querySelector(".stop-remove").focus();
                updateGradient();
            }
        });
        item.append(picker, field, where, remove);
        stopList.appendChild(item);
        renumberStops();
    }

    function gradientStops() {
        return Array.from(stopList.children).map(function (item) {
            const hex = item.querySelector(".stop-hex").value.trim();
            const place = item.querySelector(".stop-place").value.trim();
            return place === "" ? hex : hex + "@" + place;
        });
    }

    function gradientOptions() {
        return {
            style: style(),
            space: byId("espace").value,
            reachEnd: byId("atteindre-fin").checked,
            noClosing: byId("sans-fermeture").checked,
            bareBlanks: byId("blancs-nus").checked,
            lettersPerColor: Math.max(1, parseInt(byId("lettres").value, 10) || 1),
            budget: byId("budget-actif").checked ? Math.max(0, parseInt(byId("budget").value, 10) || 0)
                                                 : null,
            opacityPercent: byId("transparence").value === "" ? "100" : byId("transparence").value,
        };
    }

    let gradientBytes = 0;

    function gradientSnippet() {
        return core.gradient(byId("texte-degrade").value, gradientStops(), gradientOptions());
    }

    function updateGradient() {
        const preview = byId("apercu-degrade");
        try {
            const snippet = gradientSnippet();
            gradientBytes = new TextEncoder().encode(snippet).length;
            drawLines(preview, core.drawn(snippet, DRAWN_MOST));
            updateGradientSize(null);
        } catch (e) {
            preview.replaceChildren();
            byId("taille-degrade").textContent = e.message;
        }
    }

    let mainBytes = 0;

    function updateGradientSize(bytes) {
        if (bytes !== null) {
            mainBytes = bytes;
        }
        // As the window says it: the main text once the gradient joins it, against the budget of
        // the kind of text chosen.
        const kind = palettes.kinds.find((k) => k.name === byId("champ").value) || palettes.kinds[0];
        byId("taille-degrade").textContent =
            "Dégradé : " + gradientBytes + " octets ; texte principal : " +
            (mainBytes + gradientBytes) + " octets" +
            (kind.budget === null ? "" : " sur les " + kind.budget + " permis " + kind.forIt);
    }

    function presetOf(name) {
        const stops = Array.from(stopList.children).map(function (item) {
            const place = item.querySelector(".stop-place").value.trim();
            return {couleur: hexOf(item.querySelector(".stop-hex").value) || "000000",
                    place: place === "" ? null : Number(place)};
        });
        // The keys in the order the desktop writes them.
        return {atteindreFin: byId("atteindre-fin").checked, couleurs: stops,
                espace: byId("espace").value, nom: name};
    }

    // A preset as the desktop's files hold it, read by the core's one reader of them; nothing
    // for anything else.
    function presetFromJson(value) {
        try {
            return core.preset(typeof value === "string" ? value : JSON.stringify(value));
        } catch (e) {
            return null;
        }
    }

    function userPresets() {
        return load(KEYS.presets, []).map(presetFromJson).filter((p) => p !== null);
    }

    function fillPresets(selected) {
        const select = byId("prereglage");
        const builtIn = document.createElement("optgroup");
        builtIn.label = "Préréglages de Tintomat";
        palettes.presets.forEach(function (preset, i) {
            builtIn.appendChild(new Option(preset.name, "b" + i));
        });
        const mine = document.createElement("optgroup");
        mine.label = "Mes préréglages";
        userPresets().forEach(function (preset, i) {
            mine.appendChild(new Option(preset.nom, "u" + i));
        });
        select.replaceChildren(builtIn, mine);
        if (selected) {
            select.value = selected;
        }
    }

    function loadPreset(preset) {
        stopList.replaceChildren();
        for (const stop of preset.couleurs) {
            addStop(stop.couleur, stop.place === null ? "" : String(stop.place));
        }
        byId("espace").value = preset.espace;
        byId("atteindre-fin").checked = preset.atteindreFin;
        byId("nom-prereglage").value = preset.nom;
        updateGradient();
    }

    // The stops as they stand: [RRGGBB, place or ""].
    function currentStops() {
        return Array.from(stopList.children).map((item) => [
            item.querySelector(".stop-hex").value, item.querySelector(".stop-place").value.trim()]);
    }

    function replaceStops(stops) {
        stopList.replaceChildren();
        for (const [hex, place] of stops) {
            addStop(hex, place);
        }
        updateGradient();
    }

    // The last color first, each place mirrored, as the window's "Inverser".
    function flipStops() {
        replaceStops(currentStops().reverse().map(
            ([hex, place]) => [hex, place === "" ? "" : String(100 - Number(place))]));
    }

    function rainbow() {
        const preset = palettes.presets.find((p) => p.name === "Arc-en-ciel");
        replaceStops(preset.colors.map((hex) => [hex, ""]));
    }

    // New colors at the same places.
    function randomStops() {
        const random = () => Math.floor(Math.random() * 0x1000000).toString(16).toUpperCase()
                                 .padStart(6, "0");
        replaceStops(currentStops().map(([, place]) => [random(), place]));
    }

    function selectedPreset() {
        const value = byId("prereglage").value;
        if (value.startsWith("b")) {
            const builtIn = palettes.presets[Number(value.slice(1))];
            return {atteindreFin: false, espace: "srgb", nom: builtIn.name,
                    couleurs: builtIn.colors.map((c) => ({couleur: c, place: null}))};
        }
        return userPresets()[Number(value.slice(1))] || null;
    }

    function savePreset() {
        const name = byId("nom-prereglage").value.trim();
        if (name === "") {
            say("Donnez un nom au préréglage.");
            byId("nom-prereglage").focus();
            return;
        }
        const presets = userPresets().filter((p) => p.nom !== name);
        presets.push(presetOf(name));
        if (!keep(KEYS.presets, presets)) {
            say("Le préréglage « " + name + " » n'a pas été enregistré : " + NOT_KEPT + ".");
            return;
        }
        fillPresets("u" + (presets.length - 1));
        say("Préréglage « " + name + " » enregistré.");
    }

    function deletePreset() {
        const value = byId("prereglage").value;
        if (!value.startsWith("u")) {
            say("Seuls vos préréglages peuvent être supprimés.");
            return;
        }
        const presets = userPresets();
        const [gone] = presets.splice(Number(value.slice(1)), 1);
        if (!keep(KEYS.presets, presets)) {
            say("Le préréglage « " + gone.nom + " » n'a pas été supprimé : " + NOT_KEPT + ".");
            return;
        }
        fillPresets();
        say("Préréglage « " + gone.nom + " » supprimé.");
    }

    function exportPreset() {
        const name = byId("nom-prereglage").value.trim() || "Dégradé";
        const json = JSON.stringify(presetOf(name), null, 4) + "\n";
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([json], {type: "application/json"}));
        link.download = name.replace(/[\\/:*?"<>|]/g, "_") + ".json";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }

    function importPreset(file) {
        file.arrayBuffer().then(function (bytes) {
            let preset = null;
            try {
                preset = presetFromJson(new TextDecoder("utf-8", {fatal: true}).decode(bytes));
            } catch (e) {
                preset = null; // not UTF-8
            }
            if (!preset) {
                say("« " + file.name + " » n'est pas un préréglage de dégradé.");
                return;
            }
            const presets = userPresets().filter((p) => p.nom !== preset.nom);
            presets.push(preset);
            loadPreset(preset);
            if (!keep(KEYS.presets, presets)) {
                say("Le préréglage « " + preset.nom + " » est chargé mais n'a pas été gardé : " +
                    NOT_KEPT + ".");
                return;
            }
            fillPresets("u" + (presets.length - 1));
            say("Préréglage « " + preset.nom + " » importé.");
        });
    }

    // ---- Wiring ---------------------------------------------------------------------------

    function copyText() {
        const done = () => say("Texte copié dans le presse-papiers.");
        const byHand = function () {
            mainText.focus();
            mainText.select();
            if (document.execCommand("copy")) {
                done();
            } else {
                say("Le navigateur n'a pas permis la copie : sélectionnez le texte et copiez-le.");
            }
        };
        if (navigator.clipboard && navigator.clipboard.writeText) {
            navigator.clipboard.writeText(mainText.value).then(done, byHand);
        } else {
            byHand();
        }
    }

    function stripCodes() {
        const start = mainText.selectionStart;
        const end = mainText.selectionEnd;
        const text = mainText.value;
        if (start !== end) {
            const stripped = core.strip(text.slice(start, end), style());
            replaceRange(start, end, stripped);
            mainText.setSelectionRange(start, start + stripped.length);
        } else {
            replaceRange(0, text.length, core.strip(text, style()));
        }
        update();
    }

    // ---- The map's strings --------------------------------------------------------------

    // Beyond this many rows the list says how many more the search would show.
    const ROWS_SHOWN = 500;
    let tableName = "war3map.wts";
    let tableStrings = null; // as the core last listed them
    let chosenString = -1;

    function problemsInWords(string) {
        const words = [];
        const count = (n, one, many) => {
            if (n > 0) {
                words.push(n + " " + (n === 1 ? one : many));
            }
        };
        count(string.erreurs, "erreur", "erreurs");
        count(string.avertissements, "avertissement", "avertissements");
        count(string.remarques, "remarque", "remarques");
        return words.join(", ");
    }

    function listStrings() {
        const body = byId("chaines").tBodies[0];
        if (!tableStrings) {
            body.replaceChildren();
            return;
        }
        const search = byId("chaines-recherche").value.trim().toLowerCase();
        const onlyProblems = byId("chaines-problemes").checked;
        const rows = [];
        let found = 0;
        let withErrors = 0;
        tableStrings.forEach(function (string, index) {
            withErrors += string.erreurs > 0 ? 1 : 0;
            if (onlyProblems && string.erreurs === 0 && string.avertissements === 0) {
                return;
            }
            if (search !== "" && !String(string.numero).includes(search) &&
                !string.objet.toLowerCase().includes(search) &&
                !string.visible.toLowerCase().includes(search)) {
                return;
            }
            ++found;
            if (rows.length >= ROWS_SHOWN) {
                return;
            }
            const row = document.createElement("tr");
            row.dataset.index = String(index);
            row.classList.toggle("chosen", index === chosenString);
            row.classList.toggle("edited", string.modifiee);
            for (const value of [string.numero, string.objet, string.champ, string.genre,
                                 string.octets]) {
                const cell = document.createElement("td");
                cell.textContent = String(value);
                row.appendChild(cell);
            }
            const problems = document.createElement("td");
            problems.textContent = problemsInWords(string);
            problems.className = string.erreurs > 0 ? "erreur"
                                 : string.avertissements > 0 ? "avertissement" : "";
            problems.title = string.problemes.map((p) => p.niveau + " : " + p.message).join("\n");
            const visible = document.createElement("td");
            visible.className = "visible";
            visible.textContent = string.visible;
            const take = document.createElement("td");
            const button = document.createElement("button");
            button.type = "button";
            button.textContent = "Prendre";
            button.setAttribute("aria-label", "Prendre la chaîne " + string.numero);
            button.addEventListener("click", () => takeString(index));
            take.appendChild(button);
            row.append(problems, visible, take);
            rows.push(row);
        });
        body.replaceChildren(...rows);
        const shown = rows.length < found ? " ; " + rows.length + " montrées, affinez la recherche"
                                          : "";
        byId("chaines-resume").textContent =
            tableName + " : " + tableStrings.length +
            (tableStrings.length === 1 ? " chaîne, " : " chaînes, ") + withErrors +
            " avec des erreurs" + (tableStrings.some((t) => t.modifiee) ? " — modifiée" : "") +
            (found === tableStrings.length ? "" : " ; " + found + " trouvées") + shown;
    }

    function showTable(listed) {
        tableStrings = listed.strings;
        byId("chaines-telecharger").disabled = false;
        byId("chaines-remplacer").disabled = chosenString < 0;
        listStrings();
    }

    function openTable(file) {
        file.arrayBuffer().then(function (buffer) {
            try {
                chosenString = -1;
                tableName = file.name || "war3map.wts";
                showTable(core.table.open(new Uint8Array(buffer),
                                          {kind: byId("chaines-sans-champ").value}));
            } catch (e) {
                say("La table n'a pas pu être ouverte : " + e.message + ".");
            }
        }, function (e) {
            say("La table n'a pas pu être lue : " + (e && e.message ? e.message : String(e)) + ".");
        });
    }

    // The string into the main text, as one step of its undo, and its kind into the preview.
    function takeString(index) {
        const string = tableStrings[index];
        chosenString = index;
        replaceRange(0, mainText.value.length, string.texte.replace(/\r\n/g, "\n"));
        if (Array.from(byId("champ").options).some((o) => o.value === string.genre)) {
            byId("champ").value = string.genre;
        }
        byId("chaines-remplacer").disabled = false;
        update();
        listStrings();
    }

    function replaceString() {
        if (chosenString < 0) {
            return;
        }
        try {
            showTable(core.table.edit(chosenString, mainText.value));
        } catch (e) {
            say(e.message);
        }
    }

    function downloadTable() {
        const bytes = core.table.written();
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
        link.download = tableName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 0);
    }

    function wireStrings() {
        for (const kind of palettes.kinds) {
            byId("chaines-sans-champ").appendChild(new Option(kind.label, kind.name));
        }
        byId("chaines-sans-champ").value = "fragment";
        byId("ouvrir-table").addEventListener("change", function (event) {
            if (event.target.files[0]) {
                openTable(event.target.files[0]);
            }
            event.target.value = "";
        });
        byId("chaines-recherche").addEventListener("input", listStrings);
        byId("chaines-problemes").addEventListener("change", listStrings);
        byId("chaines-sans-champ").addEventListener("change", function () {
            if (tableStrings) {
                // Read again as it stands, the strings without a field as the kind chosen.
                const written = core.table.written();
                const edits = tableStrings.map((t, i) => (t.modifiee ? i : -1)).filter((i) => i >= 0);
                showTable(core.table.open(written, {kind: byId("chaines-sans-champ").value}));
                if (edits.length > 0) {
                    say("Les chaînes remplacées sont gardées ; relues comme la table les écrit.");
                }
            }
        });
        byId("chaines-remplacer").addEventListener("click", replaceString);
        byId("chaines-telecharger").addEventListener("click", downloadTable);
        // A table dropped anywhere on the page opens.
        document.addEventListener("dragover", function (event) {
            if (Array.from(event.dataTransfer.items || []).some((i) => i.kind === "file")) {
                event.preventDefault();
            }
        });
        document.addEventListener("drop", function (event) {
            const file = event.dataTransfer.files[0];
            if (file && /\.wts$/i.test(file.name)) {
                event.preventDefault();
                openTable(file);
            }
        });
    }

    function wire() {
        mainText.addEventListener("input", update);
        byId("copier").addEventListener("click", copyText);
        byId("retirer").addEventListener("click", stripCodes);
        for (const radio of document.querySelectorAll('input[name="style"]')) {
            radio.addEventListener("change", function () {
                byId("note-forum").hidden = style() !== "forum";
                updateGradient();
            });
        }
        byId("couleur").addEventListener("input", function () {
            byId("couleur-hex").value = byId("couleur").value.slice(1).toUpperCase();
            byId("joueur").value = "";
        });
        byId("couleur-hex").addEventListener("input", function () {
            const hex = singleColor();
            byId("couleur-hex").setAttribute("aria-invalid", hex ? "false" : "true");
            if (hex) {
                byId("couleur").value = "#" + hex.toLowerCase();
            }
        });
        byId("joueur").addEventListener("change", function () {
            const hex = byId("joueur").value;
            if (hex) {
                setSingleColor(hex);
            }
        });
        byId("ajouter-couleur").addEventListener("click", function () {
            const hex = singleColor();
            try {
                append(core.snippet(byId("texte-couleur").value, hex || byId("couleur-hex").value,
                                    byId("transparence").value || "100", style()));
                rememberColors([hex]);
                say("");
            } catch (e) {
                say(e.message);
            }
        });
        byId("ajouter-arret").addEventListener("click", function () {
            const last = stopList.lastElementChild;
            addStop(last ? last.querySelector(".stop-hex").value : "FFFFFF", "");
            stopList.lastElementChild.querySelector(".stop-hex").focus();
            updateGradient();
        });
        byId("joueur-arret").addEventListener("change", function () {
            const hex = byId("joueur-arret").value;
            if (hex) {
                addStop(hex, "");
                byId("joueur-arret").value = "";
                updateGradient();
            }
        });
        for (const id of ["espace", "atteindre-fin", "sans-fermeture", "blancs-nus", "lettres",
                          "budget-actif", "budget", "transparence", "texte-degrade"]) {
            // Boxes, lists and fields alike tell each change as an input.
            byId(id).addEventListener("input", updateGradient);
        }
        byId("ajouter-degrade").addEventListener("click", function () {
            try {
                append(gradientSnippet());
                rememberColors(gradientStops().map((s) => hexOf(s.split("@")[0]))
                                   .filter((c) => c !== null));
                say("");
            } catch (e) {
                say(e.message);
            }
        });
        byId("inverser").addEventListener("click", flipStops);
        byId("arc-en-ciel").addEventListener("click", rainbow);
        byId("au-hasard").addEventListener("click", randomStops);
        byId("appliquer-prereglage").addEventListener("click", function () {
            const preset = selectedPreset();
            if (preset) {
                loadPreset(preset);
            }
        });
        byId("enregistrer-prereglage").addEventListener("click", savePreset);
        byId("supprimer-prereglage").addEventListener("click", deletePreset);
        byId("exporter-prereglage").addEventListener("click", exportPreset);
        byId("importer-prereglage").addEventListener("change", function (event) {
            const file = event.target.files[0];
            if (file) {
                importPreset(file);
            }
            event.target.value = "";
        });
        byId("champ").addEventListener("change", function () {
            keep(KEYS.kind, byId("champ").value);
            update();
        });
        byId("largeur").addEventListener("change", function () {
            keep(KEYS.width, byId("largeur").value);
            showWidth();
            update();
        });
        byId("remarques").addEventListener("change", function () {
            keep(KEYS.remarks, byId("remarques").checked);
            if (lastProblems) {
                listProblems(lastProblems);
            }
        });
    }

    function showWidth() {
        byId("note-largeur").hidden = byId("largeur").value === "aucune";
    }

    function start(created) {
        core = created;
        core.measureWith(measureCharacter);
        palettes = core.palettes();
        for (const player of palettes.players) {
            const label = player.number + " — " + player.name + " (" + player.color + ")";
            byId("joueur").appendChild(new Option(label, player.color));
            byId("joueur-arret").appendChild(new Option(label, player.color));
        }
        for (const kind of palettes.kinds) {
            byId("champ").appendChild(new Option(kind.label, kind.name));
        }
        const kind = load(KEYS.kind, palettes.kinds[0].name);
        if (Array.from(byId("champ").options).some((option) => option.value === kind)) {
            byId("champ").value = kind;
        }
        byId("remarques").checked = load(KEYS.remarks, false) === true;
        byId("largeur").value = load(KEYS.width, "jeu") === "aucune" ? "aucune" : "jeu";
        showWidth();
        fillPresets();
        addStop("FF0000", "");
        addStop("FFD700", "");
        showRecentColors(load(KEYS.recent, []).filter((c) => hexOf(c) !== null));
        wire();
        wireStrings();
        updateGradient();
        update();
        startWorker();
        document.body.dataset.pretMs = String(Math.round(performance.now()));
        document.body.dataset.pret = "oui";
    }

    // Installed from a web server, the page keeps working offline; from file:// it needs none.
    if ("serviceWorker" in navigator && (location.protocol === "http:" ||
                                         location.protocol === "https:")) {
        navigator.serviceWorker.register("service-worker.js").catch(function (error) {
            say("Le mode hors ligne n'a pas pu s'installer : " +
                (error && error.message ? error.message : String(error)) + ".");
        });
    }

    tintomatCore()().then(start, function (error) {
        say("Le cœur de la page n'a pas pu se charger : " + (error && error.message ? error.message
                                                                                 : String(error)) +
            ". Essayez un autre navigateur, ou la version de bureau.");
        document.body.dataset.pret = "erreur";
    });
})();
