#pragma once
// Scaffolding of the service tests: a scripted clock in a time zone of the test's choosing, and a launch
// on a headless engine with the settings loaded and scripted service layers installed for the system.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "core/settings.hpp"
#include "engine/engine.hpp"
#include "engine/runtime.hpp"
#include "platform/scripted_services.hpp"
#include "platform/service_layers.hpp"
#include "services/rewarded_ads.hpp"
#include "test_support.hpp"

namespace kl::test {

// Central European rules, written out so no time-zone database is needed: clocks go forward at 02:00 on
// the last Sunday of March and back at 03:00 on the last Sunday of October.
inline constexpr const char* kCentralEuropeTz = "CET-1CEST,M3.5.0,M10.5.0/3";

// A local date-time number (days since 30 December 1899) from a civil date and time.
inline double local_datetime(int y, unsigned m, unsigned d, int hh = 0, int mm = 0, double ss = 0) {
    using namespace std::chrono;
    const auto days_since = sys_days(year{y} / month{m} / day{d}) - sys_days(year{1899} / December / 30);
    return static_cast<double>(days_since.count()) + (hh * 3600.0 + mm * 60.0 + ss) / 86400.0;
}

// The engine's clock, set from real instants and shown in the zone's local time, as a phone shows it.
class ScriptedClock {
public:
    explicit ScriptedClock(const char* tz = kCentralEuropeTz) {
        if (const char* old = std::getenv("TZ")) m_old = old;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScriptedClock() {
        if (m_old) ::setenv("TZ", m_old->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ScriptedClock(const ScriptedClock&) = delete;
    ScriptedClock& operator=(const ScriptedClock&) = delete;

    // The local date-time number of a UTC instant.
    static double local_of_utc(int y, unsigned m, unsigned d, int hh, int mm, int ss = 0) {
        std::tm utc{};
        utc.tm_year = y - 1900;
        utc.tm_mon = static_cast<int>(m) - 1;
        utc.tm_mday = static_cast<int>(d);
        utc.tm_hour = hh;
        utc.tm_min = mm;
        utc.tm_sec = ss;
        const std::time_t t = ::timegm(&utc);
        std::tm local{};
        ::localtime_r(&t, &local);
        return local_datetime(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                              static_cast<unsigned>(local.tm_mday), local.tm_hour, local.tm_min, local.tm_sec);
    }
    static void set_utc(Engine& engine, int y, unsigned m, unsigned d, int hh, int mm, int ss = 0) {
        engine.set_datetime_override(local_of_utc(y, m, d, hh, mm, ss));
    }

private:
    std::optional<std::string> m_old;
};

// A step of two frame periods, the longest the engine counts.
inline constexpr std::int64_t kLongStepUs = 33333;

// A headless launch (no art) on a fresh folder, with the registry loaded.
class ServiceTest : public RuntimeTest {
protected:
    ServiceTest() : RuntimeTest(Start::nothing) {}

    Runtime& start(OsType os) {
        launch_headless(os);
        load_settings(rt());
        return rt();
    }
    ScriptedAdvertSdk& scripted_adverts() {
        return install_service_layer<ScriptedAdvertSdk>(rt(), set_advert_sdk);
    }
    ScriptedPlayGames& scripted_play_games() {
        return install_service_layer<ScriptedPlayGames>(rt(), set_play_games);
    }
    ScriptedGameCenter& scripted_game_center() {
        return install_service_layer<ScriptedGameCenter>(rt(), set_game_center);
    }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine().run_frame(false);
    }
    // Frames of two frame periods each (the longest step the engine counts) for at least the time.
    void run_for(std::int64_t us) {
        backend().set_step_us(kLongStepUs);
        for (std::int64_t t = 0; t < us; t += kLongStepUs) frames();
        backend().set_step_us(0);
    }
};

// An Android run whose advert controller talks to a scripted SDK: the controller is made and its SDK set up.
class AdvertTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        start(OsType::android);
        sdk = &scripted_adverts();
        ads_initialize(rt());
    }
    // The SDK answers, and the answer arrives with the next frame.
    void answer(std::string_view type) {
        sdk->answer(type);
        frames();
    }
    ScriptedAdvertSdk* sdk = nullptr;
};

} // namespace kl::test
