/*
 * Words the binders' failures for the LoadContext and shortens class names for those messages.
 */
#include "platform/scene/FieldBinder.h"

#include <cxxabi.h>

#include <cstdlib>

namespace tarnwick::engine {

void ReportBadValue(const FieldSource& source, LoadContext& context, std::string_view expected) {
    context.Error(source,
                  "'" + std::string(source.text) + "' is not a valid " + std::string(expected));
}

void ReportMissingAsset(const FieldSource& source, LoadContext& context, std::string_view kind) {
    std::string message =
        "no " + std::string(kind) + " at '" + std::string(ValueText::Trim(source.text)) + "'";
    // An error makes ObjectTemplate::Build throw in the end; a warning lets the load go on with
    // the field empty.
    if (source.assetsMustLoad) {
        context.Error(source, std::move(message));
    } else {
        context.Warning(source, std::move(message));
    }
}

std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keeps what follows the last "::", so tarnwick::engine::Transform becomes Transform.
    const auto separator = name.rfind("::");
    return separator == std::string::npos ? name : name.substr(separator + 2);
}

}  // namespace tarnwick::engine
