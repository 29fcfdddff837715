// The game's entry point: parse the command line, start the application, run it.
#include <cstdio>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "app/Application.h"
#include "app/CommandLine.h"

// Turns the arguments after the program name into options and hands them to the application. A
// parse error exits with 2; help and version exit with 0 before any Application exists.
int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.ok()) {
        std::fprintf(stderr, "lustrane: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(CommandLineUsage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("lustrane %s\n", BuildSettings::kVersion);
        return 0;
    }
    Application app(parsed.options);
    // Run is reached only after Start returns 0; another value becomes the exit code.
    if (int code = app.Start(); code != 0) {
        return code;
    }
    return app.Run();
}
