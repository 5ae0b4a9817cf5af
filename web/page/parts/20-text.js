    // ---- The main text's own buttons -----------------------------------------------------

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
