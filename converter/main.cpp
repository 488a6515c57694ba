// orlivan: converts one ZConnect buffer into a Fido packet.
#include <csignal>

#include "converter/run.h"
#include "platform/clock.h"
#include "platform/program_info.h"

int main(int argc, char** argv) {
    if (platform::asksForVersion(argc, argv)) {
        platform::printVersion("orlivan");
        return 0;
    }
    // A file size limit must surface as a failed write, which the run reports, not as a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::pinLocalTimeZone();
    return runConverter(argc, argv);
}
