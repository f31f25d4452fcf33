// libstdc++'s default terminate handler writes the uncaught exception's demangled type to
// stderr, which a GUI program does not have, and brings the whole demangler into the exe to do
// it. A definition of the handler here keeps the library's own out of the link: std::terminate
// ends the program with abort(), as libstdc++ built with --disable-libstdcxx-verbose does.
//
// The library's containers and strings report a length, an index or an allocation they refuse
// through the std::__throw_* functions. Nothing in the program catches what they throw, so each
// throw ends in std::terminate; calling it here at once ends the program the same way. The
// library's own definitions build a std::logic_error or a std::runtime_error around a message,
// which drags the old reference-counted std::string and its formatting into the exe; all of
// them are defined here, so the library's object that holds them is never linked.

#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx

namespace std {

void __throw_bad_exception() {
    std::terminate();
}
void __throw_bad_alloc() {
    std::terminate();
}
void __throw_bad_array_new_length() {
    std::terminate();
}
void __throw_bad_cast() {
    std::terminate();
}
void __throw_bad_typeid() {
    std::terminate();
}
void __throw_logic_error(const char*) {
    std::terminate();
}
void __throw_domain_error(const char*) {
    std::terminate();
}
void __throw_invalid_argument(const char*) {
    std::terminate();
}
void __throw_length_error(const char*) {
    std::terminate();
}
void __throw_out_of_range(const char*) {
    std::terminate();
}
void __throw_out_of_range_fmt(const char*, ...) {
    std::terminate();
}
void __throw_runtime_error(const char*) {
    std::terminate();
}
void __throw_range_error(const char*) {
    std::terminate();
}
void __throw_overflow_error(const char*) {
    std::terminate();
}
void __throw_underflow_error(const char*) {
    std::terminate();
}

}  // namespace std
