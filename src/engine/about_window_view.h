#pragma once

namespace quillmere {

// The About window, as the icon menu opens it: each time it is shown it checks the version.
class AboutWindowView {
  public:
    virtual void Show() = 0;

  protected:
    ~AboutWindowView() = default;
};

}  // namespace quillmere
