// Runs inside the game's module before main: the packed assets, the data folder in IndexedDB,
// and the write-through after every save.
Module['arguments'] = ['--data-dir', '/zedrally'];
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['ZEDRALLY_ASSETS'] = '/assets';
  FS.mkdir('/zedrally');
  FS.mount(IDBFS, {}, '/zedrally');
  // The game starts only once the saved files are back in the folder.
  addRunDependency('zedrally-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('Zed Rally: the saved data could not be read (' + error + '); starting fresh');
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
    if (writing) again = true;
    else write();
  };
})();
