/*
 * Wraps a record's JSON in a length-prefixed envelope and opens such an envelope again. Packing
 * appends the parts in a fixed order and unpacking walks one cursor over them in the same order,
 * so a change to one side needs the same change in the other. The opened object is then read
 * through the typed Read overloads, which test a field's kind first and assign to the target last.
 * Damage found on the way is thrown as SerializerError, which StoredProfile::Decode turns into a
 * message.
 */
#include "foundation/profile/serializer.h"

#include <limits>

#include "platform/crypto/base64.h"

namespace game {

namespace {

// Appends the low `bytes` bytes of the value, highest first: 300 in 2 bytes is shifted by 8 and
// then by 0, which appends 1 and 44.
void PutBigEndian(platform::Bytes& out, std::uint64_t value, int bytes) {
    for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A cursor over bytes it does not own, so they must outlive it. `at_` never passes the end, which
// keeps the subtractions below from wrapping round.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::span<const std::uint8_t> Take(size_t count, const char* what) {
        if (bytes_.size() - at_ < count)
            throw SerializerError("serialized data is truncated: " + std::string(what) + " needs " +
                                  std::to_string(count) + " bytes, " + std::to_string(bytes_.size() - at_) + " left");
        auto part = bytes_.subspan(at_, count);
        at_ += count;
        return part;
    }
    std::uint64_t BigEndian(int bytes, const char* what) {
        std::uint64_t value = 0;
        for (std::uint8_t b : Take(static_cast<size_t>(bytes), what)) value = value << 8 | b;
        return value;
    }
    size_t left() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    size_t at_ = 0;
};

// The JSON library keeps a parsed non-negative integer as unsigned and a negative one as signed,
// so each form has its own range test. 2147483648 is refused, and so is 3.0, which counts as a
// floating-point number.
bool IsInt32(const nlohmann::json& item) {
    if (!item.is_number_integer()) return false;
    if (item.is_number_unsigned()) return item.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    std::int64_t wide = item.get<std::int64_t>();
    return wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max();
}

std::string AsText(std::span<const std::uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

platform::Bytes Serializer::Pack(std::string_view typeName, const nlohmann::json& fields) {
    // Text that is not valid UTF-8 gets replacement characters; the library's default handler
    // would throw here and the record could not be packed.
    std::string payload = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    platform::Bytes out(kSignature.begin(), kSignature.end());
    out.push_back(kVersion);
    PutBigEndian(out, typeName.size(), 2);
    out.insert(out.end(), typeName.begin(), typeName.end());
    PutBigEndian(out, payload.size(), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

nlohmann::json Serializer::Unpack(std::string_view typeName, std::span<const std::uint8_t> bytes) {
    ByteReader in(bytes);
    // The size is tested first because `first` on a shorter span is undefined behaviour.
    if (bytes.size() < kSignature.size() || AsText(bytes.first(kSignature.size())) != kSignature)
        throw SerializerError("not serialized data: the signature is missing");
    in.Take(kSignature.size(), "the signature");
    std::uint64_t version = in.BigEndian(1, "the format version");
    if (version != kVersion)
        throw SerializerError("serialized data of format version " + std::to_string(version) + ", this build reads " +
                              std::to_string(kVersion));
    size_t nameLength = in.BigEndian(2, "the type name's length");
    std::string name = AsText(in.Take(nameLength, "the type name"));
    // Refused before the fields are parsed, since absent fields are no error: another record's
    // JSON could otherwise read as a nearly empty `typeName`.
    if (name != typeName)
        throw SerializerError("serialized data holds a " + name + ", not a " + std::string(typeName));
    size_t payloadLength = in.BigEndian(4, "the fields' length");
    std::string payload = AsText(in.Take(payloadLength, "the fields"));
    if (in.left() != 0)
        throw SerializerError("serialized data has " + std::to_string(in.left()) + " bytes after its end");
    // With exceptions off, bad JSON comes back as a discarded value, so the failure can leave as
    // SerializerError instead of the library's own type.
    nlohmann::json fields = nlohmann::json::parse(payload, nullptr, false);
    if (fields.is_discarded()) throw SerializerError("the fields of the serialized " + name + " are not JSON");
    if (!fields.is_object()) throw SerializerError("the fields of the serialized " + name + " are not an object");
    return fields;
}

std::string Serializer::EncodeText(const platform::Bytes& bytes) {
    return platform::Base64Encode(bytes);
}

platform::Bytes Serializer::DecodeText(std::string_view text) {
    platform::Result<platform::Bytes> bytes = platform::Base64Decode(text);
    if (!bytes) throw SerializerError("serialized text is not Base64: " + bytes.error);
    return std::move(*bytes.value);
}

// Call only after Has: for a missing name `find` gives the end iterator, which has no value to
// refer to.
const nlohmann::json& SerialFields::Field(std::string_view name) const {
    return object_.find(name).value();
}

void SerialFields::WrongKind(std::string_view name, const char* expected) const {
    throw SerializerError("serialized field \"" + std::string(name) + "\" is not " + expected);
}

// A stored null counts as present, so it is refused as the wrong kind rather than treated as
// absent.
void SerialFields::Read(std::string_view name, int& value) const {
    if (!Has(name)) return;
    const nlohmann::json& field = Field(name);
    if (!IsInt32(field)) WrongKind(name, "a 32-bit integer");
    value = field.get<int>();
}

void SerialFields::Read(std::string_view name, std::int64_t& value) const {
    if (!Has(name)) return;
    const nlohmann::json& field = Field(name);
    if (!field.is_number_integer()) WrongKind(name, "an integer");
    // An unsigned value such as 9223372036854775808 would turn negative in the conversion below.
    if (field.is_number_unsigned() &&
        field.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        WrongKind(name, "a 64-bit integer");
    value = field.get<std::int64_t>();
}

void SerialFields::Read(std::string_view name, float& value) const {
    if (!Has(name)) return;
    const nlohmann::json& field = Field(name);
    if (!field.is_number()) WrongKind(name, "a number");
    value = field.get<float>();
}

void SerialFields::Read(std::string_view name, bool& value) const {
    if (!Has(name)) return;
    const nlohmann::json& field = Field(name);
    if (!field.is_boolean()) WrongKind(name, "true or false");
    value = field.get<bool>();
}

void SerialFields::Read(std::string_view name, std::string& value) const {
    if (!Has(name)) return;
    const nlohmann::json& field = Field(name);
    if (!field.is_string()) WrongKind(name, "a text");
    value = field.get<std::string>();
}

// Items collect in a local vector and move over at the end, so a bad item throws with the target
// as this call found it. An empty array is a valid value and replaces what the target held.
void SerialFields::Read(std::string_view name, std::vector<int>& values) const {
    if (!Has(name)) return;
    const nlohmann::json& field = Field(name);
    if (!field.is_array()) WrongKind(name, "an array of 32-bit integers");
    std::vector<int> read;
    read.reserve(field.size());
    for (const nlohmann::json& item : field) {
        if (!IsInt32(item)) WrongKind(name, "an array of 32-bit integers");
        read.push_back(item.get<int>());
    }
    values = std::move(read);
}

void SerialFields::Read(std::string_view name, std::vector<bool>& values) const {
    if (!Has(name)) return;
    const nlohmann::json& field = Field(name);
    if (!field.is_array()) WrongKind(name, "an array of true or false");
    std::vector<bool> read;
    read.reserve(field.size());
    for (const nlohmann::json& item : field) {
        if (!item.is_boolean()) WrongKind(name, "an array of true or false");
        read.push_back(item.get<bool>());
    }
    values = std::move(read);
}

}  // namespace game
