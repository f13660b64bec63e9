#pragma once

// Data files kept out of the data packaged with the game and fetched the first time they are
// needed: the web build leaves its music out of the package the page loads before the game
// starts, so the menu comes up without waiting for it. The files fetched this way are listed in
// the data file LIST_FILE, one resource path a line ("audio/music/menu.ogg"); without that file
// (the desktop build) nothing is fetched. The platform sets the fetcher, which brings a file to
// its place in the data folder and reports back on the main thread; a fetch never blocks a
// frame, and a failed one is logged and not tried again. Main thread only.

#include <filesystem>
#include <functional>
#include <string>

namespace tarnwick::engine {

class OnDemandFiles {
public:
    static constexpr const char* LIST_FILE = "on-demand-files.txt";

    enum class State { NotListed, Fetching, Arrived, Failed };

    // Fetches `resourcePath` to `destination`, then calls `done` (true when the file is there).
    using Fetcher = std::function<void(const std::string& resourcePath,
                                       const std::filesystem::path& destination,
                                       std::function<void(bool)> done)>;

    static void SetFetcher(Fetcher fetcher);
    // While held, a request is taken (its state is Fetching) but its fetch starts only at
    // ReleaseFetches, in the order asked for: the game holds them until its first screen takes
    // taps, so nothing fetched on demand competes with what that screen needs.
    static void HoldFetches();
    static void ReleaseFetches();
    // Starts fetching `resourcePath` the first time it is asked for when it is listed and not
    // in the data folder yet; its state.
    static State Request(const std::string& resourcePath);
    // Forgets the list and every state and puts the platform's own fetcher back (the data root
    // changed, or a test ends).
    static void Reset();

private:
    static void StartFetch(const std::string& resourcePath);
};

}  // namespace tarnwick::engine
