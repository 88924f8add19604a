#pragma once
// Real time between local clock readings. Date-time numbers count local civil days since 30 December
// 1899 with the fraction of the day, so a local midnight is a whole number whatever the time zone does;
// the real time between two of them differs from their civil difference across a daylight-saving change.
namespace kl {

// The seconds that really pass from one local date-time to the other, by the system's time-zone rules
// (the TZ setting); their civil difference where the rules give no answer.
double local_datetime_seconds_between(double from_local, double to_local);

} // namespace kl
