#pragma once

// The registry of every top-level content record, keyed by id. It owns the records for the
// rest of the process and hands them out read-only. Lookups by kind follow registration order,
// which is the order of the documents and of the records within each document.
//
// A lookup by kind scans the whole registry, which is fine once per game but not once per draw:
// the suggestions of each advisor, asked for at every draw, are indexed instead. The index is
// kept as records are registered and removed, so it never goes stale; a record must therefore
// be complete when it is registered (the document reader registers it once it is parsed).

#include "content/XmlModel.h"
#include "foundation/Singleton.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnwick {

class SuggestionXmlModel;

class XmlModelManager : public SingletonOf<XmlModelManager> {
public:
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
        for (const auto& model : registrationOrder) {
            if (auto typed = std::dynamic_pointer_cast<const T>(model);
                typed && matchModel(*typed)) {
                models.push_back(std::move(typed));
            }
        }
        return models;
    }

    // Every suggestion of the advisor with `advisorId`, in registration order, without a scan:
    // the same records as FindModels<SuggestionXmlModel> keeping those with that advisor id.
    const std::vector<std::shared_ptr<const SuggestionXmlModel>>& FindSuggestionsOfAdvisor(
        std::int32_t advisorId) const;

    // A new blank record of the class of the record under `id`; nullptr when there is none, or,
    // with an error line, when the blank record cannot be made.
    std::shared_ptr<XmlModel> CreateInstanceFromId(std::int32_t id) const;

private:
    void IndexRecord(const std::shared_ptr<XmlModel>& xmlModel);
    void UnindexRecord(const std::shared_ptr<XmlModel>& xmlModel);

    std::unordered_map<std::int32_t, std::shared_ptr<XmlModel>> xmlModels;
    std::vector<std::shared_ptr<XmlModel>> registrationOrder;
    std::unordered_map<std::int32_t, std::vector<std::shared_ptr<const SuggestionXmlModel>>>
        suggestionsByAdvisor;
};

}  // namespace tarnwick
