// The page's side of the game, run before the program starts:
// - the save folder (/saves) lives on the browser's persistent storage (IndexedDB): it is loaded
//   before main runs, and written back when the game commits its saves and when the page hides;
// - the command line comes from the page's address: ?level=3&lang=ja&fps;
// - a picture the game offers (F12) becomes a download.
(function () {
  const saves = '/saves';
  const query = new URLSearchParams(typeof location === 'object' ? location.search : '');
  const args = ['--data-dir', saves];
  const valued = {level: '--level', lang: '--lang', seed: '--seed', region: '--region', ads: '--ads', now: '--now',
                  'remote-config': '--remote-config'};
  for (const key of Object.keys(valued)) {
    if (query.has(key)) args.push(valued[key], query.get(key));
  }
  if (query.has('fps')) args.push('--fps');
  // The window starts at the page's size; the canvas follows the page from then on.
  if (typeof window === 'object') args.push('--window', Math.max(1, window.innerWidth) + 'x' + Math.max(1, window.innerHeight));
  Module['arguments'] = args;

  let committing = false, again = false;
  Module.wattwayCommit = function () {
    if (!Module.wattwaySavesMounted) return;
    if (committing) { again = true; return; }
    committing = true;
    again = false;
    FS.syncfs(false, function (error) {
      committing = false;
      if (error) console.error('wattway: the saves could not be written to the browser storage: ' + error);
      if (again) Module.wattwayCommit();
      else Module.savesCommitted = (Module.savesCommitted || 0) + 1;
    });
  };

  Module['preRun'] = (Module['preRun'] || []).concat([function () {
    FS.mkdir(saves);
    FS.mount(IDBFS, {}, saves);
    addRunDependency('wattway-saves');
    FS.syncfs(true, function (error) {
      // Without the browser's storage (private windows may refuse it) the game still runs, with
      // saves for this visit only.
      if (error) console.error('wattway: no browser storage for the saves (' + error + '); progress lasts until the page closes');
      else Module.wattwaySavesMounted = true;
      removeRunDependency('wattway-saves');
    });
  }]);

  if (typeof document === 'object') {
    // The analytics store writes through its own files: everything is written back when the page
    // is hidden or left.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module.wattwayCommit();
    });
    window.addEventListener('pagehide', function () { Module.wattwayCommit(); });
  }

  Module.wattwayOffer = function (path) {
    const bytes = FS.readFile(path);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
  };
})();
