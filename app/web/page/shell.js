// The page around the game: a portrait canvas letterboxed at 0.6 and sharp at the device's
// pixel ratio, the loading bar, saved progress in the browser's storage, sound from the first
// touch, a pause while the tab is hidden, the back gesture as the game's back key, and the
// screen after quitting.
'use strict';

const aspect = 0.6;
const canvas = document.getElementById('canvas');
const progress = document.getElementById('progress');
const statusLine = document.getElementById('status');
const saveDir = '/save';

// The largest 0.6 rectangle the viewport holds, centred; the game draws at device pixels.
function fitCanvas() {
  const width = window.innerWidth, height = window.innerHeight;
  const cssWidth = Math.floor(Math.min(width, height * aspect));
  const cssHeight = Math.floor(cssWidth / aspect);
  canvas.style.width = cssWidth + 'px';
  canvas.style.height = cssHeight + 'px';
  canvas.style.left = Math.floor((width - cssWidth) / 2) + 'px';
  canvas.style.top = Math.floor((height - cssHeight) / 2) + 'px';
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.round(cssWidth * ratio);
  canvas.height = Math.round(cssHeight * ratio);
}
window.addEventListener('resize', fitCanvas);
fitCanvas();

// Pinch, double-tap zoom and page scrolling stay out of the game's way.
for (const type of ['touchstart', 'touchmove', 'gesturestart', 'dblclick']) {
  document.addEventListener(type, (e) => e.preventDefault(), {passive: false});
}

// One write of the saved progress to storage at a time; a write asked for meanwhile follows.
// The browser writes it in the background, some milliseconds after the game's store: a tab
// closed or reloaded within them keeps the progress as it was before.
let syncing = false, syncAgain = false;
function syncSaves() {
  if (syncing) { syncAgain = true; return; }
  syncing = true;
  Module.FS.syncfs(false, (error) => {
    syncing = false;
    if (error) console.error('latchkey: saving progress failed', error);
    if (syncAgain) { syncAgain = false; syncSaves(); }
  });
}

function audioContext() {
  return (Module.SDL2 && Module.SDL2.audioContext) || null;
}

// Browsers start sound only from a touch or a key: the first one resumes it.
function startSound() {
  const context = audioContext();
  if (context && context.state === 'suspended') context.resume();
}
for (const type of ['touchend', 'mouseup', 'keydown']) {
  document.addEventListener(type, startSound, {capture: true});
}

// A hidden tab stops the game's time and sound, as a desktop window losing focus does.
let running = false;
document.addEventListener('visibilitychange', () => {
  if (!running) return;
  const hidden = document.hidden;
  Module._latchkey_page_hidden(hidden ? 1 : 0);
  const context = audioContext();
  if (context) hidden ? context.suspend() : context.resume();
  if (hidden) syncSaves();
});

// The back gesture leaves a page of history we keep pushing back, and presses the game's
// back key instead.
history.pushState({latchkey: true}, '');
window.addEventListener('popstate', () => {
  history.pushState({latchkey: true}, '');
  if (running) Module._latchkey_back();
});

var Module = {
  canvas,
  // The canvas keeps the size the page gives it; the game letterboxes within.
  preRun: [() => {
    Module.FS.mkdir(saveDir);
    Module.FS.mount(Module.IDBFS, {}, saveDir);
    Module.addRunDependency('saved-progress');
    Module.FS.syncfs(true, (error) => {
      if (error) console.error('latchkey: reading saved progress failed', error);
      Module.removeRunDependency('saved-progress');
    });
  }],
  onRuntimeInitialized() {
    running = true;
    document.getElementById('loading').hidden = true;
    canvas.focus();
  },
  setStatus(text) {
    const match = text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
    if (match) progress.style.width = (100 * match[1] / match[2]) + '%';
    if (text) statusLine.textContent = text.replace(/\s*\(.*\)/, '');
  },
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
  latchkeySync: syncSaves,
  // Whether saved progress is still on its way to the browser's storage.
  latchkeySaving: () => syncing,
  latchkeyQuit() {
    running = false;
    syncSaves();
    const again = document.getElementById('again');
    again.hidden = false;
    again.addEventListener('pointerup', () => location.reload(), {once: true});
  },
};
