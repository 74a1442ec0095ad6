// The game's logger. Only the error family writes anything; every other call is kept so that code
// can log freely and release builds stay quiet.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/type_info.h"
#include "engine/math/vector3.h"

namespace engine {
class Object;
struct Color;
}  // namespace engine

namespace game {

class Debug {
public:
    static constexpr int DEFAULT_SIZE = 12;
    static constexpr bool IsEnabled = false;
    static inline int FontSize = 12;

    // Writes ApplyStyle(message) to the error log.
    static void LogError(std::string_view message);
    static void LogError(std::string_view message, const engine::Object* context);
    // "{0}", "{1}", ... in `format` are replaced by the arguments; written without ApplyStyle.
    static void LogErrorFormat(std::string_view format, std::initializer_list<std::string_view> args);
    static void LogErrorFormat(const engine::Object* context, std::string_view format,
                               std::initializer_list<std::string_view> args);
    // Written only for a type registered with Add, as "[UILabel]: message".
    template <class T>
    static void LogError(const T& obj, std::string_view message) {
        std::string typeName = engine::TypeRegistry::NameOf(typeid(obj));
        if (IsRegistered(typeName)) LogError("[" + typeName + "]: " + std::string(message));
    }

    // The message, wrapped in a size tag when FontSize is not the default, and a line feed.
    static std::string ApplyStyle(std::string_view message);
    // "{0}"-style formatting; a placeholder without an argument stays as written.
    static std::string Format(std::string_view format, std::initializer_list<std::string_view> args);

    template <class T>
    static void Add(const T& obj) { AddTypeName(engine::TypeRegistry::NameOf(typeid(obj))); }
    template <class T>
    static void Remove(const T& obj) { RemoveTypeName(engine::TypeRegistry::NameOf(typeid(obj))); }
    static const std::vector<std::string>& registeredTypes() { return m_objects; }

    static void Log(std::string_view) {}
    static void Log(std::string_view, const engine::Object*) {}
    static void LogFormat(std::string_view, std::initializer_list<std::string_view>) {}
    static void LogWarning(std::string_view) {}
    static void LogWarning(std::string_view, const engine::Object*) {}
    static void LogWarningFormat(std::string_view, std::initializer_list<std::string_view>) {}
    static void LogException(const std::exception&) {}
    static void LogBold(std::string_view) {}
    static void LogItalic(std::string_view) {}
    static void LogColor(std::string_view, std::string_view) {}

    // There is no debug drawing outside development tools.
    static void DrawLine(engine::Vector3, engine::Vector3, const engine::Color&) {}
    static void DrawRay(engine::Vector3, engine::Vector3) {}
    static void DrawRay(engine::Vector3, engine::Vector3, const engine::Color&, float = 0.0f) {}

private:
    static bool IsRegistered(std::string_view typeName);
    static void AddTypeName(std::string_view typeName);
    static void RemoveTypeName(std::string_view typeName);

    static inline std::vector<std::string> m_objects;
};

}  // namespace game
