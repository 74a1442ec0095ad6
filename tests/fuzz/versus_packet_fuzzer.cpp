// libFuzzer target for the reader of received versus messages: any bytes must give a packet or a
// reason, never a crash, and an accepted packet must read back the same once written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "versus/versus_packets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::PacketReadResult read = game::ReadPacket(text);
    if (!read.packet) {
        if (read.error.empty()) std::abort();  // a rejection always says why
        return 0;
    }
    const std::string written = game::WritePacket(*read.packet);
    game::PacketReadResult again = game::ReadPacket(written);
    if (!again.packet || game::WritePacket(*again.packet) != written) std::abort();
    return 0;
}
