#pragma once
// Names of parameterised test cases: a readable text made into a test name (letters, digits and single
// underscores), so a case keeps its name from build to build and can be run by it.
#include <cctype>
#include <string>
#include <string_view>

namespace kl::test {

inline std::string param_name(std::string_view text) {
    std::string name;
    for (const char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        else if (!name.empty() && name.back() != '_') name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name.empty() ? "none" : name;
}

} // namespace kl::test
