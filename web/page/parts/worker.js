"use strict";
// The page's worker: the main text read where typing cannot wait on it. Its source is the core's
// function, then analysis.js, then this file, joined by the page as one text.
tintomatCore()().then(function (core) {
    self.onmessage = function (event) {
        const asked = event.data;
        if (asked.mapFiles) {
            core.mapValues(asked.mapFiles);
            return;
        }
        self.postMessage({id: asked.id, result: analyze(core, asked.text, asked.kind,
                                                          asked.drawnMost, asked.mostPerLevel)});
    };
    self.postMessage({ready: true});
}, function () {
    // Without its core the worker is of no use: the page reads on its own thread.
    self.close();
});
