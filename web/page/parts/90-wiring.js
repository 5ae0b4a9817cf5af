    // ---- Wiring ---------------------------------------------------------------------------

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
            addStop(null);
            stopList.lastElementChild.querySelector(".stop-hex").focus();
        });
        byId("joueur-arret").addEventListener("change", function () {
            const hex = byId("joueur-arret").value;
            if (hex) {
                addStop(hex);
                byId("joueur-arret").value = "";
            }
        });
        wireWorkshop();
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
        startWorkshop(["FF0000", "FFD700"]);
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
