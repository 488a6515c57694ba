// helpc: the help compiler and previewer.
#include <string>
#include <string_view>

#include "help/helpc/help_source.h"
#include "help/helpc/helpc_run.h"
#include "platform/console.h"
#include "platform/program_info.h"

namespace {

// Accepts digits only, so a sign or a space fails. Five digits at most keep the sum at 99999 or
// less, which cannot overflow, before the limit of 32767 is applied: "00080" gives 80, "40000"
// fails. `width` may be changed even when the result is false.
bool ParseWidth(std::string_view text, int& width) {
    if (text.empty() || text.size() > 5) {
        return false;
    }
    width = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        width = width * 10 + (c - '0');
    }
    return width <= 32767;
}

}  // namespace

int main(int argc, char** argv) {
    if (platform::asksForVersion(argc, argv)) {
        platform::printVersion("helpc");
        return 0;
    }
    if (platform::asksForHelp(argc, argv)) {
        PrintHelpcUsage(platform::ConsoleStream::Out);
        return 0;
    }
    // A first argument beginning with '-' is not taken as a source name, so a mistyped option
    // leads to the usage text.
    if (argc == 3 && argv[1][0] != '-') {
        return CompileHelpFile(argv[1], argv[2]);
    }
    uint16_t context = 0;
    int width = 0;
    // The operands are parsed from left to right, and a bad number falls through to the usage
    // text.
    if (argc == 5 && std::string_view(argv[1]) == "--show" &&
        ParseContextNumber(argv[3], context) && ParseWidth(argv[4], width)) {
        return ShowHelpTopic(argv[2], context, width);
    }
    PrintHelpcUsage(platform::ConsoleStream::Err);
    return HelpcUsage;
}
