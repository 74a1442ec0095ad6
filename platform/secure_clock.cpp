#include "platform/secure_clock.h"

#include <algorithm>
#include <cstdint>

namespace platform {

namespace {
// A run that is killed loses at most this much of the floor it had reached.
constexpr std::int64_t kPersistEveryMilliseconds = 60'000;
constexpr const char* kHighestKey = "highestSeenUtcMilliseconds";
// The last millisecond of the year 9999: a floor beyond it is damage, and taken as it stands it
// would overflow the clock's sums and, as the floor only rises, pin the clock for good.
constexpr std::int64_t kLatestFloor = 253402300799999;

bool IsFloor(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kLatestFloor);
    return value.is_number_integer() && value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= kLatestFloor;
}
}  // namespace

ClockSource ClockSource::System() {
    using namespace std::chrono;
    return {
        [] { return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count(); },
        [] { return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count(); },
    };
}

SecureClock::SecureClock(std::filesystem::path folder, ClockSource source)
    : file_(std::move(folder) / kFileName, "clock state"), source_(std::move(source)) {
    std::int64_t highest = 0;
    nlohmann::json state = file_.Load();
    if (state.contains(kHighestKey)) {
        if (IsFloor(state[kHighestKey]))
            highest = state[kHighestKey].get<std::int64_t>();
        else
            file_.Reject(std::string("\"") + kHighestKey + "\" is not a whole number from 0 to " +
                         std::to_string(kLatestFloor));
    }
    anchorUtc_ = std::max(source_.deviceUtcMilliseconds(), highest);
    anchorMonotonic_ = source_.monotonicMilliseconds();
    Persist(anchorUtc_);
}

SecureClock::~SecureClock() { OnApplicationEnding(); }

std::int64_t SecureClock::Current() const {
    return anchorUtc_ + std::max<std::int64_t>(0, source_.monotonicMilliseconds() - anchorMonotonic_);
}

std::int64_t SecureClock::NowMilliseconds() {
    std::int64_t now = Current();
    if (lastPersisted_ == INT64_MIN || now - lastPersisted_ >= kPersistEveryMilliseconds) Persist(now);
    return now;
}

std::chrono::system_clock::time_point SecureClock::Now() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(NowMilliseconds()));
}

std::chrono::system_clock::time_point SecureClock::DeviceNow() const {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(source_.deviceUtcMilliseconds()));
}

void SecureClock::OnApplicationEnding() { Persist(Current()); }

void SecureClock::Persist(std::int64_t utcMilliseconds) {
    if (utcMilliseconds <= lastPersisted_) return;
    if (file_.Save({{kHighestKey, utcMilliseconds}})) lastPersisted_ = utcMilliseconds;
}

}  // namespace platform
