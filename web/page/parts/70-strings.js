    // ---- The map's strings --------------------------------------------------------------

    // Beyond this many rows the list says how many more the search would show.
    const ROWS_SHOWN = 500;
    let tableName = "war3map.wts";
    let tableStrings = null; // as the core last listed them
    let chosenString = -1;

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
        byId("chaines-resume").textContent = core.sentence({
            phrase: "resume", table: tableName, chaines: tableStrings.length, erreurs: withErrors,
            modifiee: tableStrings.some((t) => t.modifiee),
            trouvees: found === tableStrings.length ? null : found,
            montrees: rows.length < found ? rows.length : null});
    }

    function showTable(listed) {
        tableStrings = listed.strings;
        byId("chaines-telecharger").disabled = false;
        byId("chaines-remplacer").disabled = chosenString < 0;
        listStrings();
    }

    function openTable(file) {
        const asked = performance.now();
        file.arrayBuffer().then(function (buffer) {
            try {
                chosenString = -1;
                tableName = file.name || "war3map.wts";
                showTable(core.table.open(new Uint8Array(buffer),
                                          {kind: byId("chaines-sans-champ").value}));
                // How long the file took to be listed, for the figures.
                document.body.dataset.tableMs = String(Math.round(performance.now() - asked));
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
