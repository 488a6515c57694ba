// A fresh run state.
#include "run_state.h"

#include "converter/shared/config.h"

RunState startRunState() {
    RunState run;
    run.ownAddress = makeOwnAddressTexts(gatewayConfig.mainAddress());
    return run;
}
