#include "platform/local_time.hpp"

#include <chrono>
#include <cmath>
#include <ctime>
#include <optional>

namespace kl {

namespace {

constexpr double kSecondsPerDay = 86400;
// Dates outside these years are not handed to the C library.
constexpr double kFirstDay = -700000; // about the year -17
constexpr double kLastDay = 3000000;  // about the year 10100

// The instant of a local civil date-time, or nothing when the C library cannot place it.
std::optional<double> local_to_unix_seconds(double local_days) {
    if (!std::isfinite(local_days) || local_days < kFirstDay || local_days > kLastDay) return std::nullopt;
    using namespace std::chrono;
    const double whole_days = std::floor(local_days);
    const double seconds_of_day = (local_days - whole_days) * kSecondsPerDay;
    const sys_days day = sys_days(year{1899} / December / 30) + days(static_cast<long>(whole_days));
    const year_month_day ymd(day);
    std::tm tm{};
    tm.tm_year = static_cast<int>(ymd.year()) - 1900;
    tm.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
    tm.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const double whole_seconds = std::floor(seconds_of_day);
    tm.tm_sec = static_cast<int>(whole_seconds);
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return std::nullopt;
    return static_cast<double>(t) + (seconds_of_day - whole_seconds);
}

} // namespace

double local_datetime_seconds_between(double from_local, double to_local) {
    const auto from = local_to_unix_seconds(from_local);
    const auto to = local_to_unix_seconds(to_local);
    if (from && to) return *to - *from;
    return (to_local - from_local) * kSecondsPerDay;
}

} // namespace kl
