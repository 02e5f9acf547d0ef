#include "platform/StopSignals.h"

#include <signal.h>

#include <csignal>

namespace platform {

namespace {

volatile std::sig_atomic_t demande = 0;

extern "C" void surSignal(int sig) {
    if (demande) {
        // Asked twice: the player does not want to wait for the save.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
        return;
    }
    demande = 1;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = surSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool StopSignals::Requested() { return demande != 0; }

}  // namespace platform
