// Records to bytes and Base64 text and back, for the stored profile and the cloud saved game.
//
// Bytes: "BRSZ", format version (1 byte), the record's type name (2-byte big-endian length, then
// the name), its fields as one UTF-8 JSON object (4-byte big-endian length, then the text), and
// nothing after. Saved content comes back from outside (cloud saves), so reading checks every
// length and field type and throws SerializerError saying what is wrong.
//
// A record type T is serializable when it has `static constexpr std::string_view kSerialName`,
// `nlohmann::json ToSerialFields() const` and `static T FromSerialFields(const SerialFields&)`.
#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/result.h"

namespace game {

class SerializerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the fields of one serialized record. A field that is absent leaves the target as it was
// (records written before the field existed); a field of the wrong kind throws SerializerError.
class SerialFields {
public:
    explicit SerialFields(const nlohmann::json& object) : object_(object) {}

    bool Has(std::string_view name) const { return object_.contains(name); }
    void Read(std::string_view name, int& value) const;
    void Read(std::string_view name, std::int64_t& value) const;
    void Read(std::string_view name, float& value) const;
    void Read(std::string_view name, bool& value) const;
    void Read(std::string_view name, std::string& value) const;
    void Read(std::string_view name, std::vector<int>& values) const;
    void Read(std::string_view name, std::vector<bool>& values) const;

private:
    const nlohmann::json& Field(std::string_view name) const;
    [[noreturn]] void WrongKind(std::string_view name, const char* expected) const;

    const nlohmann::json& object_;
};

template <class T>
concept Serializable = requires(const T& record, const SerialFields& fields) {
    { T::kSerialName } -> std::convertible_to<std::string_view>;
    { record.ToSerialFields() } -> std::same_as<nlohmann::json>;
    { T::FromSerialFields(fields) } -> std::same_as<T>;
};

class Serializer {
public:
    static constexpr std::string_view kSignature = "BRSZ";
    static constexpr std::uint8_t kVersion = 1;

    template <Serializable T>
    static std::string ObjectToStringSerialize(const T& obj) {
        return EncodeText(ObjectToByteArraySerialize(obj));
    }

    template <Serializable T>
    static platform::Bytes ObjectToByteArraySerialize(const T& obj) {
        return Pack(T::kSerialName, obj.ToSerialFields());
    }

    // Null for an empty text.
    template <Serializable T>
    static std::unique_ptr<T> Deserialize(std::string_view text) {
        if (text.empty()) return nullptr;
        return Deserialize<T>(std::span<const std::uint8_t>(DecodeText(text)));
    }

    template <Serializable T>
    static std::unique_ptr<T> Deserialize(std::span<const std::uint8_t> byteData) {
        nlohmann::json fields = Unpack(T::kSerialName, byteData);
        return std::make_unique<T>(T::FromSerialFields(SerialFields(fields)));
    }

    static platform::Bytes Pack(std::string_view typeName, const nlohmann::json& fields);
    // The fields object of a record of `typeName`; throws SerializerError for anything else.
    static nlohmann::json Unpack(std::string_view typeName, std::span<const std::uint8_t> bytes);

private:
    static std::string EncodeText(const platform::Bytes& bytes);
    static platform::Bytes DecodeText(std::string_view text);
};

}  // namespace game
