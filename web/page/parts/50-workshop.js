    // ---- The gradient workshop ------------------------------------------------------------
    // The gradient is the core's workshop model: the page draws its draft and sends it each act
    // of the user's, as the desktop's workshop does.

    const stopList = byId("arrets");
    let workshop = null;
    let draft = null;

    function act(name, values) {
        drawWorkshop(workshop.act(name, values));
    }

    function stopIndex(item) {
        return Array.prototype.indexOf.call(stopList.children, item);
    }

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

    function makeStopItem() {
        const item = document.createElement("li");
        const picker = document.createElement("input");
        picker.type = "color";
        picker.className = "stop-color";
        const field = document.createElement("input");
        field.type = "text";
        field.className = "stop-hex";
        field.size = 7;
        field.maxLength = 7;
        const where = document.createElement("input");
        where.type = "number";
        where.className = "stop-place";
        where.min = "0";
        where.max = "100";
        where.step = "any";
        where.placeholder = "auto";
        const remove = document.createElement("button");
        remove.type = "button";
        remove.className = "stop-remove";
        remove.textContent = "Retirer";
        picker.addEventListener("input", function () {
            act("color", {stop: stopIndex(item), color: picker.value.slice(1)});
        });
        field.addEventListener("input", function () {
            const valid = hexOf(field.value);
            field.setAttribute("aria-invalid", valid ? "false" : "true");
            if (valid) {
                act("color", {stop: stopIndex(item), color: valid});
            }
        });
        where.addEventListener("input", function () {
            const typed = where.value.trim();
            const place = typed === "" ? null : Number(typed);
            const valid = place === null || (Number.isFinite(place) && place >= 0 && place <= 100);
            where.setAttribute("aria-invalid", valid ? "false" : "true");
            if (valid) {
                act("place", {stop: stopIndex(item), place: place});
            }
        });
        remove.addEventListener("click", function () {
            if (stopList.children.length > palettes.stops.fewest) {
                const at = stopIndex(item);
                act("remove", {stop: at});
                const next = stopList.children[Math.min(at, stopList.children.length - 1)];
                next.querySelector(".stop-remove").focus();
            }
        });
        item.append(picker, field, where, remove);
        return item;
    }

    function setValue(id, value) {
        const control = byId(id);
        if (control.type === "checkbox") {
            control.checked = value;
        } else if (control.value !== String(value)) {
            control.value = String(value);
        }
    }

    // The draft drawn: a row for each stop, made anew only when their number changes so that
    // a field being typed keeps its focus; then the options and the gradient.
    function drawWorkshop(next) {
        draft = next;
        if (stopList.children.length !== draft.stops.length) {
            stopList.replaceChildren(...draft.stops.map(makeStopItem));
            renumberStops();
        }
        draft.stops.forEach(function (stop, i) {
            const item = stopList.children[i];
            item.querySelector(".stop-color").value = "#" + stop.color.toLowerCase();
            const field = item.querySelector(".stop-hex");
            if (hexOf(field.value) !== stop.color) {
                field.value = stop.color;
                field.setAttribute("aria-invalid", "false");
            }
            const where = item.querySelector(".stop-place");
            const typed = where.value.trim();
            if (typed === "" ? stop.place !== null : Math.round(Number(typed)) !== stop.place) {
                where.value = stop.place === null ? "" : String(stop.place);
            }
        });
        setValue("texte-degrade", draft.text);
        setValue("espace", draft.space);
        setValue("atteindre-fin", draft.reachEnd);
        setValue("sans-fermeture", draft.noClosing);
        setValue("blancs-nus", draft.bareBlanks);
        if ((parseInt(byId("lettres").value, 10) || 1) !== draft.lettersPerColor) {
            setValue("lettres", draft.lettersPerColor);
        }
        setValue("budget-actif", draft.budget);
        if (parseInt(byId("budget").value, 10) !== draft.budgetBytes) {
            setValue("budget", draft.budgetBytes);
        }
        updateGradient();
    }

    function startWorkshop(colors) {
        workshop = core.workshop();
        act("open", {text: byId("texte-degrade").value, colors: colors});
    }

    // A stop of that color after the last.
    function addStop(hex) {
        if (draft.stops.length >= palettes.stops.most) {
            return;
        }
        act("choose", {stop: draft.stops.length - 1});
        act("add");
        if (hex) {
            act("color", {stop: draft.stops.length - 1, color: hex});
        }
    }

    // The stops as the core's gradient takes them: RRGGBB or RRGGBB@PLACE.
    function gradientStops() {
        return draft.stops.map((stop) => stop.place === null ? stop.color
                                                             : stop.color + "@" + stop.place);
    }

    let gradientBytes = 0;

    function gradientSnippet() {
        return workshop.snippet({
            style: style(),
            opacityPercent: byId("transparence").value === "" ? "100" : byId("transparence").value,
        });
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
        // the kind of text chosen, and the user's own budget when none of the savings meets it.
        const kind = palettes.kinds.find((k) => k.name === byId("champ").value) || palettes.kinds[0];
        const whole = mainBytes + gradientBytes;
        byId("taille-degrade").textContent = core.sentence({
            phrase: "taille", degrade: gradientBytes, texte: whole, budget: kind.budget,
            pour: kind.forIt, horsBudget: Boolean(draft && draft.budget && whole > draft.budgetBytes)});
    }

    function wireWorkshop() {
        const options = [
            ["espace", "space", (c) => c.value],
            ["atteindre-fin", "reachEnd", (c) => c.checked],
            ["sans-fermeture", "noClosing", (c) => c.checked],
            ["blancs-nus", "bareBlanks", (c) => c.checked],
            ["lettres", "lettersPerColor", (c) => Math.max(1, parseInt(c.value, 10) || 1)],
            ["budget-actif", "budget", (c) => c.checked],
            ["budget", "budgetBytes", (c) => Math.max(1, parseInt(c.value, 10) || 1)],
            ["texte-degrade", "text", (c) => c.value],
        ];
        for (const [id, name, value] of options) {
            // Boxes, lists and fields alike tell each change as an input.
            byId(id).addEventListener("input", function () {
                act(name, name === "text" ? {text: value(byId(id))} : {value: value(byId(id))});
            });
        }
        byId("transparence").addEventListener("input", updateGradient);
        byId("inverser").addEventListener("click", () => act("flip"));
        byId("arc-en-ciel").addEventListener("click", () => act("rainbow"));
        byId("au-hasard").addEventListener("click", () => act("randomize"));
    }
