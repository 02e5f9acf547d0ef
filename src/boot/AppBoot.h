#pragma once
#include <memory>
#include <string>

namespace platform {
class Engine;
class HttpClient;
}

// The game's boot: what the shell installs below itself before the start-up
// (the shared HTTP client and its polling, the exchange's and the request
// forms' hooks, the saved preferences' file, the device services), then the
// boot scene, whose root controller starts the game.
class AppBoot {
public:
    struct Options {
        // The site root; empty keeps the built-in one. Plain http is accepted
        // for a loopback address only.
        std::string serverUrl;
        // Where the saved preferences and the download cache live; empty keeps
        // the default persistent data folder.
        std::string dataDir;
        // A device profile (JSON) for the device service stand-ins; empty: defaults.
        std::string deviceProfile;
        // In a window the stand-in store asks the player (Buy, Cancel, Fail).
        bool storeAsksInWindow = false;
    };

    // False (and why) when a setting cannot be used.
    static bool Build(platform::Engine& engine, const Options& options, const std::shared_ptr<platform::HttpClient>& http,
                      std::string* error);
    // The shell's templates and screens, with every feature's pop-ups and the
    // scenes of their screens: the start-up's, and the setup of the tests and
    // of the shell's show-case.
    static void RegisterScenes(platform::Engine& engine);
    // The hooks of the exchange and of the request forms, onto the shell.
    static void InstallShellHooks();
    // The device login flows the shell starts (part of the shell's hooks).
    static void InstallLoginFlows();
    // The protocol's reply readers, reply parts and session resets of every
    // feature, and the shell's own (the sound switches, the texts' loading).
    static void InstallReplyReaders();
    // Tests only: every hook and the saved preferences' file let go.
    static void Shutdown();
    // Tests only: every process-wide state of the client as in a fresh process.
    static void ResetForTesting();
};
