    // ---- The map's strings --------------------------------------------------------------

    // Beyond this many rows the list says how many more the search would show.
    const ROWS_SHOWN = 500;
    let tableName = "war3map.wts";
    let tableStrings = null; // as the core last listed them
    let chosenString = -1;

    // The table is read, checked and held by a worker of its own, so that the page answers
    // while a big one is read; by the page's own core where the browser gives the page no
    // worker. Each answer of the worker comes in parts. The worker starts once the main text's
    // worker is up, so as not to slow the page's start, or at the first table opened before.
    let tableWorker = null;
    let tableWorkerReady = null; // a promise of whether the worker came up, once started

    function tableWorkerUp() {
        if (tableWorkerReady === null) {
            tableWorkerReady = startTableWorker();
        }
        return tableWorkerReady;
    }
    let tableWhere = "page";     // where the table open now is held: "page" or "travailleur"
    let tableAsked = 0;
    const tableCalls = new Map(); // the worker's answers to come, by request
    const tableHeld = {files: {}}; // what the page's own core keeps of the table it holds

    function startTableWorker() {
        return new Promise(function (ready) {
            try {
                tableWorker = new Worker(workerScript());
            } catch (e) {
                tableWorker = null;
                ready(false);
                return;
            }
            tableWorker.onmessage = function (event) {
                const told = event.data;
                if (told.ready !== undefined) {
                    // For the figures: a table opened from now on is not waiting on its start.
                    document.body.dataset.tableTravailleur = told.ready ? "pret" : "aucun";
                    ready(told.ready);
                    return;
                }
                const call = tableCalls.get(told.id);
                if (!call) {
                    return;
                }
                if (told.part) {
                    call.strings.push(...told.part);
                    tableWorker.postMessage({more: told.id});
                    return;
                }
                tableCalls.delete(told.id);
                if (told.error !== undefined) {
                    call.failed(new Error(told.error));
                    return;
                }
                if (told.done.read) {
                    told.done.read.strings = call.strings;
                }
                call.done(told.done);
            };
            tableWorker.onerror = function () {
                tableWorker = null;
                ready(false);
                for (const call of tableCalls.values()) {
                    call.failed(new Error("le travailleur qui tenait la table s'est arrêté : " +
                                          "ouvrez-la de nouveau"));
                }
                tableCalls.clear();
            };
        });
    }

    // What the request makes of the table (answerOfTable), where the table is held; a table
    // opened goes to the worker when it is up. The bytes of `transfer` are handed over.
    function askTable(request, transfer) {
        if (request.op === "open") {
            return tableWorkerUp().then(function (up) {
                tableWhere = up && tableWorker ? "travailleur" : "page";
                return askWhereHeld(request, transfer);
            });
        }
        return Promise.resolve().then(() => askWhereHeld(request, transfer));
    }

    function askWhereHeld(request, transfer) {
        if (tableWhere === "page") {
            return answerOfTable(core, tableHeld, request);
        }
        if (!tableWorker) {
            throw new Error("le travailleur qui tenait la table s'est arrêté : ouvrez-la de nouveau");
        }
        return new Promise(function (done, failed) {
            const id = ++tableAsked;
            tableCalls.set(id, {strings: [], done: done, failed: failed});
            tableWorker.postMessage(Object.assign({id: id}, request), transfer || []);
        });
    }

    // A count and its words agreeing in French, by the core's rule, as the window writes them.
    function countOf(n, singular, plural) {
        return core.sentence({phrase: "compte", nombre: n, un: singular, plusieurs: plural});
    }

    function problemsInWords(string) {
        const words = [];
        const count = (n, one, many) => {
            if (n > 0) {
                words.push(countOf(n, one, many));
            }
        };
        count(string.erreurs, "erreur", "erreurs");
        count(string.avertissements, "avertissement", "avertissements");
        count(string.remarques, "remarque", "remarques");
        return words.join(", ");
    }

    // Rows drawn at first, and then each time the last one drawn comes into view: a search
    // key redraws what is in sight, not every row the list may show.
    const ROWS_AT_ONCE = 60;
    let listed = [];    // the indices of the strings the list shows, in order
    let drawnRows = 0;
    let lastRowSeen = null;

    function drawRow(index) {
        const string = tableStrings[index];
        const row = document.createElement("tr");
        row.dataset.index = String(index);
        row.classList.toggle("chosen", index === chosenString);
        row.classList.toggle("edited", string.modifiee);
        for (const value of [string.numero, string.ou, string.objet, string.champ,
                             string.niveau > 0 ? string.niveau : "", string.genre,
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
        return row;
    }

    function drawMoreRows() {
        const body = byId("chaines").tBodies[0];
        const upTo = Math.min(listed.length, drawnRows + ROWS_AT_ONCE);
        const rows = [];
        for (; drawnRows < upTo; ++drawnRows) {
            rows.push(drawRow(listed[drawnRows]));
        }
        body.append(...rows);
        if (lastRowSeen) {
            lastRowSeen.disconnect();
            lastRowSeen = null;
        }
        if (drawnRows < listed.length && body.lastElementChild) {
            lastRowSeen = new IntersectionObserver(function (entries) {
                if (entries.some((entry) => entry.isIntersecting)) {
                    drawMoreRows();
                }
            }, {root: document.querySelector(".table-box"), rootMargin: "200px"});
            lastRowSeen.observe(body.lastElementChild);
        }
    }

    function listStrings() {
        const body = byId("chaines").tBodies[0];
        if (lastRowSeen) {
            lastRowSeen.disconnect();
            lastRowSeen = null;
        }
        if (!tableStrings) {
            body.replaceChildren();
            return;
        }
        const search = foldedForSearch(byId("chaines-recherche").value.trim());
        const onlyProblems = byId("chaines-problemes").checked;
        listed = [];
        let found = 0;
        let withErrors = 0;
        tableStrings.forEach(function (string, index) {
            withErrors += string.erreurs > 0 ? 1 : 0;
            if (onlyProblems && string.erreurs === 0 && string.avertissements === 0) {
                return;
            }
            if (search !== "" && !string.cherche.includes(search)) {
                return;
            }
            ++found;
            if (listed.length < ROWS_SHOWN) {
                listed.push(index);
            }
        });
        body.replaceChildren();
        drawnRows = 0;
        drawMoreRows();
        byId("chaines-resume").textContent = core.sentence({
            phrase: "resume", table: tableName, chaines: tableStrings.length, erreurs: withErrors,
            modifiee: tableStrings.some((t) => t.modifiee),
            trouvees: found === tableStrings.length ? null : found,
            montrees: listed.length < found ? listed.length : null});
    }

    function showTable(read) {
        tableStrings = read.strings;
        byId("chaines-telecharger").disabled = false;
        byId("chaines-remplacer").disabled = chosenString < 0;
        listStrings();
    }

    // A table's answer shown, and how long it took from the file given, for the figures.
    function showOpened(name, answer, asked) {
        chosenString = -1;
        tableName = name;
        showTable(answer.read);
        document.body.dataset.tableLuPar = tableWhere;
        document.body.dataset.tableMs = String(Math.round(performance.now() - asked));
        return answer.read;
    }

    function openTable(file) {
        const asked = performance.now();
        file.arrayBuffer().then(function (buffer) {
            // A table alone: the main text has no map's values.
            useMapValues({});
            askTable({op: "open", bytes: new Uint8Array(buffer),
                      kind: byId("chaines-sans-champ").value}, [buffer])
                .then((answer) => showOpened(file.name || "war3map.wts", answer, asked))
                .catch((e) => say("La table n'a pas pu être ouverte : " + e.message + "."));
        }, function (e) {
            say("La table n'a pas pu être lue : " + (e && e.message ? e.message : String(e)) + ".");
        });
    }

    // A map folder's files (picked as a folder, or dropped): its table, and beside it the files
    // that say where each string is shown, read by the same core as the command line reads
    // them. The table nearest the folder's top is the map's own; a language's is deeper.
    function openFolder(files) {
        const depth = (file) => (file.webkitRelativePath || file.name).split("/").length;
        const tables = files.filter((f) => f.name.toLowerCase() === "war3map.wts")
            .sort((a, b) => depth(a) - depth(b));
        if (tables.length === 0) {
            say("Ce dossier n'a pas de war3map.wts : ce n'est pas un dossier de carte.");
            return;
        }
        const table = tables[0];
        const wanted = new Set(core.table.mapFileNames());
        const beside = files.filter((f) => wanted.has(f.name) && depth(f) === depth(table));
        const asked = performance.now();
        Promise.all([table, ...beside].map((f) => f.arrayBuffer())).then(function (buffers) {
            const given = {};
            beside.forEach((f, i) => { given[f.name] = new Uint8Array(buffers[i + 1]); });
            // The main text read again with the map's values, taken before the files are handed
            // to the table's worker.
            useMapValues(given);
            askTable({op: "open", bytes: new Uint8Array(buffers[0]),
                      kind: byId("chaines-sans-champ").value, files: given}, buffers)
                .then(function (answer) {
                    const read = showOpened(table.name, answer, asked);
                    if (read.refus.length > 0) {
                        say(read.refus.join("\n"));
                    }
                })
                .catch((e) => say("La table n'a pas pu être ouverte : " + e.message + "."));
        }, function (e) {
            say("Le dossier n'a pas pu être lu : " + (e && e.message ? e.message : String(e)) + ".");
        });
    }

    // The files of a dropped folder, its own and those of its folders, through the handle the
    // File System Access API gives it (Chromium's browsers).
    async function filesOfHandle(handle, path) {
        if (handle.kind === "file") {
            const file = await handle.getFile();
            Object.defineProperty(file, "webkitRelativePath", {value: path + file.name});
            return [file];
        }
        const all = [];
        for await (const inside of handle.values()) {
            all.push(filesOfHandle(inside, path + handle.name + "/"));
        }
        return (await Promise.all(all)).flat();
    }

    // The same through its entries, where the browser has no such handle (Firefox, Safari).
    function filesOfEntry(entry, path) {
        if (entry.isFile) {
            return new Promise((done, failed) => entry.file(function (file) {
                Object.defineProperty(file, "webkitRelativePath", {value: path + file.name});
                done([file]);
            }, failed));
        }
        const reader = entry.createReader();
        const read = () => new Promise((done, failed) => reader.readEntries(done, failed));
        const all = [];
        const more = () => read().then(function (entries) {
            if (entries.length === 0) {
                return Promise.all(all).then((lists) => lists.flat());
            }
            for (const inside of entries) {
                all.push(filesOfEntry(inside, path + entry.name + "/"));
            }
            return more();
        });
        return more();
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
        askTable({op: "edit", index: chosenString, text: mainText.value})
            .then((answer) => showTable(answer.read), (e) => say(e.message));
    }

    function downloadTable() {
        askTable({op: "written"}).then((answer) => download(answer.bytes), (e) => say(e.message));
    }

    function download(bytes) {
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
        byId("ouvrir-dossier").addEventListener("change", function (event) {
            if (event.target.files.length > 0) {
                openFolder(Array.from(event.target.files));
            }
            event.target.value = "";
        });
        byId("chaines-recherche").addEventListener("input", listStrings);
        byId("chaines-problemes").addEventListener("change", listStrings);
        byId("chaines-sans-champ").addEventListener("change", function () {
            if (tableStrings) {
                // Read again as it stands, the strings without a field as the kind chosen.
                const edited = tableStrings.some((t) => t.modifiee);
                askTable({op: "reopen", kind: byId("chaines-sans-champ").value})
                    .then(function (answer) {
                        showTable(answer.read);
                        if (edited) {
                            say("Les chaînes remplacées sont gardées ; relues comme la table les " +
                                "écrit.");
                        }
                    }, (e) => say(e.message));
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
            const item = (event.dataTransfer.items || [])[0];
            const entry = item && item.webkitGetAsEntry ? item.webkitGetAsEntry() : null;
            if (entry && entry.isDirectory) {
                event.preventDefault();
                // Asked for while the drop lasts: the items are gone once it is over.
                const handle = item.getAsFileSystemHandle ? item.getAsFileSystemHandle() : null;
                const files = handle ? handle.then((h) => filesOfHandle(h, ""))
                                     : filesOfEntry(entry, "");
                files.then(openFolder, (e) => say(
                    "Le dossier n'a pas pu être lu : " + (e && e.message ? e.message : String(e)) +
                    "."));
                return;
            }
            const file = event.dataTransfer.files[0];
            if (file && /\.wts$/i.test(file.name)) {
                event.preventDefault();
                openTable(file);
            }
        });
    }
