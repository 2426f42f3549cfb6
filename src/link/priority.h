#pragma once
// Raises the process priority for a scope, best effort: an operating system that refuses is ignored.
namespace alt::link {

class ScopedHighPriority {
  public:
    ScopedHighPriority();
    ~ScopedHighPriority();
    ScopedHighPriority(const ScopedHighPriority&) = delete;
    ScopedHighPriority& operator=(const ScopedHighPriority&) = delete;

  private:
    int previous_ = 0;
    bool raised_ = false;
};

} // namespace alt::link
