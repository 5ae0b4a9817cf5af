// The core as a function of its own: the page runs it, and hands its source to a worker.
function tintomatCore() {
