// tarnwick_bench_scale_content GAME_DATA FACTOR DESTINATION: writes a copy of a game data folder
// with every suggestion repeated FACTOR times under fresh ids, for timing the simulator on large
// content (tarnwick-sim --data DESTINATION).

#include "ScaledContent.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s GAME_DATA FACTOR DESTINATION\n", argv[0]);
        return 2;
    }
    try {
        tarnwick::bench::WriteScaledContent(argv[1], std::stoi(argv[2]), argv[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
