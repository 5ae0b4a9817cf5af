    // What the page shows of the main text, from the core: its page bytes and the problems; the
    // lines the game draws are set on the page's thread, which has its font. Also run in the
    // worker, from its source.
    function analyze(core, text, kind, drawnMost, mostPerLevel) {
        return {
            page: core.page(text),
            problems: (function () {
                const list = core.problems(text, {kind: kind, most: mostPerLevel});
                return {list: Array.from(list), leftOut: list.leftOut};
            })(),
        };
    }
