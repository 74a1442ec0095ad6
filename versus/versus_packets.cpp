/*
 * Turns versus messages into JSON text and back. WritePacket lets the Visit of the held record
 * drive a PacketWriter. ReadPacket checks size, syntax and header, picks an empty record with
 * EmptyPacketOf and lets the same Visit drive a PacketReader, so both directions share one member
 * list. Bounds are applied on reading only.
 */
#include "versus/versus_packets.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;

// Offers the same method names as PacketReader, because the Visit templates call either one; a new
// sort of member needs a method in both.
class PacketWriter {
public:
    explicit PacketWriter(Json& out) : out_(out) {}
    void Count(const char* name, int value, AmountRange) { out_[name] = value; }
    void Name(const char* name, const std::string& value) { out_[name] = value; }
    void Text(const char* name, const std::string& value) { out_[name] = value; }
    void Flag(const char* name, bool value) { out_[name] = value; }
    void Index(const char* name, int value) { out_[name] = value; }

private:
    Json& out_;
};

// Reads members into a record; the first member that is missing, of another type or out of its
// range stops it with the reason.
class PacketReader {
public:
    explicit PacketReader(const Json& in) : in_(in) {}

    void Count(const char* name, int& value, AmountRange range) {
        // Signed allows -10,000,000 to 10,000,000, so a bossHP of -5 passes while a damege of -5
        // in Packet_HitBoss, which is NonNegative, is refused.
        const long long low = range == AmountRange::NonNegative ? 0 : -PacketLimits::kMaxAmount;
        ReadInteger(name, value, low, PacketLimits::kMaxAmount);
    }
    void Index(const char* name, int& value) { ReadInteger(name, value, 0, PacketLimits::kEmoticonCount - 1); }
    void Name(const char* name, std::string& value) { ReadString(name, value, PacketLimits::kMaxNameBytes); }
    void Text(const char* name, std::string& value) { ReadString(name, value, PacketLimits::kMaxTextBytes); }
    void Flag(const char* name, bool& value) {
        if (const Json* member = Member(name, "a flag", &Json::is_boolean)) value = member->get<bool>();
    }

    const std::string& error() const { return error_; }

private:
    // The first error sticks: later lookups return null at once, so the rest of a Visit runs
    // through without changing the record or the reason. The returned pointer points into in_.
    const Json* Member(const char* name, const char* kind, bool (Json::*isKind)() const noexcept) {
        if (!error_.empty()) return nullptr;
        auto found = in_.find(name);
        if (found == in_.end()) {
            error_ = std::string("no \"") + name + "\"";
            return nullptr;
        }
        if (!((*found).*isKind)()) {
            error_ = std::string("\"") + name + "\" is not " + kind;
            return nullptr;
        }
        return &*found;
    }

    void ReadInteger(const char* name, int& value, long long low, long long high) {
        const Json* member = Member(name, "an integer", &Json::is_number_integer);
        if (!member) return;
        // An unsigned number above the signed range reads as a negative one through get<long long>.
        const bool tooLarge = member->is_number_unsigned() && member->get<unsigned long long>() > static_cast<unsigned long long>(high);
        // The unsigned value 18446744073709551615 would convert to -1 and pass a Signed range;
        // high + 1 stands in for it and fails the check below.
        const long long number = tooLarge ? high + 1 : member->get<long long>();
        if (number < low || number > high) {
            error_ = std::string("\"") + name + "\" is out of range [" + std::to_string(low) + ", " +
                     std::to_string(high) + "]";
            return;
        }
        value = static_cast<int>(number);
    }

    void ReadString(const char* name, std::string& value, std::size_t maxBytes) {
        const Json* member = Member(name, "a text", &Json::is_string);
        if (!member) return;
        const std::string& text = member->get_ref<const std::string&>();
        // Counts bytes, not characters: with a limit of 128, 42 three-byte characters (126 bytes)
        // fit and 43 (129) do not.
        if (text.size() > maxBytes) {
            error_ = std::string("\"") + name + "\" is longer than " + std::to_string(maxBytes) + " bytes";
            return;
        }
        value = text;
    }

    // Held by reference, so the parsed JSON must outlive the reader.
    const Json& in_;
    std::string error_;
};

// A record of the kind the header names, or none for a kind that is never a message.
std::optional<VersusPacket> EmptyPacketOf(PacketHeader header) {
    // A new message kind needs a case here as well as its place in VersusPacket; without the case
    // its header is rejected as no message.
    switch (header) {
        case PacketHeader::SendPlayerInfo: return Packet_PlayerInfo{};
        case PacketHeader::LoadingComplete: return Packet_LoadingCompelte{};
        case PacketHeader::StartGame: return Packet_StartGame{};
        case PacketHeader::BossHit: return Packet_HitBoss{};
        case PacketHeader::PlayerHit: return Packet_PlayerHit{};
        case PacketHeader::PlayerScore: return Packet_PlayerScore{};
        case PacketHeader::EndGame: return Packet_EndGame{};
        case PacketHeader::EmoticonChat: return Packet_EmoticonChat{};
        case PacketHeader::StartPacket: break;
    }
    return std::nullopt;
}

PacketReadResult Rejected(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

std::string WritePacket(const VersusPacket& packet) {
    Json out = Json::object();
    // The record is taken by copy because Visit is not const while the packet is.
    std::visit(
        [&out](auto record) {
            out["header"] = std::string(engine::EnumName(record.header));
            PacketWriter writer(out);
            record.Visit(writer);
        },
        packet);
    // dump throws on a string that is not valid UTF-8, so the texts in a packet must already be
    // UTF-8.
    return out.dump();
}

PacketHeader HeaderOf(const VersusPacket& packet) {
    return std::visit([](const auto& record) { return record.header; }, packet);
}

void SetDisplayPlayerId(VersusPacket& packet, const std::string& displayPlayerId) {
    std::visit(
        [&displayPlayerId](auto& record) {
            // Records without the field, such as Packet_EmoticonChat, compile to an empty body and
            // stay unchanged.
            if constexpr (requires { record.displayPlayerId; }) record.displayPlayerId = displayPlayerId;
        },
        packet);
}

PacketReadResult ReadPacket(std::string_view text) {
    // Checked before parsing, so the size of the input bounds the parser's work.
    if (text.size() > PacketLimits::kMaxMessageBytes)
        return Rejected("longer than " + std::to_string(PacketLimits::kMaxMessageBytes) + " bytes");
    // Invalid UTF-8 inside a text fails the parse as well.
    const Json in = Json::parse(text.begin(), text.end(), nullptr, false);
    if (in.is_discarded()) return Rejected("not JSON");
    if (!in.is_object()) return Rejected("not a JSON object");
    auto header = in.find("header");
    if (header == in.end()) return Rejected("no \"header\"");
    if (!header->is_string()) return Rejected("\"header\" is not a text");
    const std::string& name = header->get_ref<const std::string&>();
    const std::optional<PacketHeader> kind = engine::EnumTryParse<PacketHeader>(name);
    if (!kind) {
        // The echoed name is cut to 128 bytes to keep the reason short. Only this path sets
        // unknownKind, which lets a caller tell an unknown header name from a malformed message.
        PacketReadResult unknown = Rejected("Not found Enum-Value : PacketHeader" + name.substr(0, PacketLimits::kMaxNameBytes));
        unknown.unknownKind = true;
        return unknown;
    }
    std::optional<VersusPacket> packet = EmptyPacketOf(*kind);
    if (!packet) return Rejected("\"" + name + "\" is no message");
    PacketReader reader(in);
    // Members are looked up by name, so their order does not matter and extra ones are ignored. A
    // failure midway leaves the record partly filled, and the next check drops it.
    std::visit([&reader](auto& record) { record.Visit(reader); }, *packet);
    if (!reader.error().empty()) return Rejected(name + ": " + reader.error());
    return {std::move(packet), {}};
}

}  // namespace game
