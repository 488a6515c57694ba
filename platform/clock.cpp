// Calendar time conversions through the C library.
#include "platform/clock.h"

#include <cstdlib>

namespace platform {

// The file that glibc reads when TZ is unset, as a TZ value (the colon marks a file).
constexpr const char* SystemZoneFile = ":/etc/localtime";

void pinLocalTimeZone() {
    if (std::getenv("TZ") == nullptr) {
        setenv("TZ", SystemZoneFile, 0);
        tzset();
    }
}

int64_t currentTime() {
    return static_cast<int64_t>(std::time(nullptr));
}

std::tm toLocalTime(int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm result{};
    localtime_r(&t, &result);
    return result;
}

std::tm toUtcTime(int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm result{};
    gmtime_r(&t, &result);
    return result;
}

int64_t fromLocalTime(std::tm& local) {
    local.tm_isdst = -1;
    const std::time_t result = std::mktime(&local);
    if (result == static_cast<std::time_t>(-1)) {
        // A failed conversion leaves the fields as they were.
        local = toLocalTime(-1);
    }
    return static_cast<int64_t>(result);
}

int64_t fromUtcTime(const std::tm& utc) {
    std::tm copy = utc;
    return static_cast<int64_t>(timegm(&copy));
}

}  // namespace platform
