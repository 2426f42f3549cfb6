#pragma once
// Ctrl+C during a download: while one of these lives, SIGINT only raises a flag that the download's
// observer reads between reads, so the stream stops cleanly (adapter closed, nothing saved) instead of
// the process dying with the adapter open. The previous handler comes back when it goes.
#include <csignal>
#include <memory>

namespace alt::cli {

class InterruptCatcher {
  public:
    InterruptCatcher();
    ~InterruptCatcher();
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    bool Caught() const;

  private:
    struct Previous; // the handler to give back, as the system keeps it
    std::unique_ptr<Previous> previous_;
};

// The exit status of a command stopped by SIGINT, as shells report it.
inline constexpr int kExitInterrupted = 128 + SIGINT;

} // namespace alt::cli
