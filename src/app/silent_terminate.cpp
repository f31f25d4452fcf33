// libstdc++'s default terminate handler writes the uncaught exception's demangled type to
// stderr, which a GUI program does not have, and brings the whole demangler into the exe to do
// it. A definition of the handler here keeps the library's own out of the link: std::terminate
// ends the program with abort(), as libstdc++ built with --disable-libstdcxx-verbose does.

#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
