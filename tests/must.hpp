#pragma once
// A pointer a test relies on, for helpers that hand out references: a missing instance fails the test (an
// exception GoogleTest reports) instead of crashing the whole run. Test bodies assert instead.
#include <stdexcept>
#include <string>

namespace kl::test {

template <class T>
T& must(T* p, const char* what = "instance") {
    if (!p) throw std::logic_error(std::string("missing ") + what);
    return *p;
}

} // namespace kl::test
