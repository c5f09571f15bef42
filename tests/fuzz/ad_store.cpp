// The ad module's own store file "__sdk_ads.conf", as the module loads it at its start (the
// keys of an earlier day dropped), then read key by key and written back. Input: the day the
// save last stamped on the first line, then the file's bytes.
#include "tests/fuzz/FuzzSupport.h"

#include "admodule/AdModuleState.h"
#include "admodule/DataHelper.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace bulwark::ads;

namespace {

struct Module {
    Module() {
        fuzz::QuietLog();
        auto& app = engine.Get<engine::Application>();
        app.isEditor = false;
        dir = fuzz::ScratchDir() + "/ad_store";
        std::filesystem::create_directories(dir);
        app.dataPath = dir;
        (void)engine.Get<AdModuleState>();
    }
    engine::Engine engine;
    std::string dir;
};

}  // namespace

BULWARK_FUZZ_TARGET(ad_store) {
    static int inputs = 0;
    if (++inputs % 1000 == 0) fuzz::TearDown();
    Module& m = fuzz::Lasting<Module>();
    fuzz::Fields in(data, size);
    const std::string lastDay = in.Line();
    const std::string file = m.dir + "/" + DataHelper::kFileName;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        const std::string bytes = in.Rest();
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    m.engine.GetPrefs().SetString(DataHelper::kLastDayKey, lastDay);
    AdModuleState::Store& store = m.engine.Get<AdModuleState>().store;
    store.path = file;
    DataHelper::load();
    for (const auto& [key, text] : DataHelper::All()) {
        (void)DataHelper::GetInt(key, -1);
        (void)text;
    }
    // What was loaded is written the store's way and reads back the same.
    const std::string copy = m.dir + "/copy.conf";
    const auto held = DataHelper::All();
    if (!DataHelper::WriteStoreFile(copy, held, false)) std::abort();
    std::string error;
    const auto back = DataHelper::ReadStoreFile(copy, error);
    if (!back || !error.empty() || *back != held) std::abort();
    return 0;
}
