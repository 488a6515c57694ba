// brisolt: converts one Fido packet into a ZConnect buffer.
#include <csignal>

#include "platform/clock.h"
#include "platform/program_info.h"
#include "reverse/reverse_run.h"

int main(int argc, char** argv) {
    if (platform::asksForVersion(argc, argv)) {
        platform::printVersion("brisolt");
        return 0;
    }
    // A file size limit must surface as a failed write, which the run reports, not as a signal.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::pinLocalTimeZone();
    return runReverseConverter(argc, argv);
}
