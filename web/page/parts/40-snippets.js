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
                addStop(color);
            });
            return button;
        });
        byId("recentes").replaceChildren(...buttons);
    }
