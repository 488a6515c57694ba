// A fresh run state.
#include "converter/run_state.h"

#include "gateway/config.h"

RunState startRunState() {
    RunState run;
    run.ownAddress = makeOwnAddressTexts(gatewayConfig.mainAddress());
    return run;
}
