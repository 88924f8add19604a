// The INI reader and writer on any text: it reads back byte for byte, a write changes its own key and no
// other, and what is written reads back the same after the text is parsed again.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/ini.hpp"
#include "fuzz_check.hpp"

namespace {

using kl::IniFile;
using kl::fuzz::require;

struct Entry {
    std::string section;
    std::string key;
    std::string value;
};

std::vector<Entry> entries_of(const IniFile& ini) {
    std::vector<Entry> entries;
    ini.for_each_entry([&](std::string_view section, std::string_view key) {
        entries.push_back({std::string(section), std::string(key), ini.read_string(section, key, "")});
    });
    return entries;
}

// Every entry but the written one still reads as before, in both files.
void require_others_unchanged(const std::vector<Entry>& before, const IniFile& ini, const std::string& section,
                              const std::string& key) {
    for (const Entry& e : before) {
        if (e.section == section && e.key == key) continue;
        require(ini.read_string(e.section, e.key, "\x01") == e.value, "an unrelated write changed another key");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(24);
    const std::string key = in.ConsumeRandomLengthString(24);
    const std::string value = in.ConsumeRandomLengthString(64);
    const bool as_number = in.ConsumeBool();
    const double number = in.ConsumeFloatingPoint<double>();
    const std::string text = in.ConsumeRemainingBytesAsString();

    IniFile ini;
    ini.parse(text);
    require(!ini.unreadable(), "a small text reads");
    require(ini.serialise() == text, "a parsed text serialises byte for byte");
    const std::vector<Entry> before = entries_of(ini);

    if (as_number) {
        ini.write_real(section, key, number);
    } else {
        ini.write_string(section, key, value);
    }
    if (!ini.dirty()) {
        require(ini.serialise() == text, "a refused write changes nothing");
        return 0;
    }
    IniFile again;
    again.parse(ini.serialise());
    for (const IniFile* file : {&ini, &again}) {
        if (as_number) {
            if (std::isfinite(number)) require(file->read_real(section, key, NAN) == number, "a number reads back");
        } else {
            require(file->read_string(section, key, "") == value, "a text reads back");
        }
        require_others_unchanged(before, *file, section, key);
    }

    ini.key_delete(section, key);
    require(!ini.key_exists(section, key), "a deleted key is gone");
    require_others_unchanged(before, ini, section, key);
    return 0;
}
