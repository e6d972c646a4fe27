// Saved progress in a browser: the data folder /save is kept in IndexedDB. It is read back
// before the game starts, and written out after every save (the game calls syncSaves).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saved-progress');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Bubble Wash: the saved progress could not be read', err);
    removeRunDependency('saved-progress');
  });
});

(function () {
  var writing = false;
  var again = false;
  Module['savesWritten'] = 0;
  Module['syncSaves'] = function () {
    // One write at a time; a save during a write is written right after it.
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.warn('Bubble Wash: the progress could not be stored', err);
      else Module['savesWritten']++;
      if (again) { again = false; Module['syncSaves'](); }
    });
  };
})();
