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
