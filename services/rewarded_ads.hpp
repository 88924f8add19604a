#pragma once
// The daily count of rewarded videos and its reset at local midnight, and the start of the advert
// controller.
namespace kl {

class Runtime;

// If the clock is past the stored stamp: the watched-today count returns to 0 when it is also past the
// local midnight that ends the stamp's day; in both cases the stamp becomes now.
void rewardedads_check_last_timestamp(Runtime& rt);

// The moment (a date-time number, local) at which the day of a stamp ends.
double rewardedads_reset_moment(double stamp);

// On iOS and Android only, creates the one advert controller unless it exists.
void ads_initialize(Runtime& rt);

} // namespace kl
