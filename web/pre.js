// The page's side of the game, run before main(): the save in the browser's storage (one tab owns it),
// the device's motion, the first tap (full screen, the motion permission), the page's notices and the
// flags a page address may give.
(function () {
  'use strict';
  var SAVE_ROOT = '/save';         // XDG_DATA_HOME of the game: its data folder is /save/lanesplit
  var SYNC_EVERY_MS = 500;         // a committed change reaches storage within a second
  var LOCK_NAME = 'lanesplit-save';
  var GRAVITY = 9.80665;

  var page = { owner: false, syncing: false, again: false, ended: false };
  Module.lanesplitPage = page;

  function notice(html) {
    var box = document.getElementById('notice');
    if (!box) return;
    box.innerHTML = html;
    box.style.display = html ? 'block' : 'none';
  }

  // ---- the flags a page address may give (?dev, ?seed=4, ...): the game's own parser checks them
  var allowed = ['dev', 'seed', 'msaa', 'traffic', 'stats', 'headless', 'seconds', 'rider', 'replay', 'scene'];
  var args = [];
  var replayUrl = null;
  new URLSearchParams(location.search).forEach(function (value, key) {
    if (allowed.indexOf(key) < 0) return;
    if (key === 'replay') { replayUrl = value; args.push('--replay', '/tmp/replay.lsr'); return; }
    args.push('--' + key);
    if (value !== '') args.push(value);
  });
  Module.arguments = args;

  // ---- the save: IndexedDB under the data folder, owned by one tab at a time
  function claimSave() {
    if (!navigator.locks) {
      console.warn('no Web Locks in this browser: this tab saves as if it were the only one');
      return Promise.resolve(true);
    }
    return new Promise(function (resolve) {
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
        if (!lock) { resolve(false); return undefined; }
        resolve(true);
        return new Promise(function () {});  // held for the tab's life
      });
    });
  }

  function sync() {
    if (!page.owner) return;
    if (page.syncing) { page.again = true; return; }
    page.syncing = true;
    FS.syncfs(false, function (err) {
      page.syncing = false;
      if (err) console.warn('save not stored: ' + err);
      if (page.again) { page.again = false; sync(); }
    });
  }
  Module.lanesplitSync = sync;

  function flushAndSync() {
    if (page.ended) { sync(); return; }
    try { if (Module._lanesplit_page_hidden) Module._lanesplit_page_hidden(); } catch (e) { console.warn(e); }
    sync();
  }

  // A tab that does not own the save plays without saving and says so. It never queues for the lock (a
  // queued request would take it from the owner's own reload); it looks whether the owner is gone.
  function waitForTheOtherTab() {
    notice('This game is open in another tab: progress made here is <b>not saved</b>. ' +
      'Close the other tab and reload this one to save here.');
    var look = setInterval(function () {
      navigator.locks.query().then(function (state) {
        var held = (state.held || []).some(function (l) { return l.name === LOCK_NAME; });
        if (held) return;
        clearInterval(look);
        notice('The other tab has closed. <button id="reload">Reload</button> to play with your saved progress.');
        var button = document.getElementById('reload');
        if (button) button.onclick = function () { location.reload(); };
      });
    }, 2000);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = SAVE_ROOT;
    FS.mkdir(SAVE_ROOT);
    FS.mount(IDBFS, {}, SAVE_ROOT);
    addRunDependency('lanesplit-save');
    claimSave().then(function (owner) {
      page.owner = owner;
      // Both tabs read the save; only its owner ever writes it back.
      FS.syncfs(true, function (err) {
        if (err) console.warn('save not read: ' + err);
        removeRunDependency('lanesplit-save');
        if (owner) setInterval(sync, SYNC_EVERY_MS);
        else waitForTheOtherTab();
      });
    });
    if (replayUrl) {
      addRunDependency('lanesplit-replay');
      fetch(new URL(replayUrl, location.href).href, { credentials: 'same-origin' })
        .then(function (r) { if (!r.ok) throw new Error(r.status); return r.arrayBuffer(); })
        .then(function (bytes) { FS.writeFile('/tmp/replay.lsr', new Uint8Array(bytes)); })
        .catch(function (e) { console.warn('no replay: ' + e); })
        .then(function () { removeRunDependency('lanesplit-replay'); });
    }
  });

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flushAndSync();
  });
  window.addEventListener('pagehide', flushAndSync);

  Module.onFirstFrame = function () {
    var status = document.getElementById('status');
    if (status) status.remove();
    Module.firstFrameMs = performance.now();
  };
  Module.onGameEnded = function () {
    page.ended = true;
    notice('The game has ended. <button id="again">Play again</button>');
    var button = document.getElementById('again');
    if (button) button.onclick = function () { location.reload(); };
  };

  // ---- the device's motion: the reaction to gravity in g, turned with the screen, on the game's axes
  // (x to the screen's right, y to its top, lying face up reads (0, 0, -1))
  function screenAngle() {
    if (screen.orientation && typeof screen.orientation.angle === 'number') return screen.orientation.angle;
    return typeof window.orientation === 'number' ? window.orientation : 0;
  }
  window.addEventListener('devicemotion', function (e) {
    var a = e.accelerationIncludingGravity;
    if (!a || a.x === null || a.y === null || a.z === null || !Module._lanesplit_motion) return;
    var t = screenAngle() * Math.PI / 180;
    var x = a.x * Math.cos(t) - a.y * Math.sin(t);
    var y = a.x * Math.sin(t) + a.y * Math.cos(t);
    Module._lanesplit_motion(-x / GRAVITY, -y / GRAVITY, -a.z / GRAVITY);
  });

  // ---- the first tap: full screen on a phone, and the motion permission where the browser asks for one
  var tapped = false;
  function firstTap(e) {
    if (tapped) return;
    tapped = true;
    var touch = e.type === 'touchend' || (e.pointerType && e.pointerType !== 'mouse');
    var root = document.documentElement;
    if (touch && !document.fullscreenElement && root.requestFullscreen)
      root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    if (typeof DeviceMotionEvent !== 'undefined' && typeof DeviceMotionEvent.requestPermission === 'function')
      DeviceMotionEvent.requestPermission().catch(function () {});
  }
  ['touchend', 'pointerup', 'keydown'].forEach(function (type) {
    document.addEventListener(type, firstTap, { capture: true });
  });

  // ---- no page gestures: the game's touches are all its own
  function stop(e) { e.preventDefault(); }
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop);
  document.addEventListener('contextmenu', stop);
  document.addEventListener('selectstart', stop);
})();
