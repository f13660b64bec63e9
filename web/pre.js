// Start-up code of the web build, run inside the module before the game's main. It mounts the
// game's persistent data folder on the browser's IndexedDB (IDBFS) and loads what the last visit
// saved before main runs, so the profile is read from it; Module.tarnwickPersist, which the game
// calls after every write to the folder, copies the folder back to IndexedDB and tells the game
// whether the copy was kept (a refused one, a full storage quota say, is a failed save to it).
//
// One tab at a time: the tabs of a browser share the one IndexedDB folder, and two games saving
// into it would overwrite each other's profile. Before mounting it the page takes the Web Lock
// TARNWICK_DATA_LOCK, held until the page goes; a second tab finds it taken, says that the game
// is open elsewhere (Module.tarnwickShowOpenElsewhere, from the page) and starts only once the
// first tab has let go, reading the folder as the first one left it. A browser without Web Locks
// runs the game without the guard, with a warning.

// The path of DataFolder::WEB_PATH in the engine.
var TARNWICK_DATA_FOLDER = "/tarnwick-data";
var TARNWICK_DATA_LOCK = "tarnwick-data-folder";

// True while another tab holds the data folder and this one waits.
Module["tarnwickOpenElsewhere"] = false;

function tarnwickShowOpenElsewhere(shown) {
  Module["tarnwickOpenElsewhere"] = shown;
  if (Module["tarnwickShowOpenElsewhere"]) {
    Module["tarnwickShowOpenElsewhere"](shown);
  }
}

// Calls `start` once this page holds the data folder's lock, which it then keeps.
function tarnwickHoldDataFolder(start) {
  if (!navigator.locks) {
    console.warn("Tarnwick: this browser has no Web Locks, so a second tab of the game is not " +
                 "stopped from saving over this one");
    start();
    return;
  }
  var holdForever = function () {
    return new Promise(function () {});
  };
  navigator.locks.request(TARNWICK_DATA_LOCK, { ifAvailable: true }, function (lock) {
    if (lock) {
      start();
      return holdForever();
    }
    console.warn("Tarnwick: the game is open in another tab; this one waits until it closes");
    tarnwickShowOpenElsewhere(true);
    navigator.locks.request(TARNWICK_DATA_LOCK, function () {
      tarnwickShowOpenElsewhere(false);
      start();
      return holdForever();
    });
    return undefined;
  });
}

// A copy's error as text: IndexedDB's errors are DOMExceptions named after their kind.
function tarnwickErrorText(error) {
  if (error && error.name && error.message) {
    return error.name + ": " + error.message;
  }
  return String(error || "the IndexedDB transaction failed");
}

// IDBFS reports neither an aborted transaction (the way a browser refuses a write past the
// storage quota) nor the error of a failed request, whose default it prevents so the rest of
// the transaction commits: the copy would then never end, or end as if kept. Each copy's
// transaction is watched here, and the first error it carries ends the copy as failed.
function tarnwickWatchCopies() {
  var reconcile = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    var db = src.type === "remote" ? src.db : dst.db;
    var finished = false;
    var failure = null;
    var finish = function (error) {
      if (!finished) {
        finished = true;
        callback(error || failure || null);
      }
    };
    var open = db.transaction;
    db.transaction = function () {
      var transaction = open.apply(db, arguments);
      transaction.addEventListener("error", function (event) {
        failure = failure || event.target.error || transaction.error;
      });
      transaction.addEventListener("abort", function () {
        finish(transaction.error || failure || new Error("the IndexedDB transaction was aborted"));
      });
      return transaction;
    };
    try {
      reconcile(src, dst, finish);
    } finally {
      db.transaction = open;
    }
  };
}

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  tarnwickWatchCopies();
  addRunDependency("tarnwick-data");
  tarnwickHoldDataFolder(function () {
    FS.mkdir(TARNWICK_DATA_FOLDER);
    FS.mount(IDBFS, {}, TARNWICK_DATA_FOLDER);
    FS.syncfs(true, function (error) {
      if (error) {
        console.error("Tarnwick: the saved data could not be loaded from IndexedDB: " +
                      tarnwickErrorText(error));
      }
      removeRunDependency("tarnwick-data");
    });
    // Asks the browser not to clear the saves when it runs short of space.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then(function (granted) {
        console.log("Tarnwick: the saved data is " +
                    (granted ? "kept until the player clears it" : "kept while space allows"));
      }, function () {});
    }
  });
});

// Copies run one at a time; a write made while one runs is taken by one more copy after it.
var tarnwickPersistRunning = false;
var tarnwickPersistAgain = false;
// Copies finished so far, for a page (or its test) that waits until a save is kept.
Module["tarnwickPersisted"] = 0;

// Tells the game how a copy ended.
function tarnwickTellKept(error) {
  try {
    Module["ccall"]("tarnwick_data_folder_kept", null, ["number", "string"],
                    [error ? 0 : 1, error ? tarnwickErrorText(error) : ""]);
  } catch (callError) {
    console.error("Tarnwick: the game could not be told how a save ended: " + callError);
  }
}

Module["tarnwickPersist"] = function () {
  if (tarnwickPersistRunning) {
    tarnwickPersistAgain = true;
    return;
  }
  tarnwickPersistRunning = true;
  FS.syncfs(false, function (error) {
    tarnwickPersistRunning = false;
    if (error) {
      console.error("Tarnwick: the saved data could not be written to IndexedDB: " +
                    tarnwickErrorText(error));
    } else {
      Module["tarnwickPersisted"] += 1;
    }
    tarnwickTellKept(error);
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
  tarnwickTellVisibility();
});

// A hidden page (another tab, the phone's home screen) pauses the game and its sound and saves,
// as a window sent to the background does; shown again, the game goes on. The game is told at
// once, since a browser runs no frame for a hidden page.
function tarnwickTellVisibility() {
  if (!Module["tarnwickStarted"]) {
    return;
  }
  try {
    Module["ccall"]("tarnwick_page_visibility", null, ["number"], [document.hidden ? 1 : 0]);
  } catch (error) {
    console.error("Tarnwick: the game could not be told the page's visibility: " + error);
  }
}
document.addEventListener("visibilitychange", tarnwickTellVisibility);

// True while no copy to IndexedDB runs or waits: everything written so far is kept.
Module["tarnwickPersistIdle"] = function () {
  return !tarnwickPersistRunning && !tarnwickPersistAgain;
};
