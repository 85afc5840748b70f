#include "platform/core/Object.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace Platform::detail {

void EmptyRefDereferenced(const std::type_info& target)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(target.name(), nullptr, nullptr, &status), &std::free);
    const char* name = status == 0 && readable ? readable.get() : target.name();
    // Straight to stderr: the log may itself hold handles, and the program stops here either way.
    std::fprintf(stderr, "Empty Ref<%s> dereferenced: its target was destroyed or never set\n", name);
    std::fflush(stderr);
    std::abort();
}

} // namespace Platform::detail
