#pragma once

// The registry of every top-level content record, keyed by id. It owns the records for the
// rest of the process and hands them out read-only. Lookups by kind follow registration order,
// which is the order of the documents and of the records within each document.

#include "content/XmlModel.h"
#include "foundation/Singleton.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarnwick {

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

    // A new blank record of the class of the record under `id`; nullptr when there is none, or,
    // with an error line, when the blank record cannot be made.
    std::shared_ptr<XmlModel> CreateInstanceFromId(std::int32_t id) const;

private:
    std::unordered_map<std::int32_t, std::shared_ptr<XmlModel>> xmlModels;
    std::vector<std::shared_ptr<XmlModel>> registrationOrder;
};

}  // namespace tarnwick
