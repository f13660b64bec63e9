/*
 * Turns a caught exception into text, logs it and keeps it in one process-wide record. Guard in
 * the header feeds Report, and the other calls read or reset that record.
 */
#include "platform/core/CaughtExceptions.h"

#include "platform/log/Log.h"

namespace tarnwick::engine {
namespace {
struct Record {
    std::vector<CaughtException> kept;
    std::size_t total = 0;
};

// Built on first use, so reports made during static initialisation also work.
Record& State() {
    static Record record;
    return record;
}

std::string Describe(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "an exception of unknown type";
    }
}
}  // namespace

void CaughtExceptions::Report(const std::string& context, const std::exception_ptr& exception) {
    Record& record = State();
    CaughtException caught{context, Describe(exception)};
    Log::Error("Exception in {}: {}", caught.context, caught.message);
    // The oldest entry makes room while the total counts on: after 257 reports, 256 are kept and
    // TotalCount gives 257.
    if (record.kept.size() == MAX_KEPT) {
        record.kept.erase(record.kept.begin());
    }
    record.kept.push_back(std::move(caught));
    ++record.total;
}

const std::vector<CaughtException>& CaughtExceptions::All() {
    return State().kept;
}

std::size_t CaughtExceptions::TotalCount() {
    return State().total;
}

void CaughtExceptions::Clear() {
    State() = Record{};
}

}  // namespace tarnwick::engine
