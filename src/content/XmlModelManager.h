#pragma once

// The registry of every top-level content record, keyed by id. It owns the records for the
// rest of the process and hands them out read-only. Lookups by kind follow registration order,
// which is the order of the documents and of the records within each document.
//
// Lookups are indexed, so their cost does not grow with the content: the records are kept per
// class as well, so a lookup of a kind that one registered class makes up (every record kind of
// the game) reads only that class's records, and the suggestions of each advisor, asked for at
// every draw, are kept per advisor. Only a lookup of a base that several classes share scans
// the whole registry. The indexes are kept as records are registered and removed, so they never
// go stale; a record must therefore be complete when it is registered (the document reader
// registers it once it is parsed). An advisor's list, once handed out, is never changed: a
// change while someone holds it makes a new list, so holders (the suggestion bags of a game)
// share it instead of copying it.

#include "content/XmlModel.h"
#include "foundation/Singleton.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tarnwick {

class SuggestionXmlModel;

class XmlModelManager : public SingletonOf<XmlModelManager> {
public:
    using SuggestionList = std::vector<std::shared_ptr<const SuggestionXmlModel>>;

    // Parses one document and registers its records (see XmlModelGroup). Throws XmlParseError
    // for text that is not well-formed XML; `name` only labels the document and is not used.
    void LoadXml(std::string_view xmlText, std::string_view name = {});

    // Throws DuplicateKeyError, after logging the id, when a record with the same id is
    // registered already; the registered one stays.
    void RegisterModel(std::shared_ptr<XmlModel> xmlModel);
    void RegisterModels(const std::vector<std::shared_ptr<XmlModel>>& models);
    bool RemoveModel(std::int32_t id);
    void UnregisterAllModels();

    std::shared_ptr<const XmlModel> FindModel(std::int32_t id) const;

    // The record under `id` if it is a T (or derives from T).
    template <typename T>
    std::shared_ptr<const T> FindModel(std::int32_t id) const {
        return std::dynamic_pointer_cast<const T>(FindModel(id));
    }

    // The first record of kind T in registration order.
    template <typename T>
    std::shared_ptr<const T> FindModel() const {
        const ClassesOfKind classes = ClassesThatAre<T>();
        if (classes.count == 0) {
            return nullptr;
        }
        if (classes.count == 1) {
            return std::static_pointer_cast<const T>(classes.onlyRecords->front());
        }
        for (const auto& model : registrationOrder) {
            if (auto typed = std::dynamic_pointer_cast<const T>(model)) {
                return typed;
            }
        }
        return nullptr;
    }

    template <typename T>
    std::vector<std::shared_ptr<const T>> FindModels() const {
        return FindModels<T>([](const T&) { return true; });
    }

    // Every record of kind T for which `matchModel` is true, in registration order.
    template <typename T>
    std::vector<std::shared_ptr<const T>> FindModels(const MatchModel<T>& matchModel) const {
        std::vector<std::shared_ptr<const T>> models;
        const ClassesOfKind classes = ClassesThatAre<T>();
        if (classes.count == 1) {
            for (const auto& model : *classes.onlyRecords) {
                auto typed = std::static_pointer_cast<const T>(model);
                if (matchModel(*typed)) {
                    models.push_back(std::move(typed));
                }
            }
        } else if (classes.count > 1) {
            for (const auto& model : registrationOrder) {
                if (auto typed = std::dynamic_pointer_cast<const T>(model);
                    typed && matchModel(*typed)) {
                    models.push_back(std::move(typed));
                }
            }
        }
        return models;
    }

    // Every suggestion of the advisor with `advisorId`, in registration order, without a scan:
    // the same records as FindModels<SuggestionXmlModel> keeping those with that advisor id.
    // Never null; the list does not change (see the note at the top).
    std::shared_ptr<const SuggestionList> FindSuggestionsOfAdvisor(std::int32_t advisorId) const;

    // A new blank record of the class of the record under `id`; nullptr when there is none, or,
    // with an error line, when the blank record cannot be made.
    std::shared_ptr<XmlModel> CreateInstanceFromId(std::int32_t id) const;

private:
    using RecordList = std::vector<std::shared_ptr<const XmlModel>>;

    // How many registered classes are a T, and the records of the class when there is one.
    struct ClassesOfKind {
        int count = 0;
        const RecordList* onlyRecords = nullptr;
    };

    // Every record of a class is a T when its first one is, so one cast per class decides.
    template <typename T>
    ClassesOfKind ClassesThatAre() const {
        ClassesOfKind classes;
        for (const auto& [type, records] : recordsByClass) {
            if (dynamic_cast<const T*>(records.front().get()) != nullptr) {
                ++classes.count;
                classes.onlyRecords = &records;
            }
        }
        return classes;
    }

    void IndexRecord(const std::shared_ptr<XmlModel>& xmlModel);
    void UnindexRecord(const std::shared_ptr<XmlModel>& xmlModel);
    // The advisor's list, made first when there is none and copied first while it is shared.
    SuggestionList& WritableSuggestionsOf(std::int32_t advisorId);

    std::unordered_map<std::int32_t, std::shared_ptr<XmlModel>> xmlModels;
    std::vector<std::shared_ptr<XmlModel>> registrationOrder;
    // The records of each class, in registration order; a class without records has no entry.
    std::unordered_map<std::type_index, RecordList> recordsByClass;
    // Written in place only while no one else holds the list.
    std::unordered_map<std::int32_t, std::shared_ptr<SuggestionList>> suggestionsByAdvisor;
};

}  // namespace tarnwick
