// The virtual altimeter of a profile on a pseudo-terminal, for the Windows programs under Wine, which
// reach it as a COM port mapped to the terminal. Prints the terminal's path, then serves until
// SIGTERM or SIGINT. Usage: serve_altimeter [PROFILE]
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>

#include "sim/profiles.h"
#include "sim/serial_peer.h"

namespace {
std::atomic<bool> stop{false};
void Stop(int) {
    stop = true;
}
} // namespace

int main(int argc, char** argv) {
    const std::string name = argc > 1 ? argv[1] : "default";
    const auto profile = alt::sim::FindProfile(name);
    if (!profile) {
        std::fprintf(stderr, "serve_altimeter: no profile %s\n", name.c_str());
        return 2;
    }
    termios raw{};
    cfmakeraw(&raw);
    char path[256] = {};
    int master = -1, slave = -1;
    if (openpty(&master, &slave, path, &raw, nullptr) != 0) {
        std::perror("serve_altimeter: openpty");
        return 1;
    }
    // The terminal side stays open here as well, so that a program closing it leaves no hang-up behind.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    std::signal(SIGTERM, Stop);
    std::signal(SIGINT, Stop);
    std::printf("%s\n", path);
    std::fflush(stdout);
    const auto altimeter = alt::sim::MakeAltimeter(*profile);
    // A failed descriptor ends a round; the next program to open the port starts another.
    while (!stop) {
        alt::sim::ServeSerialPeer(*altimeter, master, stop);
        if (!stop) usleep(100 * 1000);
    }
    ::close(slave);
    ::close(master);
    return 0;
}
