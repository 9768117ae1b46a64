// What the game's C++ calls on the page (linked with --js-library). The page side of each lives in
// index.html (window.tankrankPage); these stubs only hand over, so the game runs on a page
// without them too (a missing page part is skipped).
mergeInto(LibraryManager.library, {
  // A store file was written or removed: the IndexedDB copy of the data folder is brought up to
  // date (the page coalesces bursts and syncs once more if a write came during a sync).
  tankrank_page_files_changed: function () {
    if (window.tankrankPage) window.tankrankPage.filesChanged();
  },
  // The name field took focus: the page puts its hidden text box over the field (x, y, w, h in
  // the game's screen pixels, from the top-left) and focuses it, which opens the phone's keyboard.
  tankrank_page_text_start: function (x, y, w, h) {
    if (window.tankrankPage) window.tankrankPage.textStart(x, y, w, h);
  },
  tankrank_page_text_stop: function () {
    if (window.tankrankPage) window.tankrankPage.textStop();
  },
  // The first frame has been drawn: the page hides its loading bar (and notes the time).
  tankrank_page_first_frame: function () {
    if (window.tankrankPage) window.tankrankPage.firstFrame();
  },
  // The game ended with this exit code (0 when the player quit).
  tankrank_page_stopped: function (code) {
    if (window.tankrankPage) window.tankrankPage.stopped(code);
  },
});
