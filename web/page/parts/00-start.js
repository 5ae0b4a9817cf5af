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
