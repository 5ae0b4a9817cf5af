    function presetOf(name) {
        const stops = draft.stops.map((stop) => ({couleur: stop.color, place: stop.place}));
        // The keys in the order the desktop writes them.
        return {atteindreFin: draft.reachEnd, couleurs: stops, espace: draft.space, nom: name};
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
        act("preset", {preset: JSON.stringify(preset)});
        byId("nom-prereglage").value = preset.nom;
    }

    // The stops as they stand: [RRGGBB, place or ""].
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
        }, function (error) {
            say("« " + file.name + " » n'a pas pu être lu : " +
                (error && error.message ? error.message : String(error)) + ".");
        });
    }
