// Runs inside the game's module before main: the packed assets, the data folder in IndexedDB,
// the write-through after every save, and the phone's vibration.
Module['arguments'] = ['--data-dir', '/zedrally'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['ZEDRALLY_ASSETS'] = '/assets';
  FS.mkdir('/zedrally');
  FS.mount(IDBFS, {}, '/zedrally');
  // The game starts only once the saved files are back in the folder.
  addRunDependency('zedrally-data');
  FS.syncfs(true, function (error) {
    // Storing the folder replaces what IndexedDB holds: after a failed read, this visit stores
    // nothing, so the saved data stays as it was for the next one.
    if (error) {
      console.error('Zed Rally: the saved data could not be read (' + error + '); playing from the start, ' +
                    'and this visit\'s progress is not stored so that the saved data stays as it was');
    } else {
      Module['zrDataLoaded'] = true;
    }
    removeRunDependency('zedrally-data');
  });
});

// One IndexedDB write at a time; a save during a write is written right after it. Each write
// is one IndexedDB transaction, so a closed tab keeps the previous save or the new one whole.
(function () {
  var writing = false, again = false;
  function write() {
    writing = true;
    again = false;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.error('Zed Rally: the save could not be stored in the browser (' + error + ')');
      if (again) write();
      else if (Module['onPersisted']) Module['onPersisted']();
    });
  }
  Module['zrPersist'] = function () {
    // Before the saved files are back (or when they could not be read) the folder in memory
    // lacks them: storing it would wipe them.
    if (!Module['zrDataLoaded']) return;
    if (writing) again = true;
    else write();
  };
  // True while a write is running or waiting.
  Module['zrPersisting'] = function () { return writing; };
  // The tab never leaves the game's frame loop: what the desktop does as the game ends happens
  // when the page goes away or out of sight (a hidden tab may be discarded without a word).
  window.addEventListener('pagehide', function () { Module['zrPersist'](); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['zrPersist']();
  });
})();

// The game's haptics: browsers without vibration (desktops, iOS) have no navigator.vibrate.
Module['zrVibrate'] = function (milliseconds) {
  if (typeof navigator.vibrate === 'function') navigator.vibrate(milliseconds);
};
