    // ---- The text as the game draws it --------------------------------------------------

    function drawLines(target, drawn) {
        const lines = [];
        for (const line of drawn.lines) {
            const row = document.createElement("div");
            row.className = "line";
            for (const run of line) {
                const span = document.createElement("span");
                span.textContent = run[0];
                if (run.length > 2) {
                    // A value the map does not set: its key, and what it stands for.
                    span.className = "valeur-non-fixee";
                    span.title = run[2];
                } else {
                    span.style.color = "#" + run[1];
                }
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
        target.replaceChildren(box);
    }

    function problemText(problem) {
        if (problem.level === "information") {
            return problem.message;
        }
        const drawn = problem.size ? undefined : gamePlaces.get(problem.begin + ":" + problem.end);
        return core.sentence({
            phrase: "probleme", niveau: problem.level, ligne: problem.line,
            colonne: problem.column, ligneDuJeu: drawn ? drawn.line : null,
            colonneDuJeu: drawn ? drawn.column : null, message: problem.message});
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
                more.textContent = core.sentence({phrase: "autres", nombre: leftOut});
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

    // The workers' script, made once for both: the core's source is megabytes (its
    // WebAssembly inside), and joining and copying it again held up the page's start.
    let workerAddress = null;

    function workerScript() {
        if (workerAddress === null) {
            // The core is one function of its own; the worker's code comes from its file,
            // joined into this script by the build.
            const source = tintomatCore.toString() + "\n" + WORKER_SOURCE;
            workerAddress = URL.createObjectURL(new Blob([source], {type: "text/javascript"}));
        }
        return workerAddress;
    }

    function startWorker() {
        try {
            worker = new Worker(workerScript());
        } catch (e) {
            worker = null;
            tableWorkerUp();
            return;
        }
        worker.onmessage = function (event) {
            if (event.data.ready !== undefined) {
                // The table's worker compiles its core once this one has: two at once beside
                // the page's start made it later on a busy machine.
                tableWorkerUp();
            }
            if (event.data.ready) {
                workerReady = true;
                tellWorkerTheMap();
            } else if (event.data.id !== undefined) {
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
            tableWorkerUp();
            update();
        };
    }

    // The files of the map folder whose table is open: their objects' values fill and check the
    // main text's placeholders, in the page's core and in its worker.
    let mapValuesFiles = {};

    // The long texts the worker reads have their placeholders filled and checked as the page's.
    function tellWorkerTheMap() {
        if (worker && workerReady) {
            worker.postMessage({mapFiles: mapValuesFiles});
        }
    }

    // A map folder's files (none for a table alone) give their values to the main text, which
    // is read again with them.
    function useMapValues(files) {
        // Copies: the files given may be handed to the table's worker next.
        mapValuesFiles = Object.fromEntries(Object.entries(files).map(
            ([name, bytes]) => [name, bytes.slice()]));
        const refused = core.mapValues(files);
        tellWorkerTheMap();
        update();
        return refused;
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
