#pragma once

#include <concepts>
#include <tuple>
#include <type_traits>

namespace quillmere {

template <typename Role, typename... Roles>
inline constexpr bool kIsOneOf = (std::is_same_v<Role, Roles> || ...);

// A part's share of the desktop: one reference per role it calls, and no more. It is taken from
// anything that plays all those roles (the whole Desktop, a test's fake) or from a wider share,
// so a composition root passes its desktop and the part keeps only what it names.
template <typename... Roles>
class DesktopRoles {
  public:
    template <typename Whole>
    requires(std::derived_from<Whole, Roles>&&...) DesktopRoles(Whole& whole)
        : roles_(static_cast<Roles&>(whole)...) {}

    template <typename... Wider>
    requires(kIsOneOf<Roles, Wider...>&&...) DesktopRoles(const DesktopRoles<Wider...>& wider)
        : roles_(wider.template Get<Roles>()...) {}

    DesktopRoles(Roles&... roles) : roles_(roles...) {}

    template <typename Role>
    requires kIsOneOf<Role, Roles...> Role& Get() const { return std::get<Role&>(roles_); }

    template <typename Role>
    requires kIsOneOf<Role, Roles...>
    operator Role&() const { return Get<Role>(); }

  private:
    std::tuple<Roles&...> roles_;
};

}  // namespace quillmere
