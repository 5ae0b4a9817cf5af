"use strict";
// The page's workers: the main text read where typing cannot wait on it, and the map's string
// table read, checked and held where the page does not wait on it either. Their source is the
// core's function, then analysis.js, table-reading.js and this file, joined by the page as one
// text.

// A table's strings go back in parts, so that the page's thread takes each in a moment.
const TABLE_PART = 1000;

tintomatCore()().then(function (core) {
    const held = {files: {}};
    self.onmessage = function (event) {
        const asked = event.data;
        if (asked.op === undefined) {
            self.postMessage({id: asked.id, result: analyze(core, asked.text, asked.kind,
                                                              asked.drawnMost, asked.mostPerLevel)});
            return;
        }
        let answer;
        try {
            answer = answerOfTable(core, held, asked);
        } catch (e) {
            self.postMessage({id: asked.id, error: e && e.message ? e.message : String(e)});
            return;
        }
        if (answer.bytes) {
            self.postMessage({id: asked.id, done: answer}, [answer.bytes.buffer]);
            return;
        }
        const strings = answer.read.strings;
        for (let at = 0; at < strings.length; at += TABLE_PART) {
            self.postMessage({id: asked.id, part: strings.slice(at, at + TABLE_PART)});
        }
        answer.read.strings = [];
        self.postMessage({id: asked.id, done: answer});
    };
    self.postMessage({ready: true});
}, function () {
    // Without its core the worker is of no use: the page reads on its own thread.
    self.postMessage({ready: false});
    self.close();
});
