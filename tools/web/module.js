// Linked into salvo.js ahead of the program (--pre-js). The progress folder
// lives in IndexedDB: it is read in before main runs, and every change to a
// file is written back soon after, one sync for all the writes of a frame.
(function keepProgressInIndexedDb() {
  const folder = '/home/web_user/.local/share/salvo';
  const storage = {
    writes: 0,          // file changes seen
    syncs: 0,           // syncs finished
    pendingSince: 0,    // when the oldest change not yet synced was made (ms), 0 when none
    lastWindowMs: 0,    // for the last sync: from its oldest change to the data being in IndexedDB
    longestWindowMs: 0,
    failures: 0,
    syncing: false,
  };
  Module.salvoStorage = storage;

  function sync() {
    if (storage.syncing || !storage.pendingSince) return;
    storage.syncing = true;
    const since = storage.pendingSince;
    storage.pendingSince = 0;
    FS.syncfs(false, (error) => {
      storage.syncing = false;
      if (error) {
        storage.failures++;
        storage.pendingSince = storage.pendingSince || since;  // try again with the next change
        console.error('salvo: progress not saved to browser storage:', error);
      } else {
        storage.syncs++;
        storage.lastWindowMs = performance.now() - since;
        storage.longestWindowMs = Math.max(storage.longestWindowMs, storage.lastWindowMs);
      }
      if (storage.pendingSince) setTimeout(sync, 0);
    });
  }
  // A page going away cannot wait for the sync in flight: one more starts at
  // once for whatever is not yet in IndexedDB, so the browser can finish its
  // transaction while the page is torn down.
  function syncNow() {
    if (!storage.syncing && !storage.pendingSince) return;
    storage.pendingSince = 0;
    FS.syncfs(false, (error) => { if (error) console.error('salvo: last sync failed:', error); });
  }

  function changed() {
    storage.writes++;
    if (!storage.pendingSince) {
      storage.pendingSince = performance.now();
      // After the running frame's task: the frame's writes go in one sync.
      setTimeout(sync, 0);
    }
  }

  Module.preRun = [].concat(Module.preRun || [], () => {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('salvo-progress');
    FS.syncfs(true, (error) => {
      if (error) console.error('salvo: browser storage could not be read; progress starts empty:', error);
      // Watched only from here: reading the stored files in is no change.
      for (const name of ['write', 'truncate', 'ftruncate', 'unlink', 'rename', 'rmdir', 'mkdir']) {
        const original = FS[name];
        FS[name] = function () {
          const result = original.apply(this, arguments);
          changed();
          return result;
        };
      }
      removeRunDependency('salvo-progress');
    });
    // A tab being hidden or closed gets one last try.
    addEventListener('pagehide', syncNow);
    addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') syncNow(); });
  });
})();
