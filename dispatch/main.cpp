// dunmarr: starts a converter for every file in the incoming directory.
#include "dispatch/dispatcher.h"

int main(int argc, char** argv) {
    return runDispatcher(argc, argv);
}
