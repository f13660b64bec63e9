#pragma once

// Where each top-level record of the content documents was written, by id, so that a finding
// about a record points at its element (and one about a suggestion option at the option's).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tarnwick::lint {

struct RecordLocation {
    std::string file;
    int line = 0;
    std::string element;
    std::vector<int> optionLines;
};

struct RecordIndex {
    std::map<std::int32_t, RecordLocation> byId;
};

}  // namespace tarnwick::lint
