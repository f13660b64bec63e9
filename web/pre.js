// Start-up code of the web build, run inside the module before the game's main. It mounts the
// game's persistent data folder on the browser's IndexedDB (IDBFS) and loads what the last visit
// saved before main runs, so the profile is read from it; Module.tarnwickPersist, which the game
// calls after every write to the folder, copies the folder back to IndexedDB.

// The path of DataFolder::WEB_PATH in the engine.
var TARNWICK_DATA_FOLDER = "/tarnwick-data";

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir(TARNWICK_DATA_FOLDER);
  FS.mount(IDBFS, {}, TARNWICK_DATA_FOLDER);
  addRunDependency("tarnwick-data");
  FS.syncfs(true, function (error) {
    if (error) {
      console.error("Tarnwick: the saved data could not be loaded from IndexedDB: " + error);
    }
    removeRunDependency("tarnwick-data");
  });
});

// Copies run one at a time; a write made while one runs is taken by one more copy after it.
var tarnwickPersistRunning = false;
var tarnwickPersistAgain = false;
// Copies finished so far, for a page (or its test) that waits until a save is kept.
Module["tarnwickPersisted"] = 0;

Module["tarnwickPersist"] = function () {
  if (tarnwickPersistRunning) {
    tarnwickPersistAgain = true;
    return;
  }
  tarnwickPersistRunning = true;
  FS.syncfs(false, function (error) {
    tarnwickPersistRunning = false;
    if (error) {
      console.error("Tarnwick: the saved data could not be written to IndexedDB: " + error);
    } else {
      Module["tarnwickPersisted"] += 1;
    }
    if (tarnwickPersistAgain) {
      tarnwickPersistAgain = false;
      Module["tarnwickPersist"]();
    }
  });
};

// True once main has returned and the browser runs the frames: the game can then be asked
// about its screen (the page test waits for it).
Module["tarnwickStarted"] = false;
Module["postRun"] = Module["postRun"] || [];
Module["postRun"].push(function () {
  Module["tarnwickStarted"] = true;
});

// True while no copy to IndexedDB runs or waits: everything written so far is kept.
Module["tarnwickPersistIdle"] = function () {
  return !tarnwickPersistRunning && !tarnwickPersistAgain;
};
