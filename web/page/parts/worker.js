"use strict";
// The page's workers: the main text read where typing cannot wait on it, and the map's string
// table read, checked and held where the page does not wait on it either. Their source is the
// core's function, then analysis.js, table-reading.js and this file, joined by the page as one
// text.

// A table's strings go back in parts, the next when the page has taken one, so that the page's
// thread takes each in a moment and draws its frames between them. One part more is on its way
// meanwhile: the worker writes it while the page reads the one before, rather than each waiting
// on the other.
const TABLE_PART = 2000;
const PARTS_ON_THE_WAY = 2;

tintomatCore()().then(function (core) {
    const held = {files: {}};
    let sending = null; // the answer whose strings are going back: {id, answer, strings, at}

    function sendPart() {
        const part = sending.strings.slice(sending.at, sending.at + TABLE_PART);
        sending.at += part.length;
        if (part.length > 0) {
            self.postMessage({id: sending.id, part: part});
        }
        if (sending.at >= sending.strings.length) {
            self.postMessage({id: sending.id, done: sending.answer});
            sending = null;
        }
    }

    self.onmessage = function (event) {
        const asked = event.data;
        // The open map folder's files, whose values fill and check the texts read here.
        if (asked.mapFiles) {
            core.mapValues(asked.mapFiles);
            return;
        }
        if (asked.more !== undefined) {
            if (sending && sending.id === asked.more) {
                sendPart();
            }
            return;
        }
        if (asked.op === undefined) {
            self.postMessage({id: asked.id, result: analyze(core, asked.text, asked.kind,
                                                              asked.drawnMost, asked.mostPerLevel)});
            return;
        }
        // An answer still going back goes whole before the next is made.
        while (sending) {
            sendPart();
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
        sending = {id: asked.id, answer: answer, strings: answer.read.strings, at: 0};
        answer.read.strings = [];
        for (let part = 0; part < PARTS_ON_THE_WAY && sending; ++part) {
            sendPart();
        }
    };
    self.postMessage({ready: true});
}, function () {
    // Without its core the worker is of no use: the page reads on its own thread.
    self.postMessage({ready: false});
    self.close();
});
