#include "standins/engine/src/render/core.h"
#include "tamrixlib/common/exception.h"
#include "tamrixlib/lib.h"
#include "tamrixlibwx/tamrixlibwx.h"

#include <engine/errorwindow.h>
#include <engine/library.h>

namespace Tamrix::Library {
namespace {

struct State {
    std::mutex mutex;
    int users = 0;
    ApplicationContext application;

    /// Created with the first instance, as many programs start the engine and never render.
    SharedPtr<Engine::EmbreeDevice> device;
    std::atomic<bool> textureModificationCheck = true;
    ErrorWindow errorWindow;
};

State& getState() {
    static State state;
    return state;
}

} // namespace

void initialize(const ApplicationContext& context) {
    State& state = getState();
    const std::lock_guard lock(state.mutex);
    if (state.users == 0) {
        Lib::startup();
        LibWx::startup(LibWx::PLUGIN);
        state.application = context;
    }
    ++state.users;
}

void shutdown() {
    State& state = getState();
    {
        const std::lock_guard lock(state.mutex);
        if (state.users == 0 || --state.users > 0) {
            return;
        }
        state.device.reset();
    }
    state.errorWindow.clear();
    LibWx::shutdown();
    Lib::shutdown();
}

SharedPtr<ICore> createCore(const String& name, SharedPtr<Abstract::Settings> settings,
                            SharedPtr<Abstract::Logger> logger) {
    TAMRIX_CHECK(settings && logger);
    State& state = getState();
    const std::lock_guard lock(state.mutex);
    if (state.users == 0) {
        throw Exception(u"TamrixCore has not been initialised");
    }
    if (!state.device) {
        state.device = makeShared<Engine::EmbreeDevice>();
    }
    return makeShared<Engine::Core>(state.application.name + u", " + name, std::move(settings), std::move(logger),
                                    state.device);
}

ErrorWindow& getErrorWindow() {
    return getState().errorWindow;
}

String getLibVersion() {
    return u"1.0 (stand-in, Embree " RTC_VERSION_STRING ")";
}

void setTextureModificationCheck(const bool enabled) {
    getState().textureModificationCheck = enabled;
}

bool isTextureModificationCheckOn() {
    return getState().textureModificationCheck;
}

} // namespace Tamrix::Library
