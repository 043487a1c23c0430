// SDL's audio calls two helpers of the runtime that nothing else links: this entry, included by
// name at link time, brings them in (named here as the runtime's library names them).
mergeInto(LibraryManager.library, {
  wattway_sdl_audio_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  wattway_sdl_audio_helpers: function () {},
});
