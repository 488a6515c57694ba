// pellith: converts the predecessor gateway's lists; it takes no arguments.
#include <csignal>

#include "listconv/list_converter.h"
#include "platform/program_info.h"

int main(int argc, char** argv) {
    // A file size limit must surface as a failed write, which is reported, not as a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    if (platform::asksForVersion(argc, argv)) {
        platform::printVersion("pellith");
        return 0;
    }
    if (argc > 1) {
        printListConverterUsage();
        return ListConverterUsage;
    }
    return runListConverter();
}
