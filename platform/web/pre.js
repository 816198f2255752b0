// SPDX-License-Identifier: Apache-2.0
// Runs before the program: where it finds its assets and keeps its data, which account service
// it talks to, and the keeping of the data folder in IndexedDB across visits.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The page's origin serves the account API too (quorin-account-service --site).
  ENV['QUORIN_ACCOUNT_TW_URL'] = location.origin;
  ENV['QUORIN_ACCOUNT_CN_URL'] = location.origin;
  ENV['QUORIN_ASSETS'] = '/assets';
  ENV['XDG_DATA_HOME'] = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('quorin-data');
  FS.syncfs(true, function (err) {
    if (err) console.warn('quorin: the saved data could not be read: ' + err);
    removeRunDependency('quorin-data');
  });
  // What the app writes reaches IndexedDB within about half a second, and when the tab is
  // hidden. A save asked for while one runs follows it, so the last changes are never skipped.
  var syncing = false, again = false;
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    again = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('quorin: the data could not be saved: ' + err);
      if (again) persist();
    });
  }
  setInterval(persist, 500);
  addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') persist(); });
  addEventListener('pagehide', persist);
});

// The page's query as the program's options: ?scene=menu&edition=cn&seed=3
// (This file runs in the page and in each thread's worker: the page's part only in the page.)
Module['arguments'] = Module['arguments'] || [];
if (typeof window === 'object') (function () {
  var q = new URLSearchParams(location.search);
  ['scene', 'edition', 'seed'].forEach(function (name) {
    var v = q.get(name);
    if (v) Module['arguments'].push('--' + name, v);
  });
})();

// What tests and tools reach of the app: window.quorin.scene() names the current scene,
// window.quorin.frames() tells how long the window's frames took since it was last asked,
// window.quorin.microphone() whether the microphone records and what it heard, and on a
// page opened as /?drive, window.quorin.drive(line) answers a driver line (a Promise of the same
// one-line JSON that --drive writes for it).
if (typeof window === 'object') (function () {
  var ready;
  var driverReady = new Promise(function (resolve) { ready = resolve; });
  Module['quorinDriverReady'] = function () { ready(); };
  window.quorin = {
    scene: function () {
      return runtimeInitialized ? Module['ccall']('quorin_scene', 'string', [], []) : '';
    },
    frames: function () {
      return runtimeInitialized ? JSON.parse(Module['ccall']('quorin_frames', 'string', [], [])) : null;
    },
    microphone: function () {
      return runtimeInitialized ? JSON.parse(Module['ccall']('quorin_microphone', 'string', [], [])) : null;
    },
    drive: function (line) {
      return driverReady.then(function () {
        return Module['ccall']('quorin_drive', 'string', ['string'], [String(line)]);
      });
    },
  };
  if (new URLSearchParams(location.search).has('drive')) Module['arguments'].push('--drive');
})();

// Sound starts with the first touch, as browsers allow. SDL resumes its audio on touchstart,
// which does not count as a user's activation of the page, so a finger alone left it silent:
// touchend and pointerup (and a click or key) do count. SDL takes the touches (no mouse events
// follow them), so these are the only unlock a tablet's first tap reaches.
if (typeof window === 'object') (function () {
  function unlock() {
    var sdl = Module['SDL2'];
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (name) {
    document.addEventListener(name, unlock, true);
  });
})();

// The microphone's permission, kept for the app: one refused shows the voice screen's warning
// instead of recording silence (web_capture_permission.cpp).
if (typeof window === 'object' && navigator.permissions && navigator.permissions.query) {
  navigator.permissions.query({name: 'microphone'}).then(function (status) {
    Module['quorinMicrophonePermission'] = status.state;
    status.onchange = function () { Module['quorinMicrophonePermission'] = status.state; };
  }, function () {});
}
