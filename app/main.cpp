#include "engine/core/Log.h"

int main(int, char**) {
    engine::Log::Info("bulwark: starting");
    return 0;
}
