#pragma once

// A save store that passes everything to a real one until it is told to fail: then every write
// throws the storage error the real store gives for that fault and touches no file, as a full
// disk or a temporary file taken away before its rename does. It counts the writes it was asked
// for, so a test can see that a later save point tried again.

#include "player/ISaveGameStorage.h"
#include "player/SaveGameStorageError.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tarnwick::testing {

class FailingSaveGameStorage : public ISaveGameStorage {
public:
    explicit FailingSaveGameStorage(std::unique_ptr<ISaveGameStorage> realStorage)
        : real(std::move(realStorage)) {}

    // The message of the error every write throws from now on; none lets writes through.
    std::optional<std::string> failure;
    int writesAsked = 0;

    void Delete(std::string_view fileName) override { real->Delete(fileName); }
    void Write(std::string_view fileName, std::string_view contents) override {
        ++writesAsked;
        if (failure) {
            throw SaveGameStorageError(*failure);
        }
        real->Write(fileName, contents);
    }
    std::optional<std::string> Read(std::string_view fileName) override {
        return real->Read(fileName);
    }

private:
    std::unique_ptr<ISaveGameStorage> real;
};

}  // namespace tarnwick::testing
