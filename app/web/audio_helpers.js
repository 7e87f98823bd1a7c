// Functions of emscripten's own JavaScript that SDL's audio calls at run time without naming
// them at link time: a dependency of one no-op function the game calls keeps them in.
mergeInto(LibraryManager.library, {
  latchkey_keep_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  latchkey_keep_audio_helpers: function() {},
});
